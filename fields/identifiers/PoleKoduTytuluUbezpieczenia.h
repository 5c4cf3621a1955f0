// PoleKoduTytuluUbezpieczenia: the six-character insurance title code edited
// as its three parts (the entity code, the pension right, the disability
// degree), each with a list button offering the codes of its definition list.
// The check tests only that each part is complete, or that all are empty.
#pragma once

#include "scaling/XbpStaticScalable.h"

namespace kad {

class PoleKoduTytuluUbezpieczenia : public XbpStaticScalable {
    KAD_CLASS(PoleKoduTytuluUbezpieczenia)
public:
    PoleKoduTytuluUbezpieczenia() = default;

    // (parent, position)
    Value init(Args& a);
    Value create(Args& a) override;
    Value ustawDana(const Value& cKod);
    Value pobierzDana() const;
    Value waliduj();

private:
    Value oPodmiot;
    Value oPrawoDoEmerytury;
    Value oStopienNiepelnosprawnosci;
};

}  // namespace kad
