// PoziomZabezpieczen over a real program folder (the archivers load from it)
// and the default host's data folder: the switches, the password test, the
// unpack with the orders built again, the 7z conversion, the pack at close,
// and failing ZIP and UNZIP calls that must lose no data.
#include "platform/runtime/ClassBuilder.h"
#include "tests/access/AccessFixture.h"

#include <zip.h>

#include <deque>
#include <fstream>
#include <memory>
#include <sstream>

#include "access/PoziomZabezpieczen.h"
#include "core/Zip.h"
#include "outside/host/HostCalls.h"
#include "outside/host/HostFake.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/text/Literal.h"
#include "tests/access/WaitWindowDouble.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestFiles.h"

namespace kad::accesstest {
namespace {

using P = PoziomZabezpieczen;

// Creates the parent folders as needed and replaces an existing file. Binary mode keeps the bytes
// exactly as given, which the later comparisons rely on.
void spit(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// Entry names and encryption methods of a zip archive.
std::vector<std::string> entries(const fs::path& archive, std::vector<zip_uint16_t>* methods = nullptr) {
    std::vector<std::string> out;
    int err = 0;
    // An archive that cannot be opened gives one marker entry instead of an empty list, so a
    // broken archive is not mistaken for an empty one.
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &err);
    if (!za) return {"<cannot open>"};
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
        out.push_back(st.name);
        // The methods stay in archive order while the names are sorted at the end, so the two
        // lists do not match by index.
        if (methods) methods->push_back(st.encryption_method);
    }
    // The archive was only read, so it is closed without writing anything back.
    zip_discard(za);
    std::sort(out.begin(), out.end());
    return out;
}

// UNZIP's password prompt: answers from a queue and counts the times asked.
struct FakePrompt {
    // The queue and the counter are static because the prompt is a class method without an object.
    // They outlive a test, which is why SetUp clears them.
    static inline std::deque<std::string> answers;
    static inline int asked = 0;
    static const ClassInfo& fake() {
        // Built on first use and kept for the rest of the process, so each fixture can register
        // the same class again.
        static const ClassInfo* info = [] {
            auto* ci = new ClassInfo("Haslo", nullptr);
            ClassBuilder<Object> b(*ci);
            b.classMethod("poprosDoOdczytania", [](const ClassInfo&, Args&) {
                ++asked;
                // An empty answer stands for a user who gives up, so a prompt beyond the queued
                // answers ends the asking instead of repeating it forever. It still counts as
                // asked.
                if (answers.empty()) return std::string();
                std::string a = answers.front();
                answers.pop_front();
                return a;
            });
            return ci;
        }();
        return *info;
    }
};

// DaneRoczne whose data exist when a year folder of the root data folder holds
// a file (the host's start makes the year folders empty).
fs::path gDataRoot;
const ClassInfo& yearlyData() {
    // The class is built once for all tests, so its method reads gDataRoot at each call and
    // follows the folder that SetUp sets for the current test.
    static ClassInfo& info = HostFake::build(
        {"DaneRoczne",
         {{"istniejaJakiekolwiekDane",
           [](HostFake*, Args&) {
               std::error_code ec;
               // Only files inside the three year folders count as data. A file directly in the
               // data folder, or one in another subfolder, leaves the answer false. With the error
               // code, a missing folder also counts as having no data and throws nothing.
               for (const char* y : {"2019", "2020", "2021"})
                   if (fs::is_directory(gDataRoot / y, ec) && !fs::is_empty(gDataRoot / y, ec)) return Value(true);
               return Value(false);
           }},
          {"dostepneLata", [](HostFake*, Args&) { return Value(makeArray({Value(2019), Value(2020), Value(2021)})); }}},
         {}});
    return info;
}

// The fixture keeps two separate folders: the program folder with the archiver libraries and
// "Archiwum", and the data folder under root_. Tests usually make data, pack it, perhaps erase it,
// queue the password answers, and then call the start or close step to see which of the two
// folders changed.
class ProtectionTest : public AccessTest {
protected:
    void SetUp() override {
        AccessTest::SetUp();
        // The program folder must exist before reboot(), which hands its path to the host.
        program_ = std::make_unique<test::ProgramFolder>(std::initializer_list<const char*>{
            "Biblioteki/Archiwizacja/7-zip32.dll", "Biblioteki/Archiwizacja/aZip32.dll",
            "Biblioteki/Archiwizacja/aUnZip32.dll"});
        reboot({});
        gDataRoot = root_ / "Dane";
        // Cleared after the first start, so the counts a test reads begin with its own steps.
        FakePrompt::answers.clear();
        FakePrompt::asked = 0;
        WaitWindowDouble::made().clear();
    }
    void TearDown() override {
        P::staticClass().runInitClass();
        forgetUnzipPasswords();
        // The publics holding the archivers are emptied before the program folder goes, since that
        // folder is where they load from; it is therefore removed last.
        for (const char* v : {"oAddZip", "oAddUnZip", "o7Zip"}) Publics::set(v, Value());
        AccessTest::TearDown();
        program_.reset();
    }
    // A fresh run: no password remembered, the class empty, the host's start.
    void reboot(std::vector<std::string> switches) {
        // All remembered state goes before the boot, because the boot itself runs the protection
        // step. With an archive in place the password answers must already be queued when this is
        // called.
        for (const char* v : {"oAddZip", "oAddUnZip", "o7Zip"}) Publics::set(v, Value());
        forgetUnzipPasswords();
        P::staticClass().runInitClass();
        DefaultHostOptions o;
        o.root = root_;
        o.dialogMessages = false;
        o.years = {2019, 2020, 2021};
        o.programFolder = program_->root();
        o.switches = std::move(switches);
        DefaultHost::boot(o);
    }

