// Speed of the delimited-text reader and writer on a generated file of about
// 100 MB (1M rows x 20 columns, half the fields quoted, some holding the
// separator and doubled quotation marks) and on one of short fields: load with
// the quote-aware split in Windows-1250 plus every cell read once, or plus the
// row arrays (goal 300 MB/s for each, on both files), beside the plain split, UTF-8 and 50
// definitions, and saveRow plus saveFile of the same table. KAD_DSV_MB sets
// another size; the reader's time must grow linearly with it.
//
// Beside the reader, in the same run, libcsv (when the build found it) reads
// the same file from disk and keeps every field in one buffer with its place,
// as a host program would keep a table. Each side loads the file, makes what its
// timing makes and frees it once before the timing, so both run on warm memory
// (large blocks are kept by the allocator rather than mapped anew each time);
// after the run the program prints the reader's MB/s beside the goal and the
// ratio of the CPU times.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#ifdef KAD_BENCH_LIBCSV
#include <csv.h>
#endif

#include "formats/DsvFile.h"
#include "formats/DsvFileSettingsPredefined.h"
#include "platform/runtime/Array.h"
#include "platform/text/CodePage.h"

namespace {

namespace fs = std::filesystem;
using kad::DsvFile;
using kad::Value;

std::size_t targetBytes() {
    const char* mb = std::getenv("KAD_DSV_MB");
    return static_cast<std::size_t>(mb ? std::atoi(mb) : 100) << 20;
}

std::string field(int row, int col) {
    const std::string n = std::to_string(row * 20 + col);
    switch (col % 4) {
        case 0: return "\"Zam\xF3wienie " + n + "\"";
        case 1: return n;
        case 2: return col % 8 == 2 ? "\"kg; szt. " + n + "\"" : "\"cytat \"\"" + n + "\"\" koniec\"";
        default: return "ABC" + n;
    }
}

// Short fields, as a price list or a stock count holds: codes, counts, units.
std::string shortField(int row, int col) {
    const std::string n = std::to_string((row * 20 + col) % 1000);
    switch (col % 4) {
        case 0: return "\"A" + n + "\"";
        case 1: return n;
        case 2: return col % 8 == 2 ? "\"kg;" + n + "\"" : "szt";
        default: return "B" + n;
    }
}

// The table in Windows-1250 with its header; `definitions` adds a group of 50.
std::string table(bool definitions, bool shortFields = false) {
    std::string s;
    for (int c = 0; c < 20; ++c) s += (c ? ";" : "") + std::string("kol") + std::to_string(c);
    s += "\r\n";
    const std::size_t target = targetBytes();
    for (int r = 0; s.size() < target; ++r) {
        for (int c = 0; c < 20; ++c) s += (c ? ";" : "") + (shortFields ? shortField(r, c) : field(r, c));
        s += "\r\n";
    }
    if (definitions) {
        s += "[Definicje]\r\n";
        for (int d = 0; d < 50; ++d) s += "$DEF" + std::to_string(d) + "=wartosc " + std::to_string(d) + "\r\n";
    }
    return s;
}

const fs::path& file(const std::string& name, bool definitions) {
    static std::map<std::string, fs::path> made;
    auto it = made.find(name);
    if (it != made.end()) return it->second;
    const fs::path p = fs::temp_directory_path() / ("kad_dsvbench_" + name);
    std::string text = table(definitions, name == "short.csv");
    if (name == "utf8.csv") text = kad::convert(text, kad::CodePage::Cp1250, kad::CodePage::Utf8);
    std::ofstream(p, std::ios::binary) << text;
    return made.emplace(name, p).first->second;
}

void load(benchmark::State& state, const std::string& name, bool smart, const std::string& encoding, bool defs) {
    const fs::path& p = file(name, defs);
    auto read = [&] {
        auto r = std::make_shared<DsvFile>();
        r->init();
        r->separator = ";";
        r->smartSplit = smart;
        r->encoding = encoding;
        r->parseDefinitions = defs;
        r->hasHeader = smart;  // the plain split cuts quoted separators: any field count then
        if (!r->load(p.string())) state.SkipWithError("load failed");
        return r;
    };
    // Every cell read once, as an import reads them, is the reader's time too
    // (1); or the row arrays a caller of aData gets, each cell read (2).
    auto readCells = [&state](const DsvFile& r) {
        std::size_t bytes = 0;
        if (state.range(0) == 1)
            for (int row = 1; row <= r.rowCount(); ++row)
                for (int c = 1; c <= r.colCount(); ++c) bytes += r.getData(Value(row), Value(c)).asText().size();
        if (state.range(0) == 2)
            for (const Value& row : r.aData->items())
                for (const Value& cell : row.asArray()->items()) bytes += cell.asText().size();
        return bytes;
    };
    // Warm memory: the same load and reads once, so that the rows made in the
    // timing take blocks already had, as the peer's warming load gives it.
    {
        auto r = read();
        benchmark::DoNotOptimize(readCells(*r));
    }
    for (auto _ : state) {
        auto r = read();
        benchmark::DoNotOptimize(r->rowCount());
        benchmark::DoNotOptimize(readCells(*r));
        state.PauseTiming();
        r.reset();  // freeing the rows is not the reader's time
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(p)));
}

