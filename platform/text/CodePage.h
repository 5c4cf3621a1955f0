// Code pages at the edges of the system. Text inside is code page 852; it
// meets Windows-1250 (INI, exported text, file names, outside libraries),
// ISO-8859-2 and UTF-8 only where the system says so. Every conversion is one
// pass over the input through 256-entry tables; nothing reads out of bounds,
// and a character with no form in the target becomes '?'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kad {

enum class CodePage { Cp852, Cp1250, Iso8859_2, Utf8 };

// What a character without a form in the target code page becomes.
inline constexpr char kReplacementChar = '?';

// Converts text between code pages. Between two single-byte pages the byte
// tables below apply, best fit included (so 1250 -> 852 is ConvToOemCP).
// From UTF-8 the conversion is exact: a character the target lacks, and every
// malformed UTF-8 sequence, becomes one '?'. Text converted to the page it is
// already in comes back unchanged.
std::string convert(std::string_view text, CodePage from, CodePage to);

// Windows-1250 -> 852 and 852 -> 1250, byte for byte. Every Polish letter
// round-trips exactly; the best fit for the rest is listed in CodePage.cpp.
std::string ConvToOemCP(std::string_view ansi1250);
std::string ConvToAnsiCP(std::string_view oem852);

// The same tables for a single byte.
std::uint8_t oemFromAnsi(std::uint8_t ansi1250);
std::uint8_t ansiFromOem(std::uint8_t oem852);

// The Unicode character of a byte of a single-byte page. Utf8 is not such a
// page: there only ASCII bytes answer, the rest give U+FFFD.
char32_t toUnicode(CodePage page, std::uint8_t byte);

// The byte of a single-byte page that holds the character, or -1 when the page
// has none (for Utf8, only ASCII answers).
int fromUnicode(CodePage page, char32_t ch);

}  // namespace kad
