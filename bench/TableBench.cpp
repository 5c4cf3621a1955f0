// Table engine figures on 10^6 records of the contractor layout (ID N 8,
// NAZWA C 40, NIP C 13, MIASTO C 30, KWOTA N 12,2, DATA D, AKTYWNY L):
// appends with seven field writes (no order, one order) with the system calls
// each costs, the index build on NAZWA, the walk in that order and the full
// scan (exclusive and shared, each against the exclusive scan of the same
// run), the walk by name with and without handles found once, random seeks,
// and the cost of the page order check. The append, build, walk and seek
// cases also run on 10^4 records: the time per record should stay the same.
// Each of those prints its goal beside the figure (met, or missed by how
// much). The append, scan, seeks and walk also run by name, as xBase programs
// and the system's blocks reach the engine (each call looked up by its name,
// and through references found once), each beside the same step through the
// C++ API with the goal of 1.2x of it; and the resident memory of 3.5 * 10^6
// exclusive appends with an order open. Run by hand: bench_TableBench
// [--benchmark_filter=...]; Release build, no sanitizers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>

#include "platform/runtime/Array.h"
#include "platform/runtime/Functions.h"
#include "platform/table/DbfWorkArea.h"
#include "platform/table/IndexKey.h"
#include "platform/table/TableFunctions.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"

using namespace kad;

namespace {

constexpr uint32_t kRecords = 1'000'000;

ArrayRef row(const char* n, const char* t, double l, double d = 0) { return makeArray({Value(n), Value(t), Value(l), Value(d)}); }

ArrayRef contractor() {
    return makeArray({Value(row("ID", "N", 8)), Value(row("NAZWA", "C", 40)), Value(row("NIP", "C", 13)),
                      Value(row("MIASTO", "C", 30)), Value(row("KWOTA", "N", 12, 2)), Value(row("DATA", "D", 8)),
                      Value(row("AKTYWNY", "L", 1))});
}

std::string folder() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/kadbenchXXXXXX";
        return std::string(mkdtemp(tmpl));
    }();
    return dir;
}

// Names in no particular relation to record order.
std::string nameOf(uint32_t i) {
    return "Przedsiębiorstwo Handlowe "_cp + std::to_string((i * 2654435761u) % 1'000'000'007u);
}

void fill(WorkArea& a, uint32_t i) {
    a.fieldPut(1, Value(double(i)));
    a.fieldPut(2, Value(nameOf(i)));
    a.fieldPut(3, Value("123-456-78-90"));
    a.fieldPut(4, Value("Kraków"_cp));
    a.fieldPut(5, Value(double(i % 100000) / 7.0));
    a.fieldPut(6, Value(Date::fromYmd(2024, 1 + i % 12, 1 + i % 28)));
    a.fieldPut(7, Value(i % 2 == 0));
}

// Read and write system calls of this process so far.
uint64_t systemCalls() {
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0, total = 0;
    while (io >> key >> value)
        if (key == "syscr:" || key == "syscw:") total += value;
    return total;
}

DbfWorkArea& selected() { return dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse()); }

// A table of n records and its NAZWA order, made once for each n.
const std::string& tableOf(uint32_t n) {
    static std::map<uint32_t, std::string> made;
    auto it = made.find(n);
    if (it != made.end()) return it->second;
    const std::string p = folder() + "/kontr" + std::to_string(n);
    DbfWorkArea::create(p, contractor());
    useTable(true, p, "", false, false);
    WorkArea& a = WorkAreaSet::current().selectedInUse();
    for (uint32_t i = 1; i <= n; ++i) {
        a.append(false);
        fill(a, i);
    }
    selected().createOrder(p + "n", "NAZWA");
    WorkAreaSet::current().closeAll();
    return made.emplace(n, p).first->second;
}

WorkArea& openTable(uint32_t n, bool shared) {
    WorkAreaSet::current().closeAll();
    useTable(true, tableOf(n), "", shared, false);
    selected().addOrder(tableOf(n) + "n");
    return WorkAreaSet::current().selectedInUse();
}

WorkArea& openBig(bool shared) { return openTable(kRecords, shared); }

