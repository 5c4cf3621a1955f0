// Number functions. Everything that shows or rounds a number goes through
// roundedDecimal, so Str, Transform and Round agree on every digit; reading
// and writing use <charconv>, which ignores the C locale's decimal point.
#include "platform/runtime/StdNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/runtime/Convert.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/StdText.h"
#include "platform/text/CaseMap.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// Far more places than a double holds; beyond it only zeros would follow.
constexpr int kMaxDecimals = 340;

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

// Adds one unit in the last place of a digit string, growing it on carry.
void incrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

std::string stripLeadingZeros(std::string s) {
    const std::size_t first = s.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    return s.substr(first);
}

double parseDecimal(const std::string& text) {
    double d = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), d);
    if (r.ec == std::errc::result_out_of_range) {
        const bool big = text.find_first_not_of("-0.") < text.find('.');
        d = big ? std::numeric_limits<double>::infinity() : 0.0;
        if (text[0] == '-') d = -d;
    }
    return d;
}

std::string stars(std::size_t n) { return std::string(n, '*'); }

}  // namespace

DecimalText roundedDecimal(double n, int decimals) {
    if (!std::isfinite(n)) return {};
    decimals = std::clamp(decimals, -kMaxDecimals, kMaxDecimals);
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(n), std::chars_format::fixed);
    const std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t dot = text.find('.');
    std::string whole(text.substr(0, dot));
    std::string fraction(dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1));

    if (decimals >= 0) {
        const auto places = static_cast<std::size_t>(decimals);
        const bool up = fraction.size() > places && fraction[places] >= '5';
        fraction.resize(places, '0');
        if (up) {
            std::string all = whole + fraction;
            incrementDigits(all);
            whole = all.substr(0, all.size() - places);
            fraction = all.substr(all.size() - places);
        }
    } else {
        const auto zeros = static_cast<std::size_t>(-decimals);
        const long kept = static_cast<long>(whole.size()) - static_cast<long>(zeros);
        const bool up = kept >= 0 && whole[static_cast<std::size_t>(kept)] >= '5';
        whole = kept > 0 ? whole.substr(0, static_cast<std::size_t>(kept)) : std::string("0");
        if (up) incrementDigits(whole);
        whole = stripLeadingZeros(whole);
        if (whole != "0") whole.append(zeros, '0');
        fraction.clear();
    }
    DecimalText out;
    out.whole = stripLeadingZeros(whole);
    out.fraction = fraction;
    const bool zero = out.whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    out.negative = n < 0 && !zero;
    return out;
}

namespace {

constexpr int kDefaultColumns = 10;
// Str() without a width widens a number's integer columns this far before stars.
constexpr int kWidestColumns = 20;

struct ReadNumber {
    double n = 0;
    int decimals = 0;
    int columns = 0;  // sign and integer digits; 0 when no digits were read
};

ReadNumber readNumber(std::string_view s) {
    std::size_t i = s.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos) return {};
    std::string text;
    if (s[i] == '-' || s[i] == '+') {
        if (s[i] == '-') text += '-';
        ++i;
    }
    bool digits = false, point = false;
    int before = 0, after = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.' && !point) {
            point = true;
        } else if (isDigitChar(c)) {
            digits = true;
            ++(point ? after : before);
        } else {
            break;
        }
        text += c;
    }
    if (!digits) return {};
    ReadNumber r;
    const double d = parseDecimal(text);
    r.n = d == 0 ? 0.0 : d;  // no negative zero from "-0"
    r.decimals = after;
    r.columns = std::max(1, before) + (text[0] == '-' ? 1 : 0);
    return r;
}

}  // namespace

double Val(std::string_view s) { return readNumber(s).n; }

Value ValNumber(std::string_view s) {
    const ReadNumber r = readNumber(s);
    return Value::number(r.n, r.decimals, r.columns);
}

Value NumberLiteral(double n, std::string_view text) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return Value::number(n, 0);
    return Value::number(n, static_cast<int>(text.size() - point - 1), std::max<int>(1, static_cast<int>(point)));
}

std::string Str(const Value& v) {
    const double n = v.asNumber();
    const int decimals = v.decimals();
    const std::size_t fraction = decimals > 0 ? static_cast<std::size_t>(decimals) + 1 : 0;
    const auto columns = static_cast<std::size_t>(v.numberWidth() > 0 ? v.numberWidth() : kDefaultColumns);
    const auto widest = std::max(columns, static_cast<std::size_t>(kWidestColumns));
    if (!std::isfinite(n)) return stars(columns + fraction);
    const DecimalText t = roundedDecimal(n, decimals);
    const std::size_t whole = t.whole.size() + (t.negative ? 1 : 0);
    if (whole > widest) return stars(widest + fraction);
    std::string text;
    text.reserve(std::max(columns, whole) + fraction);
    if (whole < columns) text.append(columns - whole, ' ');
    if (t.negative) text += '-';
    text += t.whole;
    if (decimals > 0) {
        text += '.';
        text += t.fraction;
    }
    return text;
}

