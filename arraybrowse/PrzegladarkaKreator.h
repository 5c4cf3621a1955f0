// PrzegladarkaKreator: the wizard grid, an array browse of a fixed number of
// rows for data entry inside a wizard step. The marked cell always carries an
// editor laid over it: the grid closes the previous one, turns the marked
// screen row into the row of the array and asks the hook StworzKomorke, which
// the host overrides to build the cell editor. Its value is the row array.
#pragma once

#include "arraybrowse/Przegladarka.h"

namespace kad {

class PrzegladarkaKreator : public Przegladarka {
    KAD_CLASS(PrzegladarkaKreator)
public:
    PrzegladarkaKreator() = default;

    // (oParent, aPos, aSize)
    Value init(Args& a);
    // The hook: {array row, column} -> true when an editor was made and stored in oXbp.
    virtual bool StworzKomorke(const Value& aRowCol);
    Value ItemMarked(const Value& aRowCol = {}, const Value& mp2 = {}) override;
    Value ItemSelected(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void ustawIlosc(const Value& nIlosc);
    Value ustawDana(const Value& aDane);
    Value pobierzDana();
    virtual Value pustyWiersz();

    Value oXbp;

private:
    bool marked(const Value& aRowCol);
    std::size_t count() const;
};

}  // namespace kad
