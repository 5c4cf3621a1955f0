// Data access: a reused table context's otworz/zamknij pair, a server setting
// read (one seek, no open after the first), the CPU a process spends while it
// waits 10 s for a network section another thread holds, and how much the
// process grows over 100 000 section entries and leaves (each starts a wait
// thread), which should stay flat.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "access/KontekstZbioru.h"
#include "access/SekcjaSieciowa.h"
#include "access/UstawieniaSerwera.h"
#include "outside/host/DefaultHost.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "platform/os/Files.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/WinPath.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// A booted host on a private root with the tables made; removed at exit.
struct Root {
    // The order matters: the host is booted before the public is read, and the directories exist
    // before tables are made in them. KatalogKorzenia is joined to the table paths without a
    // separator, so its text has to end with one.
    Root() {
        path = toOsPath(makePrivateTempDir("accessbench"));
        DefaultHostOptions o;
        o.root = path;
        o.dialogMessages = false;
        DefaultHost::boot(o);
        // Messages get an empty answer, so none of them stops a run to wait for a user.
        setMessageHandler([](const MessageRecord&) { return Value(); });
        fs::create_directories(path / "Dane" / "Serwer");
        data = Publics::get("KatalogKorzenia").toText();
        fill("KLIENT", xdlTablePath(xdlTable("KLIENT"), data, ""), "NAZWA", "K");
        fill("SERWER", data + "Serwer\\Serwer", "NAZWA", "USTAWIENIE ");
        xdlCreateTable(xdlTable("SEKCJE"), data + "Serwer\\Sekcje");
        xdlCreateTable(xdlTable("SEKCJA"), data + "Serwer\\Sekcja");
    }
    // Tables are closed before their directory is deleted, and a failed deletion is reported in ec
    // rather than thrown out of the destructor.
    ~Root() {
        WorkAreaSet::current().closeAll();
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // Makes the table, then writes 100 records numbered 100 to 199 after the prefix. With "K", i =
    // 50 writes K150, the key the context benchmark asks for. The area is committed and closed
    // again, so the benchmarks do their own opening.
    static void fill(const char* table, const std::string& at, const char* field, const std::string& prefix) {
        xdlCreateTable(xdlTable(table), at);
        const int n = OtworzZbior(Value(at), Value(), Value(), Value());
        WorkArea& a = *WorkAreaSet::current().area(n);
        for (int i = 0; i < 100; ++i) {
            a.append(false);
            a.fieldPut(a.fieldPos(field), Value(prefix + std::to_string(100 + i)));
        }
        a.commit();
        ZamknijZbior(true);
    }
    fs::path path;
    std::string data;
};

// The first benchmark to call this boots the host; later ones share it, and the static's
// destructor cleans up at exit.
Root& root() {
    static Root r;
    return r;
}

void BM_ContextPairOnAReusedContext(benchmark::State& state) {
    root();
    // An untimed pair comes first, so the loop measures reuse and not the first opening.
    KontekstZbioru::otworz(Value("KLIENT"));
    KontekstZbioru::zamknij();
    for (auto _ : state) {
        benchmark::DoNotOptimize(KontekstZbioru::otworz(Value("KLIENT"), Value(1), Value("K150")));
        KontekstZbioru::zamknij();
    }
}
BENCHMARK(BM_ContextPairOnAReusedContext)->Iterations(100000);

void BM_ServerSettingRead(benchmark::State& state) {
    root();
    // The untimed read takes the cost of the first open out of the loop.
    UstawieniaSerwera::pobierz(Value("USTAWIENIE 150"));
    for (auto _ : state) benchmark::DoNotOptimize(UstawieniaSerwera::pobierz(Value("USTAWIENIE 150")));
}
BENCHMARK(BM_ServerSettingRead)->Iterations(10000);

// User plus system time of the whole process, so work done by a helper thread during the wait
// counts too. 2 s and 500000 us give 2.5.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The holder is another thread of this process: its work area is its own, and
// record locks exclude each other between areas as between processes.
void BM_CpuWhileWaitingTenSecondsForASection(benchmark::State& state) {
    const std::string sekcje = root().data + "Serwer\\Sekcje";
    set(ClassObject("Siec"), "wersjaSieciowa", Value(true));
    // The section class is shut down and initialised again once wersjaSieciowa is true, so its
    // start-up runs with that setting.
    SekcjaSieciowa::zakoncz();
    SekcjaSieciowa::staticClass().runInitClass();
    // The holder below locks record 1 of a table that was created without records, so ZAJETA is
    // entered and left once before the holder starts.
    SekcjaSieciowa::wejdz("ZAJETA");
    SekcjaSieciowa::opusc(Value("ZAJETA"));
    for (auto _ : state) {
        std::thread holder([&] {
            OtworzZbior(Value(sekcje), Value(0), Value(), Value());
            WorkArea& a = WorkAreaSet::current().selectedInUse();
            a.recordLock(1);
            std::this_thread::sleep_for(std::chrono::seconds(10));
            a.recordUnlock(1);
            WorkAreaSet::current().closeAll();
        });
        // Gives the holder time to take its lock; otherwise wejdz could get the section at once.
        // The measured wait is therefore about 9.9 s of the holder's 10.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const double cpu0 = cpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        SekcjaSieciowa::wejdz("ZAJETA");
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // CPU time as a share of the wait: 0.099 s used over 9.9 s gives 1.
        state.counters["cpu_percent"] = 100 * (cpuSeconds() - cpu0) / wall;
        state.counters["wait_s"] = wall;
        SekcjaSieciowa::opusc(Value("ZAJETA"));
        // The thread must be joined before it goes out of scope, or its destructor ends the
        // program; the figures are already taken by then.
        holder.join();
    }
    SekcjaSieciowa::zakoncz();
}
BENCHMARK(BM_CpuWhileWaitingTenSecondsForASection)->Iterations(1)->Unit(benchmark::kSecond);

long residentKib() {
    std::ifstream in("/proc/self/status");
    // Six characters skip "VmRSS:", and stol passes over the blanks and stops at the unit, so
    // "VmRSS:  5120 kB" gives 5120. Without such a line the result is -1.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

void BM_MemoryOver100000SectionPairs(benchmark::State& state) {
    root();
    set(ClassObject("Siec"), "wersjaSieciowa", Value(true));
    SekcjaSieciowa::zakoncz();
    SekcjaSieciowa::staticClass().runInitClass();
    constexpr int kWarm = 1000;
    constexpr int kPairs = 100000;
    // Warm-up pairs let first-use allocations happen before the first reading, so they do not
    // count as growth.
    for (int i = 0; i < kWarm; ++i) {
        SekcjaSieciowa::wejdz("PAMIEC");
        SekcjaSieciowa::opusc(Value("PAMIEC"));
    }
    for (auto _ : state) {
        const long before = residentKib();
        for (int i = 0; i < kPairs; ++i) {
            SekcjaSieciowa::wejdz("PAMIEC");
            SekcjaSieciowa::opusc(Value("PAMIEC"));
        }
        const long after = residentKib();
        state.counters["rss_before_kib"] = static_cast<double>(before);
        state.counters["rss_after_kib"] = static_cast<double>(after);
        state.counters["growth_kib"] = static_cast<double>(after - before);
        // Growth is in KiB, hence the 1024: 1000 KiB over 100000 pairs is 10.24 bytes a pair. It
        // is negative when the process shrank.
        state.counters["bytes_per_pair"] = 1024.0 * static_cast<double>(after - before) / kPairs;
    }
    SekcjaSieciowa::zakoncz();
}
// One iteration is enough, as the pairs are repeated inside it and the result is in the counters.
BENCHMARK(BM_MemoryOver100000SectionPairs)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
