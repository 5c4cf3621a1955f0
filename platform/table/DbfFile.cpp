// DBF header layout (dBASE III / Clipper): version, last-update date, count,
// header length, record length, code page at byte 29; 32-byte descriptors end
// with 0x0D. C fields longer than 255 keep the high byte of their length in the
// decimals byte, as Clipper writes them.
#include "platform/table/DbfFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <ctime>
#include <map>
#include <mutex>
#include <utility>

#include <sys/stat.h>

#include "platform/runtime/Error.h"
#include "platform/table/DbfFormat.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// The top byte is widened to unsigned before its shift: as a promoted int, a value of 128 or more
// would reach the sign bit. Bytes 10 27 00 00 (hex) give 10000.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void put32(unsigned char* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i)); }
// Keeps the low 16 bits and drops the rest without an error, so callers must bound the value.
// DbfWorkArea::create does: 2046 fields give a header of 32 + 32 * 2046 + 1 = 65505 bytes, while
// one field more would give 65537.
void put16(unsigned char* p, uint32_t v) { p[0] = static_cast<unsigned char>(v); p[1] = static_cast<unsigned char>(v >> 8); }

// Fills three bytes: year since 1900, month, day. The year 2025 is stored as 125; tm_mon counts
// from 0, hence the added 1.
void putToday(unsigned char* p) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    p[0] = static_cast<unsigned char>(tm.tm_year % 256);
    p[1] = static_cast<unsigned char>(tm.tm_mon + 1);
    p[2] = static_cast<unsigned char>(tm.tm_mday);
}

bool knownType(char t) { return t == 'C' || t == 'N' || t == 'F' || t == 'D' || t == 'L' || t == 'M'; }

// One write count per file (device and inode) for all its handles in the process.
std::shared_ptr<std::atomic<uint64_t>> writeCountOf(int fd) {
    struct stat st {};
    // Without a file identity the handle gets a counter of its own, so writes through other
    // handles go unnoticed by it.
    if (fd < 0 || ::fstat(fd, &st) != 0) return std::make_shared<std::atomic<uint64_t>>(0);
    // Never destroyed, as a thread may still open a table while the program exits.
    static auto* const guard = new std::mutex;
    // Weak pointers: the handles own the counter, and the map must not keep it alive after the
    // last of them is gone.
    static auto* const counts = new std::map<std::pair<dev_t, ino_t>, std::weak_ptr<std::atomic<uint64_t>>>;
    std::lock_guard lock(*guard);
    // Expired entries are swept at every call, so the map does not grow with each file ever
    // opened.
    for (auto it = counts->begin(); it != counts->end();) it = it->second.expired() ? counts->erase(it) : std::next(it);
    auto& slot = (*counts)[{st.st_dev, st.st_ino}];
    auto count = slot.lock();
    if (!count) slot = count = std::make_shared<std::atomic<uint64_t>>(0);
    return count;
}

}  // namespace

// Lays the empty table out in memory and writes it in one call. Offsets start at 1 because byte 0
// of a record is its deleted flag. Names must already be checked by the caller: each is copied at
// its full size into an 11-byte slot, whose closing NUL comes from the zeroed buffer.
void DbfFile::create(const std::filesystem::path& os, const std::string& display, std::vector<FieldInfo> fields) {
    uint32_t offset = 1;
    bool memo = false;
    for (FieldInfo& f : fields) {
        f.offset = offset;
        offset += f.length;
        memo = memo || f.type == 'M';
    }
    // Three fields give 32 + 96 + 1 = 129: the terminator sits at index 128 and the EOF marker at
    // 129, one byte past the header length.
    const uint32_t headerLength = dbf::kHeaderSize + dbf::kDescriptorSize * static_cast<uint32_t>(fields.size()) + 1;
    std::vector<unsigned char> bytes(headerLength + 1, 0);
    bytes[dbf::kOffsetVersion] = memo ? dbf::kVersionMemo : dbf::kVersionPlain;
    putToday(&bytes[dbf::kOffsetDate]);
    put32(&bytes[dbf::kOffsetCount], 0);
    put16(&bytes[dbf::kOffsetHeaderLength], headerLength);
    put16(&bytes[dbf::kOffsetRecordLength], offset);
    bytes[dbf::kOffsetCodePage] = dbf::kCodePage852;
    unsigned char* d = &bytes[dbf::kHeaderSize];
    for (const FieldInfo& f : fields) {
        std::memcpy(d, f.name.data(), f.name.size());
        d[dbf::kOffsetType] = static_cast<unsigned char>(f.type);
        // A C field of 300 stores 300 & 0xFF = 44 as its length and 300 >> 8 = 1 as its decimals;
        // readStructure puts them back together as 44 + 256.
        const bool wideText = f.type == 'C' && f.length > 255;
        d[dbf::kOffsetFieldLength] = static_cast<unsigned char>(f.length & 0xFF);
        d[dbf::kOffsetFieldDecimals] = static_cast<unsigned char>(wideText ? f.length >> 8 : f.decimals);
        d += dbf::kDescriptorSize;
    }
    bytes[headerLength - 1] = dbf::kHeaderTerminator;
    bytes[headerLength] = dbf::kEofMarker;
    RawFile file;
    file.create(os, display);
    file.writeAt(bytes.data(), bytes.size(), 0);
}

