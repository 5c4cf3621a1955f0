// The file functions over POSIX calls. Handles are file descriptors that this
// file opened (kept in a table, so a stray number is an invalid handle and never
// closes someone else's descriptor). Windows sharing modes are kept between our
// own opens with open-file-description locks on bytes far past any data: a
// dead process's locks vanish with it, and other programs are not affected.
#include "platform/os/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <unordered_map>

#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Functions.h"
#include "platform/text/CodePage.h"
#include "platform/text/WinPath.h"

namespace kad {

namespace fs = std::filesystem;

namespace {

thread_local int tLastError = 0;

// What a handle may do, so that FRead on a write-only handle fails as on Windows.
struct OpenFile {
    bool canRead;
    bool canWrite;
};

struct HandleTable {
    std::mutex lock;
    std::unordered_map<int, OpenFile> open;
};

HandleTable& handles() {
    static HandleTable* t = new HandleTable;
    return *t;
}

void addHandle(int fd, OpenFile f) {
    auto& t = handles();
    std::lock_guard lk(t.lock);
    t.open[fd] = f;
}

std::optional<OpenFile> findHandle(int fd) {
    auto& t = handles();
    std::lock_guard lk(t.lock);
    auto it = t.open.find(fd);
    if (it == t.open.end()) return std::nullopt;
    return it->second;
}

bool takeHandle(int fd) {
    auto& t = handles();
    std::lock_guard lk(t.lock);
    return t.open.erase(fd) > 0;
}

bool failWith(int code) {
    tLastError = code;
    return false;
}

bool failErrno() { return failWith(fileErrorFromErrno(errno)); }

// The OS path of a system path; an unmapped root sets FError 3.
std::optional<fs::path> osPath(std::string_view path1250) {
    if (path1250.empty()) {
        failWith(FERR_NOT_FOUND);
        return std::nullopt;
    }
    try {
        return toOsPath(path1250);
    } catch (const PathError&) {
        failWith(FERR_PATH_NOT_FOUND);
    } catch (const fs::filesystem_error& e) {
        failWith(fileErrorFromErrno(e.code().value()));
    }
    return std::nullopt;
}

// Handles 0-2 would be taken for the standard streams (and 0 for "no file").
int moveAboveStdStreams(int fd) {
    if (fd > 2) return fd;
    int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    int saved = errno;
    ::close(fd);
    errno = saved;
    return moved;
}

// The sharing bytes: one per access kind held, one per access kind denied.
constexpr off_t kLockBase = std::numeric_limits<off_t>::max() - 8;
constexpr off_t kHasRead = kLockBase + 0;
constexpr off_t kHasWrite = kLockBase + 1;
constexpr off_t kDeniesRead = kLockBase + 2;
constexpr off_t kDeniesWrite = kLockBase + 3;

struct Sharing {
    bool read, write, denyRead, denyWrite;
};

bool holdByte(int fd, off_t at) {
    struct flock l {};
    l.l_type = F_RDLCK;
    l.l_whence = SEEK_SET;
    l.l_start = at;
    l.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &l) == 0;
}

// Another open file description holds the byte (our own never conflicts).
bool othersHold(int fd, off_t at) {
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = at;
    l.l_len = 1;
    if (fcntl(fd, F_OFD_GETLK, &l) != 0) return false;
    return l.l_type != F_UNLCK;
}

// Every opener first marks what it holds and denies, then checks the others'
// marks. Of two racing openers at least the later checker sees the other's
// mark, so two conflicting opens never both succeed.
bool applySharing(int fd, const Sharing& s) {
    const std::pair<bool, off_t> marks[] = {
        {s.read, kHasRead}, {s.write, kHasWrite}, {s.denyRead, kDeniesRead}, {s.denyWrite, kDeniesWrite}};
    for (auto [wanted, at] : marks) {
        if (!wanted || holdByte(fd, at)) continue;
        // A descriptor opened write-only cannot hold a read lock: sharing then
        // falls back to the OS's (none), which is what every other program gets.
        if (errno == EBADF) return true;
        return failErrno();
    }
    if (s.read && othersHold(fd, kDeniesRead)) return failWith(FERR_SHARING_VIOLATION);
    if (s.write && othersHold(fd, kDeniesWrite)) return failWith(FERR_SHARING_VIOLATION);
    if (s.denyRead && othersHold(fd, kHasRead)) return failWith(FERR_SHARING_VIOLATION);
    if (s.denyWrite && othersHold(fd, kHasWrite)) return failWith(FERR_SHARING_VIOLATION);
    return true;
}

std::optional<Sharing> sharingOf(int mode) {
    Sharing s{};
    switch (mode & 3) {
        case FO_READ: s.read = true; break;
        case FO_WRITE: s.write = true; break;
        case FO_READWRITE: s.read = s.write = true; break;
        default: return std::nullopt;
    }
    switch (mode & ~3) {
        case FO_COMPAT:
        case FO_DENYNONE: break;
        case FO_EXCLUSIVE: s.denyRead = s.denyWrite = true; break;
        case FO_DENYWRITE: s.denyWrite = true; break;
        case FO_DENYREAD: s.denyRead = true; break;
        default: return std::nullopt;
    }
    return s;
}

int closeFailed(int fd) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return -1;
}

