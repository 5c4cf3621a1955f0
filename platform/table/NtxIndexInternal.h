// What the parts of the order engine share: the NTX layout's constants and
// the little-endian field access. Private to platform/table.
//
// NTX layout (Clipper): header page at 0 with the signature 6, the update
// counter, the root and free-list offsets, item size (key + 8), key size and
// decimals, items per page and half of it, the key expression in 256 bytes,
// then the unique, descend and FOR parts, which this engine leaves empty and
// refuses, naming the kind, when set. The last four header bytes, which other
// engines leave alone, carry the counter's high part, so 65 536 commits of ours
// never look like none. A page holds its key count, an offset table of max + 1
// entries, and items {child page offset, record number, key}; the item after
// the last key holds only the rightmost child. A free page has no keys and its
// first child offset links to the next free page.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "platform/table/NtxIndex.h"

namespace kad::ntx {

inline constexpr uint16_t kSignature = 6;
// Other programs set this bit of the signature on an order with a FOR condition.
inline constexpr uint16_t kSignatureFor = 1;
inline constexpr uint32_t kTempBase = 0xFFF00000u;
inline constexpr int kMaxDepth = 64;
inline constexpr std::size_t kCacheLimit = 1u << 16;
inline constexpr int kOffsetExpression = 22;
inline constexpr int kOffsetUnique = 278;
inline constexpr int kOffsetDescend = 280;
inline constexpr int kOffsetFor = 282;
inline constexpr int kOffsetCounterHigh = 1020;
inline constexpr int kOffsetIntent = 560;  // 'K' 'I', record, flags, old key, new key
inline constexpr unsigned char kIntentKeys = 1;
inline constexpr std::size_t kWriteRun = 256;  // pages written at once by a build
inline constexpr std::size_t kReadRun = 16;    // pages read at once on a miss outside updates
inline constexpr std::size_t kBatchPages = 2048;  // pages changed in memory before a batch is written
inline constexpr int64_t kWitnessNanos = 5'000'000;
inline constexpr std::size_t kMergeFrom = 64;  // held appends worth a new tree, when many against the order

inline int64_t steadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
inline uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline void put32(unsigned char* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i)); }
inline void put16(unsigned char* p, uint32_t v) { p[0] = static_cast<unsigned char>(v); p[1] = static_cast<unsigned char>(v >> 8); }

inline uint32_t maxItemsFor(uint32_t itemSize) {
    uint32_t n = (NtxIndex::kPageSize - 2) / (itemSize + 2) - 1;
    return n & ~1u;
}

}  // namespace kad::ntx