void DbfFile::raiseBroken(const std::string& why) const {
    Error e("Uszkodzony plik tabeli "_cp + file_.display() + " (" + why + ")", EG_CORRUPTION, "DbUseArea");
    e.filename = file_.display();
    e.subSystem = "DBFNTX";
    e.refresh();
    raise(e);
}

// Leaves the contents unread, so that DbfWorkArea::openFiles can take the open-mode lock before it
// calls readStructure.
void DbfFile::open(const std::filesystem::path& os, const std::string& display, bool writable) {
    file_.setDisplay(display);
    if (!file_.open(os, writable)) {
        // Saved before the message is built, since the calls made for that may change errno.
        const int err = errno;
        Error e("Nie można otworzyć pliku "_cp + display + ": " + std::strerror(err), EG_OPEN, "DbUseArea");
        e.osCode = err;
        e.filename = display;
        e.subSystem = "DBFNTX";
        e.refresh();
        raise(e);
    }
    // The window's write count was taken from the previous counter and means nothing against this
    // one, so the window goes too.
    writes_ = writeCountOf(file_.fd());
    window_.clear();
}

// Called once the bytes are in the file or the held run and the window is patched. If the window
// was read at count 7 and nobody else wrote, fetch_add returns 7 and both counts become 8. If
// another handle wrote in between, it returns 8 and the window is dropped.
void DbfFile::wrote() {
    // Our own run was patched; it stays good only if nobody else wrote since it was read.
    if (writes_->fetch_add(1) != windowWrites_) window_.clear();
    else ++windowWrites_;
}

// Takes the sizes from the header, then checks them against the descriptors and the file size,
// because the later offset arithmetic relies on them. Each failed check raises, so code after it
// may count on it.
void DbfFile::readStructure() {
    const off_t size = file_.size();
    unsigned char head[dbf::kHeaderSize];
    if (size < dbf::kHeaderSize + 1 || file_.readAt(head, sizeof head, 0) != sizeof head) raiseBroken("za krótki nagłówek"_cp);
    const uint8_t version = head[dbf::kOffsetVersion];
    if (version != dbf::kVersionPlain && version != dbf::kVersionMemo) raiseBroken("nieznana wersja"_cp);
    count_ = le32(&head[dbf::kOffsetCount]);
    headerLength_ = le16(&head[dbf::kOffsetHeaderLength]);
    recordLength_ = le16(&head[dbf::kOffsetRecordLength]);
    // The least sound header is 65 bytes: the fixed part, one descriptor and the terminator.
    if (headerLength_ < dbf::kHeaderSize + dbf::kDescriptorSize + 1 || headerLength_ > size) raiseBroken("długość nagłówka"_cp);
    // The deleted flag and at least one byte of data.
    if (recordLength_ < 2) raiseBroken("długość rekordu"_cp);

    std::vector<unsigned char> desc(headerLength_ - dbf::kHeaderSize);
    if (file_.readAt(desc.data(), desc.size(), dbf::kHeaderSize) != desc.size()) raiseBroken("opis pól"_cp);
    fields_.clear();
    uint32_t offset = 1;
    std::size_t at = 0;
    // Stops at the terminator or when no whole descriptor is left. With three fields desc has 97
    // bytes, so the loop ends at 96, where the terminator must stand; the check after the loop
    // tells a proper end from a missing one.
    for (; at + dbf::kDescriptorSize <= desc.size() && desc[at] != static_cast<unsigned char>(dbf::kHeaderTerminator);
         at += dbf::kDescriptorSize) {
        const unsigned char* d = &desc[at];
        FieldInfo f;
        f.name.assign(reinterpret_cast<const char*>(d), strnlen(reinterpret_cast<const char*>(d), dbf::kNameLength));
        f.type = static_cast<char>(d[dbf::kOffsetType]);
        f.length = d[dbf::kOffsetFieldLength];
        f.decimals = d[dbf::kOffsetFieldDecimals];
        // For text the decimals byte is the high byte of the length, so it is folded in and
        // cleared.
        if (f.type == 'C') {
            f.length += f.decimals << 8;
            f.decimals = 0;
        }
        if (f.name.empty() || f.length == 0 || !knownType(f.type)) raiseBroken("opis pola"_cp);
        f.offset = offset;
        offset += f.length;
        hasMemo_ = hasMemo_ || f.type == 'M';
        fields_.push_back(std::move(f));
    }
    if (fields_.empty() || at >= desc.size() || desc[at] != static_cast<unsigned char>(dbf::kHeaderTerminator))
        raiseBroken("brak końca opisu pól"_cp);
    // The offset started at 1 for the deleted flag, so after the last field it equals the whole
    // record length.
    if (offset != recordLength_) raiseBroken("długość rekordu"_cp);
    // Computed in 64 bits, as 100000 records of 65535 bytes already exceed 32. A file ending right
    // after its last record, without the EOF marker, passes.
    if (static_cast<uint64_t>(headerLength_) + static_cast<uint64_t>(count_) * recordLength_ > static_cast<uint64_t>(size))
        raiseBroken("liczba rekordów poza końcem pliku"_cp);
    // Record n is locked at byte kLockBase + n, so a higher number would leave the range that the
    // file lock covers.
    if (count_ > dbf::kMaxRecords) raiseBroken("liczba rekordów"_cp);
}

