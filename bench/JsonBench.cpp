// Speed of the JSON reader and writer beside nlohmann::json, in one run, on a
// generated 50 MB text of nested objects and arrays, texts with escapes and
// numbers: load in the lenient and the strict mode against nlohmann's parse,
// and save of the tree read against dump. Goal: strict reading and writing
// each in no more CPU time than nlohmann's.
// Beside the records: a deep document (100 chains of 10 000 nested objects,
// which only a reader and writer with stacks of their own survive) and a small
// one (about 2 KB, read and written 10 000 times). Each side allocates and
// frees its tree once before the timing, so both run on warm memory; after the
// run the program prints each ratio (our CPU time / nlohmann's) next to its goal.
// A strict read keeps its nodes as records until asked for; the line "read and
// every node made" shows what a caller pays who then asks for every node.
// Also here: a decision table of 500 rows and 10 templates executed 1 000
// times, and an EPP file of 100 000 rows x 30 fields written and read back.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "formats/DecisionMatrix.h"
#include "formats/JsonDocument.h"
#include "formats/JsonObject.h"
#include "formats/PlikEpp.h"
#include "outside/host/DefaultHost.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"

namespace {

namespace fs = std::filesystem;
using kad::Value;

constexpr std::size_t kJsonBytes = 50u << 20;

std::string jsonText() {
    std::string s = "{\"dokumenty\":[";
    for (int i = 0; s.size() < kJsonBytes; ++i) {
        const std::string n = std::to_string(i);
        if (i) s += ',';
        s += "{\"id\":" + n + ",\"numer\":\"FV/" + n + "/2024\",\"opis\":\"Zam\\u00f3wienie \\\"pilne\\\" nr " + n +
             "\\n\\tdo wysy\\u0142ki\",\"kwota\":" + n + ".25,\"zaplacono\":" + (i % 2 ? "true" : "false") +
             ",\"pozycje\":[{\"lp\":1,\"nazwa\":\"\\u015aruba M8\",\"ilosc\":12.5},{\"lp\":2,\"nazwa\":\"Nakr\\u0119tka\","
             "\"ilosc\":-3e2}],\"tagi\":[\"a\",\"b\",\"c\"],\"uwagi\":null}";
    }
    return s + "]}";
}

const std::string& text() {
    static const std::string t = jsonText();
    return t;
}

void record(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text().size()));
}

void BM_JsonLoadLenient(benchmark::State& state) {
    for (auto _ : state) {
        kad::JsonDocument d;
        d.load(Value(), Value(text()));
        benchmark::DoNotOptimize(d.getRootElement());
    }
    record(state);
}

void BM_JsonLoadStrict(benchmark::State& state) {
    for (auto _ : state) {
        kad::JsonDocument d;
        d.load(Value(), Value(text()), Value(), Value(true));
        benchmark::DoNotOptimize(d.getRootElement());
    }
    record(state);
}

void BM_NlohmannParse(benchmark::State& state) {
    for (auto _ : state) {
        auto j = nlohmann::json::parse(text());
        benchmark::DoNotOptimize(j.size());
    }
    record(state);
}

void BM_JsonSave(benchmark::State& state) {
    kad::JsonDocument d;
    d.load(Value(), Value(text()), Value(), Value(true));
    for (auto _ : state) benchmark::DoNotOptimize(d.save());
    record(state);
}

void BM_NlohmannDump(benchmark::State& state) {
    const auto j = nlohmann::json::parse(text());
    for (auto _ : state) benchmark::DoNotOptimize(j.dump());
    record(state);
}

// 100 chains of 10 000 levels: {"k":{"k":...{"k":1}...}}, side by side in an array.
std::string deepText() {
    constexpr int kChains = 100, kLevels = 10000;
    std::string chain;
    for (int l = 0; l < kLevels; ++l) chain += "{\"k\":";
    chain += "1";
    chain.append(kLevels, '}');
    std::string s = "{\"chains\":[";
    for (int c = 0; c < kChains; ++c) s += (c ? "," : "") + chain;
    return s + "]}";
}

