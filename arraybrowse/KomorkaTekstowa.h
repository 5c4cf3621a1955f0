// KomorkaTekstowa: the text cell editor. It shows the cell's text trimmed,
// lets the user type at most nDlugosc characters and stores the text padded
// to that length. Left and Right leave the cell once the caret stands at the
// start or the end of the text (at once while all of it is marked). A cell
// the user only passes through keeps its value: the text goes back only when
// the user changed it.
#pragma once

#include <string>

#include "arraybrowse/KomorkaTabeli.h"

namespace kad {

class KomorkaTekstowa : public KomorkaTabeli {
    KAD_CLASS(KomorkaTekstowa)
public:
    KomorkaTekstowa() = default;

    // (oTabela, aRowCol, nDlugosc = 15)
    Value init(Args& a);
    using KomorkaTabeli::create;
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value ustawDana(const Value& xValue);
    Value pobierzDana() override;
    bool brakWartosci();

protected:
    bool zmieniona(const Value& cell, const Value& value) override;

private:
    std::string loaded_;
};

}  // namespace kad
