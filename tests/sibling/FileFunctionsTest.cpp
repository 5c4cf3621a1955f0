// File functions: private temp names, copies that never damage the target,
// removal that stays inside its folder, and the path texts.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "outside/sibling/FileFunctions.h"
#include "platform/os/Files.h"
#include "platform/runtime/Functions.h"
#include "platform/text/WinPath.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder of its own, held in two forms: sys_ is the path text given to the
// functions under test, os_ the same place for std::filesystem.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        sys_ = makePrivateTempDir("sibf");
        os_ = toOsPath(sys_);
    }
    // Runs after a failed assertion too. remove_all deletes symlinks without following them, so
    // the links the tests plant do no harm here.
    void TearDown() override { fs::remove_all(os_); }
    std::string sys(const std::string& name) const { return sys_ + "\\" + name; }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next line runs. Binary mode keeps them exact.
    void write(const fs::path& p, const std::string& bytes) const { std::ofstream(p, std::ios::binary) << bytes; }
    std::string read(const fs::path& p) const { return MemoRead(fromOsName(p)); }
    std::string sys_;
    fs::path os_;
};

TEST(GetTempFileName, FreshNamesInAPrivateFolder) {
    const std::string a = GetTempFileName(), b = GetTempFileName();
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    const fs::path pa = toOsPath(a);
    // Only a name is handed out; creating the file is left to the caller.
    EXPECT_FALSE(fs::exists(pa));
    EXPECT_EQ(pa.parent_path(), toOsPath(b).parent_path());
    struct stat st {};
    ASSERT_EQ(stat(pa.parent_path().c_str(), &st), 0);
    // Owner only: nobody else can list the folder or put a file under the name before the caller
    // creates it.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const int h = FCreate(a + ".xml", Exclusive);
    EXPECT_GT(h, 0);
    FClose(h);
    EXPECT_EQ(FCreate(a + ".xml", Exclusive), -1);  // callers' O_EXCL catches a second creator
}

TEST_F(TempFolder, CopyFromAMissingSourceLeavesTheTargetAlone) {
    write(os_ / "cel.dat", "stare logo");
    // The target must not be opened for writing before the source is known to be readable, or its
    // old content would be lost.
    EXPECT_FALSE(CopyFile(sys("brak.dat"), sys("cel.dat")));
    EXPECT_EQ(read(os_ / "cel.dat"), "stare logo");
    // The length is given because a plain literal would end at the zero byte: 4 + 1 + 4 = 9 bytes
    // must arrive.
    write(os_ / "zrodlo.dat", std::string("nowe\0logo", 9));
    EXPECT_TRUE(callFunction("CopyFile", sys("zrodlo.dat"), sys("cel.dat")).asLogical());
    EXPECT_EQ(read(os_ / "cel.dat"), std::string("nowe\0logo", 9));
    EXPECT_FALSE(CopyFile(sys_, sys("folder.dat")));  // a folder is no source
}

// A link planted at the target (pointing at a stranger's file, or at the
// source itself) is replaced by the copy; the file it points at stays.
TEST_F(TempFolder, CopyReplacesALinkAtTheTargetAndNeverWritesThroughIt) {
    write(os_ / "zrodlo.dat", "logo");
    write(os_ / "cudzy.txt", "cenne");
    fs::create_symlink(os_ / "cudzy.txt", os_ / "cel.dat");
    EXPECT_TRUE(CopyFile(sys("zrodlo.dat"), sys("cel.dat")));
    EXPECT_FALSE(fs::is_symlink(os_ / "cel.dat"));
    EXPECT_EQ(read(os_ / "cel.dat"), "logo");
    EXPECT_EQ(read(os_ / "cudzy.txt"), "cenne");
    // Second case: the link leads back to the source. Opening the target through it would truncate
    // the very file being copied.
    fs::create_symlink(os_ / "zrodlo.dat", os_ / "kopia.dat");
    EXPECT_TRUE(CopyFile(sys("zrodlo.dat"), sys("kopia.dat")));
    EXPECT_FALSE(fs::is_symlink(os_ / "kopia.dat"));
    EXPECT_EQ(read(os_ / "kopia.dat"), "logo");
}

// Finds the line that starts with the field name and reads the number after it; stol skips the
// padding and stops at the unit. "VmRSS:   1234 kB" gives 1234, and a missing field gives -1.
long kibOf(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return -1;
}

