// ZIP and UNZIP through the archive objects: zip archives with libzip (index
// files left out, AES-256, the password memory and prompt, zip-slip refused,
// the retries of a failed packing) and 7z archives through the 7-Zip tool with
// the password kept off every command line.
#include <gtest/gtest.h>

#include <zip.h>

#include <fstream>
#include <sstream>

#include "core/Biblioteka7Zip.h"
#include "core/BibliotekaAddUnZip.h"
#include "core/BibliotekaAddZip.h"
#include "core/Zip.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/os/Process.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "tests/core/AuxLibFixture.h"
#include "tests/sibling/ScriptedMessages.h"
#include "tests/support/TestFiles.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// Packs a small data folder with ZIP, unpacks it with UNZIP and checks results, files, messages
// and error codes. The fixture writes two ordinary files and two index files, resets the published
// archive objects and the password memory, and replaces the retry pause with a counter, so no test
// depends on an earlier one or waits. Zip archives are read back with libzip directly, so the
// packer is not checked by its own reader. The 7z tests build on the same fixture and also look at
// the recorded command lines of the tool.
void spit(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// Returns the names sorted, so a test need not know the order in the archive; the encryption
// methods stay in archive order and do not pair up with the names. An archive that cannot be
// opened gives one odd name, which makes a comparison fail with a readable text.
std::vector<std::string> entries(const fs::path& archive, std::vector<zip_uint16_t>* methods = nullptr) {
    std::vector<std::string> out;
    int err = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &err);
    if (!za) return {"<cannot open>"};
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
        // The name belongs to the open archive, so it is copied into a string before the archive
        // is closed.
        out.push_back(st.name);
        if (methods) methods->push_back(st.encryption_method);
    }
    // Closes the archive without writing anything back.
    zip_discard(za);
    std::sort(out.begin(), out.end());
    return out;
}

