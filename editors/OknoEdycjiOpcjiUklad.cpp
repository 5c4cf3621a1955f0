// Options page geometry: one 30-pixel row per option, controls 20 high on the
// row's lower edge, labels at x 10 and controls no further left than 110.
#include "editors/OknoEdycjiOpcjiUklad.h"

#include <algorithm>

#include "platform/runtime/Array.h"

namespace kad::opcje {

namespace {
constexpr double kLeastControlX = 110;
constexpr double kMargin = 10;
}  // namespace

Rodzaj rodzaj(std::string_view t, bool maWybory) {
    struct Entry {
        std::string_view type;
        Rodzaj kind;
    };
    static constexpr Entry kTable[] = {{"custom", Rodzaj::Panel},  {"logo", Rodzaj::Logo},
                                       {"static", Rodzaj::Napis},  {"header", Rodzaj::Naglowek},
                                       {"month", Rodzaj::Miesiac}, {"report", Rodzaj::Raport},
                                       {"dpi", Rodzaj::Dpi},       {"font", Rodzaj::Czcionka},
                                       {"color", Rodzaj::Kolor},   {"memo", Rodzaj::Opis},
                                       {"text", Rodzaj::Tekst},    {"kedu", Rodzaj::Kedu},
                                       {"date", Rodzaj::Data},     {"currency", Rodzaj::Kwota},
                                       {"number", Rodzaj::Liczba}, {"number-select", Rodzaj::Obrotowe}};
    for (const Entry& e : kTable)
        if (t == e.type) return e.kind;
    if (t == "select" || maWybory) return Rodzaj::Lista;
    if (t == "advanced") return Rodzaj::Zaawansowane;
    return Rodzaj::Zaznaczenie;
}

double polozenieX(double flowX, double nOffset) {
    if (nOffset != 0) return nOffset;
    return std::max(flowX, kLeastControlX);
}

double szerokosc(Rodzaj r, double x, double panelWidth, double nLength, double nWidth) {
    const double cap = panelWidth - x - kMargin;
    switch (r) {
        case Rodzaj::Tekst: {
            const double w = std::min(kMargin * (nLength != 0 ? nLength : 50), cap);
            return nWidth != 0 ? nWidth : w;
        }
        case Rodzaj::Lista:
            return std::min(nWidth != 0 ? nWidth : 200, cap);
        case Rodzaj::Opis:
            return cap;
        case Rodzaj::Dpi:
            return std::min(150.0, cap);
        case Rodzaj::Czcionka:
            return std::min(300.0, cap);
        case Rodzaj::Kolor:
            return std::min(120.0, cap);
        case Rodzaj::Zaawansowane:
            return std::min(200.0, cap);
        case Rodzaj::Kedu:
            return 450;
        case Rodzaj::Logo:
            return 120;
        case Rodzaj::Obrotowe:
            return 30;
        default:
            return 100;
    }
}

double opadniecie(Rodzaj r) {
    if (r == Rodzaj::Opis) return 40;
    if (r == Rodzaj::Lista || r == Rodzaj::Kedu) return 180;
    return 0;
}

double wiersze(Rodzaj r, double panelRows) {
    if (r == Rodzaj::Panel) return panelRows;
    return r == Rodzaj::Opis ? 2 : 1;
}

Value przytnij(const Value& value, const Value& nMin, const Value& nMax) {
    Value v = value;
    if (!v.isNumber()) return v;
    if (nMax.isNumber() && v.asNumber() > nMax.asNumber()) v = nMax;
    if (nMin.isNumber() && v.asNumber() < nMin.asNumber()) v = nMin;
    return v;
}

}  // namespace kad::opcje
