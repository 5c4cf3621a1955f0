// Speed of the delimited-text reader and writer on a generated file of about
// 100 MB (1M rows x 20 columns, half the fields quoted, some holding the
// separator and doubled quotation marks): load with the quote-aware split in
// Windows-1250 (goal 300 MB/s), beside the plain split, UTF-8 and 50
// definitions, and saveRow plus saveFile of the same table. KAD_DSV_MB sets
// another size; the reader's time must grow linearly with it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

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

// The table in Windows-1250 with its header; `definitions` adds a group of 50.
std::string table(bool definitions) {
    std::string s;
    for (int c = 0; c < 20; ++c) s += (c ? ";" : "") + std::string("kol") + std::to_string(c);
    s += "\r\n";
    const std::size_t target = targetBytes();
    for (int r = 0; s.size() < target; ++r) {
        for (int c = 0; c < 20; ++c) s += (c ? ";" : "") + field(r, c);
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
    std::string text = table(definitions);
    if (name == "utf8.csv") text = kad::convert(text, kad::CodePage::Cp1250, kad::CodePage::Utf8);
    std::ofstream(p, std::ios::binary) << text;
    return made.emplace(name, p).first->second;
}

void load(benchmark::State& state, const std::string& name, bool smart, const std::string& encoding, bool defs) {
    const fs::path& p = file(name, defs);
    for (auto _ : state) {
        auto r = std::make_shared<DsvFile>();
        r->init();
        r->separator = ";";
        r->smartSplit = smart;
        r->encoding = encoding;
        r->parseDefinitions = defs;
        r->hasHeader = smart;  // the plain split cuts quoted separators: any field count then
        if (!r->load(p.string())) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(r->rowCount());
        state.PauseTiming();
        r.reset();  // freeing the rows is not the reader's time
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(p)));
}

void BM_LoadQuoteAware1250(benchmark::State& s) { load(s, "t1250.csv", true, "Windows-1250", false); }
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

BENCHMARK(BM_LoadQuoteAware1250)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadPlain1250)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadQuoteAwareUtf8)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadQuoteAware50Definitions)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveRowAndFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const char* n : {"t1250.csv", "utf8.csv", "defs.csv"}) fs::remove(fs::temp_directory_path() / ("kad_dsvbench_" + std::string(n)));
    return 0;
}
