// PrzyciskZIkona: the command button of dialogs, a push button with a small
// picture at its left edge that stays centred vertically and presses the
// button. "OK" with picture 9 gets F2 and "Anuluj" with picture 24 gets Esc;
// in the network version a button of a record list window asks the user's
// right and stays disabled for good when it is refused.
#pragma once

#include "controls/ProstyPrzycisk.h"

namespace kad {

class PrzyciskZIkona : public ProstyPrzycisk {
    KAD_CLASS(PrzyciskZIkona)
public:
    PrzyciskZIkona() = default;

    // (parent, position, size, caption, picture number)
    Value init(Args& a);
    Value setSize(const Value& size, const Value& lPaint = {});
    Value setPosAndSize(const Value& pos, const Value& size, const Value& lPaint = {});

private:
    void checkRight();
    void movePicture(const Value& size, const Value& lPaint);
};

}  // namespace kad
