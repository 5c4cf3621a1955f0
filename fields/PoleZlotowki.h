// PoleZlotowki: the money amount field, a number field for amounts (ten
// integer places, two decimals, no minus sign typed) with the currency symbol
// as a label 5 pixels right of the field, shown, hidden and moved with it.
#pragma once

#include "fields/PoleLiczby.h"

namespace kad {

class PoleZlotowki : public PoleLiczby {
    KAD_CLASS(PoleZlotowki)
public:
    PoleZlotowki() = default;

    // (parent, position, size, symbol = "zł")
    Value init(Args& a);
    // (help text id)
    Value create(Args& a) override;
    Value setSymbol(const Value& symbol = {});
    Value setPos(const Value& pos, const Value& lPaint = {});

private:
    Value cSymbol;
    Value oSymbol;

    Value symbolPos() const;
};

}  // namespace kad
