// Dates as text under the date format the system sets: DToC, the tolerant CToD
// with its century window, the fixed DToS/SToD form, the calendar parts, and the
// same functions reached by name.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/StdArray.h"

namespace kad {
namespace {

// Checks how dates turn into text and back, how the empty date behaves in parts and ordering, and
// how the same functions answer through callFunction. Conversions called without a format read the
// shared date format, and two-digit years read the shared epoch. Tests that change either one
// therefore run in a fixture that saves both and restores them. The plain tests leave the settings
// alone. Text that names no real day comes back as the empty date rather than as an error, so many
// expectations compare with Date().
Date ymd(int y, int m, int d) { return Date::fromYmd(y, m, d); }

// Runs a test under a given date format and epoch, restoring the previous ones.
class DateFormatTest : public ::testing::Test {
protected:
    // The epoch is saved but not set, so two-digit years start from the epoch already in force.
    // The expected 2000 for "00" and 2099 for "99" hold only for a window that begins in 2000.
    void SetUp() override {
        savedFormat_ = Settings::dateFormat();
        savedEpoch_ = Settings::epoch();
        SetDateFormat("dd-mm-yyyy");
    }
    // Runs even when an expectation in the test body failed, so a changed format or epoch does not
    // leak into the next test.
    void TearDown() override {
        Settings::setDateFormat(savedFormat_);
        Settings::setEpoch(savedEpoch_);
    }

private:
    std::string savedFormat_;
    int savedEpoch_ = 0;
};

// Stands outside the fixture because SetUp would replace the very default it checks.
TEST(DateDefaults, FormatBeforeTheSystemSetsOneIsDayMonthYearWithDots) {
    EXPECT_EQ(Settings::dateFormat(), "dd.mm.yyyy");
    EXPECT_EQ(DToC(ymd(2024, 3, 5)), "05.03.2024");
    EXPECT_EQ(CToD("05.03.2024"), ymd(2024, 3, 5));
}

TEST_F(DateFormatTest, DToCFollowsTheFormatAndBlanksTheEmptyDate) {
    EXPECT_EQ(DToC(ymd(2024, 3, 5)), "05-03-2024");
    // The separators stay and each digit becomes a space, so the result has the same ten
    // characters as a filled date.
    EXPECT_EQ(DToC(Date()), "  -  -    ");
    EXPECT_EQ(DToC(ymd(2024, 3, 5), "yyyy/mm/dd"), "2024/03/05");
    EXPECT_EQ(DToC(ymd(2024, 3, 5), "mm/dd/yy"), "03/05/24");
    // Format letters count in either case, and a four-letter year is padded: 987 gives 0987.
    EXPECT_EQ(DToC(ymd(987, 12, 31), "DD.MM.YYYY"), "31.12.0987");
    // A single d or m takes as many digits as the number needs, so 25 and 11 are not cut while 5
    // and 3 get no leading zero.
    EXPECT_EQ(DToC(ymd(2024, 11, 25), "d.m.yy"), "25.11.24");
    EXPECT_EQ(DToC(ymd(2024, 3, 5), "d.m.yy"), "5.3.24");
}

TEST_F(DateFormatTest, SetDateFormatGivesBackThePreviousFormat) {
    EXPECT_EQ(SetDateFormat("dd/mm/yyyy"), "dd-mm-yyyy");
    EXPECT_EQ(DToC(ymd(2024, 3, 5)), "05/03/2024");
}

TEST_F(DateFormatTest, CToDReadsThreeDigitGroupsWhateverSeparatesThem) {
    struct Case {
        const char* text;
        Date expected;
    };
    // Refused rows give the empty date: a day the month lacks, fewer than three groups, a
    // six-digit year, or a group too long for a 64-bit integer, which must not wrap round into a
    // valid day.
    const Case cases[] = {
        {"05-03-2024", ymd(2024, 3, 5)},
        {"05/03/2024", ymd(2024, 3, 5)},
        {"05.03.24", ymd(2024, 3, 5)},
        {"5.3.2024", ymd(2024, 3, 5)},
        {" 05 03 2024 ", ymd(2024, 3, 5)},
        {"05.03.2024 12:30", ymd(2024, 3, 5)},  // groups after the third are ignored
        {"29.02.2024", ymd(2024, 2, 29)},
        {"01.01.0099", ymd(99, 1, 1)},  // four digits are taken as written
        {"31/02/2021", Date()},
        {"29.02.2023", Date()},
        {"00.01.2024", Date()},
        {"05.13.2024", Date()},
        {"", Date()},
        {"  -  -    ", Date()},
        {"abc", Date()},
        {"05.03", Date()},
        {"05.03.123456", Date()},
        {"99999999999999999999.03.2024", Date()},
    };
    for (const Case& c : cases) EXPECT_EQ(CToD(c.text), c.expected) << c.text;
}

TEST_F(DateFormatTest, CToDTakesTheGroupsInTheOrderOfTheFormat) {
    EXPECT_EQ(CToD("2024.03.05", "yyyy.mm.dd"), ymd(2024, 3, 5));
    // The format decides what each group means: 03 is the month here, while day-first order would
    // read 3 May.
    EXPECT_EQ(CToD("03/05/24", "mm/dd/yy"), ymd(2024, 3, 5));
    // A format without three distinct fields reads day, month, year.
    EXPECT_EQ(CToD("05.03.2024", "dd.dd.yyyy"), ymd(2024, 3, 5));
}

TEST_F(DateFormatTest, TwoDigitYearsGoThroughTheCenturyWindow) {
    EXPECT_EQ(CToD("01.01.00"), ymd(2000, 1, 1));
    EXPECT_EQ(CToD("01.01.99"), ymd(2099, 1, 1));
    // With the epoch at 1950 the window runs from 1950 to 2049, so 50 is its first year and 49 its
    // last.
    Settings::setEpoch(1950);
    EXPECT_EQ(CToD("01.01.99"), ymd(1999, 1, 1));
    EXPECT_EQ(CToD("01.01.49"), ymd(2049, 1, 1));
    EXPECT_EQ(CToD("01.01.50"), ymd(1950, 1, 1));
}

TEST(DateStrings, DToSAndSToDUseEightDigitsAndRefuseImpossibleDays) {
    EXPECT_EQ(DToS(ymd(2024, 3, 5)), "20240305");
    EXPECT_EQ(DToS(Date()), "        ");
    EXPECT_EQ(SToD("20240305"), ymd(2024, 3, 5));
    EXPECT_EQ(SToD(DToS(ymd(1, 1, 1))), ymd(1, 1, 1));
    // In turn: 31 February, seven digits, nine digits, blanks, a letter among the digits, no text,
    // and zeros for every part.
    for (const char* bad : {"20210231", "2024030", "202403051", "        ", "2024x305", "", "00000000"})
        EXPECT_TRUE(SToD(bad).isEmpty()) << bad;
}

TEST(DateParts, PartsOfADateAndZeroForTheEmptyDate) {
    const Date d = ymd(2024, 3, 5);
    EXPECT_EQ(Day(d), 5);
    EXPECT_EQ(Month(d), 3);
    EXPECT_EQ(Year(d), 2024);
    EXPECT_EQ(Day(Date()), 0);
    EXPECT_EQ(Month(Date()), 0);
    EXPECT_EQ(Year(Date()), 0);
    EXPECT_EQ(DoW(Date()), 0);
}

TEST(DateParts, DayOfWeekCountsSundayAsOne) {
    EXPECT_EQ(DoW(ymd(2024, 3, 10)), 1);  // a Sunday
    EXPECT_EQ(DoW(ymd(2024, 3, 11)), 2);
    EXPECT_EQ(DoW(ymd(2024, 3, 16)), 7);  // a Saturday
    EXPECT_EQ(DoW(ymd(2000, 1, 2)), 1);
}

TEST(DateOrder, TheEmptyDateSortsBeforeEveryDate) {
    // Array positions count from one, so after the sort at(1) holds the empty date and at(2) the
    // first day of year 1.
    auto a = makeArray({ymd(2024, 3, 5), Date(), ymd(1, 1, 1)});
    ASort(a);
    EXPECT_TRUE(a->at(1).asDate().isEmpty());
    EXPECT_EQ(a->at(2).asDate(), ymd(1, 1, 1));
    EXPECT_LT(compare(Value(Date()), Value(ymd(1, 1, 1))), 0);
}

TEST_F(DateFormatTest, FunctionsAnswerByNameInAnyCase) {
    const Date d = ymd(2024, 3, 5);
    EXPECT_EQ(callFunction("dtoc", d).asText(), "05-03-2024");
    EXPECT_EQ(callFunction("CTOD", "05/03/24").asDate(), d);
    EXPECT_EQ(callFunction("DToS", d).asText(), "20240305");
    EXPECT_TRUE(callFunction("SToD", "20210231").asDate().isEmpty());
    EXPECT_EQ(callFunction("Dow", ymd(2024, 3, 10)).asNumber(), 1);
    EXPECT_EQ(callFunction("Year", d).asNumber(), 2024);
    EXPECT_EQ(callFunction("Month", d).asNumber(), 3);
    EXPECT_EQ(callFunction("Day", d).asNumber(), 5);
    // Missing arguments read as the empty date or the empty text.
    EXPECT_EQ(callFunction("DToC").asText(), "  -  -    ");
    EXPECT_TRUE(callFunction("CToD").asDate().isEmpty());
    EXPECT_EQ(callFunction("SetDateFormat", "yyyy.mm.dd").asText(), "dd-mm-yyyy");
    // The answer proves that the call before it installed its format; TearDown puts the earlier
    // one back.
    EXPECT_EQ(callFunction("SetDateFormat").asText(), "yyyy.mm.dd");
}

}  // namespace
}  // namespace kad
