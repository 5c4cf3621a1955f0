// Numbers read from text and written to it: Val, Str with its default widths,
// StrZero, Transform pictures, rounding half away from zero on the digits a
// number shows, and the integer helpers, directly and by name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/runtime/Array.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/StdNumber.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// Takes a plain function pointer, so only lambdas without captures can be passed. A result of 0
// means that no Error was raised.
int genCodeOf(void (*fn)()) {
    try {
        fn();
    } catch (const Error& e) {
        return e.genCode;
    }
    return 0;
}

TEST(StdNumber, ValReadsASignDigitsAndOnePointThenStops) {
    struct Case {
        const char* text;
        double expected;
    };
    // Leading blanks and TABs are skipped, then reading stops at the first character that does not
    // fit: "1,5" ends at the comma, "1e3" at the e, "1.2.3" at the second point and "- 5" at the
    // blank after the sign, which leaves 0. The comparison is exact, so "0.1" must give the same
    // double as the literal.
    const Case cases[] = {
        {"  -12.5x", -12.5}, {"abc", 0},  {"1,5", 1},    {"1.2.3", 1.2}, {"", 0},       {"+3", 3},
        {".5", 0.5},         {"-.5", -0.5}, {"5.", 5},   {"1e3", 1},     {" \t7", 7},   {"-", 0},
        {"- 5", 0},          {".", 0},    {"007", 7},    {"12 34", 12},  {"0.1", 0.1},  {"123456789012345678", 123456789012345678.0},
    };
    for (const Case& c : cases) EXPECT_EQ(Val(c.text), c.expected) << c.text;
    // EXPECT_EQ takes minus zero and zero as equal, so the sign bit is tested by itself.
    EXPECT_FALSE(std::signbit(Val("-0")));
    // 400 digits exceed the range of a double and give infinity rather than an error; the next
    // line goes below the smallest double and gives 0.
    EXPECT_TRUE(std::isinf(Val(std::string(400, '9'))));
    EXPECT_EQ(Val("0." + std::string(400, '0') + "1"), 0);
}

