// System functions: programs only through the map and the launcher, documents
// and addresses only through the opener, and the registry store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "outside/sibling/OutsideSettings.h"
#include "outside/sibling/SystemFunctions.h"
#include "platform/os/HostName.h"
#include "platform/os/Launcher.h"
#include "platform/os/ProgramMap.h"
#include "platform/os/RecordingLauncher.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/Files.h"
#include "platform/runtime/Functions.h"
#include "platform/text/WinPath.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// The tests put a recording launcher in place of the real one, so what would have been started is
// read back as argument lists and nothing runs. Calls go through the program map or the document
// opener; a refused call leaves the launcher's list as it was, and refused programs are noted in
// the map's refusal list. The launcher, the map, the registry store, the host name and the
// settings are shared by the whole process, so tests put them into a known state themselves.
class Recorded : public ::testing::Test {
protected:
    void SetUp() override {
        launcher_ = std::make_shared<RecordingLauncher>();
        // Installing a launcher hands back the one it replaces; TearDown needs it to restore the
        // process for later tests.
        previous_ = Launcher::install(launcher_);
        ProgramMap::clear();
        // Refusals are cleared here because TearDown leaves them, and the tests compare the list's
        // whole content or size.
        ProgramMap::clearRefusals();
        dir_ = toOsPath(makePrivateTempDir("sys"));
    }
    void TearDown() override {
        Launcher::install(previous_);
        ProgramMap::clear();
        fs::remove_all(dir_);
    }
    std::shared_ptr<RecordingLauncher> launcher_;
    std::shared_ptr<Launcher> previous_;
    fs::path dir_;
};

TEST_F(Recorded, ProgramsStartOnlyThroughTheMap) {
    EXPECT_FALSE(Uruchom("calc.exe"));
    EXPECT_TRUE(launcher_->started().empty());
    // An unmapped name is not merely ignored: it is recorded, so the refusal can be traced.
    EXPECT_EQ(ProgramMap::refusals(), std::vector<std::string>{"calc.exe"});
    ProgramMap::set("calc.exe", "/usr/bin/galculator");
    EXPECT_TRUE(callFunction("Uruchom", "calc.exe", Value(), Value(false)).asLogical());
    ASSERT_EQ(launcher_->started().size(), 1u);
    EXPECT_EQ(launcher_->started()[0], std::vector<std::string>{"/usr/bin/galculator"});
    ProgramMap::set("mspaint.exe", "/usr/bin/pinta");
    // The lookup uses the file name alone, so the old directory part does not matter. The quotes
    // hold the blank inside one argument and are gone from what the launcher receives.
    EXPECT_TRUE(Uruchom("C:\\Progra~1\\Access~1\\mspaint.exe", "\"/tmp/a b.bmp\""));
    EXPECT_EQ(launcher_->started()[1], (std::vector<std::string>{"/usr/bin/pinta", "/tmp/a b.bmp"}));
}

TEST_F(Recorded, ScriptsConsolesAndInstallersAreNeverRun) {
    // Both entries are deliberately mapped: a mapping does not override the refusal of a script or
    // a console tool.
    ProgramMap::set("Uruchom.cmd", "/bin/sh");
    ProgramMap::set("netsh", "/bin/true");
    EXPECT_FALSE(Uruchom("C:\\Kadmor\\Uaktualnienie\\Uruchom.cmd"));
    EXPECT_FALSE(Uruchom("netsh", "advfirewall"));
    EXPECT_FALSE(Uruchom("SQLServerManager15.msc"));
    EXPECT_FALSE(Uruchom("Uaktualnienie2.exe", "", true));
    ProgramMap::set("x.exe", "/bin/true");
    // This program is mapped and allowed; the call fails because its parameters cannot be split.
    // It is the fifth refusal counted below.
    EXPECT_FALSE(Uruchom("x.exe", "\"unbalanced"));
    EXPECT_TRUE(launcher_->started().empty());
    EXPECT_EQ(ProgramMap::refusals().size(), 5u);
}

TEST_F(Recorded, ShellOpenHandsDocumentsToTheOpenerAndRefusesExecutables) {
    std::ofstream(dir_ / "a.pdf") << "%PDF";
    std::ofstream(dir_ / "run.sh") << "#!/bin/sh";
    // The name has no extension, so only the execute permission set next marks it as a program.
    // run.sh is the reverse case: no permission is set, and it is still refused.
    std::ofstream(dir_ / "prog") << "x";
    fs::permissions(dir_ / "prog", fs::perms::owner_all);
    const std::string folder = fromOsPath(dir_);
    // ShellExecuteA follows the Windows convention that a result above 32 means success and
    // anything up to 32 is an error.
    EXPECT_GT(ShellExecuteA("open", "a.pdf", folder), 32);
    ASSERT_EQ(launcher_->started().size(), 1u);
    const auto argv = launcher_->started()[0];
    ASSERT_EQ(argv.size(), 2u);
    EXPECT_EQ(fs::path(argv[0]).filename(), "xdg-open");
    EXPECT_EQ(fs::path(argv[1]), dir_ / "a.pdf");
    EXPECT_LE(ShellExecuteA("open", "run.sh", folder), 32);
    EXPECT_LE(ShellExecuteA("open", "prog", folder), 32);
    EXPECT_LE(ShellExecuteA("open", "C:\\Windows\\System32\\control.exe", folder), 32);
    // A missing file and, next, a verb other than open are refused even though the extension is
    // acceptable.
    EXPECT_LE(ShellExecuteA("open", "brak.pdf", folder), 32);
    EXPECT_LE(ShellExecuteA("print", "a.pdf", folder), 32);
    EXPECT_EQ(launcher_->started().size(), 1u);
    // By name, as the system calls it: a refused program keeps its parameters.
    EXPECT_EQ(callFunction("ShellExecuteA", 0, "open", "C:\\Windows\\System32\\control.exe",
                           "/name Microsoft.BitLockerDriveEncryption", folder, 1),
              Value(5));
    // Calling back() on an empty vector is undefined, so the test must stop here if nothing was
    // recorded.
    ASSERT_FALSE(ProgramMap::refusals().empty());
    EXPECT_EQ(ProgramMap::refusals().back(), "C:\\Windows\\System32\\control.exe /name Microsoft.BitLockerDriveEncryption");
    EXPECT_EQ(launcher_->started().size(), 1u);
}

