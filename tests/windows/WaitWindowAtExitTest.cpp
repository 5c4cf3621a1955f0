// A program that opens a wait window and returns from main at once, while the
// window's thread is still building the window and reading the clock: the
// process must print its result and exit with 0, every time. Run many times,
// several at once, since the window of the fault is narrow.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>
#include "tests/support/Soak.h"

extern char** environ;

namespace kad {
namespace {

namespace fs = std::filesystem;

struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child start() {
    static const std::string exe =
        (fs::read_symlink("/proc/self/exe").parent_path() / "wait_window_then_exit").string();
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    Child c;
    if (posix_spawn(&c.pid, exe.c_str(), &actions, nullptr, argv, environ) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    c.out = pipeEnds[0];
    return c;
}

// What the child printed and its wait status.
std::pair<std::string, int> finish(const Child& c) {
    std::string printed;
    char buf[256];
    for (ssize_t n; (n = read(c.out, buf, sizeof buf)) > 0;) printed.append(buf, static_cast<std::size_t>(n));
    close(c.out);
    int status = -1;
    if (c.pid > 0) waitpid(c.pid, &status, 0);
    return {printed, status};
}

TEST(WaitWindowAtExit, AProgramEndingWithAWaitWindowOpenPrintsItsResultAndExitsCleanly) {
    int crashed = 0, failed = 0, misprinted = 0;
    // 16 runs in the ordinary run, 100 in the soak.
    const int runs = test::rounds(16, 100);
    for (int done = 0; done < runs; done += 4) {
        std::vector<Child> children;
        for (int i = 0; i < 4; ++i) children.push_back(start());
        for (const Child& c : children) {
            ASSERT_GT(c.pid, 0);
            const auto [printed, status] = finish(c);
            if (WIFSIGNALED(status)) ++crashed;
            else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
            if (printed != "O\n") ++misprinted;
        }
    }
    EXPECT_EQ(crashed, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(misprinted, 0);
}

}  // namespace
}  // namespace kad
