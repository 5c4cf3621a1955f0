// RamkaPrzyciskow: the button bar, a frame holding push buttons of one size in
// one or more centred rows, placed centred near the bottom of its owner. A form
// adds the buttons (`dodaj`, `dodajDlaZaznaczonych`) and calls `rozmiesc` once,
// after the last. The order of adding is the order of `Przycisk`, of the layout
// and of the bar's children. Sizes are logical pixels.
#pragma once

#include "controls/Ramka.h"

namespace kad {

class RamkaPrzyciskow : public Ramka {
    KAD_CLASS(RamkaPrzyciskow)
public:
    RamkaPrzyciskow() = default;

    // The owner's size in logical pixels.
    Value rozmiarRodzica();
    // (parent)
    Value init(Args& a);
    Value dodaj(const Value& xCaption = {}, const Value& nIkona = {}, const Value& nPomoc = {},
                const Value& bActivate = {});
    Value dodajDlaZaznaczonych(const Value& cNazwa, const Value& nIkona, const Value& nPomoc,
                               const Value& aActivate, const Value& lCzyscZaznaczenie);
    Value rozmiesc(const Value& nMaksKolumn = {});
    void bind();
    Value setPos(const Value& aPos = {});

    double maksymalnyRozmiar = 0;
    Value Przycisk;
    double dodatkowaPrzestrzen = 0;
    double dlugoscPrzycisku = 100;
    double wysokoscPrzycisku = 25;
    double odlegloscPomiedzyPrzyciskami = 10;
    double odlegloscPomiedzyPrzyciskamiPozioma = 0;
};

}  // namespace kad
