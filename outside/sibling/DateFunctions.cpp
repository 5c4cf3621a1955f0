// Date functions of the sibling library and their registrations.
#include "outside/sibling/DateFunctions.h"

#include <string>
#include <vector>

#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/StdText.h"

namespace kad {

namespace {

// Builds dates from typed text or from year, month and day numbers, and works out the first and
// last days of months and years. Each non-empty date comes out of ymd, which turns an impossible
// triple into the empty date, so callers test for that instead of catching an error. The
// registered wrappers at the end unpack the runtime's arguments and call the C++ function of the
// same name. No state is kept; the forms without arguments read the clock through Today.
constexpr int kLastYear = 9999;

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Expects digits only, and few of them: the callers check with allDigits and pass at most four, so
// the int cannot overflow.
int number(std::string_view s) {
    int n = 0;
    for (char c : s) n = n * 10 + (c - '0');
    return n;
}

Date ymd(int y, int m, int d) {
    if (y < 1 || y > kLastYear || !isValidYmd(y, m, d)) return {};
    return Date::fromYmd(y, m, d);
}

// The month indexes the table, so it must already be 1..12. By the leap rule February 2000 has 29
// days and February 1900 has 28.
int daysIn(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

// Three digit groups split at `sep`, each of the given widths (0: any up to 4).
bool parts(std::string_view text, char sep, int w1, int w2, int w3, int& a, int& b, int& c) {
    const auto pieces = ASplit(text, std::string(1, sep));
    if (pieces.size() != 3) return false;
    const int widths[] = {w1, w2, w3};
    // Widths must match exactly: with 4, 2, 2 the text "2024-3-05" fails on its "3". The outputs
    // are written only once all three pieces pass.
    for (int i = 0; i < 3; ++i)
        if (!allDigits(pieces[i]) || static_cast<int>(pieces[i].size()) != widths[i]) return false;
    a = number(pieces[0]);
    b = number(pieces[1]);
    c = number(pieces[2]);
    return true;
}

}  // namespace

bool CzyToJestData(std::string_view text) {
    const auto pieces = ASplit(text, "/");
    if (pieces.size() != 3) return false;
    for (const auto& p : pieces)
        if (!allDigits(p) || p.size() > 4) return false;
    return !ymd(number(pieces[2]), number(pieces[1]), number(pieces[0])).isEmpty();
}

Date GotowaData(int year, int month, int day) { return ymd(year, month, day); }

Date PierwszyDzienMiesiaca(int year, int month) { return ymd(year, month, 1); }
Date PierwszyDzienMiesiaca(Date d) { return d.isEmpty() ? Date() : ymd(d.year(), d.month(), 1); }
Date PierwszyDzienMiesiaca() { return PierwszyDzienMiesiaca(Today()); }

Date OstatniDzienMiesiaca(int year, int month) {
    // Checked here because daysIn runs before ymd could refuse the month.
    if (year < 1 || year > kLastYear || month < 1 || month > 12) return {};
    return ymd(year, month, daysIn(year, month));
}
Date OstatniDzienMiesiaca() {
    // One reading of the clock, so year and month cannot come from two sides of midnight.
    const Date t = Today();
    return OstatniDzienMiesiaca(t.year(), t.month());
}

Date PierwszyDzienRoku() { return ymd(Today().year(), 1, 1); }
Date OstatniDzienRoku() { return ymd(Today().year(), 12, 31); }

Date ParsujDate(std::string_view input) {
    const std::string text = AllTrim(input);
    int a = 0, b = 0, c = 0;
    std::string_view datePart = text;
    // Position 10 is right behind "yyyy-mm-dd". What follows the T is dropped unread.
    if (const auto t = text.find('T'); t == 10) datePart = std::string_view(text).substr(0, 10);
    if (parts(datePart, '-', 4, 2, 2, a, b, c)) return ymd(a, b, c);
    if (datePart.size() != text.size()) return {};  // a time only follows the ISO form
    if (parts(text, '.', 2, 2, 4, a, b, c)) return ymd(c, b, a);
    // No clash with the ISO try above: "05-03-2024" fails there on its two-digit first piece.
    if (parts(text, '-', 2, 2, 4, a, b, c)) return ymd(c, b, a);
    if (text.size() == 8 && allDigits(text)) return ymd(number(text.substr(0, 4)), number(text.substr(4, 2)), number(text.substr(6, 2)));
    return {};
}

namespace {

int intOf(const Value& v) { return static_cast<int>(v.toNumber(0)); }

}  // namespace

KAD_FUNCTION(CzyToJestData) { return arg(a, 0).isText() && CzyToJestData(arg(a, 0).asText()); }
KAD_FUNCTION(GotowaData) { return GotowaData(intOf(arg(a, 0)), intOf(arg(a, 1)), intOf(arg(a, 2))); }
KAD_FUNCTION(PierwszyDzienMiesiaca) {
    // A date decides alone, and a second argument is then ignored.
    if (arg(a, 0).isDate()) return PierwszyDzienMiesiaca(arg(a, 0).asDate());
    if (arg(a, 0).isNil()) return PierwszyDzienMiesiaca();
    return PierwszyDzienMiesiaca(intOf(arg(a, 0)), intOf(arg(a, 1)));
}
KAD_FUNCTION(OstatniDzienMiesiaca) {
    if (arg(a, 0).isDate()) {
        const Date d = arg(a, 0).asDate();
        return d.isEmpty() ? Date() : OstatniDzienMiesiaca(d.year(), d.month());
    }
    if (arg(a, 0).isNil()) return OstatniDzienMiesiaca();
    return OstatniDzienMiesiaca(intOf(arg(a, 0)), intOf(arg(a, 1)));
}
KAD_FUNCTION(PierwszyDzienRoku) { return PierwszyDzienRoku(); }
KAD_FUNCTION(OstatniDzienRoku) { return OstatniDzienRoku(); }
KAD_FUNCTION(ParsujDate) { return ParsujDate(arg(a, 0).toText()); }

}  // namespace kad
