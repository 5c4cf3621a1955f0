// What the demo's two benchmarks share: the data folder the host boots on,
// and the run that prints, for each benchmark, the ratio of its time over the
// register of 100 000 contractors to its time over the one of 100.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "outside/host/DefaultHost.h"

namespace kad::demobench {

// A fresh folder of this process under the temporary one, the host booted on it.
inline std::filesystem::path boot(const std::string& prefix, DefaultHostOptions o) {
    const std::filesystem::path d = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    o.root = d;
    DefaultHost::boot(o);
    return d;
}

// Keeps each run's time per iteration, for the ratios printed at the end.
class Ratios : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.iterations > 0) perIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perIteration;
};

// Runs the benchmarks, prints the ratio of each named one (`goal` after it,
// when given), closes the host down and removes its folder.
inline int run(int argc, char** argv, std::initializer_list<const char*> names, const char* goal,
               const std::filesystem::path& root) {
    benchmark::Initialize(&argc, argv);
    Ratios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : names) {
        const auto big = reporter.perIteration.find(std::string(name) + "/100000");
        const auto small = reporter.perIteration.find(std::string(name) + "/100");
        if (big == reporter.perIteration.end() || small == reporter.perIteration.end() || small->second <= 0) continue;
        std::printf("%s: 100 000 records / 100 records = %.2f%s\n", name, big->second / small->second, goal);
    }
    DefaultHost::closeDown();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    benchmark::Shutdown();
    return 0;
}

}  // namespace kad::demobench
