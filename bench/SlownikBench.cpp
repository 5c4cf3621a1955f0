// The keyword dictionary: ZnajdzKlucz over 10^4 rows with a skip list of 10
// entries, for a text that only the last row matches and for one no row
// matches (both walk every row). Goal: under 5 ms per search.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/ScopedFunction.h"

namespace kad {
namespace {

// BM_ZnajdzKluczLastRow builds its text from this count: 10000 % 13 is 3 and 10000 % 97 is 9, the
// same numbers valueText gives the last row.
constexpr int kRows = 10000;

Value pair(const char* name, const std::string& v) { return Value(makeArray({Value(name), Value(v)})); }

// The number after "Towar" is what sets rows apart, since the other two repeat; 10000 gives "Towar
// 10000 kategoria 9 Hurtownia sp. z o.o. oddzial 3".
std::string valueText(int i) {
    return "Towar " + std::to_string(i) + " kategoria " + std::to_string(i % 97) + " Hurtownia sp. z o.o. oddzial " +
           std::to_string(i % 13);
}

Value rows() {
    ArrayRef list = makeArray();
    for (int i = 1; i <= kRows; ++i)
        list->add(Value(makeArray({pair("SYMBOL", "K" + std::to_string(i)), pair("NAZWA", valueText(i))})));
    return Value(list);
}

Value dictionary() {
    // A local is destroyed only after the return value is built, so data outlives the "new" call
    // below but is gone before the searches.
    const ScopedFunction data{"XdlData", [](Args&) { return rows(); }};
    const Value skip(makeArray({Value("sp. z o.o."), Value("s.a."), Value("s.c."), Value("sp.j."), Value("sp.k."),
                                Value(","), Value("\""), Value("-"), Value("firma"), Value("p.h.u.")}));
    return send(ClassObject("Slownik"), "new", "TOWARY", skip);
}

void BM_ZnajdzKluczLastRow(benchmark::State& state) {
    const Value d = dictionary();
    // The words of the last row in another order and letter case, without the "sp. z o.o." that
    // the skip list holds.
    const Value text("oddzial " + std::to_string(kRows % 13) + " HURTOWNIA towar " + std::to_string(kRows) +
                     " kategoria " + std::to_string(kRows % 97));
    for (auto _ : state) benchmark::DoNotOptimize(send(d, "ZnajdzKlucz", text));
    // Checked after the loop, so the comparison adds nothing to the measured time.
    if (send(d, "ZnajdzKlucz", text).toText() != "K" + std::to_string(kRows)) state.SkipWithError("no match");
}
BENCHMARK(BM_ZnajdzKluczLastRow)->Unit(benchmark::kMillisecond);

void BM_ZnajdzKluczNoRow(benchmark::State& state) {
    const Value d = dictionary();
    const Value text("Towar spoza listy, firma p.h.u. Kowalski");
    for (auto _ : state) benchmark::DoNotOptimize(send(d, "ZnajdzKlucz", text));
}
BENCHMARK(BM_ZnajdzKluczNoRow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
