// Text functions as byte operations: 852 is one byte a character, so positions
// and widths are plain indices. Out-of-range positions and counts are clamped,
// as xBase does, so that no call reads outside its text.
#include "platform/runtime/StdText.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/ErrorNumbers.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/StdNumber.h"
#include "platform/text/CaseMap.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// A length equal to the limit passes; one more raises. Callers test the final length before they
// build anything, so an oversized request fails without allocating its text first.
void checkBuiltLength(std::size_t n, const char* operation) {
    if (n > kMaxBuiltText) raiseError(EG_STROVERFLOW, "Zbyt długi tekst"_cp, operation);
}

// What LTrim and AllTrim take from the front: xBase's white space. From the
// end only blanks go, as RTrim takes them.
constexpr std::string_view kLeadingWhite = " \t\r\n";

// Zero and negative counts both become 0. Without the test a cast of -1 to the unsigned type would
// wrap to the largest size and read as "everything".
std::size_t clampCount(long n) { return n <= 0 ? 0 : static_cast<std::size_t>(n); }

}  // namespace

std::size_t Len(std::string_view s) { return s.size(); }

// Nil counts as empty text and gives 0, while a value that is neither text, array nor Nil raises
// an argument error rather than giving a length.
std::size_t Len(const Value& v) {
    if (v.isText()) return v.asText().size();
    if (v.isArray()) return v.asArray()->size();
    if (v.isNil()) return 0;
    raiseArgumentType(v, "C");
}

// The text's full size serves as the count, which is enough from whatever position the text starts
// at, since the three-argument form cuts at the end.
std::string SubStr(std::string_view s, long start) { return SubStr(s, start, static_cast<long>(s.size())); }

std::string SubStr(std::string_view s, long start, long count) {
    const long size = static_cast<long>(s.size());
    // A negative start counts back from the end: with five characters, -2 becomes 5 - 2 + 1 = 4,
    // the last two. A start still below 1, from 0 or from reaching back too far, then moves to the
    // first character without shortening the count.
    if (start < 0) start = size + start + 1;
    if (start < 1) start = 1;
    // This test must precede the substr call, which throws for a position past the end, and it
    // keeps a negative count from turning into a huge unsigned one.
    if (start > size || count <= 0) return {};
    return std::string(s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)));
}

std::string Left(std::string_view s, long count) { return std::string(s.substr(0, clampCount(count))); }

std::string Right(std::string_view s, long count) {
    const std::size_t n = clampCount(count);
    // Returning the whole text here also protects the subtraction below, which would wrap around
    // if n were larger than the size.
    if (n >= s.size()) return std::string(s);
    return std::string(s.substr(s.size() - n));
}

std::size_t At(std::string_view needle, std::string_view haystack) {
    // find reports an empty needle at position 0, which would come out as a match at 1; here it
    // counts as not found.
    if (needle.empty()) return 0;
    const std::size_t pos = haystack.find(needle);
    return pos == std::string_view::npos ? 0 : pos + 1;
}

std::string StrTran(std::string_view s, std::string_view search, std::string_view replace) {
    return StrTran(s, search, replace, 1, -1);
}

std::string StrTran(std::string_view s, std::string_view search, std::string_view replace, long start, long count) {
    // An empty search text would match everywhere and never move the loop forward, so the text is
    // returned unchanged.
    if (search.empty() || count == 0) return std::string(s);
    std::string out;
    out.reserve(s.size());
    long seen = 0, replaced = 0;
    std::size_t from = 0;
    for (std::size_t pos = s.find(search); pos != std::string_view::npos; pos = s.find(search, pos)) {
        ++seen;
        out.append(s.substr(from, pos - from));
        // Occurrences are numbered from 1, skipped ones included, while count limits only the
        // replacements made; a negative count sets no limit. Changing "a" to "b" in "aaa" with
        // start 2 and count 1 gives "aba".
        const bool take = seen >= start && (count < 0 || replaced < count);
        out.append(take ? replace : search);
        if (take) ++replaced;
        // The scan resumes behind the match in the source text, so matches do not overlap and
        // replacement text is not searched again: "aa" to "a" turns "aaaa" into "aa".
        pos += search.size();
        from = pos;
    }
    out.append(s.substr(from));
    return out;
}

