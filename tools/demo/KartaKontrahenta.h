// KartaKontrahenta: the network version's edit window of one contractor, a
// record edit window as the contractor list opens it (Ins for a new one,
// Enter for the row's). The tax number is the key: the window checks it for
// uniqueness in the tax-number order inside the key section, and an existing
// contractor is edited inside the network section named after its number,
// so a second workstation cannot open the same contractor meanwhile. Besides
// the tax number (the library's tax number field, with its country code
// field and check button) it holds the name, the country chosen from the country table
// in a lookup field, the city, the date the contractor was entered, the
// balance and the VAT payer flag.
#pragma once

#include "editors/OknoEdycji.h"

namespace kad {

class KartaKontrahenta : public OknoEdycji {
    KAD_CLASS(KartaKontrahenta)
public:
    KartaKontrahenta() = default;

    // (owner, work area, record, browse) as the record list opens its editor:
    // no record is a new contractor.
    Value init(Args& a);

    Value TworzPola() override;
    Value WypelnijPola(const Value& kolejny = {}) override;
    // An empty name, or a tax number without its check digit, is refused
    // with the field focused.
    Value PolaWypelnione() override;
    Value SaZmiany() override;
    // Writes the record under its lock; a refused lock keeps the window open.
    Value ZapiszZmiany() override;

    Value oNazwa, oNip, oKraj, oMiasto, oDodano, oSaldo, oVat;
    bool lZapisano = false;
};

}  // namespace kad
