// The desktop singleton.
#include "platform/gui/Desktop.h"

#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

// Builds the one desktop on first use, marking it as a created root and giving it a handle before
// a caller gets it; size() asks the screen model anew on each call.
std::shared_ptr<Desktop> Desktop::instance() {
    static std::shared_ptr<Desktop> desktop = [] {
        auto d = std::make_shared<Desktop>();
        d->markCreatedRoot();
        d->assignHandle();
        return d;
    }();
    return desktop;
}

Size Desktop::size() const { return Screen::desktopSize(); }

void Desktop::destroyChildren() {
    requireGuiLock();
    for (auto& child : children()) child->destroy();
}

KAD_REGISTER(Desktop, "Desktop") {
    c.parents<XbpWindow>();
}

}  // namespace kad
