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
    // Runs from the last digit while there is a carry: "199" becomes "200", and "99" turns to "00"
    // and then gets a leading 1, "100".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Keeps one digit at least: "007" gives "7", while "000" and an empty string give "0".
std::string stripLeadingZeros(std::string s) {
    const std::size_t first = s.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    return s.substr(first);
}

// Expects plain digits with an optional leading minus and point; from_chars accepts no "+", which
// is why readNumber leaves it out.
double parseDecimal(const std::string& text) {
    double d = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), d);
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars leaves d untouched when the value is out of range, so the text itself tells
        // which way. A nonzero digit before the point (or with no point at all) means too big and
        // gives infinity; otherwise the value was too small and becomes 0.
        const bool big = text.find_first_not_of("-0.") < text.find('.');
        d = big ? std::numeric_limits<double>::infinity() : 0.0;
        if (text[0] == '-') d = -d;
    }
    return d;
}

std::string stars(std::size_t n) { return std::string(n, '*'); }

}  // namespace

// Rounds half away from zero on the shortest decimal digits that identify the double, not on its
// exact binary value. So 1.005 to 2 places is "1.01", although the stored double lies slightly
// below 1.005.
DecimalText roundedDecimal(double n, int decimals) {
    if (!std::isfinite(n)) return {};
    decimals = std::clamp(decimals, -kMaxDecimals, kMaxDecimals);
    // Large enough for the extremes in fixed notation: about 309 digits before the point, or a
    // little over 320 after it.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(n), std::chars_format::fixed);
    const std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t dot = text.find('.');
    std::string whole(text.substr(0, dot));
    std::string fraction(dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1));

    if (decimals >= 0) {
        const auto places = static_cast<std::size_t>(decimals);
        // The first dropped digit alone decides. A fraction with no digit at that place is exact
        // there and is only padded with zeros.
        const bool up = fraction.size() > places && fraction[places] >= '5';
        fraction.resize(places, '0');
        if (up) {
            // Joined so that a carry can cross the point: 9.996 to 2 places is "9" and "99",
            // joined "999", raised to "1000" and split again into "10" and "00".
            std::string all = whole + fraction;
            incrementDigits(all);
            whole = all.substr(0, all.size() - places);
            fraction = all.substr(all.size() - places);
        }
    } else {
        const auto zeros = static_cast<std::size_t>(-decimals);
        // The number of leading digits that survive. For 1250 with -2 it is 2: "12" is kept, the
        // next digit 5 raises it to "13", and two zeros make "1300". For 50 with -2 it is 0 and
        // the 5 still rounds up, giving "100"; below 0 the result is "0".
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
    // The sign is judged after rounding, so -0.004 to 2 places is "0.00" without a minus.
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

// Reads the longest numeric start of the text and ignores the rest. "-12.50 kg" gives -12.5 with 2
// decimals and 3 columns; "1.2.3" stops at the second point and gives 1.2. A blank between sign
// and digits ends the reading, so "- 5" counts as no number.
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
    // A lone sign or point has no digits, and the zero returned for it has 0 columns.
    if (!digits) return {};
    ReadNumber r;
    const double d = parseDecimal(text);
    r.n = d == 0 ? 0.0 : d;  // no negative zero from "-0"
    r.decimals = after;
    // A number such as ".5" still counts one integer column, for the zero that Str writes before
    // the point.
    r.columns = std::max(1, before) + (text[0] == '-' ? 1 : 0);
    return r;
}

}  // namespace

double Val(std::string_view s) { return readNumber(s).n; }

// Hands on the decimals and columns as they were written, trailing zeros included: "12.50" gives
// 12.5 with 2 decimals and 2 columns.
Value ValNumber(std::string_view s) {
    const ReadNumber r = readNumber(s);
    return Value::number(r.n, r.decimals, r.columns);
}

