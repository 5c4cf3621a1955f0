// Speed of the XML library on a generated 20 MB document of Polish records:
// parsing (from memory and from a file), writing, and the two code page
// converters over 20 MB of text each way. For comparison, libxml2's
// "xmllint --noout" parses the same file (skipped when xmllint is missing).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/runtime/Value.h"
#include "xml/OemToUtf.h"
#include "xml/UtfToOem.h"
#include "xml/XMLDocument.h"

namespace {

constexpr std::size_t kTarget = 20u << 20;

// Records as the system's export files hold them: attributes, Polish text,
// escaped characters, references and nested items, indented.
const std::string& document() {
    static const std::string text = [] {
        std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Dane wersja=\"1\">\r\n";
        for (int i = 0; s.size() < kTarget; ++i) {
            const std::string n = std::to_string(i);
            s += "    <Rekord id=\"" + n + "\" nazwa=\"Zażółć gęślą jaźń " + n + "\" kwota=\"" + n + ".50\">\r\n";
            s += "        <Opis>Zamówienie nr " + n + " &amp; faktura &#8211; pilne, termin " + n + "</Opis>\r\n";
            s += "        <Pozycja lp=\"1\" jm=\"szt.\">Śruba M8 ocynkowana &lt;100&gt;</Pozycja>\r\n";
            s += "        <Pozycja lp=\"2\" jm=\"kg\">Łożysko kulkowe, źródło: Łódź</Pozycja>\r\n";
            s += "        <Uwagi/>\r\n    </Rekord>\r\n";
        }
        return s + "</Dane>";
    }();
    return text;
}

const std::string& documentFile() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "kad_xml_bench.xml").string();
        std::ofstream(p, std::ios::binary) << document();
        return p;
    }();
    return path;
}

std::shared_ptr<kad::XMLDocument> loaded() {
    auto doc = std::make_shared<kad::XMLDocument>();
    doc->load(kad::Value(), kad::Value(document()));
    return doc;
}

void BM_XmlParse(benchmark::State& state) {
    const kad::Value text(document());
    for (auto _ : state) {
        auto doc = std::make_shared<kad::XMLDocument>();
        doc->load(kad::Value(), text);
        benchmark::DoNotOptimize(doc->getRootElement());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_XmlParse)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_XmlLoadFile(benchmark::State& state) {
    const kad::Value file(documentFile());
    for (auto _ : state) {
        auto doc = std::make_shared<kad::XMLDocument>();
        doc->load(file);
        benchmark::DoNotOptimize(doc->getRootElement());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_XmlLoadFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_XmlWrite(benchmark::State& state) {
    auto doc = loaded();
    doc->indent = true;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = doc->save();
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_XmlWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UtfToOem(benchmark::State& state) {
    const std::string& text = document();
    for (auto _ : state) benchmark::DoNotOptimize(kad::utfToOem(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_UtfToOem)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OemToUtf(benchmark::State& state) {
    const std::string oem = kad::utfToOem(document());
    for (auto _ : state) benchmark::DoNotOptimize(kad::oemToUtf(oem, false));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * oem.size()));
}
BENCHMARK(BM_OemToUtf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OemToUtfReferences(benchmark::State& state) {
    const std::string oem = kad::utfToOem(document());
    for (auto _ : state) benchmark::DoNotOptimize(kad::oemToUtf(oem, true));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * oem.size()));
}
BENCHMARK(BM_OemToUtfReferences)->Unit(benchmark::kMillisecond)->UseRealTime();

// libxml2 over the same file, process start included (a few milliseconds).
void BM_XmllintNoout(benchmark::State& state) {
    if (std::system("command -v xmllint > /dev/null 2>&1") != 0) {
        state.SkipWithError("xmllint is not installed");
        return;
    }
    const std::string command = "xmllint --noout '" + documentFile() + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("xmllint refused the document");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_XmllintNoout)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