std::string Str(double n) { return Str(Value(n)); }

std::string Str(double n, int width) { return Str(n, width, 0); }

std::string Str(double n, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > kMaxDecimals) decimals = kMaxDecimals;
    if (width <= 0) width = 10 + (decimals > 0 ? decimals + 1 : 0);
    const auto w = static_cast<std::size_t>(width);
    if (w > kMaxBuiltText) raiseError(EG_ARG, "Zbyt długi tekst"_cp, "Str");
    if (!std::isfinite(n)) return stars(w);
    const DecimalText t = roundedDecimal(n, decimals);
    std::string text = (t.negative ? "-" : "") + t.whole;
    if (decimals > 0) text += "." + t.fraction;
    if (text.size() > w) return stars(w);
    return std::string(w - text.size(), ' ') + text;
}

std::string StrZero(double n, int width, int decimals) {
    std::string s = Str(n, width, decimals);
    if (s.find_first_not_of('*') == std::string::npos) return s;
    const std::size_t first = s.find_first_not_of(' ');
    const bool negative = s[first] == '-';
    for (std::size_t i = 0; i < first; ++i) s[i] = '0';
    if (negative) {
        s[first] = '0';
        s[0] = '-';
    }
    return s;
}

namespace {

bool isDigitSlot(char c) { return c == '9' || c == '#'; }

// A number through a numeric template: digits fill the slots from the right,
// a "," shows only between digits, and the sign takes the first free slot left
// of the digits. Digits or a sign without a slot turn every slot into "*".
std::string transformNumber(double n, std::string_view tmpl) {
    const std::size_t dot = tmpl.find('.');
    const std::string_view intTmpl = tmpl.substr(0, dot);
    const std::string_view fracTmpl = dot == std::string_view::npos ? std::string_view() : tmpl.substr(dot + 1);
    std::size_t intSlots = 0, fracSlots = 0;
    for (char c : intTmpl) intSlots += isDigitSlot(c);
    for (char c : fracTmpl) fracSlots += isDigitSlot(c);

    std::string overflow(tmpl);
    for (char& c : overflow)
        if (isDigitSlot(c) || c == ',') c = '*';
    if (!std::isfinite(n)) return overflow;

    const DecimalText t = roundedDecimal(n, static_cast<int>(fracSlots));
    std::string digits = t.whole;
    // A fraction may drop its leading zero to make room: ".50", "-.50".
    if (digits == "0" && fracSlots > 0 && intSlots < 1u + t.negative) digits.clear();

    std::string out(tmpl);
    std::size_t left = digits.size();
    bool signPending = t.negative;
    for (std::size_t i = intTmpl.size(); i-- > 0;) {
        const char c = intTmpl[i];
        if (!isDigitSlot(c) && c != ',') continue;  // a literal stays as written
        if (left > 0) {
            out[i] = isDigitSlot(c) ? digits[--left] : ',';
        } else if (signPending) {
            out[i] = '-';
            signPending = false;
        } else {
            out[i] = ' ';
        }
    }
    if (left > 0 || signPending) return overflow;
    std::size_t f = 0;
    for (std::size_t i = 0; i < fracTmpl.size(); ++i)
        if (isDigitSlot(fracTmpl[i])) out[dot + 1 + i] = t.fraction[f++];
    return out;
}

std::string transformText(std::string_view s, std::string_view tmpl, bool upper) {
    std::string text = upper ? Upper852(s) : std::string(s);
    if (tmpl.empty()) return text;
    std::string out;
    out.reserve(tmpl.size());
    std::size_t next = 0;
    for (char c : tmpl) {
        if (c != '!' && c != '9' && c != '#' && c != 'A' && c != 'N' && c != 'X' && c != 'L' && c != 'Y') {
            out += c;
            continue;
        }
        const char ch = next < text.size() ? text[next++] : ' ';
        out += c == '!' ? static_cast<char>(upper852(static_cast<unsigned char>(ch))) : ch;
    }
    return out;
}

}  // namespace

std::string Transform(const Value& v, std::string_view picture) {
    std::string_view functions, tmpl = picture;
    if (!picture.empty() && picture[0] == '@') {
        const std::size_t space = picture.find(' ');
        functions = picture.substr(1, space == std::string_view::npos ? std::string_view::npos : space - 1);
        tmpl = space == std::string_view::npos ? std::string_view() : picture.substr(space + 1);
    }
    const bool upper = functions.find('!') != std::string_view::npos;
    switch (v.kind()) {
        case ValueKind::Number: return tmpl.empty() ? Str(v) : transformNumber(v.asNumber(), tmpl);
        case ValueKind::Text: return transformText(v.asText(), tmpl, upper);
        case ValueKind::Date: return DToC(v.asDate());
        case ValueKind::Logical: return v.asLogical() ? "T" : "F";
        default: return {};
    }
}

