// PoleMiesiaca: the month field, the date field reduced to a month segment and
// a year segment with a month-calendar button. Its value is the first day of
// the shown month. Leaving it checks that the month and year make a date and
// asks about an unlikely year; it cannot be left blank.
#pragma once

#include <memory>
#include <vector>

#include "scaling/XbpStaticScalable.h"

namespace kad {

class PolePojedyncze;

class PoleMiesiaca : public XbpStaticScalable {
    KAD_CLASS(PoleMiesiaca)
public:
    PoleMiesiaca() = default;

    static constexpr double kSzerokosc = 85;
    static constexpr double kPrzycisk = 20;

    // (parent, position)
    Value init(Args& a);
    // (help link of the segments)
    Value create(Args& a) override;
    Value destroy() override;
    Value disable(const Value& lClear = {});
    Value enable(const Value& value = {});
    Value hide() override;
    Value show() override;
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
    Value wymagane();
    Value UstawDana(const Value& date = {});
    Value PobierzDana() const;
    Value wyczysc();

    Value poprzedniaData;
    Value aSeparator;
    Value lIgnoreSetInputFocus;
    Value Przycisk;
    Value Pole;
    Value Aktywny;
    Value dataZmieniona;

private:
    std::shared_ptr<PolePojedyncze> segment(int n) const;
    std::vector<std::shared_ptr<PolePojedyncze>> segments() const { return {segment(1), segment(2)}; }
    double number(int n) const;
    Value me() { return Value(self()); }
};

}  // namespace kad
