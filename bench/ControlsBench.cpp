// A progress bar advanced a million times from a worker thread while its window
// lives in the main thread, with Maximum a million: the time per increment,
// and the repaints and task-bar reports, which the rounded fraction keeps at a
// hundred however many steps there are.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "controls/PasekPostepu.h"
#include "core/Tessaly.h"
#include "outside/auxlib/TaskbarState.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/os/DynLib.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/WinPath.h"

namespace kad {
namespace {

constexpr int kSteps = 1000000;

void ProgressIncrementFromWorker(benchmark::State& state) {
    Screen::resetForTests();
    // The task-bar library loads from the program folder, as it does for the program.
    Publics::set("KatalogProgramu", Value(fromOsPath(programFolder())));
    auto dialog = std::make_shared<XbpDialog>();
    Args d{Value(), Value(), pointValue({0, 0}), sizeValue({600, 200})};
    dialog->create(d);
    std::atomic<long> paints{0};
    long reports = 0;
    for (auto _ : state) {
        auto bar = std::dynamic_pointer_cast<PasekPostepu>(
            send(ClassObject("PasekPostepu"), "new", objectValue(dialog->area()), pointValue({10, 10}),
                 sizeValue({480, 20}))
                .asObject());
        bar->paintSlot = Value(makeBlock([&paints](Args&) {
            paints.fetch_add(1, std::memory_order_relaxed);
            return Value();
        }));
        bar->setMaximum(kSteps);
        const long before = paints.load();
        const auto start = std::chrono::steady_clock::now();
        std::thread worker([&] {
            for (int i = 0; i < kSteps; ++i) bar->increment();
        });
        worker.join();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        reports = paints.load() - before;  // each report is followed by its repaint
        bar->destroy();
    }
    state.counters["ns/increment"] =
        benchmark::Counter(static_cast<double>(kSteps) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["paints/run"] = static_cast<double>(reports);
    state.counters["percent shown"] = TaskbarState::of(static_cast<int64_t>(Tessaly::getHwnd())).percent;
    dialog->destroy();
}
BENCHMARK(ProgressIncrementFromWorker)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
