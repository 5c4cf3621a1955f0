// PlanPodwojny: a record list window with a detail browse under its main
// browse and, between them, a 20-pixel tab that hides the detail browse and
// gives its room to the main one, and brings it back. The host's subclass
// makes both browses and the button frame, then calls utworzZakladke.
#pragma once

#include "lists/Plan.h"

namespace kad {

class PlanPodwojny : public Plan {
    KAD_CLASS(PlanPodwojny)
public:
    PlanPodwojny() = default;

    static constexpr int kPokazana = 51;
    static constexpr int kUkryta = 52;
    static constexpr double kZakladka = 20;

    Value utworzZakladke(const Value& parent, const Value& detail);
    Value drawingAreaResize(const Value& oldSize = {}, const Value& newSize = {}) override;
    Value zmienAktywacjePrzegladarkiDodatkowej(const Value& lRefresh = {});
    Value aktualizujPrzegladarkeDodatkowa();
    // Plan's arguments; answers Plan's logical, so a subclass stops on false.
    Value init(Args& a);

    Value Zakladka;
    Value PrzegladarkaDodatkowaAktywna;
    Value PrzegladarkaDodatkowa;
    Value AktualizujPrzegladarkeDodatkowa;
};

}  // namespace kad
