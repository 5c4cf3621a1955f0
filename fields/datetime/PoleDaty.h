// PoleDaty: the date field. Three numeric segments (day, month, year) with the
// configured separator between them and a calendar button, on a static that
// is never a tab stop itself. The value lives only in the segments. The field
// checks what was typed when the focus leaves all its parts, offers a
// corrected date or today, and only then runs the caller's leave and change
// blocks; moving between its own segments runs nothing.
#pragma once

#include <memory>
#include <vector>

#include "scaling/XbpStaticScalable.h"

namespace kad {

class PolePojedyncze;

class PoleDaty : public XbpStaticScalable {
    KAD_CLASS(PoleDaty)
public:
    PoleDaty() = default;

    static constexpr double kSzerokosc = 115;
    static constexpr double kPrzycisk = 20;

    // (parent, position)
    Value init(Args& a);
    // (help link of the segments)
    Value create(Args& a) override;
    Value destroy() override;
    Value disable(const Value& lClear = {});
    Value enable(const Value& value = {});
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    // The container's own focus handlers; the members of these names hold the caller's blocks.
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value editable() const;
    Value tabStopAccess() const;
    Value tabStopAssign(const Value& on);
    bool hasFocusInside() const;
    Value SprawdzPoprawnosc();
    Value Wejscie();
    Value przyWyjsciu();
    Value wymagane();
    Value mozeBycPuste(const Value& on = {});
    Value UstawDana(const Value& date = {});
    Value UstawPustaDana();
    Value PobierzDana() const;
    Value wyczysc();

    Value aSeparator;
    Value PoprzedniaData;
    Value lMozeBycPuste;
    Value lIgnoreSetInputFocus;
    Value lSprawdzPoprawnosc;
    Value Przycisk;
    Value Pole;
    Value Aktywny;
    Value dataZmieniona;

private:
    std::shared_ptr<PolePojedyncze> segment(int n) const;
    std::vector<std::shared_ptr<PolePojedyncze>> segments() const { return {segment(1), segment(2), segment(3)}; }
    double number(int n) const;
    std::string text(int n) const;
    // Sends the focus back into segment n without checking on the way.
    Value wroc(int n);
    Value me() { return Value(self()); }
};

}  // namespace kad
