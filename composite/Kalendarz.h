// Kalendarz: the pop-up day calendar of the date field, the date cell and the
// exchange-rate field. A frameless dialog on the desktop, placed under its
// opener (above it when there is no room), showing one month as 6 rows of 7
// days, Monday first, with the year and the month each between "<" and ">".
// A click marks a day, a double click chooses it; losing the display focus
// closes it without choosing. It knows its openers only by name.
#pragma once

#include "windows/XbpDialogCommon.h"

namespace kad {

class Kalendarz : public XbpDialogCommon {
    KAD_CLASS(Kalendarz)
public:
    Kalendarz() = default;

    // (opener, fixed year, modal)
    Value init(Args& a);
    Value nDayAccess() const;
    Value change(const Value& years = {}, const Value& months = {});
    Value cellHilite(const Value& row, const Value& col);
    // The platform's destroy (the window going with its owner): closes without a word to the opener.
    Value destroy() override;
    // `destroy` by name: writes the chosen date back when asked, closes, and gives the opener the focus back.
    Value destroyChoosing(const Value& chosen);
    void killDisplayFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value zaladujMiesiac(const Value& year = {}, const Value& month = {}, const Value& day = {});
    Value stalyRok();
    Value dodajWyborDnia();

    Value lStalyRok;
    Value Pole;
    Value oCal;
    Value oYear;
    Value oMonth;
    Value nYear;
    Value nMonth;
    Value nRow;
    Value nCol;
    Value poprzedniaData;
    Value itemSelected;
    Value bDestroy;

private:
    bool dateOpener() const;
    int nDay() const;
    // True once the pop-up has been closed, by choice or by losing the focus.
    bool closed_ = false;
    Value me() { return Value(self()); }
};

}  // namespace kad
