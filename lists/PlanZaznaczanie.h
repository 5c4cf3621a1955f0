// PlanZaznaczanie: the marking mixin of record list windows. The host lists it
// beside Plan (or PlanPodwojny, or its own array browse) as a further parent.
// It keeps the marked record numbers of the selected work area in marking
// order, shows a frozen check column at the browse's left while any record is
// marked, counts the marks and runs an action over them. The ordered list is
// what the class exposes; a hash set beside it answers the per-row lookups.
#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/runtime/Object.h"

namespace kad {

class PlanZaznaczanie : public virtual Object {
    KAD_CLASS(PlanZaznaczanie)
public:
    PlanZaznaczanie() = default;

    Value Zaznacz(const Value& lRefresh = {});
    Value ZmienZaznaczenie(const Value& lRefresh = {});
    Value UaktualnijZaznaczenie(const Value& lRefresh = {});
    Value ZLiczbaZaznaczonych(const Value& cNazwa);
    bool Zaznaczony() const;
    int iloscZaznaczonych() const;
    bool przynajmniejJedenZaznaczony() const;
    Value PoZaznaczeniu(const Value& window, const Value& lZaznacz = {}, const Value& lRefresh = {});
    Value dlaKazdegoZaznaczonegoRekordu(const Value& bWarunek, const Value& bPrzed, const Value& bAkcja,
                                        const Value& bPo, const Value& lCzysc = {});

    // The member `aZaznaczenie`: NIL before the first marking operation.
    Value aZaznaczenie() const;
    Value nZaznaczenia;

private:
    void ensureList();
    void add(int recno);
    void clear();
    bool marked(int recno) const { return set_.count(recno) > 0; }
    void afterChange(bool state, const Value& lRefresh);

    std::optional<std::vector<int>> list_;
    std::unordered_set<int> set_;
};

}  // namespace kad
