// The leak checker's options for the demo program a test starts as its other
// workstation: the sanitizer build's suppressions (the font libraries' caches)
// in a file of the test's folder, named in LSAN_OPTIONS while the test runs.
// Options the caller gave stand. The variable is taken away again at the end:
// the file goes with the folder, and a later test in the same process would
// start its programs pointed at a file that is gone, which they fail on.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

extern "C" const char* __lsan_default_suppressions();

namespace kad::test {

class LeakOptions {
public:
    explicit LeakOptions(const std::filesystem::path& folder) {
        if (::getenv("LSAN_OPTIONS")) return;
        const std::filesystem::path supp = folder / "lsan.supp";
        std::ofstream(supp) << __lsan_default_suppressions();
        ::setenv("LSAN_OPTIONS", ("suppressions=" + supp.string()).c_str(), 1);
        own_ = true;
    }
    ~LeakOptions() {
        if (own_) ::unsetenv("LSAN_OPTIONS");
    }
    LeakOptions(const LeakOptions&) = delete;
    LeakOptions& operator=(const LeakOptions&) = delete;

private:
    bool own_ = false;
};

}  // namespace kad::test
