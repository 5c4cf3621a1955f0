// ZamienZmienne:ZmienTekst over a 1 MB template with ten registered tokens
// (goal: under 50 ms a text): the line-end pass and one replacement pass per
// token that occurs.
#include <benchmark/benchmark.h>

#include <string>

#include "integration/ZamienZmienne.h"
#include "platform/runtime/Block.h"

namespace {

using namespace kad;

std::string templateText() {
    std::string line = "Faktura %numer% dla %kontrahent% z dnia %data%, kwota %kwota% zl.\n";
    line += "Termin %termin%, konto %konto%, %podpis%\r\n%uwagi% %waluta% %rabat%\r";
    std::string text;
    while (text.size() < (1u << 20)) text += line;
    return text;
}

void BM_ZmienTekst1MbTenTokens(benchmark::State& state) {
    auto z = std::make_shared<ZamienZmienne>();
    const char* tokens[] = {"%numer%", "%kontrahent%", "%data%", "%termin%", "%konto%",
                            "%podpis%", "%uwagi%", "%waluta%", "%rabat%"};
    for (const char* t : tokens) z->Zmieniaj(t, Value(std::string("wartosc ") + t));
    z->Zmieniaj("%kwota%", Value(makeBlock([](Args&) { return Value(1234.5); })));
    const std::string text = templateText();
    for (auto _ : state) benchmark::DoNotOptimize(z->ZmienTekst(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ZmienTekst1MbTenTokens)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
