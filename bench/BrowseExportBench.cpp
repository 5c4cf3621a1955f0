// Browse export figures: 100 000 rows of 20 columns (texts, numbers, dates)
// written by the XML spreadsheet, tab-separated text and HTML writers, the
// 852 -> 1250 conversion and the file write included. Goals: text and HTML
// under 1 s, XML under 3 s, peak memory under 300 MB (read the peak from
// /usr/bin/time -v). Run by hand: bench_BrowseExportBench; Release build, no
// sanitizers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "lists/EksportPrzegladarki.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Dispatch.h"

using namespace kad;

namespace {

// Times three exports of one made-up browse whose cells are computed on request, not read from a
// table. The two classes answer by message name. The row position lives in the browse, and each
// column's dataLink block reads it from there, so moving the browse changes what its columns
// return. The browse is built on first use and shared by the three benchmarks. Its position stays
// where the last export left it, so an export has to go back to the first row before it reads.
constexpr int kRows = 100'000;
constexpr int kColumns = 20;

class KolumnaPomiaru : public virtual Object {
    KAD_CLASS(KolumnaPomiaru)
public:
    Value dataLink, type = Value(4);
};

class PrzegladarkaPomiaru : public virtual Object {
    KAD_CLASS(PrzegladarkaPomiaru)
public:
    std::vector<Value> cols;
    Value aNaglowek;
    double pos = 1;
};

}  // namespace

KAD_REGISTER(KolumnaPomiaru, "KolumnaPomiaru") {
    c.member("dataLink", &KolumnaPomiaru::dataLink)
        .member("type", &KolumnaPomiaru::type)
        .method("currentSize", [](KolumnaPomiaru&, Args&) { return Value(makeArray({Value(80), Value(20)})); });
}

KAD_REGISTER(PrzegladarkaPomiaru, "PrzegladarkaPomiaru") {
    using P = PrzegladarkaPomiaru;
    // Columns and rows count from 1: getColumn with 1 gives cols[0], and 0 or a number past the
    // end makes at() throw. koniec turns true only when pos has passed kRows, so row 100000 still
    // counts as data and the walk ends at 100001.
    c.member("aNaglowek", &P::aNaglowek)
        .method("colCount", [](P& p, Args&) { return Value(static_cast<double>(p.cols.size())); })
        .method("getColumn", [](P& p, Args& a) { return p.cols.at(std::size_t(arg(a, 0).toNumber()) - 1); })
        .method("iloscWierszy", [](P&, Args&) { return Value(double(kRows)); })
        .method("setOwner", [](P&, Args&) { return Value(); })
        .method("skoczNaPoczatek", [](P& p, Args&) { p.pos = 1; return Value(); })
        .method("koniec", [](P& p, Args&) { return Value(p.pos > kRows); })
        .method("nastepnyWiersz", [](P& p, Args&) { ++p.pos; return Value(); });
}

namespace {

std::shared_ptr<PrzegladarkaPomiaru> browse() {
    static std::shared_ptr<PrzegladarkaPomiaru> b = [] {
        auto p = std::dynamic_pointer_cast<PrzegladarkaPomiaru>(send(ClassObject("PrzegladarkaPomiaru"), "new").asObject());
        auto headings = makeArray();
        // The browse owns its columns and each column owns its block, so a shared_ptr captured in
        // the block would close a cycle that is never freed.
        std::weak_ptr<PrzegladarkaPomiaru> weak = p;
        for (int i = 0; i < kColumns; ++i) {
            auto k = std::dynamic_pointer_cast<KolumnaPomiaru>(send(ClassObject("KolumnaPomiaru"), "new").asObject());
            k->dataLink = Value(makeBlock([weak, i](Args&) -> Value {
                const double row = weak.lock()->pos;
                // The column index picks the kind of cell: 0, 3, 6 and so on are texts, 1, 4, 7
                // and so on numbers, the rest dates. That makes seven, seven and six of the 20
                // columns.
                if (i % 3 == 0) return Value("Kontrahent " + std::to_string(static_cast<int>(row)));
                if (i % 3 == 1) return Value(row * 1.25);
                // The day stays within 1 to 28, so the date exists in whatever month comes out;
                // row 27 gives 28 April 2021.
                return Value(Date::fromYmd(2021, 1 + static_cast<int>(row) % 12, 1 + static_cast<int>(row) % 28));
            }));
            p->cols.push_back(Value(k));
            headings->add(Value("Kolumna " + std::to_string(i + 1)));
        }
        p->aNaglowek = Value(headings);
        return p;
    }();
    return b;
}

std::string folder() {
    static const std::string f = [] {
        // mkdtemp overwrites the X's in place, so the template has to be a writable array.
        char tmpl[] = "/tmp/kadeksportXXXXXX";
        return std::string(mkdtemp(tmpl));
    }();
    return f;
}

void run(benchmark::State& state, const char* writer, const char* name) {
    auto e = std::make_shared<EksportPrzegladarki>();
    e->oObj = Value(browse());
    const std::string file = folder() + "/" + name;
    // Only this loop is timed; the browse and the path are ready before it, and the file is
    // deleted after it.
    for (auto _ : state) sendFrom(EksportPrzegladarki::staticClass(), Value(e), writer, Value(file));
    unlink(file.c_str());
}

void BM_EksportTxt(benchmark::State& s) { run(s, "plikTekstowyOddzielonyTabulacjami", "e.txt"); }
void BM_EksportHtml(benchmark::State& s) { run(s, "stronaSieciWeb", "e.html"); }
void BM_EksportXml(benchmark::State& s) { run(s, "arkuszKalkulacyjnyXML", "e.xml"); }

}  // namespace

BENCHMARK(BM_EksportTxt)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EksportHtml)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EksportXml)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
