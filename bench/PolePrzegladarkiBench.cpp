// The lookup field's first opening over a dictionary of 10^5 rows in SQLite:
// the one-row opening of the source, the pop-up window's build and its first
// page (shown, then re-queried for the page). The rows the source holds
// afterwards are counted: a page, never the whole table. Goal: under 50 ms.
// The search at every key typed into the pop-up's search line, over 10^5 rows
// with 3 searchable columns, for a prefix most rows share and one a single row
// has: a one-page SQL requery on SQLite, a compiled filter and the first
// matching row on DBF. Goal: under 100 ms per key.
// Run by hand: bench_PolePrzegladarkiBench; Release build, no sanitizers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "lists/PolePrzegladarki.h"
#include "lists/PolePrzegladarkiBrowse.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/SqlManager.h"
#include "outside/sibling/SqlSession.h"
#include "outside/sibling/TableOpen.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/WorkAreaSet.h"

namespace kad {
namespace {

constexpr long kRows = 100000;

Value arr(std::initializer_list<Value> items) { return Value(makeArray(items)); }
Value pair(double a, double b) { return arr({Value(a), Value(b)}); }

void dictionary() {
    static bool made = false;
    const auto dir = std::filesystem::temp_directory_path() / "kad-lookup-bench";
    std::filesystem::create_directories(dir / "Tabele");
    DataDictionary::uninstallAll();
    auto d = std::make_shared<DataDictionary>();
    d->name = "QV";
    d->tables.push_back({"KRAJ", false, true, {{"KRAJ", 'C', 6, 0, ""}, {"NAZWA", 'C', 30, 0, ""}}, {{"KRAJ", "KRAJ"}}});
    // The search benchmark's table, in SQLite and as a DBF file.
    d->tables.push_back({"MIASTO", false, true,
                         {{"KOD", 'C', 6, 0, ""}, {"NAZWA", 'C', 30, 0, ""}, {"POWIAT", 'C', 20, 0, ""}},
                         {{"KOD", "KOD"}}});
    DataDictionary::install(d);
    Publics::set("KatalogKorzenia", Value(dir.string() + "/"));
    const Value m = send(ClassObject("SqlManager"), "new", Value("SQLite3"), Value(dir.string()), Value("bench"),
                         Value(""), Value(""), arr({Value("KRAJ"), Value("MIASTO")}), Value(true), Value(0));
    Publics::set("oSqlManager", m);
    if (made) return;
    auto manager = std::dynamic_pointer_cast<SqlManager>(m.asObject());
    manager->session()->execute("DROP TABLE IF EXISTS KRAJ");
    manager->createTables({"KRAJ"});
    manager->session()->execute("BEGIN");
    for (long n = 1; n <= kRows; ++n)
        manager->session()->execute("INSERT INTO KRAJ (KRAJ, NAZWA) VALUES (?, ?)",
                                    {Value(std::to_string(100000 + n)), Value("Kraj " + std::to_string(n))});
    manager->session()->execute("COMMIT");
    made = true;
}

void FirstOpening(benchmark::State& state) {
    GuiGuard hold;
    Screen::resetForTests();
    dictionary();
    auto dialog = std::make_shared<XbpDialog>();
    Args d{Value(), Value(), pair(0, 0), pair(400, 300)};
    dialog->create(d);
    double held = 0;
    for (auto _ : state) {
        const Value f = send(ClassObject("PolePrzegladarki"), "new", Value(dialog->area()), pair(20, 100), pair(200, 20));
        set(f, "Plik", Value("KRAJ"));
        set(f, "Pola", arr({Value("KRAJ"), Value("NAZWA")}));
        set(f, "Opis", arr({Value("Kod"), Value("Kraj")}));
        set(f, "Dlugosc", arr({Value(6), Value(30)}));
        set(f, "Rekord", arr({Value(""), Value("")}));
        send(f, "create");
        const auto field = std::dynamic_pointer_cast<PolePrzegladarki>(f.asObject());
        field->Open();
        windowOf(field->Okno)->show();
        Args none;
        std::dynamic_pointer_cast<PolePrzegladarkiBrowse>(field->Przegladarka.asObject())->RefreshAll(none);
        state.PauseTiming();
        callFunction("DbSelectArea", field->Workspace());
        held = 0;
        for (callFunction("DbGoTop"); !callFunction("Eof").toLogical(true); callFunction("DbSkip")) ++held;
        send(f, "destroy");
        state.ResumeTiming();
    }
    state.counters["rows held"] = held;
    dialog->destroy();
}

BENCHMARK(FirstOpening)->Unit(benchmark::kMillisecond);

// Row n of the search table: code "1" + n, name "Miasto n", district "Powiat n % 300".
void searchRows(const std::function<void(long, const std::string&, const std::string&, const std::string&)>& put) {
    for (long n = 1; n <= kRows; ++n)
        put(n, std::to_string(100000 + n), "Miasto " + std::to_string(n), "Powiat " + std::to_string(n % 300));
}

void searchTables() {
    static bool made = false;
    dictionary();
    if (made) return;
    auto manager = std::dynamic_pointer_cast<SqlManager>(Publics::get("oSqlManager").asObject());
    manager->session()->execute("DROP TABLE IF EXISTS MIASTO");
    manager->createTables({"MIASTO"});
    manager->session()->execute("BEGIN");
    searchRows([&](long, const std::string& kod, const std::string& nazwa, const std::string& powiat) {
        manager->session()->execute("INSERT INTO MIASTO (KOD, NAZWA, POWIAT) VALUES (?, ?, ?)",
                                    {Value(kod), Value(nazwa), Value(powiat)});
    });
    manager->session()->execute("COMMIT");

    // The DBF copy: opened as the system opens it, filled with the same rows.
    const Value keep = Publics::get("oSqlManager");
    Publics::set("oSqlManager", Value());
    const std::string path = xdlTablePath(xdlTable("MIASTO"), Publics::get("KatalogKorzenia").toText(), "");
    xdlCreateTable(xdlTable("MIASTO"), path);
    if (OtworzZbior(Value("MIASTO"), Value(), Value(), Value()) > 0) {
        searchRows([](long, const std::string& kod, const std::string& nazwa, const std::string& powiat) {
            callFunction("DbAppend");
            callFunction("FieldPut", Value(1), Value(kod));
            callFunction("FieldPut", Value(2), Value(nazwa));
            callFunction("FieldPut", Value(3), Value(powiat));
        });
        ZamknijZbior(true);
    }
    Publics::set("oSqlManager", keep);
    made = true;
}

// One key of the search: the search line's text set, the source narrowed.
// Arguments: 0 SQLite, 1 DBF; 0 a common prefix ("1", every code), 1 a rare
// one (the code of one row).
void SearchPerKey(benchmark::State& state) {
    GuiGuard hold;
    Screen::resetForTests();
    searchTables();
    const bool dbf = state.range(0) == 1;
    const Value sql = Publics::get("oSqlManager");
    if (dbf) Publics::set("oSqlManager", Value());
    auto dialog = std::make_shared<XbpDialog>();
    Args d{Value(), Value(), pair(0, 0), pair(400, 300)};
    dialog->create(d);
    const Value f = send(ClassObject("PolePrzegladarki"), "new", Value(dialog->area()), pair(20, 100), pair(200, 20));
    set(f, "Plik", Value("MIASTO"));
    set(f, "Pola", arr({Value("KOD"), Value("NAZWA"), Value("POWIAT")}));
    set(f, "Opis", arr({Value("Kod"), Value("Miasto"), Value("Powiat")}));
    set(f, "Dlugosc", arr({Value(6), Value(30), Value(20)}));
    set(f, "Rekord", arr({Value(""), Value(""), Value("")}));
    send(f, "create");
    const auto field = std::dynamic_pointer_cast<PolePrzegladarki>(f.asObject());
    field->Open();
    windowOf(field->Okno)->show();
    // Two texts in turn, as keys typed and taken back, so no search repeats the last one.
    const bool rare = state.range(1) == 1;
    const Value texts[] = {Value(rare ? "154321" : "1"), Value(rare ? "15432" : "10")};
    std::size_t i = 0;
    for (auto _ : state) field->UstawFiltr(texts[i++ % 2]);
    callFunction("DbSelectArea", field->Workspace());
    state.counters["first row found"] = callFunction("Eof").toLogical(true) ? 0 : 1;
    state.SetLabel(std::string(dbf ? "DBF" : "SQLite") + (rare ? ", rare prefix" : ", common prefix") +
                   "; goal: under 100 ms per key");
    send(f, "destroy");
    dialog->destroy();
    WorkAreaSet::current().closeAll();
    Publics::set("oSqlManager", sql);
}

BENCHMARK(SearchPerKey)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
