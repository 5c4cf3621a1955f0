// The expression language: literals, operators with their xBase meaning, logic
// that stops early, IIf, lists, arrays, indexing, code blocks and their locals,
// and the errors a faulty or ill-typed text raises.
#include <gtest/gtest.h>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/CallStack.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "tests/macro/MacroFixture.h"

namespace kad::test {
namespace {

// Feeds small texts to evaluate(), compile() and compileBlock() and checks the value, the Error or
// the block that comes out. Tables pair a text with its wanted Value or genCode, and a loop runs
// the rows, naming the text of a row that fails. The fixture turns the exact flag off before each
// test, which the prefix comparisons rely on. Faulty texts go through failure(), which compiles
// and runs, or compileFailure(), which only compiles.
struct Case {
    const char* text;
    Value want;
};

TEST_F(MacroTest, ExpressionsEvaluateWithXbaseMeaning) {
    // Texts find dData by name, so the scope has to be open before the loop. The date makes the
    // arithmetic cross a leap day: 5 March 2024 less 5 days is 29 February.
    PrivateScope p{{"dData", Value(Date::fromYmd(2024, 3, 5))}};
    const Case cases[] = {
        {"1+2*3", Value(7)},
        {"(1+2)*3", Value(9)},
        {"10-4-3", Value(3)},
        {"2*3%4", Value(2)},
        {"-2*3", Value(-6)},
        {"- -2", Value(2)},
        {"7/2", Value(3.5)},
        {".5+1.25", Value(1.75)},
        {"\"ab\"+\"cd\"", Value("abcd")},
        {"'a\"b'", Value("a\"b")},
        {"dData+1", Value(Date::fromYmd(2024, 3, 6))},
        {"1+dData", Value(Date::fromYmd(2024, 3, 6))},
        {"dData-5", Value(Date::fromYmd(2024, 2, 29))},
        {"dData-(dData-10)", Value(10)},
        {"\"ABC\" = \"AB\"", Value(true)},
        {"\"AB\" = \"ABC\"", Value(false)},
        {"\"x\" = \"\"", Value(true)},
        {"\"ab\" == \"ab   \"", Value(false)},
        {"\"ab\" == \"ab\"", Value(true)},
        {"\"ABC\" != \"AB\"", Value(false)},
        {"3 # 4", Value(true)},
        {"3 <> 3", Value(false)},
        {"NIL = 1", Value(false)},
        {"NIL == NIL", Value(true)},
        {"1 < 2 .AND. 2 <= 2 .AND. 3 > 2 .AND. 3 >= 4", Value(false)},
        {"\"a\" $ \"bab\"", Value(true)},
        {"\"c\" $ \"bab\"", Value(false)},
        {"\"\" $ \"bab\"", Value(false)},
        {".T. .AND. .F.", Value(false)},
        {".F. .OR. .T.", Value(true)},
        {".NOT. .T.", Value(false)},
        {"!.F.", Value(true)},
        {"!1 == 2", Value(true)},
        {"1==1.AND.2==2", Value(true)},
        {".t. .and. .not. .f.", Value(true)},
        {"nil", Value()},
        {"IIf(.T., \"tak\", \"nie\")", Value("tak")},
        {"if(.F., 1, )", Value()},
        {"IIf(1 > 2, 1/0, 5)", Value(5)},
        {".F. .AND. 1/0 == 1", Value(false)},
        {".T. .OR. Brak()", Value(true)},
        {"(1, 2, 3)", Value(3)},
        {"{1,2,3}[2]", Value(2)},
        {"{{1,2},{3,4}}[2][1]", Value(3)},
        {"{1,,3}[2]", Value()},
        {"Len({1,2,3})", Value(3)},
        {"LEN({})", Value(0)},
        {"upper('abc')", Value("ABC")},
        {"{|x| x*2}:eval(21)", Value(42)},
        {"{|x| x*2}:EVAL(21)", Value(42)},
        {"{|a,b| b}:eval(1)", Value()},
        {"{|a| a}:eval(1, 2)", Value(1)},
        {"{|x| x := x + 1, x * 10}:eval(1)", Value(20)},
        {"{|x| {|y| x + y}}:eval(1):eval(2)", Value(3)},
        {"{||}:eval()", Value()},
        {"\"&x\"", Value("&x")},
    };
    // sameValue() also compares the kind, so a date that came back as a number would fail. Rows
    // with 1/0 or Brak() in a skipped part would raise here if that part were evaluated.
    for (const auto& c : cases) EXPECT_TRUE(sameValue(evaluate(c.text), c.want)) << c.text;
}

TEST_F(MacroTest, LiteralsHoldAnyByteButTheirDelimiter) {
    // The length is given because the text holds a zero byte, at which a plain C string would end:
    // 11 bytes with the two quotes, 9 without them.
    const std::string text("\"a\r\nb\0c|'&\"", 11);
    EXPECT_EQ(evaluate(text).asText(), std::string("a\r\nb\0c|'&", 9));
    EXPECT_EQ(evaluate("'zażółć'"_cp).asText(), "zażółć"_cp);
    EXPECT_EQ(evaluate("\"\"").asText(), "");
}

TEST_F(MacroTest, ExactOnComparesAsWithTheExactFlag) {
    CompileOptions on;
    on.textEq = TextEq::ExactOn;
    // ExactOn ignores trailing blanks but accepts no prefix: "ab   " equals "ab", while "ABC" =
    // "AB" is false here and true with the flag off.
    EXPECT_TRUE(evaluate("\"ab   \" = \"ab\"", on).asLogical());
    EXPECT_FALSE(evaluate("\"ab\" = \"abc\"", on).asLogical());
    EXPECT_FALSE(evaluate("\"ABC\" = \"AB\"", on).asLogical());
    EXPECT_FALSE(evaluate("\"ab  \" # \"ab\"", on).asLogical());
    // Plain texts follow the process-wide flag when it runs, not when compiled.
    const auto plain = compile("\"ABC\" = \"AB\"");
    EXPECT_TRUE(plain->evaluate().asLogical());
    // The compiled object stays the same and only the flag changes, so a comparison mode fixed at
    // compile time would still answer true below. TearDown() turns the flag off again.
    Settings::setExact(true);
    EXPECT_FALSE(plain->evaluate().asLogical());
}

TEST_F(MacroTest, BlockLocalsAreSharedByReference) {
    // Two blocks made by one call of the outer block share its parameter.
    const Value pair = evaluate("{|a| {{|| a := a + 1}, {|| a}}}:eval(1)");
    const ArrayRef& blocks = pair.asArray();
    // Each Eval of the first block adds 1 to the shared a, taking it from 1 to 2 to 3, and the
    // second block, which only reads it, must see 3. Elements count from 1.
    Eval(blocks->at(1));
    Eval(blocks->at(1));
    EXPECT_EQ(Eval(blocks->at(2)).asNumber(), 3);
    // A second call of the outer block has locals of its own.
    const Value other = evaluate("{|a| {|| a}}:eval(7)");
    EXPECT_EQ(Eval(other).asNumber(), 7);
    EXPECT_EQ(Eval(blocks->at(2)).asNumber(), 3);
}

TEST_F(MacroTest, BlockParametersShadowFieldsAndVariables) {
    EXPECT_EQ(evaluate("{|NAZWA| NAZWA}:eval(5)").asNumber(), 5);
    // Names ignore case: NAZWA := 6 writes the parameter nazwa, and the last expression of the
    // list gives the 6. The field of that name keeps its text.
    EXPECT_EQ(evaluate("{|nazwa| NAZWA := 6, nazwa}:eval(5)").asNumber(), 6);
    EXPECT_EQ(fields.field("NAZWA").asText(), "Kowalski Jan  ");
}

TEST_F(MacroTest, BlockFromTextKeepsItsText) {
    const Value b = evaluate("{|x| x + 1}");
    ASSERT_TRUE(b.isBlock());
    EXPECT_EQ(b.asBlock()->source(), "{|x| x + 1}");
    EXPECT_EQ((*b.asBlock())(Value(1)).asNumber(), 2);
}

TEST_F(MacroTest, RunawayBlockRecursionRaises) {
    // The block gets itself as its argument and calls itself without end. The recursion has to
    // stop in an Error that failure() can catch; exhausting the native stack would end the whole
    // test program.
    const auto e = failure("{|b| b:eval(b)}:eval({|b| b:eval(b)})");
    ASSERT_TRUE(e);
}

TEST_F(MacroTest, Var2CharOfNumbersReadsBackExactly) {
    // The comparison is exact, so Var2Char() must write enough digits: 2/3 cut to two decimals
    // would read back as 0.67, another number.
    for (double n : {0.0, -3.0, 1234.5, 0.1, 1e15, 2.0 / 3.0}) {
        const Value back = evaluate(Var2Char(Value(n)));
        EXPECT_EQ(back.asNumber(), n) << Var2Char(Value(n));
    }
    EXPECT_TRUE(evaluate(Var2Char(Value(true))).asLogical());
    EXPECT_FALSE(evaluate(Var2Char(Value(false))).asLogical());
    EXPECT_TRUE(evaluate(Var2Char(Value())).isNil());
}

struct Fault {
    const char* text;
    int genCode;
};

TEST_F(MacroTest, FaultyTextsRaiseTheirError) {
    PrivateScope p{{"dData", Value(Date::fromYmd(2024, 3, 5))}};
    const Fault cases[] = {
        {"1/0", EG_ZERODIV},
        {"5%0", EG_ZERODIV},
        {"\"a\" == 1", EG_ARG},
        {"\"a\" = 1", EG_ARG},
        {"\"a\" # 1", EG_ARG},
        {"\"a\" + 1", EG_ARG},
        {"dData + dData", EG_ARG},
        {"1 < \"a\"", EG_ARG},
        {"NIL < 1", EG_ARG},
        {"{1} < {2}", EG_ARG},
        {"1 $ \"a\"", EG_ARG},
        {"-\"a\"", EG_ARG},
        {".NOT. 1", EG_ARG},
        {".T. .AND. 1", EG_ARG},
        {"1 .OR. .T.", EG_ARG},
        {"IIf(1, 2, 3)", EG_ARG},
        {"{1,2}[3]", EG_BOUND},
        {"{1,2}[0]", EG_BOUND},
        {"{1,2}[-1]", EG_BOUND},
        {"\"abc\"[1]", EG_ARG},
        {"Brak()", EG_NOFUNC},
        {"brakZmiennej", EG_NOVAR},
        {"brakZmiennej := 1", EG_NOVAR},
        {"FIELD->BRAK", EG_NOVAR},
        {"NIEMA->NAZWA", EG_NOALIAS},
        {"1:foo", EG_NOMETHOD},
        {"1:foo := 2", EG_NOMETHOD},
        {"GOkno:brakMetody()", EG_NOMETHOD},
        {"Opcje:wersja := \"2\"", EG_READONLY},
        {"1e308", EG_SYNTAX},
    };
    for (const auto& c : cases) {
        // failure() covers both stages, so a text refused while compiling (1e308) and one that
        // fails while running (1/0) can share a table. The ASSERT must come first, since e is
        // empty when nothing was raised.
        const auto e = failure(c.text);
        ASSERT_TRUE(e) << c.text;
        EXPECT_EQ(e->genCode, c.genCode) << c.text << ": " << e->description;
    }
}

// `Name():New()` makes an object of a class: an unknown name there is a class,
// anywhere else a function.
TEST_F(MacroTest, AnUnknownNameIsCalledAClassWhereItMakesAnObject) {
    const struct {
        const char* text;
        std::string said;
    } cases[] = {
        {"Brak():New()", "Nieznana klasa: Brak"},
        {"Brak():new(1, 2)", "Nieznana klasa: Brak"},
        {"1 + Brak():New():nazwa", "Nieznana klasa: Brak"},
        {"Brak(1):New()", "Nieznana funkcja: Brak"},
        {"Brak():nazwa()", "Nieznana funkcja: Brak"},
        {"Brak()", "Nieznana funkcja: Brak"},
    };
    for (const auto& c : cases) {
        const auto e = failure(c.text);
        ASSERT_TRUE(e) << c.text;
        EXPECT_EQ(e->genCode, EG_NOFUNC) << c.text;
        EXPECT_EQ(e->description.rfind(c.said, 0), 0u) << c.text << ": " << e->description;
    }
}

TEST_F(MacroTest, MalformedTextsAreSyntaxErrors) {
    // A number of 400 digits is beyond the range of a double (about 1.8e308) and has to be
    // refused, not read as infinity. The string must outlive the table, which keeps only its
    // c_str().
    const std::string huge(400, '9');
    const char* cases[] = {"",      "   ",    "1 +",   "(1",      "1)",     "f(",       "{|x| x",  "'abc",
                           "1 2",   "a :=",   "1 := 2", "&1",     "\"a\"+&", ".X.",     "@x",      "x:",
                           "x->",   "IIf(.T.)", "IIf(.T., 1, 2, 3)", "{|a, a| a}", "()",   "{|x|}:eval(", "a[1",
                           "Upper('a') := 1", "{1,2}[1] :=", "f(a) b", "1.2.3", huge.c_str()};
    for (const char* text : cases) {
        const auto e = compileFailure(text);
        ASSERT_TRUE(e) << text;
        EXPECT_EQ(e->genCode, EG_SYNTAX) << text << ": " << e->description;
    }
}

TEST_F(MacroTest, ErrorsNameTheTextAndPosition) {
    // Positions count from 1 and point at the operator that failed: in "1 + 4/0" the slash is the
    // sixth character.
    const auto zero = failure("1 + 4/0");
    ASSERT_TRUE(zero);
    EXPECT_NE(zero->description.find("Dzielenie przez zero"_cp), std::string::npos) << zero->description;
    EXPECT_NE(zero->description.find("1 + 4/0"), std::string::npos);
    EXPECT_NE(zero->description.find("pozycja 6"_cp), std::string::npos);

    // The error points at the second literal, where a comma or a closing parenthesis should stand;
    // its opening quote is character 11.
    const auto syntax = compileFailure("Upper('a' 'b')");
    ASSERT_TRUE(syntax);
    EXPECT_NE(syntax->description.find("Błąd składni w wyrażeniu"_cp), std::string::npos) << syntax->description;
    EXPECT_NE(syntax->description.find("pozycja 11"_cp), std::string::npos) << syntax->description;

    const auto name = failure("1 + cBrak");
    ASSERT_TRUE(name);
    EXPECT_NE(name->description.find("cBrak"), std::string::npos);
    EXPECT_NE(name->description.find("pozycja 5"_cp), std::string::npos);
}

TEST_F(MacroTest, EvaluationIsAFrameOnTheCallStack) {
    ScopedFunction procName("TestProcName", [](Args&) { return Value(ProcName(0)); });
    EXPECT_EQ(evaluate("TestProcName()").asText(), "TESTPROCNAME()");
}

TEST_F(MacroTest, BlockFromPlainExpressionEvaluatesOnEachCall) {
    PrivateScope p{{"nLicznik", Value(0)}};
    // Compiling must not run the assignment: nLicznik starts at 0 and is 2 after the two calls,
    // one step for each.
    const BlockRef b = compileBlock("nLicznik := nLicznik + 1");
    (*b)();
    (*b)();
    EXPECT_EQ(findPrivate("nLicznik")->asNumber(), 2);
    // A text that is already a block literal gives that block, not a block returning it, so the
    // call yields the number 2 * 3 = 6.
    const BlockRef literal = compileBlock("{|x| x * 3}");
    EXPECT_EQ((*literal)(Value(2)).asNumber(), 6);
}

}  // namespace
}  // namespace kad::test
