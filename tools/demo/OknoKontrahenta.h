// OknoKontrahenta: the demo host's edit dialog of one contractor, a modal
// window over the current record of a contractor browse. It shows the name
// and the city in text fields, the tax number as a label, the balance in a
// number field and the VAT payer flag in a check box, all filled from the
// record. OK writes the record under a record lock (another workstation may
// hold it) and refreshes the browse row; Anuluj, Esc and the close box leave
// the record as it was.
#pragma once

#include <memory>
#include <string>

#include "windows/OknoModalne.h"

namespace kad {

class OknoKontrahenta : public OknoModalne {
    KAD_CLASS(OknoKontrahenta)
public:
    OknoKontrahenta() = default;

    // (browse): the browse whose current record is edited.
    Value init(Args& a);
    Value create(Args& a) override;
    Value create() {
        Args none;
        return create(none);
    }
    // OK: checks the name, writes the record under its lock, refreshes the
    // browse and closes; a refused lock or an empty name keeps the dialog open.
    Value zapisz();
    Value anuluj();

    // Opens the dialog over the browse's current record and serves it until it
    // closes; answers whether the record was saved.
    static bool edytuj(const Value& browse);

    Value oNazwa, oMiasto, oSaldo, oVat, oPrzyciski;
    double nRekord = 0;
    bool lZapisano = false;

private:
    Value przegladarka() const;
    std::weak_ptr<Object> browse_;  // the browse outlives the dialog; never held from here
};

}  // namespace kad
