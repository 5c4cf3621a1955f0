// Which of this program's work areas holds which record or file lock. The
// kernel answers only "granted or not"; this register answers "held by this
// program, in thread t, area n", so a caller about to wait for a lock can fail
// at once instead of waiting for itself. Process-wide, behind a mutex.
#pragma once

#include <cstdint>
#include <optional>
#include <sys/types.h>

namespace kad {

struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    friend bool operator==(const FileId&, const FileId&) = default;
    friend auto operator<=>(const FileId&, const FileId&) = default;
};

struct LockHolder {
    int thread = 0;
    int area = 0;
    friend bool operator==(const LockHolder&, const LockHolder&) = default;
};

class ProcessLockRegistry {
public:
    // Record 0 stands for the file lock.
    static void add(FileId file, uint32_t recno, LockHolder holder);
    static void remove(FileId file, uint32_t recno, LockHolder holder);
    static void removeAll(FileId file, LockHolder holder);
    // The area of this program that holds the record, or the file lock of that file.
    static std::optional<LockHolder> holderOf(FileId file, uint32_t recno);
};

}  // namespace kad
