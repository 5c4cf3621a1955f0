// The system's one decoder from UTF-8 (with numeric character references) into
// code page 852: a fixed, ordered list of search/replace rows in six stages,
// applied in one pass. The pass gives exactly the text that running the rows one
// after another over the whole text gives, chains between rows included.
#pragma once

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

// True when utfToOem could change the text: it holds a byte that starts a row.
bool utfToOemMayChange(std::string_view text);

}  // namespace kad
