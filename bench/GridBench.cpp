// The browse grid's moves, each with its stabilisation, over an ArraySource of
// a million records (and of a hundred, to see that the grid does no work for a
// record it does not show), at 20, 50 and 100 display rows and 10 and 30
// FakeColumns. Reported per operation: SkipBlock evaluations, column DrawRow
// calls, data-link reads and, where the record is read after each move
// (DownRecordRead), the drawing operations the cells recorded (about three a
// cell: its fill, its text and its grid line); the time is Google
// Benchmark's own. The goal of a one-row Down at 50 rows x 20 columns is
// under 50 microseconds headless (nothing reads the record), the cost
// following the cells that change.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/GoalLines.h"
#include "bench/PostedPaints.h"
#include "grid/XbpBrowse.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/runtime/Dispatch.h"
#include "tests/support/ArraySource.h"
#include "tests/support/FakeColumn.h"

namespace kad {
namespace {

constexpr int kBar = 17;

struct Bench {
    GuiGuard hold;
    std::shared_ptr<XbpDialog> dialog;
    std::shared_ptr<ArraySource> source;
    std::shared_ptr<XbpBrowse> grid;
    std::vector<std::shared_ptr<FakeColumn>> columns;
    long drawOps = 0;

    Bench(int rows, int cols, long records) {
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
        drain();
    }
    ~Bench() { dialog->destroy(); }

    // The item-marked events the grid posts are not run here, its posted
    // paints are (a paint left waiting would have the cells draw nothing).
    // With `readRecord` the cells' record is read after every move, as a
    // live screen or a picture would read it, and then dropped as a repaint
    // would; without it nothing reads it, as headless, and cells only wait.
    void drain() {
        benchpaint::runPostedPaints();
        if (!readRecord) return;
        for (const auto& c : columns)
            if (c->DataArea) {
                c->DataArea->drawDeferred();
                const auto ps = c->DataArea->windowPS();
                drawOps += static_cast<long>(ps->opCount());
                ps->clearOps();
            }
    }
    bool readRecord = false;

    // The cursor on the margin row of a display that starts at `top`.
    void place(long top) {
        grid->GoTop();
        grid->ForceStable();
        grid->Down(static_cast<int>(top - 1) + grid->RowCount);
        grid->ForceStable();
        grid->Up(1);
        grid->ForceStable();
        drain();
    }