// In exclusive use count_ may be ahead of the header while a count is held, so the header must not
// be consulted. In shared use a changed count is accepted only if the file is long enough for it,
// which holds during appends because the record is written before the count.
uint32_t DbfFile::refreshCount() const {
    if (exclusive_) return count_;
    unsigned char c[4];
    if (file_.readAt(c, 4, dbf::kOffsetCount) != 4) raiseBroken("nagłówek"_cp);
    const uint32_t n = le32(c);
    if (n != count_) {
        if (static_cast<uint64_t>(headerLength_) + static_cast<uint64_t>(n) * recordLength_ > static_cast<uint64_t>(file_.size()))
            raiseBroken("liczba rekordów poza końcem pliku"_cp);
        count_ = n;
    }
    return count_;
}

// Record numbers start at 1; 0 would wrap around to a huge offset. Widening before the
// multiplication keeps large tables from overflowing. With a 129-byte header and 50-byte records,
// record 3 starts at 229. For count + 1 the result is the end of the data.
off_t DbfFile::recordOffset(uint32_t recno) const {
    return static_cast<off_t>(headerLength_) + static_cast<off_t>(recno - 1) * recordLength_;
}

void DbfFile::readRecords(uint32_t first, uint32_t n, char* buf) const {
    // Records before the held run come from the file, those in it from the run.
    const uint32_t end = first + n;
    // For records 90 to 109 with a run starting at 100, fileEnd is min(110, max(90, 100)) = 100:
    // ten come from the file, ten from the run. If first already lies in the run, fileEnd equals
    // first and the file is not read.
    const uint32_t fileEnd = run_.empty() ? end : std::min(end, std::max(first, runFirst_));
    const std::size_t want = static_cast<std::size_t>(fileEnd - first) * recordLength_;
    if (want && file_.readAt(buf, want, recordOffset(first)) != want) raiseBroken("rekord poza końcem pliku"_cp);
    for (uint32_t r = fileEnd; r < end; ++r) {
        if (!inRun(r)) raiseBroken("rekord poza końcem pliku"_cp);
        std::memcpy(buf + static_cast<std::size_t>(r - first) * recordLength_,
                    &run_[static_cast<std::size_t>(r - runFirst_) * recordLength_], recordLength_);
    }
}

