// The "_cp" literal: "Zapisano nowy obraz logo"_cp is the UTF-8 source text as
// code page 852 bytes (std::string), the form every text inside the system
// has. The conversion runs at compile time; a character that 852 lacks (€, “,
// a Greek letter, a malformed byte) stops the build at the literal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/CodePageTables.h"

namespace kad {
namespace detail {

// The 852 byte of a Unicode character, or -1 when 852 has none.
constexpr int cp852Byte(long ch) {
    if (ch >= 0 && ch < 0x80) return static_cast<int>(ch);
    for (int i = 0; i < 128; ++i)
        if (kHighHalf852[i] == ch) return 0x80 + i;
    return -1;
}

// True when every character of the UTF-8 text has an 852 form.
constexpr bool hasCp852Form(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::size_t length = 0;
        if (cp852Byte(decodeUtf8(utf8, pos, length)) < 0) return false;
        pos += length;
    }
    return true;
}

// The literal's text, already converted; a structural type, so it can be the
// template argument of the literal operator. 852 needs at most as many bytes
// as UTF-8, so N bytes always suffice.
template <std::size_t N>
struct Cp852Literal {
    char bytes[N]{};
    std::size_t length = 0;

    consteval Cp852Literal(const char (&utf8)[N]) {
        const std::string_view text(utf8, N - 1);  // without the terminating NUL
        for (std::size_t pos = 0; pos < text.size();) {
            std::size_t used = 0;
            const int byte = cp852Byte(decodeUtf8(text, pos, used));
            if (byte < 0) throw "this character has no code page 852 form";  // compile-time error
            bytes[length++] = static_cast<char>(byte);
            pos += used;
        }
    }
};

}  // namespace detail

template <detail::Cp852Literal Text>
std::string operator""_cp() {
    return std::string(Text.bytes, Text.length);
}

}  // namespace kad
