// Files, folders and the environment as the system sees them: the F* handle
// functions with FError, whole-file reads and writes, the atomic replace that
// every writer of settings files uses, folder listing and the temp folder.
// Every path is Windows-1250 bytes in the system's own form; it becomes an OS
// path only through platform/text's path mapping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/text/AnsiPath.h"

namespace kad {

// FOpen modes: one access value plus one sharing value, as the system's file
// functions combine them (FO_READ + FO_SHARED = 64 is "read, fully shared").
enum FileMode : int {
    FO_READ = 0,
    FO_WRITE = 1,
    FO_READWRITE = 2,
    FO_COMPAT = 0,  // taken as FO_DENYNONE: Linux has no compatibility mode
    FO_EXCLUSIVE = 16,
    FO_DENYWRITE = 32,
    FO_DENYREAD = 48,
    FO_DENYNONE = 64,
    FO_SHARED = 64,
};

enum FileOrigin : int { FS_SET = 0, FS_RELATIVE = 1, FS_END = 2 };

// FCreate options for files that may hold secrets or sit in shared folders.
enum CreateOption : unsigned {
    CreateNormal = 0,
    Exclusive = 1,  // the file must not exist yet; a symlink in its place fails
    OwnerOnly = 2,  // readable and writable by the owner only (0600)
};

// The Windows-style codes FError reports (0 = the last operation succeeded).
enum FileErrorCode : int {
    FERR_NONE = 0,
    FERR_NOT_FOUND = 2,
    FERR_PATH_NOT_FOUND = 3,
    FERR_TOO_MANY_OPEN = 4,
    FERR_ACCESS_DENIED = 5,
    FERR_INVALID_HANDLE = 6,
    FERR_NO_MEMORY = 8,
    FERR_NOT_SAME_DEVICE = 17,
    FERR_WRITE_FAULT = 29,
    FERR_READ_FAULT = 30,
    FERR_GENERAL = 31,
    FERR_SHARING_VIOLATION = 32,
    FERR_FILE_EXISTS = 80,
    FERR_INVALID_PARAMETER = 87,
    FERR_DISK_FULL = 112,
    FERR_NAME_TOO_LONG = 206,
    FERR_DIR_NOT_EMPTY = 145,
    FERR_CANT_RESOLVE = 1921,
};

// The error of the last file operation of the calling thread; every file
// function of this header resets it first.
int FError();

// Handles are small positive numbers; -1 means the call failed (see FError).
int FCreate(std::string_view path, unsigned options = CreateNormal);
int FOpen(std::string_view path, int mode = FO_READ);
// The new position from the origin, or -1.
long long FSeek(int handle, long long offset, int origin = FS_SET);
// Up to count bytes; fewer at the end of the file or on an error.
std::string FRead(int handle, std::size_t count);
// Up to count bytes into the caller's buffer, read in as few calls as the
// system allows; the number read, fewer at the end of the file or on an error.
std::size_t FReadInto(int handle, char* to, std::size_t count);
// The number of bytes written; a short count means the write failed.
std::size_t FWrite(int handle, std::string_view bytes);
bool FClose(int handle);
// The size in bytes of an open file, or -1.
long long FSize(int handle);

// Owns a handle and closes it when it goes out of scope.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int handle) : handle_(handle) {}
    FileHandle(FileHandle&& other) noexcept : handle_(other.release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    bool valid() const { return handle_ > 0; }
    int get() const { return handle_; }
    int release() {
        int h = handle_;
        handle_ = -1;
        return h;
    }
    // Closes now, so that the caller learns whether closing failed.
    bool close();

private:
    int handle_ = -1;
};

// 0 on success, -1 on failure (see FError).
int FErase(std::string_view path);
// Never replaces an existing target, as on Windows.
int FRename(std::string_view from, std::string_view to);
// A file (not a folder) of that name exists; File also takes * and ? in the name.
bool FExists(std::string_view path);
bool File(std::string_view pathOrMask);

// The whole file, or "" when it cannot be opened or read in full.
std::string MemoRead(std::string_view path);
// A whole file in a buffer of its size, filled by the read alone.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::string_view view() const { return {data.get(), size}; }
};
// The same as MemoRead, into such a buffer: nothing read is copied or zeroed first.
FileBytes MemoReadBytes(std::string_view path);
// Replaces the file's content through atomicWrite.
bool MemoWrit(std::string_view path, std::string_view bytes);

// What a write does with a symlink found under the target's name. The
// program's own names in shared folders replace the link with the new file
// (a link planted there must not redirect another user's write); only a file
// the user chose in a save dialog may be written through a link.
enum class LinkAtTarget { Replace, Follow };

// Replaces (or creates) a file so that it holds exactly these bytes or, on any
// failure, stays as it was: a temp file in the same folder, count checked,
// fsync, rename over the target. Only a regular file (or nothing, or a link
// that is replaced) is replaced. The file keeps its mode, unless ownerOnly
// makes it 0600 from its first byte on (a file that holds a secret).
bool atomicWrite(std::string_view path, std::string_view bytes, bool ownerOnly = false,
                 LinkAtTarget link = LinkAtTarget::Replace);
// The same replace of a file named as the system names it (a path's native
// bytes), not by a program's path in its code page: a file the library makes
// for itself, such as a picture.
bool atomicWriteOs(std::string_view osFile, std::string_view bytes);
// The same replace with a copy of a regular file, read and written a block at
// a time (memory stays small whatever the file's size); a link at the target
// is replaced.
bool atomicCopy(std::string_view source, std::string_view target);

// Lets the owner write the file again; false (FError set) when it is missing.
bool clearReadOnly(std::string_view path);

// 0 on success, otherwise the FError code.
int MakeDir(std::string_view path);
bool DirExists(std::string_view path);
// Removes a folder with everything in it; a symlink inside is removed as a
// link, never followed, and a symlink given as the folder is refused.
bool RemoveDir(std::string_view path);

struct DirEntry {
    AnsiPath name;     // the file's name alone
    long long size = 0;
    Date date;         // last change, local time
    std::string time;  // "hh:mm:ss"
    std::string attr;  // "R" read-only, else "A"
};
// The files (never folders) that match the mask's last component, sorted by
// name; "C:\Dane\*.pdf", "*.TXT", "raport?.txt".
std::vector<DirEntry> Directory(const AnsiPath& mask);

// The current folder without its root, as the system's CurDir gives it
// ("Kadmor\QV"); "" at the root.
std::string CurDir();
// The variable's value in 1250, or "" when it is not set.
std::string GetEnv(std::string_view name);
// The temp folder with a trailing backslash.
std::string TempFolder();
// A new folder in the temp folder that only the owner may enter (0700), or ""
// on failure; the caller removes it.
std::string makePrivateTempDir(std::string_view prefix = "kad");

// Absolute in the system's sense: rooted ("\x", "/x", "\\host\share") or a
// drive with its root ("C:\x"); "C:x" and "x\y" depend on a current folder.
bool isAbsolutePath(std::string_view path);

// The FError code for an errno value (the mapping is in Files.cpp).
int fileErrorFromErrno(int err);

}  // namespace kad