// The text gives only the format, the value comes from n. Everything after the point counts as a
// decimal: "0.25" has 2 decimals and 1 column, and ".5" is raised to 1 column.
Value NumberLiteral(double n, std::string_view text) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return Value::number(n, 0);
    return Value::number(n, static_cast<int>(text.size() - point - 1), std::max<int>(1, static_cast<int>(point)));
}

// The columns cover the sign and integer digits; the point and decimals come on top. With 10
// columns and 2 decimals the text is 13 characters wide. A longer integer part widens the text up
// to 20 columns, and beyond that the whole field turns to stars.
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

// Here width is the whole field, with sign, point and decimals, and it does not grow: Str(3.14159,
// 6, 2) is "  3.14", while -123.4 in 5 columns with 2 decimals needs 7 and gives "*****".
std::string Str(double n, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > kMaxDecimals) decimals = kMaxDecimals;
    // Decimals are limited first because the default width is derived from them: 10 columns, plus
    // the point and the decimals, so 13 for 2 decimals.
    if (width <= 0) width = 10 + (decimals > 0 ? decimals + 1 : 0);
    const auto w = static_cast<std::size_t>(width);
    // Checked before any text of this width is built, so a huge width raises an error instead of
    // allocating.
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
    // Stars from an overflowing Str are passed on as they are.
    if (s.find_first_not_of('*') == std::string::npos) return s;
    const std::size_t first = s.find_first_not_of(' ');
    const bool negative = s[first] == '-';
    for (std::size_t i = 0; i < first; ++i) s[i] = '0';
    // Moves the minus to the front: "  -5" becomes "00-5" and then "-005". The zero is written
    // before the minus because both go to the same place when there was no padding.
    if (negative) {
        s[first] = '0';
        s[0] = '-';
    }
    return s;
}