double Round(double n, int decimals) {
    if (!std::isfinite(n)) return n;
    const DecimalText t = roundedDecimal(n, decimals);
    std::string text = (t.negative ? "-" : "") + t.whole;
    if (!t.fraction.empty()) text += "." + t.fraction;
    return parseDecimal(text);
}

double Int(double n) { return std::trunc(n); }
double Abs(double n) { return std::fabs(n); }
double Ceiling(double n) { return std::ceil(n); }
double Floor(double n) { return std::floor(n); }

double Mod(double a, double b) {
    if (b == 0) raiseError(EG_ZERODIV, "Dzielenie przez zero"_cp, "Mod", Value(makeArray({a, b})));
    const double r = std::fmod(a, b);
    return r != 0 && (r < 0) != (b < 0) ? r + b : r;
}

Value Max(const Value& a, const Value& b) { return compare(a, b) >= 0 ? a : b; }
Value Min(const Value& a, const Value& b) { return compare(a, b) <= 0 ? a : b; }

namespace {

int64_t wholeNumber(double d, const char* operation) {
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(d > -9223372036854775808.0 && d < 9223372036854775808.0))
        raiseError(EG_NUMERR, "Liczba poza zakresem"_cp, operation, Value(d));
    return static_cast<int64_t>(d);
}

}  // namespace

double NumAnd(double a, double b) {
    return static_cast<double>(wholeNumber(a, "NumAnd") & wholeNumber(b, "NumAnd"));
}

double NumOr(double a, double b) {
    return static_cast<double>(wholeNumber(a, "NumOr") | wholeNumber(b, "NumOr"));
}

namespace {

double numberArg(const Args& a, std::size_t i) { return fromValue<double>(arg(a, i)); }

// A number argument with how it shows; NIL is 0.
Value numberValue(const Args& a, std::size_t i) {
    const Value& v = arg(a, i);
    if (v.isNil()) return Value(0);
    if (!v.isNumber()) raiseArgumentType(v, "N");
    return v;
}

// Widths and places from a number that may be huge or fractional.
int intArg(const Args& a, std::size_t i, int fallback) {
    if (arg(a, i).isNil()) return fallback;
    const double d = numberArg(a, i);
    if (d != d) return fallback;
    return static_cast<int>(d < -1e9 ? -1e9 : (d > 1e9 ? 1e9 : d));
}

}  // namespace

KAD_FUNCTION(Val) { return ValNumber(fromValue<std::string>(arg(a, 0))); }
KAD_FUNCTION(Str) {
    const Value n = numberValue(a, 0);
    if (arg(a, 1).isNil() && arg(a, 2).isNil()) return Str(n);
    return Str(n.asNumber(), intArg(a, 1, 0), intArg(a, 2, 0));
}
KAD_FUNCTION(StrZero) {
    const Value n = numberValue(a, 0);
    if (arg(a, 1).isNil()) return StrZero(n.asNumber(), static_cast<int>(Str(n).size()), n.decimals());
    return StrZero(n.asNumber(), intArg(a, 1, 0), intArg(a, 2, 0));
}
KAD_FUNCTION(Transform) { return Transform(arg(a, 0), fromValue<std::string>(arg(a, 1))); }
KAD_FUNCTION(Round) {
    const int decimals = intArg(a, 1, 0);
    return Value::number(Round(numberArg(a, 0), decimals), decimals);
}
KAD_FUNCTION(Int) {
    const Value n = numberValue(a, 0);
    return Value::number(Int(n.asNumber()), 0, n.numberWidth());
}
KAD_FUNCTION(Abs) {
    const Value n = numberValue(a, 0);
    return n.hasFixedDecimals() ? Value::number(Abs(n.asNumber()), n.decimals(), n.numberWidth()) : Value(Abs(n.asNumber()));
}
KAD_FUNCTION(Ceiling) { return Value::number(Ceiling(numberArg(a, 0)), 0); }
KAD_FUNCTION(Floor) { return Value::number(Floor(numberArg(a, 0)), 0); }
KAD_FUNCTION(Mod) { return Value::number(Mod(numberArg(a, 0), numberArg(a, 1)), Settings::decimals()); }
KAD_FUNCTION(Max) { return Max(arg(a, 0), arg(a, 1)); }
KAD_FUNCTION(Min) { return Min(arg(a, 0), arg(a, 1)); }
KAD_FUNCTION(NumAnd) {
    double r = numberArg(a, 0);
    for (std::size_t i = 1; i < a.size(); ++i) r = NumAnd(r, numberArg(a, i));
    return Value::number(r, 0);
}
KAD_FUNCTION(NumOr) {
    double r = numberArg(a, 0);
    for (std::size_t i = 1; i < a.size(); ++i) r = NumOr(r, numberArg(a, i));
    return Value::number(r, 0);
}

}  // namespace kad
