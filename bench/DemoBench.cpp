// The demo's contractor browse (name order, five columns, the page strip) over
// the generated register of 100 000 contractors and over one of 100: Page Down
// as the key reaches the browse (queued, handled, the rows redrawn and the
// strip following) and a type-to-search keystroke's search (the seek of the
// typed text and the redraw). Both should take the same time on either table;
// after the runs the ratio of 100 000 to 100 is printed for each. Run by hand
// in a Release build: bench_DemoBench --benchmark_min_time=0.2
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/DemoRatios.h"
#include "outside/host/DefaultHost.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/table/WorkAreaSet.h"
#include "tools/demo/Kontrahenci.h"
#include "tools/demo/PrzegladarkaKontrahentow.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

const fs::path& root() {
    static const fs::path dir = [] {
        DefaultHostOptions o;
        o.dialogMessages = false;
        return demobench::boot("kad-demo-bench-", o);
    }();
    return dir;
}

struct Register {
    std::string path;
    std::vector<std::string> prefixes;  // the first five letters of names in the table
};

const Register& registerOf(long n) {
    static std::map<long, Register> made;
    if (auto it = made.find(n); it != made.end()) return it->second;
    Register r;
    r.path = (root() / ("klient" + std::to_string(n))).string();
    const auto all = Kontrahenci::losuj(static_cast<uint32_t>(n));
    Kontrahenci::zapisz(r.path, all);
    for (std::size_t i = 0; i < 64; ++i) r.prefixes.push_back(all[(i * 7919) % all.size()].nazwa.substr(0, 5));
    return made.emplace(n, std::move(r)).first->second;
}

struct Browse {
    GuiGuard hold;
    std::shared_ptr<XbpDialog> dialog;
    Value b;

    explicit Browse(const Register& r) {
        Screen::resetForTests();
        dialog = std::make_shared<XbpDialog>();
        Args d{Value(), Value(), pairOf(0, 0), pairOf(900, 560)};
        dialog->create(d);
        b = send(ClassObject("PrzegladarkaKontrahentow"), "new", Value(dialog->area()), Value(), pairOf(5, 5),
                 pairOf(880, 540), Value(r.path));
        send(b, "create");
        const char* captions[] = {"Nazwa kontrahenta", "NIP", "Miasto", "Saldo", "VAT"};
        const double widths[] = {42, 16, 25, 14, 6};
        for (int i = 1; i <= 5; ++i)
            send(b, "AddColumn", Value(makeBlock([i](Args&) { return callFunction("FieldGet", Value(i)); })),
                 Value(widths[i - 1]), Value(captions[i - 1]), Value(i == 4 ? "N" : "C"), Value(),
                 i <= 2 ? Value(i) : Value());
        send(b, "RefreshAll");
        send(b, "ForceStable");
        FocusManager::setFocus(windowOf(b));
        processPendingEvents();
    }
    ~Browse() {
        send(b, "destroy");
        dialog->destroy();
        WorkAreaSet::current().closeAll();
    }
    double position() {
        callFunction("DbSelectArea", get(b, "WorkSpace"));
        return callFunction("OrdKeyNo").toNumber(0);
    }
};

void PageDown(benchmark::State& state) {
    const Register& r = registerOf(state.range(0));
    Browse w(r);
    const double rows = send(w.b, "rozmiarStrony").toNumber(1);
    for (auto _ : state) {
        // The end of the table: back to the top, outside the measure.
        if (w.position() + 2 * rows > static_cast<double>(state.range(0))) {
            state.PauseTiming();
            InputRouter::key(key::ctrl(key::PgUp));
            processPendingEvents();
            state.ResumeTiming();
        }
        InputRouter::key(key::PgDn);
        processPendingEvents();
    }
}

void SearchKeystroke(benchmark::State& state) {
    const Register& r = registerOf(state.range(0));
    Browse w(r);
    std::size_t n = 0;
    for (auto _ : state) {
        set(w.b, "cScan", Value(r.prefixes[n++ % r.prefixes.size()]));
        send(w.b, "scan");
        processPendingEvents();
    }
}

BENCHMARK(PageDown)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchKeystroke)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kad

int main(int argc, char** argv) {
    return kad::demobench::run(argc, argv, {"PageDown", "SearchKeystroke"}, "", kad::root());
}
