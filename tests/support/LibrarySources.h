// The library's own sources (.cpp and .h) for the tests that scan its code:
// every top folder but the tests, tools, benchmarks, examples, scripts and
// build folders (a folder named build* or holding a CMakeCache.txt) around it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

namespace kad::test {

// Calls visit(path relative to the source tree, file text) for each source;
// answers how many it read.
inline std::size_t forEachLibrarySource(const std::function<void(const std::string&, const std::string&)>& visit) {
    namespace fs = std::filesystem;
    const fs::path root = KADMORIA_SOURCE_DIR;
    const std::vector<std::string> skipped{"tests", "tools", "bench", "examples", "scripts", "cmake"};
    std::size_t files = 0;
    for (const fs::directory_entry& top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || name.empty() || name[0] == '.' || name.rfind("build", 0) == 0 ||
            fs::exists(top.path() / "CMakeCache.txt") ||
            std::find(skipped.begin(), skipped.end(), name) != skipped.end())
            continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(top.path())) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++files;
            visit(fs::relative(e.path(), root).generic_string(), testfiles::readOs(e.path()));
        }
    }
    return files;
}

}  // namespace kad::test
