// The browse grid driven through its event path: keys posted to the grid and
// handled until the loop is idle (each becomes a navigate request and an
// urgent stabilisation), over ArraySources of 100 and 10^6 records, and a live
// slider drag over 10^5 positions with and without a go-to-position block.
// FakeColumns that do not paint; the time is Google Benchmark's own, and
// `events` counts the events the loop handled per iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/GoalLines.h"
#include "grid/XbpBrowse.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Screen.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "tests/support/ArraySource.h"
#include "tests/support/FakeColumn.h"

namespace kad {
namespace {

constexpr int kBar = 17;

struct Grid {
    GuiGuard hold;
    std::shared_ptr<XbpDialog> dialog;
    std::shared_ptr<ArraySource> source;
    std::shared_ptr<XbpBrowse> grid;
    std::vector<std::shared_ptr<FakeColumn>> columns;

    Grid(int rows, int cols, long records) {
        Screen::resetForTests();
        Screen::setSystemMetric(3, kBar);
        dialog = std::make_shared<XbpDialog>();
        Args d{Value(), Value(), pointValue({0, 0}), sizeValue({cols * 60 + 40, rows * 16 + 120})};
        dialog->create(d);
        source = ArraySource::make(records);
        grid = std::make_shared<XbpBrowse>();
        Args a{Value(dialog->area()), Value(), pointValue({0, 0}),
               sizeValue({cols * 60 + 20, kBar + FakeColumn::kHeading + rows * FakeColumn::kRowHeight})};
        grid->init(a);
        source->install(Value(grid));
        for (int i = 0; i < cols; ++i) {
            columns.push_back(FakeColumn::make(source->link()));
            columns.back()->paints = false;
            send(Value(grid), "AddColumn", Value(columns.back()));
        }
        grid->create();
        grid->ForceStable();
        idle();
    }
    ~Grid() { dialog->destroy(); }

    // Runs the loop until nothing is queued; what the cells recorded is dropped
    // as a repaint would.
    int idle() {
        const int n = processPendingEvents(10000000);
        for (const auto& c : columns)
            if (c->DataArea) c->DataArea->windowPS()->clearOps();
        return n;
    }
    void post(int64_t key, int times) {
        for (int i = 0; i < times; ++i) PostAppEvent(ev::Keyboard, Value(key), Value(), Value(grid));
    }
    void top() {
        grid->GoTop();
        grid->ForceStable();
        idle();
    }
};

// 1000 Down keys from the first record, handled to idle.
void DownKeys(benchmark::State& state) {
    Grid g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2));
    long events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g.top();
        state.ResumeTiming();
        g.post(key::Down, 1000);
        events += g.idle();
    }
    state.counters["events"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
    state.counters["eventsPerSecond"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
}

// The same work whatever the number of records: keys that go forward and back
// within what 100 records allow. 1000 Down and Up keys in runs of 40 (the
// cursor stays on the display), or 100 Page Down and Page Up keys in turn (the
// whole display is read again each time).
void KeysBackAndForth(benchmark::State& state) {
    Grid g(50, 20, state.range(1));
    const bool pages = state.range(0) == 1;
    g.top();
    long events = 0;
    for (auto _ : state) {
        if (pages) {
            for (int i = 0; i < 50; ++i) {
                g.post(key::PgDn, 1);
                g.post(key::PgUp, 1);
            }
        } else {
            for (int run = 0; run < 25; ++run) g.post(run % 2 ? key::Up : key::Down, 40);
        }
        events += g.idle();
    }
    state.SetLabel(pages ? "100 PgDn/PgUp" : "1000 Down/Up");
    state.counters["events"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}

// One live slider drag over 10^5 positions: without a go-to-position block the
// grid steps row by row (O(distance)); with one it goes there at once.
void SliderDrag(benchmark::State& state) {
    Grid g(20, 10, 1000000);
    const bool positioned = state.range(0) == 1;
    g.grid->SoftTrack = false;
    if (positioned) {
        auto src = g.source;
        g.grid->GoPosBlock = Value(makeBlock([src](Args& a) {
            src->pos = static_cast<long>(arg(a, 0).toNumber());
            return Value();
        }));
    }
    long events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g.top();
        g.grid->nVScrollPos = 1;
        state.ResumeTiming();
        g.grid->VScroll(Value(makeArray({Value(100001), Value(5)})));
        events += g.idle();
    }
    state.SetLabel(positioned ? "with GoPosBlock" : "row by row");
    state.counters["events"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
    state.counters["record"] = static_cast<double>(g.source->pos);
}

BENCHMARK(DownKeys)->Args({50, 20, 1000000})->Unit(benchmark::kMillisecond);
BENCHMARK(KeysBackAndForth)
    ->Args({0, 100})
    ->Args({0, 1000000})
    ->Args({1, 100})
    ->Args({1, 1000000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SliderDrag)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kad

int main(int argc, char** argv) {
    using kad::benchgoal::Goal;
    const char* keys = "a Down key through the event loop (1000 a run), XbpBrowse 20 columns x 50 rows, 10^6 records";
    return kad::benchgoal::runWithGoals(argc, argv,
                                        {Goal{"DownKeys/50/20/1000000", keys, 60, 1000},
                                         Goal{"DownKeys/50/20/1000000", keys, 0, 1000, Goal::Both, 1.3}});
}
