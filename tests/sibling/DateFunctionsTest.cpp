// Date functions, with "today" fixed by a fake clock.
#include <gtest/gtest.h>

#include "outside/sibling/DateFunctions.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Functions.h"
#include "tests/support/ClockScope.h"

namespace kad {
namespace {

// The order is day, month, year, so 1/13/2024 fails on month 13. Single digits are accepted, a
// leading space is not, and 0021 is a valid year while 0 is not. 29 February passes in 2024 only,
// as 2023 is no leap year.
TEST(CzyToJestData, ValidCalendarDatesOnly) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {{"29/02/2024", true}, {"29/02/2023", false}, {"31/04/2024", false}, {"1/13/2024", false},
                 {"1/1/0021", true},   {"31/12/9999", true},  {" 1/01/2024", false}, {"aa/01/2024", false},
                 {"1/1", false},       {"//", false},         {"0/1/2024", false},   {"1/1/0", false}};
    for (const auto& c : cases) EXPECT_EQ(CzyToJestData(c.text), c.valid) << c.text;
}

TEST(DateFunctions, MonthAndYearBounds) {
    // Today is 14 February 2024 while this object lives, so the calls without arguments below give
    // 29 February, 1 February, and the first and last day of 2024.
    const test::ClockScope stopped(std::make_shared<FakeClock>(Date::fromYmd(2024, 2, 14), 0));
    // An impossible day gives the empty date; it does not roll over into March.
    EXPECT_EQ(GotowaData(2024, 2, 30), Date());
    EXPECT_EQ(GotowaData(2024, 2, 29), Date::fromYmd(2024, 2, 29));
    EXPECT_EQ(OstatniDzienMiesiaca(0, 5), Date());
    EXPECT_EQ(OstatniDzienMiesiaca(2023, 2), Date::fromYmd(2023, 2, 28));
    EXPECT_EQ(OstatniDzienMiesiaca(2024, 13), Date());
    EXPECT_EQ(OstatniDzienMiesiaca(), Date::fromYmd(2024, 2, 29));
    EXPECT_EQ(PierwszyDzienMiesiaca(), Date::fromYmd(2024, 2, 1));
    EXPECT_EQ(PierwszyDzienMiesiaca(Date::fromYmd(2023, 7, 19)), Date::fromYmd(2023, 7, 1));
    EXPECT_EQ(PierwszyDzienRoku(), Date::fromYmd(2024, 1, 1));
    EXPECT_EQ(OstatniDzienRoku(), Date::fromYmd(2024, 12, 31));
    // A year of 0 that is passed explicitly is not taken as a missing argument: the result is the
    // empty date, not the end of the current month.
    EXPECT_EQ(callFunction("OstatniDzienMiesiaca", 0, 5).asDate(), Date());
    EXPECT_EQ(callFunction("PierwszyDzienMiesiaca", 2021, 3).asDate(), Date::fromYmd(2021, 3, 1));
}

// Day and month need two digits, and 2024-02-30 has the right form but names no day. A time is
// accepted after "T" and left out of the result; after a space it spoils the whole text. Slashes,
// which CzyToJestData takes, are refused.
TEST(ParsujDate, TheAcceptedFormsAndNothingElse) {
    const Date d = Date::fromYmd(2024, 3, 5);
    struct Case {
        const char* text;
        Date want;
    } cases[] = {{"2024-03-05", d},     {"2024-03-05T10:20:30Z", d}, {"05.03.2024", d}, {"05-03-2024", d},
                 {"20240305", d},       {"", Date()},                {"2024-02-30", Date()}, {"5.3.2024", Date()},
                 {"05/03/2024", Date()}, {"2024-03-05 10:00", Date()}, {"x", Date()}};
    for (const auto& c : cases) EXPECT_EQ(ParsujDate(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace kad
