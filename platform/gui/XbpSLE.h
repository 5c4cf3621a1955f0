// The single-line edit. It edits like the platform's own: typing replaces the
// selection, bufferLength caps what the user can type, `changed` records edits
// made through the control, and an `unReadable` field keeps its text off the
// clipboard and out of every recorded drawing (it shows placeholders). Keys it
// does not use go on to its parent's keyboard.
#pragma once

#include "platform/gui/TextEditPart.h"

namespace kad {

class XbpSLE : public TextEditPart {
    KAD_CLASS(XbpSLE)
public:
    XbpSLE() = default;

    int bufferLength = 32;
    int align = 1;  // 1 left, 2 right, 3 centred
    bool border = true;
    bool autoTab = false;
    bool unReadable = false;

protected:
    TextEditModel& edit() override;
    bool handleKey(int64_t key) override { return applyEditKey(key); }
    void drawLook(XbpPresSpace& ps) override;
};

}  // namespace kad
