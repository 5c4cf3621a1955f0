// PrzegladarkaKreatorPole: one field registered on a wizard form: its name,
// its control, the fields reached with the four arrows and its save callback.
#pragma once

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class PrzegladarkaKreatorPole : public virtual Object {
    KAD_CLASS(PrzegladarkaKreatorPole)
public:
    PrzegladarkaKreatorPole() = default;

    // (oPole, cNazwa, bAutoZapis)
    Value init(const Value& pole, const Value& nazwa, const Value& autoZapis);

    Value cNazwa;
    Value oPole;
    Value oGora;
    Value oDol;
    Value oLewo;
    Value oPrawo;
    Value bAutoZapis;
};

}  // namespace kad