// About 2 KB of options, as a settings exchange would hold them.
std::string smallText() {
    std::string s = "{\"ustawienia\":{\"wersja\":3,\"opcje\":[";
    for (int i = 0; s.size() < 2000; ++i)
        s += std::string(i ? "," : "") + "{\"klucz\":\"K" + std::to_string(i) + "\",\"wartosc\":" + std::to_string(i * 7) +
             ",\"aktywna\":" + (i % 2 ? "true" : "false") + ",\"opis\":\"Opcja nr " + std::to_string(i) + "\"}";
    return s + "]}}";
}

struct Doc {
    std::string text;
    int loads;  // documents per iteration
};

const Doc& doc(int which) {
    static const Doc docs[] = {{deepText(), 1}, {smallText(), 10000}};
    return docs[which];
}

void OursRead(benchmark::State& state) {
    const Doc& d = doc(static_cast<int>(state.range(0)));
    const Value text(d.text);
    {
        kad::JsonDocument warm;
        warm.load(Value(), text, Value(), Value(true));
    }
    for (auto _ : state)
        for (int n = 0; n < d.loads; ++n) {
            kad::JsonDocument j;
            j.load(Value(), text, Value(), Value(true));
            benchmark::DoNotOptimize(j.getRootElement());
        }
}

// Every node below the root asked for its children, as a caller that walks
// the whole tree does.
std::size_t walkAll(const std::shared_ptr<kad::JsonObject>& root) {
    std::size_t n = 0;
    std::vector<std::shared_ptr<kad::JsonObject>> todo{root};
    while (!todo.empty()) {
        const auto node = std::move(todo.back());
        todo.pop_back();
        ++n;
        if (const auto* kids = node->children())
            for (const Value& c : *kids) todo.push_back(kad::jsonNodeOf(c));
    }
    return n;
}

void OursReadEveryNode(benchmark::State& state) {
    const Doc& d = doc(static_cast<int>(state.range(0)));
    const Value text(d.text);
    {
        kad::JsonDocument warm;
        warm.load(Value(), text, Value(), Value(true));
        walkAll(warm.getRootElement());
    }
    for (auto _ : state)
        for (int n = 0; n < d.loads; ++n) {
            kad::JsonDocument j;
            j.load(Value(), text, Value(), Value(true));
            benchmark::DoNotOptimize(walkAll(j.getRootElement()));
        }
}

void NlohmannRead(benchmark::State& state) {
    const Doc& d = doc(static_cast<int>(state.range(0)));
    { auto warm = nlohmann::json::parse(d.text); }
    for (auto _ : state)
        for (int n = 0; n < d.loads; ++n) {
            auto j = nlohmann::json::parse(d.text);
            benchmark::DoNotOptimize(j.size());
        }
}

void OursWrite(benchmark::State& state) {
    const Doc& d = doc(static_cast<int>(state.range(0)));
    kad::JsonDocument j;
    j.load(Value(), Value(d.text), Value(), Value(true));
    benchmark::DoNotOptimize(j.save());
    for (auto _ : state)
        for (int n = 0; n < d.loads; ++n) benchmark::DoNotOptimize(j.save());
}

void NlohmannWrite(benchmark::State& state) {
    const Doc& d = doc(static_cast<int>(state.range(0)));
    const auto j = nlohmann::json::parse(d.text);
    benchmark::DoNotOptimize(j.dump());
    for (auto _ : state)
        for (int n = 0; n < d.loads; ++n) benchmark::DoNotOptimize(j.dump());
}

// 500 rows of three conditions each and 10 templates, every row matching some runs.
void BM_DecisionTableExecute(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / "kad_jsonbench_host";
    kad::DefaultHostOptions o;
    o.root = root;
    o.dialogMessages = false;
    kad::DefaultHost::boot(o);
    std::string t = "::A|::B|::C|*P|*OPIS\n";
    for (int r = 0; r < 500; ++r)
        t += std::to_string(r % 50) + "|" + std::to_string(r % 7) + ",3|<" + std::to_string(r) + "|" + std::to_string(r) +
             "|wiersz " + std::to_string(r) + "\n";
    t += "[Akcja]\n";
    for (int a = 0; a < 10; ++a) t += "K" + std::to_string(a) + "=::W" + std::to_string(a) + " := P + " + std::to_string(a) + "\n";
    const fs::path table = root / "macierz.txt";
    std::ofstream(table, std::ios::binary) << t;
    auto m = std::make_shared<kad::DecisionMatrix>();
    m->init();
    m->load(table.string(), true);
    const Value mv(m);
    kad::set(mv, "A", Value(7));
    kad::set(mv, "B", Value(3));
    kad::set(mv, "C", Value(100));
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) m->execute();
    fs::remove_all(root);
}