namespace {

// The picture functions after "@", up to the first blank.
struct PictureFunctions {
    bool upper = false;       // !
    bool european = false;    // E
    bool left = false;        // B
    bool zeroBlank = false;   // Z
    bool parenFirst = false;  // (
    bool parenTight = false;  // )
    bool credit = false;      // C
    bool debit = false;       // X
    bool insert = false;      // R
    bool date = false;        // D
    std::size_t scroll = 0;   // S<n>; 0 when not given
};

// Splits "@<functions> <template>"; a picture without "@" is all template.
std::string_view readPicture(std::string_view picture, PictureFunctions& f) {
    if (picture.empty() || picture[0] != '@') return picture;
    const std::size_t blank = picture.find(' ');
    const std::string_view functions = picture.substr(1, blank == std::string_view::npos ? std::string_view::npos : blank - 1);
    for (std::size_t i = 0; i < functions.size(); ++i) {
        switch (functions[i]) {
            case '!': f.upper = true; break;
            case 'E': case 'e': f.european = true; break;
            case 'B': case 'b': f.left = true; break;
            case 'Z': case 'z': f.zeroBlank = true; break;
            case '(': f.parenFirst = true; break;
            case ')': f.parenTight = true; break;
            case 'C': case 'c': f.credit = true; break;
            case 'X': case 'x': f.debit = true; break;
            case 'R': case 'r': f.insert = true; break;
            case 'D': case 'd': f.date = true; break;
            case 'S': case 's': {
                // Capped at every digit, so a long run of digits cannot overflow n. An S without
                // digits leaves 0, which Transform takes as no cut.
                std::size_t n = 0;
                while (i + 1 < functions.size() && isDigitChar(functions[i + 1]))
                    n = std::min<std::size_t>(n * 10 + static_cast<std::size_t>(functions[++i] - '0'), kMaxBuiltText);
                f.scroll = n;
                break;
            }
            default: break;  // entry-only functions (K, A, ...) mean nothing here
        }
    }
    return blank == std::string_view::npos ? std::string_view() : picture.substr(blank + 1);
}

bool isNumberSlot(char c) { return c == '9' || c == '#' || c == '*' || c == '$'; }
bool isFillSlot(char c) { return c == '*' || c == '$'; }

struct NumberPicture {
    std::string text;
    bool overflow = false;
    bool negative = false;  // as shown: false when the shown digits are all zero
};

// A number through a numeric template: digits fill the slots from the right,
// a "," shows only between digits, and the sign (unless `withSign` is false)
// takes the first free slot left of the digits. The free slots stay blank, or
// show their own "*" or "$" (a "," among them takes its left neighbour's
// fill). Digits or a sign without a slot turn every slot into "*".
NumberPicture numberThroughTemplate(double n, std::string_view tmpl, bool withSign) {
    const std::size_t dot = tmpl.find('.');
    const std::string_view intTmpl = tmpl.substr(0, dot);
    const std::string_view fracTmpl = dot == std::string_view::npos ? std::string_view() : tmpl.substr(dot + 1);
    std::size_t intSlots = 0, fracSlots = 0;
    for (char c : intTmpl) intSlots += isNumberSlot(c);
    for (char c : fracTmpl) fracSlots += isNumberSlot(c);

    NumberPicture r;
    // The text for a number that does not fit: literals and the point stay, slots and commas
    // become stars, so "9,999.99" gives "*****.**".
    std::string overflow(tmpl);
    for (char& c : overflow)
        if (isNumberSlot(c) || c == ',') c = '*';
    if (!std::isfinite(n)) {
        r.text = std::move(overflow);
        r.overflow = true;
        return r;
    }

    // The template's fraction slots set the rounding, so the fraction has exactly one digit for
    // each of them, as the last loop relies on.
    const DecimalText t = roundedDecimal(n, static_cast<int>(fracSlots));
    r.negative = t.negative;
    const bool sign = t.negative && withSign;
    std::string digits = t.whole;
    // A fraction may drop its leading zero to make room: ".50", "-.50".
    if (digits == "0" && fracSlots > 0 && intSlots < 1u + sign) digits.clear();

    std::string out(tmpl);
    std::size_t left = digits.size();
    bool signPending = sign;
    // 1234 through "99,999" fills 4, 3, 2, the comma and 1, and leaves a blank: " 1,234". A comma
    // with no digits left of it is a free place, which the sign may take: -123 through "9,999" is
    // " -123".
    for (std::size_t i = intTmpl.size(); i-- > 0;) {
        const char c = intTmpl[i];
        if (!isNumberSlot(c) && c != ',') continue;  // a literal stays as written
        if (left > 0) {
            out[i] = isNumberSlot(c) ? digits[--left] : ',';
        } else if (signPending) {
            out[i] = '-';
            signPending = false;
        } else {
            out[i] = ' ';
        }
    }
    // Some digit or the sign found no place: 1234 through "999.99" gives "***.**" rather than a
    // number with its front cut off.
    if (left > 0 || signPending) {
        r.text = std::move(overflow);
        r.overflow = true;
        return r;
    }
    // The blanks left of the digits take the fill of their slot.
    char fill = ' ';
    // From left to right, so that a comma can take the fill of the slot before it. 12 through
    // "$9,999" is "$   12": the first slot shows its "$", the next is a plain 9 and sets the fill
    // back to a blank.
    for (std::size_t i = 0; i < intTmpl.size(); ++i) {
        const char c = intTmpl[i];
        if (out[i] != ' ') continue;
        if (isNumberSlot(c)) fill = isFillSlot(c) ? c : ' ';
        if (isNumberSlot(c) || c == ',') out[i] = fill;
    }
    std::size_t f = 0;
    for (std::size_t i = 0; i < fracTmpl.size(); ++i)
        if (isNumberSlot(fracTmpl[i])) out[dot + 1 + i] = t.fraction[f++];
    r.text = std::move(out);
    return r;
}

// Swaps the point and the comma the template placed, for @E.
void europeanMarks(std::string& text, std::string_view tmpl) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char mark = tmpl.empty() ? text[i] : (i < tmpl.size() ? tmpl[i] : 0);
        if (mark == '.' && text[i] == '.') text[i] = ',';
        else if (mark == ',' && text[i] == ',') text[i] = '.';
    }
}

