// KomorkaZaznaczenia: the check-box cell editor. A check box laid in the
// middle of the cell is set with t (tak) and n (nie), in either case; the
// navigation keys of the cell editors move the cursor, Up and Down included.
// A change the user makes with the box itself is stored at once and the
// editor reopens on the same cell.
#pragma once

#include "platform/gui/XbpCheckBox.h"

namespace kad {

class KomorkaZaznaczenia : public XbpCheckBox {
    KAD_CLASS(KomorkaZaznaczenia)
public:
    KomorkaZaznaczenia() = default;

    // (oTabela, aRowCol)
    Value init(Args& a);
    // (nHelpId)
    Value create(Args& a) override;
    using XbpCheckBox::create;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value pobierzDana() const;
    Value ustawDana(const Value& lWartosc);
    Value destroy() override;
    Value ustawZwrot(const Value& nRow, const Value& nIdx);
    Value reselect();
    void selected(const Value& mp1 = {}, const Value& mp2 = {}) override;

private:
    Value me() { return Value(self()); }

    Value aRowCol;
    Value oTabela;
    Value xZwrot;
    bool ended_ = false;
};

}  // namespace kad