void BM_EppWriteAndRead(benchmark::State& state) {
    const fs::path p = fs::temp_directory_path() / "kad_jsonbench.epp";
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto w = std::make_shared<kad::PlikEpp>();
        w->init(p.string());
        w->sekcja(Value("NAGLOWEK"));
        for (int r = 0; r < 100000; ++r) {
            for (int f = 1; f <= 30; ++f) {
                const Value v = f % 3 == 0 ? Value(r * 1.5) : f % 3 == 1 ? Value("Tekst, \"pole\" " + std::to_string(f)) : Value(f % 2 == 0);
                w->pole(Value(f), v, Value());
            }
            w->nastepnyWiersz();
        }
        w->zamknij();
        auto rd = std::make_shared<kad::PlikEpp>();
        rd->init(p.string());
        rd->wczytaj();
        double sum = 0;
        while (rd->nastepnaSekcja(Value()))
            while (rd->nastepnyWiersz()) sum += rd->pole(Value(3), Value("N"), Value()).asNumber();
        benchmark::DoNotOptimize(sum);
        bytes = fs::file_size(p);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    fs::remove(p);
}

BENCHMARK(BM_JsonLoadLenient)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JsonLoadStrict)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JsonSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NlohmannDump)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OursRead)->ArgNames({"doc"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OursReadEveryNode)->ArgNames({"doc"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NlohmannRead)->ArgNames({"doc"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OursWrite)->ArgNames({"doc"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NlohmannWrite)->ArgNames({"doc"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DecisionTableExecute)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EppWriteAndRead)->Unit(benchmark::kMillisecond)->Iterations(1);

// Keeps each run's CPU time per iteration, by name, for the ratios.
class Recorder : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred) times[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

void printRatios(const std::map<std::string, double>& t) {
    // Each goal line names its document's size and the measure, and says
    // whether the ratio met the goal or by how much it missed it.
    const auto ratio = [&](const char* what, const std::string& a, const std::string& b, double goal) {
        const auto x = t.find(a), y = t.find(b);
        if (x == t.end() || y == t.end() || y->second <= 0) return;
        const double r = x->second / y->second;
        if (goal <= 0)
            std::printf("  %s, CPU time: %.2fx nlohmann's (no goal, shown)\n", what, r);
        else if (r <= goal)
            std::printf("  goal %s <= %.0fx nlohmann, CPU time: met, %.2fx\n", what, goal, r);
        else
            std::printf("  goal %s <= %.0fx nlohmann, CPU time: missed, %.2fx\n", what, goal, r / goal);
    };
    std::printf("\nGoals, our CPU time / nlohmann's:\n");
    ratio("strict read, records 50 MB", "BM_JsonLoadStrict/iterations:3", "BM_NlohmannParse/iterations:3", 1);
    ratio("write, records 50 MB", "BM_JsonSave/iterations:3", "BM_NlohmannDump/iterations:3", 1);
    ratio("read, deep 100 x 10 000", "OursRead/doc:0/iterations:3", "NlohmannRead/doc:0/iterations:3", 1);
    ratio("write, deep 100 x 10 000", "OursWrite/doc:0/iterations:3", "NlohmannWrite/doc:0/iterations:3", 1);
    ratio("read, small 2 KB x 10 000", "OursRead/doc:1/iterations:3", "NlohmannRead/doc:1/iterations:3", 1);
    ratio("write, small 2 KB x 10 000", "OursWrite/doc:1/iterations:3", "NlohmannWrite/doc:1/iterations:3", 1);
    ratio("read and every node made, deep 100 x 10 000", "OursReadEveryNode/doc:0/iterations:3",
          "NlohmannRead/doc:0/iterations:3", 0);
    ratio("read and every node made, small 2 KB x 10 000", "OursReadEveryNode/doc:1/iterations:3",
          "NlohmannRead/doc:1/iterations:3", 0);
}

}  // namespace

int main(int argc, char** argv) {
    // Warm memory for both sides: what a freed tree held stays with the
    // allocator instead of going back to the system, so the warming parse
    // before each timing is reused, not faulted in page by page again.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    printRatios(recorder.times);
    return 0;
}
