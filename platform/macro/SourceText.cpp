// Error texts of the macro compiler. They are shown to users (the footer's "N/A"
// aside), so they are Polish; a very long expression is cut so a message stays readable.
#include "platform/macro/SourceText.h"

#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

constexpr std::size_t kShownChars = 120;

std::string shown(std::string_view s) {
    if (s.size() <= kShownChars) return std::string(s);
    return std::string(s.substr(0, kShownChars)) + "...";
}

}  // namespace

void SourceText::raise(int genCode, std::string_view message, std::string_view offending, uint32_t pos,
                       std::string_view operation, int subCode, Value args) const {
    std::string d(message);
    if (!offending.empty()) d += ": " + shown(offending);
    d += " ("_cp + "wyrażenie: "_cp + shown(text_) + ", pozycja "_cp + std::to_string(pos) + ")";
    Error e(d, genCode, std::string(operation.empty() ? offending : operation));
    e.args = std::move(args);
    e.subCode = subCode;
    kad::raise(std::move(e));
}

void SourceText::syntaxError(uint32_t pos, std::string_view found) const {
    std::string d = "Błąd składni w wyrażeniu"_cp + ": " + shown(text_) + " (pozycja "_cp + std::to_string(pos);
    d += found.empty() ? ", koniec tekstu)"_cp : ": " + shown(found) + ")";
    Error e(d, EG_SYNTAX, "&");
    e.args = Value(text_);
    e.subCode = 1449;
    kad::raise(std::move(e));
}

}  // namespace kad