std::string LTrim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kLeadingWhite);
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

std::string RTrim(std::string_view s) {
    // Only blanks are looked for, so a TAB at the end stays and also shields the blanks before it.
    const std::size_t last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string AllTrim(std::string_view s) {
    const std::size_t last = s.find_last_not_of(' ');
    if (last == std::string_view::npos) return {};
    const std::size_t first = s.find_first_not_of(kLeadingWhite);
    // This happens when the text holds only white space but not only blanks: for " \t " last is 1,
    // the TAB, while first is npos. The length below would be meaningless then.
    if (first > last) return {};
    return std::string(s.substr(first, last - first + 1));
}

std::string PadR(std::string_view s, long width, char fill) {
    const std::size_t w = clampCount(width);
    checkBuiltLength(w, "PadR");
    if (s.size() >= w) return std::string(s.substr(0, w));
    return std::string(s) + std::string(w - s.size(), fill);
}

std::string PadL(std::string_view s, long width, char fill) {
    const std::size_t w = clampCount(width);
    checkBuiltLength(w, "PadL");
    // A text that is too long keeps its left part here too: "12345" in width 3 gives "123", not
    // "345".
    if (s.size() >= w) return std::string(s.substr(0, w));
    return std::string(w - s.size(), fill) + std::string(s);
}

std::string PadC(std::string_view s, long width, char fill) {
    const std::size_t w = clampCount(width);
    checkBuiltLength(w, "PadC");
    if (s.size() >= w) return std::string(s.substr(0, w));
    // An odd remainder puts the extra fill character on the right: "ab" in width 5 gets one before
    // and two after.
    const std::size_t left = (w - s.size()) / 2;
    return std::string(left, fill) + std::string(s) + std::string(w - s.size() - left, fill);
}

std::string Replicate(std::string_view s, long times) {
    const std::size_t n = clampCount(times);
    if (s.empty() || n == 0) return {};
    // Dividing the limit avoids the product size * n, which could overflow and slip under it. The
    // empty text has already returned, so the divisor is not zero, and limit + 1 makes the check
    // raise.
    if (n > kMaxBuiltText / s.size()) checkBuiltLength(kMaxBuiltText + 1, "Replicate");
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i) out.append(s);
    return out;
}

std::string Space(long n) {
    checkBuiltLength(clampCount(n), "Space");
    return std::string(clampCount(n), ' ');
}

// The cast keeps bytes above 127 positive, giving 128 to 255 where char is signed. Empty text and
// a leading zero byte both give 0.
int Asc(std::string_view s) { return s.empty() ? 0 : static_cast<unsigned char>(s[0]); }

std::string Chr(long code) {
    if (code < 0 || code > 255) return {};
    return std::string(1, static_cast<char>(code));
}

std::string Upper(std::string_view s) { return Upper852(s); }
std::string Lower(std::string_view s) { return Lower852(s); }

bool IsDigit(std::string_view s) { return !s.empty() && isDigit852(static_cast<unsigned char>(s[0])); }
bool IsAlpha(std::string_view s) { return !s.empty() && isAlpha852(static_cast<unsigned char>(s[0])); }

bool Empty(const Value& v) { return v.isEmpty(); }
std::string ValType(const Value& v) { return std::string(1, v.typeLetter()); }

