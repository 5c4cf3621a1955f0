// KomorkaDaty: the date cell editor. Three numeric parts for the day, the
// month and the year and a button that opens the calendar, laid over one cell
// of an array browse. The date is checked when the focus leaves the editor:
// an impossible date is corrected and the user sent back, an implausible
// year questioned. It keeps the protocol of the other cell editors (placement
// over the cursor's cell, the write-back target, one end with write-back and
// repaint), and an impossible date never replaces the cell's date.
#pragma once

#include <memory>

#include "platform/gui/XbpStatic.h"

namespace kad {

class PolePojedyncze;

class KomorkaDaty : public XbpStatic {
    KAD_CLASS(KomorkaDaty)
public:
    KomorkaDaty() = default;

    // (oTabela, aRowCol)
    Value init(Args& a);
    // (nHelpId)
    Value create(Args& a) override;
    using XbpStatic::create;
    Value disable();
    Value enable();
    Value destroy() override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    // The focus leaving the editor itself for its day part ends nothing: the
    // parts' check decides when the editor ends.
    void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value editable() const;
    bool hasInputFocus() const;
    Value ustawZwrot(const Value& nRow, const Value& nIdx);
    Value reselect();
    Value kalendarz();
    Value SprawdzPoprawnosc();
    Value Wejscie();
    Value UstawDana(const Value& dDate = {});
    Value UstawPustaDana();
    Value PobierzDana() const;
    Value PoleKeyboard(const Value& nKey, const Value& nPole);

    std::shared_ptr<PolePojedyncze> part(int n) const;
    double number(int n) const;

    Value lHasInputFocus;
    Value lIgnoreSetInputFocus;
    Value bDestroy;
    Value Przycisk;
    Value Pole;
    Value Aktywny;
    Value dataZmieniona;

protected:
    Value me() { return Value(self()); }

    Value aRowCol;
    Value oTabela;
    Value xZwrot;

private:
    bool focused(int n) const;
    // Whether the parts hold what may replace the cell: a calendar date, or
    // the empty date when all three are blank.
    bool doZapisu() const;

    Value PoprzedniaData;
    Value lMozeBycPuste;
    bool ended_ = false;
};

}  // namespace kad
