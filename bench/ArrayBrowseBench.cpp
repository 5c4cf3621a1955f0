// The array browse over large lists made here: one filtering keystroke over
// 10^6 rows of three keyed text columns, array rows and object rows (goal
// under 50 ms at 10^6 rows in every run: `slowest_ms` is the slowest
// iteration's wall time, `slowest_cpu_ms` its thread CPU time, `met` 1 when
// the slowest wall time is under the goal), with 10^5 rows beside it,
// sorting 100,000 rows by an element, by a Polish text and by a member name,
// a refresh of 40 rows x 10 columns at row 10 and at row 999,990 of a
// million (the two should cost the same: no row is copied to show one), and
// the one-row move of the array browse beside the grid's own figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "arraybrowse/Przegladarka.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/XbpDialog.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

class Rekord : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<Rekord>("BenchRekord", [](ClassBuilder<Rekord>& c) {
            c.member("cNazwa", &Rekord::cNazwa).member("cMiasto", &Rekord::cMiasto).member("cUlica", &Rekord::cUlica);
        });
    }
    KAD_LATER_VIEW(Rekord)
    Value cNazwa, cMiasto, cUlica;
};

// Texts that vary and carry Polish letters, as a customer list does.
std::string text(const char* stem, long i) {
    static const std::string endings[] = {"ski", "ącka"_cp, "owicz", "łódź"_cp, "ak"};
    return std::string(stem) + std::to_string((i * 7919) % 100000) + endings[i % 5];
}

struct Bench {
    GuiGuard hold;
    std::shared_ptr<XbpDialog> dialog;
    std::shared_ptr<Przegladarka> browse;

    Bench(int columns, int visibleRows) {
        Screen::resetForTests();
        dialog = std::make_shared<XbpDialog>();
        Args d{Value(), Value(), pointValue({0, 0}), sizeValue({columns * 80 + 60, visibleRows * 20 + 120})};
        dialog->create(d);
        browse = std::make_shared<Przegladarka>();
        Args a{Value(dialog->area()), pointValue({0, 0}), sizeValue({columns * 80 + 40, visibleRows * 20 + 60})};
        browse->init(a);
        browse->create();
    }
    ~Bench() { dialog->destroy(); }

    // A column of element n, or of member `name`, read through wiersz.
    void column(int n, const Value& key) {
        std::weak_ptr<Przegladarka> w = browse;
        const Value link(makeBlock([w, n, key](Args&) -> Value {
            auto b = w.lock();
            if (!b) return {};
            const Value r = b->wiersz();
            if (r.isArray()) return r.asArray()->get(static_cast<std::size_t>(n));
            return key.isText() ? get(r, key.asText()) : Value();
        }));
        Args c{link, Value(10), Value("K"), Value(), Value(), key};
        browse->addColumn(c);
    }
};

ArrayRef arrayRows(long n, int width = 3) {
    const ArrayRef rows = makeArray();
    rows->items().reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        const ArrayRef r = makeArray();
        r->add(Value(text("Nazwisko", i)));
        r->add(Value(text("Miasto", i + 3)));
        r->add(Value(text("Ulica", i + 7)));
        for (int k = 3; k < width; ++k) r->add(Value(static_cast<double>(i * k)));
        rows->add(Value(r));
    }
    return rows;
}

