// The drawing area of a dialog: the parent of the dialog's controls. It passes
// the keys its controls leave to the dialog, and may show a bitmap (options 64
// stretches it to the area).
#pragma once

#include "platform/gui/XbpWindow.h"

namespace kad {

class XbpIWindow : public XbpWindow {
    KAD_CLASS(XbpIWindow)
public:
    XbpIWindow() = default;

    int scrollBars = 0;
    Value bitmap;
    int options = 0;

protected:
    void drawLook(XbpPresSpace& ps) override;
};

}  // namespace kad
