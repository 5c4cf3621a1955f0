// Running programs: arguments reach the child exactly as given (no shell
// ever parses them), 1250 text arrives as UTF-8, a secret goes on standard
// input, and the exit code comes back. The child is tests/helpers/echo_args,
// built next to this test program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/os/Process.h"
#include "platform/text/CodePage.h"
#include "platform/text/WinPath.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

using testfiles::ansi;
using testfiles::readOs;

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        echo_ = fromOsPath(fs::canonical("/proc/self/exe").parent_path() / "echo_args");
        ASSERT_TRUE(fs::exists(toOsPath(echo_))) << "echo_args is built with the tests";
    }
    // An argument is what the child sees: an OS path, ASCII here, so 1250 too.
    std::string out() const { return (dir_ / "out.bin").string(); }

    test::TempFolder folder_{"kad_process"};
    const fs::path dir_ = folder_.path();
    std::string echo_;
};

TEST_F(ProcessTest, ArgumentsReachTheChildUnchangedAndTheExitCodeComesBack) {
    const std::string tricky = "a \"b\"; c  d & $HOME `x` | y";
    const int code = RunShell({echo_, out(), "7", tricky, "", ansi("żółw")});
    EXPECT_EQ(code, 7);
    using namespace std::string_literals;
    EXPECT_EQ(readOs(dir_ / "out.bin"), tricky + "\0"s + "\0"s + "żółw" + "\0"s);
}

TEST_F(ProcessTest, StandardInputCarriesTheSecretAndIsEmptyOtherwise) {
    EXPECT_EQ(RunShell({echo_, out(), "0", "-p"}, true, true, "tajne hasło\n"), 0);
    EXPECT_EQ(readOs(dir_ / "out.bin"), std::string("-p", 3) + "tajne hasło\n");
    // Without input text the child reads an empty input and does not wait.
    EXPECT_EQ(RunShell({echo_, out(), "0"}), 0);
    EXPECT_EQ(readOs(dir_ / "out.bin"), "");
}

TEST_F(ProcessTest, ProgramsThatCannotBeStartedGiveMinusOne) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"echo_args", out(), "0"},           // relative: would depend on the current folder
        {"C:echo_args", out(), "0"},         // drive-relative
        {"Q:\\bin\\echo_args", out(), "0"},  // unmapped drive
        {fromOsPath(dir_ / "brak"), out(), "0"},
        {echo_, out(), std::string("a\0b", 3)},
    };
    for (const auto& argv : cases) EXPECT_EQ(RunShell(argv), -1) << (argv.empty() ? "" : argv[0]);
    EXPECT_FALSE(fs::exists(dir_ / "out.bin"));
}

TEST_F(ProcessTest, ASignalEndingTheChildIsReported) {
    EXPECT_EQ(RunShell({"/bin/sh", "-c", "kill -KILL $$"}), 128 + 9);
}

TEST_F(ProcessTest, WithoutWaitingTheChildStillRunsAndGetsItsInput) {
    ASSERT_EQ(RunShell({echo_, out(), "3", "x"}, false, true, "wejście"), 0);
    const std::string expected = std::string("x\0", 2) + "wejście";
    for (int i = 0; i < 500 && readOs(dir_ / "out.bin") != expected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(readOs(dir_ / "out.bin"), expected);
}

}  // namespace
}  // namespace kad