std::string numberPicture(const Value& v, std::string_view tmpl, const PictureFunctions& f) {
    const double n = v.asNumber();
    // With parentheses or " DB" the sign is shown by them, not by a minus.
    const bool signElsewhere = f.parenFirst || f.parenTight || f.debit;
    NumberPicture r;
    if (tmpl.empty()) {
        // Without a template the number is rounded to its own decimals, as Str will do, so the
        // sign found here agrees with the digits shown.
        r.negative = roundedDecimal(n, v.decimals()).negative;
        // Str writes its own minus, so a number whose sign appears elsewhere is negated first,
        // keeping its decimals and width.
        const Value shown = r.negative && signElsewhere
                                ? (v.hasFixedDecimals() ? Value::number(-n, v.decimals(), v.numberWidth()) : Value(-n))
                                : v;
        r.text = Str(shown);
        r.overflow = r.text.find('*') != std::string::npos;
    } else {
        r = numberThroughTemplate(n, tmpl, !signElsewhere);
    }
    // Must come before the parentheses, suffixes and left alignment, because these shift or
    // lengthen the text and its positions would no longer match the template's.
    if (f.european) europeanMarks(r.text, tmpl);
    std::string& out = r.text;
    if (r.negative && (f.parenFirst || f.parenTight)) {
        const std::size_t first = out.find_first_not_of(' ');
        std::size_t at = std::string::npos;
        // ")" puts the bracket right before the number and "(" puts it in the first column: -5
        // with "@) 9999" is "  (5)", with "@( 9999" it is "(  5)". When both are given, ")" wins.
        if (!r.overflow && f.parenTight && first != std::string::npos && first > 0) at = first - 1;
        if (!r.overflow && !f.parenTight && out[0] == ' ') at = 0;
        // No blank for the "(": the number does not fit, as when a digit has no slot.
        if (at == std::string::npos) {
            // One star more than the template, so the field is as wide as it would be with the
            // closing bracket.
            out.assign(out.size() + 1, '*');
        } else {
            out[at] = '(';
            out += ')';
        }
    }
    // CR follows the number itself and DB the sign as shown: through "9.99", 0.001 gives "0.00
    // CR", but -0.001 gives plain "0.00".
    if (f.credit && n > 0) out += " CR";
    if (f.debit && r.negative) out += " DB";
    if (f.left) {
        // The leading blanks move to the end, so the width stays the same. An all-blank text finds
        // no first character, and min turns that into its full length.
        const std::size_t first = std::min(out.find_first_not_of(' '), out.size());
        out = out.substr(first) + std::string(first, ' ');
    }
    // Comes last so that the blanks also cover any fill or suffix. The test is on the number, not
    // on its shown digits, so 0.001 shown as "0.00" is not blanked.
    if (f.zeroBlank && n == 0) out.assign(out.size(), ' ');
    return out;
}

bool isTextSlot(char c) {
    switch (c) {
        case '!': case '9': case '#':
        case 'A': case 'N': case 'X': case 'L': case 'Y':
        case 'a': case 'n': case 'x': case 'l': case 'y': return true;
        default: return false;
    }
}

// The date format as a text template: each field letter a slot, the rest literals.
std::string datePictureOf(std::string_view format) {
    std::string out(format);
    for (char& c : out)
        if (c == 'd' || c == 'D' || c == 'm' || c == 'M' || c == 'y' || c == 'Y') c = '9';
    return out;
}

// Without R a literal uses up a character: "123456" through "99-999" is "12-456", and with "@R" it
// is "12-345". The result is as long as the template, with blanks when the text runs out and the
// surplus dropped. Slots do not check their characters; "9" lets a letter through.
std::string textPicture(std::string_view s, std::string_view tmpl, const PictureFunctions& f) {
    std::string text = f.upper ? Upper852(s) : std::string(s);
    std::string dateTmpl;
    bool insert = f.insert;
    if (f.date) {
        dateTmpl = datePictureOf(Settings::dateFormat());
        // The D function replaces whatever template was given. tmpl only views dateTmpl, which is
        // therefore declared outside this block.
        tmpl = dateTmpl;
        insert = true;
    }
    if (tmpl.empty()) return text;
    std::string out;
    out.reserve(tmpl.size());
    std::size_t next = 0;
    for (char c : tmpl) {
        if (!isTextSlot(c)) {
            out += c;
            if (!insert && next < text.size()) ++next;  // the literal stands in the character's place
            continue;
        }
        const char ch = next < text.size() ? text[next++] : ' ';
        out += c == '!' ? static_cast<char>(upper852(static_cast<unsigned char>(ch))) : ch;
    }
    return out;
}

