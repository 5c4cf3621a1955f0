// OFD locks through fcntl(F_OFD_SETLK / F_OFD_SETLKW). l_pid must be 0 for them.
#include "platform/table/ByteRangeLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <time.h>

#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// Takes and drops locks on byte ranges of an open file. tryLock is the single attempt that
// lockWithin repeats, lockWait blocks until the range is free, and Guard holds a range for a
// scope. A range held elsewhere makes the first two answer false; other failures to lock raise.
struct flock makeLock(short type, off_t start, off_t length) {
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    fl.l_pid = 0;
    return fl;
}

[[noreturn]] void raiseLockFailure(int err) {
    Error e("Błąd blokady pliku: "_cp + std::string(std::strerror(err)), EG_LOCK, "lock");
    e.osCode = err;
    e.refresh();
    raise(e);
}

}  // namespace

bool ByteRangeLock::tryLock(int fd, off_t start, off_t length, bool exclusive) {
    struct flock fl = makeLock(exclusive ? F_WRLCK : F_RDLCK, start, length);
    if (fcntl(fd, F_OFD_SETLK, &fl) == 0) return true;
    if (errno == EAGAIN || errno == EACCES) return false;
    raiseLockFailure(errno);
}

void ByteRangeLock::lockWait(int fd, off_t start, off_t length, bool exclusive) {
    struct flock fl = makeLock(exclusive ? F_WRLCK : F_RDLCK, start, length);
    // A signal can interrupt the wait with EINTR, so the request is made again.
    while (fcntl(fd, F_OFD_SETLKW, &fl) != 0) {
        if (errno != EINTR) raiseLockFailure(errno);
    }
}

// Counts pauses, not elapsed time: millis = 3 makes up to four tries with three pauses of about 1
// ms, and 0 makes one try.
bool ByteRangeLock::lockWithin(int fd, off_t start, off_t length, bool exclusive, int millis) {
    for (int waited = 0;; ++waited) {
        if (tryLock(fd, start, length, exclusive)) return true;
        if (waited >= millis) return false;
        struct timespec ms{0, 1'000'000};
        nanosleep(&ms, nullptr);
    }
}

void ByteRangeLock::unlock(int fd, off_t start, off_t length) {
    struct flock fl = makeLock(F_UNLCK, start, length);
    fcntl(fd, F_OFD_SETLK, &fl);
}

ByteRangeLock::Guard::Guard(int fd, off_t start, off_t length, bool exclusive)
    : fd_(fd), start_(start), length_(length) {
    // A negative descriptor makes an idle guard. If lockWait raises, the destructor never runs, so
    // nothing is unlocked.
    if (fd_ >= 0) lockWait(fd_, start_, length_, exclusive);
}

ByteRangeLock::Guard::~Guard() {
    if (fd_ >= 0) unlock(fd_, start_, length_);
}

}  // namespace kad