    struct Counts {
        long skips, draws, reads, ops;
    };
    Counts counts() const {
        long draws = 0, reads = 0;
        for (const auto& c : columns) draws += c->drawCalls, reads += c->reads;
        return {source->skips, draws, reads, drawOps};
    }
};

void report(benchmark::State& state, Bench& b, const Bench::Counts& before) {
    const Bench::Counts after = b.counts();
    const auto perOp = [&](long n) { return benchmark::Counter(static_cast<double>(n), benchmark::Counter::kAvgIterations); };
    state.counters["skipEvals"] = perOp(after.skips - before.skips);
    state.counters["drawRows"] = perOp(after.draws - before.draws);
    state.counters["linkReads"] = perOp(after.reads - before.reads);
    state.counters["drawOps"] = perOp(after.ops - before.ops);
}

// Moves forward from the middle of the data; near the end the display goes
// back to the middle, outside the timing.
template <class Move>
void forward(benchmark::State& state, Move move, bool readRecord = false) {
    const int rows = static_cast<int>(state.range(0));
    const long records = state.range(2);
    Bench b(rows, static_cast<int>(state.range(1)), records);
    b.readRecord = readRecord;
    const long middle = std::max(1L, records / 2 - 2L * rows);
    b.place(middle);
    const Bench::Counts before = b.counts();
    Bench::Counts paused{0, 0, 0, 0};
    for (auto _ : state) {
        move(*b.grid);
        b.grid->ForceStable();
        b.drain();
        if (b.source->pos + 2L * rows >= records) {
            state.PauseTiming();
            const Bench::Counts p0 = b.counts();
            b.place(middle);
            const Bench::Counts p1 = b.counts();
            paused.skips += p1.skips - p0.skips, paused.draws += p1.draws - p0.draws, paused.reads += p1.reads - p0.reads;
            paused.ops += p1.ops - p0.ops;
            state.ResumeTiming();
        }
    }
    report(state, b, {before.skips + paused.skips, before.draws + paused.draws, before.reads + paused.reads,
                      before.ops + paused.ops});
}

void Down(benchmark::State& state) { forward(state, [](XbpBrowse& g) { g.Down(); }); }
// The same with the record read after each move: what drawing the cells costs.
void DownRecordRead(benchmark::State& state) { forward(state, [](XbpBrowse& g) { g.Down(); }, true); }
void PageDown(benchmark::State& state) { forward(state, [](XbpBrowse& g) { g.PageDown(); }); }

// Operations that need no room: they leave the grid where they found it.
template <class Op>
void inPlace(benchmark::State& state, Op op) {
    const int rows = static_cast<int>(state.range(0));
    const long records = state.range(2);
    Bench b(rows, static_cast<int>(state.range(1)), records);
    b.place(std::max(1L, records / 2));
    const Bench::Counts before = b.counts();
    bool flip = false;
    for (auto _ : state) {
        op(b, flip);
        flip = !flip;
        b.drain();
    }
    report(state, b, before);
}

void RefreshAll(benchmark::State& state) {
    inPlace(state, [](Bench& b, bool) { b.grid->RefreshAll(); });
}
void GoBottom(benchmark::State& state) {
    inPlace(state, [](Bench& b, bool) {
        b.grid->GoBottom();
        b.grid->ForceStable();
    });
}
void RowSkip(benchmark::State& state) {
    inPlace(state, [](Bench& b, bool back) {
        b.grid->RowSkip(back ? -1000 : 1000);
        b.grid->ForceStable();
    });
}
void DoSkip(benchmark::State& state) {
    inPlace(state, [](Bench& b, bool back) { b.grid->DoSkip(back ? -1000000 : 1000000); });
}

void Shapes(benchmark::internal::Benchmark* b, std::initializer_list<long> records) {
    for (long n : records)
        for (int rows : {20, 50, 100})
            for (int cols : {10, 30}) b->Args({rows, cols, n});
}

BENCHMARK(Down)->Apply([](auto* b) {
    Shapes(b, {1000000, 100});
    b->Args({50, 20, 1000000});
    b->Args({20, 50, 1000000});
});
BENCHMARK(DownRecordRead)->Args({50, 20, 1000000})->Args({20, 50, 1000000});
BENCHMARK(PageDown)->Apply([](auto* b) {
    Shapes(b, {1000000, 100});
    b->Args({50, 20, 1000000});  // the goal's size: under 1 ms
});
BENCHMARK(RefreshAll)->Apply([](auto* b) { Shapes(b, {1000000, 100}); });
BENCHMARK(GoBottom)->Apply([](auto* b) { Shapes(b, {1000000}); });
BENCHMARK(RowSkip)->Apply([](auto* b) { Shapes(b, {1000000}); });
BENCHMARK(DoSkip)->Args({20, 10, 1000000});

}  // namespace
}  // namespace kad

int main(int argc, char** argv) {
    using kad::benchgoal::Goal;
    const char* down = "one-row Down, XbpBrowse 20 columns x 50 rows, 10^6 records";
    return kad::benchgoal::runWithGoals(
        argc, argv,
        {Goal{"Down/50/20/1000000", down, 50, 1, Goal::Headless},
         Goal{"Down/50/20/1000000", down, 0, 1, Goal::Both, 1.3},
         Goal{"PageDown/50/20/1000000", "Page Down, XbpBrowse 20 columns x 50 rows, 10^6 records", 1000}});
}
