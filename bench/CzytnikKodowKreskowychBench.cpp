// CzytnikKodowKreskowych:obsluz per key (goal: under 5 us a key), with
// scanning support off and on. A fake clock stands in for the 10 ms wait of
// support on, so what is measured is the reader's own work: the options, the
// clock, the class variables and the look at the queue. Each digit comes
// after a gap, as typed by a person, so the gathering starts anew and no hint
// or scan interrupts the loop.
#include <benchmark/benchmark.h>

#include <memory>

#include "integration/CzytnikKodowKreskowych.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"

namespace {

using namespace kad;

void perKey(benchmark::State& state, bool support) {
    const Value opcje = send(ClassObject("OpcjeKadmoria"), "new");
    set(opcje, "czytnikKodowKreskowych", Value(support));
    Publics::set("Opcje", opcje);
    auto clock = std::make_shared<FakeClock>(Date::fromYmd(2026, 3, 2), 0);
    const auto previous = setCurrentClock(clock);
    const Value none;
    int64_t key = '0';
    for (auto _ : state) {
        clock->advance(6);
        benchmark::DoNotOptimize(CzytnikKodowKreskowych::obsluz(key, none, none));
        key = key == '9' ? 'a' : key == 'a' ? '0' : key + 1;
    }
    setCurrentClock(previous);
    Publics::release("Opcje");
}

void BM_ObsluzSupportOff(benchmark::State& state) { perKey(state, false); }
void BM_ObsluzSupportOn(benchmark::State& state) { perKey(state, true); }
BENCHMARK(BM_ObsluzSupportOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ObsluzSupportOn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
