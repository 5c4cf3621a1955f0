// The side menu's search over the menu of about 1,000 items of the menu
// benchmark (20 sub-menu files of 10 groups of 4 items and a report): a text
// that finds 800 items and one that finds 8, each a full Search of the search
// section (empty the tree, search the model, sort, fill, mark). A sanity
// figure only; it has no goal of its own. Run by hand: bench_MenuSearchBench.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/MenuBenchSetup.h"
#include "menu/Menu.h"
#include "platform/gui/XbpTreeViewItem.h"
#include "platform/runtime/Dispatch.h"

namespace kad {
namespace {

// The menu on its panel, and its search section.
struct SearchOnAPanel : bench::MenuOnAPanel {
    SearchOnAPanel()
        : bench::MenuOnAPanel("menusearch"),
          search(std::dynamic_pointer_cast<Menu>(menu.asObject())->oSearchSection) {}
    Value search;
};

// Arg: 0 finds 800 items ("pozycja"), 1 finds 8 ("1.1.", of groups 1.1 and 11.1).
void MenuSearch(benchmark::State& state) {
    SearchOnAPanel m;
    send(get(m.search, "oSearch"), "ustawDana", Value(state.range(0) == 0 ? "pozycja" : "1.1."));
    for (auto _ : state) send(m.search, "Search");
    state.counters["results"] =
        static_cast<double>(treeItemOf(send(get(m.search, "oItems"), "rootItem"))->children().size());
}
BENCHMARK(MenuSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
