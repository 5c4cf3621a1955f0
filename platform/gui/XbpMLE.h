// The multi-line edit: the edit-control protocol over several lines. Ctrl+Enter
// (key 10) starts a new line; Enter is left to the dialog (its default button);
// Up and Down move between lines; Tab is typed unless `ignoreTab` passes it on.
// Lines are separated by CR LF, as the platform's edit controls keep them.
#pragma once

#include "platform/gui/TextEditPart.h"

namespace kad {

class XbpMLE : public TextEditPart {
    KAD_CLASS(XbpMLE)
public:
    XbpMLE() = default;

    // Inserts at a 1-based position, or at the caret when none is given.
    Value insert(const Value& pos, const Value& text);

    int bufferLength = 0;
    bool border = true;
    bool horizScroll = false;
    bool vertScroll = true;
    bool ignoreTab = false;
    bool wordWrap = true;

protected:
    TextEditModel& edit() override;
    bool handleKey(int64_t key) override;
    void drawLook(XbpPresSpace& ps) override;

private:
    void moveLine(bool down, bool extend);
};

}  // namespace kad
