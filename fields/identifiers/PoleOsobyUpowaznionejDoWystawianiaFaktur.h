// PoleOsobyUpowaznionejDoWystawianiaFaktur: the drop-down list of the persons
// who may issue invoices (OSOBYF), with the person stored for the company
// (FIRMA.OSOBA_FAKT) and, in the network version, the signed-in user chosen;
// a chosen name that is not on the list is added to it.
#pragma once

#include "fields/PoleZwijane.h"

namespace kad {

class PoleOsobyUpowaznionejDoWystawianiaFaktur : public PoleZwijane {
    KAD_CLASS(PoleOsobyUpowaznionejDoWystawianiaFaktur)
public:
    PoleOsobyUpowaznionejDoWystawianiaFaktur() = default;

    // (parent, position, size); the height includes the open list.
    Value init(Args& a);
    // (help text)
    Value create(Args& a) override;

private:
    // Chooses the item of that text; adds it when the chosen item does not begin with it.
    void wybierz(const std::string& name);
};

}  // namespace kad
