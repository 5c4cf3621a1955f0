// The side menu's reload of a menu of about 1,000 items read from the main
// file and 20 sub-menu files: unchanged (read, filter, text form and compare;
// the goal is under 20 ms) and changed every time (the full rebuild of the
// sections and their trees).
#include <benchmark/benchmark.h>

#include "bench/MenuBenchSetup.h"

namespace kad {
namespace {

using bench::MenuOnAPanel;
using bench::writeMenu;

void MenuReloadUnchanged(benchmark::State& state) {
    MenuOnAPanel m("menu");
    for (auto _ : state) send(m.menu, "reload");
    state.counters["nodes"] = send(std::dynamic_pointer_cast<Menu>(m.menu.asObject())->oStructure, "Count").toNumber();
}
BENCHMARK(MenuReloadUnchanged)->Unit(benchmark::kMillisecond);

void MenuReloadChanged(benchmark::State& state) {
    MenuOnAPanel m("menu");
    int icon = 4;
    for (auto _ : state) {
        state.PauseTiming();
        icon = icon == 4 ? 5 : 4;
        writeMenu(m.folder, icon);
        state.ResumeTiming();
        send(m.menu, "reload");
    }
}
BENCHMARK(MenuReloadChanged)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
