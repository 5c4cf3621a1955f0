// The system's one decoder from UTF-8 (with numeric character references) into
// code page 852: a fixed, ordered list of search/replace rows in six stages,
// applied in one pass. The pass gives exactly the text that running the rows one
// after another over the whole text gives, chains between rows included.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kad {

struct UtfToOemRow {
    std::string search;
    std::string replace;
    int stage;  // 1 .. 6; the rows of stage 5 run only when the text holds "&#"
};

// The rows in the order they apply; a row's rank is its index + 1.
const std::vector<UtfToOemRow>& utfToOemRows();

// UTF-8 text (and references) to code page 852; never fails.
std::string utfToOem(std::string_view utf8);

// What the conversion may write beyond the length of its input, on the way.
inline constexpr std::size_t kUtfToOemSlack = 16;

// The parser's form, in the same one pass: writes the conversion into out from
// position at (out has room for the input and kUtfToOemSlack bytes more), with
// every CR LF pair, CR, LF and tab as one space, and adds to quotes the
// positions in out of the double quotation marks that the conversion wrote
// (of „ ” and their references), which delimit nothing. The end position.
std::size_t utfToOemFolded(std::string_view utf8, char* out, std::size_t at, std::vector<std::uint32_t>& quotes);

}  // namespace kad
