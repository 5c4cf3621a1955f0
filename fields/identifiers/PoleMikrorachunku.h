// PoleMikrorachunku: the tax micro-account of the identifier a source field
// holds, as the host computes and formats it, in a field the user cannot type
// into, with a picture button beside it that explains the micro-account.
#pragma once

#include "fields/PoleTekstowe.h"

namespace kad {

class PoleMikrorachunku : public PoleTekstowe {
    KAD_CLASS(PoleMikrorachunku)
public:
    PoleMikrorachunku() = default;

    // The longest formatted account ("PL" and 26 digits in groups of four) with room to spare.
    static constexpr int kDlugosc = 32;

    // (parent, position, size)
    Value init(Args& a);
    Value create(Args& a) override;
    // The argument is the source field, not a value.
    Value ustawDana(Args& a) override;
    Value showInfo();
    Value destroy() override;

    Value oInfo;
};

}  // namespace kad
