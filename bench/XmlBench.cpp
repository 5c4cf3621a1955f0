// Speed of the XML library beside pugixml and iconv, in one run, on three
// documents: 20 MB of many small elements with attributes, 20 MB of a few
// large text nodes, and a 200 KB settings-like document loaded 1 000 times.
// Ours always converts to code page 852; pugixml reads UTF-8 as it stands.
// Measured: parse from memory and from a file, freeing a parsed tree, a query
// by path, the indented UTF-8 write, and UTF-8 to 852 against iconv. After the
// run the program prints each ratio next to its goal. Each side parses once
// before its timing, so both run on warm memory.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bench/RatioVerdict.h"
#include "platform/runtime/Value.h"
#include "xml/OemToUtf.h"
#include "xml/UtfToOem.h"
#include "xml/XMLDocument.h"
#include "xml/XMLObject.h"

namespace {

constexpr std::size_t kLarge = 20u << 20;
constexpr int kSettingsLoads = 1000;
constexpr int kQueries = 100000;

// Records as the system's export files hold them: attributes, Polish text,
// escaped characters, references and nested items, indented.
std::string recordsDocument() {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Dane wersja=\"1\">\r\n";
    for (int i = 0; s.size() < kLarge; ++i) {
        const std::string n = std::to_string(i);
        s += "    <Rekord id=\"" + n + "\" nazwa=\"Zażółć gęślą jaźń " + n + "\" kwota=\"" + n + ".50\">\r\n";
        s += "        <Opis>Zamówienie nr " + n + " &amp; faktura &#8211; pilne, termin " + n + "</Opis>\r\n";
        s += "        <Pozycja lp=\"1\" jm=\"szt.\">Śruba M8 ocynkowana &lt;100&gt;</Pozycja>\r\n";
        s += "        <Pozycja lp=\"2\" jm=\"kg\">Łożysko kulkowe, źródło: Łódź</Pozycja>\r\n";
        s += "        <Uwagi/>\r\n    </Rekord>\r\n";
    }
    return s + "</Dane>";
}

// Four large text nodes of Polish prose with line breaks, as a memo field or
// an embedded document would give them.
std::string textDocument() {
    const std::string line = "Pchnąć w tę łódź jeża lub ośm skrzyń fig; Zażółć gęślą jaźń, źdźbło i żółw.\r\n";
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Dokument>\r\n";
    for (int t = 0; t < 4; ++t) {
        s += "<Tekst nr=\"" + std::to_string(t) + "\">";
        for (std::size_t n = 0; n < kLarge / 4 / line.size(); ++n) s += line;
        s += "</Tekst>\r\n";
    }
    return s + "</Dokument>";
}

// About 200 KB of options in groups, as the option and settings files hold them.
std::string settingsDocument() {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- ustawienia stanowiska -->\r\n<Ustawienia>\r\n";
    for (int g = 0; s.size() < (200u << 10); ++g) {
        s += "  <Grupa nazwa=\"Grupa " + std::to_string(g) + "\" opis=\"Opcje modułu księgowości\">\r\n";
        for (int o = 0; o < 20; ++o)
            s += "    <Opcja klucz=\"K" + std::to_string(g * 100 + o) + "\" typ=\"C\" wartosc=\"Wartość " +
                 std::to_string(o) + "\">Opis opcji, który pokazuje okno ustawień</Opcja>\r\n";
        s += "  </Grupa>\r\n";
    }
    return s + "</Ustawienia>";
}

// 1 000 elements: 50 groups of 20 options with names of their own; the query
// asks for the last option of the last group.
std::string queryDocument() {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Ustawienia>";
    for (int g = 0; g < 50; ++g) {
        s += "<Grupa" + std::to_string(g) + " opis=\"grupa\">";
        for (int o = 0; o < 19; ++o) s += "<Opcja" + std::to_string(o) + ">w" + std::to_string(o) + "</Opcja" + std::to_string(o) + ">";
        s += "</Grupa" + std::to_string(g) + ">";
    }
    return s + "</Ustawienia>";
}
constexpr const char* kQueryPath = "/Ustawienia/Grupa49/Opcja18";

struct Document {
    const char* name;
    std::string text;
    std::string file;
    int loads;  // documents per iteration
};

Document& document(int which) {
    static Document docs[] = {{"records", recordsDocument(), {}, 1},
                              {"text", textDocument(), {}, 1},
                              {"settings", settingsDocument(), {}, kSettingsLoads}};
    Document& d = docs[which];
    if (d.file.empty()) {
        d.file = (std::filesystem::temp_directory_path() / (std::string("kad_xml_bench_") + d.name + ".xml")).string();
        std::ofstream(d.file, std::ios::binary) << d.text;
    }
    return d;
}

std::shared_ptr<kad::XMLDocument> ours(const std::string& text) {
    auto doc = std::make_shared<kad::XMLDocument>();
    doc->load(kad::Value(), kad::Value(text));
    return doc;
}

void OursParse(benchmark::State& state) {
    const Document& d = document(static_cast<int>(state.range(0)));
    const kad::Value text(d.text);
    ours(d.text);  // warm memory: one tree made and freed before the timing
    for (auto _ : state)
        for (int n = 0; n < d.loads; ++n) {
            auto doc = std::make_shared<kad::XMLDocument>();
            doc->load(kad::Value(), text);
            benchmark::DoNotOptimize(doc->getRootElement());
        }
}

void PugiParse(benchmark::State& state) {
    const Document& d = document(static_cast<int>(state.range(0)));
    pugi::xml_document().load_buffer(d.text.data(), d.text.size());  // warm memory
    for (auto _ : state)
        for (int n = 0; n < d.loads; ++n) {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_buffer(d.text.data(), d.text.size()));
        }
}

