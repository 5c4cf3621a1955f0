// PoleObrotowe: the spin field, a number between two limits. Enter moves on
// as Tab; the number is selected and the background highlighted while the
// field has the focus; the change callback runs at the end of every spin and
// on leaving when the value differs from the one at entry.
#pragma once

#include "scaling/XbpSpinButtonScalable.h"

namespace kad {

class PoleObrotowe : public XbpSpinButtonScalable {
    KAD_CLASS(PoleObrotowe)
public:
    PoleObrotowe() = default;

    // (parent, position, size)
    Value init(Args& a);
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void endSpin(const Value& mp1 = {}, const Value& mp2 = {}) override;
    // (help text id)
    Value create(Args& a) override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value wymagane();
    double PobierzDana() const { return getData(); }
    Value UstawDana(const Value& n);
    Value Ustaw(const Value& low, const Value& high = {});

    Value bZmiana;

private:
    Value oBgColor;
    Value nPoprzedniaWartosc{0};
};

}  // namespace kad