TEST_F(Recorded, MailAndWebAddressesAreCheckedAndEncoded) {
    EXPECT_TRUE(StartEmail(" a@b.pl "));
    // In a mailto address a question mark starts extra header fields, so it is refused, as are a
    // second address and a line break.
    EXPECT_FALSE(StartEmail("a@b.pl?bcc=x"));
    EXPECT_FALSE(StartEmail("a@b.pl, c@d.pl"));
    EXPECT_FALSE(StartEmail("a@b.pl\r\nBcc: c@d.pl"));
    EXPECT_TRUE(OpenWeb("https://example.com/pobierz"));
    EXPECT_FALSE(OpenWeb("file:///etc/passwd"));
    EXPECT_FALSE(OpenWeb("mailto:a@b.pl"));
    EXPECT_FALSE(OpenWeb("javascript:alert(1)"));
    const auto started = launcher_->started();
    // Two of the eight calls pass, and they are recorded in call order: the mail first, then the
    // web address.
    ASSERT_EQ(started.size(), 2u);
    // The surrounding blanks are trimmed and the @ is percent-encoded as %40.
    EXPECT_EQ(started[0][1], "mailto:a%40b.pl");
    EXPECT_EQ(started[1][1], "https://example.com/pobierz");
}

TEST(SystemFunctions, RegistryHostNameAndDotNetSettings) {
    RegistryStore::clear();
    RegistryStore::set("HKEY_CURRENT_USER", "SOFTWARE\\Microsoft\\OneDrive", "UserFolder", "/home/u/OneDrive");
    RegistryStore::set("HKLM", "SOFTWARE\\Microsoft\\Microsoft SQL Server\\Instance Names\\SQL", "MSSQLSERVER", "a");
    RegistryStore::set("HKLM", "SOFTWARE\\Microsoft\\Microsoft SQL Server\\Instance Names\\SQL", "SQLEXPRESS", "b");
    // The value was stored under the long root name and is read through the short one with a
    // lower-case path, so root aliases and letter case must not matter.
    EXPECT_EQ(QueryRegistry(Value("HKCU"), "software\\microsoft\\onedrive", "UserFolder"), "/home/u/OneDrive");
    // A missing key reads as an empty text and, further down, lists as an empty array; neither is
    // an error.
    EXPECT_EQ(QueryRegistry(Value("HKEY_LOCAL_MACHINE"), "SOFTWARE\\Classes\\AcroPDF.PDF.1\\CLSID"), "");
    EXPECT_EQ(callFunction("QueryRegistryEntries", "HKEY_LOCAL_MACHINE",
                           "SOFTWARE\\Microsoft\\Microsoft SQL Server\\Instance Names\\SQL")
                  .asArray()
                  ->size(),
              2u);
    EXPECT_EQ(callFunction("QueryRegistryEntries", "HKLM", "SOFTWARE\\Brak").asArray()->size(), 0u);
    RegistryStore::clear();

    HostName::set("STACJA7");
    EXPECT_EQ(NetName(), "STACJA7");
    EXPECT_EQ(callFunction("SocketGetHostName").asText(), "STACJA7");
    // With no name set, NetName falls back to some other non-empty name.
    HostName::set(std::nullopt);
    EXPECT_FALSE(NetName().empty());

    EXPECT_TRUE(IsNetFramework4Supported());
    EXPECT_FALSE(IsNetFramework46Supported());
    // The two flags are the reverse of the defaults just checked, which shows that both answers
    // come from the settings. They are put back at the end for later tests.
    OutsideSettings::set({false, true});
    EXPECT_FALSE(callFunction("IsNetFramework4Supported").asLogical());
    EXPECT_TRUE(callFunction("IsNetFramework46Supported").asLogical());
    OutsideSettings::set({});
}

TEST(SystemFunctions, ParametersSplitStrictly) {
    std::vector<std::string> out;
    EXPECT_TRUE(splitParameters("a \"b c\" d", out));
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b c", "d"}));
    std::vector<std::string> bad;
    // A quote may open only at the start of a parameter, and its closing quote must end that
    // parameter; a"b" and "b"c break one rule each.
    EXPECT_FALSE(splitParameters("a\"b\"", bad));
    EXPECT_FALSE(splitParameters("\"b\"c", bad));
}

}  // namespace
}  // namespace kad