void BM_LoadQuoteAware1250(benchmark::State& s) { load(s, "t1250.csv", true, "Windows-1250", false); }
void BM_LoadQuoteAware1250Short(benchmark::State& s) { load(s, "short.csv", true, "Windows-1250", false); }
void BM_LoadPlain1250(benchmark::State& s) { load(s, "t1250.csv", false, "Windows-1250", false); }
void BM_LoadQuoteAwareUtf8(benchmark::State& s) { load(s, "utf8.csv", true, "UTF-8", false); }
void BM_LoadQuoteAware50Definitions(benchmark::State& s) { load(s, "defs.csv", true, "Windows-1250", true); }

void BM_SaveRowAndFile(benchmark::State& state) {
    auto r = std::make_shared<DsvFile>();
    r->init();
    r->separator = ";";
    r->smartSplit = true;
    r->load(file("t1250.csv", false).string());
    auto settings = std::make_shared<kad::DsvFileSettingsPredefined>();
    settings->encoding = "Windows-1250";
    settings->separator = ";";
    const Value record(settings);
    const fs::path out = fs::temp_directory_path() / "kad_dsvbench_out.csv";
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text;
        for (const Value& row : r->aData->items()) text += DsvFile::saveRow(row.asArray(), record);
        if (!DsvFile::saveFile(out.string(), text, record)) state.SkipWithError("save failed");
        bytes = text.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    fs::remove(out);
}

#ifdef KAD_BENCH_LIBCSV
// What the peer keeps: every field's bytes in one buffer, each row as the
// places of its fields.
struct CsvTable {
    std::string bytes;
    std::vector<std::size_t> ends;  // each field's end in bytes
    std::vector<std::size_t> rows;  // each row's first field
};

void csvField(void* s, std::size_t n, void* data) {
    auto* t = static_cast<CsvTable*>(data);
    if (n) t->bytes.append(static_cast<const char*>(s), n);
    t->ends.push_back(t->bytes.size());
}

void csvRow(int, void* data) {
    auto* t = static_cast<CsvTable*>(data);
    t->rows.push_back(t->ends.size());
}

std::unique_ptr<CsvTable> csvLoad(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string text(fs::file_size(p), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    auto t = std::make_unique<CsvTable>();
    t->bytes.reserve(text.size());
    csv_parser parser{};
    if (csv_init(&parser, 0) != 0) return nullptr;
    csv_set_delim(&parser, ';');
    const std::size_t done = csv_parse(&parser, text.data(), text.size(), csvField, csvRow, t.get());
    csv_fini(&parser, csvField, csvRow, t.get());
    csv_free(&parser);
    if (done != text.size()) return nullptr;
    return t;
}

void BM_LibcsvLoad(benchmark::State& state) {
    const fs::path& p = file(state.range(0) ? "short.csv" : "t1250.csv", false);
    csvLoad(p).reset();  // warm memory
    for (auto _ : state) {
        auto t = csvLoad(p);
        if (!t) state.SkipWithError("libcsv failed");
        benchmark::DoNotOptimize(t->rows.size());
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(p)));
}
#endif

