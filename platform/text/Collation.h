// Polish alphabetical text order over code page 852: the order of `<`,
// sorting and character index keys. It is one permutation of the 256 bytes,
// so equal texts are exactly the byte-equal ones and a prefix still sorts
// first; only the place of the Polish letters changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kad {

// The sort weight of an 852 byte (a permutation of 0-255).
std::uint8_t collationWeight(std::uint8_t c);

// Negative, zero or positive as a sorts before, equal to or after b: by weight,
// byte by byte, and a text that is a prefix of the other first.
int compareText(std::string_view a, std::string_view b);

// The text's bytes mapped through the weights: keys compared as plain bytes
// (memcmp, std::string <) then follow compareText.
std::string collationKey(std::string_view text);

}  // namespace kad
