// The drawing area's by-name description.
#include "platform/gui/XbpIWindow.h"

#include "platform/runtime/ClassInfo.h"

namespace kad {

KAD_REGISTER(XbpIWindow, "XbpIWindow") {
    c.parents<XbpWindow>()
        .member("scrollBars", &XbpIWindow::scrollBars)
        .member("bitmap", &XbpIWindow::bitmap)
        .member("options", &XbpIWindow::options);
}

}  // namespace kad
