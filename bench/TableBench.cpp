// Table engine figures on a contractor-like table (10 fields, 156-byte
// records): creating 10^6 records, a full scan reading 3 fields, random seeks
// on a character order, skipping through the order, and appends with one
// order kept. Run by hand: bench_TableBench [--benchmark_filter=...].
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "platform/runtime/Array.h"
#include "platform/table/DbfWorkArea.h"
#include "platform/table/TableFunctions.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"

using namespace kad;

namespace {

constexpr uint32_t kRecords = 1'000'000;

ArrayRef row(const char* n, const char* t, double l, double d = 0) { return makeArray({Value(n), Value(t), Value(l), Value(d)}); }

ArrayRef contractor() {
    return makeArray({Value(row("KOD", "C", 10)), Value(row("NAZWA", "C", 40)), Value(row("ULICA", "C", 30)),
                      Value(row("MIASTO", "C", 20)), Value(row("KODP", "C", 6)), Value(row("NIP", "C", 13)),
                      Value(row("TELEFON", "C", 15)), Value(row("SALDO", "N", 12, 2)), Value(row("DATA", "D", 8)),
                      Value(row("AKT", "L", 1))});
}

std::string folder() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/kadbenchXXXXXX";
        return std::string(mkdtemp(tmpl));
    }();
    return dir;
}

std::string codeOf(uint32_t i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "K%09u", (i * 2654435761u) % 1'000'000'007u);
    return buf;
}

void fill(WorkArea& a, uint32_t i) {
    a.fieldPut(1, Value(codeOf(i)));
    a.fieldPut(2, Value("Przedsiębiorstwo Handlowe "_cp + std::to_string(i)));
    a.fieldPut(3, Value("ul. Długa "_cp + std::to_string(i % 300)));
    a.fieldPut(4, Value("Kraków"_cp));
    a.fieldPut(5, Value("30-001"));
    a.fieldPut(6, Value("123-456-78-90"));
    a.fieldPut(7, Value("+48 12 345 67 89"));
    a.fieldPut(8, Value(double(i % 100000) / 7.0));
    a.fieldPut(9, Value(Date::fromYmd(2024, 1 + i % 12, 1 + i % 28)));
    a.fieldPut(10, Value(i % 2 == 0));
}

// Creates the big table and its KOD order once.
const std::string& bigTable() {
    static const std::string path = [] {
        const std::string p = folder() + "/kontr";
        DbfWorkArea::create(p, contractor());
        useTable(true, p, "", false, false);
        WorkArea& a = WorkAreaSet::current().selectedInUse();
        for (uint32_t i = 1; i <= kRecords; ++i) {
            a.append(false);
            fill(a, i);
        }
        dynamic_cast<DbfWorkArea&>(a).createOrder(folder() + "/kontr1", "KOD");
        WorkAreaSet::current().closeAll();
        return p;
    }();
    return path;
}

WorkArea& openBig(bool shared) {
    WorkAreaSet::current().closeAll();
    useTable(true, bigTable(), "", shared, false);
    WorkArea& a = WorkAreaSet::current().selectedInUse();
    dynamic_cast<DbfWorkArea&>(a).addOrder(folder() + "/kontr1");
    return a;
}

void BM_Create1e6(benchmark::State& state) {
    for (auto _ : state) {
        const std::string p = folder() + "/create";
        DbfWorkArea::create(p, contractor());
        useTable(true, p, "", false, false);
        WorkArea& a = WorkAreaSet::current().selectedInUse();
        for (uint32_t i = 1; i <= kRecords; ++i) {
            a.append(false);
            fill(a, i);
        }
        WorkAreaSet::current().closeAll();
    }
    state.counters["records/s"] = benchmark::Counter(double(kRecords) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Create1e6)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FullScan3Fields(benchmark::State& state) {
    WorkArea& a = openBig(state.range(0) != 0);
    a.setOrderFocus(0);
    uint64_t n = 0;
    for (auto _ : state) {
        for (a.goTop(); !a.eof(); a.skip(1)) {
            benchmark::DoNotOptimize(a.fieldGet(1));
            benchmark::DoNotOptimize(a.fieldGet(2));
            benchmark::DoNotOptimize(a.fieldGet(8));
            ++n;
        }
    }
    state.counters["records/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullScan3Fields)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RandomSeek(benchmark::State& state) {
    WorkArea& a = openBig(state.range(0) != 0);
    std::mt19937 rng(1);
    for (auto _ : state) {
        for (int i = 0; i < 100'000; ++i) benchmark::DoNotOptimize(a.seek(Value(codeOf(1 + rng() % kRecords)), false, false));
    }
    state.SetItemsProcessed(100'000 * state.iterations());
}
BENCHMARK(BM_RandomSeek)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SkipInOrder(benchmark::State& state) {
    WorkArea& a = openBig(state.range(0) != 0);
    uint64_t n = 0;
    for (auto _ : state)
        for (a.goTop(); !a.eof(); a.skip(1)) ++n;
    state.counters["records/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SkipInOrder)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OrdKeyNo40(benchmark::State& state) {
    WorkArea& a = openBig(true);
    std::mt19937 rng(3);
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i) {
            a.goTo(1 + rng() % kRecords);
            benchmark::DoNotOptimize(a.orderKeyNo());
        }
    }
}
BENCHMARK(BM_OrdKeyNo40)->Unit(benchmark::kMicrosecond);

// Arg 0: exclusive use (no locks, records read in runs); 1: shared, every
// record and index page checked against the other programs.

void BM_Append1e5WithOrder(benchmark::State& state) {
    const bool shared = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        WorkAreaSet::current().closeAll();
        const std::string p = folder() + "/app" + std::to_string(shared);
        DbfWorkArea::create(p, contractor());
        useTable(true, p, "", shared, false);
        auto& a = dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse());
        a.createOrder(p + "1", "KOD");
        state.ResumeTiming();
        for (uint32_t i = 1; i <= 100'000; ++i) {
            a.append(false);
            a.fieldPut(1, Value(codeOf(i)));
        }
        a.unlockAll();
    }
    state.SetItemsProcessed(100'000 * state.iterations());
}
BENCHMARK(BM_Append1e5WithOrder)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    WorkAreaSet::current().closeAll();
    std::filesystem::remove_all(folder());
    return 0;
}
