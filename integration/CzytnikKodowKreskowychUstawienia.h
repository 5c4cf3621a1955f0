// CzytnikKodowKreskowychUstawienia: the small modal window in which the user
// sets up the barcode reader: support on or off, the code lengths taken, the
// two timing limits, in-store codes with a price, and whether the reader
// watches the keyboard at all. It reads the eight options when it opens and
// assigns them on OK; the options file is written when the options are next
// saved, never by this window.
#pragma once

#include "windows/OknoModalne.h"

namespace kad {

class CzytnikKodowKreskowychUstawienia : public OknoModalne {
    KAD_CLASS(CzytnikKodowKreskowychUstawienia)
public:
    CzytnikKodowKreskowychUstawienia() = default;

    Value init(Args& a);
    // Brings the code types and the timing fields into line with support.
    void zmianaUstawienia();
    // False when a check refused the values; the window then stays open.
    Value zapisz();

private:
    Value oScaner;
    Value oEAN13;
    Value oEAN12;
    Value oEAN8;
    Value oInterwalZnakow;
    Value oMaksymalnyCzas;
    Value oPrzechwytuj;
    Value oObslugujKodKreskowyZCena;
};

}  // namespace kad
