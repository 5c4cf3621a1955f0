// The file functions against a temporary folder mapped as drive C: write
// failures and FError, sharing between our own opens, the atomic replace
// keeping the old file, listings with wildcards and 1250 names, folders, and
// the by-name forms the system calls from macro text.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/os/Files.h"
#include "platform/runtime/Functions.h"
#include "platform/text/CodePage.h"
#include "platform/text/WinPath.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

using testfiles::ansi;
using testfiles::FileSizeLimit;
using testfiles::readOs;
using testfiles::writeOs;

// Maps drive C: to a temporary folder before each test and removes the mapping after it, since
// RootMap::process() is shared by the whole process. A test hands the file functions a path from
// c(), then prepares or checks the same file through os(), which goes straight to the system's own
// path. Failures show in the return value and in FError(), which a later call resets, so it is
// read right after the call it belongs to. Tests that change the process itself, such as its
// current folder or environment, put that back before they end.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RootMap::process().map("C:", root_);
    }
    void TearDown() override { RootMap::process().unmap("C:"); }

    // "C:\" + a relative path in the system's form.
    static std::string c(std::string_view rel) { return "C:\\" + std::string(rel); }
    // The argument has to be relative and use '/': an absolute path would replace root_ instead of
    // extending it, and a backslash is an ordinary character in a POSIX name.
    fs::path os(std::string_view rel) const { return root_ / std::string(rel); }

    // Has to stay above root_: members are initialised in the order they are declared, and root_
    // takes its path from here.
    test::TempFolder folder_{"kad_files"};
    const fs::path root_ = folder_.path();
};

TEST_F(FilesTest, WriteToAFullDeviceReportsAShortCountAndAnError) {
    // The device opens like a file but refuses writes with ENOSPC, so the full-disk path runs
    // without filling a disk.
    int h = FOpen("/dev/full", FO_WRITE);
    ASSERT_GT(h, 0) << FError();
    const std::string block(10000, 'x');
    EXPECT_LT(FWrite(h, block), block.size());
    EXPECT_EQ(FError(), FERR_DISK_FULL);
    // The next call starts with a clean error.
    EXPECT_TRUE(FClose(h));
    EXPECT_EQ(FError(), 0);
}

TEST_F(FilesTest, FailuresGiveWindowsLikeCodes) {
    writeOs(os("plik.txt"), "x");
    fs::create_directory(os("folder"));
    struct Case {
        const char* what;
        std::function<bool()> fails;
        int code;
    };
    // A missing last name gives FERR_NOT_FOUND, while a drive or folder on the way that cannot be
    // entered gives FERR_PATH_NOT_FOUND. The lambdas run only in the loop below, so the code read
    // after each one is its own.
    const Case cases[] = {
        {"missing file", [&] { return FOpen(c("brak.txt")) < 0; }, FERR_NOT_FOUND},
        {"file used as a folder", [&] { return FOpen(c("plik.txt\\x")) < 0; }, FERR_PATH_NOT_FOUND},
        {"unmapped drive", [&] { return FOpen("Q:\\x.txt") < 0; }, FERR_PATH_NOT_FOUND},
        {"a folder opened as a file", [&] { return FOpen(c("folder")) < 0; }, FERR_ACCESS_DENIED},
        {"unknown handle", [&] { return !FClose(4321); }, FERR_INVALID_HANDLE},
        {"standard input is no handle of ours", [&] { return FWrite(0, "x") == 0; }, FERR_INVALID_HANDLE},
        {"bad mode", [&] { return FOpen(c("plik.txt"), 3) < 0; }, FERR_INVALID_PARAMETER},
        {"exclusive create of an existing file", [&] { return FCreate(c("plik.txt"), Exclusive) < 0; },
         FERR_FILE_EXISTS},
        {"erase of a missing file", [&] { return FErase(c("brak.txt")) < 0; }, FERR_NOT_FOUND},
    };
    for (const auto& k : cases) {
        EXPECT_TRUE(k.fails()) << k.what;
        EXPECT_EQ(FError(), k.code) << k.what;
    }
}

