// Windows paths to OS paths: roots through the RootMap, separators, case-
// insensitive lookup against a temporary folder, 1250 names as UTF-8 on disk,
// wildcards and path equality.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <thread>
#include <vector>

#include "platform/text/CodePage.h"
#include "platform/text/WinPath.h"
#include "tests/support/TempFolder.h"

using namespace kad;
namespace fs = std::filesystem;

namespace {

// Windows-1250 bytes of a UTF-8 text: the form paths have inside the system.
std::string ansi(std::string_view utf8) {
    return convert(utf8, CodePage::Utf8, CodePage::Cp1250);
}

// Creates the missing parent folders first, since std::ofstream makes none. The temporary stream
// closes at the end of its statement, so the file is on disk on return.
void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// C: leads to the same temporary folder in two maps: roots_ serves mapper_, and the process-wide
// map serves the free functions, which are given no map. The member order matters, because root_
// is initialised from folder_ and mapper_ from roots_.
class WinPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        roots_.map("C:", root_);
        RootMap::process().map("C:", root_);
    }
    // The process-wide map outlives the fixture, so a C: left in it would carry a stale folder
    // into later tests.
    void TearDown() override { RootMap::process().unmap("C:"); }

    test::TempFolder folder_{"kad_winpath"};
    const fs::path root_ = folder_.path();
    RootMap roots_;
    PathMapper mapper_{roots_};
};

// Changes the current folder for one test and puts it back.
class CurrentFolder {
public:
    // saved_ is initialised before the body changes the folder, so it holds the old one. The
    // destructor also runs when a fatal assertion returns early.
    explicit CurrentFolder(const fs::path& folder) : saved_(fs::current_path()) { fs::current_path(folder); }
    ~CurrentFolder() { fs::current_path(saved_); }

private:
    fs::path saved_;
};

}  // namespace

TEST_F(WinPathTest, ExistingFileIsFoundWhateverTheCaseOfEachComponent) {
    touch(root_ / "kadmor/QV/ustawienia.INI");
    EXPECT_EQ(mapper_.toOsPath("C:\\Kadmor\\Qv\\Ustawienia.ini"), root_ / "kadmor/QV/ustawienia.INI");
    EXPECT_EQ(toOsPath("c:\\KADMOR\\qv\\USTAWIENIA.INI"), root_ / "kadmor/QV/ustawienia.INI");
}

TEST_F(WinPathTest, DoubledSeparatorsCollapseAndSlashesMix) {
    EXPECT_EQ(mapper_.toOsPath("C:\\a\\\\b"), mapper_.toOsPath("C:\\a\\b"));
    EXPECT_EQ(mapper_.toOsPath("C:/WINDOWS"
                               "/SYSTEM32/rundll32.exe"),
              root_ / "WINDOWS/SYSTEM32/rundll32.exe");
    // A run of mixed separators counts as one, and a trailing one adds no component.
    EXPECT_EQ(mapper_.toOsPath("C:\\a/\\/b\\"), root_ / "a/b");
    EXPECT_EQ(mapper_.toOsPath("C:"), root_);
    EXPECT_EQ(mapper_.toOsPath("C:\\"), root_);
    EXPECT_EQ(mapper_.toOsPath("C:Serwer"), root_ / "Serwer");  // no per-drive folder: from the root
}

TEST_F(WinPathTest, RelativeNamesStartAtTheCurrentFolder) {
    touch(root_ / "kadmor/QV/Ustawienia/czcionka.TXT");
    CurrentFolder here(root_);
    // Read back after the change instead of using root_: the system may report the folder under
    // another spelling, for instance with symbolic links resolved.
    const fs::path cwd = fs::current_path();
    EXPECT_EQ(toOsPath("Kadmor\\QV\\Ustawienia\\Czcionka.txt"), cwd / "kadmor/QV/Ustawienia/czcionka.TXT");
    EXPECT_EQ(toOsPath("a\\\\b"), toOsPath("a\\b"));
    EXPECT_EQ(toOsPath("Biblioteki\\Grafika\\Tabrelo.dll"), cwd / "Biblioteki/Grafika/Tabrelo.dll");
    // The "." is dropped and ".." cancels the component before it, leaving one "kadmor".
    EXPECT_EQ(toOsPath(".\\kadmor\\..\\kadmor"), cwd / "kadmor");
    EXPECT_EQ(toOsPath(""), cwd);
}

