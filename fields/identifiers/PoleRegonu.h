// PoleRegonu: the REGON field, digits only, 14 at most, with a check button at its
// right end that checks the number by its check digit, the same check on
// leaving when automatic validation was on as the field was built, and
// register buttons that look the contractor up by the number.
#pragma once

#include "fields/identifiers/NumerKontrolny.h"

namespace kad {

class PoleRegonu : public PoleNumeruKontrolnego {
    KAD_CLASS(PoleRegonu)
public:
    PoleRegonu() = default;

private:
    const numer::Rodzaj& rodzaj() const override;
};

}  // namespace kad
