// The options editor's change notice: one control's value taken into the
// pending values and every editing condition of the page evaluated again, on a
// page of 50 number fields, each with a condition over two pending values,
// while the window holds 300 pending values. Goal: under 10 ms a notice. Run by
// hand: bench_OknoEdycjiOpcjiBench; RelWithDebInfo build, no sanitizers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "editors/OknoEdycjiOpcji.h"
#include "outside/host/DefaultHost.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// Writes an options page as XML, has the window class build it, and then times changed() on one of
// its controls. OptionsPage does the setup in its constructor, so the timed loop holds nothing but
// the notice. The values come in two sets: the kadB ones belong to the page's fields, the kadP
// ones are stored by hand for the conditions to read.
constexpr int kControls = 50;
constexpr int kPending = 300;

// Pads the number to three digits, so name("kadP", 5) gives kadP005. Field, condition and stored
// value must spell a name alike to meet.
std::string name(const char* stem, int i) {
    char n[32];
    std::snprintf(n, sizeof n, "%s%03d", stem, i);
    return n;
}

struct OptionsPage {
    OptionsPage() {
        Screen::resetForTests();
        root = fs::temp_directory_path() / ("kad-bench-opcje-" + std::to_string(::getpid()));
        fs::remove_all(root);
        DefaultHostOptions o;
        o.root = root;
        o.dialogMessages = false;
        DefaultHost::boot(o);
        const fs::path folder = root / "Kadmoria" / "Menu";
        fs::create_directories(folder);
        std::ofstream file(folder / "Opcje.xml", std::ios::trunc);
        file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Menu>\n<Item name=\"Ustawienia\"><Item name=\"Strona\">\n";
        for (int i = 0; i < kControls; ++i) {
            // Values 0 to 49 keep the "< 1000" half of the conditions true, so the outcome rests
            // on the half after .AND. as well. Field 49 wraps round to kadB000 and reads kadP245,
            // still inside the 250 stored below.
            Publics::set(name("kadB", i), Value(i));
            file << "<Option name=\"Pole " << i << "\" type=\"number\" value=\"" << name("kadB", i) << "\" enabled=\""
                 << name("kadB", (i + 1) % kControls) << " &lt; 1000 .AND. " << name("kadP", i * 5)
                 << " == 1\"/>\n";
        }
        file << "</Item></Item>\n</Menu>\n";
        // The text must leave the stream's buffer before the window class reads the file.
        file.close();
        window = send(ClassObject("OknoEdycjiOpcji"), "Stworz", Value("Strona"));
        okno = std::dynamic_pointer_cast<OknoEdycjiOpcji>(window.asObject());
        for (int i = 0; i < kPending - kControls; ++i) okno->store(Value(name("kadP", i)), Value(1));
        const Value children = send(okno->oStatic, "childList");
        const auto list = children.asArray();
        // Takes the first child with an object in its cargo. If there is none, control stays empty
        // and the benchmark ends with an error.
        for (const Value& c : list->items())
            if (get(c, "cargo").isObject()) {
                control = c;
                break;
            }
    }
    ~OptionsPage() {
        send(window, "destroy");
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Declared first, so the lock is taken before the constructor's body runs and released after
    // the other members are gone.
    GuiGuard hold;
    fs::path root;
    Value window;
    std::shared_ptr<OknoEdycjiOpcji> okno;
    Value control;
};

void OptionsChangeNotice(benchmark::State& state) {
    OptionsPage page;
    if (!page.okno || !page.control.isObject()) {
        state.SkipWithError("the page was not built");
        return;
    }
    for (auto _ : state) page.okno->changed(page.control);
    // Read from the window, not from kPending, so the report shows the number really held.
    state.counters["pending"] = static_cast<double>(page.okno->aMacro.asArray()->size());
    state.SetLabel("goal: under 10 ms a notice");
}
BENCHMARK(OptionsChangeNotice)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
