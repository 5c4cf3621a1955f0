// RamkaWiecejMniejDziecko: the more/less frame's entry of one managed child
// control: its effective level, its base position and the position being
// computed, whether it shows at the current level or is held hidden, and the
// entry it is tied to. A companion control follows its composite field's
// visibility.
#pragma once

#include "controls/RamkaWiecejMniejPole.h"

namespace kad {

class RamkaWiecejMniejDziecko : public RamkaWiecejMniejPole {
    KAD_CLASS(RamkaWiecejMniejDziecko)
public:
    RamkaWiecejMniejDziecko() = default;

    Value init(Args& a);
    bool CzyWidoczny() const;

    Value oStaleWzgledemPolaWiecejMniej;
    bool lWidoczny = false;
    bool lElementRamki = false;
    Value aPolozeniePodstawowe;
    Value aPolozenieTeraz;
    bool lZawszeUkryty = false;
};

}  // namespace kad