// A copy is streamed: copying a 128 MiB file raises the copier's peak
// resident memory by far less than the file (checked in a child process,
// whose peak starts from the copy).
TEST_F(TempFolder, CopyStreamsALargeFileInBlocks) {
    constexpr long kMib = 128;
    {
        // The inner block closes the stream, so the four bytes are written out before the file is
        // stretched to 128 MiB.
        std::ofstream(os_ / "duzy.pdf", std::ios::binary) << "%PDF";
        fs::resize_file(os_ / "duzy.pdf", kMib << 20);  // sparse: the disk holds almost nothing
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Resets the kernel's record of peak resident memory to the present level. Without it
        // VmHWM could still hold an earlier, higher peak.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = kibOf("VmRSS:");
        const bool ok = CopyFile(sys("duzy.pdf"), sys("kopia.pdf"));
        const long grown = kibOf("VmHWM:") - before;
        // _exit ends the child at once. Returning would let it run TearDown and delete the folder
        // the parent still checks. The limit is 32 * 1024 KiB, a quarter of the file.
        _exit(!ok ? 2 : grown > 32 * 1024 ? 4 : 0);
    }
    int status = 0;
    // The parent waits for the child to end before it looks at the copy.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the copy failed, 4: the copy grew the peak by 32 MiB or more";
    // Low memory use alone would also fit a copy cut short, so the full size and the first bytes
    // are checked too.
    EXPECT_EQ(fs::file_size(os_ / "kopia.pdf"), static_cast<std::uintmax_t>(kMib << 20));
    std::ifstream copy(os_ / "kopia.pdf", std::ios::binary);
    char head[4] = {};
    copy.read(head, 4);
    EXPECT_EQ(std::string(head, 4), "%PDF");
}

TEST_F(TempFolder, RemoveDirDoesNotFollowASymlinkOut) {
    const fs::path outside = os_ / "poza";
    // The folder stands beside the one being removed but still inside the temp folder, so TearDown
    // clears it.
    fs::create_directories(outside);
    write(outside / "cenny.txt", "x");
    fs::create_directories(os_ / "kasuj" / "pod");
    write(os_ / "kasuj" / "pod" / "a.txt", "a");
    fs::create_directory_symlink(outside, os_ / "kasuj" / "link");
    // The path is given with a trailing backslash, which must not change the result.
    EXPECT_TRUE(RemoveDirSafely(sys("kasuj") + "\\"));
    EXPECT_FALSE(fs::exists(os_ / "kasuj"));
    EXPECT_TRUE(fs::exists(outside / "cenny.txt"));
}

TEST(RemoveDir, RefusesRootsAndTheProgramFolder) {
    EXPECT_FALSE(RemoveDirSafely(""));
    EXPECT_FALSE(RemoveDirSafely("\\"));
    EXPECT_FALSE(RemoveDirSafely("/"));
    // The folder of the running test binary, and on the next line the folder above it. These are
    // real folders, so a refusal that stopped working would delete them.
    EXPECT_FALSE(RemoveDirSafely(fromOsPath(fs::read_symlink("/proc/self/exe").parent_path())));
    EXPECT_FALSE(RemoveDirSafely(fromOsPath(fs::read_symlink("/proc/self/exe").parent_path().parent_path())));
}

TEST_F(TempFolder, PrepareFileForWritingMakesAReadOnlyFileWritable) {
    write(os_ / "ro.txt", "x");
    fs::permissions(os_ / "ro.txt", fs::perms::owner_read);
    EXPECT_TRUE(PrepareFileForWriting(sys("ro.txt")));
    // A file that does not exist yet is fine as long as its folder does; the next call fails
    // because the folder is missing.
    EXPECT_TRUE(PrepareFileForWriting(sys("nowy.txt")));
    EXPECT_FALSE(PrepareFileForWriting(sys("brak\\nowy.txt")));
    // The first call made the file writable, so the read-only state is set again for the other
    // function.
    fs::permissions(os_ / "ro.txt", fs::perms::owner_read);
    EXPECT_TRUE(RemoveReadOnlyFlag(sys("ro.txt")));
    EXPECT_FALSE(RemoveReadOnlyFlag(sys("brak.txt")));
}

TEST(FileFunctions, PathTexts) {
    // Only the part after the last dot counts, and it comes back in upper case.
    EXPECT_EQ(Extension("x.tar.7Z"), "7Z");
    // The dot belongs to the folder name, so the file has no extension.
    EXPECT_EQ(Extension("C:\\d.d\\f"), "");
    EXPECT_EQ(Extension("raport.pdf"), "PDF");
    EXPECT_EQ(FileName("C:\\Dane\\logo.bmp"), "logo.bmp");
    EXPECT_EQ(FileName("/tmp/a/b.txt"), "b.txt");
    EXPECT_EQ(DirectoryName("C:\\Dane\\"), "C:\\Dane");
    // A drive root keeps its backslash, because "C:" alone means the current folder of that drive.
    EXPECT_EQ(DirectoryName("C:\\"), "C:\\");
    EXPECT_TRUE(IsFtp("FTPS://serwer/x"));
    EXPECT_TRUE(IsFtp("ftp://serwer"));
    EXPECT_FALSE(IsFtp("C:\\ftp"));
    EXPECT_EQ(callFunction("ShortPathName", "C:\\Program Files\\x").asText(), "C:\\Program Files\\x");
    // Both reduce to one text: ".." removes the folder before it, "." and the doubled slash
    // vanish, and case is ignored.
    EXPECT_EQ(NormalizeFileName("/tmp/a/../b//c.dbf"), NormalizeFileName("/TMP/b/./C.DBF"));
}

}  // namespace
}  // namespace kad