bool centuryShown() { return Settings::dateFormat().find("yyy") != std::string::npos ||
                             Settings::dateFormat().find("YYY") != std::string::npos; }

// Dates take no template. E fixes the order and the slashes, and the configured format then
// decides only between two and four year digits.
std::string datePicture(Date d, const PictureFunctions& f) {
    if (f.european) return DToC(d, centuryShown() ? "dd/mm/yyyy" : "dd/mm/yy");
    return DToC(d);
}

// Only the first logical slot shows the value; the template ends at a second.
std::string logicalPicture(bool b, std::string_view tmpl) {
    if (tmpl.empty()) return b ? "T" : "F";
    std::string out;
    bool shown = false;
    for (char c : tmpl) {
        const bool yesNo = c == 'Y' || c == 'y';
        const bool trueFalse = c == 'L' || c == 'l' || c == '#';
        if (yesNo || trueFalse) {
            if (shown) break;
            out += yesNo ? (b ? 'Y' : 'N') : (b ? 'T' : 'F');
            shown = true;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// The kind of the value, not the picture, picks the formatter, and functions that do not apply to
// that kind have no effect. NIL, arrays, objects and blocks give an empty text.
std::string Transform(const Value& v, std::string_view picture) {
    PictureFunctions f;
    const std::string_view tmpl = readPicture(picture, f);
    std::string out;
    switch (v.kind()) {
        case ValueKind::Number: out = numberPicture(v, tmpl, f); break;
        case ValueKind::Text: out = textPicture(v.asText(), tmpl, f); break;
        case ValueKind::Date: out = datePicture(v.asDate(), f); break;
        case ValueKind::Logical: out = logicalPicture(v.asLogical(), tmpl); break;
        default: return {};
    }
    // Cuts the finished text from the right, so "@S5" shows "Hello" for "Hello world".
    if (f.scroll > 0 && out.size() > f.scroll) out.resize(f.scroll);
    return out;
}

// Goes through decimal text and back, so the result is the double nearest to the rounded digits:
// Round(1250, -2) is 1300. Rounding up close to the largest double can leave the range, and
// parseDecimal then gives infinity. Infinite and NaN input comes back unchanged.
double Round(double n, int decimals) {
    if (!std::isfinite(n)) return n;
    const DecimalText t = roundedDecimal(n, decimals);
    std::string text = (t.negative ? "-" : "") + t.whole;
    if (!t.fraction.empty()) text += "." + t.fraction;
    return parseDecimal(text);
}

// Cuts towards zero: Int(-2.7) is -2, where Floor gives -3.
double Int(double n) { return std::trunc(n); }
double Abs(double n) { return std::fabs(n); }
double Ceiling(double n) { return std::ceil(n); }
double Floor(double n) { return std::floor(n); }

double Mod(double a, double b) {
    if (b == 0) raiseError(EG_ZERODIV, "Dzielenie przez zero"_cp, "Mod", Value(makeArray({a, b})));
    const double r = std::fmod(a, b);
    // fmod takes the sign of a; a nonzero result is moved to the sign of b. Mod(-7, 3) goes from
    // -1 to 2, and Mod(7, -3) from 1 to -2.
    return r != 0 && (r < 0) != (b < 0) ? r + b : r;
}

// When the two compare as equal, Max and Min both give back a.
Value Max(const Value& a, const Value& b) { return compare(a, b) >= 0 ? a : b; }
Value Min(const Value& a, const Value& b) { return compare(a, b) <= 0 ? a : b; }

namespace {

// Written as a negated range test so that NaN, for which every comparison is false, also raises. A
// fraction is cut off: 5.9 becomes 5.
int64_t wholeNumber(double d, const char* operation) {
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(d > -9223372036854775808.0 && d < 9223372036854775808.0))
        raiseError(EG_NUMERR, "Liczba poza zakresem"_cp, operation, Value(d));
    return static_cast<int64_t>(d);
}

}  // namespace

// NumAnd(12, 10) is 8 and NumOr(12, 10) is 14. Results beyond 2^53 may be rounded on the way back
// to a double.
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
    // Limited before the cast, because converting a double that does not fit an int is undefined.
    // Fractions are cut off.
    return static_cast<int>(d < -1e9 ? -1e9 : (d > 1e9 ? 1e9 : d));
}

}  // namespace

