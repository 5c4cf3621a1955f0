// The record enumerator against a plain skip loop over the same tables: 10^6
// records in 10 year fragments, read whole, through a filter and through a key
// prefix, in thread CPU time per record (goal: Nastepny sent by name within
// 1.2x of the loop, read whole and filtered, printed after the run; the C++
// call beside it); and the protected archive: packing and unpacking "Dane.zip" with AES
// over DBF-like files (KAD_BENCH_ARCHIVE_MB megabytes, 1024 unless given) and
// the password test, which reads one entry.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "access/EnumeratorRekordow.h"
#include "bench/RatioVerdict.h"
#include "core/Zip.h"
#include "outside/host/DefaultHost.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/os/DynLib.h"
#include "platform/os/Files.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/DbfWorkArea.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/WinPath.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

constexpr int kYears = 10;
constexpr int kPerYear = 100000;

// A booted host with ten years of ENUMB (KOD C10 by KOD, NUMER N8); removed at exit.
struct Root {
    Root() {
        path = toOsPath(makePrivateTempDir("enumbench"));
        DefaultHostOptions o;
        o.root = path;
        o.dialogMessages = false;
        o.years.clear();
        for (int y = 0; y < kYears; ++y) o.years.push_back(2015 + y);
        DefaultHost::boot(o);
        setMessageHandler([](const MessageRecord&) { return Value(); });
        auto d = std::make_shared<DataDictionary>(*DefaultHost::sampleDictionary());
        d->tables.push_back({"ENUMB", true, false, {{"KOD", 'C', 10, 0, ""}, {"NUMER", 'N', 8, 0, ""}}, {{"KOD", "KOD"}}});
        DataDictionary::install(d);
        data = Publics::get("KatalogKorzenia").toText();
        for (int y = 0; y < kYears; ++y) fill(data + std::to_string(2015 + y) + "\\ENUMB");
    }
    ~Root() {
        WorkAreaSet::current().closeAll();
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // The rows first, then the order built over them.
    static void fill(const std::string& at) {
        XdlTableDef t = xdlTable("ENUMB");
        const auto orders = t.orders;
        t.orders.clear();
        xdlCreateTable(t, at);
        WorkAreaSet& set = WorkAreaSet::current();
        const int n = OtworzZbior(Value(at), Value(0), Value(), Value("E"));
        auto& a = dynamic_cast<DbfWorkArea&>(*set.area(n));
        for (int i = 0; i < kPerYear; ++i) {
            a.append(false);
            a.fieldPut(1, Value("K" + std::to_string(i % 100) + "-" + std::to_string(i)));
            a.fieldPut(2, Value(static_cast<double>(i)));
        }
        a.commit();
        a.createOrder(at + "1.ntx", orders[0].key);
        ZamknijZbior(true);
    }
    fs::path path;
    std::string data;
};

Root& root() {
    static Root r;
    return r;
}

// Thread CPU time: the machine is shared, and a wall clock would measure the
// other programs' share of it.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// CPU nanoseconds per record of the plain loop, by filter (nullptr: none),
// for the enumerator's goal line.
std::map<std::string, double>& plainCost() {
    static std::map<std::string, double> cost;
    return cost;
}

std::string filterName(const char* filter) { return filter ? filter : ""; }

// The same tables walked with OtworzZbior, a filter block when given, skip(1).
void plainLoop(benchmark::State& state, const char* filter) {
    Root& r = root();
    const BlockRef block = filter ? compileBlock(filter) : nullptr;
    double seconds = 0;
    long records = 0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        long count = 0;
        for (int y = 0; y < kYears; ++y) {
            const int n = OtworzZbior(Value(r.data + std::to_string(2015 + y) + "\\ENUMB"), Value(1), Value(), Value());
            WorkArea& a = *WorkAreaSet::current().area(n);
            if (block) a.setFilter(Value(block), filter);
            for (a.goTop(); !a.eof(); a.skip(1)) ++count;
            ZamknijZbior(true);
        }
        seconds += cpuSeconds() - start;
        records += count;
        benchmark::DoNotOptimize(count);
        state.SetItemsProcessed(state.items_processed() + count);
    }
    const double perRecord = seconds * 1e9 / static_cast<double>(std::max(records, 1L));
    plainCost()[filterName(filter)] = perRecord;
    state.counters["cpu_ns/record"] = perRecord;
}