TEST_F(WinPathTest, ExactMatchWinsOtherwiseTheFirstInSortedOrder) {
    // Three folders that differ only in case need a case-sensitive file system; elsewhere they
    // would be one folder.
    fs::create_directories(root_ / "Dane");
    fs::create_directories(root_ / "DANE");
    fs::create_directories(root_ / "dane");
    EXPECT_EQ(mapper_.toOsPath("C:\\Dane"), root_ / "Dane");
    EXPECT_EQ(mapper_.toOsPath("C:\\dane"), root_ / "dane");
    EXPECT_EQ(mapper_.toOsPath("C:\\dAnE"), root_ / "DANE");  // "DANE" < "Dane" < "dane"
}

TEST_F(WinPathTest, MissingComponentsKeepTheCasingGiven) {
    fs::create_directories(root_ / "kadmor");
    // "Kadmor" takes the casing found on disk. "Nowy" does not exist, so it and the name below it
    // stay as typed.
    EXPECT_EQ(mapper_.toOsPath("C:\\Kadmor\\Nowy\\Plik.TXT"), root_ / "kadmor/Nowy/Plik.TXT");
    EXPECT_EQ(mapper_.toOsPath("C:\\Brak\\kadmor"), root_ / "Brak/kadmor");
}

TEST_F(WinPathTest, DotDotNeverClimbsAboveTheRoot) {
    fs::create_directories(root_ / "kadmor/QV");
    // The first ".." cancels "Kadmor" and the other two stop at the root, so "x" lands directly in
    // it.
    EXPECT_EQ(mapper_.toOsPath("C:\\Kadmor\\..\\..\\..\\x"), root_ / "x");
    // ".." removes a component even when it is missing on disk, and the lookup continues from its
    // parent, where "qv" finds "QV".
    EXPECT_EQ(mapper_.toOsPath("C:\\Kadmor\\Brak\\..\\qv"), root_ / "kadmor/QV");
}

TEST_F(WinPathTest, UnmappedRootIsAnErrorNeverARelativePath) {
    // Caught by hand because EXPECT_THROW would not let the test inspect the root and path that
    // the error carries.
    try {
        (void)mapper_.toOsPath("Z:\\x");
        FAIL() << "Z: is not mapped";
    } catch (const PathError& e) {
        EXPECT_EQ(e.root(), "Z:");
        EXPECT_EQ(e.path(), "Z:\\x");
        EXPECT_NE(std::string(e.what()).find("Z:"), std::string::npos);
    }
    // Checks that a caller catching std::runtime_error also sees the failure, here through the
    // free function.
    EXPECT_THROW((void)toOsPath("z:/x"), std::runtime_error);
    EXPECT_THROW((void)mapper_.toOsPath("\\\\inny\\qv\\x"), PathError);
    EXPECT_THROW((void)mapper_.toOsPath("\\\\"), PathError);
}

TEST_F(WinPathTest, UncSharesAndHostsMapToFolders) {
    // Mapped after mapper_ was built, yet seen by it: the mapper follows later changes to its map.
    // One key names a share and the other a whole host, whose shares become subfolders, as
    // "udzial" does below.
    roots_.map("\\\\serwer\\qv", root_ / "unc");
    roots_.map("//Host", root_ / "host");
    fs::create_directories(root_ / "unc/Dane");
    EXPECT_EQ(mapper_.toOsPath("\\\\SERWER\\QV\\dane\\Serwer.dbf"), root_ / "unc/Dane/Serwer.dbf");
    EXPECT_EQ(mapper_.toOsPath("//serwer/qv/"), root_ / "unc");
    EXPECT_EQ(mapper_.toOsPath("\\\\host\\udzial\\x"), root_ / "host/udzial/x");
    EXPECT_THROW((void)mapper_.toOsPath("\\\\serwer\\inny\\x"), PathError);
    // The folder lies under both C: and the share, and the share, mapped to the deeper folder,
    // gives the name.
    EXPECT_EQ(mapper_.fromOsPath(root_ / "unc/Dane"), "\\\\serwer\\qv\\Dane");
}

TEST_F(WinPathTest, RootedPathWithoutDriveUsesTheBackslashRoot) {
    // A new map already leads the backslash root to "/", so an absolute OS path resolves with
    // either kind of slash. clear() removes that entry too, and the same kind of path then throws.
    RootMap fresh;
    PathMapper plain(fresh);
    EXPECT_EQ(plain.toOsPath(fromOsName(root_)), root_);
    EXPECT_EQ(plain.toOsPath(root_.native()), root_);
    fresh.clear();
    EXPECT_THROW((void)plain.toOsPath("\\tmp"), PathError);
}

