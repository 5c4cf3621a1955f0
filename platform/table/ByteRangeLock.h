// Linux open-file-description byte-range locks. They belong to one open() of a
// file, not to the process, so two work areas of one program exclude each
// other, closing one leaves the other's locks alone, and the kernel drops them
// when the process dies. Try-once calls answer whether the lock was granted.
#pragma once

#include <sys/types.h>

namespace kad {

class ByteRangeLock {
public:
    // One attempt; true when granted. A conflict is false; any other failure raises.
    static bool tryLock(int fd, off_t start, off_t length, bool exclusive);
    // Waits until granted. Only for the short locks held inside one engine call.
    static void lockWait(int fd, off_t start, off_t length, bool exclusive);
    // Retries tryLock every millisecond for up to `millis`; true when granted.
    static bool lockWithin(int fd, off_t start, off_t length, bool exclusive, int millis);
    static void unlock(int fd, off_t start, off_t length);

    // Holds a short lock for one scope. A no-op when fd is negative, which is
    // how exclusively opened files skip locking altogether.
    class Guard {
    public:
        Guard(int fd, off_t start, off_t length, bool exclusive);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        int fd_;
        off_t start_;
        off_t length_;
    };
};

}  // namespace kad