// Looks in the held run first, since those records are not in the file yet, then in the read-ahead
// window, then in the file. The window is filled only for steps forward or backward, or refilled
// when a record it covered is wanted after it grew too old.
void DbfFile::readRecord(uint32_t recno, char* buf) const {
    constexpr uint32_t kRun = 256;
    constexpr int64_t kSharedRunNanos = 5'000'000;
    // lastRead_ starts at 0, so a first read of record 1 counts as sequential.
    const bool sequential = recno == lastRead_ + 1;
    // A walk towards the top (a step back past records a filter hides) reads a
    // run ending at the record, not one record per read.
    const bool backward = recno + 1 == lastRead_ && recno <= count_ && (run_.empty() || recno < runFirst_);
    lastRead_ = recno;
    if (inRun(recno)) {
        std::memcpy(buf, &run_[static_cast<std::size_t>(recno - runFirst_) * recordLength_], recordLength_);
        return;
    }
    // Judged before the window may be cleared below, hence the separate test for an empty window
    // later.
    const bool inWindow = recno >= windowFirst_ && recno < windowFirst_ + windowCount();
    int64_t now = 0;
    if (!exclusive_ && (sequential || backward || inWindow)) {
        now = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
        if (now - windowTime_ > kSharedRunNanos) window_.clear();
    }
    // Loaded before the file is read: a write landing during the read then leaves windowWrites_
    // behind, and the next call drops the window instead of trusting it.
    const uint64_t writes = writes_->load();
    if (writes != windowWrites_) window_.clear();
    if (sequential || backward || (inWindow && !window_.empty())) {
        // Tested afresh, because a window cleared above has no records and must be read again.
        if (recno < windowFirst_ || recno >= windowFirst_ + windowCount()) {
            windowTime_ = now;
            windowWrites_ = writes;
            uint32_t first = recno, n = 1;
            if (backward) {
                // Ends at the record, which lies before any held ones.
                first = recno >= kRun ? recno - kRun + 1 : 1;
                // Record 1000 gives the run 745 to 1000, and record 100 gives 1 to 100.
                n = recno - first + 1;
            } else {
                // A run read ahead stops where the held records begin.
                const uint32_t last = run_.empty() || runFirst_ <= recno ? count_ : runFirst_ - 1;
                // At record 900 of 1000 this is 101 records. A number past the last known record
                // asks for one, and the file's length decides whether it exists.
                n = std::min(kRun, last >= recno ? last - recno + 1 : 1);
            }
            window_.resize(static_cast<std::size_t>(n) * recordLength_);
            windowFirst_ = first;
            if (file_.readAt(window_.data(), window_.size(), recordOffset(first)) != window_.size()) {
                // The window has already been resized, so it would pass for valid records if the
                // error were caught and reading went on.
                window_.clear();
                raiseBroken("rekord poza końcem pliku"_cp);
            }
        }
        std::memcpy(buf, &window_[static_cast<std::size_t>(recno - windowFirst_) * recordLength_], recordLength_);
        return;
    }
    // An isolated read takes its one record and leaves the window to the walk that filled it.
    if (file_.readAt(buf, recordLength_, recordOffset(recno)) != recordLength_) raiseBroken("rekord poza końcem pliku"_cp);
}

// The run is still consulted, as it holds the latest bytes of records not yet in the file. The
// record count is not checked, and lastRead_ stays as it was, so a walk in progress is
// undisturbed.
bool DbfFile::readRecordNow(uint32_t recno, char* buf) const {
    if (recno < 1) return false;
    if (inRun(recno)) {
        std::memcpy(buf, &run_[static_cast<std::size_t>(recno - runFirst_) * recordLength_], recordLength_);
        return true;
    }
    return file_.readAt(buf, recordLength_, recordOffset(recno)) == recordLength_;
}

// Must come before wrote(), which decides whether the patched window may stay.
void DbfFile::patchWindow(uint32_t recno, const char* buf) {
    if (recno >= windowFirst_ && recno < windowFirst_ + windowCount())
        std::memcpy(&window_[static_cast<std::size_t>(recno - windowFirst_) * recordLength_], buf, recordLength_);
}

// Tries the held run, then the slots cutPastCount removed from the file, then the file itself.
// With leftoverFirst_ 101 and three slots kept, 101 to 103 come from memory. The false at the end
// of the file is what stops the loop in DbfWorkArea::dropKeysPastCount.
bool DbfFile::readLeftoverSlot(uint32_t recno, char* buf) const {
    if (inRun(recno)) {
        std::memcpy(buf, &run_[static_cast<std::size_t>(recno - runFirst_) * recordLength_], recordLength_);
        return true;
    }
    const uint32_t kept = recordLength_ ? static_cast<uint32_t>(leftover_.size() / recordLength_) : 0;
    if (recno >= leftoverFirst_ && recno < leftoverFirst_ + kept) {
        std::memcpy(buf, &leftover_[static_cast<std::size_t>(recno - leftoverFirst_) * recordLength_], recordLength_);
        return true;
    }
    return file_.readAt(buf, recordLength_, recordOffset(recno)) == recordLength_;
}

