// PlanNumeracja: the row-numbering mixin of record list windows. `Numeracja`
// holds, by record number, each visible record's ordinal in the list's order,
// so the list draws a row's number with one lookup. The exported function
// PLANNUMERACJAUSTAWNUMERACJE fills it, for this mixin and for any object with
// a member of that name.
#pragma once

#include "platform/runtime/Object.h"

namespace kad {

class PlanNumeracja : public virtual Object {
    KAD_CLASS(PlanNumeracja)
public:
    PlanNumeracja() = default;

    static constexpr int kNaTablice = 99999;
    static constexpr int kBezPostepu = 10000;

    Value UstawNumeracje(const Value& nPierwszy = {}, const Value& lPostep = {});
    // The numbering of the selected work area into obj's `Numeracja`.
    static void ustawNumeracje(const Value& obj, const Value& nPierwszy, const Value& lPostep);

    Value Numeracja;
};

}  // namespace kad
