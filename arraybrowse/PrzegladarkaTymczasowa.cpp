// PrzegladarkaTymczasowa: the placeholder is asked for only when the list
// holds exactly one row, and a current row outside the list changes nothing.
#include "arraybrowse/PrzegladarkaTymczasowa.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "outside/sibling/ArrayFunctions.h"

namespace kad {

// Goes through the dispatcher by name, with this class as the sender, since pustyWiersz and
// utworzWiersz are registered as protected.
Value PrzegladarkaTymczasowa::hook(const char* name) { return sendFrom(staticClass(), Value(self()), name); }

Value PrzegladarkaTymczasowa::pustyWiersz() { return Value(makeArray()); }
Value PrzegladarkaTymczasowa::utworzWiersz() { return Value(makeArray()); }
Value PrzegladarkaTymczasowa::aktualizuj() { return {}; }
Value PrzegladarkaTymczasowa::wartosc() { return {}; }

// Positions are 1-based and must be whole: with 3 rows, nPos 2 gives 2, while 0, 4 and 2.5 give 0.
std::size_t PrzegladarkaTymczasowa::current() const {
    const double n = nPos.toNumber(0);
    const std::size_t len = aArray.isArray() ? aArray.asArray()->size() : 0;
    // The range tests come first because casting a negative or oversized double to size_t is
    // undefined.
    return n >= 1 && n <= static_cast<double>(len) && n == static_cast<double>(static_cast<std::size_t>(n))
               ? static_cast<std::size_t>(n)
               : 0;
}

// A missing array or one of length 0 is not reported as empty here; iloscWierszy still gives 0 for
// both through its size branch.
bool PrzegladarkaTymczasowa::jestPusta() {
    if (!aArray.isArray() || aArray.asArray()->size() != 1) return false;
    return ACompare(aArray.asArray()->get(1), hook("pustyWiersz"));
}

Value PrzegladarkaTymczasowa::iloscWierszy() {
    if (jestPusta()) return Value(0);
    return Value(static_cast<double>(aArray.isArray() ? aArray.asArray()->size() : 0));
}

Value PrzegladarkaTymczasowa::wstawWiersz() {
    // The placeholder goes by starting a new array, so the first real row lands at position 1;
    // after 3 real rows the next gets position 4.
    if (jestPusta() || !aArray.isArray()) aArray = Value(makeArray());
    aArray.asArray()->add(hook("utworzWiersz"));
    nPos = Value(static_cast<double>(aArray.asArray()->size()));
    return {};
}

Value PrzegladarkaTymczasowa::aktualizujWiersz() {
    if (const std::size_t n = current()) aArray.asArray()->at(n) = hook("utworzWiersz");
    return {};
}

Value PrzegladarkaTymczasowa::usunWiersz() {
    const std::size_t n = current();
    if (n == 0) return {};
    AErase(aArray.asArray(), static_cast<long>(n));
    // The placeholder is added before the position test: deleting the single row leaves size 1 and
    // nPos 1, where an empty list would push nPos to 0.
    if (aArray.asArray()->empty()) aArray.asArray()->add(hook("pustyWiersz"));
    // Deleting row 3 of 3 moves nPos to 2; deleting row 1 of 3 keeps 1, now the former second row.
    if (nPos.toNumber(0) > static_cast<double>(aArray.asArray()->size())) nPos = Value(nPos.toNumber(0) - 1);
    return {};
}

Value PrzegladarkaTymczasowa::init(Args& a) {
    Przegladarka::init(a);
    return Value(self());
}

KAD_REGISTER(PrzegladarkaTymczasowa, "PrzegladarkaTymczasowa") {
    using P = PrzegladarkaTymczasowa;
    // The lambdas make virtual calls, so a C++ override of a hook is reached by name too.
    c.parents<Przegladarka>()
        .method("pustyWiersz", [](P& p, Args&) { return p.pustyWiersz(); }, Vis::Protected)
        .method("utworzWiersz", [](P& p, Args&) { return p.utworzWiersz(); }, Vis::Protected)
        .method("aktualizuj", [](P& p, Args&) { return p.aktualizuj(); })
        .method("wartosc", [](P& p, Args&) { return p.wartosc(); })
        .method("aktualizujWiersz", &P::aktualizujWiersz)
        .method("wstawWiersz", &P::wstawWiersz)
        .method("usunWiersz", &P::usunWiersz)
        .access("iloscWierszy", [](P& p, Args&) { return p.iloscWierszy(); })
        .access("jestPusta", [](P& p, Args&) { return Value(p.jestPusta()); })
        .method("init", &P::init);
}

}  // namespace kad
