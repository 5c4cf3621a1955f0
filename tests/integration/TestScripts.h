// The Python test servers' scripts, found wherever the sources stand relative
// to the test program and the folder it runs in.
#pragma once

#include <filesystem>
#include <string>

namespace kad::test {

// "core/ftps_server.py" or "integration/smtp_server.py", below tests/.
inline std::filesystem::path testScript(const std::string& relative) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    for (fs::path base : {fs::path(KADMORIA_TESTS_DIR), exe.parent_path().parent_path().parent_path() / "tests",
                          fs::current_path(ec)}) {
        for (int up = 0; up < 4 && !base.empty(); ++up, base = base.parent_path()) {
            for (const fs::path& c : {base / relative, base / "tests" / relative})
                if (fs::exists(c, ec)) return fs::absolute(c, ec);
        }
    }
    return relative;
}

}  // namespace kad::test
