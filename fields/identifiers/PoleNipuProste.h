// PoleNipuProste: a tax number with its country code in one plain text field,
// without a code field, buttons or checks. It answers the value calls of the
// full tax number field, so a window can use either.
#pragma once

#include "fields/PoleTekstowe.h"

namespace kad {

class PoleNipuProste : public PoleTekstowe {
    KAD_CLASS(PoleNipuProste)
public:
    PoleNipuProste() = default;

    // (parent, position)
    Value init(Args& a);
    Value ustawKod(const Value& cKod);
    Value ustawNIP(const Value& cNip);
    Value pobierzKod() const { return cKod; }
    Value pobierzNIP() const { return cNIP; }
    // (number, code)
    Value ustawDana(Args& a) override;

    Value cKod;
    Value cNIP;

private:
    Value pokaz();
};

}  // namespace kad
