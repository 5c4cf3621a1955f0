// The table browse: over SQLite with 10^5 rows and 16-row pages, a page turn
// (NastepnaStrona, re-query, redraw) near the first and near the last page,
// a search keystroke with its LIKE re-query, and the page and row of a record
// found through the full listing (MaintainPosition); Page Down and back
// inside the held page over results of 100 and of 10^5 rows; over a DBF table
// of 10^5 records, a seek with its redraw. Goals: page turn and keystroke
// under 50 ms, MaintainPosition under 300 ms, Page Down inside the page about
// as fast over 10^5 rows as over 100, seek under 5 ms (in an optimised build).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include "bench/GoalLines.h"
#include "bench/PostedPaints.h"
#include "bench/RunFolder.h"
#include "browse/Pager.h"
#include "browse/ProstaPrzegladarka.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/SqlManager.h"
#include "outside/sibling/SqlSession.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/WorkAreaSet.h"

namespace kad {
namespace {

constexpr long kRecords = 100000;

Value arr(std::vector<Value> items) { return Value(makeArray(std::move(items))); }
Value pair(double a, double b) { return arr({Value(a), Value(b)}); }

// The run's own folder, its tables' folder made in it.
const std::filesystem::path& folder() {
    static const bench::RunFolder run("kad-table-browse-bench");
    static const bool made = std::filesystem::create_directories(run.path() / "Tabele");
    (void)made;
    return run.path();
}

struct Browse {
    GuiGuard hold;
    std::shared_ptr<XbpDialog> dialog;
    std::shared_ptr<ProstaPrzegladarka> b;

