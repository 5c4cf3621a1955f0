// Speed of the import's write step: 1k and 10k file rows into tables of 10k
// and 100k records, one key field (half the rows find their record, half
// append after a full scan) and a 20-column map with four expressions, in
// rows/s. Beside it the same rows without keys (the scan left out) and the
// compilation alone of the expression texts those rows make, each holding its
// cells as literals, so the compile share of the write step can be read off.
// Run by hand: bench_DsvImportBench [--benchmark_filter=...]; Release build.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "formats/DsvFile.h"
#include "formats/DsvImport.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Functions.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"

using namespace kad;

namespace {

namespace fs = std::filesystem;

constexpr int kFields = 20;

const fs::path& folder() {
    static const fs::path dir = [] {
        char tmpl[] = "/tmp/kadimportXXXXXX";
        return fs::path(mkdtemp(tmpl));
    }();
    return dir;
}

std::string typeOf(int f) { return f == 0 ? "C" : std::string(1, "CNDL"[f % 4]); }
int lengthOf(int f) { return f == 0 ? 10 : f % 4 == 1 ? 12 : f % 4 == 2 ? 8 : f % 4 == 3 ? 1 : 20; }
std::string nameOf(int f) { return f == 0 ? "KOD" : "POLE" + std::to_string(f); }
std::string key(int i) { return "K" + std::to_string(i); }
// Two digits, so that no column's name stands inside another's.
std::string colName(int f) { return std::string(f < 10 ? "kol0" : "kol") + std::to_string(f); }

std::string cell(int row, int f) {
    switch (f == 0 ? -1 : f % 4) {
        case -1: return key(row);
        case 1: return std::to_string(row % 1000) + ",25";
        case 2: return "15.03.2021";
        case 3: return row % 2 ? "tak" : "nie";
        default: return "Towar " + std::to_string(row * 7 + f);
    }
}

// A table of `records` records with keys K0, K1, ..., made once per size.
const fs::path& table(int records) {
    static std::map<int, fs::path> made;
    auto& p = made[records];
    if (!p.empty()) return p;
    p = folder() / ("towary" + std::to_string(records) + ".dbf");
    auto layout = makeArray();
    for (int f = 0; f < kFields; ++f)
        layout->add(Value(makeArray({Value(nameOf(f)), Value(typeOf(f)), Value(lengthOf(f)), Value(f % 4 == 1 ? 2 : 0)})));
    callFunction("DbCreate", p.string(), layout);
    callFunction("DbSelectArea", 0);
    callFunction("DbUseArea", false, Value(), p.string(), Value(), false);
    WorkArea& a = WorkAreaSet::current().selectedInUse();
    for (int i = 0; i < records; ++i) {
        a.append(false);
        a.fieldPut(1, Value(key(i)));
    }
    callFunction("DbCloseArea");
    return p;
}

// `rows` file rows; every second key is one the table holds (spread over it).
std::shared_ptr<DsvFile> file(int rows, int records) {
    std::string text;
    for (int f = 0; f < kFields; ++f) text += (f ? ";" : "") + colName(f);
    text += "\n";
    for (int r = 0; r < rows; ++r) {
        const int k = r % 2 ? records + r : (r * 7919) % records;
        for (int f = 0; f < kFields; ++f) text += (f ? ";" : "") + (f == 0 ? key(k) : cell(r, f));
        text += "\n";
    }
    const fs::path p = folder() / "dane.csv";
    std::ofstream(p, std::ios::binary) << text;
    auto dsv = std::make_shared<DsvFile>();
    dsv->separator = ";";
    dsv->smartSplit = true;
    dsv->parseDefinitions = false;
    dsv->load(p.string());
    return dsv;
}

// Sixteen plain columns and four expressions over the row's cells.
ArrayRef columnMap(const DsvImport& imp) {
    auto m = makeArray();
    for (int f = 0; f < kFields; ++f) {
        std::string source = colName(f);
        if (f == 4) source = "&(\"Upper(kol04) + ' ' + kol08\")";
        if (f == 5) source = "&(\"Val(kol05) * 2\")";
        if (f == 12) source = "&(\"iif(kol03 == 'tak', 'tak', 'nie')\")";
        if (f == 16) source = "&(\"kol16 + kol00\")";
        m->add(Value(makeArray({imp.aStruct.asArray()->get(static_cast<std::size_t>(f + 1)), Value(source)})));
    }
    return m;
}

void importRows(benchmark::State& state, bool keys) {
    const int rows = static_cast<int>(state.range(0)), records = static_cast<int>(state.range(1));
    const fs::path& source = table(records);
    const auto dsv = file(rows, records);
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path work = folder() / "praca.dbf";
        fs::copy_file(source, work, fs::copy_options::overwrite_existing);
        callFunction("DbSelectArea", 0);
        const int area = static_cast<int>(callFunction("DbUseArea", false, Value(), work.string(), Value(), true).asNumber());
        DsvImport imp;
        imp.init();
        imp.toWorkspace(Value(area));
        if (keys) imp.overwriteOnSame("KOD");
        const ArrayRef m = columnMap(imp);
        state.ResumeTiming();
        imp.write(*dsv, m);
        state.PauseTiming();
        state.counters["failed"] = imp.nCountErrors + imp.nCountSkipped;
        callFunction("DbCloseArea");
        state.ResumeTiming();
    }
    state.counters["rows/s"] = benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ImportWithKey(benchmark::State& state) { importRows(state, true); }
BENCHMARK(BM_ImportWithKey)
    ->Args({1000, 10000})
    ->Args({1000, 100000})
    ->Args({10000, 10000})
    ->Args({10000, 100000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_ImportWithoutKey(benchmark::State& state) { importRows(state, false); }
BENCHMARK(BM_ImportWithoutKey)->Args({1000, 10000})->Args({10000, 10000})->Iterations(1)->Unit(benchmark::kMillisecond);

// What compiling the four expression texts of every row costs: each text is
// new, since it holds the row's cells.
void BM_CompileRowExpressions(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int r = 0; r < rows; ++r) {
            const std::string c4 = quoteLiteral(cell(r, 4)), c8 = quoteLiteral(cell(r, 8));
            benchmark::DoNotOptimize(compile("Upper(" + c4 + ") + ' ' + " + c8));
            benchmark::DoNotOptimize(compile("Val(" + quoteLiteral(cell(r, 5)) + ") * 2"));
            benchmark::DoNotOptimize(compile("iif(" + quoteLiteral(cell(r, 3)) + " == 'tak', 'tak', 'nie')"));
            benchmark::DoNotOptimize(compile(quoteLiteral(cell(r, 16)) + " + " + quoteLiteral(key(r))));
        }
    }
    state.counters["rows/s"] = benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CompileRowExpressions)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    WorkAreaSet::current().closeAll();
    fs::remove_all(folder());
    return 0;
}