    fs::path dataRoot() const { return root_ / "Dane"; }
    fs::path archives() const { return program_->root() / "Archiwum"; }
    fs::path zipFile() const { return archives() / "Dane.zip"; }

    // A year table with its orders, a server table and the version file.
    void makeData() {
        // F1 and F2 become records 1 and 2, which the seek after unpacking relies on. "SEKCJA" is
        // made without a year and ends up in the "Serwer" folder.
        put(make("FAKTURY", "2019"), {{{"NUMER", Value("F1")}}, {{"NUMER", Value("F2")}}});
        make("SEKCJA");
        spit(dataRoot() / "Wersja.xml", "<wersja>7</wersja>");
    }
    // The data folder packed with the password into the archive given.
    void pack(const fs::path& archive, const char* password = "tajne") {
        fs::create_directories(archive.parent_path());
        // The archive must come out with at least one entry: a ZIP result of 0 means that nothing
        // was packed, and the test would go on without its starting point.
        ASSERT_GT(ZIP({Value(fromOsPath(archive)), Value(data() + "*.*"), Value(false), Value(true), Value(false),
                       Value(false), Value(password)}),
                  0);
    }
    void eraseData() { fs::remove_all(dataRoot()); }
    static std::string level() { return P::variable("poziom"); }
    static std::string password() { return P::variable("haslo"); }