TEST_F(WinPathTest, NameWithPolishLettersIsUtf8OnDisk) {
    const std::string name = ansi("C:\\Żaba\\żółw.txt");
    // The literal is split after \xAF because a hex escape takes every hex digit that follows, and
    // "aba" would be read as part of it.
    ASSERT_EQ(name,
              "C:\\\xAF"
              "aba\\\xBF\xF3\xB3w.txt");
    const fs::path file = mapper_.toOsPath(name);
    touch(file);
    EXPECT_TRUE(fs::exists(root_ / "Żaba" / "żółw.txt"));
    std::vector<std::string> listed;
    // Reads the names back from the folder, so the bytes on disk are checked and not just the path
    // returned.
    for (const auto& entry : fs::directory_iterator(root_ / "Żaba")) listed.push_back(entry.path().filename().native());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], "\xC5\xBC\xC3\xB3\xC5\x82w.txt");  // "żółw.txt" in UTF-8
    EXPECT_EQ(fromOsName(listed[0]), ansi("żółw.txt"));
    // Polish letters match without regard to case, too.
    EXPECT_EQ(mapper_.toOsPath(ansi("C:\\ŻABA\\ŻÓŁW.TXT")), root_ / "Żaba" / "żółw.txt");
}

TEST_F(WinPathTest, NamesThat1250CannotSpellOnlyMatchExactly) {
    touch(root_ / "€uro.txt");
    EXPECT_EQ(fromOsName("€uro.txt"), "\x80uro.txt");
    touch(root_ / "日本.txt");
    // Each character missing from 1250 becomes one question mark, two here.
    EXPECT_EQ(fromOsName("日本.txt"), "??.txt");
    EXPECT_EQ(mapper_.toOsPath("C:\\??.TXT"), root_ / "??.TXT");
}

TEST_F(WinPathTest, FromOsPathGivesTheWindowsForm) {
    fs::create_directories(root_ / "kadmor/QV");
    EXPECT_EQ(mapper_.fromOsPath(root_ / "kadmor/QV"), "C:\\kadmor\\QV");
    EXPECT_EQ(mapper_.fromOsPath(root_), "C:\\");
    // No drive covers this folder, so it comes back under the backslash root.
    EXPECT_EQ(mapper_.fromOsPath("/usr/lib"), "\\usr\\lib");
    EXPECT_EQ(mapper_.toOsPath(mapper_.fromOsPath(root_ / "kadmor/QV")), root_ / "kadmor/QV");
}

TEST_F(WinPathTest, SamePathComparesCanonicalPaths) {
    fs::create_directories(root_ / "kadmor/QV");
    EXPECT_TRUE(mapper_.samePath("C:\\Kadmor\\QV", "c:/kadmor/qv/"));
    EXPECT_TRUE(mapper_.samePath("C:\\Kadmor\\QV", "C:\\Kadmor\\..\\Kadmor\\.\\Qv"));
    EXPECT_FALSE(mapper_.samePath("C:\\Kadmor\\QV", "C:\\Kadmor"));
    EXPECT_TRUE(mapper_.samePath("C:\\Nowy\\A.txt", "C:\\NOWY\\a.TXT"));  // neither exists yet
    EXPECT_FALSE(mapper_.samePath("C:\\Nowy\\A.txt", "C:\\Nowy\\B.txt"));
    EXPECT_FALSE(mapper_.samePath("C:\\Kadmor", "C:\\Nowy"));
    // Comparing the text would tell these two paths apart; they are equal only once the link is
    // followed.
    fs::create_symlink(root_ / "kadmor", root_ / "link");
    EXPECT_TRUE(mapper_.samePath("C:\\link\\qv", "C:\\kadmor\\QV"));
    EXPECT_TRUE(samePath("C:\\KADMOR", "c:\\kadmor"));
}

TEST(WinPath, ShortPathNameReturnsThePathUnchanged) {
    EXPECT_EQ(ShortPathName("C:\\Program Files\\Kadmor\\Qv.exe"), "C:\\Program Files\\Kadmor\\Qv.exe");
}

