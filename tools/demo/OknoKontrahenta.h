// OknoKontrahenta: the demo host's edit window of one contractor, a record
// edit window over the current record of a contractor browse. It shows the
// name and the city in text fields, the tax number as a label (a field for a
// new contractor), the balance in
// a number field and the VAT payer flag in a check box, all filled from the
// record. OK saves in the record edit window's order (the question, the key
// section, the write) and the write itself takes the record lock, which
// another workstation may hold; the browse row is refreshed after OK. Anuluj,
// Esc and the close box leave the record as it was. The record section keeps a
// second workstation from opening the same contractor meanwhile.
#pragma once

#include <memory>
#include <string>

#include "editors/OknoEdycji.h"

namespace kad {

class OknoKontrahenta : public OknoEdycji {
    KAD_CLASS(OknoKontrahenta)
public:
    OknoKontrahenta() = default;

    // (owner, work area, record, browse) as the record list opens its editor:
    // no record is a new contractor. (browse) alone edits its current record.
    Value init(Args& a);
    // The window is built and shown by init: a later create changes nothing.
    Value create(Args& a) override;

    Value TworzPola() override;
    Value WypelnijPola(const Value& kolejny = {}) override;
    // An empty name, or a new contractor's tax number without its check
    // digit, is refused with the field focused.
    Value PolaWypelnione() override;
    Value SaZmiany() override;
    // Writes the record under its lock; a refused lock keeps the window open.
    Value ZapiszZmiany() override;

    // Opens the window over the browse's current record and serves it until it
    // closes; answers whether the record was saved.
    static bool edytuj(const Value& browse);

    Value oNazwa, oNip, oMiasto, oSaldo, oVat;
    bool lZapisano = false;

private:
    Value przegladarka() const;
    std::weak_ptr<Object> browse_;  // the browse outlives the window; never held from here
    std::string nazwaPrzed_;        // the name as read, to know whether the row moves in the name order
};

}  // namespace kad
