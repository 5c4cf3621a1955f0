// How a text may be compiled. The defaults compile anything; restricted modes are for texts from places not
// trusted, all checked at compile time, so a refused text never runs any part of itself (text that "&"
// substitutes is compiled under the same options when substituted: refused before any of it runs).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kad {

enum class TextEq : uint8_t {
    Plain,    // "=", "!=", "<>", "#" follow the process-wide exact flag
    ExactOn,  // as with the exact flag on, whatever it is: trailing blanks ignored, no prefix match
};

struct CompileOptions {
    TextEq textEq = TextEq::Plain;
    // When set, the only functions and class functions a text may call (IIf/IF
    // are the compiler's own and always allowed). Unset: any registered name.
    std::optional<std::vector<std::string>> allowedCalls;
    // Number literals, + - * /, unary minus and parentheses only.
    bool arithmeticOnly = false;
    bool noAssign = false;
    bool noSends = false;

    // A canonical form for cache keys: equal options give equal keys. Empty for the defaults.
    std::string key() const;
};

}  // namespace kad
