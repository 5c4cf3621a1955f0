// POSIX I/O retried over EINTR and short transfers.
#include "platform/table/RawFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// Moves table bytes through one descriptor at explicit offsets, so no shared file position has to
// be kept between calls. Opening or creating first closes whatever the object held. Reads, writes,
// truncation and sync turn a system failure into an Error through raiseIo, while open answers
// false and id answers an empty FileId. The write hook is one function-local static shared by all
// RawFile objects, built on first use.
std::function<void()>& beforeWrite() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void RawFile::setBeforeWrite(std::function<void()> hook) { beforeWrite() = std::move(hook); }

RawFile::~RawFile() { close(); }

bool RawFile::open(const std::filesystem::path& os, bool writable) {
    close();
    fd_ = ::open(os.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    writable_ = writable;
    return fd_ >= 0;
}

void RawFile::create(const std::filesystem::path& os, const std::string& display) {
    close();
    display_ = display;
    fd_ = ::open(os.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) raiseIo(EG_CREATE, errno, "create");
    writable_ = true;
}

void RawFile::close() {
    if (fd_ >= 0) ::close(fd_);
    // The -1 lets close() run again harmlessly, as the destructor does after an explicit close.
    fd_ = -1;
}

std::size_t RawFile::readAt(void* buf, std::size_t n, off_t off) const {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t r = ::pread(fd_, static_cast<char*>(buf) + done, n - done, off + static_cast<off_t>(done));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) raiseIo(EG_READ, errno, "read");
        // End of file ends the loop: asking for 512 bytes with 100 left gets 100, then 0, and
        // answers 100.
        if (r == 0) break;
        done += static_cast<std::size_t>(r);
    }
    return done;
}

void RawFile::writeAt(const void* buf, std::size_t n, off_t off) {
    // Runs once per call, not per pwrite, and before any byte moves, so a hook that throws leaves
    // the file as it was.
    if (beforeWrite()) beforeWrite()();
    std::size_t done = 0;
    while (done < n) {
        const ssize_t r = ::pwrite(fd_, static_cast<const char*>(buf) + done, n - done, off + static_cast<off_t>(done));
        if (r < 0 && errno == EINTR) continue;
        // A zero return sets no errno, so it is reported as a full disk instead of looping
        // forever.
        if (r <= 0) raiseIo(EG_WRITE, r < 0 ? errno : ENOSPC, "write");
        done += static_cast<std::size_t>(r);
    }
}

off_t RawFile::size() const {
    struct stat st;
    if (::fstat(fd_, &st) != 0) raiseIo(EG_READ, errno, "stat");
    return st.st_size;
}

std::pair<off_t, int64_t> RawFile::sizeAndTime() const {
    struct stat st;
    if (::fstat(fd_, &st) != 0) raiseIo(EG_READ, errno, "stat");
    return {st.st_size, static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

void RawFile::truncate(off_t length) {
    if (::ftruncate(fd_, length) != 0) raiseIo(EG_WRITE, errno, "truncate");
}

void RawFile::sync() {
    if (::fdatasync(fd_) != 0) raiseIo(EG_WRITE, errno, "sync");
}

FileId RawFile::id() const {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return {};
    return FileId{st.st_dev, st.st_ino};
}

// err comes in as a copy because building the message may change errno.
void RawFile::raiseIo(int genCode, int err, const char* op) const {
    const std::string what = genCode == EG_READ ? "Błąd odczytu pliku "_cp : genCode == EG_CREATE ? "Nie można utworzyć pliku "_cp : "Błąd zapisu pliku "_cp;
    Error e(what + display_ + ": " + std::strerror(err), genCode, op);
    e.osCode = err;
    e.filename = display_;
    e.subSystem = "DBFNTX";
    e.refresh();
    raise(e);
}

}  // namespace kad
