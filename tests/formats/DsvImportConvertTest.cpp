// Cell texts turned into field values: numbers with decimal commas and
// blanks, the words for true, the fourteen date layouts around the current
// year (a fake clock in 2021) and the last rule, values already of the field's
// type, the rule on a field named "KOD", and values that cannot be converted.
#include <gtest/gtest.h>

#include <memory>

#include "formats/DsvImport.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"
#include "platform/text/CodePage.h"

namespace kad {
namespace {

class ImportConversion : public ::testing::Test {
protected:
    void SetUp() override { previous_ = setCurrentClock(std::make_shared<FakeClock>(Date::fromYmd(2021, 6, 30), 0)); }
    void TearDown() override { setCurrentClock(previous_); }

    Value convert(const Value& v, const char* type, const char* name = "POLE") const {
        return import_.convertType(v, type, name);
    }

    DsvImport import_;

private:
    std::shared_ptr<Clock> previous_;
};

TEST_F(ImportConversion, NumbersTakeADecimalCommaAndBlanksBetweenDigitGroups) {
    const struct {
        const char* text;
        double number;
    } cases[] = {{"1 234,56", 1234.56}, {"-0,5", -0.5}, {"12 zł", 12}, {"", 0}, {"abc", 0}, {"1.234,56", 1.234}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Value v = convert(Value(::kad::convert(c.text, CodePage::Utf8, CodePage::Cp852)), "N");
        ASSERT_TRUE(v.isNumber());
        EXPECT_DOUBLE_EQ(v.asNumber(), c.number);
    }
}

TEST_F(ImportConversion, LogicalsAreTrueOnlyForTheWholeWordsForTrue) {
    for (const char* yes : {"tak", "TAK", "Tak", "1", "true", "TRUE", "prawda", "Prawda"})
        EXPECT_EQ(convert(Value(yes), "L"), Value(true)) << yes;
    for (const char* no : {"0", "nie", "false", "T", "", " tak", "tak "})
        EXPECT_EQ(convert(Value(no), "L"), Value(false)) << '"' << no << '"';
}

TEST_F(ImportConversion, DatesFollowTheLayoutsAroundTheCurrentYear) {
    const struct {
        const char* text;
        int year, month, day;  // 0: the empty date
    } cases[] = {
        {"2021-03-15", 2021, 3, 15},          {"2021-03-15 10:20:00", 2021, 3, 15},  // rule 7
        {"2018/03/15", 2018, 3, 15},          {"2024.03.15", 2024, 3, 15},           // rules 8, 9
        {"15.03.2021", 2021, 3, 15},          {"15-03-2021", 2021, 3, 15},           // rules 12, 10
        {"15/03/2021", 2021, 3, 15},          {"15 03 2021", 2021, 3, 15},           // rules 11, 13
        {"15.03.2018", 2018, 3, 15},          {"15.03.2024", 2024, 3, 15},           // the window's ends
        {"5 03 2021", 2021, 3, 5},                                                   // rule 14
        {"22-03-15", 2022, 3, 15},            {"21/03/15", 2021, 3, 15},             // rules 3, 1
        {"20.03.21", 2020, 3, 21},                                                   // rule 2, year first
        {"17.12.05", 2017, 12, 5},            {"17/12/20", 2017, 12, 20},            // rules 5, 4
        {"15/03/21", 2021, 3, 15},            {"15.03.21 10:30", 2021, 3, 15},       // rule 15
        {"31.02.2021", 0, 0, 0},              {"", 0, 0, 0},                         // no such day
        {"15.03.2010", 2010, 3, 15},          {"2010-03-15", 2010, 3, 15},           // read whole
        {"1 01 1999", 1999, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Value v = convert(Value(c.text), "D");
        ASSERT_TRUE(v.isDate());
        if (c.year == 0) {
            EXPECT_TRUE(v.asDate().isEmpty());
            continue;
        }
        EXPECT_EQ(v.asDate(), Date::fromYmd(c.year, c.month, c.day));
    }
}

TEST_F(ImportConversion, TheCurrentYearIsReadAtEveryCall) {
    EXPECT_EQ(convert(Value("22.03.15"), "D").asDate(), Date::fromYmd(2022, 3, 15));  // 22 is within a year of 2021
    setCurrentClock(std::make_shared<FakeClock>(Date::fromYmd(2030, 1, 1), 0));
    EXPECT_EQ(convert(Value("22.03.15"), "D").asDate(), Date::fromYmd(2015, 3, 22));  // now day first
}

TEST_F(ImportConversion, ValuesOfTheFieldsTypeAndOtherTypesPassUnchanged) {
    const Value date(Date::fromYmd(2021, 3, 15));
    EXPECT_EQ(convert(date, "D"), date);
    EXPECT_EQ(convert(Value(12.5), "N"), Value(12.5));
    EXPECT_EQ(convert(Value(" 12 34 "), "C", "KOD"), Value(" 12 34 "));  // a text for "C": not even for KOD
    EXPECT_EQ(convert(Value(" a b "), "M"), Value(" a b "));
    EXPECT_EQ(convert(Value(" 12 34 "), "M", "KOD"), Value("1234"));
    EXPECT_EQ(convert(Value(" 12 34 "), "M", "kod"), Value(" 12 34 "));  // the name compares exactly
    EXPECT_EQ(convert(Value("1 234"), "N", "KOD"), Value(1234));         // a converted number stays a number
    EXPECT_EQ(convert(Value(5), "C"), Value(5));                         // other letters convert nothing
    EXPECT_EQ(import_.convertType(Value(" 1 "), "M"), Value(" 1 "));     // no name counts as ""
}

TEST_F(ImportConversion, AValueOfAnotherTypeForAConvertedTypeRaises) {
    EXPECT_THROW(convert(Value(1), "L"), Error);
    EXPECT_THROW(convert(Value(true), "N"), Error);
    EXPECT_THROW(convert(Value(5), "D"), Error);
}

}  // namespace
}  // namespace kad
