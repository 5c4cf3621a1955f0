// The colour dialog. display() answers the colour number the user picked, or
// NIL when the dialog was cancelled; the pick comes from the test hooks, and
// without hooks the dialog counts as cancelled. `userColors` (16 custom
// colours) belongs to the caller, who keeps it between calls.
#pragma once

#include "platform/gui/XbpPartHandler.h"

namespace kad {

class XbpColorDialog : public XbpPartHandler {
    KAD_CLASS(XbpColorDialog)
public:
    XbpColorDialog() = default;

    Value display();

    Value title;
    int mode = 1;
    bool displayAll = false;
    bool noDither = false;
    bool showHelp = false;
    Value defaultColor;
    Value userColors;

protected:
    std::shared_ptr<XbpPartHandler> defaultParent() const override;
};

}  // namespace kad
