// Field values between the bytes of a DBF record and runtime values: C padded
// text, N right-aligned Str() text, D as YYYYMMDD (8 blanks when empty), L as
// T/F, M as a block number into the memo file. A value that does not fit its
// field raises an Error; nothing is ever cut silently except C text to width.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace kad {

// One field of a table as its descriptor gives it. `offset` counts from the
// start of the record, deletion flag included.
struct FieldInfo {
    std::string name;  // upper case, 852
    char type = 'C';
    uint32_t length = 0;
    uint32_t decimals = 0;
    uint32_t offset = 0;
};

class FieldCodec {
public:
    // Reads a non-memo field; M fields are read through the memo file.
    static Value decode(const FieldInfo& f, const char* bytes);
    // Writes a non-memo field; raises on a wrong kind or a number that does not fit.
    static void encode(const FieldInfo& f, const Value& v, char* bytes);
    // The memo block number held by an M field; 0 for an empty memo.
    static uint32_t memoBlock(const FieldInfo& f, const char* bytes);
    static void putMemoBlock(const FieldInfo& f, uint32_t block, char* bytes);
    // The value a blank field (a new record, the end of file) reads as.
    static Value blankValue(const FieldInfo& f);
    // Whether the engine can write this type at all.
    static bool writable(char type);
};

}  // namespace kad