// Takes over a freshly opened descriptor: refuses folders, applies the sharing.
int registerOpened(int fd, const Sharing& s) {
    if (fd < 0) return failErrno(), -1;
    fd = moveAboveStdStreams(fd);
    if (fd < 0) return failErrno(), -1;
    struct stat st {};
    if (fstat(fd, &st) != 0) return failErrno(), closeFailed(fd);
    if (S_ISDIR(st.st_mode)) return failWith(FERR_ACCESS_DENIED), closeFailed(fd);
    if (!applySharing(fd, s)) return closeFailed(fd);
    addHandle(fd, {s.read, s.write});
    return fd;
}

bool writeAll(int fd, std::string_view bytes, std::size_t& written) {
    written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno == EIO ? failWith(FERR_WRITE_FAULT) : failErrno();
        if (n == 0) return failWith(FERR_WRITE_FAULT);
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// Splits "C:\Dane\*.pdf" into the folder "C:\Dane\" and the name "*.pdf".
std::pair<std::string_view, std::string_view> splitName(std::string_view path) {
    auto cut = path.find_last_of("\\/");
    if (cut == std::string_view::npos && path.size() >= 2 && path[1] == ':') cut = 1;
    if (cut == std::string_view::npos) return {{}, path};
    return {path.substr(0, cut + 1), path.substr(cut + 1)};
}

std::string utf8(std::string_view text1250) { return convert(text1250, CodePage::Cp1250, CodePage::Utf8); }

fs::path osTempFolder() {
    const char* env = std::getenv("TMPDIR");
    if (env && env[0] == '/') return env;
    return "/tmp";
}

std::string randomSuffix() {
    static std::mutex lock;
    static std::mt19937_64 gen{std::random_device{}()};
    std::lock_guard lk(lock);
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(gen()));
    return buf;
}

// The path atomicWrite replaces: the name itself, a link there included (the
// new file is renamed over the link, never written through it), or, when the
// caller follows links, a symlink's target, so the link stays a link.
std::optional<fs::path> replaceTarget(const fs::path& os, struct stat& st, bool& exists, LinkAtTarget link) {
    exists = lstat(os.c_str(), &st) == 0;
    if (!exists) {
        if (errno == ENOENT) return os;
        failErrno();
        return std::nullopt;
    }
    fs::path target = os;
    if (S_ISLNK(st.st_mode) && link == LinkAtTarget::Replace) {
        // A new file: nothing of the link (nor of what it points at) is kept.
        exists = false;
        return target;
    }
    if (S_ISLNK(st.st_mode)) {
        char* real = realpath(os.c_str(), nullptr);
        if (!real) return failErrno(), std::nullopt;
        target = real;
        std::free(real);
        if (stat(target.c_str(), &st) != 0) return failErrno(), std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) return failWith(FERR_ACCESS_DENIED), std::nullopt;
    return target;
}

