// SQL work areas over SQLite's ODBC driver: opening a 10^5-row table by name
// (rows come in blocks of 500, so opening does not read them all), walking
// it, and seeking through a paged query (Requery with a condition and a page
// of 50), the way a paged browse seeks.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/SqlManager.h"
#include "outside/sibling/SqlSession.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"

namespace kad {
namespace {

constexpr int kRows = 100000;

// Zero padding makes text order equal number order, K000042 before K000100, which the NAZWA >=
// condition of the seeks relies on.
std::string key(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "K%06d", i);
    return buf;
}

struct Database {
    std::filesystem::path dir;
    Value manager;

    Database() {
        char tmpl[] = "/tmp/kadsqlbenchXXXXXX";
        // mkdtemp writes the chosen name over the X characters, so tmpl has to be a writable
        // array.
        dir = mkdtemp(tmpl);
        auto d = std::make_shared<DataDictionary>();
        d->name = "QV";
        d->tables.push_back({"KONTR", false, true,
                             {{"NAZWA", 'C', 20, 0, ""}, {"MIASTO", 'C', 30, 0, ""}, {"KWOTA", 'N', 12, 2, ""}},
                             {{"NAZWA", "NAZWA"}}});
        DataDictionary::install(d);
        manager = send(ClassObject("SqlManager"), "new", "SQLite3", dir.string(), "bench", "", "",
                       makeArray({Value("KONTR")}), true, 3);
        Publics::set("oSqlManager", manager);
        auto m = std::dynamic_pointer_cast<SqlManager>(manager.asObject());
        m->createTables({"KONTR"});
        auto s = m->session();
        // One transaction around the whole fill; without it SQLite would commit every INSERT
        // separately, which is far slower.
        s->execute("BEGIN");
        // 7919 has no common factor with 100000, so the product modulo kRows gives each number
        // below kRows exactly once: names are unique but scattered (row 1 gets K007919, row 13
        // gets K002947). The largest product, about 792 million, still fits an int.
        for (int i = 0; i < kRows; ++i)
            s->execute("INSERT INTO KONTR (NAZWA, MIASTO, KWOTA) VALUES (?, ?, ?)",
                       {Value(key((i * 7919) % kRows)), Value("Miasto"), Value(i * 0.5)});
        s->execute("COMMIT");
    }
    ~Database() {
        Publics::set("oSqlManager", Value());
        std::error_code ec;
        // The error_code overload reports a filesystem failure in ec instead of throwing out of
        // the destructor.
        std::filesystem::remove_all(dir, ec);
    }
};

// Built on the first call and shared by all the benchmarks here; each calls it before its loop so
// that the fill is not timed.
Database& database() {
    static Database db;
    return db;
}

void BM_OpenByName(benchmark::State& state) {
    database();
    for (auto _ : state) {
        callFunction("OtworzZbior", "KONTR");
        benchmark::DoNotOptimize(callFunction("FieldGet", 2));
        callFunction("ZamknijZbior", true);
    }
}
BENCHMARK(BM_OpenByName)->Unit(benchmark::kMillisecond);

void BM_OpenByNameAndWalk(benchmark::State& state) {
    database();
    for (auto _ : state) {
        callFunction("OtworzZbior", "KONTR");
        int n = 0;
        for (; !callFunction("Eof").asLogical(); callFunction("DbSkip", 1)) ++n;
        // Eof arriving early or late would make the time meaningless, so a wrong count turns the
        // result into an error.
        if (n != kRows) state.SkipWithError("walk did not see every row");
        callFunction("ZamknijZbior", true);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OpenByNameAndWalk)->Unit(benchmark::kMillisecond);

void BM_SeekThroughPagedQuery(benchmark::State& state) {
    database();
    callFunction("OtworzZbior", "KONTR");
    // The fixed seed gives both seek benchmarks the same sequence of keys, so their times can be
    // compared.
    std::mt19937 rng(7);
    for (auto _ : state) {
        const std::string k = key(static_cast<int>(rng() % kRows));
        Args a{Value("NAZWA >= '" + k + "'"), Value("NAZWA"), Value(false), Value(1), Value(50), Value(0)};
        send(database().manager, "Requery", a);
        // Every key below kRows exists, so the first row at or above k must be k itself. Only the
        // length of k is compared, so any padding after the name does not matter.
        if (callFunction("FieldGet", 2).asText().compare(0, k.size(), k) != 0) state.SkipWithError("seek missed");
    }
    callFunction("ZamknijZbior", true);
}
BENCHMARK(BM_SeekThroughPagedQuery)->Unit(benchmark::kMicrosecond);

// The same seeks with ignoreCountOnRequery switched on. The flag is set on the shared manager, so
// it is put back at the end; otherwise it would stay on for whatever runs next.
void BM_SeekThroughPagedQueryWithoutCount(benchmark::State& state) {
    database();
    callFunction("OtworzZbior", "KONTR");
    set(database().manager, "ignoreCountOnRequery", true);
    std::mt19937 rng(7);
    for (auto _ : state) {
        Args a{Value("NAZWA >= '" + key(static_cast<int>(rng() % kRows)) + "'"), Value("NAZWA"), Value(false), Value(1),
               Value(50), Value(0)};
        send(database().manager, "Requery", a);
    }
    set(database().manager, "ignoreCountOnRequery", false);
    callFunction("ZamknijZbior", true);
}
BENCHMARK(BM_SeekThroughPagedQueryWithoutCount)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