namespace {

// A view of a text argument, valid while the call's arguments are: the functions
// below copy only what they give back, so a filter run per record does not
// copy each field's text once more on the way in.
std::string_view textArg(const Args& a, std::size_t i) {
    const Value& v = arg(a, i);
    if (v.isNil()) return {};
    if (!v.isText()) raiseArgumentType(v, "C");
    return v.asText();
}
// A count or position; fractions are cut and values beyond any text are clamped,
// so that a huge or NaN argument never reaches an integer conversion.
long longArg(const Args& a, std::size_t i, long fallback) {
    if (arg(a, i).isNil()) return fallback;
    const double d = fromValue<double>(arg(a, i));
    // NaN is the one value unequal to itself. It has to leave here, because both limit comparisons
    // below would be false for it and let it through to the cast.
    if (d != d) return fallback;
    constexpr double limit = 1e15;
    return static_cast<long>(d < -limit ? -limit : (d > limit ? limit : d));
}

// The Pad functions also pad numbers and dates, in their usual text forms.
std::string padSubject(const Value& v) {
    // Str right-aligns a number in its columns, so those blanks must go before padding: PadL(7, 3,
    // "0") becomes "7" and then "007".
    if (v.isNumber()) return AllTrim(Str(v));
    if (v.isDate()) return DToC(v.asDate());
    return fromValue<std::string>(v);
}

char fillArg(const Args& a) {
    const std::string_view fill = textArg(a, 2);
    return fill.empty() ? ' ' : fill[0];
}

// A code of 0..255 from a number that may be fractional or far out of range.
long codeArg(const Value& v) {
    const double d = fromValue<double>(v);
    // NaN fails both comparisons and gives -1 like other values out of range, which Chr turns into
    // empty text. 255.9 is cut to 255, but -0.5 is refused.
    return d >= 0 && d < 256 ? static_cast<long>(d) : -1;
}

}  // namespace

KAD_FUNCTION(Len) { return Len(arg(a, 0)); }
KAD_FUNCTION(SubStr) {
    const std::string_view s = textArg(a, 0);
    return SubStr(s, longArg(a, 1, 1), longArg(a, 2, static_cast<long>(s.size())));
}
KAD_FUNCTION(Left) { return Left(textArg(a, 0), longArg(a, 1, 0)); }
KAD_FUNCTION(Right) { return Right(textArg(a, 0), longArg(a, 1, 0)); }
KAD_FUNCTION(At) { return At(textArg(a, 0), textArg(a, 1)); }
KAD_FUNCTION(StrTran) {
    // A Nil replacement reads as empty text, so the matches are deleted. The defaults 1 and -1
    // replace every occurrence.
    return StrTran(textArg(a, 0), textArg(a, 1), textArg(a, 2), longArg(a, 3, 1), longArg(a, 4, -1));
}
KAD_FUNCTION(AllTrim) { return AllTrim(textArg(a, 0)); }
KAD_FUNCTION(LTrim) { return LTrim(textArg(a, 0)); }
KAD_FUNCTION(RTrim) { return RTrim(textArg(a, 0)); }
KAD_FUNCTION(Trim) { return RTrim(textArg(a, 0)); }
KAD_FUNCTION(PadR) { return PadR(padSubject(arg(a, 0)), longArg(a, 1, 0), fillArg(a)); }
KAD_FUNCTION(PadL) { return PadL(padSubject(arg(a, 0)), longArg(a, 1, 0), fillArg(a)); }
KAD_FUNCTION(PadC) { return PadC(padSubject(arg(a, 0)), longArg(a, 1, 0), fillArg(a)); }
KAD_FUNCTION(Replicate) { return Replicate(textArg(a, 0), longArg(a, 1, 0)); }
KAD_FUNCTION(Space) { return Space(longArg(a, 0, 0)); }
KAD_FUNCTION(Asc) { return Asc(textArg(a, 0)); }
KAD_FUNCTION(Chr) { return Chr(codeArg(arg(a, 0))); }
KAD_FUNCTION(Upper) { return Upper(textArg(a, 0)); }
KAD_FUNCTION(Lower) { return Lower(textArg(a, 0)); }
KAD_FUNCTION(ConvToAnsiCP) { return ConvToAnsiCP(textArg(a, 0)); }
KAD_FUNCTION(ConvToOemCP) { return ConvToOemCP(textArg(a, 0)); }
KAD_FUNCTION(IsDigit) { return IsDigit(textArg(a, 0)); }
KAD_FUNCTION(IsAlpha) { return IsAlpha(textArg(a, 0)); }
KAD_FUNCTION(Empty) { return Empty(arg(a, 0)); }
KAD_FUNCTION(ValType) { return ValType(arg(a, 0)); }
// For callers through the registry; compiled expressions short-circuit IIf themselves.
KAD_FUNCTION(IIf) { return arg(a, 0).toLogical() ? arg(a, 1) : arg(a, 2); }
// Both branches arrive as finished values, so this only picks one; it cannot keep the other from
// being evaluated.
KAD_FUNCTION(IF) { return arg(a, 0).toLogical() ? arg(a, 1) : arg(a, 2); }

}  // namespace kad
