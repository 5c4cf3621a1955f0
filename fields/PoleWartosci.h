// PoleWartosci: the read-only value field. It shows a number with two
// decimals, grouped with the number field's separators and right-aligned,
// takes no typing, is passed over by Tab and selects all when clicked.
#pragma once

#include "fields/PoleNieedytowane.h"

namespace kad {

class PoleWartosci : public PoleNieedytowane {
    KAD_CLASS(PoleWartosci)
public:
    PoleWartosci() = default;

    // (parent, position, size); creates the field as well.
    Value init(Args& a);
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value ustawDana(Args& a) override;
    Value pobierzDana() override;
};

}  // namespace kad