    // Rows of 20 pixels under the heading: 16 a page once the strip's bar is taken.
    explicit Browse(const Value& table) {
        Screen::resetForTests();
        dialog = std::make_shared<XbpDialog>();
        Args d{Value(), Value(), pair(0, 0), pair(600, 520)};
        dialog->create(d);
        const Value v = send(ClassObject("ProstaPrzegladarka"), "new", Value(dialog->area()), Value(), pair(0, 0),
                             pair(560, 410), table);
        send(v, "create");
        b = std::dynamic_pointer_cast<ProstaPrzegladarka>(v.asObject());
        std::vector<Value> args{Value(makeBlock([](Args&) { return callFunction("FieldGet", Value(1)); })),
                                Value(20), Value("Nazwa"), Value(), Value(), Value(1), Value(), Value()};
        Args a(args.begin(), args.end());
        b->AddColumn(a);
        b->Indeksuj(Value(1), Value(false));
        b->ForceStable();
        b->RefreshAll();
        b->ForceStable();
    }
    ~Browse() {
        b->destroy();
        dialog->destroy();
    }
};

// KLIENT of `rows` rows in a database of its own per row count.
void sqlTable(long rows = kRecords) {
    static std::set<long> made;
    DataDictionary::uninstallAll();
    auto d = std::make_shared<DataDictionary>();
    d->name = "QV";
    d->tables.push_back({"KLIENT", false, true, {{"NAZWA", 'C', 20, 0, ""}, {"ILOSC", 'N', 10, 0, ""}}, {{"NAZWA", "NAZWA"}}});
    DataDictionary::install(d);
    Publics::set("KatalogKorzenia", Value(folder().string() + "/"));
    const std::string database = rows == kRecords ? "bench" : "bench" + std::to_string(rows);
    const Value m = send(ClassObject("SqlManager"), "new", Value("SQLite3"), Value(folder().string()), Value(database),
                         Value(""), Value(""), arr({Value("KLIENT")}), Value(true), Value(0));
    Publics::set("oSqlManager", m);
    if (made.count(rows)) return;
    auto manager = std::dynamic_pointer_cast<SqlManager>(m.asObject());
    manager->session()->execute("DROP TABLE IF EXISTS KLIENT");
    manager->createTables({"KLIENT"});
    manager->session()->execute("BEGIN");
    for (long n = 1; n <= rows; ++n)
        manager->session()->execute("INSERT INTO KLIENT (NAZWA, ILOSC) VALUES (?, 1)", {Value("Pozycja " + std::to_string(100000 + n))});
    manager->session()->execute("COMMIT");
    made.insert(rows);
}

void PageTurn(benchmark::State& state) {
    sqlTable();
    Browse w{Value("KLIENT")};
    const auto strip = std::dynamic_pointer_cast<Pager>(w.b->oPager.asObject());
    const double last = strip->nMaxStrona.toNumber();
    const double from = state.range(0) == 0 ? 1 : last - 1;
    for (auto _ : state) {
        strip->nStrona = Value(from);
        strip->NastepnaStrona();
        w.b->ForceStable();
    }
    state.counters["pages"] = last;

}

void SearchKeystroke(benchmark::State& state) {
    sqlTable();
    Browse w{Value("KLIENT")};
    int n = 0;
    for (auto _ : state) {
        w.b->cScan = Value("Pozycja 1" + std::to_string(n++ % 10));
        w.b->scan();
        w.b->ForceStable();
    }
}

// The page and row of records spread over the whole query: two queries, the
// first a listing of up to 100000 rows.
void MaintainPosition(benchmark::State& state) {
    sqlTable();
    Browse w{Value("KLIENT")};
    long n = 0;
    for (auto _ : state) {
        w.b->MaintainPosition(Value(static_cast<double>(1 + (n++ * 7919) % kRecords)));
        w.b->ForceStable();
    }
    state.counters["page"] = get(w.b->oPager, "nStrona").toNumber();
}

// Page Down to the page's last row and Page Up back, inside the page the
// browse holds: the grid moves, the database is not asked.
void PageDownInPage(benchmark::State& state) {
    sqlTable(state.range(0));
    Browse w{Value("KLIENT")};
    for (auto _ : state) {
        w.b->PageDown();
        w.b->ForceStable();
        w.b->PageUp();
        w.b->ForceStable();
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
    state.counters["pageSize"] = w.b->PageSize().toNumber();
}

void DbfSeek(benchmark::State& state) {
    static std::string file;
    if (file.empty()) {
        file = (folder() / "miasta").string();
        callFunction("DbCreate", Value(file), arr({arr({Value("NAZWA"), Value("C"), Value(20), Value(0)})}));
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
        for (long r = 1; r <= kRecords; ++r) {
            callFunction("DbAppend");
            callFunction("FieldPut", Value(1), Value("Pozycja " + std::to_string(100000 + r)));
        }
        callFunction("OrdCreate", Value(file + "_n"), Value("NAZWA"));
        callFunction("DbCloseArea");
    }
    Browse w{Value(file)};
    callFunction("DbSelectArea", w.b->WorkSpace);
    callFunction("OrdListAdd", Value(file + "_n"));
    callFunction("OrdSetFocus", Value(1));
    long n = 0;
    for (auto _ : state) {
        w.b->cScan = Value("Pozycja " + std::to_string(100000 + 1 + (n++ * 7919) % kRecords));
        w.b->scan();
        w.b->ForceStable();
    }
}

// One-row Down over a DBF table of `records` records, `rows` rows of
// `columns` columns on the display (50 x 20 and 20 x 50), the scroll bar
// following: the cost must not grow with the table. Goal: under 70 us a move
// at both sizes over 10^6 records, as flat as over 100, headless and under a
// live display (KADMORIA_DISPLAY=gtk); the paints a move posts run after it
// outside its time and are given as `paint_us`.
void DbfRowDown(benchmark::State& state) {
    const long records = state.range(0);
    const int columns = static_cast<int>(state.range(1));
    const int rows = static_cast<int>(state.range(2));
    static std::set<long> made;
    const std::string file = (folder() / ("wiersze" + std::to_string(records))).string();
    if (!made.count(records)) {
        callFunction("DbCreate", Value(file), arr({arr({Value("NAZWA"), Value("C"), Value(20), Value(0)})}));
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
        for (long r = 1; r <= records; ++r) {
            callFunction("DbAppend");
            callFunction("FieldPut", Value(1), Value("Pozycja " + std::to_string(1000000 + r)));
        }
        callFunction("OrdCreate", Value(file + "_n"), Value("NAZWA"));
        callFunction("DbCloseArea");
        made.insert(records);
    }
    GuiGuard hold;
    Screen::resetForTests();
    auto dialog = std::make_shared<XbpDialog>();
    Args d{Value(), Value(), pair(0, 0), pair(columns * 42.0, rows * 20.0 + 160)};
    dialog->create(d);
    const Value v = send(ClassObject("ProstaPrzegladarka"), "new", Value(dialog->area()), Value(), pair(0, 0),
                         pair(columns * 42.0 - 20, rows * 20.0 + 40), Value(file));
    send(v, "create");
    auto b = std::dynamic_pointer_cast<ProstaPrzegladarka>(v.asObject());
    for (int c = 1; c <= columns; ++c) {
        std::vector<Value> args{Value(makeBlock([](Args&) { return callFunction("FieldGet", Value(1)); })),
                                Value(4), Value("K" + std::to_string(c)), Value(), Value(), Value(1), Value(), Value()};
        Args a(args.begin(), args.end());
        b->AddColumn(a);
    }
    callFunction("DbSelectArea", b->WorkSpace);
    callFunction("OrdListAdd", Value(file + "_n"));
    callFunction("OrdSetFocus", Value(1));
    b->GoTop();
    b->RefreshAll();
    b->ForceStable();
    benchpaint::runPostedPaints();
    long moves = 0;
    const long period = rows * 7 / 2;
    double paintUs = 0;
    for (auto _ : state) {
        // Back to the top every 3.5 pages of moves (70 at 20 rows), outside
        // the timing: the first moves after the top stay inside the display
        // and scroll nothing, so every size must have the same share of them.
        if (++moves % period == 0) {
            state.PauseTiming();
            b->GoTop();
            b->ForceStable();
            state.ResumeTiming();
        }
        b->Down();
        b->ForceStable();
        // The paints the move posted run after it, as the event loop runs them.
        state.PauseTiming();
        paintUs += benchpaint::runPostedPaints();
        state.ResumeTiming();
    }
    state.counters["paint_us"] = benchmark::Counter(paintUs, benchmark::Counter::kAvgIterations);
    state.counters["display"] = benchgoal::displayOn() ? 1 : 0;
    state.counters["columns"] = columns;
    state.counters["records"] = static_cast<double>(records);
    state.counters["rows"] = b->RowCount;
    state.counters["goal_us"] = 70;
    b->destroy();
    dialog->destroy();
}

BENCHMARK(PageTurn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(MaintainPosition)->Unit(benchmark::kMillisecond);
BENCHMARK(PageDownInPage)->Arg(100)->Arg(kRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(DbfSeek)->Unit(benchmark::kMillisecond);
BENCHMARK(DbfRowDown)
    ->ArgNames({"records", "columns", "rows"})
    ->Args({100, 50, 20})
    ->Args({1000000, 50, 20})
    ->Args({1000000, 20, 50})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kad

int main(int argc, char** argv) {
    using kad::benchgoal::Goal;
    const std::string down = "one-row Down, ProstaPrzegladarka over DBF, ";
    const std::string small = "DbfRowDown/records:100/columns:50/rows:20";
    const std::string wide = "DbfRowDown/records:1000000/columns:50/rows:20";
    const std::string tall = "DbfRowDown/records:1000000/columns:20/rows:50";
    return kad::benchgoal::runWithGoals(
        argc, argv,
        {Goal{small, down + "50 columns x 20 rows, 100 records", 70},
         Goal{wide, down + "50 columns x 20 rows, 10^6 records", 70},
         Goal{tall, down + "20 columns x 50 rows, 10^6 records", 70},
         Goal{small, down + "50 columns x 20 rows, 100 records", 0, 1, Goal::Both, 1.3},
         Goal{wide, down + "50 columns x 20 rows, 10^6 records", 0, 1, Goal::Both, 1.3},
         Goal{tall, down + "20 columns x 50 rows, 10^6 records", 0, 1, Goal::Both, 1.3},
         Goal{"PageDownInPage/100", "Page Down inside the held page of 16 rows, 100 rows found", 2000, 2},
         Goal{"PageDownInPage/100000", "Page Down inside the held page of 16 rows, 10^5 rows found", 2000, 2}});
}
