// File digests against sha256sum on the same file (100 MB, and 1 GB when
// KADMORIA_BENCH_GB is set), with the peak memory the one-read digest costs,
// and a serializer round trip of an object tree with 10 000 members.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "formats/FileSignature.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/text/WinPath.h"

namespace {

namespace fs = std::filesystem;

// Times file digests and a serializer round trip. The digest benchmarks take their size in
// megabytes, get a patterned file of that size from the temporary folder, hash it in the timed
// loop and then run sha256sum once on the same file for comparison. The file is kept for later
// runs and written again only when its size is wrong, so a changed pattern needs the old file
// deleted. The round trip uses no file: it turns a tree in memory into a document and back.
fs::path bigFile(std::size_t megabytes) {
    const fs::path p = fs::temp_directory_path() / ("kad_digest_" + std::to_string(megabytes) + ".bin");
    if (fs::exists(p) && fs::file_size(p) == megabytes << 20) return p;
    std::ofstream out(p, std::ios::binary);
    std::string block(1 << 20, '\0');
    // 131 is odd, so the pattern runs through all 256 byte values before it repeats; it starts 7,
    // 138, 13.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131 + 7);
    for (std::size_t i = 0; i < megabytes; ++i) out.write(block.data(), static_cast<std::streamsize>(block.size()));
    return p;
}

double sha256sumSeconds(const fs::path& p) {
    const auto start = std::chrono::steady_clock::now();
    const std::string cmd = "sha256sum '" + p.string() + "' >/dev/null";
    // The time includes starting the shell and the program. A failed command gives -1, which then
    // shows up as the counter's value.
    if (std::system(cmd.c_str()) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void digest(benchmark::State& state) {
    const fs::path p = bigFile(static_cast<std::size_t>(state.range(0)));
    const std::string name = kad::fromOsPath(p);
    for (auto _ : state) benchmark::DoNotOptimize(kad::FileSignature::generateSignature(name));
    rusage usage{};
    // Linux gives ru_maxrss in kilobytes. It is the peak of the whole process so far and never
    // falls, so a run also shows the memory of larger work done before it.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["sha256sum_s"] = sha256sumSeconds(p);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) * (1 << 20));
}
BENCHMARK(digest)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

void digestGigabyte(benchmark::State& state) {
    // Any value of the variable will do, as only its presence is tested. The check comes before
    // digest so that a skipped run doesn't write the 1 GB file.
    if (!std::getenv("KADMORIA_BENCH_GB")) {
        state.SkipWithError("set KADMORIA_BENCH_GB=1 to digest a 1 GB file");
        return;
    }
    digest(state);
}
BENCHMARK(digestGigabyte)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(1);

// 10 000 texts in 100 arrays of 100: the size of a large declaration's tree.
void serializeRoundTrip(benchmark::State& state) {
    using namespace kad;
    ArrayRef rows = makeArray();
    for (int r = 0; r < 100; ++r) {
        ArrayRef row = makeArray();
        for (int c = 0; c < 100; ++c) row->add(Value("pozycja " + std::to_string(r * 100 + c)));
        rows->add(Value(row));
    }
    const Value tree(rows);
    // The tree is built once outside the timing, while a new serializer is made in each pass and
    // counts towards it.
    for (auto _ : state) {
        const Value s = send(ClassObject("XMLSerializator"), "new");
        const Value doc = send(s, "Serializuj", tree);
        benchmark::DoNotOptimize(send(s, "Deserializuj", doc));
    }
}
BENCHMARK(serializeRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
