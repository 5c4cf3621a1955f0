// The goal lines of the browse benchmarks, printed after the runs: each goal
// with its size, its measure (the CPU time of one operation as Google
// Benchmark gives it), whether the live display was on, and "met" or
// "missed, N.NNx". Asked for the live display (KADMORIA_DISPLAY=gtk), the
// benchmarks run first headless and then again with the display open, in the
// same process and under the same load, so that the display's cost is given
// as its ratio to the headless run beside the figures themselves.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/display/GtkDisplay.h"

namespace kad::benchgoal {

// One goal: the run it reads (Google Benchmark's name, arguments included),
// what that run is, the limit in microseconds for one of the `per`
// operations an iteration makes, and the runs it holds for. A goal with
// `displayRatio` holds for the display run against the headless one
// instead: at most that many times the headless CPU time.
struct Goal {
    std::string run;
    std::string what;
    double limit = 0;
    double per = 1;
    enum Holds { Both, Headless, Display } holds = Both;
    double displayRatio = 0;
};

// Whether the runs now going are the ones with the live display.
inline bool displayOn() { return GtkDisplay::isOpen(); }

namespace detail {

// The console's lines as usual; each run's CPU time kept by name and by
// display, the median of its repetitions read.
class Keeper : public benchmark::ConsoleReporter {
public:
    bool display = false;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times_[{r.run_name.str(), display}].push_back(r.GetAdjustedCPUTime() * 1e6 /
                                                              benchmark::GetTimeUnitMultiplier(r.time_unit));
        ConsoleReporter::ReportRuns(runs);
    }
    // The median CPU time of a run in microseconds, or a negative number when it did not run.
    double cpu(const std::string& run, bool withDisplay) const {
        auto it = times_.find({run, withDisplay});
        if (it == times_.end() || it->second.empty()) return -1;
        std::vector<double> t = it->second;
        std::sort(t.begin(), t.end());
        return t.size() % 2 ? t[t.size() / 2] : (t[t.size() / 2 - 1] + t[t.size() / 2]) / 2;
    }

private:
    std::map<std::pair<std::string, bool>, std::vector<double>> times_;
};

inline std::string verdict(double value, double limit) {
    if (value < limit) return "met";
    char text[48];
    std::snprintf(text, sizeof text, "missed, %.2fx", value / limit);
    return text;
}

}  // namespace detail

// Runs the benchmarks (twice with the display asked for: headless, then with
// it open) and prints the goal lines; answers the program's exit status.
inline int runWithGoals(int argc, char** argv, const std::vector<Goal>& goals) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const bool withDisplay = GtkDisplay::askedForByEnvironment();
    // The first window would open the display: the headless runs go first.
    if (withDisplay) ::unsetenv("KADMORIA_DISPLAY");
    detail::Keeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    if (withDisplay) {
        ::setenv("KADMORIA_DISPLAY", "gtk", 1);
        if (!GtkDisplay::open()) {
            std::fprintf(stderr, "the live display cannot be opened: only the headless runs were made\n");
            benchmark::Shutdown();
            return 1;
        }
        keeper.display = true;
        benchmark::RunSpecifiedBenchmarks(&keeper);
    }
    std::printf("\n");
    for (const Goal& g : goals) {
        const double off = keeper.cpu(g.run, false) / g.per, on = keeper.cpu(g.run, true) / g.per;
        if (g.displayRatio > 0) {
            if (off <= 0 || on < 0) continue;
            const double ratio = on / off;
            std::printf("goal %s, %s, display on against off: %.2fx of headless (%.4g against %.4g us CPU), "
                        "goal <= %.2fx: %s\n",
                        g.run.c_str(), g.what.c_str(), ratio, on, off, g.displayRatio,
                        ratio <= g.displayRatio ? "met" : detail::verdict(ratio, g.displayRatio).c_str());
            continue;
        }
        for (const bool display : {false, true}) {
            const double value = display ? on : off;
            if (value <= 0 || (display && g.holds == Goal::Headless) || (!display && g.holds == Goal::Display)) continue;
            std::printf("goal %s, %s, display %s: %.4g us CPU, goal < %g us: %s\n", g.run.c_str(), g.what.c_str(),
                        display ? "on" : "off", value, g.limit, detail::verdict(value, g.limit).c_str());
        }
    }
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}

}  // namespace kad::benchgoal