// How the enumerator is reached: a send by name, as the goal has always been
// measured, or its C++ method, the figure without the dispatcher's share.
enum class Call { ByName, Method };

// Labels the enumerator's figure with its ratio to the plain loop of the same
// filter that ran last; the goal lines after the run compare like with like.
void label(benchmark::State& state, const char* filter, const char* seek, Call how, double perRecord) {
    state.counters["cpu_ns/record"] = perRecord;
    const auto plain = plainCost().find(filterName(filter));
    if (seek || plain == plainCost().end() || plain->second <= 0) return;
    char text[120];
    std::snprintf(text, sizeof text, "%s: %.2fx the plain skip loop before it",
                  how == Call::Method ? "as a C++ call (beside the goal)" : "by name", perRecord / plain->second);
    state.SetLabel(text);
}

void enumerate(benchmark::State& state, const char* filter, const char* seek, Call how) {
    root();
    double seconds = 0;
    long records = 0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        const Value e = send(ClassObject("EnumeratorRekordow"), "new", "ENUMB");
        auto* direct = dynamic_cast<EnumeratorRekordow*>(e.asObject().get());
        if (filter) set(e, "Filtr", Value(filter));
        if (seek) set(e, "Seek", Value(seek));
        long count = 0;
        send(e, "Otworz");
        if (how == Call::Method)
            while (direct->Nastepny()) ++count;
        else
            while (send(e, "Nastepny").toLogical(false)) ++count;
        send(e, "Zamknij");
        seconds += cpuSeconds() - start;
        records += count;
        benchmark::DoNotOptimize(count);
        state.SetItemsProcessed(state.items_processed() + count);
    }
    label(state, filter, seek, how, seconds * 1e9 / static_cast<double>(std::max(records, 1L)));
}

void BM_PlainSkipLoop(benchmark::State& s) { plainLoop(s, nullptr); }
void BM_PlainSkipLoopFiltered(benchmark::State& s) { plainLoop(s, "NUMER % 2 = 0"); }
void BM_Nastepny(benchmark::State& s) { enumerate(s, nullptr, nullptr, Call::ByName); }
void BM_NastepnyMethod(benchmark::State& s) { enumerate(s, nullptr, nullptr, Call::Method); }
void BM_NastepnyFiltr(benchmark::State& s) { enumerate(s, "NUMER % 2 = 0", nullptr, Call::ByName); }
void BM_NastepnySeek(benchmark::State& s) { enumerate(s, nullptr, "K1-", Call::ByName); }
BENCHMARK(BM_PlainSkipLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nastepny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NastepnyMethod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSkipLoopFiltered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NastepnyFiltr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NastepnySeek)->Unit(benchmark::kMillisecond);

// ---- the archive

long long archiveBytes() {
    const char* mb = std::getenv("KAD_BENCH_ARCHIVE_MB");
    return (mb && *mb ? std::atoll(mb) : 1024) * 1024 * 1024;
}

// DBF-like files of 16 MB: fixed records of text and digits, compressible the
// way company tables are.
struct Archive {
    Archive() {
        root();  // the host's start sets KatalogProgramu: the archivers' folder comes after it
        fs::path program = programFolder() / "enumbench-program";
        fs::remove_all(program);
        for (const char* lib : {"aZip32.dll", "aUnZip32.dll"}) {
            fs::create_directories(program / "Biblioteki/Archiwizacja");
            fs::copy_file(programFolder() / "Biblioteki/Archiwizacja" / lib, program / "Biblioteki/Archiwizacja" / lib);
        }
        Publics::set("KatalogProgramu", Value(fromOsPath(program)));
        folder = root().path / "Pakuj";
        std::mt19937 rng(7);
        const long long fileBytes = 16LL * 1024 * 1024;
        for (long long done = 0, i = 0; done < archiveBytes(); done += fileBytes, ++i) {
            fs::create_directories(folder / std::to_string(2015 + i % kYears));
            std::ofstream out(folder / std::to_string(2015 + i % kYears) / ("T" + std::to_string(i) + ".dbf"),
                              std::ios::binary);
            std::string record(128, ' ');
            for (long long b = 0; b < fileBytes; b += 128) {
                for (int k = 0; k < 40; ++k) record[static_cast<std::size_t>(k)] = static_cast<char>('A' + rng() % 26);
                for (int k = 40; k < 60; ++k) record[static_cast<std::size_t>(k)] = static_cast<char>('0' + rng() % 10);
                out.write(record.data(), 128);
            }
        }
        std::ofstream(folder / "Wersja.xml") << "<wersja>1</wersja>";
        zip = fromOsPath(root().path / "Dane.zip");
        program_ = program;
    }
    ~Archive() {
        std::error_code ec;
        fs::remove_all(program_, ec);
    }
    fs::path folder, program_;
    std::string zip;
};

