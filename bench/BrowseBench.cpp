// The program browse's stabilisation over a DBF work area: XbpCustomBrowse
// with 20 XbpCustomColumns at 50 rows, over tables of 100, 10^5 and 10^6
// records in an order on a key field (each table made once per run). Timed:
// a one-row move, Page Down and RefreshAll, each with its stabilisation.
// Reported per operation: data-link reads, so that rows which only scrolled
// are seen to be read no more, and the time of the paints the operation
// posted (`paint_us`), run after it outside its time as the event loop would.
// Goal of the one-row move: under 70 us, headless and under a live display.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "bench/GoalLines.h"
#include "bench/PostedPaints.h"
#include "bench/RunFolder.h"
#include "browse/XbpCustomBrowse.h"
#include "browse/XbpCustomColumn.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"

namespace kad {
namespace {

constexpr int kRows = 50;
constexpr int kCols = 20;

Value arr(std::vector<Value> items) { return Value(makeArray(std::move(items))); }

const std::filesystem::path& folder() {
    static const bench::RunFolder run("kad-browse-bench");
    return run.path();
}

// A table of `records` records with an order on KOD, made once per size.
std::string tableOf(long records) {
    static std::map<long, std::string> made;
    if (auto it = made.find(records); it != made.end()) return it->second;
    const std::string file = (folder() / ("t" + std::to_string(records))).string();
    callFunction("DbCreate", Value(file),
                 arr({arr({Value("KOD"), Value("C"), Value(8), Value(0)}),
                      arr({Value("NAZWA"), Value("C"), Value(30), Value(0)}),
                      arr({Value("KWOTA"), Value("N"), Value(12), Value(2)})}));
    callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
    for (long n = 1; n <= records; ++n) {
        callFunction("DbAppend");
        char key[24];
        std::snprintf(key, sizeof key, "%08ld", records - n);
        callFunction("FieldPut", Value(1), Value(std::string(key)));
        callFunction("FieldPut", Value(2), Value("Pozycja " + std::to_string(n)));
        callFunction("FieldPut", Value(3), Value(static_cast<double>(n) / 4));
    }
    callFunction("OrdCreate", Value(file + "_kod"), Value("KOD"));
    callFunction("DbCloseArea");
    made[records] = file;
    return file;
}

struct Bench {
    GuiGuard hold;
    std::shared_ptr<XbpDialog> dialog;
    std::shared_ptr<XbpCustomBrowse> grid;
    std::vector<Value> columns;
    long reads = 0;

    explicit Bench(long records) {
        const std::string file = tableOf(records);
        Screen::resetForTests();
        Screen::setSystemMetric(3, 17);
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(true));
        callFunction("OrdListAdd", Value(file + "_kod"));
        const Value area = callFunction("Select");
        dialog = std::make_shared<XbpDialog>();
        Args d{Value(), Value(), pointValue({0, 0}), sizeValue({kCols * 60 + 40, kRows * 16 + 120})};
        dialog->create(d);
        const Value b = send(ClassObject("XbpCustomBrowse"), "new", Value(dialog->area()), Value(), pointValue({0, 0}),
                             sizeValue({kCols * 60 + 20, 17 + 20 + kRows * 16}));
        grid = std::dynamic_pointer_cast<XbpCustomBrowse>(b.asObject());
        grid->WorkSpace = area;
        for (int i = 0; i < kCols; ++i) {
            const int field = 1 + i % 3;
            const Value pp = arr({arr({Value(107), Value(16)}), arr({Value(123), Value("K" + std::to_string(i))}),
                                  arr({Value(122), Value(20)}), arr({Value(106), Value(60)})});
            const Value c = send(ClassObject("XbpCustomColumn"), "new", Value(), Value(), Value(), Value(), pp);
            set(c, "DataLink", Value(makeBlock([this, field](Args&) {
                    ++reads;
                    return callFunction("FieldGet", Value(field));
                })));
            send(b, "addColumn", c);
            columns.push_back(c);
        }
        grid->create();
        grid->ForceStable();
        drain();
    }
    ~Bench() {
        dialog->destroy();
        callFunction("DbCloseArea");
    }

    // The posted paints run; other posted events are not run.
    double drain() { return benchpaint::runPostedPaints(); }

    // The display starting near `top`, the cursor on its last row.
    void place(long top) {
        grid->GoTop();
        grid->ForceStable();
        grid->RowSkip(static_cast<int>(top) - 1);
        grid->ForceStable();
        grid->Down(kRows);
        grid->ForceStable();
        drain();
    }
};

// Moves on from the middle of the data (from row 51 of the small table); near
// the end the display goes back, outside the timing.
template <class Move>
void run(benchmark::State& state, Move move, int reach) {
    const long records = state.range(0);
    Bench b(records);
    const long start = std::max(1L, records / 2 - 4L * kRows);
    b.place(start);
    const long before = b.reads;
    long paused = 0;
    double paintUs = 0;
    for (auto _ : state) {
        move(*b.grid);
        b.grid->ForceStable();
        state.PauseTiming();
        paintUs += b.drain();
        state.ResumeTiming();
        if (reach > 0 && Eval(b.grid->PosBlock).toNumber(0) + reach > static_cast<double>(records)) {
            state.PauseTiming();
            const long r0 = b.reads;
            b.place(start);
            paused += b.reads - r0;
            state.ResumeTiming();
        }
    }
    state.counters["linkReads"] =
        benchmark::Counter(static_cast<double>(b.reads - before - paused), benchmark::Counter::kAvgIterations);
    state.counters["paint_us"] = benchmark::Counter(paintUs, benchmark::Counter::kAvgIterations);
    state.counters["display"] = benchgoal::displayOn() ? 1 : 0;
}

void Down(benchmark::State& state) { run(state, [](XbpBrowse& g) { g.Down(); }, 2); }
void PageDown(benchmark::State& state) { run(state, [](XbpBrowse& g) { g.PageDown(); }, kRows + 1); }
void RefreshAll(benchmark::State& state) { run(state, [](XbpBrowse& g) { g.RefreshAll(false); }, 0); }

BENCHMARK(Down)->Arg(100)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PageDown)->Arg(100)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefreshAll)->Arg(100)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kad

int main(int argc, char** argv) {
    using kad::benchgoal::Goal;
    std::vector<Goal> goals;
    for (const auto& [records, size] : {std::pair{"100", "100"}, {"100000", "10^5"}, {"1000000", "10^6"}}) {
        const std::string what =
            std::string("one-row Down, XbpCustomBrowse 20 columns x 50 rows over DBF, ") + size + " records";
        goals.push_back(Goal{std::string("Down/") + records, what, 70});
        goals.push_back(Goal{std::string("Down/") + records, what, 0, 1, Goal::Both, 1.3});
    }
    return kad::benchgoal::runWithGoals(argc, argv, goals);
}