// The goal beside a figure: a time per 10^6 records, scaled to the records run.
void goal(benchmark::State& state, double seconds, double goalPerMillion, uint32_t n, const char* what) {
    const double goalSeconds = goalPerMillion * n / 1e6;
    char label[160];
    if (seconds <= goalSeconds)
        std::snprintf(label, sizeof label, "goal %s <= %.0f ms per 10^6: met (%.0f ms per 10^6)", what,
                      goalPerMillion * 1e3, seconds * 1e9 / n);
    else
        std::snprintf(label, sizeof label, "goal %s <= %.0f ms per 10^6: missed, %.2fx (%.0f ms per 10^6)", what,
                      goalPerMillion * 1e3, seconds / goalSeconds, seconds * 1e9 / n);
    state.SetLabel(label);
    state.counters["ns/record"] = seconds * 1e9 / n;
}

double since(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Arg 0: exclusive use; 1: shared, every read checked against other programs.

// Args: with the NAZWA order open, records.
void BM_Append(benchmark::State& state) {
    const bool withOrder = state.range(0) != 0;
    const auto n = static_cast<uint32_t>(state.range(1));
    uint64_t calls = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WorkAreaSet::current().closeAll();
        const std::string p = folder() + "/app" + std::to_string(withOrder);
        DbfWorkArea::create(p, contractor());
        useTable(true, p, "", false, false);
        WorkArea& a = WorkAreaSet::current().selectedInUse();
        if (withOrder) selected().createOrder(p + "1", "NAZWA");
        const uint64_t before = systemCalls();
        state.ResumeTiming();
        const auto from = std::chrono::steady_clock::now();
        for (uint32_t i = 1; i <= n; ++i) {
            a.append(false);
            fill(a, i);
        }
        a.commit();
        seconds = since(from);
        state.PauseTiming();
        calls = systemCalls() - before;
        WorkAreaSet::current().closeAll();
        std::filesystem::remove(p + ".dbf");
        std::filesystem::remove(p + "1.ntx");
        state.ResumeTiming();
    }
    state.counters["records/s"] = benchmark::Counter(double(n) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["syscalls/append"] = double(calls) / n;
    goal(state, seconds, withOrder ? 2.6 : 1.3, n, withOrder ? "append with order" : "append");
}
BENCHMARK(BM_Append)->Args({0, kRecords})->Args({1, kRecords})->Args({0, 100'000})->Args({1, 100'000})->Args({0, 10'000})->Args({1, 10'000})->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IndexBuildNazwa(benchmark::State& state) {
    const auto n = static_cast<uint32_t>(state.range(0));
    tableOf(n);
    WorkAreaSet::current().closeAll();
    useTable(true, tableOf(n), "", false, false);
    double seconds = 0;
    for (auto _ : state) {
        const auto from = std::chrono::steady_clock::now();
        selected().createOrder(folder() + "/build1", "NAZWA");
        seconds = since(from);
    }
    WorkAreaSet::current().closeAll();
    goal(state, seconds, 0.150, n, "INDEX ON NAZWA");
}
BENCHMARK(BM_IndexBuildNazwa)->Arg(kRecords)->Arg(10'000)->Iterations(1)->Unit(benchmark::kMillisecond);

double gExclusiveScanSeconds = 0;

void BM_FullScan3Fields(benchmark::State& state) {
    WorkArea& a = openBig(state.range(0) != 0);
    a.setOrderFocus(0);
    uint64_t n = 0;
    const auto from = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (a.goTop(); !a.eof(); a.skip(1)) {
            benchmark::DoNotOptimize(a.fieldGet(1));
            benchmark::DoNotOptimize(a.fieldGet(2));
            benchmark::DoNotOptimize(a.fieldGet(5));
            ++n;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    if (state.range(0) == 0) gExclusiveScanSeconds = seconds;
    state.counters["records/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
    if (gExclusiveScanSeconds > 0) state.counters["x exclusive scan"] = seconds / gExclusiveScanSeconds;
}
BENCHMARK(BM_FullScan3Fields)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Args: shared, records. Pages are read once before the timing.
void BM_WalkInOrder(benchmark::State& state) {
    const bool shared = state.range(0) != 0;
    const auto records = static_cast<uint32_t>(state.range(1));
    WorkArea& a = openTable(records, shared);
    for (a.goTop(); !a.eof(); a.skip(1)) {
    }
    uint64_t n = 0;
    const auto from = std::chrono::steady_clock::now();
    for (auto _ : state)
        for (a.goTop(); !a.eof(); a.skip(1)) ++n;
    const double seconds = since(from);
    state.counters["records/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
    if (gExclusiveScanSeconds > 0 && records == kRecords) state.counters["x exclusive scan"] = seconds / gExclusiveScanSeconds;
    if (!shared) goal(state, seconds, 0.100, records, "walk");
    else state.counters["ns/record"] = seconds * 1e9 / records;
}
BENCHMARK(BM_WalkInOrder)->Args({0, kRecords})->Args({1, kRecords})->Args({0, 10'000})->Iterations(1)->Unit(benchmark::kMillisecond);

// The walk in order as a host written by name does it: DbSkip and Eof looked
// up by name at every call (0), or through handles found once (1).
void BM_WalkByName(benchmark::State& state) {
    openBig(false);
    callFunction("DbGoTop");
    const FunctionRef skip("DbSkip");
    const FunctionRef eof("Eof");
    uint64_t n = 0;
    for (auto _ : state) {
        callFunction("DbGoTop");
        if (state.range(0) == 0)
            for (; !callFunction("Eof").asLogical(); callFunction("DbSkip")) ++n;
        else
            for (; !eof().asLogical(); skip()) ++n;
    }
    state.counters["records/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WalkByName)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The walk right after opening: every page is read and its key order checked once.
void BM_WalkInOrderFirstRead(benchmark::State& state) {
    uint64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WorkArea& a = openBig(false);
        state.ResumeTiming();
        for (a.goTop(); !a.eof(); a.skip(1)) ++n;
    }
    state.counters["records/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WalkInOrderFirstRead)->Iterations(1)->Unit(benchmark::kMillisecond);

// The check a page gets when first read: its keys in the collation's order.
void BM_PageOrderCheck(benchmark::State& state) {
    constexpr uint32_t kKeys = 18, kSize = 40;  // a page of NAZWA keys
    std::vector<std::string> names;
    for (uint32_t i = 0; i < kKeys; ++i) names.push_back(nameOf(i));
    std::sort(names.begin(), names.end(), [](const std::string& x, const std::string& y) {
        std::string a = x, b = y;
        a.resize(kSize, ' ');
        b.resize(kSize, ' ');
        return IndexKey::compare(KeyType::Character, a.data(), b.data(), kSize) < 0;
    });
    std::string keys;
    for (std::string s : names) {
        s.resize(kSize, ' ');
        keys += s;
    }
    for (auto _ : state) {
        bool sorted = true;
        for (uint32_t i = 1; i < kKeys; ++i)
            sorted &= IndexKey::compare(KeyType::Character, &keys[(i - 1) * kSize], &keys[i * kSize], kSize) <= 0;
        benchmark::DoNotOptimize(sorted);
    }
    state.SetLabel("per page of 18 keys");
}
BENCHMARK(BM_PageOrderCheck)->Unit(benchmark::kNanosecond);

// Args: shared, records. 10^5 seeks of existing names, after the same seeks
// once untimed (pages read); shared ones against the exclusive time of the same records.
void BM_RandomSeek1e5(benchmark::State& state) {
    static std::map<uint32_t, double> exclusive;
    const bool shared = state.range(0) != 0;
    const auto records = static_cast<uint32_t>(state.range(1));
    WorkArea& a = openTable(records, shared);
    const auto run = [&] {
        std::mt19937 rng(1);
        for (int i = 0; i < 100'000; ++i) benchmark::DoNotOptimize(a.seek(Value(nameOf(1 + rng() % records)), false, false));
    };
    run();
    double seconds = 0;
    for (auto _ : state) {
        const auto from = std::chrono::steady_clock::now();
        run();
        seconds = since(from);
    }
    state.SetItemsProcessed(100'000 * state.iterations());
    state.counters["ns/seek"] = seconds * 1e9 / 100'000;
    if (!shared) {
        exclusive[records] = seconds;
        return;
    }
    const auto x = exclusive.find(records);
    if (x == exclusive.end()) return;
    const double ratio = seconds / x->second;
    char label[96];
    std::snprintf(label, sizeof label, "goal shared <= 2x exclusive: %s (%.2fx)", ratio <= 2 ? "met" : "missed", ratio);
    state.SetLabel(label);
    state.counters["x exclusive"] = ratio;
}
BENCHMARK(BM_RandomSeek1e5)->Args({0, kRecords})->Args({1, kRecords})->Args({0, 10'000})->Args({1, 10'000})->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- by name, as xBase programs and the system's blocks reach the engine

// The same step through the C++ API, kept for the by-name line beside it.
std::map<std::string, double> gApiSeconds;

// The by-name figure beside the API's: goal within 1.2x of it.
void byNameGoal(benchmark::State& state, const std::string& step, double seconds, double perMillionOf) {
    state.counters["ns/record"] = seconds * 1e9 / perMillionOf;
    const auto api = gApiSeconds.find(step);
    if (api == gApiSeconds.end() || api->second <= 0) return;
    const double ratio = seconds / api->second;
    char label[200];
    if (ratio <= 1.2)
        std::snprintf(label, sizeof label, "%s by name %.0f ms, API %.0f ms: %.2fx, goal by name <= 1.2x API: met",
                      step.c_str(), seconds * 1e3, api->second * 1e3, ratio);
    else
        std::snprintf(label, sizeof label, "%s by name %.0f ms, API %.0f ms: %.2fx, goal by name <= 1.2x API: missed, %.2fx",
                      step.c_str(), seconds * 1e3, api->second * 1e3, ratio, ratio / 1.2);
    state.SetLabel(label);
    state.counters["x API"] = ratio;
}

Value fieldValue(uint32_t i, int field) {
    switch (field) {
    case 1: return Value(double(i));
    case 2: return Value(nameOf(i));
    case 3: return Value("123-456-78-90");
    case 4: return Value("Kraków"_cp);
    case 5: return Value(double(i % 100000) / 7.0);
    case 6: return Value(Date::fromYmd(2024, 1 + i % 12, 1 + i % 28));
    default: return Value(i % 2 == 0);
    }
}

// Arg: 0 through the C++ API, 1 by name at every call (DbAppend, FieldPut),
// 2 by name through references found once.
void BM_AppendBy(benchmark::State& state) {
    const int how = static_cast<int>(state.range(0));
    const FunctionRef append("DbAppend"), put("FieldPut");
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WorkAreaSet::current().closeAll();
        const std::string p = folder() + "/byname";
        DbfWorkArea::create(p, contractor());
        useTable(true, p, "", false, false);
        WorkArea& a = WorkAreaSet::current().selectedInUse();
        state.ResumeTiming();
        const auto from = std::chrono::steady_clock::now();
        for (uint32_t i = 1; i <= kRecords; ++i) {
            if (how == 0) {
                a.append(false);
                for (int f = 1; f <= 7; ++f) a.fieldPut(f, fieldValue(i, f));
            } else if (how == 1) {
                callFunction("DbAppend");
                for (int f = 1; f <= 7; ++f) callFunction("FieldPut", double(f), fieldValue(i, f));
            } else {
                append();
                for (int f = 1; f <= 7; ++f) put(double(f), fieldValue(i, f));
            }
        }
        callFunction("DbCommit");
        seconds = since(from);
        state.PauseTiming();
        WorkAreaSet::current().closeAll();
        std::filesystem::remove(p + ".dbf");
        state.ResumeTiming();
    }
    if (how == 0) {
        gApiSeconds["append"] = gApiSeconds["append (references)"] = seconds;
        goal(state, seconds, 1.3, kRecords, "append");
    } else {
        byNameGoal(state, how == 1 ? "append" : "append (references)", seconds, kRecords);
    }
}

// Arg as above: the exclusive scan in record order reading three fields.
void BM_ScanBy(benchmark::State& state) {
    const int how = static_cast<int>(state.range(0));
    WorkArea& a = openBig(false);
    a.setOrderFocus(0);
    const FunctionRef top("DbGoTop"), eof("Eof"), skip("DbSkip"), get("FieldGet");
    double seconds = 0;
    for (auto _ : state) {
        const auto from = std::chrono::steady_clock::now();
        if (how == 0) {
            for (a.goTop(); !a.eof(); a.skip(1)) {
                benchmark::DoNotOptimize(a.fieldGet(1));
                benchmark::DoNotOptimize(a.fieldGet(2));
                benchmark::DoNotOptimize(a.fieldGet(5));
            }
        } else if (how == 1) {
            for (callFunction("DbGoTop"); !callFunction("Eof").asLogical(); callFunction("DbSkip")) {
                benchmark::DoNotOptimize(callFunction("FieldGet", 1.0));
                benchmark::DoNotOptimize(callFunction("FieldGet", 2.0));
                benchmark::DoNotOptimize(callFunction("FieldGet", 5.0));
            }
        } else {
            for (top(); !eof().asLogical(); skip()) {
                benchmark::DoNotOptimize(get(1.0));
                benchmark::DoNotOptimize(get(2.0));
                benchmark::DoNotOptimize(get(5.0));
            }
        }
        seconds = since(from);
    }
    if (how == 0) gApiSeconds["scan"] = gApiSeconds["scan (references)"] = seconds;
    else byNameGoal(state, how == 1 ? "scan" : "scan (references)", seconds, kRecords);
}

// Arg as above: 10^5 exclusive seeks of existing names, after the same seeks once untimed.
void BM_SeekBy(benchmark::State& state) {
    const int how = static_cast<int>(state.range(0));
    WorkArea& a = openBig(false);
    const FunctionRef seek("DbSeek");
    const auto run = [&] {
        std::mt19937 rng(1);
        for (int i = 0; i < 100'000; ++i) {
            const Value key(nameOf(1 + rng() % kRecords));
            if (how == 0) benchmark::DoNotOptimize(a.seek(key, false, false));
            else if (how == 1) benchmark::DoNotOptimize(callFunction("DbSeek", key));
            else benchmark::DoNotOptimize(seek(key));
        }
    };
    run();
    double seconds = 0;
    for (auto _ : state) {
        const auto from = std::chrono::steady_clock::now();
        run();
        seconds = since(from);
    }
    if (how == 0) gApiSeconds["10^5 seeks"] = gApiSeconds["10^5 seeks (references)"] = seconds;
    else byNameGoal(state, how == 1 ? "10^5 seeks" : "10^5 seeks (references)", seconds, 100'000);
    if (how == 0) state.counters["ns/seek"] = seconds * 1e9 / 100'000;
}

// Arg as above: the exclusive walk in the NAZWA order, pages read once before the timing.
void BM_WalkBy(benchmark::State& state) {
    const int how = static_cast<int>(state.range(0));
    WorkArea& a = openBig(false);
    for (a.goTop(); !a.eof(); a.skip(1)) {
    }
    const FunctionRef top("DbGoTop"), eof("Eof"), skip("DbSkip");
    double seconds = 0;
    for (auto _ : state) {
        const auto from = std::chrono::steady_clock::now();
        if (how == 0) {
            for (a.goTop(); !a.eof(); a.skip(1)) {
            }
        } else if (how == 1) {
            for (callFunction("DbGoTop"); !callFunction("Eof").asLogical(); callFunction("DbSkip")) {
            }
        } else {
            for (top(); !eof().asLogical(); skip()) {
            }
        }
        seconds = since(from);
    }
    if (how == 0) gApiSeconds["walk"] = gApiSeconds["walk (references)"] = seconds;
    else byNameGoal(state, how == 1 ? "walk" : "walk (references)", seconds, kRecords);
}

// Each API case runs before its by-name ones.
BENCHMARK(BM_AppendBy)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanBy)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekBy)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkBy)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- memory

// This process's resident memory now, in MB.
double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Exclusive appends with the NAZWA order open and no commit, 3.5 * 10^6 of
// them: the highest resident memory seen in each 10^6, against the goal of
// 150 MB at any count. The whole process counts: run it alone
// (--benchmark_filter=BM_AppendMemory).
void BM_AppendMemory(benchmark::State& state) {
    constexpr uint32_t kAppends = 3'500'000, kSample = 20'000;
    std::vector<double> peak;
    for (auto _ : state) {
        WorkAreaSet::current().closeAll();
        const std::string p = folder() + "/mem";
        DbfWorkArea::create(p, contractor());
        useTable(true, p, "", false, false);
        WorkArea& a = WorkAreaSet::current().selectedInUse();
        selected().createOrder(p + "1", "NAZWA");
        peak.assign((kAppends + 999'999) / 1'000'000, 0);
        for (uint32_t i = 1; i <= kAppends; ++i) {
            a.append(false);
            fill(a, i);
            if (i % kSample == 0) {
                double& top = peak[(i - 1) / 1'000'000];
                top = std::max(top, residentMb());
            }
        }
        a.commit();
        WorkAreaSet::current().closeAll();
        std::filesystem::remove(p + ".dbf");
        std::filesystem::remove(p + "1.ntx");
    }
    std::string label = "peak MB per 10^6 appends:";
    double worst = 0;
    for (std::size_t k = 0; k < peak.size(); ++k) {
        char b[48];
        std::snprintf(b, sizeof b, " %.0f", peak[k]);
        label += b;
        worst = std::max(worst, peak[k]);
        state.counters["MB at " + std::to_string(k + 1) + "e6"] = peak[k];
    }
    char g[80];
    if (worst < 150) std::snprintf(g, sizeof g, "; goal < 150 MB: met");
    else std::snprintf(g, sizeof g, "; goal < 150 MB: missed, %.2fx", worst / 150);
    state.SetLabel(label + g);
}
BENCHMARK(BM_AppendMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    WorkAreaSet::current().closeAll();
    std::filesystem::remove_all(folder());
    return 0;
}
