// The clock the runtime reads for Date(), Time() and Seconds(). One reading holds
// the date and the time of day together, so a stamp built from it never mixes
// two moments (a date from before midnight with a time from after it). Intervals
// use the monotonic counter, which neither wraps at midnight nor follows clock
// changes. Tests put a FakeClock in place of the system clock.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/runtime/Date.h"

namespace kad {

// One moment: the local date and the hundredths of a second since its midnight.
struct ClockReading {
    static constexpr int32_t kHundredthsPerDay = 24 * 60 * 60 * 100;

    kad::Date date;
    int32_t hundredths = 0;  // 0 .. kHundredthsPerDay - 1

    double seconds() const { return hundredths / 100.0; }
    int hour() const { return hundredths / 360000; }
    int minute() const { return hundredths / 6000 % 60; }
    int second() const { return hundredths / 100 % 60; }
    // "hh:mm:ss", as Time() shows it.
    std::string timeText() const;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual ClockReading now() const = 0;
    // Milliseconds from an arbitrary start; only differences mean anything.
    virtual int64_t monotonicMilliseconds() const = 0;
};

// Local time of the operating system and its steady clock.
class SystemClock final : public Clock {
public:
    ClockReading now() const override;
    int64_t monotonicMilliseconds() const override;
};

// A clock that stands still until a test sets or advances it; advancing moves
// the time of day (across midnight into the next date) and the monotonic counter
// together.
class FakeClock final : public Clock {
public:
    FakeClock() = default;
    FakeClock(kad::Date date, int32_t hundredths) { set(date, hundredths); }

    ClockReading now() const override;
    int64_t monotonicMilliseconds() const override;

    void set(kad::Date date, int32_t hundredths);
    void advance(int64_t hundredths);

private:
    mutable std::mutex lock_;
    ClockReading reading_;
    int64_t monotonicMs_ = 0;
};

// The clock every runtime time function reads; the system clock unless replaced.
std::shared_ptr<Clock> currentClock();
// Installs a clock (null restores the system clock) and gives back the previous one.
std::shared_ptr<Clock> setCurrentClock(std::shared_ptr<Clock> clock);

// The runtime's functions over the current clock. Date() is Today() in C++, as
// the class Date owns that name.
kad::Date Today();
std::string Time();
double Seconds();                   // since midnight, with hundredths
int64_t MonotonicMilliseconds();    // never wraps

}  // namespace kad
