// The encoder from code page 852 to UTF-8, or to ASCII with numeric character
// references, by one table per form. The system's own departures from the
// published code page (0xD5 is the euro sign, Ý ý Í written as Ŷ ŷ ý) match what
// the decoder reads back; every other byte is written as its published
// character, so the result is always valid UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kad {

// The output bytes of one code page 852 byte.
struct OemForm {
    char bytes[8];
    std::uint8_t length;
};
using OemForms = std::array<OemForm, 256>;

// charRefs true: the Polish letters as "&#x105;" and the rest as "&#196;";
// false: UTF-8 byte sequences.
std::string oemToUtf(std::string_view oem852, bool charRefs);

// The two forms' tables, and the append of a text through any such table.
const OemForms& oemToUtfForms(bool charRefs);
void appendOemForms(std::string& out, std::string_view oem852, const OemForms& forms);

}  // namespace kad
