// Var2Char: the fixed text form of every kind of value, and for numbers the
// promise the macro compiler builds on: the text reads back as the very same
// double, with no blanks, exponent or trailing ".0".
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// Checks the text form of each kind of value by table, then numbers by reading their text back.
// The bits are compared because == would take 0.0 and -0.0 for the same number.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Var2Char, FormsOfEveryKind) {
    struct Case {
        Value v;
        std::string expected;
    };
    // Texts come out unchanged, trailing blanks and quotes included, and get no quotes inside an
    // array either. The date rows are written for dd.mm.yyyy.
    const Case cases[] = {
        {Value(), "NIL"},
        {Value(true), ".T."},
        {Value(false), ".F."},
        {Value("abc  "), "abc  "},
        {Value(""), ""},
        {Value("\"'&\r\n"), "\"'&\r\n"},
        {Value::memo("notatka"), "notatka"},
        {Value("żółw"_cp), "żółw"_cp},
        {Value(0), "0"},
        {Value(-0.0), "0"},
        {Value(-3), "-3"},
        {Value(1234.5), "1234.5"},
        {Value(0.1), "0.1"},
        {Value(1e15), "1000000000000000"},
        {Value(1e-7), "0.0000001"},
        {Value(-2.5e-5), "-0.000025"},
        {Value(Date::fromYmd(2024, 3, 5)), "05.03.2024"},
        {Value(Date()), "  .  .    "},
        {Value(makeArray()), "{}"},
        {Value(makeArray({1, "a", makeArray({Value(), true})})), "{1, a, {NIL, .T.}}"},
        {Value(std::make_shared<Error>("x")), "Error"},
        {Value(makeBlock([](Args&) { return Value(1); }, "{||1}")), "{||...}"},
    };
    for (const Case& c : cases) EXPECT_EQ(Var2Char(c.v), c.expected);
}

// The inner meeting with the same array is written as {...}, since following it again would never
// end.
TEST(Var2Char, AnArrayThatHoldsItselfEnds) {
    auto a = makeArray({1});
    a->add(a);
    EXPECT_EQ(Var2Char(a), "{1, {...}}");
    a->items().clear();  // break the cycle so the array is freed
}

TEST(Var2Char, NumbersReadBackAsTheSameDouble) {
    // The neighbours from nextafter differ from 1.0 and 0.1 by one last bit, so a text rounded too
    // early would read back as the wrong double. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, so the literal itself is already rounded.
    const double cases[] = {
        0, -3, 1234.5, 0.1, 1e15, 0.1 + 0.2, 1.0 / 3, -2.0 / 3, 123456789.123456789, 9007199254740993.0,
        1e300, -1e308, DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min(), 5e-324, 1e-7, 2.675,
        4.35, 0.3, 100, 1e21, 1e22, 123e-20, std::nextafter(1.0, 2.0), std::nextafter(0.1, 0.0),
    };
    for (double n : cases) {
        const std::string text = Var2Char(n);
        EXPECT_EQ(text.find_first_of("eE +"), std::string::npos) << text;
        // The size is tested first because for a one-character text such as "0" the subtraction
        // would wrap and compare would throw.
        EXPECT_FALSE(text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0) << text;
        // Zero of either sign is written "0", so it must read back as positive zero.
        EXPECT_TRUE(sameBits(Val(text), n == 0 ? 0.0 : n)) << text;
        EXPECT_TRUE(sameBits(std::strtod(text.c_str(), nullptr), n == 0 ? 0.0 : n)) << text;
    }
}

// 0.1 + 0.2 needs all 17 digits to differ from 0.3, while 16 are enough for 1.0 / 3.
TEST(Var2Char, NumbersUseTheShortestDigits) {
    EXPECT_EQ(Var2Char(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(Var2Char(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(Var2Char(1e22), "10000000000000000000000");
    EXPECT_EQ(Var2Char(-27.0), "-27");
}

// The name is found in any letter case, and a missing argument reads as NIL.
TEST(Var2Char, AnswersByName) {
    EXPECT_EQ(callFunction("var2char", 1.5).asText(), "1.5");
    EXPECT_EQ(callFunction("VAR2CHAR").asText(), "NIL");
}

}  // namespace
}  // namespace kad
