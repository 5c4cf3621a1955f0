// Letter case and character classes of code page 852 (the text inside the
// system), and letter case of Windows-1250 for path and wildcard matching.
// Every case pair the page holds is covered, the Polish letters among them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kad {

std::uint8_t upper852(std::uint8_t c);
std::uint8_t lower852(std::uint8_t c);

// Whole texts, byte for byte; lengths never change (ß stays ß).
std::string Upper852(std::string_view text);
std::string Lower852(std::string_view text);
// Whether `text` holds `lowered` (given in lower case) anywhere, `text` folded
// to lower case byte by byte as it is read: no copy of it is made.
bool containsLower852(std::string_view text, std::string_view lowered);

// Classes over 852: letters are the ASCII letters and every Latin letter of
// the upper half; digits are '0'-'9' only.
bool isAlpha852(std::uint8_t c);
bool isDigit852(std::uint8_t c);
bool isUpper852(std::uint8_t c);
bool isLower852(std::uint8_t c);

// The same case pairs in Windows-1250 bytes.
std::uint8_t upper1250(std::uint8_t c);
std::uint8_t lower1250(std::uint8_t c);

}  // namespace kad
