// The record tools at size: the search dialog's row scan over a DBF table of
// 10^6 rows with its progress window open, in rows per second against the goal
// of 200 000, and the attachments listing of one record in a folder of 50 000
// files against the goal of 50 ms. Run by hand: bench_RecordToolsBench;
// Release build, no sanitizers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "editors/OknoSzukania.h"
#include "editors/OknoZZalacznikami.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/table/TableFunctions.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/WinPath.h"

using namespace kad;

namespace {

// Builds its own data on disk, drives the two tools through their classes and turns the measured
// time into a "met" or "missed" label. Both benchmarks put their data in one temporary folder that
// lasts until the program exits. Each keeps its own stopwatch around the one call under test, so
// the label's figure leaves out the setup that the library's timing of a loop may include.
constexpr int kRows = 1'000'000;
constexpr int kFiles = 50'000;

// One column of a DbCreate structure: name, type, length and zero decimals.
Value row(const char* n, const char* t, double l) { return Value(makeArray({Value(n), Value(t), Value(l), Value(0)})); }

struct Folder {
    Folder() {
        // A writable array, because mkdtemp puts the chosen name in place of the X's.
        char tmpl[] = "/tmp/kadbenchrecXXXXXX";
        path = mkdtemp(tmpl);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// Made at the first call and removed at exit, so later calls and both benchmarks get the same
// path.
const Folder& folder() {
    static const Folder f;
    return f;
}

// A table whose only row holding "szukany" is the first, so a search from it is a full pass.
int openTable() {
    // The million rows are appended once. Later calls skip this block and just open the finished
    // table again.
    static const std::string path = [] {
        const std::string p = folder().path + "/wiersze";
        callFunction("DbCreate", Value(p), Value(makeArray({row("NAZWA", "C", 20)})));
        useTable(true, p, "WIERSZE", false, false);
        for (int i = 1; i <= kRows; ++i) {
            callFunction("DbAppend");
            callFunction("FieldPut", Value(1), Value(i == 1 ? "szukany" : "inny wiersz"));
        }
        callFunction("DbCommit");
        WorkAreaSet::current().closeAll();
        return p;
    }();
    // Areas left from an earlier call are closed first, so the table is opened afresh under its
    // alias.
    WorkAreaSet::current().closeAll();
    useTable(true, path, "WIERSZE", true, true);
    return static_cast<int>(callFunction("Select").toNumber(0));
}

void BM_RowScan(benchmark::State& state) {
    GuiGuard g;
    Screen::resetForTests();
    const int area = openTable();
    double rows = 0;
    double seconds = 0;
    for (auto _ : state) {
        // Back to the first row, the one with the searched text, before the next search window is
        // made.
        callFunction("DbGoTop");
        const Value w = send(ClassObject("OknoSzukania"), "new", Value(makeArray({Value("NAZWA")})),
                             Value(makeArray({Value("Nazwa")})), Value(area));
        send(get(w, "Pole").asArray()->get(1), "ustawDana", Value("szukany"));
        // The clock covers Znajdz alone; making the window, filling its field and destroying it
        // stay outside.
        const auto from = std::chrono::steady_clock::now();
        send(w, "Znajdz");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        rows += kRows;
        send(w, "destroy");
    }
    // Three passes of 4 s in total 12 s give 3000000 / 12 = 250000 rows/s, which is "met".
    const double perSecond = rows / seconds;
    char label[160];
    std::snprintf(label, sizeof label, "goal >= 200000 rows/s: %s (%.0f rows/s)", perSecond >= 200000 ? "met" : "missed",
                  perSecond);
    state.SetLabel(label);
    state.counters["rows/s"] = perSecond;
    WorkAreaSet::current().closeAll();
}
// The count is fixed because a pass covers a million rows; left to itself, the library would
// choose the number of passes.
BENCHMARK(BM_RowScan)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Listing(benchmark::State& state) {
    GuiGuard g;
    Screen::resetForTests();
    const std::string root = folder().path + "/korzen";
    const std::filesystem::path kind = std::filesystem::path(root) / "Dokumenty" / "Faktury";
    std::filesystem::create_directories(kind);
    // Creates empty files, each closed at the end of its statement. The leading number is i %
    // 5000, so record 15 gets ten of them: 15-plik15.pdf, 15-plik5015.pdf and so on up to
    // 15-plik45015.pdf. Numbers such as 150 and 1500 begin with the same digits, and the listing
    // has to tell them apart.
    for (int i = 0; i < kFiles; ++i) std::ofstream(kind / (std::to_string(i % 5000) + "-plik" + std::to_string(i) + ".pdf"));
    Publics::set("KatalogKorzenia", Value(fromOsPath(root)));
    Publics::set("RokKsiegowy", Value(2020));
    const Value okno = send(ClassObject("OknoModalne"), "new", pairOf(400, 200), Value("Faktura"));
    send(okno, "create");
    auto z = std::make_shared<OknoZZalacznikami>();
    send(Value(z), "dodajZalaczniki", okno, Value("Faktury"), Value(false), Value("15"), pairOf(10, 10));
    double seconds = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const auto from = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(z->pobierzZalaczniki());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        ++n;
    }
    // Mean over the listings: 0.6 s for 20 of them is 30 ms, which is "met".
    const double ms = seconds / static_cast<double>(n) * 1e3;
    char label[160];
    std::snprintf(label, sizeof label, "goal < 50 ms per listing: %s (%.1f ms)", ms < 50 ? "met" : "missed", ms);
    state.SetLabel(label);
    send(okno, "destroy");
}
BENCHMARK(BM_Listing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
