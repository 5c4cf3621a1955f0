// dBASE III memo layout. Reads stop at the first 0x1A (some writers end a text
// with one only) or at the end of the file, and never read more than the file.
#include "platform/table/MemoFile.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/runtime/Error.h"
#include "platform/table/ByteRangeLock.h"
#include "platform/table/DbfFormat.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

constexpr uint32_t kBlock = dbf::kMemoBlockSize;

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
void put32(unsigned char* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i)); }

[[noreturn]] void raiseMemo(const std::string& text, const std::string& display, int genCode) {
    Error e(text + display, genCode, "DbUseArea");
    e.filename = display;
    e.subSystem = "DBFNTX";
    e.refresh();
    raise(e);
}

}  // namespace

void MemoFile::create(const std::filesystem::path& os, const std::string& display) {
    unsigned char header[kBlock] = {};
    put32(header, 1);
    header[16] = 0x03;
    RawFile file;
    file.create(os, display);
    file.writeAt(header, sizeof header, 0);
}

void MemoFile::open(const std::filesystem::path& os, const std::string& display, bool writable, bool lockFree) {
    file_.setDisplay(display);
    lockFree_ = lockFree;
    if (!file_.open(os, writable)) raiseMemo("Nie można otworzyć pliku memo "_cp, display, EG_OPEN);
    unsigned char head[4];
    if (file_.readAt(head, 4, 0) != 4 || le32(head) == 0) raiseMemo("Uszkodzony plik memo "_cp, display, EG_CORRUPTION);
}

uint32_t MemoFile::blocksOf(std::size_t textLength) const {
    return static_cast<uint32_t>((textLength + 2 + kBlock - 1) / kBlock);
}

std::size_t MemoFile::storedLength(uint32_t block) const {
    std::vector<char> buf(kBlock);
    std::size_t length = 0;
    for (off_t off = static_cast<off_t>(block) * kBlock;; off += kBlock) {
        const std::size_t n = file_.readAt(buf.data(), kBlock, off);
        const void* end = std::memchr(buf.data(), dbf::kEofMarker, n);
        if (end) return length + static_cast<std::size_t>(static_cast<const char*>(end) - buf.data());
        length += n;
        if (n < kBlock) return length;
    }
}

std::string MemoFile::read(uint32_t block) const {
    if (block == 0) return {};
    const std::size_t length = storedLength(block);
    std::string text(length, '\0');
    file_.readAt(text.data(), length, static_cast<off_t>(block) * kBlock);
    return text;
}

uint32_t MemoFile::write(uint32_t oldBlock, std::string_view text) {
    if (text.empty()) return 0;
    std::vector<char> bytes(text.begin(), text.end());
    bytes.push_back(dbf::kEofMarker);
    bytes.push_back(dbf::kEofMarker);
    if (oldBlock != 0 && blocksOf(storedLength(oldBlock)) >= blocksOf(text.size())) {
        file_.writeAt(bytes.data(), bytes.size(), static_cast<off_t>(oldBlock) * kBlock);
        return oldBlock;
    }
    bytes.resize(static_cast<std::size_t>(blocksOf(text.size())) * kBlock, '\0');
    // Other engines serialise allocation on byte 0; our own programs also on byte B.
    ByteRangeLock::Guard foreign(lockFree_ ? -1 : file_.fd(), 0, 1, true);
    ByteRangeLock::Guard lock(lockFree_ ? -1 : file_.fd(), dbf::kLockBase, 1, true);
    unsigned char head[4];
    if (file_.readAt(head, 4, 0) != 4) raiseMemo("Uszkodzony plik memo "_cp, file_.display(), EG_CORRUPTION);
    uint32_t next = le32(head);
    const off_t end = file_.size();
    const uint32_t endBlock = static_cast<uint32_t>((end + kBlock - 1) / kBlock);
    if (next < endBlock) next = endBlock;  // never hand out blocks that hold text
    file_.writeAt(bytes.data(), bytes.size(), static_cast<off_t>(next) * kBlock);
    put32(head, next + blocksOf(text.size()));
    file_.writeAt(head, 4, 0);
    return next;
}

void MemoFile::zap() {
    unsigned char head[4];
    put32(head, 1);
    file_.truncate(kBlock);
    file_.writeAt(head, 4, 0);
}

}  // namespace kad
