// PoleWyboruPliku: a file path with a button beside it that opens the file
// dialog for opening or saving; files dropped from the shell set it too. The
// path is kept in the internal code page.
#pragma once

#include "fields/PoleTekstowe.h"

namespace kad {

class PoleWyboruPliku : public PoleTekstowe {
    KAD_CLASS(PoleWyboruPliku)
public:
    PoleWyboruPliku() = default;

    static constexpr int kDlugosc = 500;

    Value pobierzDana() override;
    // (parent, position, size)
    Value init(Args& a);
    Value destroy() override;
    // The chosen name in the internal code page, or the dialog's own answer when none was chosen.
    Value Przegladaj();
    Value setPos(const Value& pos, const Value& lPaint = {});

    Value oPrzycisk;
    Value domyslneRozszerzenie;
    Value domyslnyPlik;
    Value Tryb;
    Value Tytul;
    Value Filtr;
};

}  // namespace kad
