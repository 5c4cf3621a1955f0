// PoleCzcionki: a font as "family, size" in a text part nobody types into,
// with two buttons beside it: one opens the font dialog, one clears the value
// (no font: the default applies).
#pragma once

#include "fields/PoleTekstowe.h"

namespace kad {

class PoleCzcionki : public PoleTekstowe {
    KAD_CLASS(PoleCzcionki)
public:
    PoleCzcionki() = default;

    static constexpr double kPrzyciski = 40;
    // Long enough for a long family name with its size.
    static constexpr int kDlugosc = 64;

    // (parent, position, size); the caller's width is cut by the buttons' 40.
    Value init(Args& a);
    // (help text id)
    Value create(Args& a) override;
    Value destroy() override;
    Value selectFont();

    Value oSelectFont;
    Value oDiscardFont;
};

}  // namespace kad
