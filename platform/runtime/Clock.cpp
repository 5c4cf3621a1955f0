// System and fake clocks, the process-wide current clock, and the registered
// Date(), Time() and Seconds(). The current clock is an atomic shared pointer, so
// a test may swap it while other threads read time without a lock.
#include "platform/runtime/Clock.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/runtime/Functions.h"

namespace kad {

std::string ClockReading::timeText() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hour(), minute(), second());
    return buf;
}

ClockReading SystemClock::now() const {
    using namespace std::chrono;
    const auto t = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(t);
    const auto sinceSecond = duration_cast<milliseconds>(t - system_clock::from_time_t(secs)).count();
    std::tm local{};
    localtime_r(&secs, &local);
    ClockReading r;
    r.date = kad::Date::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // A leap second (tm_sec 60) is folded into the last hundredth of the day's minute.
    const int sec = local.tm_sec > 59 ? 59 : local.tm_sec;
    const int hundredth = sinceSecond < 0 ? 0 : static_cast<int>(sinceSecond / 10);
    r.hundredths = ((local.tm_hour * 60 + local.tm_min) * 60 + sec) * 100 + hundredth;
    return r;
}

int64_t SystemClock::monotonicMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ClockReading FakeClock::now() const {
    std::lock_guard guard(lock_);
    return reading_;
}

int64_t FakeClock::monotonicMilliseconds() const {
    std::lock_guard guard(lock_);
    return monotonicMs_;
}

void FakeClock::set(kad::Date date, int32_t hundredths) {
    std::lock_guard guard(lock_);
    reading_.date = date;
    reading_.hundredths = hundredths < 0 ? 0 : hundredths % ClockReading::kHundredthsPerDay;
}

void FakeClock::advance(int64_t hundredths) {
    if (hundredths < 0) hundredths = 0;  // time of day and the counter only move forward
    std::lock_guard guard(lock_);
    monotonicMs_ += hundredths * 10;
    const int64_t total = reading_.hundredths + hundredths;
    reading_.hundredths = static_cast<int32_t>(total % ClockReading::kHundredthsPerDay);
    reading_.date = reading_.date.plusDays(static_cast<double>(total / ClockReading::kHundredthsPerDay));
}

namespace {

std::shared_ptr<Clock> systemClock() {
    static const std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

std::atomic<std::shared_ptr<Clock>>& clockSlot() {
    static std::atomic<std::shared_ptr<Clock>> slot{systemClock()};
    return slot;
}

}  // namespace

std::shared_ptr<Clock> currentClock() { return clockSlot().load(); }

std::shared_ptr<Clock> setCurrentClock(std::shared_ptr<Clock> clock) {
    if (!clock) clock = systemClock();
    return clockSlot().exchange(std::move(clock));
}

kad::Date Today() { return currentClock()->now().date; }
std::string Time() { return currentClock()->now().timeText(); }
double Seconds() { return currentClock()->now().seconds(); }
int64_t MonotonicMilliseconds() { return currentClock()->monotonicMilliseconds(); }

KAD_FUNCTION(Date) { return Today(); }
KAD_FUNCTION(Time) { return Time(); }
KAD_FUNCTION(Seconds) { return Seconds(); }

}  // namespace kad
