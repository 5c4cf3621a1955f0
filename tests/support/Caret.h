// The caret notation of the field tests: «12|34» is the text "1234" with the
// caret in front of "3", «[12]34» the same text with "12" selected. Positions
// are the edit controls' {start, end}: counted from 1, the end exclusive.
#pragma once

#include <string>
#include <string_view>

namespace kad::test {

struct Caret {
    std::string text;
    long start = 1;
    long end = 1;
};

// "ab|cd" -> {"abcd", 3, 3}; "a[bc]d" -> {"abcd", 2, 4}; no mark: caret at the end.
inline Caret caret(std::string_view marked) {
    Caret c;
    long open = -1, close = -1, bar = -1;
    for (char ch : marked) {
        const long here = static_cast<long>(c.text.size()) + 1;
        if (ch == '|') bar = here;
        else if (ch == '[') open = here;
        else if (ch == ']') close = here;
        else c.text += ch;
    }
    if (open > 0 && close > 0) {
        c.start = open;
        c.end = close;
    } else {
        c.start = c.end = bar > 0 ? bar : static_cast<long>(c.text.size()) + 1;
    }
    return c;
}

// The reverse: the text with its caret or selection written in.
inline std::string marked(const std::string& text, long start, long end) {
    std::string out;
    for (long i = 1; i <= static_cast<long>(text.size()) + 1; ++i) {
        if (start == end && i == start) out += '|';
        if (start != end && i == start) out += '[';
        if (start != end && i == end) out += ']';
        if (i <= static_cast<long>(text.size())) out += text[static_cast<std::size_t>(i - 1)];
    }
    return out;
}

}  // namespace kad::test
