// Kreator: the modal window a multi-step wizard runs in. It draws a fixed
// frame (a header band with a picture and a heading, two separators, the
// Back, Next and Cancel buttons, and on request a footer with the support
// contacts) and owns the one step object that shows every step in turn. The
// window never resizes after construction. The host runs the event loop and
// offers the window's events to the step.
#pragma once

#include "windows/OknoModalne.h"

namespace kad {

class Kreator : public OknoModalne {
    KAD_CLASS(Kreator)
public:
    Kreator() = default;

    // (cTytul, aRozmiar, nRysunek = 82, cNaglowek)
    Value init(Args& a);
    Value stopka();

    Value oKrok;
    Value aPrzycisk;

    // The public variables of the host that hold the footer's contacts.
    static constexpr const char* kTelefon = "KreatorWsparcieTelefon";
    static constexpr const char* kWWW = "KreatorWsparcieWWW";
    static constexpr const char* kEmail = "KreatorWsparcieEmail";

private:
    double nSzerokosc = 0;  // W and H of aRozmiar
    double nWysokosc = 0;
};

}  // namespace kad
