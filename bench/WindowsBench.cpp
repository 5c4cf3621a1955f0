// The window framework's costs that a user feels: the shortcut handler on a
// plain letter in a dialog of 300 nested controls, and on Ctrl+V with SKROTY
// of 26 and of 5,000 records on local disk (opened and read for every key);
// 10^5 progress steps each asked whether they were cancelled, with the
// repaints they cost; and 1,000 texts handed to a wait window.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "controls/PasekPostepu.h"
#include "outside/host/DefaultHost.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/TableOpen.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/thread/Signal.h"
#include "windows/OknoPostepu.h"
#include "windows/SkrotyKlawiszowe.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// Has no parent and no owner, so nothing else here closes it: each benchmark that makes one calls
// destroy() on it before returning.
std::shared_ptr<XbpDialog> dialogOf(Size size) {
    auto d = std::make_shared<XbpDialog>();
    Args a{Value(), Value(), pointValue({0, 0}), sizeValue(size)};
    d->create(a);
    return d;
}

// Runs both construction steps, init() and then create(), so the part is ready when returned. The
// position counts from the parent's own corner, which is why every box below can reuse the same
// field positions.
template <class T>
std::shared_ptr<T> partIn(const std::shared_ptr<XbpWindow>& parent, Point pos, Size size) {
    auto p = std::make_shared<T>();
    Args a{objectValue(parent), Value(), pointValue(pos), sizeValue(size)};
    p->init(a);
    p->create();
    return p;
}

// The boxes count as controls too: 30 boxes + 30 * 9 fields = 300. Building them stays outside the
// timed loop.
void ShortcutPlainLetterIn300Controls(benchmark::State& state) {
    Screen::resetForTests();
    GuiGuard hold;
    auto dialog = dialogOf({800, 600});
    std::shared_ptr<XbpWindow> last;
    for (int f = 0; f < 30; ++f) {  // 30 containers of 9 fields: 300 controls in all
        auto box = partIn<XbpStatic>(dialog->area(), {f * 20, 0}, {20, 600});
        // After both loops `last` is the ninth field of the thirtieth box, so the focus and the
        // key's target sit at the deepest level, at the end of the creation order.
        for (int i = 0; i < 9; ++i) last = partIn<XbpSLE>(box, {0, i * 20}, {20, 20});
    }
    FocusManager::setFocus(last);
    for (auto _ : state) benchmark::DoNotOptimize(SkrotyKlawiszowe::obsluz('a', Value(), objectValue(last)));
    dialog->destroy();
}
BENCHMARK(ShortcutPlainLetterIn300Controls)->Unit(benchmark::kMicrosecond);

// The library may call this function several times for one argument while it settles the iteration
// count, so the setup must be repeatable. The process id keeps parallel runs apart, and remove_all
// clears what an earlier call left under the same name.
void ShortcutCtrlVThroughSkroty(benchmark::State& state) {
    Screen::resetForTests();
    const fs::path root = fs::temp_directory_path() / ("kad-bench-skroty-" + std::to_string(::getpid()));
    fs::remove_all(root);
    DefaultHostOptions o;
    o.root = root;
    o.dialogMessages = false;
    DefaultHost::boot(o);
    // Works on a copy, so that adding SKROTY leaves the sample dictionary as it was. The copy is
    // installed before xdlTable is asked for the new table.
    auto d = std::make_shared<DataDictionary>(*DefaultHost::sampleDictionary());
    d->tables.push_back({"SKROTY", false, false, {{"KOD", 'N', 3, 0, ""}, {"MAKRO", 'C', 120, 0, ""}}, {}});
    DataDictionary::install(d);
    const std::string path = xdlTablePath(xdlTable("SKROTY"), Publics::get("KatalogKorzenia").toText(), "");
    xdlCreateTable(xdlTable("SKROTY"), path);
    {
        WorkAreaSet& areas = WorkAreaSet::current();
        const int n = OtworzZbior(Value(path), Value(), Value(), Value());
        WorkArea& area = *areas.area(n);
        for (long i = 0; i < state.range(0); ++i) {  // no record for Ctrl+V: every key reads the whole table
            area.append(false);
            // Codes cycle through 1 to 21: record 0 gets 1, record 20 gets 21, record 21 gets 1
            // again. The key sent below is 22, so no record matches at either table size.
            area.fieldPut(area.fieldPos("KOD"), Value(static_cast<double>(i % 21 + 1)));
            area.fieldPut(area.fieldPos("MAKRO"), Value("Zapisz()"));
        }
        // The table is written out and closed before timing, which leaves the handler to open it
        // for itself on each key. `area` must not be used past this point.
        area.commit();
        ZamknijZbior(true);
    }
    GuiGuard hold;
    auto main = dialogOf({800, 600});
    Publics::set("GOkno", objectValue(main));
    // Key state and the public GOkno outlive this function. Ctrl is therefore let go after the
    // loop, or later benchmarks would run with it held, and GOkno is released before its window is
    // destroyed.
    InputRouter::setKeyDown(key::CtrlKey, true);
    for (auto _ : state) benchmark::DoNotOptimize(SkrotyKlawiszowe::obsluz(22, Value(), Value()));
    InputRouter::setKeyDown(key::CtrlKey, false);
    Publics::release("GOkno");
    main->destroy();
    fs::remove_all(root);
}
// 5,000 records are about 192 times 26; a smaller rise in time shows the share that opening the
// table takes.
BENCHMARK(ShortcutCtrlVThroughSkroty)->Arg(26)->Arg(5000)->Unit(benchmark::kMillisecond);

// One iteration covers making the window, 100,000 steps and destroying it, so 100 ms would mean
// about 1 us a step.
void ProgressStepsAskingForCancel(benchmark::State& state) {
    Screen::resetForTests();
    GuiGuard hold;
    double paints = 0;
    for (auto _ : state) {
        auto progress = std::dynamic_pointer_cast<OknoPostepu>(
            send(ClassObject("OknoPostepu"), "new", Value(100000), Value(), Value(), Value(),
                 Value(std::make_shared<Signal>()))
                .asObject());
        long count = 0;
        // The block holds a reference to this iteration's `count`, so the window has to be
        // destroyed before `count` goes out of scope.
        progress->bar()->paintSlot = Value(makeBlock([&count](Args&) {
            ++count;
            return Value();
        }));
        {
            GuiRelease caller;  // the caller's work runs beside the window thread
            for (int i = 0; i < 100000; ++i) {
                progress->Zrob();
                if (progress->przerwany()) break;
            }
        }
        // Overwritten each time round: the counter reports the last iteration's repaints, not a
        // sum.
        paints = static_cast<double>(count);
        send(objectValue(progress), "destroy");
    }
    state.counters["repaints"] = paints;
}
BENCHMARK(ProgressStepsAskingForCancel)->Unit(benchmark::kMillisecond);

// Each text differs from the one before ("Krok 0" to "Krok 999"). Unlike the progress benchmark,
// this one keeps its GuiGuard throughout, and the window's making and destroying are timed too.
void ThousandWaitWindowTexts(benchmark::State& state) {
    Screen::resetForTests();
    GuiGuard hold;
    for (auto _ : state) {
        const Value wait = send(ClassObject("OknoOczekiwania"), "new", Value("Start"));
        for (int i = 0; i < 1000; ++i) send(wait, "ustawOpis", Value("Krok " + std::to_string(i)));
        send(wait, "destroy");
    }
}
BENCHMARK(ThousandWaitWindowTexts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kad

// Defines main(), so it has to stand outside the namespaces.
BENCHMARK_MAIN();
