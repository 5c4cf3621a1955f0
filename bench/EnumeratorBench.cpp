// The record enumerator against a plain skip loop over the same tables: 10^6
// records in 10 year fragments, read whole, through a filter and through a key
// prefix; and the protected archive: packing and unpacking "Dane.zip" with AES
// over DBF-like files (KAD_BENCH_ARCHIVE_MB megabytes, 1024 unless given) and
// the password test, which reads one entry.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "access/EnumeratorRekordow.h"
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

// The same tables walked with OtworzZbior, a filter block when given, skip(1).
void plainLoop(benchmark::State& state, const char* filter) {
    Root& r = root();
    const BlockRef block = filter ? compileBlock(filter) : nullptr;
    for (auto _ : state) {
        long count = 0;
        for (int y = 0; y < kYears; ++y) {
            const int n = OtworzZbior(Value(r.data + std::to_string(2015 + y) + "\\ENUMB"), Value(1), Value(), Value());
            WorkArea& a = *WorkAreaSet::current().area(n);
            if (block) a.setFilter(Value(block), filter);
            for (a.goTop(); !a.eof(); a.skip(1)) ++count;
            ZamknijZbior(true);
        }
        benchmark::DoNotOptimize(count);
        state.SetItemsProcessed(state.items_processed() + count);
    }
}

void enumerate(benchmark::State& state, const char* filter, const char* seek) {
    root();
    for (auto _ : state) {
        const Value e = send(ClassObject("EnumeratorRekordow"), "new", "ENUMB");
        if (filter) set(e, "Filtr", Value(filter));
        if (seek) set(e, "Seek", Value(seek));
        long count = 0;
        send(e, "Otworz");
        while (send(e, "Nastepny").toLogical(false)) ++count;
        send(e, "Zamknij");
        benchmark::DoNotOptimize(count);
        state.SetItemsProcessed(state.items_processed() + count);
    }
}

void BM_PlainSkipLoop(benchmark::State& s) { plainLoop(s, nullptr); }
void BM_PlainSkipLoopFiltered(benchmark::State& s) { plainLoop(s, "NUMER % 2 = 0"); }
void BM_Nastepny(benchmark::State& s) { enumerate(s, nullptr, nullptr); }
void BM_NastepnyFiltr(benchmark::State& s) { enumerate(s, "NUMER % 2 = 0", nullptr); }
void BM_NastepnySeek(benchmark::State& s) { enumerate(s, nullptr, "K1-"); }
BENCHMARK(BM_PlainSkipLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nastepny)->Unit(benchmark::kMillisecond);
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

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
