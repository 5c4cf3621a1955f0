// Kalkulator: the pop-up calculator laid over a number field when an
// arithmetic sign is typed into it: two borderless number fields for the
// operands and a label for the operator between them. Enter or Tab hands the
// result to the field, Esc the value the field had when it opened.
#pragma once

#include "scaling/XbpStaticScalable.h"

namespace kad {

class Kalkulator : public XbpStaticScalable {
    KAD_CLASS(Kalkulator)
public:
    Kalkulator() = default;

    Value calculate();
    // (the number field, the typed sign: "+", "-", "*", "/" or "=")
    Value init(Args& a);
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    // Safe to enter again while a closing is under way.
    Value destroy() override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;

private:
    Value oPole;
    Value nValue;
    Value aArgument;
    Value oOperator;
    Value cOperator;

    Value operand(std::size_t n) const;
    // The running result into the first operand, the second emptied and focused.
    void carry();
    Value me() { return Value(self()); }
};

}  // namespace kad
