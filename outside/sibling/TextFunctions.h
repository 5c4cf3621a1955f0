// The sibling library's text functions over code page 852 bytes: number text
// for display and for macro filters (StrTrim), padding, trimming, splitting and
// the small tests the system makes on texts. None of them raises for an
// ordinary bad argument; each is registered by name as well.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad {

// A number: with dec, exactly that many decimals (rounded half away from zero);
// without, an integer has none and a fraction at most 10, trailing zeros
// dropped; never an exponent, "." as the decimal sign, no blanks. `len` only
// pads, and padding is trimmed, so it never cuts digits. A text is trimmed;
// any other value is its Var2Char form, trimmed.
std::string StrTrim(const Value& x, std::optional<int> len = std::nullopt, std::optional<int> dec = std::nullopt);
std::string Fill(std::string_view text, long width);
std::string TrimEx(std::string_view buffer);
std::string TrimIn(std::string_view text);
std::size_t CountIn(std::string_view text, std::string_view sub);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
std::string UtnijDoZnaku(std::string_view text, std::string_view ch);
std::vector<std::string> ASplit(std::string_view text, std::string_view separator);
bool IsValidNumber(std::string_view text);
std::string NumToHex(double n, int width);
std::string BezpiecznyString(std::string_view text);

}  // namespace kad
