// The clock: one reading gives a date and time that belong together, Seconds()
// wraps at midnight while the monotonic counter keeps counting, a fake clock
// stands in for the system one, and Date(), Time(), Seconds() answer by name.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/runtime/Clock.h"
#include "platform/runtime/ThreadState.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Functions.h"
#include "tests/support/ClockScope.h"

namespace kad {
namespace {

constexpr int32_t at(int h, int m, int s, int hundredths = 0) { return ((h * 60 + m) * 60 + s) * 100 + hundredths; }

Date ymd(int y, int m, int d) { return Date::fromYmd(y, m, d); }

// A clock that moves on by one hundredth at every reading, as a real one may
// between two calls: it shows why a stamp must come from a single reading.
class TickingClock final : public Clock {
public:
    explicit TickingClock(ClockReading start) : fake_(start.date, start.hundredths) {}
    ClockReading now() const override {
        const ClockReading r = fake_.now();
        fake_.advance(1);
        return r;
    }
    int64_t monotonicMilliseconds() const override { return fake_.monotonicMilliseconds(); }

private:
    mutable FakeClock fake_;
};

std::string stamp(const ClockReading& r) { return DToC(r.date, "dd.mm.yyyy") + " " + r.timeText(); }

TEST(Clock, AStampFromOneReadingStaysConsistentAtTheLastHundredthOfTheDay) {
    ClockReading start;
    start.date = ymd(2024, 3, 5);
    start.hundredths = at(23, 59, 59, 99);
    auto clock = std::make_shared<TickingClock>(start);
    test::ClockScope scope(clock);

    const ClockReading one = currentClock()->now();
    EXPECT_EQ(stamp(one), "05.03.2024 23:59:59");
    EXPECT_DOUBLE_EQ(one.seconds(), 86399.99);
    // The next reading is already the next day: a date from one reading and a
    // time from another would have made "05.03.2024 00:00:00".
    const ClockReading next = currentClock()->now();
    EXPECT_EQ(stamp(next), "06.03.2024 00:00:00");
}

TEST(Clock, SecondsWrapAtMidnightWhileTheMonotonicCounterDoesNot) {
    auto clock = std::make_shared<FakeClock>(ymd(2024, 12, 31), at(23, 59, 59));
    test::ClockScope scope(clock);
    const int64_t before = MonotonicMilliseconds();
    EXPECT_DOUBLE_EQ(Seconds(), 86399.0);

    clock->advance(250);  // 2.5 s, across midnight into the new year
    EXPECT_DOUBLE_EQ(Seconds(), 1.5);
    EXPECT_EQ(Today(), ymd(2025, 1, 1));
    EXPECT_EQ(Time(), "00:00:01");
    EXPECT_EQ(MonotonicMilliseconds() - before, 2500);
}

TEST(Clock, FakeClockAdvancesOverSeveralDaysAndNeverBackwards) {
    FakeClock clock(ymd(2024, 2, 28), at(12, 0, 0));
    clock.advance(3LL * 24 * 360000 + 360000);
    EXPECT_EQ(clock.now().date, ymd(2024, 3, 2));
    EXPECT_EQ(clock.now().timeText(), "13:00:00");
    clock.advance(-100);
    EXPECT_EQ(clock.now().timeText(), "13:00:00");
    EXPECT_EQ(clock.monotonicMilliseconds(), (3LL * 24 * 360000 + 360000) * 10);
}

TEST(Clock, FunctionsAnswerByNameFromTheCurrentClock) {
    test::ClockScope scope(std::make_shared<FakeClock>(ymd(2024, 3, 5), at(8, 5, 9, 42)));
    EXPECT_EQ(callFunction("date").asDate(), ymd(2024, 3, 5));
    EXPECT_EQ(callFunction("TIME").asText(), "08:05:09");
    EXPECT_DOUBLE_EQ(callFunction("Seconds").asNumber(), 8 * 3600 + 5 * 60 + 9.42);
}

// Under a fake clock Sleep moves the clock on instead of waiting; waits a
// person sees keep real time, and leave the fake clock where it is.
TEST(Clock, SleepUnderAFakeClockMovesItOn) {
    auto fake = std::make_shared<FakeClock>(ymd(2024, 3, 5), at(8, 0, 0));
    test::ClockScope scope(fake);
    Sleep(250);
    EXPECT_DOUBLE_EQ(Seconds(), 8 * 3600 + 2.5);
    callFunction("Sleep", 100);
    EXPECT_DOUBLE_EQ(Seconds(), 8 * 3600 + 3.5);
    Sleep(0);
    Sleep(-5);
    EXPECT_DOUBLE_EQ(Seconds(), 8 * 3600 + 3.5);
    waitRealTime(1);
    EXPECT_DOUBLE_EQ(Seconds(), 8 * 3600 + 3.5);
}

// A test swaps the clock while the program's own threads sleep on it: a sleep
// keeps the clock it advances, so the one swapped out is never used freed
// (the sanitizer build sees such a use), and a sleep begun after a swap moves
// the new clock on. At least 20 000 swaps, and on until the sleeper has slept
// five thousand times among them, however the threads are scheduled.
TEST(Clock, ASleepOnAFakeClockSwappedOutMeanwhileKeepsItsClock) {
    const auto original = setCurrentClock(std::make_shared<FakeClock>(ymd(2024, 3, 5), 0));
    std::atomic<bool> done{false};
    std::atomic<long> sleeps{0};
    std::thread sleeper([&] {
        while (!done.load()) {
            Sleep(1);
            sleeps.fetch_add(1);
        }
    });
    while (sleeps.load() == 0) std::this_thread::yield();
    const long first = sleeps.load();
    for (long swaps = 0; swaps < 20000 || sleeps.load() - first < 5000; ++swaps)
        setCurrentClock(std::make_shared<FakeClock>(ymd(2024, 3, 5), 0));
    const auto last = std::make_shared<FakeClock>(ymd(2024, 3, 5), 0);
    const int64_t start = last->monotonicMilliseconds();
    setCurrentClock(last);
    const long before = sleeps.load();
    while (sleeps.load() - before < 100) std::this_thread::yield();
    done.store(true);
    sleeper.join();
    // The one sleep under way at the swap may have taken the clock before it.
    EXPECT_GE(last->monotonicMilliseconds() - start, 99 * 10);
    setCurrentClock(original);
}

TEST(Clock, InstallingNoClockRestoresTheSystemClock) {
    auto fake = std::make_shared<FakeClock>(ymd(2024, 3, 5), 0);
    const auto original = setCurrentClock(fake);
    EXPECT_EQ(setCurrentClock(nullptr), fake);
    EXPECT_NE(dynamic_cast<SystemClock*>(currentClock().get()), nullptr);
    setCurrentClock(original);
}

TEST(Clock, SystemClockGivesARealDateAndAMonotonicCounter) {
    SystemClock clock;
    const ClockReading r = clock.now();
    EXPECT_FALSE(r.date.isEmpty());
    EXPECT_GE(r.hundredths, 0);
    EXPECT_LT(r.hundredths, ClockReading::kHundredthsPerDay);
    const std::string t = r.timeText();
    ASSERT_EQ(t.size(), 8u);
    EXPECT_EQ(t[2], ':');
    EXPECT_EQ(t[5], ':');
    EXPECT_LT(t.substr(0, 2), "24");
    EXPECT_LT(t.substr(3, 2), "60");
    EXPECT_LT(t.substr(6, 2), "60");
    const int64_t a = clock.monotonicMilliseconds();
    EXPECT_GE(clock.monotonicMilliseconds(), a);
}

}  // namespace
}  // namespace kad
