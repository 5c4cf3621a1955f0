// PoleLiczby: the number field. Its value is a number read from the shown text
// with the user's separators, which the class and its subclasses share; the
// text is normalised after every edit, typed key by key through a rule table,
// pasted only when the clipboard holds a number that fits, and rewritten from
// its value at every focus loss. Arithmetic signs open the pop-up calculator.
#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "fields/PoleNieedytowane.h"

namespace kad {

class PoleLiczby : public PoleNieedytowane {
    KAD_CLASS(PoleLiczby)
public:
    PoleLiczby() = default;

    // The shared separators (class variables `Przecinek` and `Tysiac`).
    static std::string przecinek();
    static std::string tysiac();
    // Reads the separators from the runtime's locale settings and builds the menu.
    static void initClass(const ClassInfo& c);
    // |n| with `decimals` places, grouped by threes with the shared separators,
    // "-" in front when n is below 0; never cut, whatever its length.
    static std::string tekstLiczby(double n, int decimals);
    // Sets the edit menu's items for the field about to show it.
    static Value UaktywnijMenu(const Value& field);

    Value SprawdzPoprawnoscZnakuMinus();
    // (parent, position, size)
    Value init(Args& a);
    Value configure(Args& a) override;
    // (help text id)
    Value create(Args& a) override;
    Value setEditbuffer();
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value pasteMarked();
    void lbDown(const Value& pos, const Value& mp2 = {}) override;
    // The edit menu's item handler and the right button that shows the menu.
    Value itemSelected(const Value& nItem);
    void rbDown(const Value& pos, const Value& mp2 = {}) override;
    // (IMPrzed, IMPo, ZMD, Dlugosc, IgnorujZero, MozeBycPuste); NIL takes the default.
    Value Ustaw(Args& a);
    Value ustawDana(Args& a) override;
    Value pobierzDana() override;

    Value IMPrzed{5};
    Value IMPo{2};
    Value ZMD{true};
    Value Dlugosc{0};
    Value IgnorujZero{false};
    Value MozeBycPuste{false};
    Value Kalkulator{true};

protected:
    Value OstatniaLiczba;
    Value Aktywny{false};

private:
    int przed() const { return static_cast<int>(IMPrzed.toNumber(5)); }
    int po() const { return std::max(0, static_cast<int>(IMPo.toNumber(2))); }
    std::string text() const { return editBuffer().toText(); }
    std::pair<long, long> marks() const;
    void mark(long start, long end);
    void ownKey(const Value& key, const Value& mp2);
    void separatorKey(const Value& key, const Value& mp2);
    void signKey();
    void digitKey(const Value& key, const Value& mp2);
    bool signRuleApplies(long start, long end);
    // The value a focus loss reads from the text (a leading "-" negates).
    double valueAtLeaving() const;
    Value me() { return Value(self()); }
};

}  // namespace kad