TEST(StdNumber, StrRightAlignsInTheDefaultWidths) {
    struct Case {
        std::string got, expected;
    };
    // Whole numbers get a width of 10; fractions get 10 plus the point and two decimals, 13 in
    // all. A width of 0 reads as the default. Rounding comes before the width check: 99.999
    // becomes 100.00, which needs six places, so five stars appear. A value that rounds to zero
    // loses its minus.
    const Case cases[] = {
        {Str(5), "         5"},
        {Str(-3), "        -3"},
        {Str(0), "         0"},
        {Str(1234.5), "      1234.50"},
        {Str(0.125), "         0.13"},
        {Str(-0.125), "        -0.13"},
        {Str(1.005, 10, 2), "      1.01"},
        {Str(0.1 + 0.2, 10, 2), "      0.30"},
        {Str(3.14159, 6), "     3"},
        {Str(3.14159, 6, 2), "  3.14"},
        {Str(2.5, 3), "  3"},
        {Str(-2.5, 3), " -3"},
        {Str(-0.001, 6, 2), "  0.00"},
        {Str(12345678901.0), "12345678901"},  // widened up to 20 before stars
        {Str(123, 2), "**"},
        {Str(-10, 2), "**"},
        {Str(99.999, 5, 2), "*****"},
        {Str(7, 0), "         7"},
        {Str(std::nan(""), 4), "****"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(StdNumber, StrGivesFractionsTheDecimalsSet) {
    // The setting holds for the whole process, so the old value is kept and put back.
    const int saved = Settings::decimals();
    Settings::setDecimals(4);
    // The width grows with the decimals: 10 + 1 + 4 = 15. A whole number keeps its 10 and shows no
    // decimals.
    EXPECT_EQ(Str(0.5), "         0.5000");
    EXPECT_EQ(Str(2), "         2");
    Settings::setDecimals(saved);
}

TEST(StdNumber, StrZeroPutsZerosAfterTheSign) {
    EXPECT_EQ(StrZero(5, 4), "0005");
    // The sign takes the first of the four places and the zeros go between it and the digit, so
    // the result is not "00-5".
    EXPECT_EQ(StrZero(-5, 4), "-005");
    // Sign and digit fill both places, leaving no room for a zero.
    EXPECT_EQ(StrZero(-5, 2), "-5");
    EXPECT_EQ(StrZero(3.14159, 6, 2), "003.14");
    EXPECT_EQ(StrZero(123, 2), "**");
    // Without a width the default of 10 applies, as in Str.
    EXPECT_EQ(callFunction("strzero", 42).asText(), "0000000042");
    EXPECT_EQ(callFunction("STRZERO", 7, 3).asText(), "007");
}

TEST(StdNumber, TransformFillsNumericPictures) {
    struct Case {
        Value v;
        const char* picture;
        std::string expected;
    };
    // A comma before the first digit turns blank or gives its place to the sign, as in " -999". A
    // number too big for the picture puts stars over digits and commas but keeps the point. The
    // sign needs a place too: -123 does not fit "999", and -0.5 in "9.99" gives up its leading
    // zero and becomes "-.50". An empty picture falls back to the form Str gives.
    const Case cases[] = {
        {1234567.891, "999,999,999.99", "  1,234,567.89"},
        {0, "999,999.99", "      0.00"},
        {-1234.5, "999,999.99", " -1,234.50"},
        {-999, "9,999", " -999"},
        {999, "9,999", "  999"},
        {5, "999", "  5"},
        {-5, "999", " -5"},
        {123456, "999", "***"},
        {-123, "999", "***"},
        {1234567, "999,999.99", "*******.**"},
        {12.345, "99.9", "12.3"},
        {0.5, ".99", ".50"},
        {-0.5, "9.99", "-.50"},
        {0.5, "9.99", "0.50"},
        {123456789012345.67, "999,999,999,999,999.99", "123,456,789,012,345.67"},
        {1234.5, "@! 9,999.99", "1,234.50"},
        {1234.5, "", "      1234.50"},
        {42, "## kg", "42 kg"},
    };
    for (const Case& c : cases) EXPECT_EQ(Transform(c.v, c.picture), c.expected) << c.picture;
}

TEST(StdNumber, TransformOfTextsDatesAndLogicals) {
    EXPECT_EQ(Transform(Value("abc"), "@!"), "ABC");
    EXPECT_EQ(Transform(Value("zażółć"_cp), "@!"), "ZAŻÓŁĆ"_cp);
    EXPECT_EQ(Transform(Value("abcd"), "!!-!"), "AB-D");  // the literal stands in place of "c"
    // A picture longer than the text pads the result with blanks to the picture's length.
    EXPECT_EQ(Transform(Value("ab"), "XXXX"), "ab  ");
    EXPECT_EQ(Transform(Value("abc"), ""), "abc");
    EXPECT_EQ(Transform(Value(Date::fromYmd(2024, 3, 5)), ""), "05.03.2024");
    EXPECT_EQ(Transform(Value(true), ""), "T");
    // NIL gives an empty text even under a numeric picture, with no blanks and no error.
    EXPECT_EQ(Transform(Value(), "999"), "");
    EXPECT_EQ(callFunction("transform", 1234.5, "9,999.99").asText(), "1,234.50");
}

TEST(StdNumber, RoundGoesHalfAwayFromZeroOnTheDigitsShown) {
    struct Case {
        double n;
        int decimals;
        double expected;
    };
    // 1.005 and 2.675 are stored slightly below what they show, so rounding the binary value would
    // give 1.00 and 2.67. Negative decimals round to the left of the point: with -2, 49 goes to 0
    // and 50 to 100. 1.4999 goes to 1, so rounding is done once and not digit by digit.
    const Case cases[] = {
        {2.5, 0, 3},     {-2.5, 0, -3},   {0.5, 0, 1},          {1.005, 2, 1.01},  {2.675, 2, 2.68},
        {1.4999, 0, 1},  {1234.5678, -2, 1200}, {1250, -2, 1300}, {-1250, -2, -1300}, {49, -2, 0},
        {50, -2, 100},   {950, -3, 1000}, {9.995, 2, 10},       {1e300, 2, 1e300}, {0.1 + 0.2, 1, 0.3},
        {123.456, 10, 123.456},
    };
    for (const Case& c : cases) EXPECT_EQ(Round(c.n, c.decimals), c.expected) << c.n << " " << c.decimals;
    // A negative number that rounds to nothing must give plain zero; the sign bit is read because
    // minus zero compares equal to zero.
    EXPECT_FALSE(std::signbit(Round(-0.4, 0)));
    EXPECT_EQ(callFunction("round", 2.345, 2).asNumber(), 2.35);
    EXPECT_EQ(callFunction("ROUND", 2.5).asNumber(), 3);
}

TEST(StdNumber, IntegerParts) {
    EXPECT_EQ(Int(2.7), 2);
    // Int cuts toward zero, while Floor below goes down: -2.7 gives -2 here, but Floor makes -3 of
    // -2.5.
    EXPECT_EQ(Int(-2.7), -2);
    EXPECT_EQ(Abs(-3.5), 3.5);
    EXPECT_EQ(Ceiling(-2.5), -2);
    EXPECT_EQ(Ceiling(2.1), 3);
    EXPECT_EQ(Floor(-2.5), -3);
    EXPECT_EQ(Floor(2.9), 2);
}

TEST(StdNumber, ModTakesTheDivisorsSignAndRefusesZero) {
    EXPECT_EQ(Mod(7, 3), 1);
    // -1 lies 2 above the next lower multiple of 3, which is -3. The C++ remainder would take the
    // sign of the first number and give -1.
    EXPECT_EQ(Mod(-1, 3), 2);
    EXPECT_EQ(Mod(1, -3), -2);
    EXPECT_EQ(Mod(-7, -3), -1);
    EXPECT_EQ(Mod(6, 3), 0);
    EXPECT_EQ(Mod(5.5, 2), 1.5);
    EXPECT_EQ(genCodeOf([] { Mod(1, 0); }), EG_ZERODIV);
    EXPECT_EQ(callFunction("mod", 17, 5).asNumber(), 2);
}

TEST(StdNumber, MaxAndMinOfNumbersAndDates) {
    EXPECT_EQ(Max(Value(3), Value(7)).asNumber(), 7);
    EXPECT_EQ(Min(Value(3), Value(7)).asNumber(), 3);
    const Date early = Date::fromYmd(2024, 1, 1), late = Date::fromYmd(2024, 2, 1);
    EXPECT_EQ(Max(Value(early), Value(late)).asDate(), late);
    EXPECT_EQ(Min(Value(early), Value(late)).asDate(), early);
    EXPECT_EQ(callFunction("max", 1, 2).asNumber(), 2);
    // Two kinds that have no common order raise an error rather than one of them winning.
    EXPECT_THROW(Max(Value(1), Value("a")), Error);
}

TEST(StdNumber, BitwiseAndOrOfWholeNumbers) {
    // In bits 12 is 1100 and 10 is 1010: both share 1000, which is 8, and together they cover
    // 1110, which is 14.
    EXPECT_EQ(NumAnd(12, 10), 8);
    EXPECT_EQ(NumOr(12, 10), 14);
    // -1 has every bit set in two's complement, so And leaves 255 as it is.
    EXPECT_EQ(NumAnd(-1, 255), 255);
    EXPECT_EQ(NumAnd(12.9, 10), 8);
    // The first operand is 2 to the power 32, so the result is right only if the work is done in
    // more than 32 bits.
    EXPECT_EQ(NumOr(0x100000000LL, 1), 4294967297.0);
    // By name the functions take more than two numbers and combine them all: 1, 2 and 4 give 7.
    EXPECT_EQ(callFunction("numor", 1, 2, 4).asNumber(), 7);
    EXPECT_EQ(callFunction("NUMAND", 7, 6, 4).asNumber(), 4);
    // 1e30 fits no 64-bit integer and NaN is no integer at all. Converting either would be
    // undefined in C++, so an error is raised instead.
    EXPECT_EQ(genCodeOf([] { NumAnd(1e30, 1); }), EG_NUMERR);
    EXPECT_EQ(genCodeOf([] { NumOr(std::nan(""), 1); }), EG_NUMERR);
}

TEST(StdNumber, SeparatorsComeFromTheLocaleUnlessInjected) {
    // The decimal separator comes first, then the one for thousands. The injected pair stays in
    // force until useLocaleSeparators drops it.
    Settings::setSeparators(",", " ");
    EXPECT_EQ(Settings::decimalSeparator(), ",");
    EXPECT_EQ(Settings::thousandsSeparator(), " ");
    // This process never calls setlocale, so localeconv() answers for "C".
    Settings::useLocaleSeparators();
    EXPECT_EQ(Settings::decimalSeparator(), ".");
    EXPECT_EQ(Settings::thousandsSeparator(), "");
}

TEST(StdNumber, LocaleSpacesBecomeSpacesThe852PageHas) {
    EXPECT_EQ(Settings::fromLocaleText("\xC2\xA0"), "\xFF");        // no-break space
    EXPECT_EQ(Settings::fromLocaleText("\xE2\x80\xAF"), " ");       // narrow no-break space
    EXPECT_EQ(Settings::fromLocaleText("\xE2\x80\x89"), " ");       // thin space
    // The literal is split in two because a hex escape takes all hex digits that follow: written
    // together, the 2 would become part of the last escape.
    EXPECT_EQ(Settings::fromLocaleText("1\xE2\x80\xAF" "2"), "1 2");
    EXPECT_EQ(Settings::fromLocaleText(","), ",");
    EXPECT_EQ(Settings::fromLocaleText(""), "");
}

TEST(StdNumber, FunctionsByNameReadMissingArgumentsAsDefaults) {
    EXPECT_EQ(callFunction("val", "  12.5").asNumber(), 12.5);
    EXPECT_EQ(callFunction("VAL").asNumber(), 0);
    EXPECT_EQ(callFunction("str", 5).asText(), "         5");
    EXPECT_EQ(callFunction("str", 1.5).asText(), "         1.50");
    // A width without decimals means none, so 1.5 is rounded to 2 and the default of two decimals
    // does not apply.
    EXPECT_EQ(callFunction("str", 1.5, 5).asText(), "    2");
    EXPECT_EQ(callFunction("str", 1.5, 5, 1).asText(), "  1.5");
    EXPECT_THROW(callFunction("str", 1.5, 1e20, 1), Error);  // a width no text can have
    EXPECT_EQ(callFunction("int", -2.5).asNumber(), -2);
    EXPECT_EQ(callFunction("abs", -2).asNumber(), 2);
    EXPECT_EQ(callFunction("ceiling", 1.2).asNumber(), 2);
    EXPECT_EQ(callFunction("floor", 1.8).asNumber(), 1);
    EXPECT_EQ(callFunction("min", 4, 2).asNumber(), 2);
    // A text is not converted to a number, even when it holds only digits.
    EXPECT_THROW(callFunction("Str", "5"), Error);
}

}  // namespace
}  // namespace kad