// The password prompt of UNZIP: answers from a queue, counts the times asked.
// Stands in for the password class while a test needs it.
struct FakePasswordPrompt {
    // The class method has no instance to keep its state in, so the queue and the counter are
    // static and SetUp must reset them.
    static inline std::deque<std::string> answers;
    static inline int asked = 0;
    static const ClassInfo& fake() {
        // Built once on first use and kept for the whole process; ScopedClass puts it in place for
        // a single test.
        static const ClassInfo* info = [] {
            auto* ci = new ClassInfo("Haslo", nullptr);
            ClassBuilder<Object> b(*ci);
            b.classMethod("poprosDoOdczytania", [](const ClassInfo&, Args&) {
                ++asked;
                // An empty queue answers with an empty string, the same as a user who enters no
                // password.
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

class ZipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The archive objects are published variables that would carry over their state, such as
        // the last codes, from one test to the next.
        for (const char* v : {"oAddZip", "oAddUnZip", "o7Zip"}) Publics::set(v, Value());
        forgetUnzipPasswords();
        FakePasswordPrompt::answers.clear();
        FakePasswordPrompt::asked = 0;
        // Counts the pauses instead of waiting. The function holds a pointer to this fixture, so
        // TearDown must remove it.
        setZipRetryPause([this] { ++pauses; });
        data = folder.root() / "Dane";
        spit(data / "Firma.dbf", "rekordy");
        // The index files differ in the case of their extensions, so the filter must ignore case
        // to leave both out.
        spit(data / "Firma.NTX", "indeks");
        spit(data / "Firma.cdx", "indeks");
        spit(data / "sub" / "Wersja.xml", "<wersja>1</wersja>");
    }
    void TearDown() override {
        setZipRetryPause(nullptr);
        // Drops injected errors a test did not use up, which would otherwise hit the next test's
        // packing.
        BibliotekaAddZip::injectErrors({});
    }
    std::string p(const fs::path& os) const { return fromOsPath(os); }
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const auto& m : messages.shown) t.push_back(m.text);
        return t;
    }
    // Packs the whole data folder. The extra values follow the archive and the source, so the
    // first of them is ZIP's third argument and an empty Value leaves a place at its default.
    double zip(const std::string& archive, Args extra = {}) {
        Args a{Value(archive), Value(p(data) + "\\*.*")};
        for (auto& v : extra) a.push_back(v);
        return ZIP(a);
    }

    test::AuxProgramFolder folder;
    test::ScriptedMessages messages;
    fs::path data;
    int pauses = 0;
};

TEST_F(ZipTest, PacksWithoutIndexesWithRelativePathsAndRestoresByteExact) {
    const fs::path arc = folder.root() / "Dane.zip";
    ASSERT_GT(zip(p(arc)), 0);
    // The subfolder is kept in the name with a forward slash, and neither index file is there.
    EXPECT_EQ(entries(arc), (std::vector<std::string>{"Firma.dbf", "sub/Wersja.xml"}));
    ASSERT_GT(zip(p(arc), {Value(), Value(), Value(), Value(true)}), 0);  // index files wanted
    // The two ordinary files and the two index files make 4.
    EXPECT_EQ(entries(arc).size(), 4u);

    const fs::path out = folder.root() / "out";
    // For a zip archive the result is the number of files unpacked.
    EXPECT_EQ(UNZIP({Value(p(arc)), Value(p(out))}), 4);
    EXPECT_EQ(testfiles::readOs(out / "sub" / "Wersja.xml"), "<wersja>1</wersja>");
    EXPECT_EQ(testfiles::readOs(out / "Firma.NTX"), "indeks");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ZipTest, PasswordGivesAesEntriesTheMemoryAndThePrompt) {
    const ScopedClass prompt(FakePasswordPrompt::fake());
    const fs::path arc = folder.root() / "Tajne.zip";
    // The blanks around the password are dropped before packing: the archive opens below with
    // plain "sekret".
    ASSERT_GT(zip(p(arc), {Value(), Value(), Value(), Value(), Value("  sekret  ")}), 0);
    std::vector<zip_uint16_t> methods;
    entries(arc, &methods);
    for (auto m : methods) EXPECT_EQ(m, ZIP_EM_AES_256);

    const fs::path out = folder.root() / "out";
    // Only the named file, with the right password; the password is remembered.
    EXPECT_EQ(UNZIP({Value(p(arc)), Value(p(out)), Value("Wersja.xml"), Value(true), Value(), Value("sekret")}), 1);
    EXPECT_EQ(zipLastPassword(), Value("sekret"));
    // The bare name "Wersja.xml" matched the entry in the subfolder, and the other file was not
    // unpacked.
    EXPECT_FALSE(fs::exists(out / "Firma.dbf"));
    EXPECT_EQ(testfiles::readOs(out / "sub" / "Wersja.xml"), "<wersja>1</wersja>");
    // A second call without a password opens it from the memory, unasked.
    EXPECT_GT(UNZIP({Value(p(arc)), Value(p(out)), Value(), Value(true)}), 0);
    // The prompt was never reached, so the remembered password alone opened the archive.
    EXPECT_EQ(FakePasswordPrompt::asked, 0);
    EXPECT_EQ(zipLastPassword(), Value("sekret"));

    // A wrong one: the message (even when quiet), forgotten, asked for.
    FakePasswordPrompt::answers = {"sekret"};
    // The wrong password leads to the prompt, whose answer opens the archive, so the call still
    // ends with a positive result.
    EXPECT_GT(UNZIP({Value(p(arc)), Value(p(out)), Value(), Value(true), Value(), Value("zle")}), 0);
    EXPECT_EQ(FakePasswordPrompt::asked, 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.find("Błędnie podane hasło. Duże i małe litery"_cp), 0u);
    // An empty answer to the prompt gives 0; blanks count as no password.
    forgetUnzipPasswords();
    EXPECT_EQ(UNZIP({Value(p(arc)), Value(p(out)), Value(), Value(true), Value(), Value("   ")}), 0);
    // The counter goes from 1 to 2: blanks lead to the prompt, and the queue is empty by then. No
    // second message appears, because no wrong password was given.
    EXPECT_EQ(FakePasswordPrompt::asked, 2);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(zipLastPassword(), Value(""));
}

TEST_F(ZipTest, EntriesThatWouldLeaveTheTargetAreRefused) {
    const fs::path arc = folder.root() / "Zly.zip";
    int err = 0;
    // Built with libzip directly, so that the entry names can be chosen freely.
    zip_t* za = zip_open(arc.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (const char* name : {"../evil.txt", "/abs.txt", "ok.txt"}) {
        // With 0 as the last argument libzip neither copies nor frees the data, which must last
        // until zip_close; a string literal does.
        zip_source_t* s = zip_source_buffer(za, "x", 1, 0);
        zip_file_add(za, name, s, 0);
    }
    ASSERT_EQ(zip_close(za), 0);
    const fs::path out = folder.root() / "cel";
    // One entry has a harmless name, yet the result for the whole archive is 0.
    EXPECT_EQ(UNZIP({Value(p(arc)), Value(p(out)), Value(), Value(true)}), 0);
    EXPECT_FALSE(fs::exists(folder.root() / "evil.txt"));
    EXPECT_FALSE(fs::exists("/abs.txt"));
    // The refusal is reported as warning 10 on the published object that UNZIP used.
    EXPECT_EQ(send(Publics::get("oAddUnZip"), "getLastWarning"), Value(10));
}

TEST_F(ZipTest, CodesAreClearedAtEveryCall) {
    const Value o = ClassObject("BibliotekaAddUnZip");
    const Value unzip = send(o, "new");
    send(unzip, "ArchiveName", p(folder.root() / "brak.zip"));
    send(unzip, "ExtractTo", p(folder.root() / "cel"));
    // The archive does not exist, which gives 0 and error 9. The same object is used again below,
    // so a code left over from this call would show there.
    EXPECT_EQ(send(unzip, "unZIP"), Value(0));
    EXPECT_EQ(send(unzip, "GetLastError"), Value(9));
    ASSERT_GT(zip(p(folder.root() / "jest.zip")), 0);
    send(unzip, "ArchiveName", p(folder.root() / "jest.zip"));
    EXPECT_GT(send(unzip, "unZIP").asNumber(), 0);
    EXPECT_EQ(send(unzip, "GetLastError"), Value(0));
    EXPECT_EQ(send(unzip, "getLastWarning"), Value(0));

    const Value packer = send(ClassObject("BibliotekaAddZip"), "new");
    // Loading a library file that is not there raises nothing; it only leaves jestZaladowana
    // false.
    send(packer, "zaladuj", folder.path("Biblioteki\\Archiwizacja\\brak.dll"));
    EXPECT_EQ(get(packer, "jestZaladowana"), Value(false));
}

TEST_F(ZipTest, ExtensionAttemptsAndTheLibraryFailure) {
    EXPECT_EQ(zip(p(folder.root() / "a.rar")), 0);
    // The last argument is the number of attempts. With 0 nothing is tried, and the call ends with
    // the same message as a packing that failed.
    EXPECT_EQ(zip(p(folder.root() / "a.zip"), {Value(), Value(true), Value(), Value(), Value(), Value(0)}), 0);
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "Nieobsługiwane rozszerzenie pliku"_cp,
                           "Wystąpił błąd tworzenia kopii bezpieczeństwa. Kopia bezpieczeństwa nie została utworzona."_cp}));
    folder.remove("Biblioteki/Archiwizacja/7-zip32.dll");
    // The extension is recognised in capitals too: ".7Z" goes to the 7-Zip library, whose file has
    // just been removed.
    EXPECT_EQ(zip(p(folder.root() / "a.7Z"), {Value(), Value(true)}), 0);
    EXPECT_EQ(UNZIP({Value(p(folder.root() / "a.7z")), Value(p(folder.root()))}), 0);  // not loaded again
    // Two messages from the calls above and one for each of the two 7z calls make 4.
    EXPECT_EQ(messages.shown.size(), 4u);
    EXPECT_EQ(messages.shown[3].text, "Wystąpił błąd związany z bibliotekami programu. Przeinstaluj oprogramowanie."_cp);
}