    std::unique_ptr<test::ProgramFolder> program_;
    // These three replace the password prompt, the yearly data class and the wait window for as
    // long as the fixture lives.
    ScopedClass prompt_{FakePrompt::fake()};
    ScopedClass yearly_{yearlyData()};
    ScopedClass wait_{WaitWindowDouble::later()};
};

TEST_F(ProtectionTest, TheSwitchesAndAMissingArchiveDoNothing) {
    makeData();
    pack(zipFile());
    // The archive's bytes are kept so that any rewriting shows, even one that would leave the same
    // entries.
    const std::string before = testfiles::readOs(zipFile());
    // With the data gone an unpack would be possible, so the missing "Wersja.xml" below proves
    // that the switch prevented it.
    eraseData();
    for (const char* sw : {"-f", "-n"}) {
        reboot({sw});  // the host's start runs the protection step
        EXPECT_TRUE(P::inicjalizacja());
        EXPECT_EQ(level(), "") << sw;
        EXPECT_EQ(FakePrompt::asked, 0) << sw;
        EXPECT_FALSE(fs::exists(dataRoot() / "Wersja.xml")) << sw;
        EXPECT_EQ(testfiles::readOs(zipFile()), before) << sw;
    }
    fs::remove(zipFile());
    reboot({});
    EXPECT_TRUE(P::inicjalizacja());
    EXPECT_EQ(level(), "");
    EXPECT_EQ(FakePrompt::asked, 0);
    // The level is empty without an archive, so closing packs nothing although there may be data.
    EXPECT_TRUE(P::deinicjalizacja());
    EXPECT_FALSE(fs::exists(zipFile()));
}

TEST_F(ProtectionTest, WithDataPresentThePasswordIsTestedAndTheArchiveReplacedAtClose) {
    makeData();
    pack(zipFile());
    // This file is newer than the archive, so it shows two things: it must survive the start, and
    // it must be in the archive written at close.
    spit(dataRoot() / "Nowy.txt", "po archiwum");  // the last run did not pack
    FakePrompt::answers = {"tajne"};
    ASSERT_TRUE(P::inicjalizacja());
    EXPECT_EQ(FakePrompt::asked, 1);
    EXPECT_EQ(level(), "ZIP");
    EXPECT_EQ(password(), "tajne");
    EXPECT_EQ(P::variable("ostatnieHaslo"), "");
    EXPECT_EQ(testfiles::readOs(dataRoot() / "Nowy.txt"), "po archiwum");  // nothing unpacked over it
    // The password test may use a temporary folder, but none may remain.
    EXPECT_FALSE(fs::exists(program_->root() / "Temp"));

    ASSERT_TRUE(P::deinicjalizacja());
    // Once the archive has been written the plain data folder is removed, so between runs the data
    // exist only in encrypted form.
    EXPECT_FALSE(fs::exists(dataRoot()));
    std::vector<zip_uint16_t> methods;
    const auto names = entries(zipFile(), &methods);
    EXPECT_NE(std::find(names.begin(), names.end(), "Nowy.txt"), names.end());
    // The order files are left out at close; the start builds them again after unpacking.
    for (const auto& n : names) EXPECT_EQ(n.find(".ntx"), std::string::npos) << n;
    for (auto m : methods) EXPECT_EQ(m, ZIP_EM_AES_256);
    ASSERT_EQ(WaitWindowDouble::made().size(), 1u);
    EXPECT_EQ(WaitWindowDouble::shown(), nullptr);
    // A directory iterator equal to the end iterator means an empty folder, so this requires at
    // least one file, and the next line allows only "Dane.zip". A temporary archive left by the
    // replacement would fail there.
    EXPECT_EQ(fs::directory_iterator(archives()) == fs::directory_iterator(), false);
    for (const auto& e : fs::directory_iterator(archives())) EXPECT_EQ(e.path().filename(), "Dane.zip");
}

TEST_F(ProtectionTest, AFailedTestSetsNothingAndRemovesNothing) {
    makeData();
    pack(zipFile());
    const std::string before = testfiles::readOs(zipFile());
    eraseData();
    FakePrompt::answers = {"zle", ""};  // a wrong one, then the user gives up
    // The step returns true even when the password was not given, so its result does not tell
    // whether the data were opened; the empty level does.
    ASSERT_TRUE(P::inicjalizacja());
    EXPECT_EQ(FakePrompt::asked, 2);
    EXPECT_EQ(level(), "");
    EXPECT_EQ(password(), "");
    EXPECT_EQ(testfiles::readOs(zipFile()), before);
    EXPECT_FALSE(fs::exists(dataRoot()));
    // With the level empty the close step has nothing to pack, and the archive the user could not
    // open must stay as it was.
    P::deinicjalizacja();
    EXPECT_EQ(testfiles::readOs(zipFile()), before);
}

TEST_F(ProtectionTest, WithoutDataTheArchiveIsUnpackedAndTheOrdersBuiltAgain) {
    makeData();
    pack(zipFile());
    eraseData();
    FakePrompt::answers = {"tajne"};
    ASSERT_TRUE(P::inicjalizacja());
    EXPECT_EQ(level(), "ZIP");
    EXPECT_EQ(testfiles::readOs(dataRoot() / "Wersja.xml"), "<wersja>7</wersja>");
    for (const char* f : {"2019/FAKTURY.dbf", "2019/FAKTURY1.ntx", "2019/FAKTURY2.ntx", "Serwer/SEKCJA1.ntx"})
        EXPECT_TRUE(fs::exists(dataRoot() / f)) << f;
    EXPECT_TRUE(fs::exists(zipFile()));  // the archive stays
    EXPECT_FALSE(fs::exists(root_ / "Dane.rozpakowanie"));
    // The rebuilt orders work: a seek by the first order finds the invoice.
    ASSERT_TRUE(KontekstZbioru::otworz(Value(data() + "2019\\FAKTURY"), Value(1), Value("F2")));
    // "F2" was the second record written, so the seek lands on record 2; wrongly built orders
    // would end elsewhere.
    EXPECT_EQ(selected().recNo(), 2u);
    KontekstZbioru::zamknij();
}

TEST_F(ProtectionTest, TheEarlier7zArchiveBecomesDaneZipWithTheSamePassword) {
    makeData();
    // The same ZIP call makes this archive; only the name, ending in ".7z", differs from the usual
    // one.
    pack(archives() / "Dane.7z");
    eraseData();
    // The password is asked for once for each archive path: first for "Dane.7z", then for the
    // "Dane.zip" made from it.
    FakePrompt::answers = {"tajne", "tajne"};
    ASSERT_TRUE(P::inicjalizacja());
    EXPECT_FALSE(fs::exists(archives() / "Dane.7z"));
    std::vector<zip_uint16_t> methods;
    const auto names = entries(zipFile(), &methods);
    EXPECT_NE(std::find(names.begin(), names.end(), "Wersja.xml"), names.end());
    for (auto m : methods) EXPECT_EQ(m, ZIP_EM_AES_256);
    EXPECT_EQ(FakePrompt::asked, 2);  // asked again for the new archive's path
    EXPECT_EQ(level(), "ZIP");
    EXPECT_EQ(password(), "tajne");
    EXPECT_EQ(testfiles::readOs(dataRoot() / "Wersja.xml"), "<wersja>7</wersja>");  // and unpacked from Dane.zip
    EXPECT_TRUE(fs::exists(dataRoot() / "2019/FAKTURY1.ntx"));
}

TEST_F(ProtectionTest, AnArchiveInTheOldPkwareMethodStillOpens) {
    makeData();
    const std::string xml = testfiles::readOs(dataRoot() / "Wersja.xml");
    eraseData();
    fs::create_directories(archives());
    int err = 0;
    // Written with libzip directly, because the test needs the older encryption while the
    // program's own packing uses AES-256.
    zip_t* za = zip_open(zipFile().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_TRUE(za);
    // With the last argument 0 libzip does not take over the buffer and reads it only in
    // zip_close, so xml must stay alive and unchanged until then.
    zip_source_t* s = zip_source_buffer(za, xml.data(), xml.size(), 0);
    const zip_int64_t i = zip_file_add(za, "Wersja.xml", s, 0);
    // The encryption is only noted here and applied when the archive is closed.
    ASSERT_EQ(zip_file_set_encryption(za, static_cast<zip_uint64_t>(i), ZIP_EM_TRAD_PKWARE, "stare"), 0);
    ASSERT_EQ(zip_close(za), 0);
    FakePrompt::answers = {"stare"};
    ASSERT_TRUE(P::inicjalizacja());
    EXPECT_EQ(level(), "ZIP");
    EXPECT_EQ(testfiles::readOs(dataRoot() / "Wersja.xml"), xml);
    // Packed again at close, in AES-256.
    spit(dataRoot() / "2019" / "x.txt", "x");
    ASSERT_TRUE(P::deinicjalizacja());
    std::vector<zip_uint16_t> methods;
    entries(zipFile(), &methods);
    // Without this check an archive with no entries would pass the loop below.
    ASSERT_FALSE(methods.empty());
    for (auto m : methods) EXPECT_EQ(m, ZIP_EM_AES_256);
}

TEST_F(ProtectionTest, LevelWithoutPasswordPacksNothingAndSwitchingOffDeletesTheArchive) {
    makeData();
    // The variables are set directly to reach a state the start does not leave in these tests: a
    // level with no password. Closing must then neither write an archive nor remove the plain
    // data.
    P::setVariable("poziom", "ZIP");
    ASSERT_TRUE(P::deinicjalizacja());
    EXPECT_FALSE(fs::exists(zipFile()));
    EXPECT_TRUE(fs::exists(dataRoot() / "Wersja.xml"));

    EXPECT_TRUE(P::wylaczHaslo());  // no archive: only the level goes
    EXPECT_EQ(level(), "");
    pack(zipFile());
    P::setVariable("poziom", "ZIP");
    P::setVariable("haslo", "tajne");
    // Sent as a message to the class object this time, so the call by name is covered as well as
    // the direct C++ call above.
    EXPECT_TRUE(send(ClassObject("PoziomZabezpieczen"), "wylaczHaslo").toLogical(false));
    EXPECT_FALSE(fs::exists(zipFile()));
    EXPECT_EQ(password(), "");
    // Switching protection off deletes only the archive; the unpacked data are then the one
    // remaining copy and must stay.
    EXPECT_TRUE(fs::exists(dataRoot() / "Wersja.xml"));
}

// ZIP and UNZIP that fail on cue; otherwise the real ones.
class FailingArchiversTest : public ProtectionTest {
protected:
    // The replacements below read these flags at each call, so a test can prepare with working
    // archivers and switch a failure on or off midway.
    bool failZip = false, failFullUnzip = false;
    // A result of 0 is how ZIP reports failure, and nothing is written in that case.
    ScopedFunction zip_{"ZIP", [this](Args& a) { return Value(failZip ? 0.0 : ZIP(a)); }};
    ScopedFunction unzip_{"UNZIP", [this](Args& a) {
                              // A call without the third argument unpacks everything. Calls that
                              // name something there go to the real UNZIP, so the password test
                              // still succeeds and only the full unpack after it fails.
                              const bool full = arg(a, 2).isNil();
                              if (!(failFullUnzip && full)) return Value(UNZIP(a));
                              // Half the files reach the target before the failure.
                              spit(toOsPath(arg(a, 1).toText()) / "2019" / "FAKTURY.dbf", "urwane");
                              return Value(0);
                          }};
};

TEST_F(FailingArchiversTest, AFailedPackAtCloseKeepsTheOldArchiveAndTheFolder) {
    makeData();
    pack(zipFile());
    const std::string before = testfiles::readOs(zipFile());
    P::setVariable("poziom", "ZIP");
    P::setVariable("haslo", "tajne");
    // Switched on only after the good archive exists, so there is something to lose.
    failZip = true;
    ASSERT_TRUE(P::deinicjalizacja());
    EXPECT_EQ(testfiles::readOs(zipFile()), before);
    EXPECT_TRUE(fs::exists(dataRoot() / "2019" / "FAKTURY.dbf"));
    // One entry means the old archive alone: no partly written file may be left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(archives()), fs::directory_iterator()), 1);
    // The wait window must be closed on the failing path too.
    EXPECT_EQ(WaitWindowDouble::shown(), nullptr);
}

TEST_F(FailingArchiversTest, AFailedFullUnpackKeepsTheFolderTheArchiveAndAnEmptyLevel) {
    makeData();
    pack(zipFile());
    pack(archives() / "Dane.7z");
    const std::string zipBefore = testfiles::readOs(zipFile());
    // No year's data, but something of its own in the root data folder.
    fs::remove_all(dataRoot() / "2019");
    spit(dataRoot() / "Firma" / "notatka.txt", "moje");
    failFullUnzip = true;
    // One answer for each of the two archives, since both have to pass their password test before
    // the full unpack can fail.
    FakePrompt::answers = {"tajne", "tajne"};
    ASSERT_TRUE(P::inicjalizacja());
    EXPECT_EQ(level(), "");
    EXPECT_EQ(password(), "");
    EXPECT_TRUE(fs::exists(archives() / "Dane.7z"));
    EXPECT_EQ(testfiles::readOs(zipFile()), zipBefore);
    EXPECT_EQ(testfiles::readOs(dataRoot() / "Firma" / "notatka.txt"), "moje");
    // The replacement did write this file into the target it was given, so its absence here shows
    // that a broken unpack does not reach the data folder. The side folder checked next must be
    // gone as well.
    EXPECT_FALSE(fs::exists(dataRoot() / "2019" / "FAKTURY.dbf"));
    EXPECT_FALSE(fs::exists(root_ / "Dane.rozpakowanie"));
    failFullUnzip = false;
    // The failed start left the level empty, so closing keeps both the good archive and the user's
    // own file.
    ASSERT_TRUE(P::deinicjalizacja());  // nothing partial is packed
    EXPECT_EQ(testfiles::readOs(zipFile()), zipBefore);
    EXPECT_TRUE(fs::exists(dataRoot() / "Firma" / "notatka.txt"));
}

TEST_F(ProtectionTest, TheHostUnpacksAtStartInItsLoadingWindowAndPacksAtCloseDown) {
    makeData();
    pack(zipFile());
    eraseData();
    FakePrompt::answers = {"tajne"};
    HostCalls::clear();
    // The answer had to be queued first, because this boot already asks for the password and
    // unpacks.
    reboot({});
    EXPECT_EQ(level(), "ZIP");
    EXPECT_TRUE(fs::exists(dataRoot() / "2019" / "FAKTURY1.ntx"));
    EXPECT_EQ(FakePrompt::asked, 1);
    const Value app = Publics::get("oApp");
    EXPECT_EQ(get(app, "napisLadowania"), Value("Przygotowywanie zaszyfrowanej bazy danych do uruchomienia"_cp));
    EXPECT_FALSE(get(app, "trwaLadowanie").toLogical(true));
    // The loading window must be gone once the start is over; the call count below shows that it
    // was used.
    EXPECT_TRUE(get(app, "oknoLadowania").isNil());
    EXPECT_GE(HostCalls::count("Aplikacja", "oknoLadowania"), 1u);
    DefaultHost::closeDown();
    EXPECT_FALSE(fs::exists(dataRoot()));
    const auto names = entries(zipFile());
    // The table's entry carries its year folder, with a forward slash and relative to the data
    // folder, so unpacking puts it back in the right place.
    EXPECT_NE(std::find(names.begin(), names.end(), "2019/FAKTURY.dbf"), names.end());
}

}  // namespace
}  // namespace kad::accesstest
