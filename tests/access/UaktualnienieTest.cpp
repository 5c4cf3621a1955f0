// The program update from the server's share: which update file is taken,
// an installer that is refused and still ends the program after the download
// page, a package written as its script and unpacked over a program folder
// with spaces in its path, the checks before any file is looked for, and
// versions from the shared table that could change the script or the path.
#include "tests/access/LoginFixture.h"

#include <unistd.h>
#include <zip.h>

#include "platform/os/DynLib.h"
#include "platform/os/Launcher.h"
#include "platform/os/ProgramMap.h"
#include "platform/os/RecordingLauncher.h"
#include "platform/runtime/App.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "tests/support/TestFiles.h"

namespace kad::accesstest {
namespace {

using L = Logowanie;

// Each test drives the update against a server share and a program folder made for that test, and
// watches its effects through recorders: started programs go to launcher_, quits to quits, and
// refused programs to the list of ProgramMap. The launcher, the quit handler, the S: mapping and
// the publics are set for the whole process, so TearDown has to undo what SetUp installs.
class UaktualnienieTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        // install hands back the launcher that was active, which TearDown puts back.
        previousLauncher_ = Launcher::install(launcher_);
        // The refusals are kept in ProgramMap, outside the fixture, so entries left by an earlier
        // test would spoil the exact comparisons below.
        ProgramMap::clearRefusals();
        // The handler stands in for the end of the program, so the code after a quit keeps running
        // in the test. It also notes how many programs were started by then, which lets a test
        // check the order of page and quit.
        setQuitHandler([this](int code) {
            quits.push_back(code);
            opensAtQuit = launcher_->started().size();
        });
        RootMap::process().map("S:", root_ / "s");
        fs::create_directories(root_ / "s" / "Serwer" / "Dane" / "Serwer");
        fs::create_directories(root_ / "s" / "Serwer" / "Uaktualnienie");
        // A program folder with spaces in its path, holding the archivers;
        // libraries load only from below the executables' folder.
        program_ = programFolder() / ("Program Kadmor " + std::to_string(::getpid()));
        // A process id can come round again, so a folder left behind under the same name is
        // removed first; copy_file would fail on libraries already lying there.
        fs::remove_all(program_);
        for (const char* lib : {"Biblioteki/Archiwizacja/aUnZip32.dll", "Biblioteki/Archiwizacja/aZip32.dll",
                                "Biblioteki/Archiwizacja/7-zip32.dll"}) {
            fs::create_directories((program_ / lib).parent_path());
            fs::copy_file(programFolder() / lib, program_ / lib);
        }
        Publics::set("KatalogProgramu", Value(fromOsPath(program_)));
        // Both publics are nil at the start and again after the test, so no value of theirs passes
        // from one test to the next.
        for (const char* v : {"oAddZip", "oAddUnZip"}) Publics::set(v, Value());
        testfiles::writeOs(root_ / "Kadmoria" / "Ustawienia" / "Instalacja.ini",
                           "[Aktualizacja]\r\nAdresPobierania=https://kadmoria.example/pobierz\r\n");
    }
    void TearDown() override {
        // The handler captures this fixture and must be gone before the fixture is.
        setQuitHandler(nullptr);
        Launcher::install(previousLauncher_);
        RootMap::process().unmap("S:");
        for (const char* v : {"oAddZip", "oAddUnZip"}) Publics::set(v, Value());
        LoginTest::TearDown();
        std::error_code ec;
        // With the error code a folder that cannot be removed does not throw out of TearDown.
        fs::remove_all(program_, ec);
    }
    // SERWER of the server "S:\Serwer" with these rows.
    void serwerRows(const std::vector<std::pair<std::string, std::string>>& rows) const {
        const std::string path = "S:\\Serwer\\Dane\\Serwer\\SERWER";
        xdlCreateTable(def("SERWER"), path);
        std::vector<Row> out;
        for (const auto& [name, value] : rows) out.push_back({{"NAZWA", Value(name)}, {"WARTOSC", Value(value)}});
        put(path, out);
    }
    // These rows pass the checks on state and server, so what follows depends on the version and
    // on the files in the update folder.
    void requiring(const std::string& version) const {
        serwerRows({{"NAS", "T"}, {"STAN", "GOTOWY"}, {"WERSJA KLIENTA", version}});
    }
    fs::path updates() const { return root_ / "s" / "Serwer" / "Uaktualnienie"; }
    // A package with one file in a folder.
    void package(const std::string& name) const {
        int err = 0;
        zip_t* za = zip_open((updates() / name).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_TRUE(za);
        // The last argument 0 of zip_source_buffer leaves the bytes owned by the caller, and
        // libzip reads them at zip_close, so the text has to live at least until then.
        static const std::string content = "nowa wersja";
        zip_file_add(za, "Biblioteki/Nowy.txt", zip_source_buffer(za, content.data(), content.size(), 0), 0);
        ASSERT_EQ(zip_close(za), 0);
    }
    // Two bytes are enough, since the tests expect the installer to be refused rather than run.
    void installer(const std::string& name) const { testfiles::writeOs(updates() / name, "MZ"); }
    // The script is written below the program folder, not on the share that holds the package.
    fs::path script() const { return program_ / "Uaktualnienie" / "Uruchom.cmd"; }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const MessageRecord& m : messages) out.push_back(m.text);
        return out;
    }

    std::shared_ptr<RecordingLauncher> launcher_ = std::make_shared<RecordingLauncher>();
    std::shared_ptr<Launcher> previousLauncher_;
    fs::path program_;
    std::vector<int> quits;
    std::size_t opensAtQuit = 0;
};

