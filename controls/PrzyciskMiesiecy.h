// PrzyciskMiesiecy: the chooser of a set of months. On the form it is a greyed
// text field with the summary ("Styczeń-Marzec, Czerwiec") and a small push
// button; the button opens a pop-up of twelve check boxes with close,
// check-all and clear-all buttons, whose choice is taken over when the pop-up
// closes. Unavailable months cannot be chosen and read back as not chosen.
// Values go in and out as twelve logicals, a "TN" text or one logical.
#pragma once

#include "controls/ProstyPrzycisk.h"

namespace kad {

class PrzyciskMiesiecy : public ProstyPrzycisk {
    KAD_CLASS(PrzyciskMiesiecy)
public:
    PrzyciskMiesiecy() = default;

    static constexpr int kMonths = 12;

    std::string miesiace() const;
    // (oParent, aPos)
    Value init(Args& a);
    Value otworz();
    Value zamknij(const Value& aPole);
    Value aktualizuj();
    Value hide() override;
    Value show() override;
    Value ustawDana(const Value& xDana);
    Value pobierzDana(const Value& cTyp = {}, const Value& cTak = {}, const Value& cNie = {}) const;
    Value udostepnij(const Value& nMiesiac, const Value& lDostepny);
    Value ustawOdMiesiaca(const Value& lWartosc, const Value& nOdMiesiaca);
    Value PoZamknieciuOkna();

    // Hidden by name, but WybranoMiesiace.
    Value aMiesiac;
    Value aDostepnosc;
    Value oPole;
    bool lZmienionoMiesiace = false;
    Value oOkno;
    Value WybranoMiesiace;

private:
    bool chosen(int month) const;
    bool available(int month) const;
};

}  // namespace kad