TEST(WinPath, RootKeysMustBeDrivesSharesOrBackslash) {
    RootMap roots;
    EXPECT_THROW(roots.map("C", "/tmp"), std::invalid_argument);
    EXPECT_THROW(roots.map("abc", "/tmp"), std::invalid_argument);
    EXPECT_THROW(roots.map("\\\\a\\b\\c", "/tmp"), std::invalid_argument);
    EXPECT_THROW(roots.map("C:\\x", "/tmp"), std::invalid_argument);
    // Keys are normalised: the small letter and the trailing backslash vanish, so "D:" finds the
    // entry.
    roots.map("d:\\", "/tmp");
    EXPECT_EQ(roots.find("D:"), fs::path("/tmp"));
    EXPECT_EQ(roots.find("\\"), fs::path("/"));
    roots.unmap("D:");
    EXPECT_FALSE(roots.find("d:"));
}

// Both texts are UTF-8 here and pass through ansi() before matching.
struct WildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(WinPath, WildcardsMatchWithoutRegardToCase) {
    // In "a*b*c" the stars take "xx" and "yy". "Dane.*" accepts a name with no dot, but "*.pdf"
    // still needs one. The long row of a's has no b, so the stars can be tried in many ways before
    // the answer is no.
    const WildcardCase cases[] = {
        {"*.PDF", "a.pdf", true},
        {"*.pdf", "A.PDF", true},
        {"*.pdf", "a.pdf.bak", false},
        {"*.pdf", "pdf", false},
        {"?.txt", "a.txt", true},
        {"?.txt", "ab.txt", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*", "", true},
        {"*", "cokolwiek", true},
        {"?", "", false},
        {"", "", true},
        {"", "a", false},
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "axxbyy", false},
        {"*a*a*a*b", "aaaaaaaaaaaaaaaaaaaa", false},
        {"*.*", "README", true},  // as on Windows
        {"*.*", "plik.txt", true},
        {"Dane.*", "dane", true},
        {"Dane.*", "danex", false},
        {"ŻABA*", "żaba.txt", true},
        {"ł*", "Łódź.dbf", true},
        {"*ŚĆ", "zamość", true},
        {"*ść", "zamosc", false},
        {"F?K*", "faktura|ş.txt", true},
    };
    for (const WildcardCase& c : cases)
        EXPECT_EQ(matchWildcard(ansi(c.pattern), ansi(c.name)), c.matches) << c.pattern << " " << c.name;
}

// A folder listing tests every name against one matcher: a short name after a
// long one must not see what is left of the long one in the matcher's buffer.
TEST(WinPath, OneMatcherAnswersManyNamesAsTheFunctionDoes) {
    // The order matters: short and empty names follow longer ones, so leftovers would change an
    // answer.
    const char* names[] = {"faktura-2024.pdf", "f.pdf", "", "FAKTURA.PDF", "fa", "faktura.pdf.bak", "Łódź.pdf"};
    for (const char* pattern : {"f*.pdf", "F?", "*.*", "fa", "*ŹDŹ.PDF"}) {
        WildcardMatcher matcher(ansi(pattern));
        for (const char* name : names)
            EXPECT_EQ(matcher.matches(ansi(name)), matchWildcard(ansi(pattern), ansi(name))) << pattern << " " << name;
    }
    WildcardMatcher fa(ansi("fa"));
    EXPECT_TRUE(fa.matches(ansi("FA")));
    EXPECT_FALSE(fa.matches(ansi("fakt")));
    // If "akt" were left behind from "fakt", this "f" would look like "fa" and match.
    EXPECT_FALSE(fa.matches(ansi("f")));
    EXPECT_TRUE(fa.matches(ansi("fA")));
}

TEST(WinPath, RootMapServesManyThreadsAtOnce) {
    RootMap roots;
    PathMapper mapper(roots);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run. Each thread
        // owns one drive, D: to G:, so its expected path holds whatever the others do.
        threads.emplace_back([&roots, &mapper, t] {
            const std::string drive = std::string(1, static_cast<char>('D' + t)) + ":";
            for (int i = 0; i < 200; ++i) {
                roots.map(drive, "/nonexistent/" + std::to_string(t));
                EXPECT_EQ(mapper.toOsPath(drive + "\\x"), fs::path("/nonexistent/" + std::to_string(t) + "/x"));
                // A key shared by the threads and never mapped: removing it must do nothing, even
                // when they do so together.
                roots.unmap("Q:");
            }
        });
    }
    // The threads hold references to roots and mapper, so they must end before those leave scope.
    for (auto& thread : threads) thread.join();
}
