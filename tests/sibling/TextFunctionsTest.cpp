// The sibling library's text functions: number texts, padding, trimming,
// splitting and the text tests, over tables of cases.
#include <gtest/gtest.h>

#include "outside/sibling/TextFunctions.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Functions.h"

namespace kad {
namespace {

// Tables of inputs and expected texts are run through the text functions, mostly by direct call.
// Some cases go through the macro compiler or a call by name instead, since filter texts and
// callers reach the same functions that way. The functions shown take their input and return a
// result without shared state, so the cases do not depend on order.
TEST(StrTrim, NumbersHaveNoBlanksAPeriodAndNeverAnExponent) {
    struct Case {
        Value x;
        // An empty option stands for an omitted argument, which is not the same as zero: 2.5 with
        // 0 decimals gives "3", while 42 with none given stays "42".
        std::optional<int> len, dec;
        const char* want;
    } cases[] = {
        {Value(1.75 * 100), {}, 0, "175"},
        {Value(2.5), {}, 0, "3"},
        {Value(-2.5), {}, 0, "-3"},
        {Value(12.5), {}, 2, "12.50"},
        {Value(1.005), {}, 2, "1.01"},
        {Value(42), {}, {}, "42"},
        {Value(0.1 + 0.2), {}, {}, "0.3"},
        {Value(-0.000001), {}, {}, "-0.000001"},
        {Value(1.0 / 3), {}, {}, "0.3333333333"},
        {Value(1e20), {}, {}, "100000000000000000000"},
        {Value(123456.789), 3, {}, "123456.789"},  // the length never cuts digits
        {Value(7), 10, 2, "7.00"},
        {Value("  ab c  "), {}, {}, "ab c"},
        {Value(true), {}, {}, ".T."},
        {Value(), {}, {}, "NIL"},
    };
    // Halves round away from zero, so -2.5 gives "-3". 1.005 is stored slightly below that value
    // in binary and must still give "1.01", so plain rounding of the stored number is not enough.
    // With no decimals given, one third stops at ten digits and 0.1 + 0.2 reads "0.3".
    for (const auto& c : cases) EXPECT_EQ(StrTrim(c.x, c.len, c.dec), c.want) << c.want;
}

TEST(StrTrim, ReachedFromMacroTextAsFiltersUseIt) {
    // The gap between the commas leaves the length out while the decimals are still given.
    EXPECT_EQ(evaluate("StrTrim(1.75*100, , 0)").asText(), "175");
    EXPECT_EQ(evaluate("'x' + StrTrim(3.25)").asText(), "x3.25");
}

TEST(TextFunctions, PaddingTrimmingAndCounting) {
    EXPECT_EQ(Fill("ab", 5), "ab   ");
    EXPECT_EQ(Fill("abcdef", 3), "abc");
    // The explicit length of 6 keeps the NUL and the two blanks after it in the string; without it
    // the text would end at "abc".
    EXPECT_EQ(TrimEx(std::string("abc\0  ", 6)), "abc");
    EXPECT_EQ(TrimEx("  x  "), "x");
    // Runs of blanks shrink to one, and blanks beside the line break vanish, but the break itself
    // stays.
    EXPECT_EQ(TrimIn("  Kwota   netto \r\n  w  PLN "), "Kwota netto\r\nw PLN");
    EXPECT_EQ(CountIn("a\rb\rc", "\r"), 2u);
    EXPECT_EQ(CountIn("aaaa", "aa"), 2u);  // non-overlapping
    // An empty search text would match at any position; it counts as zero.
    EXPECT_EQ(CountIn("abc", ""), 0u);
    EXPECT_EQ(UtnijDoZnaku("klucz=wartosc", "="), "klucz");
    EXPECT_EQ(UtnijDoZnaku("bez", "="), "bez");
    EXPECT_TRUE(StartsWith("Tabela", "Tab"));
    EXPECT_FALSE(StartsWith("Tabela", "tab"));
    EXPECT_TRUE(EndsWith("plik.xml", ".xml"));
}

TEST(ASplit, KeepsEmptyPiecesAndTakesLongSeparators) {
    using V = std::vector<std::string>;
    // Three separators give four pieces, including the empty last one. By the same rule an empty
    // text gives one empty piece, not an empty array.
    EXPECT_EQ(ASplit("a||b|", "|"), (V{"a", "", "b", ""}));
    EXPECT_EQ(ASplit("abc", "|"), (V{"abc"}));
    EXPECT_EQ(ASplit("", "|"), (V{""}));
    EXPECT_EQ(ASplit("x<>y<>z", "<>"), (V{"x", "y", "z"}));
    Value parts = callFunction("ASplit", "1;2", ";");
    ASSERT_TRUE(parts.isArray());
    EXPECT_EQ(parts.asArray()->size(), 2u);
}

TEST(IsValidNumber, SignDigitsAndOneDecimalMark) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {{" 12,5 ", true}, {"-3.25", true}, {"+7", true},  {"007", true},   {"1 000", false},
                 {"1.2.3", false}, {"1,2.3", false}, {"", false}, {"-", false},    {"12a", false},
                 {".5", true},     {"1.000,50", false}};
    // Blanks are accepted around the number but not inside it, and comma and period share the one
    // permitted mark, so "1,2.3" fails.
    for (const auto& c : cases) EXPECT_EQ(IsValidNumber(c.text), c.valid) << c.text;
}

TEST(TextFunctions, HexAndSafeFilterLiterals) {
    EXPECT_EQ(NumToHex(10, 2), "0A");
    EXPECT_EQ(NumToHex(255, 2), "FF");
    // The second argument is a minimum width: 4096 needs four digits and keeps them all.
    EXPECT_EQ(NumToHex(4096, 2), "1000");
    // Nothing that could close the literal or start a new line survives; the rest
    // stays as typed, so the caller's Left(..., N) length holds.
    const std::string typed = std::string("a\"b'c&d .OR. e\r\nf\0g", 20);
    // The length of 20 takes in the NUL in the middle and the literal's own closing NUL. The
    // double quote, CR, LF and both NULs go, which leaves 15 characters.
    const std::string safe = BezpiecznyString(typed);
    EXPECT_EQ(safe, "ab'c&d .OR. efg");
    // Evaluating the quoted text gives the same text back, so .OR. stayed inside the literal and
    // was not read as an operator.
    EXPECT_EQ(evaluate("\"" + safe + "\"").asText(), safe);
}

}  // namespace
}  // namespace kad
