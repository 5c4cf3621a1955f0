// Diagnostyka:trace: the cost of a call with the diagnostic mode off (it
// should be no more than reading the switch) and the rate of lines written
// with it on, from C++ and by message as the system's callers send it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/Diagnostyka.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/thread/Thread.h"

namespace {

using namespace kad;

void BM_TraceOff(benchmark::State& state) {
    Diagnostyka::setWlaczona(false);
    const Value text("Zapis dokumentu");
    for (auto _ : state) Diagnostyka::trace(text);
}
BENCHMARK(BM_TraceOff);

void BM_TraceOffByMessage(benchmark::State& state) {
    Diagnostyka::setWlaczona(false);
    const Value cls = ClassObject("Diagnostyka");
    const Value text("Zapis dokumentu");
    for (auto _ : state) send(cls, "trace", text);
}
BENCHMARK(BM_TraceOffByMessage);

// Lines into a log in a temporary program folder; the trace window's thread
// starts with the first line, as in a real run, and is stopped at the end.
void BM_TraceOn(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kad_trace_bench";
    std::filesystem::create_directories(dir / "Raporty");
    Publics::set("KatalogProgramu", Value(dir.string()));
    Publics::set("NazwaProgramu", Value("Bench"));
    Diagnostyka::resetForTests();
    Diagnostyka::setWlaczona(true);
    const Value text("Zapis dokumentu");
    for (auto _ : state) Diagnostyka::trace(text, Value(true));
    state.SetItemsProcessed(state.iterations());
    Diagnostyka::resetForTests();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TraceOn);

}  // namespace

BENCHMARK_MAIN();
