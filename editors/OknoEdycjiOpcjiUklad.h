// The geometry of an options page as numbers: which kind of row an option
// makes, where its control stands and how wide it is, how far the next row
// goes down and the clamp of the amount fields. All in logical 96-dpi pixels,
// y growing upwards.
#pragma once

#include <string_view>

#include "platform/runtime/Value.h"

namespace kad::opcje {

enum class Rodzaj {
    Panel,
    Logo,
    Napis,
    Naglowek,
    Miesiac,
    Raport,
    Dpi,
    Czcionka,
    Kolor,
    Opis,
    Tekst,
    Kedu,
    Data,
    Kwota,
    Liczba,
    Obrotowe,
    Lista,
    Zaawansowane,
    Zaznaczenie
};

// The kind by the option's type (exact, letter case included) and whether it has choices.
Rodzaj rodzaj(std::string_view cType, bool maWybory);
// The control's x from the flow position right of its label (LayoutManager:flowPos).
double polozenieX(double flowX, double nOffset);
// The control's width (nLength, nWidth as the option gives them; 0 when absent).
double szerokosc(Rodzaj r, double x, double panelWidth, double nLength, double nWidth);
// How far below the row the control's lower edge stands.
double opadniecie(Rodzaj r);
// The rows an option takes (`panelRows` for a custom panel).
double wiersze(Rodzaj r, double panelRows);
// The value kept inside bounds that are numbers; with min above max the lower bound wins.
Value przytnij(const Value& value, const Value& nMin, const Value& nMax);

}  // namespace kad::opcje
