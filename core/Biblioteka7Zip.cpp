// Running the 7-Zip tool for the two command forms. The tool reads a password
// from its standard input only when it needs one: packing asks for it because
// of "-p", unpacking when it meets an encrypted archive, so an unprotected
// archive ignores what it was given. A failed unpacking is told apart from a
// password failure by testing the archive with no input at all: an archive
// that needs a password then stops at the prompt (exit 255).
#include "core/Biblioteka7Zip.h"

#include <mutex>

#include "core/Biblioteka7ZipCommand.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/os/DynLib.h"
#include "platform/os/Process.h"
#include "platform/text/CodePage.h"
#include "platform/text/WinPath.h"

namespace kad {

namespace {

constexpr const char* kTool = "/usr/bin/7zz";
constexpr int kStoppedAtPrompt = 255;

struct Starts {
    std::mutex lock;
    std::vector<std::vector<std::string>> argvs;
};

Starts& starts() {
    static Starts s;
    return s;
}

int run(std::vector<std::string> argv, std::optional<std::string> input) {
    {
        std::lock_guard lk(starts().lock);
        starts().argvs.push_back(argv);
    }
    return runOsProcess(std::move(argv), true, std::move(input));
}

// A Windows-form path of the command (UTF-8) as an OS path; "" when its root
// is not mapped. "*.*" means every file, as it did on Windows.
std::string osPath(const std::string& utf8) {
    std::string p = convert(utf8, CodePage::Utf8, CodePage::Cp1250);
    bool all = false;
    if (p.size() >= 3 && p.compare(p.size() - 3, 3, "*.*") == 0) {
        p.erase(p.size() - 3);
        all = true;
    }
    try {
        std::string os = toOsPath(p.empty() ? "." : p).string();
        return all ? os + "/*" : os;
    } catch (const PathError&) {
        return {};
    }
}

}  // namespace

void Biblioteka7Zip::zaladuj(const std::string& path) {
    if (handle_) DllUnload(handle_);
    handle_ = DllLoad(path);
    jestZaladowana = handle_ != 0;
}

int Biblioteka7Zip::SevenZip(const std::string& commandUtf8, double) {
    auto c = Biblioteka7ZipCommand::parse(commandUtf8);
    if (!c) return kRefused;
    const std::string archive = osPath(c->archive), other = osPath(c->source);
    if (archive.empty() || other.empty()) return kRefused;
    std::vector<std::string> argv{kTool, std::string(1, c->verb), "-bso0", "-bsp0"};
    if (c->verb == 'a') {
        argv.insert(argv.end(), {"-ssc-", "-r"});
        if (c->excludeIndexes) argv.insert(argv.end(), {"-x!*.ntx", "-x!*.cdx"});
        if (c->password) argv.push_back("-p");  // the tool then reads the password from its input
        argv.insert(argv.end(), {"--", archive, other});
        return run(argv, c->password ? std::optional(*c->password + "\n") : std::nullopt);
    }
    argv.insert(argv.end(), {"-y", "-ssc-", "-o" + other, "-r", "--", archive});
    if (!c->mask.empty() && c->mask != "*.*") argv.push_back(c->mask);
    const int rc = run(argv, c->password.value_or("") + "\n");
    if (rc == 0) return 0;
    const int probe = run({kTool, "t", "-bso0", "-bse0", "-bsp0", "--", archive}, std::nullopt);
    return probe == kStoppedAtPrompt ? kWrongPassword : rc;
}

std::vector<std::vector<std::string>> Biblioteka7Zip::startedWith() {
    std::lock_guard lk(starts().lock);
    return starts().argvs;
}

void Biblioteka7Zip::forgetStarts() {
    std::lock_guard lk(starts().lock);
    starts().argvs.clear();
}

KAD_REGISTER(Biblioteka7Zip, "Biblioteka7Zip") {
    c.member("jestZaladowana", &Biblioteka7Zip::jestZaladowana, Vis::ReadOnly)
        .method("zaladuj", [](Biblioteka7Zip& b, Args& a) { b.zaladuj(arg(a, 0).toText()); })
        .method("SevenZip",
                [](Biblioteka7Zip& b, Args& a) { return b.SevenZip(arg(a, 0).toText(), arg(a, 1).toNumber()); });
}

}  // namespace kad
