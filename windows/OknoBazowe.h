// OknoBazowe: the base of the modal and the normal window. A window not yet
// visible can be told its frame state in advance (and a maximised one is sized
// at once, so its contents are laid out once); the normal size survives
// maximising and restoring; the control that had the focus gets it back when
// the window is active again; `poszerz` grows the frame so that the drawing
// area takes the size the whole window had.
#pragma once

#include "windows/XbpDialogCommon.h"

namespace kad {

class OknoBazowe : public XbpDialogCommon {
    KAD_CLASS(OknoBazowe)
public:
    OknoBazowe() = default;

    Value init(Args& a);
    Value create(Args& a) override;
    using XbpDialogCommon::create;
    Value destroy() override;
    Value show() override;
    void resize(const Value& oldSize, const Value& newSize) override;
    Value setFrameState(const Value& state);
    Value getFrameState() const;
    Value poszerz();
    // The open window of exactly the receiving class among the main window's children.
    static Value znajdz(const ClassInfo& receiver);
    void setDisplayFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void killDisplayFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;

    Value oFocus;
    double nFrameState = 3;
    double nLastFrameState = 3;
    Value aNormalizedSize;
    Value aLastSize;
    // The member `hasDisplayFocus`. By name it hides the dialog's method of
    // the same name: a send reads this flag (set by setDisplayFocus, cleared
    // by killDisplayFocus), never the display's own answer.
    bool lHasDisplayFocus = false;
    bool rememberFocus = true;

protected:
    // Gives the remembered control the focus when it can take it.
    void restoreFocus();

private:
    Value maximisedSize();
};

}  // namespace kad