// The writer's temporary beside its target is ".<name>.<16 hex digits>.tmp";
// the writer holds a lock on it from its creation to its rename, so one that
// nobody holds was left by a writer that died (a kill, a crash, a lost
// workstation: the lock ends with its holder) and may go.
std::string tempBase(const fs::path& target) { return "." + target.filename().string().substr(0, 200) + "."; }

bool isTempOf(std::string_view name, std::string_view base) {
    constexpr std::size_t kDigits = 16;
    if (name.size() != base.size() + kDigits + 4 || !name.starts_with(base) || !name.ends_with(".tmp")) return false;
    const std::string_view digits = name.substr(base.size(), kDigits);
    return std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

bool lockWhole(int fd, short type) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = 0;
    l.l_len = 0;
    return fcntl(fd, F_OFD_SETLK, &l) == 0;
}

// Removes the temporaries of this target that no live writer holds. Best
// effort: a file it cannot open (another user's) or lock stays.
void removeStaleTemps(const fs::path& target) {
    const std::string base = tempBase(target);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(dir))
        if (isTempOf(e->d_name, base)) stale.emplace_back(e->d_name);
    const int dfd = ::dirfd(dir);
    for (const std::string& name : stale) {
        const int fd = ::openat(dfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // Held while it is unlinked, so that a writer that made the file but
        // has not locked it yet fails its lock, or finds the file gone, and
        // takes another name.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && lockWhole(fd, F_RDLCK)) ::unlinkat(dfd, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

int createTempBeside(const fs::path& target, mode_t mode, fs::path& tmp) {
    const std::string base = tempBase(target);
    for (int attempt = 0; attempt < 64; ++attempt) {
        tmp = target.parent_path() / (base + randomSuffix() + ".tmp");
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return fd;
        // Locked for as long as this writer lives; a file another writer's
        // cleaning took away in between is given up for a new name.
        struct stat st {};
        if (lockWhole(fd, F_WRLCK) && fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// What fills a temporary: the bytes of a write, or a copy's blocks.
using Fill = std::function<bool(int fd)>;

bool writeTemp(int fd, const Fill& fill, const struct stat* old, bool ownerOnly) {
    if (!fill(fd)) return false;
    if (old) {
        // Best effort: only a privileged writer may hand the file back to its owner.
        [[maybe_unused]] int ignored = fchown(fd, old->st_uid, old->st_gid);
        if (fchmod(fd, ownerOnly ? 0600 : old->st_mode & 07777) != 0) return failErrno();
    }
    if (fsync(fd) != 0) return failErrno();
    return true;
}

void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
}

bool removeTree(int parentFd, const char* name, int depth) {
    if (depth > 256) return failWith(FERR_NAME_TOO_LONG);
    int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return failErrno();
    DIR* dir = fdopendir(fd);
    if (!dir) return failErrno(), closeFailed(fd), false;
    // Collected first: removing entries while reading the folder may skip some.
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        std::string_view n = e->d_name;
        if (n != "." && n != "..") names.emplace_back(n);
    }
    bool ok = true;
    for (const auto& n : names) {
        struct stat st {};
        if (fstatat(fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = failErrno();
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            ok = removeTree(fd, n.c_str(), depth + 1) && ok;
        } else if (unlinkat(fd, n.c_str(), 0) != 0) {
            ok = failErrno();
        }
    }
    closedir(dir);
    if (!ok) return false;
    if (unlinkat(parentFd, name, AT_REMOVEDIR) != 0) return failErrno();
    return true;
}

// Closing on the way out is cleanup, not an operation of the caller's: it
// keeps the FError of whatever failed before.
void closeQuietly(int handle) {
    const int saved = tLastError;
    FClose(handle);
    tLastError = saved;
}

DirEntry entryOf(const std::string& name1250, const struct stat& st) {
    DirEntry e;
    e.name = AnsiPath::fromAnsi(name1250);
    e.size = st.st_size;
    std::tm tm{};
    time_t t = st.st_mtim.tv_sec;
    localtime_r(&t, &tm);
    e.date = Date::fromYmd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    e.time = buf;
    e.attr = (st.st_mode & S_IWUSR) ? "A" : "R";
    return e;
}

}  // namespace

// The Windows code closest to each errno value, so that messages such as
// "Kod błędu #5" read as they did; an unlisted value is a general failure (31).
int fileErrorFromErrno(int err) {
    switch (err) {
        case 0: return FERR_NONE;
        case ENOENT: return FERR_NOT_FOUND;
        case ENOTDIR: return FERR_PATH_NOT_FOUND;
        case EMFILE:
        case ENFILE: return FERR_TOO_MANY_OPEN;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
        case ETXTBSY: return FERR_ACCESS_DENIED;
        case EBADF: return FERR_INVALID_HANDLE;
        case ENOMEM: return FERR_NO_MEMORY;
        case EIO: return FERR_READ_FAULT;
        case EEXIST: return FERR_FILE_EXISTS;
        case EINVAL: return FERR_INVALID_PARAMETER;
        case ENOTEMPTY: return FERR_DIR_NOT_EMPTY;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return FERR_DISK_FULL;
        case ENAMETOOLONG: return FERR_NAME_TOO_LONG;
        case ELOOP: return FERR_CANT_RESOLVE;
        case EXDEV: return FERR_NOT_SAME_DEVICE;
        default: return FERR_GENERAL;
    }
}

bool isAbsolutePath(std::string_view p) {
    if (!p.empty() && isSeparator(p[0])) return true;
    return p.size() >= 3 && p[1] == ':' && isSeparator(p[2]);
}

int FError() { return tLastError; }

int FCreate(std::string_view path, unsigned options) {
    tLastError = 0;
    auto os = osPath(path);
    if (!os) return -1;
    int flags = O_RDWR | O_CREAT | O_CLOEXEC;
    if (options & Exclusive) flags |= O_EXCL | O_NOFOLLOW;
    const mode_t mode = (options & OwnerOnly) ? 0600 : 0666;
    // Emptied only once the sharing check passed: a file another of our opens
    // holds with "deny write" must not lose its content to us.
    int fd = registerOpened(::open(os->c_str(), flags, mode), {true, true, false, false});
    if (fd < 0) return -1;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 || failErrno();
    if (ok && S_ISREG(st.st_mode) && st.st_size > 0 && ftruncate(fd, 0) != 0) ok = failErrno();
    if (ok && (options & OwnerOnly) && fchmod(fd, 0600) != 0) ok = failErrno();
    if (ok) return fd;
    closeQuietly(fd);
    return -1;
}

int FOpen(std::string_view path, int mode) {
    tLastError = 0;
    auto sharing = sharingOf(mode);
    if (!sharing) return failWith(FERR_INVALID_PARAMETER), -1;
    auto os = osPath(path);
    if (!os) return -1;
    // Write-only opens still ask for reading, so that they can hold their
    // sharing marks; only a file we may not read falls back to write-only.
    int fd = ::open(os->c_str(), (sharing->write ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0 && errno == EACCES && !sharing->read) fd = ::open(os->c_str(), O_WRONLY | O_CLOEXEC);
    return registerOpened(fd, *sharing);
}

long long FSeek(int handle, long long offset, int origin) {
    tLastError = 0;
    if (!findHandle(handle)) return failWith(FERR_INVALID_HANDLE), -1;
    int whence = origin == FS_RELATIVE ? SEEK_CUR : origin == FS_END ? SEEK_END : SEEK_SET;
    if (origin < FS_SET || origin > FS_END) return failWith(FERR_INVALID_PARAMETER), -1;
    off_t pos = lseek(handle, static_cast<off_t>(offset), whence);
    if (pos < 0) return failErrno(), -1;
    return pos;
}

namespace {

// One read, repeated when a signal interrupts it; 0 at the end or on an error.
std::size_t readSome(int handle, char* to, std::size_t want) {
    for (;;) {
        const ssize_t n = ::read(handle, to, want);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) {
            failErrno();
            return 0;
        }
    }
}

// Reads until want bytes came, the file ended or a read failed.
std::size_t readFull(int handle, char* to, std::size_t want) {
    std::size_t got = 0;
    while (got < want) {
        const std::size_t n = readSome(handle, to + got, want - got);
        if (n == 0) break;
        got += n;
    }
    return got;
}

}  // namespace

std::string FRead(int handle, std::size_t count) {
    tLastError = 0;
    auto f = findHandle(handle);
    if (!f) return failWith(FERR_INVALID_HANDLE), std::string();
    if (!f->canRead) return failWith(FERR_ACCESS_DENIED), std::string();
    // A regular file says how many bytes lie past the offset: the string is
    // made that size once and filled by one read. Past that (a pipe, a file
    // that grows) bytes are appended as they arrive, so a huge count never
    // allocates up front.
    std::size_t known = 0;
    struct stat st {};
    if (::fstat(handle, &st) == 0 && S_ISREG(st.st_mode)) {
        const off_t at = ::lseek(handle, 0, SEEK_CUR);
        if (at >= 0 && st.st_size > at) known = std::min(count, static_cast<std::size_t>(st.st_size - at));
    }
    std::string out(known, '\0');
    const std::size_t got = readFull(handle, out.data(), known);
    out.resize(got);
    if (got < known) return out;  // the file shrank, or the read failed
    char chunk[16 * 1024];
    while (out.size() < count) {
        const std::size_t n = readSome(handle, chunk, std::min(sizeof chunk, count - out.size()));
        if (n == 0) break;
        out.append(chunk, n);
    }
    return out;
}

std::size_t FReadInto(int handle, char* to, std::size_t count) {
    tLastError = 0;
    auto f = findHandle(handle);
    if (!f) return failWith(FERR_INVALID_HANDLE), 0;
    if (!f->canRead) return failWith(FERR_ACCESS_DENIED), 0;
    return readFull(handle, to, count);
}

std::size_t FWrite(int handle, std::string_view bytes) {
    tLastError = 0;
    auto f = findHandle(handle);
    if (!f) return failWith(FERR_INVALID_HANDLE), 0;
    if (!f->canWrite) return failWith(FERR_ACCESS_DENIED), 0;
    std::size_t written = 0;
    writeAll(handle, bytes, written);
    return written;
}

bool FClose(int handle) {
    tLastError = 0;
    if (!takeHandle(handle)) return failWith(FERR_INVALID_HANDLE);
    // Linux releases the descriptor even when close reports an error; never retry.
    if (::close(handle) != 0) return errno == EIO ? failWith(FERR_WRITE_FAULT) : failErrno();
    return true;
}

long long FSize(int handle) {
    tLastError = 0;
    if (!findHandle(handle)) return failWith(FERR_INVALID_HANDLE), -1;
    struct stat st {};
    if (fstat(handle, &st) != 0) return failErrno(), -1;
    return st.st_size;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (valid()) closeQuietly(handle_);
        handle_ = other.release();
    }
    return *this;
}

FileHandle::~FileHandle() {
    if (valid()) closeQuietly(handle_);
}

bool FileHandle::close() {
    if (!valid()) return failWith(FERR_INVALID_HANDLE);
    return FClose(release());
}

int FErase(std::string_view path) {
    tLastError = 0;
    auto os = osPath(path);
    if (!os) return -1;
    if (::unlink(os->c_str()) != 0) return failErrno(), -1;
    return 0;
}

int FRename(std::string_view from, std::string_view to) {
    tLastError = 0;
    auto a = osPath(from);
    if (!a) return -1;
    auto b = osPath(to);
    if (!b) return -1;
    if (renameat2(AT_FDCWD, a->c_str(), AT_FDCWD, b->c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return failErrno(), -1;
    // A file system without no-replace renames: check, then rename.
    struct stat st {};
    if (lstat(b->c_str(), &st) == 0) return failWith(FERR_FILE_EXISTS), -1;
    if (::rename(a->c_str(), b->c_str()) != 0) return failErrno(), -1;
    return 0;
}

bool FExists(std::string_view path) {
    tLastError = 0;
    auto os = osPath(path);
    if (!os) return false;
    struct stat st {};
    if (stat(os->c_str(), &st) != 0) return failErrno();
    return !S_ISDIR(st.st_mode);
}

bool File(std::string_view pathOrMask) {
    if (!isWildcard(splitName(pathOrMask).second)) return FExists(pathOrMask);
    return !Directory(AnsiPath::fromAnsi(std::string(pathOrMask))).empty();
}

std::string MemoRead(std::string_view path) {
    FileHandle f(FOpen(path, FO_READ | FO_SHARED));
    if (!f.valid()) return {};
    long long size = FSize(f.get());
    if (size < 0) return {};
    std::string bytes = FRead(f.get(), static_cast<std::size_t>(size));
    if (bytes.size() != static_cast<std::size_t>(size)) {
        if (tLastError == 0) tLastError = FERR_READ_FAULT;
        return {};
    }
    if (!f.close()) return {};
    return bytes;
}

FileBytes MemoReadBytes(std::string_view path) {
    FileHandle f(FOpen(path, FO_READ | FO_SHARED));
    if (!f.valid()) return {};
    const long long size = FSize(f.get());
    if (size < 0) return {};
    FileBytes bytes;
    // Left uninitialised: the read fills every byte that is kept.
    bytes.data.reset(new char[std::max<std::size_t>(1, static_cast<std::size_t>(size))]);
    bytes.size = FReadInto(f.get(), bytes.data.get(), static_cast<std::size_t>(size));
    // A file that grew since its size was taken is read as far as it was then, as MemoRead reads it.
    if (bytes.size != static_cast<std::size_t>(size)) {
        if (tLastError == 0) tLastError = FERR_READ_FAULT;
        return {};
    }
    if (!f.close()) return {};
    return bytes;
}

bool MemoWrit(std::string_view path, std::string_view bytes) { return atomicWrite(path, bytes); }

namespace {

bool replaceWith(const fs::path& os, const Fill& fill, bool ownerOnly, LinkAtTarget link) {
    struct stat old {};
    bool exists = false;
    auto target = replaceTarget(os, old, exists, link);
    if (!target) return false;
    removeStaleTemps(*target);
    fs::path tmp;
    const mode_t mode = ownerOnly ? 0600 : exists ? (old.st_mode & 0777) : 0666;
    int fd = createTempBeside(*target, mode, tmp);
    if (fd < 0) return failErrno();
    bool ok = writeTemp(fd, fill, exists ? &old : nullptr, ownerOnly);
    // Renamed while still open, so that the temporary's lock (its writer is
    // alive) lasts until it has its name; the bytes are on the disk already.
    if (ok && ::rename(tmp.c_str(), target->c_str()) != 0) ok = failErrno();
    ::close(fd);
    if (!ok) {
        int code = tLastError;
        ::unlink(tmp.c_str());
        return failWith(code);
    }
    syncFolder(target->parent_path());
    return true;
}

bool replaceWith(std::string_view path, const Fill& fill, bool ownerOnly, LinkAtTarget link) {
    auto os = osPath(path);
    return os && replaceWith(*os, fill, ownerOnly, link);
}

bool writeAllOf(int fd, std::string_view bytes) {
    std::size_t written = 0;
    return writeAll(fd, bytes, written);
}

}  // namespace

bool atomicWrite(std::string_view path, std::string_view bytes, bool ownerOnly, LinkAtTarget link) {
    tLastError = 0;
    return replaceWith(path, [&](int fd) { return writeAllOf(fd, bytes); }, ownerOnly, link);
}

bool atomicWriteOs(std::string_view osFile, std::string_view bytes) {
    tLastError = 0;
    if (osFile.empty()) return failWith(FERR_NOT_FOUND);
    return replaceWith(fs::path(osFile), [&](int fd) { return writeAllOf(fd, bytes); }, false, LinkAtTarget::Replace);
}

bool atomicCopy(std::string_view source, std::string_view target) {
    tLastError = 0;
    auto from = osPath(source);
    if (!from) return false;
    const int in = ::open(from->c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return failErrno();
    struct stat st {};
    if (fstat(in, &st) != 0) {
        failErrno();
        return closeFailed(in), false;
    }
    if (!S_ISREG(st.st_mode)) return ::close(in), failWith(FERR_ACCESS_DENIED);
    // A block at a time: a large attachment costs a megabyte of memory, not
    // its size.
    constexpr std::size_t kBlock = 1 << 20;
    const auto block = std::make_unique<char[]>(kBlock);
    const bool ok = replaceWith(
        target,
        [&](int fd) {
            for (;;) {
                const ssize_t n = ::read(in, block.get(), kBlock);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) return failWith(errno == EIO ? FERR_READ_FAULT : fileErrorFromErrno(errno));
                if (n == 0) return true;
                std::size_t written = 0;
                if (!writeAll(fd, std::string_view(block.get(), static_cast<std::size_t>(n)), written)) return false;
            }
        },
        false, LinkAtTarget::Replace);
    ::close(in);
    return ok;
}

bool clearReadOnly(std::string_view path) {
    tLastError = 0;
    auto os = osPath(path);
    if (!os) return false;
    struct stat st {};
    if (stat(os->c_str(), &st) != 0) return failErrno();
    if (st.st_mode & S_IWUSR) return true;
    if (chmod(os->c_str(), (st.st_mode & 07777) | S_IWUSR) != 0) return failErrno();
    return true;
}

int MakeDir(std::string_view path) {
    tLastError = 0;
    auto os = osPath(path);
    if (!os) return tLastError;
    if (::mkdir(os->c_str(), 0777) != 0) failErrno();
    return tLastError;
}

bool DirExists(std::string_view path) {
    tLastError = 0;
    auto os = osPath(path);
    if (!os) return false;
    struct stat st {};
    if (stat(os->c_str(), &st) != 0) return failErrno();
    return S_ISDIR(st.st_mode);
}

bool RemoveDir(std::string_view path) {
    tLastError = 0;
    auto os = osPath(path);
    if (!os) return false;
    fs::path p = os->lexically_normal();
    if (p.filename().empty()) p = p.parent_path();
    const std::string name = p.filename().string();
    if (name.empty() || name == "." || name == "..") return failWith(FERR_ACCESS_DENIED);
    int parent = ::open(p.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) return failErrno();
    bool ok = removeTree(parent, name.c_str(), 0);
    ::close(parent);
    return ok;
}

std::vector<DirEntry> Directory(const AnsiPath& mask) {
    tLastError = 0;
    auto [folder, pattern] = splitName(mask.ansi());
    if (pattern.empty()) pattern = "*";
    auto os = osPath(folder.empty() ? std::string_view(".") : folder);
    if (!os) return {};
    DIR* dir = ::opendir(os->c_str());
    if (!dir) {
        failWith(fileErrorFromErrno(errno));
        return {};
    }
    // One read of the folder; a name is converted only when it is not plain
    // ASCII (then its UTF-8 bytes are already its 1250 bytes), and only a
    // matching name costs a stat and an entry.
    WildcardMatcher matcher(pattern);
    std::string converted;
    std::vector<DirEntry> out;
    for (;;) {
        errno = 0;
        const dirent* d = ::readdir(dir);
        if (!d) {
            if (errno != 0) failWith(fileErrorFromErrno(errno));
            break;
        }
        const std::string_view raw(d->d_name);
        if (raw == "." || raw == "..") continue;
        std::string_view name = raw;
        if (std::any_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            converted = fromOsName(fs::path(raw));
            name = converted;
        }
        if (!matcher.matches(name)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), d->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        out.push_back(entryOf(std::string(name), st));
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) { return a.name.ansi() < b.name.ansi(); });
    return out;
}

std::string CurDir() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    if (ec) return {};
    std::string full = fromOsPath(cwd);
    std::size_t skip = 0;
    if (full.size() >= 2 && full[1] == ':') {
        skip = 2;
    } else if (full.rfind("\\\\", 0) == 0) {
        // "\\host\share\rest": the root is the host and the share.
        auto share = full.find('\\', 2);
        skip = share == std::string::npos ? full.size() : full.find('\\', share + 1);
        if (skip == std::string::npos) skip = full.size();
    }
    while (skip < full.size() && full[skip] == '\\') ++skip;
    std::string rest = full.substr(skip);
    while (!rest.empty() && rest.back() == '\\') rest.pop_back();
    return rest;
}

std::string GetEnv(std::string_view name) {
    const char* value = std::getenv(utf8(name).c_str());
    if (!value) return {};
    return convert(value, CodePage::Utf8, CodePage::Cp1250);
}

std::string TempFolder() {
    std::string path = fromOsPath(osTempFolder());
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

std::string makePrivateTempDir(std::string_view prefix) {
    tLastError = 0;
    std::string tmpl = (osTempFolder() / (utf8(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) return failErrno(), std::string();
    return fromOsPath(tmpl);
}

namespace {

std::string textArg(const Args& a, std::size_t i) { return fromValue<std::string>(arg(a, i)); }
int intArg(const Args& a, std::size_t i, int fallback = 0) {
    return arg(a, i).isNil() ? fallback : fromValue<int>(arg(a, i));
}

ArrayRef entryArray(const DirEntry& e) {
    return makeArray({Value(e.name.ansi()), Value(static_cast<double>(e.size)), Value(e.date), Value(e.time), Value(e.attr)});
}

}  // namespace

// By name, for macro text and the system's calls through the registry. Paths
// are 1250 bytes here too; FCreate's attribute argument has no Linux meaning.
KAD_FUNCTION(FCreate) { return FCreate(textArg(a, 0)); }
KAD_FUNCTION(FOpen) { return FOpen(textArg(a, 0), intArg(a, 1, FO_READ)); }
KAD_FUNCTION(FSeek) {
    return static_cast<double>(FSeek(intArg(a, 0), fromValue<long long>(arg(a, 1)), intArg(a, 2, FS_SET)));
}
// FRead(handle, @buffer, count): the bytes go back through the second argument.
KAD_FUNCTION(FRead) {
    std::string bytes = FRead(intArg(a, 0), static_cast<std::size_t>(std::max(0, intArg(a, 2))));
    if (a.size() > 1) a[1] = Value(bytes);
    return static_cast<double>(bytes.size());
}
KAD_FUNCTION(FWrite) {
    std::string bytes = textArg(a, 1);
    std::string_view view = bytes;
    if (!arg(a, 2).isNil()) view = view.substr(0, static_cast<std::size_t>(std::max(0, intArg(a, 2))));
    return static_cast<double>(FWrite(intArg(a, 0), view));
}
KAD_FUNCTION(FClose) { return FClose(intArg(a, 0)); }
KAD_FUNCTION(FError) { return FError(); }
KAD_FUNCTION(FErase) { return FErase(textArg(a, 0)); }
KAD_FUNCTION(FRename) { return FRename(textArg(a, 0), textArg(a, 1)); }
KAD_FUNCTION(FExists) { return FExists(textArg(a, 0)); }
KAD_FUNCTION(File) { return File(textArg(a, 0)); }
KAD_FUNCTION(MemoRead) { return MemoRead(textArg(a, 0)); }
KAD_FUNCTION(MemoWrit) { return MemoWrit(textArg(a, 0), textArg(a, 1)); }
KAD_FUNCTION(MakeDir) { return MakeDir(textArg(a, 0)); }
KAD_FUNCTION(DirExists) { return DirExists(textArg(a, 0)); }
KAD_FUNCTION(Directory) {
    auto list = makeArray();
    for (const auto& e : Directory(AnsiPath::fromAnsi(textArg(a, 0)))) list->add(entryArray(e));
    return list;
}
KAD_FUNCTION(CurDir) { return CurDir(); }
KAD_FUNCTION(GetEnv) { return GetEnv(textArg(a, 0)); }

}  // namespace kad
