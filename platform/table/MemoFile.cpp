// dBASE III memo layout. A text without a valid trailer right after its
// first 0x1A is another engine's: it ends there (some writers end a text with
// one 0x1A only) or at the end of the file, and owns the blocks up to that
// byte. The trailer's checksum covers the text, its block and its size, so a
// shorter text another engine wrote over ours never reads back our old bytes.
#include "platform/table/MemoFile.h"

#include <algorithm>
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
constexpr std::size_t kChunk = 4096;
constexpr char kEnd = dbf::kEofMarker;
constexpr unsigned char kMagic[4] = {'K', 'd', 'M', 1};
constexpr std::size_t kTrailer = 16;  // magic, length, blocks, checksum
constexpr std::size_t kFrame = 2 + kTrailer;

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
void put32(unsigned char* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i)); }

uint32_t blocksFor(std::size_t bytes) { return static_cast<uint32_t>((bytes + kBlock - 1) / kBlock); }

// FNV-1a over the place and size of the memo and its text.
uint32_t checksum(uint32_t block, uint32_t blocks, std::string_view text) {
    uint32_t h = 2166136261u;
    const auto mix = [&](unsigned char c) { h = (h ^ c) * 16777619u; };
    for (int i = 0; i < 4; ++i) mix(static_cast<unsigned char>(block >> (8 * i)));
    for (int i = 0; i < 4; ++i) mix(static_cast<unsigned char>(blocks >> (8 * i)));
    for (char c : text) mix(static_cast<unsigned char>(c));
    return h;
}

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

MemoFile::Stored MemoFile::load(uint32_t block) const {
    const off_t start = static_cast<off_t>(block) * kBlock;
    std::string data;
    // Reads on until `want` bytes are there; false at the end of the file.
    const auto have = [&](std::size_t want) {
        while (data.size() < want) {
            const std::size_t at = data.size();
            data.resize(at + kChunk);
            const std::size_t n = file_.readAt(data.data() + at, kChunk, start + static_cast<off_t>(at));
            data.resize(at + n);
            if (n == 0) return false;
        }
        return true;
    };
    std::size_t cut = 0;
    for (;; cut = data.size()) {
        const std::size_t from = cut;
        if (!have(from + 1)) return {data, blocksFor(data.size())};
        const std::size_t end = data.find(kEnd, from);
        if (end != std::string::npos) {
            cut = end;
            break;
        }
    }
    Stored classic{data.substr(0, cut), blocksFor(cut + 1)};
    if (!have(cut + kFrame) || data[cut + 1] != kEnd) return classic;
    const auto* t = reinterpret_cast<const unsigned char*>(data.data() + cut + 2);
    if (std::memcmp(t, kMagic, sizeof kMagic) != 0) return classic;
    const uint32_t length = le32(t + 4), blocks = le32(t + 8), sum = le32(t + 12);
    if (length < cut || static_cast<uint64_t>(length) + kFrame > static_cast<uint64_t>(blocks) * kBlock) return classic;
    if (static_cast<off_t>(blocks) * kBlock > file_.size() - start || !have(length + kFrame)) return classic;
    std::string text = data.substr(0, cut);
    text.append(data, cut + kFrame, length - cut);
    if (checksum(block, blocks, text) != sum) return classic;
    return {std::move(text), blocks};
}

std::string MemoFile::read(uint32_t block) const {
    if (block == 0) return {};
    return load(block).text;
}

std::string MemoFile::layout(std::string_view text, uint32_t block, uint32_t blocks) const {
    const std::size_t cut = std::min(text.find(kEnd), text.size());
    std::string bytes(text.substr(0, cut));
    bytes += kEnd;
    bytes += kEnd;
    unsigned char trailer[kTrailer];
    std::memcpy(trailer, kMagic, sizeof kMagic);
    put32(trailer + 4, static_cast<uint32_t>(text.size()));
    put32(trailer + 8, blocks);
    put32(trailer + 12, checksum(block, blocks, text));
    bytes.append(reinterpret_cast<const char*>(trailer), kTrailer);
    bytes.append(text.substr(cut));
    return bytes;
}

uint32_t MemoFile::write(uint32_t oldBlock, std::string_view text) {
    if (text.size() > 0xFFFFFFFFu - kFrame - kBlock) raiseError(EG_WRITE, "Za długi tekst memo "_cp + file_.display(), "FieldPut");
    if (text.empty() && oldBlock == 0) return 0;
    const uint32_t need = blocksFor(text.size() + kFrame);
    if (oldBlock != 0) {
        const uint32_t owned = load(oldBlock).blocks;
        if (owned >= need) {
            const std::string bytes = layout(text, oldBlock, owned);
            file_.writeAt(bytes.data(), bytes.size(), static_cast<off_t>(oldBlock) * kBlock);
            return oldBlock;
        }
    }
    if (text.empty()) return 0;
    // Other engines serialise allocation on byte 0; our own programs also on byte B.
    ByteRangeLock::Guard foreign(lockFree_ ? -1 : file_.fd(), 0, 1, true);
    ByteRangeLock::Guard lock(lockFree_ ? -1 : file_.fd(), dbf::kLockBase, 1, true);
    unsigned char head[4];
    if (file_.readAt(head, 4, 0) != 4) raiseMemo("Uszkodzony plik memo "_cp, file_.display(), EG_CORRUPTION);
    uint32_t next = le32(head);
    const uint32_t endBlock = blocksFor(static_cast<std::size_t>(file_.size()));
    if (next < endBlock) next = endBlock;  // never hand out blocks that hold text
    if (static_cast<uint64_t>(next) + need > 0xFFFFFFFFu / kBlock) raiseError(EG_WRITE, "Plik memo jest za duży "_cp + file_.display(), "FieldPut");
    std::string bytes = layout(text, next, need);
    bytes.resize(static_cast<std::size_t>(need) * kBlock, '\0');
    file_.writeAt(bytes.data(), bytes.size(), static_cast<off_t>(next) * kBlock);
    put32(head, next + need);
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
