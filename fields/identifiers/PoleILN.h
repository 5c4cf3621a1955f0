// PoleILN: the ILN field, digits only, 13 at most, with a check button at its
// right end that checks the number by its check digit, the same check on
// leaving when automatic validation was on as the field was built, and
// register buttons that look the contractor up by the number.
#pragma once

#include "fields/PoleWybiorcze.h"

namespace kad {

class PoleILN : public PoleWybiorcze {
    KAD_CLASS(PoleILN)
public:
    PoleILN() = default;

    // (parent, position, size of the whole group)
    Value init(Args& a);
    // (help text of the entry)
    Value create(Args& a) override;
    void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value waliduj(const Value& lPytaj = {});
    Value disable();
    Value enable();
    Value hide() override;
    Value show() override;
    Value rejestrKontrahentow(const Value& bBlock = {});

private:
    Value aButton;
    Value bAutoWalidacja{false};
};

}  // namespace kad
