// Calendar dates as the runtime holds them: a day number, with 0 the empty date.
// The empty date sorts before every date and keeps its emptiness under +/- days.
#pragma once

#include <cstdint>
#include <string>

namespace kad {

class Date {
public:
    constexpr Date() = default;
    static constexpr Date fromDayNumber(int32_t n) { Date d; d.day_ = n; return d; }
    // An impossible day, month or year gives the empty date.
    static Date fromYmd(int year, int month, int day);

    constexpr bool isEmpty() const { return day_ == 0; }
    constexpr int32_t dayNumber() const { return day_; }
    int year() const;
    int month() const;
    int day() const;
    int dayOfWeek() const;  // Sunday = 1, as the runtime counts; 0 for the empty date

    Date plusDays(double n) const;

    friend constexpr bool operator==(Date a, Date b) { return a.day_ == b.day_; }
    friend constexpr auto operator<=>(Date a, Date b) { return a.day_ <=> b.day_; }

private:
    int32_t day_ = 0;  // days since 4713-11-24 BC (Julian day number)
};

bool isValidYmd(int year, int month, int day);

}  // namespace kad
