// The on-disk constants of the DBF family as this engine writes and reads them:
// the 32-byte header, field descriptors, markers, memo blocks, and the byte
// offsets of the record, append, file and open-mode locks. The lock offsets are
// shared by every program that opens the same tables, so they must never move.
#pragma once

#include <cstdint>
#include <sys/types.h>

namespace kad::dbf {

// Header bytes.
inline constexpr uint8_t kVersionPlain = 0x03;
inline constexpr uint8_t kVersionMemo = 0x83;
inline constexpr uint8_t kCodePage852 = 0x64;
inline constexpr int kHeaderSize = 32;
inline constexpr int kDescriptorSize = 32;
inline constexpr int kOffsetVersion = 0;
inline constexpr int kOffsetDate = 1;         // YY MM DD, year since 1900
inline constexpr int kOffsetCount = 4;        // uint32 LE
inline constexpr int kOffsetHeaderLength = 8; // uint16 LE
inline constexpr int kOffsetRecordLength = 10;
inline constexpr int kOffsetCodePage = 29;

// Descriptor bytes.
inline constexpr int kNameLength = 11;  // 10 characters and a NUL
inline constexpr int kOffsetType = 11;
inline constexpr int kOffsetFieldLength = 16;
inline constexpr int kOffsetFieldDecimals = 17;

inline constexpr char kHeaderTerminator = 0x0D;
inline constexpr char kEofMarker = 0x1A;
inline constexpr char kDeletedFlag = '*';
inline constexpr char kLiveFlag = ' ';

inline constexpr uint32_t kMaxRecordLength = 65535;
inline constexpr int kMaxFieldNameLength = 10;

// Memo (DBT) files: 512-byte blocks, block 0 the header with the next free block.
inline constexpr uint32_t kMemoBlockSize = 512;
inline constexpr int kMemoFieldLength = 10;

// Locks. Record n: the byte at B + n. Append: the byte at B. File lock: B .. 2B,
// which covers every record and the append byte. Open mode: the byte at 2B + 1,
// shared for shared opens and exclusive for exclusive ones. The index and memo
// files use their byte B as a short reader/writer lock.
inline constexpr off_t kLockBase = 1'000'000'000;
inline constexpr off_t kAppendLockOffset = kLockBase;
inline constexpr off_t kFileLockOffset = kLockBase;
inline constexpr off_t kFileLockLength = kLockBase + 1;
inline constexpr off_t kOpenModeOffset = 2 * kLockBase + 1;
inline constexpr off_t recordLockOffset(uint32_t recno) { return kLockBase + recno; }
inline constexpr uint32_t kMaxRecords = static_cast<uint32_t>(kLockBase) - 1;

}  // namespace kad::dbf