TEST_F(ZipTest, RetriesOfAFailedPacking) {
    // R1 (error 16) alternates the parent window, forces span off, pauses, and
    // stops after the attempts run out.
    BibliotekaAddZip::injectErrors(std::deque<int>(40, 16));
    EXPECT_EQ(zip(p(folder.root() / "r.zip"), {Value(true)}), 0);
    // The queue holds 40 errors, more than are used, so it is the limit on attempts that ends the
    // loop after 30 pauses. The failure is reported once, not per attempt.
    EXPECT_EQ(pauses, 30);
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "Wystąpił błąd tworzenia kopii bezpieczeństwa. Kopia bezpieczeństwa nie została utworzona."_cp}));
    // R2 (error 27) retries at once; the next attempt packs.
    pauses = 0;
    // A single error is queued, so the second attempt meets none.
    BibliotekaAddZip::injectErrors({27});
    EXPECT_GT(zip(p(folder.root() / "r.zip"), {Value(), Value(true)}), 0);
    EXPECT_EQ(pauses, 0);
}

// Needs the real 7-Zip tool; without it the tests are skipped. The list of started commands is
// shared by all objects, so it is emptied before each test.
class SevenZipTest : public ZipTest {
protected:
    void SetUp() override {
        ZipTest::SetUp();
        if (!fs::exists("/usr/bin/7zz")) GTEST_SKIP() << "7zz is not installed";
        Biblioteka7Zip::forgetStarts();
    }
    // Looks for the text inside each argument of each recorded start, so a password joined to a
    // switch such as -p is found as well.
    bool passwordOnAnyCommandLine(const std::string& pw) {
        for (const auto& argv : Biblioteka7Zip::startedWith())
            for (const auto& a : argv)
                if (a.find(pw) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SevenZipTest, EncryptedArchiveRoundTripsWithThePasswordOnStandardInputOnly) {
    const fs::path arc = folder.root() / "Dane.7z";
    // For a 7z archive success is 1, not a count of files.
    ASSERT_EQ(zip(p(arc), {Value(), Value(true), Value(), Value(), Value("Hasło7"_cp)}), 1);
    // The archive needs a password: testing it with no input stops at the prompt.
    EXPECT_EQ(runOsProcess({"/usr/bin/7zz", "t", "-bso0", "-bse0", "-bsp0", "--", arc.string()}), 255);
    const fs::path out = folder.root() / "out";
    EXPECT_EQ(UNZIP({Value(p(arc)), Value(p(out)), Value(), Value(true), Value(), Value("Hasło7"_cp)}), 1);
    EXPECT_EQ(testfiles::readOs(out / "sub" / "Wersja.xml"), "<wersja>1</wersja>");
    EXPECT_FALSE(fs::exists(out / "Firma.NTX"));  // index files left out, whatever their case
    // Only the first three letters are searched, because they have the same bytes in every
    // encoding the password may have been converted to; the ł does not.
    EXPECT_FALSE(passwordOnAnyCommandLine("Has"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SevenZipTest, WrongOrMissingPasswordIsThePasswordCode) {
    const fs::path arc = folder.root() / "Dane.7z";
    ASSERT_EQ(zip(p(arc), {Value(), Value(true), Value(), Value(), Value("dobre")}), 1);
    Biblioteka7Zip z;
    const std::string out = p(folder.root() / "out");
    // The command ends with a blank so that each case below can add its own password switch.
    const std::string a = "x \"" + p(arc) + "\" -o\"" + out + "\" -r ";
    // A missing password and a wrong one give the same code, so a caller needs only one test to
    // know that it should ask.
    EXPECT_EQ(z.SevenZip(a + "-p\"\"", 0), Biblioteka7Zip::kWrongPassword);
    EXPECT_EQ(z.SevenZip(a + "-p\"zle\"", 0), Biblioteka7Zip::kWrongPassword);
    // The password is part of the command text here, yet the check below finds it in no started
    // argument.
    EXPECT_EQ(z.SevenZip(a + "-p\"dobre\"", 0), 0);
    EXPECT_FALSE(passwordOnAnyCommandLine("dobre"));
}

TEST_F(SevenZipTest, CommandsOutsideTheGrammarAreRefusedUnrun) {
    Biblioteka7Zip z;
    // The cases are a switch in place of the source, a quotation mark inside a name, an extra
    // switch after the source, an unknown switch when unpacking, and a command letter other than a
    // or x.
    for (const std::string& bad :
         {std::string("a \"x.7z\" \"-rf\" -r"), std::string("a \"x\"y.7z\" \"src\" -r"), std::string("a \"x.7z\" \"s\" -r -sdel"),
          std::string("x \"x.7z\" -o\"out\" -mask -r -p\"\""), std::string("d \"x.7z\" \"s\" -r")})
        EXPECT_EQ(z.SevenZip(bad, 0), Biblioteka7Zip::kRefused) << bad;
    // Refusal comes before any process is started, so the list of starts is still empty.
    EXPECT_TRUE(Biblioteka7Zip::startedWith().empty());
    // ZIP never builds a command around a password holding a quotation mark.
    EXPECT_EQ(zip(p(folder.root() / "q.7z"), {Value(), Value(true), Value(), Value(), Value("a\"b")}), 0);
    EXPECT_TRUE(Biblioteka7Zip::startedWith().empty());
}

}  // namespace
}  // namespace kad
