// PoleGodziny: a time of day as an hour and a minute segment with a ":"
// between them and, optionally, a button that sets the current time. It is no
// window: its parts are children of the parent window it is given, and the
// window's own tab order runs over the two segments. The time is checked only
// when the focus leaves both segments: hours below 24, minutes below 60.
#pragma once

#include <memory>

#include "platform/runtime/Object.h"

namespace kad {

class PolePojedyncze;

class PoleGodziny : public virtual Object {
    KAD_CLASS(PoleGodziny)
public:
    PoleGodziny() = default;

    // (parent window, position, with-button flag = true)
    Value init(Args& a);
    // (help link of the segments)
    Value create(Args& a);
    Value disable(const Value& lClear = {});
    Value enable(const Value& value = {});
    Value hide();
    Value editable() const;
    bool hasInputFocus() const;
    Value SprawdzPoprawnosc();
    Value Wejscie();
    Value wymagane();
    Value UstawDana(const Value& time);
    // ("A", "C" or "N"; for "C" an empty-text flag for 00:00)
    Value PobierzDana(const Value& type = {}, const Value& lEmpty = {}) const;
    Value obecnaGodzina() const;

    Value poprzedniaGodzina;
    Value aSeparator;
    Value Przycisk;
    // `Pole`: the two segments. The window owns them and each points back at
    // the field, so the field holds them weakly; otherwise neither would ever
    // be freed, as the field has no destroy of its own.
    Value pole() const;
    Value Aktywny;
    Value killInputFocus;
    Value setInputFocus;
    Value godzinaZmieniona;

private:
    std::shared_ptr<PolePojedyncze> segment(int n) const;
    Value part(int n) const;

    std::weak_ptr<Object> segments_[2];
    // Held until create hands them to the window.
    std::shared_ptr<Object> uncreated_[2];
    double number(int n) const;
    Value nowBlock();
    Value me() { return Value(self()); }
};

}  // namespace kad