ArrayRef objectRows(long n) {
    const ArrayRef rows = makeArray();
    for (long i = 0; i < n; ++i) {
        const Value o = send(ClassObject("BenchRekord"), "new");
        set(o, "cNazwa", Value(text("Nazwisko", i)));
        set(o, "cMiasto", Value(text("Miasto", i + 3)));
        set(o, "cUlica", Value(text("Ulica", i + 7)));
        rows->add(o);
    }
    return rows;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One key of the filter: the text grows by one letter from the complete list.
// Arguments: object rows (1) or array rows (0), and the row count.
void FilterKeystroke(benchmark::State& state) {
    const bool objects = state.range(0) != 0;
    const long count = state.range(1);
    const ScopedClass scoped(Rekord::later());
    Bench b(3, 20);
    const ArrayRef rows = objects ? objectRows(count) : arrayRows(count);
    set(Value(b.browse), "aArray", Value(rows));
    if (objects) {
        for (const char* m : {"cNazwa", "cMiasto", "cUlica"}) b.column(0, Value(m));
    } else {
        for (int i = 1; i <= 3; ++i) b.column(i, Value(i));
    }
    b.browse->lFiltering = true;
    b.browse->cScan = Value("");
    b.browse->scan();  // the snapshot, outside the timing
    double shown = 0;
    double slowest = 0;
    double slowestCpu = 0;
    for (auto _ : state) {
        const double cpuStart = threadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        b.browse->cScan = Value("owi");
        b.browse->scan();
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        slowestCpu = std::max(slowestCpu, threadCpuMs() - cpuStart);
        state.PauseTiming();
        shown = static_cast<double>(b.browse->aArray.asArray()->size());
        b.browse->cScan = Value("");
        b.browse->scan();
        ThreadQueue::current()->clear();
        state.ResumeTiming();
    }
    state.counters["shown"] = shown;
    state.counters["rows"] = static_cast<double>(count);
    state.counters["slowest_ms"] = slowest;
    state.counters["slowest_cpu_ms"] = slowestCpu;
    constexpr double kGoalMs = 50;
    state.counters["goal_ms"] = kGoalMs;
    state.counters["met"] = slowest < kGoalMs ? 1 : 0;
    char label[200];
    const char* kind = objects ? "object rows" : "array rows";
    if (slowest < kGoalMs)
        std::snprintf(label, sizeof label, "goal every keystroke < %.0f ms, %ld rows x 3 text columns, %s, slowest wall: met (%.1f ms, CPU %.1f ms)",
                      kGoalMs, count, kind, slowest, slowestCpu);
    else
        std::snprintf(label, sizeof label,
                      "goal every keystroke < %.0f ms, %ld rows x 3 text columns, %s, slowest wall: missed, %.2fx (%.1f ms, CPU %.1f ms)",
                      kGoalMs, count, kind, slowest / kGoalMs, slowest, slowestCpu);
    state.SetLabel(label);
}
BENCHMARK(FilterKeystroke)
    ->ArgNames({"objects", "rows"})
    ->Args({0, 1000000})
    ->Args({1, 1000000})
    ->Args({0, 100000})
    ->Args({1, 100000})
    ->Unit(benchmark::kMillisecond);

// indeksuj over rows shuffled again before each sort.
void Sort(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));  // 0 element, 1 Polish text, 2 member name
    const ScopedClass scoped(Rekord::later());
    Bench b(2, 20);
    const ArrayRef rows = kind == 2 ? objectRows(100000) : arrayRows(100000, 4);
    set(Value(b.browse), "aArray", Value(rows));
    if (kind == 2) b.column(0, Value("cNazwa"));
    else b.column(kind == 0 ? 4 : 1, Value(kind == 0 ? 4 : 1));
    const std::vector<Value> shuffled = rows->items();
    for (auto _ : state) {
        state.PauseTiming();
        rows->items() = shuffled;
        state.ResumeTiming();
        b.browse->indeksuj(Value(1), Value(false));
    }
}
BENCHMARK(Sort)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// refreshAll of 40 rows x 10 columns at row 10 and at row 999,990 of a million.
void RefreshAt(benchmark::State& state) {
    const long at = state.range(0);
    Bench b(10, 40);
    static const ArrayRef million = arrayRows(1000000, 10);
    set(Value(b.browse), "aArray", Value(million));
    for (int i = 1; i <= 10; ++i) b.column(i, Value(0));
    b.browse->nPos = Value(static_cast<double>(at));
    b.browse->RefreshAll();
    for (auto _ : state) {
        b.browse->RefreshAll();
        ThreadQueue::current()->clear();
    }
    state.counters["rows"] = b.browse->RowCount;
}
BENCHMARK(RefreshAt)->Arg(10)->Arg(999990)->Unit(benchmark::kMicrosecond);

// One row down and back, through the grid's navigation over the array.
void OneRowMove(benchmark::State& state) {
    Bench b(10, 40);
    set(Value(b.browse), "aArray", Value(arrayRows(100000, 10)));
    for (int i = 1; i <= 10; ++i) b.column(i, Value(0));
    b.browse->nPos = Value(50000);
    b.browse->RefreshAll();
    bool down = true;
    for (auto _ : state) {
        if (down) b.browse->Down();
        else b.browse->Up();
        b.browse->ForceStable();
        ThreadQueue::current()->clear();
        down = !down;
    }
}
BENCHMARK(OneRowMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