void OursLoadFile(benchmark::State& state) {
    const Document& d = document(static_cast<int>(state.range(0)));
    const kad::Value file(d.file);
    std::make_shared<kad::XMLDocument>()->load(file);  // warm memory
    for (auto _ : state)
        for (int n = 0; n < d.loads; ++n) {
            auto doc = std::make_shared<kad::XMLDocument>();
            doc->load(file);
            benchmark::DoNotOptimize(doc->getRootElement());
        }
}

void PugiLoadFile(benchmark::State& state) {
    const Document& d = document(static_cast<int>(state.range(0)));
    pugi::xml_document().load_file(d.file.c_str());  // warm memory
    for (auto _ : state)
        for (int n = 0; n < d.loads; ++n) {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_file(d.file.c_str()));
        }
}

// Parse and free are both in the loop; only the free is timed.
void OursFree(benchmark::State& state) {
    const Document& d = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::shared_ptr<kad::XMLDocument>> docs;
        for (int n = 0; n < d.loads; ++n) docs.push_back(ours(d.text));
        state.ResumeTiming();
        docs.clear();
    }
}

void PugiFree(benchmark::State& state) {
    const Document& d = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<pugi::xml_document>> docs;
        for (int n = 0; n < d.loads; ++n) {
            docs.push_back(std::make_unique<pugi::xml_document>());
            docs.back()->load_buffer(d.text.data(), d.text.size());
        }
        state.ResumeTiming();
        docs.clear();
    }
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, std::size_t size) override { out.append(static_cast<const char*>(data), size); }
};

void OursWrite(benchmark::State& state) {
    const Document& d = document(static_cast<int>(state.range(0)));
    auto doc = ours(d.text);
    doc->indent = true;
    for (auto _ : state)
        for (int n = 0; n < d.loads; ++n) benchmark::DoNotOptimize(doc->save());
}

void PugiWrite(benchmark::State& state) {
    const Document& d = document(static_cast<int>(state.range(0)));
    pugi::xml_document doc;
    doc.load_buffer(d.text.data(), d.text.size());
    for (auto _ : state)
        for (int n = 0; n < d.loads; ++n) {
            StringWriter w;
            doc.save(w, "    ", pugi::format_indent, pugi::encoding_utf8);
            benchmark::DoNotOptimize(w.out.data());
        }
}

void OursQuery(benchmark::State& state) {
    auto doc = ours(queryDocument());
    const auto root = doc->getRootElement();
    const std::string path = kQueryPath;
    for (auto _ : state)
        for (int n = 0; n < kQueries; ++n) benchmark::DoNotOptimize(root->selectValue(path));
}

void PugiSelectNode(benchmark::State& state) {
    const std::string text = queryDocument();
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    for (auto _ : state)
        for (int n = 0; n < kQueries; ++n) benchmark::DoNotOptimize(doc.select_node(kQueryPath).node().text().get());
}

void PugiChildPath(benchmark::State& state) {
    const std::string text = queryDocument();
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    for (auto _ : state)
        for (int n = 0; n < kQueries; ++n)
            benchmark::DoNotOptimize(doc.first_element_by_path(kQueryPath + 1).text().get());
}

void OursUtfToOem(benchmark::State& state) {
    const Document& d = document(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (int n = 0; n < d.loads; ++n) benchmark::DoNotOptimize(kad::utfToOem(d.text));
}

// iconv into a buffer of the input's size; characters code page 852 lacks are skipped.
void IconvUtfToOem(benchmark::State& state) {
    const Document& d = document(static_cast<int>(state.range(0)));
    iconv_t cd = iconv_open("CP852", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        state.SkipWithError("iconv has no CP852");
        return;
    }
    std::string out(d.text.size(), '\0');
    for (auto _ : state)
        for (int n = 0; n < d.loads; ++n) {
            char* in = const_cast<char*>(d.text.data());
            std::size_t inLeft = d.text.size(), outLeft = out.size();
            char* o = out.data();
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            while (inLeft > 0 && iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1) && inLeft > 0) {
                ++in;
                --inLeft;
            }
            benchmark::DoNotOptimize(out.data());
        }
    iconv_close(cd);
}

