// The runtime's standard text functions over code page 852 bytes (lengths and
// positions are byte counts, 1-based as the system counts them), and the value
// queries that go with them: Empty and ValType. Each is also registered by name
// for the macro compiler, reading its arguments leniently (NIL = the default).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace kad {

// A text built by Replicate, Space or the Pad functions longer than this is
// refused with a runtime error rather than exhausting memory.
inline constexpr std::size_t kMaxBuiltText = std::size_t{1} << 26;

std::size_t Len(std::string_view s);
inline std::size_t Len(const std::string& s) { return s.size(); }
inline std::size_t Len(const char* s) { return std::string_view(s).size(); }
std::size_t Len(const Value& v);  // texts and arrays; NIL is 0; other kinds raise

// SubStr counts a negative start from the end; a start of 0 reads as 1.
std::string SubStr(std::string_view s, long start);
std::string SubStr(std::string_view s, long start, long count);
std::string Left(std::string_view s, long count);
std::string Right(std::string_view s, long count);
// 1-based position of the first occurrence, 0 when absent or needle is "".
std::size_t At(std::string_view needle, std::string_view haystack);
// Replaces every occurrence (from the start-th one, at most count of them).
std::string StrTran(std::string_view s, std::string_view search, std::string_view replace = {});
std::string StrTran(std::string_view s, std::string_view search, std::string_view replace, long start, long count);

// LTrim, AllTrim: leading blanks, TAB, CR, LF go; RTrim, AllTrim: trailing blanks.
std::string AllTrim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
inline std::string Trim(std::string_view s) { return RTrim(s); }

// Padding to a width; a longer text is cut to its first `width` bytes.
std::string PadR(std::string_view s, long width, char fill = ' ');
std::string PadL(std::string_view s, long width, char fill = ' ');
std::string PadC(std::string_view s, long width, char fill = ' ');
std::string Replicate(std::string_view s, long times);
std::string Space(long n);

int Asc(std::string_view s);  // the first byte, 0 for ""
std::string Chr(long code);   // one byte for 0..255, "" for anything else

std::string Upper(std::string_view s);
std::string Lower(std::string_view s);
bool IsDigit(std::string_view s);  // of the first byte
bool IsAlpha(std::string_view s);  // of the first byte, Polish letters included

bool Empty(const Value& v);
std::string ValType(const Value& v);

}  // namespace kad
