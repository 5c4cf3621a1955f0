// Day numbers are Julian day numbers, so date arithmetic is plain integer arithmetic
// and the conversion to and from the Gregorian calendar is the usual civil algorithm.
#include "platform/runtime/Date.h"

#include <cmath>

namespace kad {

namespace {

struct Ymd { int y, m, d; };

int32_t toJulian(int y, int m, int d) {
    const int a = (14 - m) / 12;
    const int yy = y + 4800 - a;
    const int mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

Ymd fromJulian(int32_t jd) {
    const int64_t a = jd + 32044;
    const int64_t b = (4 * a + 3) / 146097;
    const int64_t c = a - 146097 * b / 4;
    const int64_t d = (4 * c + 3) / 1461;
    const int64_t e = c - 1461 * d / 4;
    const int64_t m = (5 * e + 2) / 153;
    Ymd r;
    r.d = static_cast<int>(e - (153 * m + 2) / 5 + 1);
    r.m = static_cast<int>(m + 3 - 12 * (m / 10));
    r.y = static_cast<int>(100 * b + d - 4800 + m / 10);
    return r;
}

}  // namespace

bool isValidYmd(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int limit = days[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= limit;
}

Date Date::fromYmd(int year, int month, int day) {
    if (!isValidYmd(year, month, day)) return Date();
    return fromDayNumber(toJulian(year, month, day));
}

int Date::year() const { return isEmpty() ? 0 : fromJulian(day_).y; }
int Date::month() const { return isEmpty() ? 0 : fromJulian(day_).m; }
int Date::day() const { return isEmpty() ? 0 : fromJulian(day_).d; }

int Date::dayOfWeek() const {
    if (isEmpty()) return 0;
    // Julian day 0 was a Monday; shift so that Sunday counts as 1.
    return static_cast<int>((day_ + 1) % 7) + 1;
}

Date Date::plusDays(double n) const {
    if (isEmpty()) return *this;
    return fromDayNumber(day_ + static_cast<int32_t>(std::trunc(n)));
}

}  // namespace kad