// Arg 0: load only; 1: load and read every cell; 2: load and the row arrays.
BENCHMARK(BM_LoadQuoteAware1250)->ArgName("cells")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadQuoteAware1250Short)->ArgName("cells")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
#ifdef KAD_BENCH_LIBCSV
BENCHMARK(BM_LibcsvLoad)->ArgName("short")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif
BENCHMARK(BM_LoadPlain1250)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadQuoteAwareUtf8)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadQuoteAware50Definitions)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveRowAndFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps each run's CPU time per iteration and its bytes per second, by name.
class Recorder : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::pair<double, double>> runs;
    void ReportRuns(const std::vector<Run>& rs) override {
        for (const Run& r : rs) {
            if (r.error_occurred) continue;
            const auto rate = r.counters.find("bytes_per_second");
            runs[r.benchmark_name()] = {r.GetAdjustedCPUTime(), rate == r.counters.end() ? 0.0 : rate->second.value};
        }
        ConsoleReporter::ReportRuns(rs);
    }
};

void printSummary(const std::map<std::string, std::pair<double, double>>& t) {
    std::printf("\nDSV load plus every cell read, Windows-1250, half the fields quoted, %zu MB (goal >= 300 MB/s):\n",
                targetBytes() >> 20);
    const struct {
        const char* label;
        const char* ours;
        const char* peer;
    } lines[] = {
        {"long fields, cells read", "BM_LoadQuoteAware1250/cells:1/iterations:3", "BM_LibcsvLoad/short:0/iterations:3"},
        {"long fields, row arrays", "BM_LoadQuoteAware1250/cells:2/iterations:3", "BM_LibcsvLoad/short:0/iterations:3"},
        {"short fields, cells read", "BM_LoadQuoteAware1250Short/cells:1/iterations:3", "BM_LibcsvLoad/short:1/iterations:3"},
        {"short fields, row arrays", "BM_LoadQuoteAware1250Short/cells:2/iterations:3", "BM_LibcsvLoad/short:1/iterations:3"},
        {"long fields, load alone", "BM_LoadQuoteAware1250/cells:0/iterations:3", "BM_LibcsvLoad/short:0/iterations:3"},
        {"short fields, load alone", "BM_LoadQuoteAware1250Short/cells:0/iterations:3", "BM_LibcsvLoad/short:1/iterations:3"},
    };
    for (const auto& l : lines) {
        const auto x = t.find(l.ours), y = t.find(l.peer);
        if (x == t.end()) continue;
        const double mbs = x->second.second / (1 << 20);
        if (mbs >= 300)
            std::printf("  %-26s %8.1f MB/s  met", l.label, mbs);
        else
            std::printf("  %-26s %8.1f MB/s  missed, %.2fx", l.label, mbs, 300 / mbs);
        if (y != t.end() && y->second.first > 0)
            std::printf("   libcsv %6.1f MB/s, our CPU / libcsv's %.2f", y->second.second / (1 << 20),
                        x->second.first / y->second.first);
        std::printf("\n");
    }
    if (t.find("BM_LibcsvLoad/short:0/iterations:3") == t.end()) std::printf("  (libcsv not built in: no peer figure)\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Blocks of the file's size would otherwise be mapped fresh for every load
    // and given back on every free, and the warming load would warm nothing.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    printSummary(recorder.runs);
    for (const char* n : {"t1250.csv", "short.csv", "utf8.csv", "defs.csv"})
        fs::remove(fs::temp_directory_path() / ("kad_dsvbench_" + std::string(n)));
    return 0;
}
