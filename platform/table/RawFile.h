// An owned file descriptor with the positioned reads and writes the table
// files need. A failed or short write raises an Error (disk full, I/O error):
// a write is never lost in silence. `display` is the path as the system names
// it, used in messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <sys/types.h>

#include "platform/table/ProcessLockRegistry.h"

namespace kad {

class RawFile {
public:
    RawFile() = default;
    ~RawFile();
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    // Opens an existing file; false with errno set when it cannot be opened.
    bool open(const std::filesystem::path& os, bool writable);
    // Creates or truncates; raises on failure.
    void create(const std::filesystem::path& os, const std::string& display);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    bool writable() const { return writable_; }

    void setDisplay(std::string display) { display_ = std::move(display); }
    const std::string& display() const { return display_; }

    // Reads up to n bytes at off; answers how many were read (short at end of file).
    std::size_t readAt(void* buf, std::size_t n, off_t off) const;
    void writeAt(const void* buf, std::size_t n, off_t off);
    off_t size() const;
    // The size and the modification time in nanoseconds: what any write by any
    // program changes, whatever the file's own counters say.
    std::pair<off_t, int64_t> sizeAndTime() const;
    void truncate(off_t length);
    void sync();
    FileId id() const;

    // Crash-safety tests look at the files between any two writes: the hook
    // runs before every write of every table file. Null for none.
    static void setBeforeWrite(std::function<void()> hook);

private:
    [[noreturn]] void raiseIo(int genCode, int err, const char* op) const;

    int fd_ = -1;
    bool writable_ = false;
    std::string display_;
};

}  // namespace kad
