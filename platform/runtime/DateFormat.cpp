// The date format is read field by field: a run of one letter (d, m or y, in
// either case) is a field, anything else is a separator copied as it stands.
// Parsing needs only the order of the fields, so "05/03/2024" reads under
// "dd.mm.yyyy" and a format with broken fields falls back to day, month, year.
#include "platform/runtime/DateFormat.h"

#include <array>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Settings.h"

namespace kad {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char fieldLetter(char c) {
    if (c == 'd' || c == 'D') return 'd';
    if (c == 'm' || c == 'M') return 'm';
    if (c == 'y' || c == 'Y') return 'y';
    return 0;
}

// Zero-padded to the width of the field's run; a short year run ("yy") keeps
// the last digits, while day and month always show in full.
std::string digits(int value, std::size_t width, bool cut) {
    std::string s = std::to_string(value);
    if (s.size() >= width) return cut ? s.substr(s.size() - width) : s;
    return std::string(width - s.size(), '0') + s;
}

// The fields' order in the format, e.g. "dmy"; "dmy" unless each appears once.
std::array<char, 3> fieldOrder(std::string_view format) {
    std::array<char, 3> order{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char f = fieldLetter(format[i]);
        if (!f || (i > 0 && fieldLetter(format[i - 1]) == f)) continue;
        if (n == 3) return {'d', 'm', 'y'};
        for (std::size_t k = 0; k < n; ++k)
            if (order[k] == f) return {'d', 'm', 'y'};
        order[n++] = f;
    }
    if (n != 3) return {'d', 'm', 'y'};
    return order;
}

int windowedYear(int twoDigits) {
    const int epoch = Settings::epoch();
    int year = epoch / 100 * 100 + twoDigits;
    if (year < epoch) year += 100;
    return year;
}

}  // namespace

std::string SetDateFormat(std::string_view format) {
    std::string previous = Settings::dateFormat();
    Settings::setDateFormat(std::string(format));
    return previous;
}

std::string DToC(Date d) { return DToC(d, Settings::dateFormat()); }

std::string DToC(Date d, std::string_view format) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size();) {
        const char f = fieldLetter(format[i]);
        if (!f) {
            out += format[i++];
            continue;
        }
        std::size_t run = 1;
        while (i + run < format.size() && fieldLetter(format[i + run]) == f) ++run;
        i += run;
        if (d.isEmpty()) {
            out.append(run, ' ');
            continue;
        }
        const int value = f == 'd' ? d.day() : f == 'm' ? d.month() : d.year();
        out += digits(value, run, f == 'y');
    }
    return out;
}

Date CToD(std::string_view text) { return CToD(text, Settings::dateFormat()); }

Date CToD(std::string_view text, std::string_view format) {
    std::array<std::string_view, 3> groups;
    std::size_t found = 0;
    for (std::size_t i = 0; i < text.size() && found < 3;) {
        if (!isDigit(text[i])) {
            ++i;
            continue;
        }
        std::size_t n = 0;
        while (i + n < text.size() && isDigit(text[i + n])) ++n;
        groups[found++] = text.substr(i, n);
        i += n;
    }
    if (found < 3) return Date();
    int day = 0, month = 0, year = 0;
    const std::array<char, 3> order = fieldOrder(format);
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string_view g = groups[k];
        if (g.size() > 4) return Date();
        const int value = std::stoi(std::string(g));
        if (order[k] == 'd') day = value;
        else if (order[k] == 'm') month = value;
        else year = g.size() <= 2 ? windowedYear(value) : value;
    }
    return Date::fromYmd(year, month, day);
}

std::string DToS(Date d) {
    if (d.isEmpty()) return std::string(8, ' ');
    return digits(d.year(), 4, false) + digits(d.month(), 2, false) + digits(d.day(), 2, false);
}

Date SToD(std::string_view s) {
    if (s.size() != 8) return Date();
    for (char c : s)
        if (!isDigit(c)) return Date();
    const auto number = [&](std::size_t pos, std::size_t n) { return std::stoi(std::string(s.substr(pos, n))); };
    return Date::fromYmd(number(0, 4), number(4, 2), number(6, 2));
}

int Day(Date d) { return d.day(); }
int Month(Date d) { return d.month(); }
int Year(Date d) { return d.year(); }
int DoW(Date d) { return d.dayOfWeek(); }

KAD_FUNCTION(SetDateFormat) {
    if (!arg(a, 0).isText()) return Settings::dateFormat();
    return SetDateFormat(arg(a, 0).asText());
}
KAD_FUNCTION(DToC) { return DToC(fromValue<Date>(arg(a, 0))); }
KAD_FUNCTION(CToD) { return CToD(fromValue<std::string>(arg(a, 0))); }
KAD_FUNCTION(DToS) { return DToS(fromValue<Date>(arg(a, 0))); }
KAD_FUNCTION(SToD) { return SToD(fromValue<std::string>(arg(a, 0))); }
// As xBase shows them: a year in five columns, a day or month in three.
KAD_FUNCTION(Day) { return Value::number(Day(fromValue<Date>(arg(a, 0))), 0, 3); }
KAD_FUNCTION(Month) { return Value::number(Month(fromValue<Date>(arg(a, 0))), 0, 3); }
KAD_FUNCTION(Year) { return Value::number(Year(fromValue<Date>(arg(a, 0))), 0, 5); }
KAD_FUNCTION(DoW) { return DoW(fromValue<Date>(arg(a, 0))); }

}  // namespace kad
