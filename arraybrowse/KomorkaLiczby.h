// KomorkaLiczby: the number cell editor. It shows the cell's number with the
// user's separators, keeps the text a valid number while the user types and
// pastes (the entry mask: at most IMPrzed digits before the decimal
// separator, IMPo after it, a minus sign in front only when ZMD allows it),
// and reads it back rounded to IMPo. A cell the user only passes through
// keeps its value: the number goes back only when the text was changed.
#pragma once

#include <string>
#include <utility>

#include "arraybrowse/KomorkaTabeli.h"

namespace kad {

class KomorkaLiczby : public KomorkaTabeli {
    KAD_CLASS(KomorkaLiczby)
public:
    KomorkaLiczby() = default;

    static void initClass(const ClassInfo& c);
    static std::string przecinek();
    static std::string tysiac();
    // Enables the items of the shared menu that can act on the editor now.
    static void UaktywnijMenu(const Value& oKomorka);

    // (oTabela, aRowCol)
    Value init(Args& a);
    Value create(Args& a) override;
    using KomorkaTabeli::create;
    Value destroy() override;
    Value setEditbuffer();
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    // The filtered paste; answers whether the clipboard text went in.
    bool pastemarked();
    Value SprawdzPoprawnoscZnakuMinus();
    void ItemSelected(const Value& nItem);
    void lbDown(const Value& pos, const Value& mp2 = {}) override;
    void rbDown(const Value& pos, const Value& mp2 = {}) override;
    // (IMPrzed, IMPo, ZMD, Dlugosc), each NIL taking its default.
    Value Ustaw(Args& a);
    Value UstawDana(const Value& nLiczba);
    Value pobierzDana() override;

    Value IMPrzed{5};
    Value IMPo{2};
    Value ZMD{true};
    Value Dlugosc{0};

protected:
    bool zmieniona(const Value& cell, const Value& value) override;

    Value OstatniaLiczba;
    Value Aktywny;

private:
    int przed() const { return static_cast<int>(IMPrzed.toNumber(5)); }
    int po() const { return static_cast<int>(IMPo.toNumber(2)); }
    std::string text() const { return getData().toText(); }
    std::pair<long, long> marks() const;
    void mark(long start, long end);
    // The display form, without counting as the opener's load.
    void pokaz(const Value& nLiczba);
    std::string tekstLiczby(double n, int decimals) const;
    double wartoscPrzyWyjsciu() const;
    // The key rows after the first: the separator, the minus sign, a digit.
    void separator(const Value& key);
    void minus();
    void cyfra(const Value& key);

    std::string loaded_;
    bool ending_ = false;
};

}  // namespace kad
