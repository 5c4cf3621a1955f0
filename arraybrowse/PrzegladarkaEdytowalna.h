// PrzegladarkaEdytowalna: an array browse whose marked cell is always open in
// a cell editor. Each newly marked cell ends the current editor (which writes
// its value back) and asks the host's `edytuj` hook for the next one. In the
// variable mode the rows end with one empty row to type a new row into, and
// rows the host's `pelnyWiersz` no longer counts as full are dropped. The
// hooks are the host's: its subclasses say what a row is and which editor
// each column gets.
#pragma once

#include "arraybrowse/Przegladarka.h"

namespace kad {

class PrzegladarkaEdytowalna : public Przegladarka {
    KAD_CLASS(PrzegladarkaEdytowalna)
public:
    PrzegladarkaEdytowalna() = default;

    Value init(Args& a);
    Value create(Args& a) override;
    using Przegladarka::create;
    Value itemMarked(const Value& aRowCol = {});
    Value itemSelected(const Value& aRowCol = {});
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value update();
    virtual Value edytujSelected(const Value& aRowCol);
    // The host's hooks.
    virtual Value edytuj(const Value& aRowCol);
    virtual Value pustyWiersz();
    virtual Value pelnyWiersz(const Value& nRow);
    Value ustawObjekty(const Value& aObjekty);
    Value pobierzObjekty(const Value& oKlasa);

    // The grid's item notifications reach the editors.
    Value ItemMarked(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value ItemSelected(const Value& mp1 = {}, const Value& mp2 = {}) override;

    Value oXbp;
    bool lZmiennaIloscWierszy{};

protected:
    void onDestroy() override;

private:
    Value otworz(const Value& aRowCol, const char* hook);
    Value hook(const char* name, const Value& arg = {});
    bool opening_ = false;
};

}  // namespace kad
