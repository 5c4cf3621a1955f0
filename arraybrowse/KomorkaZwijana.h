// KomorkaZwijana: the drop-down cell editor. A drop-down list laid over the
// cell (its list opening below it) stores the position of the chosen entry
// plus nShift. Up and Down stay with the list; the other navigation keys of
// the cell editors move the cursor, and the editor's itemSelected callback
// runs after every key. bDestroy runs first when the editor ends.
#pragma once

#include "platform/gui/XbpComboBox.h"

namespace kad {

class KomorkaZwijana : public XbpComboBox {
    KAD_CLASS(KomorkaZwijana)
public:
    KomorkaZwijana() = default;

    // (oTabela, aRowCol)
    Value init(Args& a);
    // (nHelpId)
    Value create(Args& a) override;
    using XbpComboBox::create;
    Value klawisz(const Value& nKey);
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    virtual Value pobierzDana();
    virtual Value ustawDana(const Value& nWartosc);
    Value destroy() override;
    Value ustawZwrot(const Value& nRow, const Value& nIdx);
    Value reselect();
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value pobierzZawartosc() const;
    bool naLiscie(const Value& cTekst) const;
    Value ustawZawartosc(const Value& cTekst);
    Value ustawSkrot(const Value& cSkrot);

    Value bDestroy;
    Value nShift;

protected:
    Value me() { return Value(self()); }

    Value aRowCol;
    Value oTabela;
    Value xZwrot;

private:
    bool ended_ = false;
};

}  // namespace kad