void documents(benchmark::internal::Benchmark* b) {
    b->ArgNames({"doc"})->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

BENCHMARK(OursParse)->Apply(documents);
BENCHMARK(PugiParse)->Apply(documents);
BENCHMARK(OursLoadFile)->Apply(documents);
BENCHMARK(PugiLoadFile)->Apply(documents);
BENCHMARK(OursFree)->Apply(documents)->Iterations(5);
BENCHMARK(PugiFree)->Apply(documents)->Iterations(5);
BENCHMARK(OursWrite)->Apply(documents);
BENCHMARK(PugiWrite)->Apply(documents);
BENCHMARK(OursQuery)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PugiSelectNode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PugiChildPath)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OursUtfToOem)->Apply(documents);
BENCHMARK(IconvUtfToOem)->Apply(documents);

// Keeps each run's CPU time per iteration, by name, for the ratios: every
// measurement is single-threaded, and CPU time holds up better than real time
// on a machine that others share.
class Recorder : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred) times[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

void printRatios(const char* memory, const std::map<std::string, double>& t) {
    // With repetitions (best with --benchmark_enable_random_interleaving on
    // a shared machine) each side's median is taken, and the ratio of the
    // fastest runs, which others' load disturbs least, is printed beside it.
    const auto find = [&](const std::string& name, const char* statistic) {
        const auto m = t.find(name + statistic);
        return m != t.end() ? m : t.find(name);
    };
    // Each goal line names its document's size and the measure, and says
    // whether the median ratio met the goal or by how much it missed it.
    const auto ratio = [&](const std::string& what, const std::string& a, const std::string& b, const char* other,
                           double goal) {
        const auto x = find(a, "_median"), y = find(b, "_median");
        if (x == t.end() || y == t.end() || y->second <= 0) return;
        const std::string verdict = kad::bench::ratioVerdict(x->second / y->second, goal);
        std::printf("  goal %s <= %.1fx %s, CPU time, %s: %s", what.c_str(), goal, other, memory, verdict.c_str());
        const auto xm = t.find(a + "_min"), ym = t.find(b + "_min");
        if (xm != t.end() && ym != t.end() && ym->second > 0) std::printf("  (fastest %.2fx)", xm->second / ym->second);
        std::printf("\n");
    };
    std::printf("\nGoals (CPU time per iteration, ours / theirs), %s:\n", memory);
    const char* sizes[] = {"records 20 MB", "text 20 MB", "settings 200 KB x 1000"};
    for (int doc = 0; doc < 3; ++doc) {
        const std::string n = "/doc:" + std::to_string(doc);
        const std::string s = n + "/iterations:5/real_time";
        const std::string r = n + "/real_time";
        const std::string size = sizes[doc];
        ratio(size + " parse from memory", "OursParse" + r, "PugiParse" + r, "pugixml", 2);
        ratio(size + " load from a file", "OursLoadFile" + r, "PugiLoadFile" + r, "pugixml", 2);
        ratio(size + " free", "OursFree" + s, "OursParse" + r, "our parse", 0.1);
        // The settings document, written most often, has the stricter goal.
        ratio(size + " indented UTF-8 write", "OursWrite" + r, "PugiWrite" + r, "pugixml", doc == 2 ? 1.4 : 1.5);
        ratio(size + " UTF-8 to 852", "OursUtfToOem" + r, "IconvUtfToOem" + r, "iconv", 1);
    }
    ratio("query by path x 100 000 on 1 000 elements", "OursQuery/real_time", "PugiSelectNode/real_time",
          "pugixml select_node", 2);
    ratio("query by path x 100 000 on 1 000 elements", "OursQuery/real_time", "PugiChildPath/real_time",
          "pugixml first_element_by_path", 2);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // glibc's defaults first: a mallopt cannot be undone, it ends the
    // allocator's own adjustment of its thresholds for the rest of the run.
    Recorder defaults;
    std::printf("With glibc's defaults:\n");
    benchmark::RunSpecifiedBenchmarks(&defaults);
    // Warm memory for both sides: what a freed tree held stays with the
    // allocator instead of going back to the system, so the warming parse
    // before each timing is reused, not faulted in page by page again.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    Recorder warm;
    std::printf("\nWith warm memory:\n");
    benchmark::RunSpecifiedBenchmarks(&warm);
    benchmark::Shutdown();
    printRatios("glibc's defaults", defaults.times);
    printRatios("warm memory", warm.times);
    return 0;
}
