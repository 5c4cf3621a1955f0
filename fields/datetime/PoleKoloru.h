// PoleKoloru: a colour number or NIL (no colour: the user of the value takes
// its own default). The value shows as "#RRGGBB" in a text part nobody types
// into and as a swatch inside its right end; two buttons beside it choose a
// colour in the colour dialog and restore the default. The custom colours of
// the dialog live in the field only, from one choice to the next.
#pragma once

#include "fields/PoleTekstowe.h"

namespace kad {

class PoleKoloru : public PoleTekstowe {
    KAD_CLASS(PoleKoloru)
public:
    PoleKoloru() = default;

    static constexpr double kPrzyciski = 40;
    static constexpr double kLuminancjaGraniczna = 40;

    // True for an RGB colour darker than the luminance limit; false for
    // anything else (NIL, a text, a palette or system colour).
    static bool jestZbytCiemny(const Value& colour);

    // (parent, position, size); the caller's width is cut by the buttons' 40.
    Value init(Args& a);
    // (parent)
    Value create(Args& a) override;
    Value destroy() override;
    Value selectColor();
    Value discardColor();
    Value pobierzDana() override;
    Value ustawDana(Args& a) override;

    Value oSelectColor;
    Value oDiscardColor;
    Value aCustom;
    Value oColor;
    Value nColor;

private:
    Value setColor();
};

}  // namespace kad
