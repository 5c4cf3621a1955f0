// The postal code field's town lookup on leaving: the dictionary rows as the
// sibling library hands them over (100 000 rows of KODP) walked for the first
// match, for a code whose exact row is the last one and for one that only the
// last row matches through its "X". Goal: under 10 ms per leave.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "fields/identifiers/PoleKodu.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/ScopedFunction.h"

namespace kad {
namespace {

constexpr int kRows = 100000;

Value entry(const char* name, const std::string& v) { return Value(makeArray({Value(name), Value(v)})); }

// Codes 00-000 .. 99-999 in order, but the last row is "99-99X" and the one before "12-345".
const Value& rows() {
    static const Value all = [] {
        ArrayRef list = makeArray();
        char code[8];
        for (int i = 0; i < kRows - 2; ++i) {
            std::snprintf(code, sizeof code, "%02d-%03d", (i / 1000) % 100 == 12 ? 13 : (i / 1000) % 100, i % 1000);
            list->add(Value(makeArray({entry("KOD", code), entry("MIEJSC", "Miejscowosc " + std::to_string(i))})));
        }
        list->add(Value(makeArray({entry("KOD", "12-345"), entry("MIEJSC", "Dokladna")})));
        list->add(Value(makeArray({entry("KOD", "99-99X"), entry("MIEJSC", "Przez X")})));
        return Value(list);
    }();
    return all;
}

void leave(benchmark::State& state, const char* code, const char* expected) {
    const ScopedFunction data{"XdlData", [](Args&) { return rows(); }};
    Value town;
    for (auto _ : state) {
        town = Value();
        benchmark::DoNotOptimize(PoleKodu::miejscowoscDla(callFunction("XdlData", Value("KODP")), code, town));
    }
    if (town.toText() != expected) state.SkipWithError("wrong town");
}

void BM_TownLookupExactLastRow(benchmark::State& state) { leave(state, "12-345", "Dokladna"); }
BENCHMARK(BM_TownLookupExactLastRow)->Unit(benchmark::kMillisecond);

void BM_TownLookupThroughX(benchmark::State& state) { leave(state, "99-998", "Przez X"); }
BENCHMARK(BM_TownLookupThroughX)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
