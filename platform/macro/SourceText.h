// The text of one expression as the compiler keeps it: the bytes, and the one way
// every stage (lexer, parser, compiled code) reports a fault in it, so that each
// error names the expression, the offending piece and its position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace kad {

class SourceText {
public:
    explicit SourceText(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }

    // Raises the runtime's Error: "<message>: <offending> (wyrażenie: <text>, pozycja <pos>)".
    // `pos` is 1-based; `operation` (else the offending piece) goes to the
    // error's operation field; a subCode of 0 is left to raise() to number.
    [[noreturn]] void raise(int genCode, std::string_view message, std::string_view offending, uint32_t pos,
                            std::string_view operation = {}, int subCode = 0, Value args = {}) const;
    // A syntax error at `pos`, naming the piece of text found there; as in
    // xBase, its operation is "&" (the macro operator) and its subCode 1449.
    [[noreturn]] void syntaxError(uint32_t pos, std::string_view found) const;

private:
    std::string text_;
};

}  // namespace kad
