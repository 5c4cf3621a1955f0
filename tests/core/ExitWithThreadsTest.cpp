// A program that ends right after its first trace line, while the trace
// window's thread is still starting: every thread the library started must be
// stopped before the runtime's static state goes, at a return from main and at
// AppQuit alike. Run many times, several at once, since the window of the
// fault is narrow: 16 runs a mode in the ordinary run, 120 in the soak.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Soak.h"

extern char** environ;

namespace kad {
namespace {

namespace fs = std::filesystem;

class ExitWithThreads : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kadexitXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        fs::create_directories(root_ / "Program" / "Raporty");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    pid_t start(const char* mode) const {
        const std::string exe = (fs::read_symlink("/proc/self/exe").parent_path() / "trace_then_exit").string();
        std::string root = root_.string(), m = mode;
        char* argv[] = {const_cast<char*>(exe.c_str()), root.data(), m.data(), nullptr};
        pid_t pid = 0;
        return posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) == 0 ? pid : -1;
    }

    // The wait statuses of `runs` runs, `together` of them at a time.
    std::vector<int> runMany(const char* mode, int runs, int together) const {
        std::vector<int> statuses;
        for (int done = 0; done < runs; done += together) {
            std::vector<pid_t> pids;
            for (int i = 0; i < together; ++i) pids.push_back(start(mode));
            for (pid_t pid : pids) {
                int status = -1;
                if (pid > 0) waitpid(pid, &status, 0);
                statuses.push_back(status);
            }
        }
        return statuses;
    }

    fs::path root_;
};

TEST_F(ExitWithThreads, EndingRightAfterTheFirstTraceLineNeverCrashes) {
    for (const char* mode : {"return", "quit"}) {
        int crashed = 0, failed = 0;
        for (int status : runMany(mode, test::rounds(16, 120), 8)) {
            if (WIFSIGNALED(status)) ++crashed;
            else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        }
        EXPECT_EQ(crashed, 0) << mode;
        EXPECT_EQ(failed, 0) << mode;
    }
    EXPECT_TRUE(fs::exists(root_ / "Program" / "Raporty" / "TraceK.log"));
}

}  // namespace
}  // namespace kad
