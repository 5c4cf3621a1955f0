// The demo's network road over the generated register of 100 000 contractors
// and over one of 100: opening the contractor list from its class (the record
// list window with its browse in name order, shown and stable) and opening
// the contractor window on the list's current record (its fields created and
// filled, the key read). Both should take the same time on either table;
// after the runs the ratio of 100 000 to 100 is printed for each (goal: under
// 1.2). Run by hand in a Release build: bench_DemoNetworkBench --benchmark_min_time=0.2
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/DemoRatios.h"
#include "outside/host/DefaultHost.h"
#include "outside/sibling/TableOpen.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/WorkAreaSet.h"
#include "tools/demo/DrogaSieciowa.h"
#include "tools/demo/Kontrahenci.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

const fs::path& root() {
    static const fs::path dir = [] {
        Screen::setDesktopSize({1280, 800});
        DefaultHostOptions o;
        o.dialogMessages = false;
        o.mainWindow = true;
        o.startHelpTips = false;
        const fs::path d = demobench::boot("kad-demo2-bench-", o);
        DrogaSieciowa::zainstalujSlownik();
        DrogaSieciowa::zapiszKraje();
        return d;
    }();
    return dir;
}

// KLIENT holds n generated contractors (written again when n changes).
void registerOf(long n) {
    static long written = 0;
    root();
    if (written == n) return;
    WorkAreaSet::current().closeAll();
    Kontrahenci::zapisz(dictionaryTablePath("KLIENT"), Kontrahenci::losuj(static_cast<uint32_t>(n)));
    written = n;
}

Value openList() {
    const Value w = send(ClassObject("KartotekaKontrahentow"), "new", Publics::get("GOkno"), pairOf(860, 560));
    send(w, "show");
    const Value b = get(w, "Przegladarka");
    send(b, "RefreshAll");
    send(b, "ForceStable");
    processPendingEvents();
    return w;
}

void OpenList(benchmark::State& state) {
    registerOf(state.range(0));
    GuiGuard hold;
    for (auto _ : state) {
        const Value w = openList();
        state.PauseTiming();
        send(w, "destroy");
        processPendingEvents();
        state.ResumeTiming();
    }
}

void OpenEditWindow(benchmark::State& state) {
    registerOf(state.range(0));
    GuiGuard hold;
    const Value list = openList();
    const Value browse = get(list, "Przegladarka");
    const Value area = get(browse, "WorkSpace");
    for (auto _ : state) {
        callFunction("DbSelectArea", area);
        const Value w = send(ClassObject("KartaKontrahenta"), "new", Value(), area, callFunction("RecNo"), browse);
        processPendingEvents();
        state.PauseTiming();
        send(w, "destroy");
        processPendingEvents();
        state.ResumeTiming();
    }
    send(list, "destroy");
}

BENCHMARK(OpenList)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenEditWindow)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kad

int main(int argc, char** argv) {
    return kad::demobench::run(argc, argv, {"OpenList", "OpenEditWindow"}, " (goal: under 1.2)", kad::root());
}