TEST_F(FilesTest, CreateWriteSeekAndReadBack) {
    int h = FCreate(c("dane.bin"));
    ASSERT_GT(h, 0);
    // The length is spelled out because of the NUL inside; without it the string would end after
    // "ab".
    const std::string bytes("ab\0cd\xF0", 6);
    EXPECT_EQ(FWrite(h, bytes), 6u);
    EXPECT_EQ(FSize(h), 6);
    EXPECT_EQ(FSeek(h, 0, FS_END), 6);
    // With no origin given the offset counts from the start. Position 1 is 'b', so the next read
    // takes b, NUL and c and leaves the position at 4.
    EXPECT_EQ(FSeek(h, 1), 1);
    EXPECT_EQ(FRead(h, 3), std::string("b\0c", 3));
    // Only positions 4 and 5 are left, so a request for 1000 bytes gives two. Reaching the end is
    // no error, as the next line checks.
    EXPECT_EQ(FRead(h, 1000), "d\xF0");
    EXPECT_EQ(FError(), 0);
    EXPECT_TRUE(FClose(h));
    EXPECT_EQ(readOs(os("dane.bin")), bytes);
}

TEST_F(FilesTest, CreateEmptiesAnExistingFileAndOwnerOnlyHidesIt) {
    writeOs(os("raport.txt"), "stara treść");
    // Starting from full permissions shows that OwnerOnly also narrows a file that already exists,
    // and does not just set the mode of a new one.
    fs::permissions(os("raport.txt"), fs::perms::all);
    int h = FCreate(c("raport.txt"), OwnerOnly);
    ASSERT_GT(h, 0);
    EXPECT_EQ(FSize(h), 0);
    EXPECT_TRUE(FClose(h));
    EXPECT_EQ(fs::status(os("raport.txt")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FilesTest, ExclusiveCreateRefusesASymlinkPlantedInItsPlace) {
    writeOs(os("cel.txt"), "cenne");
    fs::create_symlink(os("cel.txt"), os("tmp.xml"));
    // The link already occupies the name, so an exclusive create has to fail there. Opening
    // through it would empty cel.txt.
    EXPECT_LT(FCreate(c("tmp.xml"), Exclusive | OwnerOnly), 0);
    EXPECT_EQ(readOs(os("cel.txt")), "cenne");
}

TEST_F(FilesTest, DenyWriteExcludesOtherWritersButNotReaders) {
    writeOs(os("log.txt"), "linia\r\n");
    struct Case {
        int first, second;
        bool secondOpens;
    };
    // The check works both ways: a new open must be allowed by the holder, and must itself
    // tolerate what the holder does. In the fifth row the first open denies nothing, but it
    // writes, so a second open that denies writers is refused; in the fourth the holder only
    // reads, and the same second open succeeds.
    const Case cases[] = {
        {FO_WRITE | FO_DENYWRITE, FO_WRITE | FO_DENYWRITE, false},
        {FO_WRITE | FO_DENYWRITE, FO_READ | FO_SHARED, true},
        {FO_WRITE | FO_DENYWRITE, FO_READWRITE | FO_SHARED, false},
        {FO_READ | FO_SHARED, FO_WRITE | FO_DENYWRITE, true},
        {FO_READWRITE | FO_SHARED, FO_WRITE | FO_DENYWRITE, false},
        {FO_READWRITE | FO_SHARED, FO_READWRITE | FO_SHARED, true},
        {FO_READ | FO_EXCLUSIVE, FO_READ | FO_SHARED, false},
    };
    for (const auto& k : cases) {
        // Both handles close at the end of each pass, so a row never meets an open left by the row
        // before.
        FileHandle first(FOpen(c("log.txt"), k.first));
        ASSERT_TRUE(first.valid());
        FileHandle second(FOpen(c("log.txt"), k.second));
        EXPECT_EQ(second.valid(), k.secondOpens) << k.first << " then " << k.second;
        if (!k.secondOpens) {
            EXPECT_EQ(FError(), FERR_SHARING_VIOLATION);
        }
    }
    // Once the holder is gone the file opens again.
    FileHandle again(FOpen(c("log.txt"), FO_WRITE | FO_DENYWRITE));
    EXPECT_TRUE(again.valid());
}

TEST_F(FilesTest, CreateDoesNotEmptyAFileHeldWithDenyWrite) {
    writeOs(os("log.txt"), "linia\r\n");
    FileHandle holder(FOpen(c("log.txt"), FO_WRITE | FO_DENYWRITE));
    ASSERT_TRUE(holder.valid());
    // The sharing check has to come before the file is cut to zero length; in the other order the
    // call would fail and the holder's text would be gone all the same.
    EXPECT_LT(FCreate(c("log.txt")), 0);
    EXPECT_EQ(FError(), FERR_SHARING_VIOLATION);
    EXPECT_EQ(readOs(os("log.txt")), "linia\r\n");
}

TEST_F(FilesTest, HandlesKnowTheirAccess) {
    writeOs(os("a.txt"), "abc");
    FileHandle w(FOpen(c("a.txt"), FO_WRITE));
    // An empty answer alone could also mean the end of the file; the error code tells the two
    // apart.
    EXPECT_EQ(FRead(w.get(), 3), "");
    EXPECT_EQ(FError(), FERR_ACCESS_DENIED);
    FileHandle r(FOpen(c("a.txt"), FO_READ | FO_SHARED));
    EXPECT_EQ(FWrite(r.get(), "x"), 0u);
    EXPECT_EQ(FError(), FERR_ACCESS_DENIED);
}

TEST_F(FilesTest, FileHandleClosesWhenItGoesOutOfScope) {
    // Kept outside the block so that the number can still be tried after the FileHandle is
    // destroyed.
    int raw = 0;
    {
        FileHandle h(FCreate(c("a.txt")));
        raw = h.get();
        // Numbers 0 to 2 are the standard streams, and the FClose below must not be aimed at one
        // of them.
        ASSERT_GT(raw, 2);
    }
    EXPECT_FALSE(FClose(raw));
    EXPECT_EQ(FError(), FERR_INVALID_HANDLE);
}

TEST_F(FilesTest, AtomicWriteReplacesContentAndKeepsTheMode) {
    writeOs(os("Ustawienia.ini"), "[stare]\r\n");
    // The new content arrives in a temporary file that takes over the name, so the old mode
    // survives only if it is carried across.
    fs::permissions(os("Ustawienia.ini"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(atomicWrite(c("Ustawienia.ini"), "[nowe]\r\n"));
    EXPECT_EQ(readOs(os("Ustawienia.ini")), "[nowe]\r\n");
    EXPECT_EQ(fs::status(os("Ustawienia.ini")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // One entry is the target itself; a temporary left behind would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
}


TEST_F(FilesTest, FailedAtomicWriteKeepsTheOldFileAndLeavesNoTempFile) {
    writeOs(os("Ustawienia.ini"), "[stare]\r\n");
    {
        // The limit object lives for this block only. The 10000 bytes go past 64, the write breaks
        // off, and that is reported as a full disk.
        FileSizeLimit limit(64);
        EXPECT_FALSE(atomicWrite(c("Ustawienia.ini"), std::string(10000, 'n')));
        EXPECT_EQ(FError(), FERR_DISK_FULL);
    }
    // The old text can survive because the write that failed went to the temporary and not to the
    // target.
    EXPECT_EQ(readOs(os("Ustawienia.ini")), "[stare]\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, AtomicWriteRefusesWhatItCannotReplaceSafely) {
    writeOs(os("plik.txt"), "x");
    fs::create_directory(os("Ustawienia.ini"));
    EXPECT_FALSE(atomicWrite(c("plik.txt\\a.ini"), "y"));  // the folder is a file
    EXPECT_EQ(FError(), FERR_PATH_NOT_FOUND);
    EXPECT_FALSE(atomicWrite(c("Ustawienia.ini"), "y"));   // a folder is never replaced
    // A refusal must change nothing: the folder is still a folder, and the file that stood in the
    // way keeps its text.
    EXPECT_TRUE(fs::is_directory(os("Ustawienia.ini")));
    EXPECT_EQ(readOs(os("plik.txt")), "x");
}

TEST_F(FilesTest, AtomicWriteThroughASymlinkKeepsTheLinkOnlyWhenAskedTo) {
    writeOs(os("prawdziwy.ini"), "a");
    fs::create_symlink(os("prawdziwy.ini"), os("link.ini"));
    // Follow sends the write to the file behind the link. Without that argument the link itself is
    // replaced, as the next test shows.
    ASSERT_TRUE(atomicWrite(c("link.ini"), "b", false, LinkAtTarget::Follow));
    EXPECT_TRUE(fs::is_symlink(os("link.ini")));
    EXPECT_EQ(readOs(os("prawdziwy.ini")), "b");
}

// A link planted under a name the program writes itself must not carry the
// write into the file it points at: the new file takes the link's place,
// with a mode of its own (the link's target is a stranger's file).
TEST_F(FilesTest, AtomicWriteReplacesALinkPlantedAtTheTarget) {
    writeOs(os("cudzy.txt"), "cenne");
    fs::permissions(os("cudzy.txt"), fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(os("cudzy.txt"), os("Ustawienia.ini"));
    ASSERT_TRUE(atomicWrite(c("Ustawienia.ini"), "nowe"));
    EXPECT_FALSE(fs::is_symlink(os("Ustawienia.ini")));
    EXPECT_EQ(readOs(os("Ustawienia.ini")), "nowe");
    EXPECT_EQ(readOs(os("cudzy.txt")), "cenne");
    // A dangling link likewise.
    fs::create_symlink(os("nie-ma.txt"), os("Sekwencja.dat"));
    // MemoWrit has to treat links as atomicWrite does; a write that followed this one would create
    // nie-ma.txt.
    ASSERT_TRUE(MemoWrit(c("Sekwencja.dat"), "1"));
    EXPECT_FALSE(fs::exists(os("nie-ma.txt")));
    EXPECT_EQ(readOs(os("Sekwencja.dat")), "1");
}

// A file the library names itself, by the system's path: a UTF-8 name no code
// page of a program's path could spell, replaced whole, nothing left beside.
TEST_F(FilesTest, AtomicWriteByTheSystemsPathTakesItsNameAsItIs) {
    // The first escaped letter is Cyrillic, which code page 1250 lacks. The plain letter d is
    // written \x64 because a d right after \xB3 would be read as one more hex digit of that
    // escape.
    const fs::path picture = os("obraz \xD0\xB6 \xC5\x81\xC3\xB3\x64\xC5\xBA.png");
    ASSERT_TRUE(atomicWriteOs(picture.native(), "stary"));
    // The first call creates the file, this one replaces it, so both routes are covered.
    ASSERT_TRUE(atomicWriteOs(picture.native(), "nowy obraz"));
    EXPECT_EQ(readOs(picture), "nowy obraz");
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
    // A missing parent folder is not created on the way; the write fails.
    EXPECT_FALSE(atomicWriteOs(os("brak/obraz.png").native(), "x"));
    EXPECT_NE(FError(), 0);
    EXPECT_FALSE(atomicWriteOs("", "x"));
    EXPECT_EQ(FError(), FERR_NOT_FOUND);
}

TEST_F(FilesTest, MemoReadAndMemoWritKeepEveryByte) {
    std::string bytes;
    // All 256 byte values, NUL, CR, LF and 0x1A among them, so a translation of line ends or a
    // stop at an end-of-text mark would show.
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    ASSERT_TRUE(MemoWrit(c("notatka.txt"), bytes));
    EXPECT_EQ(MemoRead(c("notatka.txt")), bytes);
    // The answer is the same as for an empty file; only FError() tells that the file is missing.
    EXPECT_EQ(MemoRead(c("brak.txt")), "");
    EXPECT_EQ(FError(), FERR_NOT_FOUND);
    // The path is just "C:\", a folder, which reads as empty text.
    EXPECT_EQ(MemoRead(c("")), "");
}

TEST_F(FilesTest, ClearingReadOnlyLetsTheOwnerWrite) {
    writeOs(os("ro.ini"), "x");
    fs::permissions(os("ro.ini"), fs::perms::owner_read | fs::perms::group_read);
    ASSERT_TRUE(clearReadOnly(c("ro.ini")));
    // Masked down to the owner's write bit, the value is none only when that bit is still missing.
    EXPECT_NE(fs::status(os("ro.ini")).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_FALSE(clearReadOnly(c("brak.ini")));
    EXPECT_EQ(FError(), FERR_NOT_FOUND);
}

TEST_F(FilesTest, RenameNeverReplacesAnExistingFile) {
    writeOs(os("a.txt"), "a");
    writeOs(os("b.txt"), "b");
    // POSIX rename() replaces an existing target silently, so FRename has to refuse this case
    // itself.
    EXPECT_EQ(FRename(c("a.txt"), c("b.txt")), -1);
    EXPECT_EQ(FError(), FERR_FILE_EXISTS);
    EXPECT_EQ(readOs(os("b.txt")), "b");
    // Succeeds only because the refused call above left a.txt in its place.
    EXPECT_EQ(FRename(c("a.txt"), c("c.txt")), 0);
    EXPECT_EQ(readOs(os("c.txt")), "a");
    EXPECT_EQ(FErase(c("c.txt")), 0);
    EXPECT_FALSE(fs::exists(os("c.txt")));
}

TEST_F(FilesTest, DirectoryListsMatchingFilesOnlyWithoutRegardToCase) {
    writeOs(os("a.pdf"), "12345");
    writeOs(os("B.Pdf"), "1");
    writeOs(os("c.txt"), "1");
    writeOs(os("a.pdf.bak"), "1");
    // A folder whose name fits the pattern, to show that it stays out of the list.
    fs::create_directory(os("teczka.pdf"));
    std::vector<std::string> names;
    for (const auto& e : Directory(AnsiPath::fromAnsi(c("*.PDF")))) names.push_back(e.name.ansi());
    // Upper-case B comes before lower-case a, as in byte order. The pattern has to fit the whole
    // name, so a.pdf.bak is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"B.Pdf", "a.pdf"}));

    // Each '?' stands for one character, so the same two files match, and index 1 is a.pdf with
    // its five bytes.
    auto one = Directory(AnsiPath::fromAnsi(c("?.pdf")));
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[1].size, 5);
    EXPECT_EQ(one[1].time.size(), 8u);
    EXPECT_FALSE(one[1].date.isEmpty());
    EXPECT_TRUE(Directory(AnsiPath::fromAnsi(c("brak\\*.pdf"))).empty());
    // File() accepts wildcards and is true once a name matches.
    EXPECT_TRUE(File(c("*.pdf")));
    EXPECT_FALSE(File(c("*.doc")));
}

TEST_F(FilesTest, A1250NameIsUtf8OnDiskAndComesBackIn1250) {
    const std::string name = ansi("żaba.txt");
    // In UTF-8 the name takes nine bytes, since its first letter needs two; in code page 1250 it
    // takes eight.
    ASSERT_EQ(name.size(), 8u);  // one byte per letter
    ASSERT_TRUE(MemoWrit(c(name), "kum"));
    EXPECT_TRUE(fs::exists(root_ / "żaba.txt"));
    // Case is folded for letters beyond ASCII too, and the 1250 name has to find the UTF-8 one on
    // disk.
    EXPECT_TRUE(FExists(c(ansi("ŻABA.TXT"))));
    auto list = Directory(AnsiPath::fromAnsi(c("*.txt")));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name.ansi(), name);
}

TEST_F(FilesTest, FoldersAreMadeTestedAndRemovedWithoutFollowingLinks) {
    EXPECT_EQ(MakeDir(c("Archiwum")), 0);
    // MakeDir answers the error code itself, unlike FRename, which answers -1 and leaves the code
    // to FError().
    EXPECT_EQ(MakeDir(c("Archiwum")), FERR_FILE_EXISTS);
    EXPECT_TRUE(DirExists(c("archiwum")));
    // FExists is for files and DirExists for folders; each says no to the other kind.
    EXPECT_FALSE(FExists(c("Archiwum")));
    writeOs(os("Archiwum/plik.txt"), "x");
    EXPECT_FALSE(DirExists(c("Archiwum\\plik.txt")));

    fs::create_directories(os("poza"));
    writeOs(os("poza/cenny.txt"), "x");
    fs::create_directories(os("Archiwum/2024/a"));
    // A link deep inside the tree that is removed below. The removal has to delete the link itself
    // and not walk through it into poza.
    fs::create_directory_symlink(os("poza"), os("Archiwum/2024/link"));
    fs::create_directory_symlink(os("poza"), os("skrot"));

    // A link given as the folder to remove is refused outright, whereas one met inside the tree
    // goes with the tree.
    EXPECT_FALSE(RemoveDir(c("skrot")));
    EXPECT_TRUE(RemoveDir(c("Archiwum")));
    EXPECT_FALSE(fs::exists(os("Archiwum")));
    EXPECT_TRUE(fs::exists(os("poza/cenny.txt")));
}

TEST_F(FilesTest, PrivateTempDirIsForTheOwnerOnly) {
    std::string dir = makePrivateTempDir("test");
    ASSERT_FALSE(dir.empty());
    fs::path osDir = toOsPath(dir);
    // Exactly mode 0700: the group and others can neither list nor enter the folder.
    EXPECT_EQ(fs::status(osDir).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(RemoveDir(dir));
    // This is the function under test, not the test::TempFolder class behind folder_. Its answer
    // ends in a backslash, so a file name can be appended directly.
    EXPECT_EQ(TempFolder().back(), '\\');
    EXPECT_TRUE(DirExists(TempFolder()));
}

TEST_F(FilesTest, CurDirIsTheFolderWithoutItsRoot) {
    fs::create_directories(os("kadmor/QV"));
    const fs::path saved = fs::current_path();
    fs::current_path(os("kadmor/QV"));
    const std::string cur = CurDir();
    // Restored before the check, since the current folder belongs to the whole process and later
    // tests would inherit it.
    fs::current_path(saved);
    // With C: mapped to root_ the folder reads C:\kadmor\QV; CurDir() drops the drive and the
    // first backslash.
    EXPECT_EQ(cur, "kadmor\\QV");
}

TEST_F(FilesTest, GetEnvGives1250Text) {
    setenv("KAD_TEST_MIASTO", "Łódź", 1);
    // The environment holds UTF-8, seven bytes for this name, and GetEnv converts it to the four
    // bytes of code page 1250.
    EXPECT_EQ(GetEnv("KAD_TEST_MIASTO"), ansi("Łódź"));
    unsetenv("KAD_TEST_MIASTO");
    EXPECT_EQ(GetEnv("KAD_TEST_MIASTO"), "");
}

TEST_F(FilesTest, ByNameFormsTakeAndGiveValues) {
    EXPECT_TRUE(callFunction("MemoWrit", c("a.pdf"), "treść").asLogical());
    EXPECT_EQ(callFunction("MemoRead", c("a.pdf")).asText(), "treść");
    EXPECT_TRUE(callFunction("File", c("*.PDF")).asLogical());
    Value list = callFunction("Directory", c("*.pdf"));
    ASSERT_EQ(list.asArray()->size(), 1u);
    // Arrays count from 1 here: the first row, then its first column, which is the file's name.
    EXPECT_EQ(list.asArray()->at(1).asArray()->at(1).asText(), "a.pdf");

    // Handle, buffer and byte count for FRead. They sit in a named Args because the bytes come
    // back through the second one, while the return value is only their count.
    Args args{Value(callFunction("FOpen", c("a.pdf"), FO_READ | FO_SHARED)), Value(), Value(3)};
    ASSERT_GT(args[0].asNumber(), 0);
    EXPECT_EQ(callFunction("FRead", args).asNumber(), 3);
    EXPECT_EQ(args[1].asText(), std::string("treść").substr(0, 3));
    EXPECT_TRUE(callFunction("FClose", args[0]).asLogical());
    EXPECT_EQ(callFunction("FError").asNumber(), 0);
    EXPECT_EQ(callFunction("FErase", c("a.pdf")).asNumber(), 0);
    EXPECT_FALSE(callFunction("FExists", c("a.pdf")).asLogical());
}

// The hidden temporaries of a target, as the writer names them.
std::vector<std::string> tempsOf(const fs::path& folder, const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        // Wider than the form the writer removes: it also accepts .Logo.dat.notes.tmp, so the next
        // test can see that file stay. The dot after the name keeps out targets whose names merely
        // begin alike.
        if (n.starts_with("." + name + ".") && n.ends_with(".tmp")) out.push_back(n);
    }
    return out;
}

// A temporary nobody holds was left by a writer that died: the next write to
// the same target removes it. One a live writer holds (its lock), and those
// of other targets, stay.
TEST_F(FilesTest, AWriteRemovesTheTargetsTemporariesThatNoLiveWriterHolds) {
    writeOs(os(".Logo.dat.00000000deadbeef.tmp"), std::string(1000, 'x'));
    writeOs(os(".Logo.dat.0123456789abcdef.tmp"), "w toku");
    writeOs(os(".Inny.dat.00000000deadbeef.tmp"), "cudzy");
    // Nobody holds this file either, but "notes" is not the run of sixteen hex digits seen in the
    // other names, so it must be spared.
    writeOs(os(".Logo.dat.notes.tmp"), "nie nasz wzór");
    const int live = ::open(os(".Logo.dat.0123456789abcdef.tmp").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    // The empty braces matter: a start and length of zero cover the whole file, and this kind of
    // lock requires l_pid to be zero.
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    // An OFD lock belongs to the open file and not to the process, so it also holds against the
    // atomicWrite below, which runs in this same process. A plain F_SETLK lock would not conflict
    // there.
    ASSERT_EQ(fcntl(live, F_OFD_SETLK, &l), 0);
    ASSERT_TRUE(atomicWrite(c("Logo.dat"), "logo"));
    EXPECT_EQ(readOs(os("Logo.dat")), "logo");
    EXPECT_FALSE(fs::exists(os(".Logo.dat.00000000deadbeef.tmp")));
    EXPECT_TRUE(fs::exists(os(".Logo.dat.0123456789abcdef.tmp"))) << "a live writer's temporary stays";
    EXPECT_TRUE(fs::exists(os(".Inny.dat.00000000deadbeef.tmp")));
    EXPECT_TRUE(fs::exists(os(".Logo.dat.notes.tmp")));
    ::close(live);
    // Closing the descriptor released the lock, so this write takes away the temporary that the
    // first one had to spare.
    ASSERT_TRUE(atomicWrite(c("Logo.dat"), "logo 2"));
    EXPECT_EQ(tempsOf(root_, "Logo.dat"), std::vector<std::string>{".Logo.dat.notes.tmp"});
}

// Writers killed while they write leave their temporaries; the next write
// to the target takes them all away. Ten kills, each once a temporary is
// seen (or the writer has ended), bounded by counts and not by time.
TEST_F(FilesTest, TemporariesOfKilledWritersDoNotPileUp) {
    // Four MiB make each write last long enough for the parent to catch a temporary on disk.
    const std::string big(4 << 20, 'z');
    for (int round = 0; round < 10; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0; i < 2000; ++i) atomicWrite(c("Zalacznik.pdf"), big);
            // Leaves without running TearDown, destructors or exit handlers, which are the
            // parent's to run.
            _exit(0);
        }
        bool ended = false;
        // With WNOHANG, waitpid answers 0 while the child still runs, so the flag turns true only
        // once the child has ended and been reaped.
        for (int look = 0; look < 200000 && !ended && tempsOf(root_, "Zalacznik.pdf").empty(); ++look)
            ended = waitpid(child, nullptr, WNOHANG) == child;
        // The child is already reaped here, and its number may belong to another process, so it
        // must not be killed.
        if (ended) continue;
        ::kill(child, SIGKILL);
        // Waits until the child is really gone: its locks go with it, and no zombie is left for
        // the next round.
        waitpid(child, nullptr, 0);
    }
    ASSERT_TRUE(atomicWrite(c("Zalacznik.pdf"), "nowy"));
    EXPECT_EQ(readOs(os("Zalacznik.pdf")), "nowy");
    // The default-free comparison with an empty list prints the leftover names when it fails.
    EXPECT_EQ(tempsOf(root_, "Zalacznik.pdf"), std::vector<std::string>{});
}

}  // namespace
}  // namespace kad
