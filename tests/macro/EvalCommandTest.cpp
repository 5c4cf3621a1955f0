// `kadmoria eval` as a shell user runs it: results as UTF-8 lines, errors on stderr
// with exit code 1, bad usage with 2.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A code of -1 means the command did not end by a normal exit, which keeps it apart from the exit
// codes the tests expect.
struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

// The tool is looked for beside the running test binary, found through the /proc link, so the
// working directory of the test run does not matter.
std::filesystem::path tool() { return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kadmoria"; }

std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    // Nothing can be escaped inside single quotes, so a quote in the text closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

ToolRun run(const std::vector<std::string>& args) {
    // popen in "r" mode carries only stdout, so stderr goes through a file. The process id in its
    // name keeps test processes running side by side from overwriting each other's errors.
    const std::filesystem::path errFile =
        std::filesystem::temp_directory_path() / ("kad_eval_err_" + std::to_string(getpid()));
    std::string cmd = shellQuoted(tool().string()) + " eval";
    for (const auto& a : args) cmd += " " + shellQuoted(a);
    cmd += " 2>" + shellQuoted(errFile.string());
    ToolRun r;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    // pclose waits for the command to end, so the error file is read only after it has been fully
    // written.
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    std::filesystem::remove(errFile);
    return r;
}

class EvalCommand : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(tool())) GTEST_SKIP() << "the kadmoria tool is not built";
    }
};

TEST_F(EvalCommand, PrintsEachResultOnItsOwnLine) {
    const ToolRun r = run({"1+2*3", "\"ab\"+\"cd\"", "Upper(\"zażółć\")", "{|x| x*2}:eval(21)", "IIf(.T., \"tak\", \"nie\")",
                       "Len({1,2,3})"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "7\nabcd\nZAŻÓŁĆ\n42\ntak\n3\n");
}

TEST_F(EvalCommand, PublicsAreDeclaredFirstAndKeptBetweenExpressions) {
    // The text after = is itself an expression, so y starts as 42. The two declarations print
    // nothing, and x, declared without a value, gets its 5 from the first expression.
    const ToolRun r = run({"--public", "x", "--public", "y=40+2", "x := 5", "x*2", "y"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "5\n10\n42\n");
}

TEST_F(EvalCommand, RuntimeErrorsExitOne) {
    // "1 +" fails to compile while the other two fail when run; all three must end with the same
    // exit code and the same prefix.
    for (const char* text : {"1/0", "Brak()", "1 +"}) {
        const ToolRun r = run({text});
        EXPECT_EQ(r.code, 1) << text;
        EXPECT_EQ(r.err.rfind("Błąd: ", 0), 0u) << text << ": " << r.err;
    }
    const ToolRun zero = run({"1/0"});
    EXPECT_NE(zero.err.find("Dzielenie przez zero"), std::string::npos) << zero.err;
    // Results before the failing expression are printed.
    EXPECT_EQ(run({"1", "Brak()", "2"}).out, "1\n");
}

TEST_F(EvalCommand, BadUsageExitsTwo) {
    EXPECT_EQ(run({}).code, 2);
    EXPECT_EQ(run({"--bogus", "1"}).code, 2);
    EXPECT_EQ(run({"--public"}).code, 2);
    // A declaration alone is not enough: with no expression to evaluate, the call counts as bad
    // usage.
    EXPECT_EQ(run({"--public", "x"}).code, 2);
    const ToolRun help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--public NAZWA[=WYRAŻENIE]"), std::string::npos);
}

}  // namespace
