// KalendarzMiesiecy: the pop-up month calendar of the month field, the day
// calendar reduced to the twelve month names in 4 rows of 3 under the year
// between "<" and ">". A click marks a month, a double click chooses it and
// writes its first day back; losing the display focus closes it unchosen.
#pragma once

#include "windows/XbpDialogCommon.h"

namespace kad {

class KalendarzMiesiecy : public XbpDialogCommon {
    KAD_CLASS(KalendarzMiesiecy)
public:
    KalendarzMiesiecy() = default;

    Value nMonthAccess() const;
    Value dodajWyborMiesiaca();
    Value change(const Value& years = {});
    Value cellHilite(const Value& row, const Value& col);
    // (opener, fixed year)
    Value init(Args& a);
    // The platform's destroy (the window going with its owner): closes without a word to the opener.
    Value destroy() override;
    // `destroy` by name: writes the chosen month back when asked, closes, and gives the opener the focus back.
    Value destroyChoosing(const Value& chosen);
    void killDisplayFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value zaladujRok(const Value& year = {}, const Value& month = {});
    Value stalyRok();

    Value lStalyRok;
    Value Pole;
    Value oCal;
    Value oYear;
    Value nYear;
    Value nRow;
    Value nCol;
    Value itemSelected;

private:
    bool monthOpener() const;
    void giveFocusBack();
    bool closed_ = false;
    Value me() { return Value(self()); }
};

}  // namespace kad
