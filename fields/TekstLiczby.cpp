/*
 * Converts numbers to the text a number field shows and back, and decides whether a key or a paste
 * may go into that text. Nothing here keeps state between calls: the separators travel in a
 * `Separatory`, and the shared data are the class variables that `ustawKlase` writes and
 * `tekstKlasy` reads under the same lock. Marked ranges count from 1 and `e` stands just past the
 * marked part, so `s == e` is a bare caret. The tests only answer yes or no; the edit itself is
 * left to the caller.
 */
#include "fields/TekstLiczby.h"

#include <algorithm>
#include <mutex>

#include "fields/EditMenu.h"
#include "outside/sibling/NumberFunctions.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"

namespace kad::tekstliczby {

Separatory zUstawien() {
    std::string decimal = Settings::decimalSeparator();
    std::string thousands = Settings::thousandsSeparator();
    if (thousands == "," || thousands == ".") thousands = " ";
    if (thousands.empty()) thousands = " ";
    if (decimal.empty()) decimal = ",";
    // On a clash the thousands separator gives way first, and the decimal one only when it is a
    // blank itself. "'" for both ends as "'" and a blank, a blank for both as "," and a blank, so
    // the two always differ.
    if (decimal == thousands) {
        thousands = " ";
        if (decimal == thousands) decimal = ",";
    }
    return {decimal, thousands};
}

void ustawKlase(const ClassInfo& c) {
    const Separatory sep = zUstawien();
    // Built before the class variables are locked: building takes the GUI model's lock.
    const Value menu = editmenu::build();
    std::lock_guard lk(ClassInfo::classVarLock());
    c.classVar("Przecinek") = Value(sep.przecinek);
    c.classVar("Tysiac") = Value(sep.tysiac);
    c.classVar("Menu") = menu;
}

const ClassInfo& zbudowana(const ClassInfo& c) {
    c.classObject();
    return c;
}

std::string tekstKlasy(const ClassInfo& c, const char* name) {
    // The class is built before the lock is taken, because its initialisation takes the same lock
    // in `ustawKlase`.
    zbudowana(c);
    std::lock_guard lk(ClassInfo::classVarLock());
    return c.classVar(name).toText();
}

char znakKlawisza(double key) {
    // The step through unsigned char matters for codes 128 to 254, which a signed char could not
    // take straight from a double.
    return key > 0 && key < 255 ? static_cast<char>(static_cast<unsigned char>(key)) : ' ';
}

long ile(std::string_view text, std::string_view what) {
    // An empty `what` is found at every position without moving on, so the loop below would never
    // end.
    if (what.empty()) return 0;
    long n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

long ilePoza(const std::string& text, std::string_view what, long s, long e) {
    // In "12,5" with the comma marked (s 3, e 4) this looks at "12" and "5" and counts no comma;
    // with a bare caret (3, 3) it looks at "12" and ",5" and counts one.
    return ile(Left(text, s - 1), what) + ile(SubStr(text, e), what);
}

std::string cyfry(const DecimalText& d, int decimals, const Separatory& sep) {
    std::string out;
    const std::size_t digits = d.whole.size();
    for (std::size_t i = 0; i < digits; ++i) {
        // A separator goes in wherever a multiple of three digits is left: "1234567" gets one
        // before the 2 and one before the 5, never one in front.
        if (i > 0 && (digits - i) % 3 == 0) out += sep.tysiac;
        out += d.whole[i];
    }
    if (decimals > 0) out += sep.przecinek + d.fraction;
    return out;
}

std::string zZerami(double v, int width) {
    const DecimalText whole = roundedDecimal(v, 0);
    // The sign is not part of `width`, so -5 in width 3 gives "-005"; a number longer than `width`
    // is not cut.
    const long pad = std::max(0L, static_cast<long>(width) - static_cast<long>(whole.whole.size()));
    return (whole.negative ? "-" : "") + Replicate("0", pad) + whole.whole;
}

std::string edycyjny(const std::string& text, const std::string& przecinek, int po) {
    std::string t;
    for (const char c : text) {
        if (c == ',' || c == '.')
            t += przecinek;
        else if (c == '-' && !t.empty())
            continue;
        else
            t += c;
    }
    // The fraction is cut, not rounded: "12.345" with `po` 2 and a decimal comma becomes "12,34".
    // With `po` 0 the separator itself stays.
    if (const std::size_t at = t.find(przecinek); !przecinek.empty() && at != std::string::npos)
        t = t.substr(0, std::min(t.size(), at + przecinek.size() + static_cast<std::size_t>(std::max(0, po))));
    return t;
}

double wartosc(const std::string& text, const Separatory& sep, int po) {
    std::string t = sep.tysiac.empty() ? text : StrTran(text, sep.tysiac);
    if (!sep.przecinek.empty()) t = StrTran(t, sep.przecinek, ".");
    return Zaokraglij(Val(t), std::max(0, po));
}

double wartoscPrzyWyjsciu(const std::string& text, const Separatory& sep) {
    if (text.empty() || text == "-") return 0;
    const std::size_t minus = text.find('-');
    // The digits are taken from behind the first "-", but the sign comes from the first character
    // alone: "-,5" gives "0.5" and so -0.5, while "12-3" gives 3.
    std::string c = minus == std::string::npos ? text : text.substr(minus + 1);
    if (!sep.tysiac.empty()) c = StrTran(c, sep.tysiac);
    if (!c.empty() && !sep.przecinek.empty() && c.compare(0, sep.przecinek.size(), sep.przecinek) == 0) c = "0" + c;
    if (!sep.przecinek.empty()) c = StrTran(c, sep.przecinek, ".");
    const double n = Val(c);
    return text[0] == '-' ? -n : n;
}

bool separatorMiesci(const std::string& text, long s, long e, const std::string& przecinek, int po) {
    return po == 0 || text.empty() || ilePoza(text, przecinek, s, e) == 0;
}

Edycja zmianaZnaku(const std::string& text, long s, long e) {
    if (text.empty()) return {"-", 2, 2};
    // The marks move one back with the text but stop at 1, so a caret in front of the "-" stays at
    // the start.
    if (text[0] == '-') return {text.substr(1), std::max(1L, s - 1), std::max(1L, e - 1)};
    return {"-" + text, s + 1, e + 1};
}

bool cyfraMiesci(const std::string& t, long s, long e, const Separatory& sep, int przed, int po,
                 std::string_view pomijane) {
    const std::string& group = sep.tysiac;
    // `s1` and `e1` are the marks as they would stand without the thousands separators. Marking
    // only the blank of "1 234" (2, 3) gives 2 for both, so it counts as nothing marked.
    long s1 = s, e1 = e;
    if (!group.empty())
        for (std::size_t at = t.find(group); at != std::string::npos; at = t.find(group, at + group.size())) {
            const long pos = static_cast<long>(at) + 1;
            if (pos < s) --s1;
            if (pos < e) --e1;
        }
    const std::string bare = StrTran(group.empty() ? t : StrTran(t, group), "-");
    bool full = false;
    long n = 0;
    long d = 0;
    if (!t.empty()) {
        std::string digits = bare;
        for (const char c : pomijane) digits = StrTran(digits, std::string(1, c));
        d = static_cast<long>(digits.size());
    }
    if (const std::size_t at = sep.przecinek.empty() ? std::string::npos : t.find(sep.przecinek);
        at != std::string::npos) {
        // `n` is the number of digits in front of the decimal separator; without a separator it
        // stays 0.
        n = static_cast<long>(bare.find(sep.przecinek));
        if (d - n > po)
            full = true;
        else if (s > static_cast<long>(at) + 1)
            d = 0;
    }
    const std::string selected = SubStr(t, s, e - s);
    const bool roomInFront = s1 <= n + 1 && n < przed;
    const bool roomLeft = !full && d < przed;
    const bool replacesDigits = s1 != e1 && selected != group && selected != sep.przecinek && selected != "-";
    return roomInFront || roomLeft || replacesDigits;
}

bool wklejenieMiesci(const std::string& pasted, const std::string& text, long s, long e, const Separatory& sep,
                     bool minus, int przed, int po) {
    std::string p;
    for (const char c : pasted) {
        if (c == '-' && !minus)
            p += 'X';
        else if (c == ',' || c == '.')
            p += sep.przecinek;
        else
            p += c;
    }
    if (!sep.tysiac.empty()) p = StrTran(p, sep.tysiac);
    const long inPaste = ile(p, sep.przecinek);
    long n = inPaste > 1 ? 2 : inPaste;
    if (!text.empty()) n += ilePoza(text, sep.przecinek, s, e);
    // The limit is tested on the text as the paste would leave it: "345" over the marked "12" of
    // "12,5" gives "345,5", three characters in front of the separator.
    const std::string after = Left(text, s - 1) + p + SubStr(text, e);
    const std::size_t at = sep.przecinek.empty() ? std::string::npos : after.find(sep.przecinek);
    const long l = at == std::string::npos ? static_cast<long>(after.size()) : static_cast<long>(at);
    // Without decimal places a single separator is already too many, and 2 makes the test below
    // refuse it.
    if (po == 0 && n != 0) n = 2;
    return !(Val(p) == 0 || n >= 2 || l > przed);
}

bool schowekMiesci(const std::string& text, long s, long e, const Separatory& sep, bool minus, int przed, int po) {
    const Value pasted = editmenu::clipboardText();
    return pasted.isText() && wklejenieMiesci(pasted.asText(), text, s, e, sep, minus, przed, po);
}

Maska maska(const Value& przed, const Value& po, const Value& zmd, const Value& dlugosc) {
    // Only NIL gives way to the default, so an explicit 0 places or a false `zmd` stands.
    const auto or_ = [](const Value& v, Value fallback) { return v.isNil() ? fallback : v; };
    return {or_(przed, Value(5)), or_(po, Value(2)), or_(zmd, Value(true)), or_(dlugosc, Value(0))};
}

}  // namespace kad::tekstliczby