KAD_FUNCTION(Val) { return ValNumber(fromValue<std::string>(arg(a, 0))); }
KAD_FUNCTION(Str) {
    const Value n = numberValue(a, 0);
    // With neither width nor decimals the number's own format decides. If only the width is NIL,
    // it is passed as 0 and Str derives it from the decimals.
    if (arg(a, 1).isNil() && arg(a, 2).isNil()) return Str(n);
    return Str(n.asNumber(), intArg(a, 1, 0), intArg(a, 2, 0));
}
KAD_FUNCTION(StrZero) {
    const Value n = numberValue(a, 0);
    // Without a width, the zeros fill the field that Str would give this number, with its own
    // decimals; a third argument is then not looked at.
    if (arg(a, 1).isNil()) return StrZero(n.asNumber(), static_cast<int>(Str(n).size()), n.decimals());
    return StrZero(n.asNumber(), intArg(a, 1, 0), intArg(a, 2, 0));
}
KAD_FUNCTION(Transform) { return Transform(arg(a, 0), fromValue<std::string>(arg(a, 1))); }
KAD_FUNCTION(Round) {
    const int decimals = intArg(a, 1, 0);
    // The requested places also become the decimals the result shows, so 2.5 rounded to 2 places
    // appears as 2.50.
    return Value::number(Round(numberArg(a, 0), decimals), decimals);
}
KAD_FUNCTION(Int) {
    const Value n = numberValue(a, 0);
    // Drops the decimals but hands on the column width, so the integer part lines up as before.
    return Value::number(Int(n.asNumber()), 0, n.numberWidth());
}
KAD_FUNCTION(Abs) {
    const Value n = numberValue(a, 0);
    return n.hasFixedDecimals() ? Value::number(Abs(n.asNumber()), n.decimals(), n.numberWidth()) : Value(Abs(n.asNumber()));
}
KAD_FUNCTION(Ceiling) { return Value::number(Ceiling(numberArg(a, 0)), 0); }
KAD_FUNCTION(Floor) { return Value::number(Floor(numberArg(a, 0)), 0); }
// The decimals shown come from the process-wide setting, not from the operands.
KAD_FUNCTION(Mod) { return Value::number(Mod(numberArg(a, 0), numberArg(a, 1)), Settings::decimals()); }
KAD_FUNCTION(Max) { return Max(arg(a, 0), arg(a, 1)); }
KAD_FUNCTION(Min) { return Min(arg(a, 0), arg(a, 1)); }
KAD_FUNCTION(NumAnd) {
    double r = numberArg(a, 0);
    // Folds from the left over any number of arguments. A single one skips the loop, so it is
    // neither range-checked nor cut to a whole number here.
    for (std::size_t i = 1; i < a.size(); ++i) r = NumAnd(r, numberArg(a, i));
    return Value::number(r, 0);
}
KAD_FUNCTION(NumOr) {
    double r = numberArg(a, 0);
    for (std::size_t i = 1; i < a.size(); ++i) r = NumOr(r, numberArg(a, i));
    return Value::number(r, 0);
}

}  // namespace kad
