// The font dialog. display() answers the XbpFont the user picked, or NIL when
// the dialog was cancelled; the pick comes from the test hooks, and without
// hooks the dialog counts as cancelled.
#pragma once

#include <string>

#include "platform/gui/XbpPartHandler.h"

namespace kad {

class XbpFontDialog : public XbpPartHandler {
    KAD_CLASS(XbpFontDialog)
public:
    XbpFontDialog() = default;

    Value display(const Value& mode);

    std::string familyName = "Arial";
    double nominalPointSize = 8;
    bool strikeOut = false;
    bool underscore = false;
    bool vectorOnly = false;
    Value style;
    Value previewString;
    Value title;

protected:
    std::shared_ptr<XbpPartHandler> defaultParent() const override;
};

}  // namespace kad