Archive& archive() {
    static Archive a;
    return a;
}

void BM_PackDaneZip(benchmark::State& state) {
    Archive& a = archive();
    for (auto _ : state) {
        fs::remove(toOsPath(a.zip));
        if (ZIP({Value(a.zip), Value(fromOsPath(a.folder) + "\\*.*"), Value(false), Value(true), Value(false),
                 Value(false), Value("tajne haslo")}) == 0)
            state.SkipWithError("ZIP failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * archiveBytes());
}

void BM_UnpackDaneZip(benchmark::State& state) {
    Archive& a = archive();
    if (!fs::exists(toOsPath(a.zip)))
        ZIP({Value(a.zip), Value(fromOsPath(a.folder) + "\\*.*"), Value(false), Value(true), Value(false), Value(false),
             Value("tajne haslo")});
    const fs::path target = root().path / "Rozpakuj";
    for (auto _ : state) {
        fs::remove_all(target);
        if (UNZIP({Value(a.zip), Value(fromOsPath(target)), Value(), Value(true), Value(), Value("tajne haslo")}) == 0)
            state.SkipWithError("UNZIP failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * archiveBytes());
}

void BM_PasswordTest(benchmark::State& state) {
    Archive& a = archive();
    if (!fs::exists(toOsPath(a.zip)))
        ZIP({Value(a.zip), Value(fromOsPath(a.folder) + "\\*.*"), Value(false), Value(true), Value(false), Value(false),
             Value("tajne haslo")});
    const fs::path scratch = root().path / "Temp";
    for (auto _ : state) {
        fs::create_directories(scratch);
        if (UNZIP({Value(a.zip), Value(fromOsPath(scratch)), Value("Wersja.xml"), Value(true), Value(),
                   Value("tajne haslo")}) != 1)
            state.SkipWithError("the password test failed");
        fs::remove_all(scratch);
    }
}
BENCHMARK(BM_PackDaneZip)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_UnpackDaneZip)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_PasswordTest)->Unit(benchmark::kMillisecond);

// Keeps each run's CPU nanoseconds per record, by name, for the goal lines.
class Recorder : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perRecord;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const auto c = r.counters.find("cpu_ns/record");
            if (!r.error_occurred && c != r.counters.end()) perRecord[r.benchmark_name()] = c->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// With repetitions (best with --benchmark_enable_random_interleaving on a
// shared machine) each side's median is compared, else the single runs.
void printGoals(const std::map<std::string, double>& t) {
    const auto find = [&](const std::string& name) {
        const auto m = t.find(name + "_median");
        return m != t.end() ? m : t.find(name);
    };
    const auto goal = [&](const char* what, const std::string& ours, const std::string& plain) {
        const auto x = find(ours), y = find(plain);
        if (x == t.end() || y == t.end() || y->second <= 0) return;
        constexpr double kGoal = 1.2;
        std::printf("  goal Nastepny by name <= %.1fx plain skip loop, %s, CPU time per record: %s\n", kGoal, what,
                    kad::bench::ratioVerdict(x->second / y->second, kGoal).c_str());
    };
    std::printf("\nGoals:\n");
    goal("10^6 records in 10 fragments read whole", "BM_Nastepny", "BM_PlainSkipLoop");
    goal("10^6 records in 10 fragments filtered", "BM_NastepnyFiltr", "BM_PlainSkipLoopFiltered");
}

}  // namespace
}  // namespace kad

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    kad::Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    kad::printGoals(recorder.perRecord);
    return 0;
}
