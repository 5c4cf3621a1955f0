// The side menu's search over the menu of about 1,000 items of the menu
// benchmark (20 sub-menu files of 10 groups of 4 items and a report): a text
// that finds 800 items and one that finds 8, each a full Search of the search
// section (empty the tree, search the model, sort, fill, mark). A sanity
// figure only; it has no goal of its own. Run by hand: bench_MenuSearchBench.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "menu/Menu.h"
#include "outside/host/DefaultHost.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpStatic.h"
#include "platform/gui/XbpTreeViewItem.h"
#include "platform/runtime/Dispatch.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

void writeMenu(const fs::path& folder) {
    std::ofstream top(folder / "Menu.xml", std::ios::trunc);
    top << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Menu>\n";
    for (int f = 1; f <= 20; ++f) {
        top << "<Item name=\"Dział " << f << "\" file=\"Dzial" << f << "\"/>\n";
        std::ofstream sub(folder / ("Dzial" + std::to_string(f) + ".xml"), std::ios::trunc);
        sub << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Menu>\n";
        for (int g = 1; g <= 10; ++g) {
            sub << "<Item name=\"Grupa " << f << "." << g << "\">\n";
            for (int i = 1; i <= 4; ++i)
                sub << "  <Item name=\"Pozycja " << f << "." << g << "." << i << "\" function=\"Str(" << i
                    << ")\" icon=\"" << i << "\"/>\n";
            sub << "</Item>\n";
        }
        sub << "<Item name=\"Raport " << f << "\" class=\"Raport" << f << "\" icon=\"3\"/>\n</Menu>\n";
    }
    top << "</Menu>\n";
}

struct MenuOnAPanel {
    MenuOnAPanel() {
        Screen::resetForTests();
        root = fs::temp_directory_path() / ("kad-bench-menusearch-" + std::to_string(::getpid()));
        fs::remove_all(root);
        DefaultHostOptions o;
        o.root = root;
        o.dialogMessages = false;
        DefaultHost::boot(o);
        writeMenu(root / "Kadmoria" / "Menu");
        dialog = std::make_shared<XbpDialog>();
        Args a{Value(), Value(), pointValue({0, 0}), sizeValue({260, 900})};
        dialog->create(a);
        panel = std::make_shared<XbpStatic>();
        Args p{objectValue(dialog->area()), Value(), pointValue({0, 0}), sizeValue({200, 850})};
        panel->create(p);
        menu = send(ClassObject("Menu"), "new", Value(panel));
        send(menu, "reload");
        search = std::dynamic_pointer_cast<Menu>(menu.asObject())->oSearchSection;
    }
    ~MenuOnAPanel() {
        dialog->destroy();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    GuiGuard hold;
    fs::path root;
    std::shared_ptr<XbpDialog> dialog;
    std::shared_ptr<XbpStatic> panel;
    Value menu, search;
};

// Arg: 0 finds 800 items ("pozycja"), 1 finds 8 ("1.1.", of groups 1.1 and 11.1).
void MenuSearch(benchmark::State& state) {
    MenuOnAPanel m;
    send(get(m.search, "oSearch"), "ustawDana", Value(state.range(0) == 0 ? "pozycja" : "1.1."));
    for (auto _ : state) send(m.search, "Search");
    state.counters["results"] =
        static_cast<double>(treeItemOf(send(get(m.search, "oItems"), "rootItem"))->children().size());
}
BENCHMARK(MenuSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
