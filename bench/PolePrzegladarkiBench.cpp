// The lookup field's first opening over a dictionary of 10^5 rows in SQLite:
// the one-row opening of the source, the pop-up window's build and its first
// page (shown, then re-queried for the page). The rows the source holds
// afterwards are counted: a page, never the whole table. Goal: under 50 ms.
// Run by hand: bench_PolePrzegladarkiBench; Release build, no sanitizers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "lists/PolePrzegladarki.h"
#include "lists/PolePrzegladarkiBrowse.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/SqlManager.h"
#include "outside/sibling/SqlSession.h"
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
    DataDictionary::install(d);
    Publics::set("KatalogKorzenia", Value(dir.string() + "/"));
    const Value m = send(ClassObject("SqlManager"), "new", Value("SQLite3"), Value(dir.string()), Value("bench"),
                         Value(""), Value(""), arr({Value("KRAJ")}), Value(true), Value(0));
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

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
