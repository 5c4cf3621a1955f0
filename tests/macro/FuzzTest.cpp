// Hostile and broken input: random token soup, every truncation of real texts and
// very deep nesting must end in a value or an Error, never a crash or a hang,
// while a long flat chain is no nesting at all.
// They run with calls, sends and assignment refused, so no host code is reached.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/MemVars.h"
#include "tests/macro/MacroFixture.h"

namespace kad::test {
namespace {

CompileOptions sealed() {
    CompileOptions o;
    o.allowedCalls = std::vector<std::string>{};
    o.noAssign = true;
    o.noSends = true;
    return o;
}

// 1 when the text evaluated, 0 when it raised.
int tryText(const std::string& text) {
    try {
        evaluate(text, sealed());
        return 1;
    } catch (const Error&) {
        return 0;
    }
}

TEST_F(MacroTest, RandomTokenSoupNeverCrashes) {
    const char* pieces[] = {"1",   "2.5", "\"a\"", "'b'", "\"", "'",  "(",     ")",     "{",    "}",    "[",   "]",
                            "|",   ",",   ":",     ":=",  "->", "+",  "-",     "*",     "/",    "%",    "=",   "==",
                            "!=",  "<>",  "#",     "<",   "<=", ">",  ">=",    "$",     ".AND.", ".OR.", ".NOT.", "!",
                            ".T.", ".F.", "NIL",   "x",   "NAZWA", "FIELD", "IIf", "&",  ".",    " ",    "\r\n", "\0",
                            "{|a|", "a"};
    std::mt19937 rng(20240305);
    int evaluated = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        const int n = 1 + static_cast<int>(rng() % 16);
        for (int k = 0; k < n; ++k) {
            const char* p = pieces[rng() % (sizeof pieces / sizeof *pieces)];
            text += *p ? std::string(p) : std::string(1, '\0');
        }
        evaluated += tryText(text);
    }
    // Some of the soup is valid, so the evaluator ran as well as the parser.
    EXPECT_GT(evaluated, 20);
}

TEST_F(MacroTest, EveryTruncationOfRealTextsEnds) {
    const std::string texts[] = {
        "(Left(AllTrim(Lower(NAZWA)),3) == \"kow\")",
        "{|a,b| a := b + 1, IIf(a > 2, {1, {2}}[1], NIL)}:eval(1, 2)",
        "(FIELD->REJESTR==2 .OR. FIELD->REJESTR==5) .AND. .NOT. KONTRAH->STAN # 0",
        "StawkiVAT():FieldNetto(4, EwidencjaVat():dataVat())",
        "\"a\"+'b\"c'+\"\r\n\"",
    };
    for (const auto& t : texts)
        for (std::size_t n = 0; n <= t.size(); ++n) tryText(t.substr(0, n));
    SUCCEED();
}

TEST_F(MacroTest, DeepNestingIsASyntaxError) {
    const std::size_t depth = 100000;
    const std::string deep[] = {
        std::string(depth, '(') + "1" + std::string(depth, ')'),
        std::string(depth, '-') + "1",
        std::string(depth, '!') + ".T.",
        std::string(depth, '{'),
    };
    for (const auto& t : deep) {
        const auto e = compileFailure(t);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->genCode, EG_SYNTAX);
    }
    // Nesting to the right is real depth, however it is written.
    std::string right;
    for (std::size_t i = 0; i < depth; ++i) right += "1-(";
    right += "1" + std::string(depth, ')');
    const auto e = compileFailure(right);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->genCode, EG_SYNTAX);
    // An ordinary long text is no problem.
    std::string sum = "0";
    for (int i = 0; i < 100; ++i) sum += "+1";
    EXPECT_EQ(evaluate(sum).asNumber(), 100);
}

TEST_F(MacroTest, FlatChainOfThousandsOfOperandsCompilesAndKeepsItsMeaning) {
    std::string codes = "KOD='A0'";
    for (int i = 1; i < 5000; ++i) codes += " .OR. KOD='A" + std::to_string(i) + "'";
    Publics::set("KOD", Value("A4999"));
    EXPECT_TRUE(evaluate(codes, sealed()).asLogical());
    Publics::set("KOD", Value("B"));
    EXPECT_FALSE(evaluate(codes, sealed()).asLogical());
    Publics::release("KOD");
    std::string sum = "0";
    for (int i = 0; i < 100000; ++i) sum += "+1";
    EXPECT_EQ(evaluate(sum, sealed()).asNumber(), 100000);
    // Chains fold from the left whatever the operators, parentheses on the left included.
    const std::pair<const char*, Value> cases[] = {
        {"1-2-3", Value(-4)},           {"(1-2)-3", Value(-4)},          {"1-(2-3)", Value(2)},
        {"100/10/5", Value(2)},         {"2*3+4*5-6/2", Value(23)},      {"(1+2)*3-4", Value(5)},
        {"1+2=3 .AND. 2<3", Value(true)}, {".F. .OR. .F. .OR. .T.", Value(true)},
        {".T. .AND. .T. .AND. .F.", Value(false)}, {".T. .OR. 1 .OR. 2", Value(true)},
        {".F. .AND. 1 .AND. 2", Value(false)}, {".F. .OR. .T. .AND. .F.", Value(false)},
        {"'a'+'b'+\"c\"", Value("abc")},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(evaluate(text, sealed()), value) << text;
    // A wrong operand in the middle of a chain is still reported at its own operator.
    const auto wrong = guarded([] { evaluate(".F. .OR. .F. .OR. 1", sealed()); });
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->genCode, EG_ARG);
    EXPECT_EQ(wrong->subCode, 1079);
}

}  // namespace
}  // namespace kad::test
