// How a number shows as an xBase programmer writes it: the decimals and integer
// columns a literal, Val(), a date part, Round/Int and the operators give it,
// as Str() without a width, the Pad functions, Transform with no template and
// Var2Char show them; Str() widening to 20 columns before asterisks; and
// Str(n, w, d) as it always was. Each case is an expression and its text.
#include <gtest/gtest.h>

#include <string>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/Var2Char.h"

namespace kad {
namespace {

class NumberForm : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::setDecimals(2);
        Settings::setDateFormat("dd.mm.yyyy");
    }
    void TearDown() override { Settings::setDecimals(2); }
};

struct Case {
    const char* expression;
    const char* expected;
};

void expectTexts(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) EXPECT_EQ(evaluate(c->expression).toText("(not a text)"), c->expected) << c->expression;
}

TEST_F(NumberForm, StrWithoutAWidthShowsTheNumbersOwnDecimalsAndColumns) {
    const Case cases[] = {
        {"Str(1.2345)", "1.2345"},
        {"Str(150.245)", "150.245"},
        {"Str(1.20)", "1.20"},
        {"Str(.5)", "0.5"},
        {"Str(-1.5)", "-1.5"},
        {"Str(5)", "         5"},
        {"Str(-3)", "        -3"},
        {"Str(0)", "         0"},
        {"Str(12345678901.0)", "12345678901.0"},
        // wider than ten columns: widened up to 20, then asterisks
        {"Str(50000000000)", "50000000000"},
        {"Str(-5000000000)", "-5000000000"},
        {"Str(10000000000000000000)", "10000000000000000000"},
        {"Str(100000000000000000000)", "********************"},
        {"Str(100000000000000000000 + 0.5)", "**********************"},
        // a width given: exactly as before
        {"Str(1.2345, 10, 2)", "      1.23"},
        {"Str(1.2345, 5)", "    1"},
        {"Str(150.245, 6, 1)", " 150.2"},
        {"Str(50000000000, 10)", "**********"},
        {"Str(1.5, , 3)", "         1.500"},
    };
    expectTexts(std::begin(cases), std::end(cases));
}

TEST_F(NumberForm, OperatorsGiveTheDecimalsOfXBase) {
    const Case cases[] = {
        {"Str(1.5 + 1.25)", "         2.75"},   // + and -: the larger
        {"Str(1.10 + 1)", "         2.10"},
        {"Str(3.125 - 1.5)", "         1.625"},
        {"Str(0.1 + 0.2)", "         0.3"},
        {"Str(2 + 3)", "         5"},
        {"Str(100.2 * 200.12)", "     20052.024"},  // *: the sum
        {"Str(1.5 * 2)", "         3.0"},
        {"Str(2 * 3)", "         6"},
        {"Str(10 / 4)", "         2.50"},  // / and %: SET DECIMALS
        {"Str(10 / 2)", "         5.00"},
        {"Str(1.2345 / 1)", "         1.23"},
        {"Str(7 % 3)", "         1.00"},
        {"Str(-(2.125))", "-2.125"},
        {"Str((1.5 + 1.25) * 2)", "         5.50"},
    };
    expectTexts(std::begin(cases), std::end(cases));
}

TEST_F(NumberForm, FunctionsFixTheirResultsForm) {
    const Case cases[] = {
        {"Str(Val(\"1.2345\"))", "1.2345"},
        {"Str(Val(\"12\"))", "12"},
        {"Str(Val(\"  -3.50\"))", "-3.50"},
        {"Str(Val(Chr(10) + \"12\"))", "12"},
        {"Str(Val(Chr(13) + Chr(9) + \" 7.5\"))", "7.5"},
        {"Str(Year(SToD(\"20260315\")))", " 2026"},
        {"Str(Month(SToD(\"20260315\")))", "  3"},
        {"Str(Day(SToD(\"20260315\")))", " 15"},
        {"Str(Year(SToD(\"\")))", "    0"},
        {"Str(Round(2.345, 2))", "         2.35"},
        {"Str(Round(1234.5678, 0))", "      1235"},
        {"Str(Round(1234.5678, -2))", "      1200"},
        {"Str(Int(7.9))", "7"},
        {"Str(Int(10 / 3))", "         3"},
        {"Str(Abs(-2.25))", "2.25"},
        {"Str(Mod(7, 3))", "         1.00"},
        {"Str(Max(1.5, 2.25))", "2.25"},
        {"Str(Ceiling(1.5))", "         2"},
        {"StrZero(1.25)", "1.25"},
        {"StrZero(5)", "0000000005"},
    };
    expectTexts(std::begin(cases), std::end(cases));
}

TEST_F(NumberForm, PadTransformAndVar2CharShowTheSameDecimals) {
    const Case cases[] = {
        {"PadL(1.2345, 8)", "  1.2345"},
        {"PadR(150.245, 9, \"*\")", "150.245**"},
        {"PadC(10 / 4, 8)", "  2.50  "},
        {"PadL(5, 3)", "  5"},
        {"Transform(1.2345, \"\")", "1.2345"},
        {"Transform(100.2 * 200.12, \"\")", "     20052.024"},
        {"Var2Char(1.2345)", "1.2345"},
        {"Var2Char(1.20)", "1.20"},
        {"Var2Char(1 / 3)", "0.33"},
        {"Var2Char(-1.5 * 2)", "-3.0"},
        {"Var2Char(Val(\"0012.500\"))", "12.500"},
        {"Var2Char({1.50, 2})", "{1.50, 2}"},
    };
    expectTexts(std::begin(cases), std::end(cases));
}

TEST_F(NumberForm, SetDecimalsAppliesWhenTheDivisionIsMade) {
    Settings::setDecimals(4);
    const Value third = evaluate("1 / 3");
    EXPECT_EQ(Str(third), "         0.3333");
    Settings::setDecimals(2);
    EXPECT_EQ(Str(third), "         0.3333") << "the quotient keeps the decimals it was made with";
    EXPECT_EQ(evaluate("Str(1 / 3)").toText(), "         0.33");
}

TEST_F(NumberForm, TheFormTravelsBesideTheValueAndChangesNoComparison) {
    EXPECT_TRUE(evaluate("1.50 == 1.5").toLogical());
    EXPECT_TRUE(evaluate("Val(\"2.000\") = 2").toLogical());
    EXPECT_TRUE(exactEquals(Value::number(1.5, 4, 3), Value(1.5)));
    EXPECT_EQ(compare(Value::number(1.5, 4), Value(1.25)), 1);
    // A plain double keeps the old default form: none for whole, SET DECIMALS for a fraction.
    EXPECT_EQ(Str(Value(2.0)), "         2");
    EXPECT_EQ(Str(Value(0.5)), "         0.50");
    EXPECT_EQ(Str(Value::number(1.2345, 4, 5)), "    1.2345");
    EXPECT_EQ(Str(Value::number(-12.5, 1, 2)), "-12.5") << "the sign widens a field's columns";
}

}  // namespace
}  // namespace kad
