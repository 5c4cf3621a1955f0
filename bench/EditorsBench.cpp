// The record edit window's unique-key check on a DBF table of 10^5 records
// under the opener's filter: the time per check against its goal of 1 ms, and
// the records the check reads, which must stay a handful however large the
// table is (clearing and setting the filter again reads nothing). Run by hand:
// bench_EditorsBench; Release build, no sanitizers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "editors/OknoEdycji.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Functions.h"
#include "platform/table/TableFunctions.h"
#include "platform/table/WorkAreaSet.h"

using namespace kad;

namespace {

constexpr int kRecords = 100'000;

Value row(const char* n, const char* t, double l) { return Value(makeArray({Value(n), Value(t), Value(l), Value(0)})); }

std::string keyOf(int i) {
    char k[16];
    std::snprintf(k, sizeof k, "K%07d", (i * 7919) % kRecords);
    return k;
}

// Read system calls of this process so far.
uint64_t reads() {
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "syscr:") return value;
    return 0;
}

// The table's folder, removed when the program ends.
struct Folder {
    Folder() {
        char tmpl[] = "/tmp/kadbenchedXXXXXX";
        path = mkdtemp(tmpl);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

int openTable() {
    static const Folder folder;
    static const std::string path = [] {
        const std::string p = folder.path + "/kontr";
        callFunction("DbCreate", Value(p), Value(makeArray({row("KOD", "C", 8), row("NAZWA", "C", 20)})));
        useTable(true, p, "KONTR", false, false);
        for (int i = 1; i <= kRecords; ++i) {
            callFunction("DbAppend");
            callFunction("FieldPut", Value(1), Value(keyOf(i)));
            callFunction("FieldPut", Value(2), Value(i % 2 ? "Aktywny" : "Archiwum"));
        }
        callFunction("DbCommit");
        callFunction("OrdCreate", Value(p + "_kod"), Value("KOD"));
        WorkAreaSet::current().closeAll();
        return p;
    }();
    WorkAreaSet::current().closeAll();
    useTable(true, path, "KONTR", true, false);
    callFunction("OrdListAdd", Value(path + "_kod"));
    callFunction("DbSetFilter", Value(compileBlock("{||NAZWA = 'Aktywny'}")), Value("NAZWA = 'Aktywny'"));
    return static_cast<int>(callFunction("Select").toNumber(0));
}

// The window's check alone: no window is built, the key comes from bIndeks.
void BM_IstniejeKlucz(benchmark::State& state) {
    const int area = openTable();
    auto okno = std::make_shared<OknoEdycji>();
    okno->WorkSpace = Value(area);
    okno->Rekord = Value(kRecords / 2);
    int n = 0;
    okno->bIndeks = Value(makeBlock([&n](Args&) { return Value(keyOf(++n % kRecords + 1).substr(0, 6)); }));
    callFunction("DbGoto", Value(kRecords / 2));
    const uint64_t before = reads();
    const auto from = std::chrono::steady_clock::now();
    int64_t checks = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(okno->IstniejeKlucz());
        ++checks;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    const double perCheck = seconds / static_cast<double>(checks);
    const double readsPerCheck = static_cast<double>(reads() - before) / static_cast<double>(checks);
    char label[160];
    std::snprintf(label, sizeof label, "goal <= 1 ms per check: %s (%.3f ms); %.1f reads per check",
                  perCheck <= 1e-3 ? "met" : "missed", perCheck * 1e3, readsPerCheck);
    state.SetLabel(label);
    state.counters["reads/check"] = readsPerCheck;
    WorkAreaSet::current().closeAll();
}
BENCHMARK(BM_IstniejeKlucz)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
