// Access rights: 10^4 checks of rights already registered among 10^5 rows of
// Serwer\KUzytkownikow (goal: at most 2 µs a check; no file opened after the
// first),
// and the CPU a check spends while another thread holds the registration
// lock of Serwer\KUzytkownika for two seconds.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "access/KontrolaUzytkownikow.h"
#include "access/Logowanie.h"
#include "outside/host/DefaultHost.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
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

// Sets up one host with its rights tables on first use and measures KontrolaUzytkownikow::dostep
// in two situations. The first benchmark asks for names already in the table and reports CPU and
// wall time per check. The second asks for a new name while a helper thread keeps a table locked,
// and reports how much CPU the wait takes. Both share the static Root, so the rows are written
// once and stay for the whole run.
constexpr int kRows = 100000;

// Adding 100000 keeps the number at six digits: 0 gives F100000 and 99999 gives F199999. The rows
// and the checks both take their names from here, so they match exactly.
std::string function(int i) { return "Otworzenie okna \"F" + std::to_string(100000 + i) + "\""; }

// A booted network host whose user "jan" has kRows rights registered; removed at exit.
struct Root {
    // The order matters: the host is booted before its data path is read, and the folder exists
    // before tables are created in it.
    Root() {
        path = toOsPath(makePrivateTempDir("rightsbench"));
        DefaultHostOptions o;
        o.root = path;
        o.dialogMessages = false;
        DefaultHost::boot(o);
        // Answers a message with an empty value, so that none waits for a user during the run.
        setMessageHandler([](const MessageRecord&) { return Value(); });
        fs::create_directories(path / "Dane" / "Serwer");
        // Table names are joined straight onto this text, so it has to end with a separator.
        data = Publics::get("KatalogKorzenia").toText();
        xdlCreateTable(xdlTable("SERWER"), data + "Serwer\\Serwer");
        append(data + "Serwer\\Serwer", 1, [](WorkArea& a, int) {
            a.fieldPut(a.fieldPos("NAZWA"), Value("NADAWAJ UPRAWNIENIA"));
            a.fieldPut(a.fieldPos("WARTOSC"), Value("T"));
        });
        xdlCreateTable(xdlTable("KUZYTKOWNIKA"), data + "Serwer\\KUzytkownika");
        xdlCreateTable(xdlTable("KGRUP"), data + "Serwer\\KGrup");
        xdlCreateTable(xdlTable("KUZYTKOWNIKOW"), data + "Serwer\\KUzytkownikow");
        append(data + "Serwer\\KUzytkownikow", kRows, [](WorkArea& a, int i) {
            a.fieldPut(a.fieldPos("UZYTK"), Value("jan"));
            a.fieldPut(a.fieldPos("FUNKCJA"), Value(function(i)));
            a.fieldPut(a.fieldPos("DOSTEP"), Value("T"));
        });
        Logowanie::staticClass().classObject();
        Logowanie::staticClass().classVar("cUzytkownik") = Value(Fill("jan", 25));
        set(ClassObject("Siec"), "wersjaSieciowa", Value(true));
    }
    ~Root() {
        // The rights control is ended and the work areas closed before the folder with their
        // tables is deleted.
        KontrolaUzytkownikow::zakoncz();
        WorkAreaSet::current().closeAll();
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // Opens the table at `at`, appends `rows` rows and lets `fill` write each, passing its index
    // from 0. The commit comes once, after the last row, and then the table is closed.
    template <class F>
    static void append(const std::string& at, int rows, F fill) {
        const int n = OtworzZbior(Value(at), Value(), Value(), Value());
        WorkArea& a = *WorkAreaSet::current().area(n);
        for (int i = 0; i < rows; ++i) {
            a.append(false);
            fill(a, i);
        }
        a.commit();
        ZamknijZbior(true);
    }
    fs::path path;
    std::string data;
};

Root& root() {
    static Root r;
    return r;
}

// Looks at areas 1 to 64 of the current set; an area numbered higher would not be counted.
int areasInUse() {
    int n = 0;
    for (int i = 1; i <= 64; ++i) n += WorkAreaSet::current().area(i) ? 1 : 0;
    return n;
}

// CPU time of the calling thread alone, in microseconds: 1 s and 500000 ns give 1000500.
double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void BM_RegisteredRightAmongManyRows(benchmark::State& state) {
    root();
    // The first check opens the tables and finds where the user's rows lie.
    KontrolaUzytkownikow::dostep(Value(function(0)));
    // Taken after the first check, so the tables it opened are not counted. The counter below is 0
    // when later checks open nothing more.
    const int open = areasInUse();
    // The check's own CPU time, as the goal is stated; the wall time beside
    // it also holds whatever else the machine ran meanwhile.
    const double cpu0 = threadCpuMicros();
    const auto t0 = std::chrono::steady_clock::now();
    int i = 0;
    for (auto _ : state) {
        // 7919 shares no factor with 100000, so the 10000 checks ask for 10000 different rights,
        // scattered over the table: rows 0, 7919, 15838, and at i = 13 row 2947. The product stays
        // near 79 million, well within int. Building the name is part of the measured time.
        benchmark::DoNotOptimize(KontrolaUzytkownikow::dostep(Value(function((i * 7919) % kRows))));
        ++i;
    }
    const double wall = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = threadCpuMicros() - cpu0;
    state.counters["areas_opened_after_first"] = areasInUse() - open;
    state.counters["us_per_check"] = cpu / static_cast<double>(state.iterations());
    state.counters["wall_us_per_check"] = wall / static_cast<double>(state.iterations());
    state.counters["goal_us"] = 2;
}
BENCHMARK(BM_RegisteredRightAmongManyRows)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// User and system time of the whole process, helper threads included, unlike threadCpuMicros.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void BM_CpuWhileANewRightWaitsTwoSecondsForTheLock(benchmark::State& state) {
    // Calling root() here finishes the setup before the helper thread starts. The text is captured
    // by reference and outlives that thread, which is joined within the loop.
    const std::string lockTable = root().data + "Serwer\\KUzytkownika";
    int round = 0;
    for (auto _ : state) {
        std::thread holder([&] {
            OtworzZbior(Value(lockTable), Value(0), Value(), Value());
            WorkArea& a = WorkAreaSet::current().selectedInUse();
            a.fileLock();
            std::this_thread::sleep_for(std::chrono::seconds(2));
            a.unlockAll();
            WorkAreaSet::current().closeAll();
        });
        // Gives the helper time to open the table and take the lock, so the check finds it held.
        // About 1.9 s of the two seconds then remain, and wait_s should be close to that.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const double cpu0 = cpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        // The number makes the name new in each round; a right registered earlier would not need
        // the lock.
        KontrolaUzytkownikow::dostep(Value("Nowe uprawnienie " + std::to_string(round++)));
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // For example, 0.019 s of CPU over a wait of 1.9 s is 1 percent. A loop that spins while
        // waiting would come near 100.
        state.counters["cpu_percent"] = 100 * (cpuSeconds() - cpu0) / wall;
        state.counters["wait_s"] = wall;
        // Joined before the next round, so that no earlier lock is still held and the thread
        // object may be destroyed.
        holder.join();
    }
}
BENCHMARK(BM_CpuWhileANewRightWaitsTwoSecondsForTheLock)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
