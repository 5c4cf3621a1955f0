// Text functions of the sibling library and their by-name registrations.
#include "outside/sibling/TextFunctions.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"

namespace kad {

namespace {

constexpr int kMaxDecimals = 10;

std::string decimalText(double n, int decimals) {
    const DecimalText t = roundedDecimal(n, decimals);
    std::string out;
    if (t.negative) out.push_back('-');
    out.append(t.whole);
    if (!t.fraction.empty()) {
        out.push_back('.');
        out.append(t.fraction);
    }
    return out;
}

// The shortest text without an exponent: 100 gives "100", 2.5 gives "2.5", and one third gives
// "0.3333333333".
std::string shortestText(double n) {
    // Whole numbers below 1e15 skip the fraction altogether.
    if (std::isfinite(n) && n == std::trunc(n) && std::fabs(n) < 1e15) return decimalText(n, 0);
    std::string out = decimalText(n, kMaxDecimals);
    // Without a decimal point the zeros below belong to the whole part, and dropping them would
    // turn "100" into "1".
    if (out.find('.') == std::string::npos) return out;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    // A tiny negative number can round to nothing but its sign, which is dropped.
    return out == "-0" ? "0" : out;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Any value that is not a number counts as an argument not given.
std::optional<int> optionalInt(const Value& v) {
    if (!v.isNumber()) return std::nullopt;
    return static_cast<int>(v.asNumber());
}

}  // namespace

std::string StrTrim(const Value& x, std::optional<int> /*len: padding only, trimmed away*/, std::optional<int> dec) {
    if (x.isNumber()) {
        if (!dec) return shortestText(x.asNumber());
        // A negative count acts as 0 and one above 20 as 20.
        return decimalText(x.asNumber(), std::clamp(*dec, 0, 20));
    }
    if (x.isText()) return AllTrim(x.asText());
    return AllTrim(Var2Char(x));
}

// A negative width is treated as 0 before it reaches PadR.
std::string Fill(std::string_view text, long width) { return PadR(text, std::max(0L, width)); }

// Reads a fixed-size buffer: everything from the first zero byte on is ignored and the rest
// trimmed. Without a zero byte the whole buffer is used.
std::string TrimEx(std::string_view buffer) { return AllTrim(buffer.substr(0, buffer.find('\0'))); }

// Runs of blanks and tabs shrink to one space, and none remain at the ends or beside a line break,
// while the breaks themselves are kept: " a  b \r\n c " becomes "a b\r\nc".
std::string TrimIn(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (isBlank(c)) {
            // No space is written at the start, after another space or after a line break.
            if (!out.empty() && out.back() != ' ' && out.back() != '\r' && out.back() != '\n') out.push_back(' ');
            continue;
        }
        // The space before a line break is already in the output, so it is taken back here.
        if ((c == '\r' || c == '\n') && !out.empty() && out.back() == ' ') out.pop_back();
        out.push_back(c);
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::size_t CountIn(std::string_view text, std::string_view sub) {
    // An empty text is found at every position, so the loop below would never advance.
    if (sub.empty()) return 0;
    std::size_t n = 0;
    // The search goes on behind each hit, so overlapping hits are not counted: "aa" occurs once in
    // "aaa".
    for (auto pos = text.find(sub); pos != std::string_view::npos; pos = text.find(sub, pos + sub.size())) ++n;
    return n;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

std::string UtnijDoZnaku(std::string_view text, std::string_view ch) {
    // An empty mark would be found at position 0 and cut the whole text away. A mark that does not
    // occur leaves the text whole; a longer one is sought as one piece, not character by
    // character.
    if (ch.empty()) return std::string(text);
    return std::string(text.substr(0, text.find(ch)));
}

// There is always one piece more than separators, empty ones included: "a;;b;" gives "a", "", "b"
// and "", and an empty text gives one empty piece.
std::vector<std::string> ASplit(std::string_view text, std::string_view separator) {
    // Without this the search would find the empty separator at the same place forever.
    if (separator.empty()) return {std::string(text)};
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (auto pos = text.find(separator); pos != std::string_view::npos; pos = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, pos - start));
        start = pos + separator.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

// Accepts one leading sign and one decimal mark, either a point or a comma: "-1,5", ".5" and "5."
// pass. "1,2.3", "1 000" and a lone "-" do not.
bool IsValidNumber(std::string_view text) {
    const std::string t = AllTrim(text);
    std::size_t i = 0, digits = 0, marks = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if ((c == '.' || c == ',') && ++marks == 1) {
            continue;
        } else {
            return false;
        }
    }
    return digits > 0;
}

std::string NumToHex(double n, int width) {
    if (!std::isfinite(n)) return {};
    // The fraction is cut towards zero. A negative number keeps only its low 32 bits, so -1 gives
    // FFFFFFFF and not sixteen digits.
    const auto bits = static_cast<unsigned long long>(static_cast<long long>(std::trunc(n))) &
                      (n < 0 ? 0xFFFFFFFFULL : ~0ULL);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string reversed;
    auto v = bits;
    // The digits come out lowest first and are turned round at the end. The body runs at least
    // once, so 0 gives "0"; width only pads, so 255 with width 4 gives "00FF" and longer numbers
    // are not cut.
    do {
        reversed.push_back(kDigits[v & 15]);
        v >>= 4;
    } while (v);
    while (static_cast<int>(reversed.size()) < width) reversed.push_back('0');
    return std::string(reversed.rbegin(), reversed.rend());
}

// Double quotes, line breaks and zero bytes are dropped, not escaped or replaced by a blank.
std::string BezpiecznyString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '"' && c != '\r' && c != '\n' && c != '\0') out.push_back(c);
    return out;
}

namespace {

// Lets the by-name functions take a missing or wrongly typed argument as an empty text instead of
// raising.
std::string textOf(const Value& v) { return v.isText() ? v.asText() : std::string(); }

}  // namespace

KAD_FUNCTION(StrTrim) { return StrTrim(arg(a, 0), optionalInt(arg(a, 1)), optionalInt(arg(a, 2))); }
KAD_FUNCTION(Fill) {
    const Value& t = arg(a, 0);
    const std::string text = t.isText() ? t.asText() : Var2Char(t);
    // Without a numeric width the text goes back unpadded.
    if (!arg(a, 1).isNumber()) return text;
    return Fill(text, static_cast<long>(arg(a, 1).asNumber()));
}
KAD_FUNCTION(TrimEx) { return TrimEx(textOf(arg(a, 0))); }
KAD_FUNCTION(TrimIn) { return TrimIn(textOf(arg(a, 0))); }
KAD_FUNCTION(CountIn) { return static_cast<double>(CountIn(textOf(arg(a, 0)), textOf(arg(a, 1)))); }
KAD_FUNCTION(StartsWith) {
    // Both types are tested instead of using textOf, because an empty prefix matches every text
    // and a nil one would answer true.
    return arg(a, 0).isText() && arg(a, 1).isText() && StartsWith(arg(a, 0).asText(), arg(a, 1).asText());
}
KAD_FUNCTION(EndsWith) {
    return arg(a, 0).isText() && arg(a, 1).isText() && EndsWith(arg(a, 0).asText(), arg(a, 1).asText());
}
KAD_FUNCTION(UtnijDoZnaku) { return UtnijDoZnaku(textOf(arg(a, 0)), textOf(arg(a, 1))); }
KAD_FUNCTION(ASplit) {
    auto out = makeArray();
    for (auto& piece : ASplit(textOf(arg(a, 0)), textOf(arg(a, 1)))) out->add(Value(std::move(piece)));
    return out;
}
KAD_FUNCTION(IsValidNumber) { return arg(a, 0).isText() && IsValidNumber(arg(a, 0).asText()); }
KAD_FUNCTION(NumToHex) { return NumToHex(arg(a, 0).toNumber(), static_cast<int>(arg(a, 1).toNumber(0))); }
KAD_FUNCTION(BezpiecznyString) { return BezpiecznyString(textOf(arg(a, 0))); }

}  // namespace kad
