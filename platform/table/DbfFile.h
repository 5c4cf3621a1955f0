// The data file of a table: header and field descriptors checked at open,
// records read and written by number, the record count re-read from the header
// whenever the end matters (another program may have appended), and the
// append protocol's two writes: the record (with the EOF marker) first, the
// count last, so a program killed between them leaves the table as it was.
// In exclusive use nobody else reads the file until it is closed, so appended
// records wait in a run written in one write, and the count with them: a run
// grown to 16 MB goes to the file with its keys and its count
// (runFull tells the owner), never alone, since another program counts the
// records by the file's size. A program killed between a run and its count
// leaves that run past the count: the next exclusive open cuts the file back
// to the count (cutPastCount) and keeps the slots cut in memory, so the keys
// left for them can still be found and dropped.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/table/FieldCodec.h"
#include "platform/table/RawFile.h"

namespace kad {

class DbfFile {
public:
    // Writes a new empty table. Field names are upper-cased; offsets are computed.
    static void create(const std::filesystem::path& os, const std::string& display, std::vector<FieldInfo> fields);

    // Opens the file; raises when it cannot be opened.
    void open(const std::filesystem::path& os, const std::string& display, bool writable);
    // Raises "Uszkodzony plik tabeli ..." for anything that is not a sound DBF,
    // without writing a byte to it.
    void readStructure();
    // Whatever is held back is lost: callers write it first (writeHeld).
    void close() {
        run_.clear();
        leftover_.clear();
        countHeld_ = false;
        file_.close();
    }

    RawFile& raw() { return file_; }
    const RawFile& raw() const { return file_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    uint32_t recordLength() const { return recordLength_; }
    uint32_t headerLength() const { return headerLength_; }
    bool hasMemo() const { return hasMemo_; }

    // Records read in sequence come in runs. In exclusive use nobody else
    // writes, so a run stays good and the count is never re-read; in shared
    // use a run serves only a scan going on now (it is dropped when older
    // than a few milliseconds, and at every lock of ours), so another
    // program's writes are seen as they were before. Writes through another
    // handle of this process drop the run at once: its change notification
    // comes straight after the write, and whoever hears it reads again.
    void setExclusive(bool on) { exclusive_ = on; window_.clear(); }
    void dropReadAhead() { window_.clear(); }

    uint32_t count() const { return count_; }
    // The count as the header says now (shared use); a read, so callable on a const file.
    uint32_t refreshCount() const;

    void readRecord(uint32_t recno, char* buf) const;
    // One record as the file holds it at this moment, never from a run read
    // ahead (a positioned read, no lock, as every record read); false when
    // the file ends before it.
    bool readRecordNow(uint32_t recno, char* buf) const;
    void readRecords(uint32_t first, uint32_t n, char* buf) const;
    // A record slot present in the file beyond the count (left by an append
    // that died before its count was written): false when there is none.
    bool readLeftoverSlot(uint32_t recno, char* buf) const;
    void writeRecord(uint32_t recno, const char* buf);
    void writeAppended(uint32_t recno, const char* buf);
    void writeCount(uint32_t n);
    // Exclusive use: the held run of appended records, then the held count.
    void writeHeld();
    // The held run alone: an order's keys never reach the disk before their
    // records. Its owner writes the keys and the count straight after.
    void writeRun();
    // The held run has reached the size of one write: its owner writes it,
    // its keys and the count now.
    bool runFull() const;
    // Exclusive, writable: the file cut back to the count and its EOF byte;
    // the slots past it stay readable through readLeftoverSlot.
    void cutPastCount();
    void zap();

private:
    [[noreturn]] void raiseBroken(const std::string& why) const;
    off_t recordOffset(uint32_t recno) const;

    RawFile file_;
    std::vector<FieldInfo> fields_;
    uint32_t recordLength_ = 0;
    uint32_t headerLength_ = 0;
    mutable uint32_t count_ = 0;
    bool hasMemo_ = false;
    bool exclusive_ = false;
    mutable int64_t windowTime_ = 0;  // steady clock, ns, when the run was read
    mutable std::vector<char> window_;  // records windowFirst_ ... read ahead
    mutable uint32_t windowFirst_ = 0;
    mutable uint32_t lastRead_ = 0;  // runs are read only for records read in sequence
    // Writes to this file through any handle of the process, and their count
    // when the run was read.
    std::shared_ptr<std::atomic<uint64_t>> writes_ = std::make_shared<std::atomic<uint64_t>>(0);
    mutable uint64_t windowWrites_ = 0;
    void wrote();
    uint32_t windowCount() const { return recordLength_ ? static_cast<uint32_t>(window_.size() / recordLength_) : 0; }
    void patchWindow(uint32_t recno, const char* buf);
    void writeCountNow(uint32_t n);

    // Exclusive use: appended records runFirst_ ... not yet in the file, and
    // a count not yet in the header.
    std::vector<char> run_;
    uint32_t runFirst_ = 0;
    bool countHeld_ = false;
    uint32_t runCount() const { return recordLength_ ? static_cast<uint32_t>(run_.size() / recordLength_) : 0; }
    // Few system calls, and few merges of the held keys into large orders
    // (each run's keys go with it), in bounded memory.
    static constexpr std::size_t kRunBytes = std::size_t{16} << 20;
    static constexpr std::size_t kLeftoverBytes = 2 * kRunBytes;
    // Exclusive use: the slots cut off past the count at the open.
    std::vector<char> leftover_;
    uint32_t leftoverFirst_ = 0;
    bool inRun(uint32_t recno) const { return !run_.empty() && recno >= runFirst_ && recno < runFirst_ + runCount(); }
};

}  // namespace kad