// A record still in the run is changed there and reaches the file with it. Otherwise the file is
// written first, so a failed write leaves the window and the write count untouched.
void DbfFile::writeRecord(uint32_t recno, const char* buf) {
    if (inRun(recno)) {
        std::memcpy(&run_[static_cast<std::size_t>(recno - runFirst_) * recordLength_], buf, recordLength_);
        return wrote();
    }
    file_.writeAt(buf, recordLength_, recordOffset(recno));
    patchWindow(recno, buf);
    wrote();
}

bool DbfFile::runFull() const { return run_.size() >= kRunBytes; }

void DbfFile::writeAppended(uint32_t recno, const char* buf) {
    if (exclusive_) {
        // The run is written at one offset computed from runFirst_, so its records must follow
        // each other: after 501 to 503 only 504 may join, and any other number sends the run out
        // first.
        if (!run_.empty() && recno != runFirst_ + runCount()) writeRun();
        if (run_.empty()) runFirst_ = recno;
        run_.insert(run_.end(), buf, buf + recordLength_);
        patchWindow(recno, buf);
        wrote();
        return;
    }
    // The new record overwrites the old EOF marker, so record and new marker go in one write. The
    // header count is left for writeCount.
    std::vector<char> bytes(buf, buf + recordLength_);
    bytes.push_back(dbf::kEofMarker);
    file_.writeAt(bytes.data(), bytes.size(), recordOffset(recno));
    patchWindow(recno, buf);
    wrote();
}

// In exclusive use count() shows the new number at once, while the header gets it from writeHeld.
void DbfFile::writeCount(uint32_t n) {
    if (!exclusive_) return writeCountNow(n);
    count_ = n;
    countHeld_ = true;
    wrote();
}

void DbfFile::writeRun() {
    if (run_.empty()) return;
    // The EOF marker goes after the last record, in the same write.
    run_.push_back(dbf::kEofMarker);
    try {
        file_.writeAt(run_.data(), run_.size(), recordOffset(runFirst_));
    } catch (...) {
        // Takes the marker off again, so the run is whole records and can be extended or written
        // again after the failure.
        run_.pop_back();
        throw;
    }
    run_.clear();
}

// If writing the run raises, the count stays held and the header does not claim records missing
// from the file.
void DbfFile::writeHeld() {
    writeRun();
    if (countHeld_) writeCountNow(count_);
}

// The date at offsets 1 to 3 and the count at 4 to 7 are adjacent, so one write covers both. The
// members change only after it succeeds, so a held count is still due after a failure.
void DbfFile::writeCountNow(uint32_t n) {
    unsigned char b[7];
    putToday(b);
    put32(b + 3, n);
    file_.writeAt(b, sizeof b, dbf::kOffsetDate);
    count_ = n;
    countHeld_ = false;
    wrote();
}

// The slots must be read before the truncation destroys them. With a 129-byte header, 50-byte
// records and a count of 10, end is 629; a file of 730 bytes has 101 / 50 = 2 whole slots past it,
// kept as records 11 and 12.
void DbfFile::cutPastCount() {
    const off_t end = recordOffset(count_ + 1);
    const off_t size = file_.size();
    // At most one byte follows the last record, room for the EOF marker and no slot.
    if (size <= end + 1) return;
    // Whole slots only, and no more than memory allows: the keys of the
    // slots not kept cannot be found again, as after any program that
    // shortened the file.
    const off_t slots = std::min<off_t>((size - end) / recordLength_, static_cast<off_t>(kLeftoverBytes / recordLength_));
    leftover_.resize(static_cast<std::size_t>(slots) * recordLength_);
    leftoverFirst_ = count_ + 1;
    if (!leftover_.empty() && file_.readAt(leftover_.data(), leftover_.size(), end) != leftover_.size()) leftover_.clear();
    const char eof = dbf::kEofMarker;
    file_.truncate(end);
    file_.writeAt(&eof, 1, end);
    window_.clear();
    wrote();
}

void DbfFile::zap() {
    window_.clear();
    run_.clear();
    leftover_.clear();
    const char eof = dbf::kEofMarker;
    // The count goes to zero before the file shrinks: a death in between leaves an empty table
    // with spare slots, whereas the other order would leave a count past the end of the file,
    // which readStructure refuses.
    writeCountNow(0);
    file_.truncate(headerLength_);
    file_.writeAt(&eof, 1, headerLength_);
}

}  // namespace kad
