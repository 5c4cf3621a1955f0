// Record list figures on 100 000 records: with 10 000 marks, the count of the
// reachable marks, the update that drops unreachable ones, and one repaint's
// marking work (40 rows, two Zaznaczony each, sent by name as the check
// column and the row colours do); and the numbering of the rows that a filter
// lets through, without and with the progress window. Goals: a repaint under 1 ms of marking work, each whole-table
// operation under 100 ms, the numbering under 200 ms. Run by hand:
// bench_ListsBench; Release build, no sanitizers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "lists/PlanNumeracja.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "lists/PlanZaznaczanie.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"

using namespace kad;

namespace {

constexpr int kRecords = 100'000;
constexpr int kMarks = 10'000;

// A table of kRecords blank records, open and selected once for every case.
void openTable() {
    static const bool done = [] {
        char tmpl[] = "/tmp/kadlistsXXXXXX";
        const std::string file = std::string(mkdtemp(tmpl)) + "/t";
        callFunction("DbCreate", Value(file),
                     Value(makeArray({Value(makeArray({Value("ID"), Value("N"), Value(8), Value(0)}))})));
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
        for (int i = 0; i < kRecords; ++i) callFunction("DbAppend");
        return true;
    }();
    (void)done;
}

std::shared_ptr<PlanZaznaczanie> marked() {
    openTable();
    auto p = std::make_shared<PlanZaznaczanie>();
    for (int r = 1; r <= kMarks; ++r) {
        callFunction("DbGoTo", Value(r * (kRecords / kMarks)));
        p->Zaznacz();
    }
    callFunction("DbGoTop");
    return p;
}

void BM_IloscZaznaczonych(benchmark::State& state) {
    auto p = marked();
    for (auto _ : state) benchmark::DoNotOptimize(p->iloscZaznaczonych());
}
BENCHMARK(BM_IloscZaznaczonych)->Unit(benchmark::kMillisecond);

void BM_UaktualnijZaznaczenie(benchmark::State& state) {
    auto p = marked();
    for (auto _ : state) p->UaktualnijZaznaczenie();
}
BENCHMARK(BM_UaktualnijZaznaczenie)->Unit(benchmark::kMillisecond);

void BM_RepaintOf40Rows(benchmark::State& state) {
    auto p = marked();
    const Value me(p);
    for (auto _ : state) {
        callFunction("DbGoTo", Value(kRecords / 2));
        for (int row = 0; row < 40; ++row) {
            benchmark::DoNotOptimize(get(me, "Zaznaczony"));
            benchmark::DoNotOptimize(get(me, "Zaznaczony"));
            callFunction("DbSkip");
        }
    }
}
BENCHMARK(BM_RepaintOf40Rows)->Unit(benchmark::kMicrosecond);

void BM_NumberingFiltered(benchmark::State& state) {
    openTable();
    callFunction("DbSetFilter", Value(makeBlock([](Args&) { return Value(true); })), Value(".T."));
    auto p = std::make_shared<PlanNumeracja>();
    for (auto _ : state) PlanNumeracja::ustawNumeracje(Value(p), Value(), Value(false));
    callFunction("DbClearFilter");
}
BENCHMARK(BM_NumberingFiltered)->Unit(benchmark::kMillisecond);

// The same with the progress window, called from the GUI thread as a list does.
void BM_NumberingWithProgress(benchmark::State& state) {
    openTable();
    Screen::resetForTests();
    GuiGuard hold;
    callFunction("DbSetFilter", Value(makeBlock([](Args&) { return Value(true); })), Value(".T."));
    auto p = std::make_shared<PlanNumeracja>();
    for (auto _ : state) PlanNumeracja::ustawNumeracje(Value(p), Value(), Value(true));
    callFunction("DbClearFilter");
}
BENCHMARK(BM_NumberingWithProgress)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