// The cases walk down the order of preference by leaving out the winner of the case before. For
// 2.1.0 that is the dotted exe, the dotted zip, then 210 as exe and 210 as zip; so the spelling
// counts before the file type.
TEST_F(UaktualnienieTest, TheVersionAsWrittenComesFirstThenWithoutDots) {
    requiring("2.1.0");
    const struct {
        std::vector<std::string> present;
        std::string taken;
    } cases[] = {
        {{"Uaktualnienie2.1.0.exe", "Uaktualnienie2.1.0.zip", "Uaktualnienie210.exe"}, "Uaktualnienie2.1.0.exe"},
        {{"Uaktualnienie2.1.0.zip", "Uaktualnienie210.exe"}, "Uaktualnienie2.1.0.zip"},
        {{"Uaktualnienie210.exe", "Uaktualnienie210.zip"}, "Uaktualnienie210.exe"},
        {{"Uaktualnienie210.zip"}, "Uaktualnienie210.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taken);
        fs::remove_all(updates());
        fs::create_directories(updates());
        // A script or a refusal from the case before could satisfy the check of this one, so both
        // are cleared along with the update files.
        fs::remove_all(program_ / "Uaktualnienie");
        ProgramMap::clearRefusals();
        for (const std::string& f : c.present) f.ends_with(".zip") ? package(f) : installer(f);
        L::uaktualnienie("S:\\Serwer");
        // The two kinds leave different traces: an installer shows up as a refused path, a package
        // as its name inside the written script.
        if (c.taken.ends_with(".exe"))
            EXPECT_EQ(ProgramMap::refusals(), std::vector<std::string>{"S:\\Serwer\\Uaktualnienie\\" + c.taken});
        else
            EXPECT_NE(testfiles::readOs(script()).find(c.taken), std::string::npos);
    }
}

TEST_F(UaktualnienieTest, ARefusedInstallerOpensTheDownloadPageAndStillQuits) {
    requiring("2.1.0");
    installer("Uaktualnienie2.1.0.exe");
    // The area selected here must be selected again afterwards, although the update reads the
    // SERWER table in between.
    const int caller = callerArea();
    EXPECT_TRUE(L::uaktualnienie("S:\\Serwer").isNil());
    EXPECT_EQ(ProgramMap::refusals(), std::vector<std::string>{"S:\\Serwer\\Uaktualnienie\\Uaktualnienie2.1.0.exe"});
    ASSERT_EQ(launcher_->started().size(), 1u);
    EXPECT_EQ(launcher_->started()[0].back(), "https://kadmoria.example/pobierz");
    EXPECT_EQ(quits, std::vector<int>{1});
    EXPECT_EQ(opensAtQuit, 1u) << "the page opens before the quit";
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
}

// The empty address replaces the one written by SetUp. It takes away the page but not the quit,
// which still comes with code 1.
TEST_F(UaktualnienieTest, WithoutADownloadAddressNoPageOpens) {
    testfiles::writeOs(root_ / "Kadmoria" / "Ustawienia" / "Instalacja.ini", "[Aktualizacja]\r\nAdresPobierania=\r\n");
    requiring("2.1.0");
    installer("Uaktualnienie2.1.0.exe");
    L::uaktualnienie("S:\\Serwer");
    EXPECT_TRUE(launcher_->started().empty());
    EXPECT_EQ(quits, std::vector<int>{1});
}

// The step after the checks is called directly, with the file name lacking its extension. The
// archive is unpacked without starting a program: the new file is there while the launcher has
// recorded nothing. The script names 7za.exe, which SetUp does not copy, so the unpacking cannot
// depend on it.
TEST_F(UaktualnienieTest, APackageWritesItsScriptAndUnpacksIntoTheProgramFolder) {
    requiring("2.1.0");
    package("Uaktualnienie2.1.0.zip");
    EXPECT_TRUE(L::uruchomUaktualnienie("S:\\Serwer", "Uaktualnienie2.1.0"));
    const std::string program = fromOsPath(program_);
    const std::string expected =
        "@if not DEFINED IS_MINIMIZED set IS_MINIMIZED=1 && start \"\" /min \"%~dpnx0\" %* && exit\r\n"
        "@call \"" + program + "\\Biblioteki\\Archiwizacja\\7za.exe\" x \"S:\\Serwer\\Uaktualnienie\\Uaktualnienie2.1.0.zip\" -o\"" +
        program + "\" -y\r\n@msg * \"Uaktualnienie zainstalowane\"\r\n@exit\r\n";
    // The script is stored in code page 852, while the path and texts are held in 1250. The
    // comparison is byte for byte, so quotes, line ends and the order of switches count too.
    EXPECT_EQ(testfiles::readOs(script()), convert(expected, CodePage::Cp1250, CodePage::Cp852));
    EXPECT_EQ(testfiles::readOs(program_ / "Biblioteki" / "Nowy.txt"), "nowa wersja");
    EXPECT_EQ(texts(), std::vector<std::string>{"Uaktualnienie zainstalowane"});
    EXPECT_TRUE(quits.empty());
    EXPECT_TRUE(launcher_->started().empty());
    EXPECT_TRUE(ProgramMap::refusals().empty()) << "no script is started";
}

// The answer tells whether an update file was found, not whether it could be unpacked: the broken
// archive gives true and the download page, the name without a file gives false. Unlike a refused
// installer, a broken package does not quit.
TEST_F(UaktualnienieTest, APackageThatCannotBeUnpackedOpensTheDownloadPage) {
    requiring("2.1.0");
    testfiles::writeOs(updates() / "Uaktualnienie2.1.0.zip", "to nie archiwum");
    EXPECT_TRUE(L::uruchomUaktualnienie("S:\\Serwer", "Uaktualnienie2.1.0"));
    ASSERT_EQ(launcher_->started().size(), 1u);
    EXPECT_TRUE(quits.empty());
    EXPECT_FALSE(L::uruchomUaktualnienie("S:\\Serwer", "Uaktualnienie9"));
}

// Installers for both versions lie ready, so a check that let a case through would leave a refusal
// behind. A blank STAN passes with version 1.0.0, whereas a missing STAN row is reported as an
// unknown state.
TEST_F(UaktualnienieTest, TheChecksBeforeAnyFileIsLookedFor) {
    installer("Uaktualnienie1.0.0.exe");
    installer("Uaktualnienie2.1.0.exe");
    const struct {
        std::vector<std::pair<std::string, std::string>> rows;
        std::string text;
    } cases[] = {
        {{{"NAS", "T"}, {"STAN", "GOTOWY"}, {"WERSJA KLIENTA", "1.0.0"}}, "Uaktualnienie programu nie jest wymagane."_cp},
        {{{"NAS", "T"}, {"STAN", ""}, {"WERSJA KLIENTA", "1.0.0"}}, "Uaktualnienie programu nie jest wymagane."_cp},
        {{{"NAS", "T"}, {"WERSJA KLIENTA", "2.1.0"}}, "Nieznany stan serwera."_cp},
        {{{"STAN", "GOTOWY"}, {"WERSJA KLIENTA", "2.1.0"}}, "Serwer nie jest uruchomiony."_cp},
        {{{"NAS", "T"}, {"STAN", "GOTOWY"}}, "Nie została określona wersja klienta."_cp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        messages.clear();
        serwerRows(c.rows);
        L::uaktualnienie("S:\\Serwer");
        EXPECT_EQ(texts(), std::vector<std::string>{c.text});
    }
    // Refusals and quits are not cleared between the cases, so these two checks cover the whole
    // loop.
    EXPECT_TRUE(ProgramMap::refusals().empty());
    EXPECT_TRUE(quits.empty());
}

TEST_F(UaktualnienieTest, WithNasTheStateIsNeverEmptied) {
    const auto state = [] {
        // The guard holds the number of the area selected before the table is opened, so that
        // reading the state does not leave the caller elsewhere.
        const WorkAreaSet::Selection keep(WorkAreaSet::current().selectedNumber());
        const int n = OtworzZbior(Value("S:\\Serwer\\Dane\\Serwer\\SERWER"), Value(), Value(), Value());
        WorkArea& a = *WorkAreaSet::current().area(n);
        // The name is padded to 50 characters before the seek. A missing row gives "<brak>", which
        // keeps it apart from a row whose value is empty.
        const std::string s = a.seek(Value(Fill("STAN", 50)), false, false)
                                  ? AllTrim(a.fieldGet(a.fieldPos("WARTOSC")).toText())
                                  : "<brak>";
        ZamknijZbior(true);
        return s;
    };
    serwerRows({{"NAS", "T"}, {"STAN", "PRZERWA"}, {"WERSJA KLIENTA", "1.0.0"}});
    L::uaktualnienie("S:\\Serwer");
    EXPECT_EQ(state(), "PRZERWA");
    // The same state without the NAS row: now the call empties PRZERWA and reports that the server
    // is not running.
    serwerRows({{"STAN", "PRZERWA"}, {"WERSJA KLIENTA", "1.0.0"}});
    L::uaktualnienie("S:\\Serwer");
    EXPECT_EQ(state(), "") << "without NAS the lock test empties it";
    EXPECT_EQ(texts(), (std::vector<std::string>{"Uaktualnienie programu nie jest wymagane."_cp,
                                                 "Serwer nie jest uruchomiony."_cp}));
}

// Each version holds a character or a doubled dot that would matter in a command line or a path.
// They are answered like a version without a file: one question naming the version, and nil as the
// result.
TEST_F(UaktualnienieTest, AVersionThatCouldChangeTheScriptOrPathCountsAsNoFile) {
    const std::string versions[] = {"2\"&calc", "2&1", "..\\..\\x", "2|1", "2%PATH%", "2.1..0"};
    for (const std::string& version : versions) {
        SCOPED_TRACE(version);
        messages.clear();
        requiring(version);
        // The installer really exists for these versions, so the message shows that the version
        // itself was turned down. The one with backslashes gets no file.
        if (version.find('\\') == std::string::npos) installer("Uaktualnienie" + version + ".exe");
        EXPECT_TRUE(L::uaktualnienie("S:\\Serwer").isNil());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, MessageKind::Pytanie);
        EXPECT_EQ(messages[0].text.rfind("Serwer nie posiada pliku instalacji uaktualnienia dla wersji "_cp + version, 0), 0u);
    }
    EXPECT_FALSE(fs::exists(script()));
    EXPECT_TRUE(ProgramMap::refusals().empty());
}

// Both failures return false, not the nil of a finished call, but their messages differ: a missing
// server is named by its path, a damaged table by a fixed text.
TEST_F(UaktualnienieTest, MissingOrBrokenServerTablesFail) {
    EXPECT_EQ(L::uaktualnienie("S:\\Inny"), Value(false));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Niepowodzenie);
    EXPECT_NE(messages[0].text.find("\"S:\\Inny\""), std::string::npos);
    messages.clear();
    testfiles::writeOs(root_ / "s" / "Serwer" / "Dane" / "Serwer" / "SERWER.dbf", "nie tabela");
    EXPECT_EQ(L::uaktualnienie("S:\\Serwer"), Value(false));
    EXPECT_EQ(texts(), std::vector<std::string>{"Nie można otworzyć tabeli SERWER na serwerze."_cp});
}

TEST_F(UaktualnienieTest, OnlyYesToTheInternetQuestionRunsTheHostsUpdater) {
    int runs = 0;
    // The block counts through a reference to runs, so runs is declared first and outlives the
    // registration.
    const ScopedFunction updater("AktualizatorInternetowy", [&](Args&) {
        ++runs;
        return Value();
    });
    // No file for 3.0 is put on the share, so each call ends in the question. It counts as refused
    // while answers is empty; with one true queued the updater runs once.
    requiring("3.0");
    L::uaktualnienie("S:\\Serwer");
    EXPECT_EQ(runs, 0);
    answers = {true};
    L::uaktualnienie("S:\\Serwer");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(messages.size(), 2u);
}

}  // namespace
}  // namespace kad::accesstest
