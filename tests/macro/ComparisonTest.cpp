// Text comparison as an xBase programmer knows it: with EXACT off every one of
// = != < <= > >= compares over the right operand's length, with EXACT on all of
// them ignore trailing blanks, and == is exact either way.
#include <gtest/gtest.h>

#include <string>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Settings.h"
#include "platform/text/Literal.h"
#include "tests/macro/MacroFixture.h"

namespace kad::test {
namespace {

// The operators in the order of the answer letters below.
const char* const kOperators[] = {"=", "!=", "<", "<=", ">", ">="};

// Only three verdict strings make sense: TFFTFT for equal, FTTTFF for less and FTFFTT for greater.
// Any other mix of letters would be a contradiction between operators, so a typing slip in a new
// row is easy to spot.
struct Pair {
    std::string left;
    std::string right;
    const char* exactOff;  // T or F for = != < <= > >= in turn
    const char* exactOn;
};

// Each comparison is built as macro text and evaluated, with quoteLiteral turning both operands
// into literals. Letters are appended in the order of kOperators, so reordering that array means
// rewriting the verdict strings of every row.
std::string answers(const std::string& left, const std::string& right, const CompileOptions& options = {}) {
    std::string out;
    for (const char* op : kOperators)
        out += evaluate(quoteLiteral(left) + " " + op + " " + quoteLiteral(right), options).asLogical() ? 'T' : 'F';
    return out;
}

TEST_F(MacroTest, TextComparisonIsOneRuleForAllSixOperators) {
    const Pair pairs[] = {
        {"ABCD", "ABC", "TFFTFT", "FTFFTT"},
        {"ABC", "ABCD", "FTTTFF", "FTTTFF"},
        {"ABC", "ABC", "TFFTFT", "TFFTFT"},
        {"ABC  ", "ABC", "TFFTFT", "TFFTFT"},
        {"ABC", "ABC  ", "FTTTFF", "TFFTFT"},
        {"AB C", "AB", "TFFTFT", "FTFFTT"},
        {"ABC", "", "TFFTFT", "FTFFTT"},
        {"", "ABC", "FTTTFF", "FTTTFF"},
        {"", "", "TFFTFT", "TFFTFT"},
        {"   ", "", "TFFTFT", "TFFTFT"},
        {"ABD", "ABC", "FTFFTT", "FTFFTT"},
        {"ABB", "ABCD", "FTTTFF", "FTTTFF"},
        {"ABD", "ABCD", "FTFFTT", "FTFFTT"},
        {"Łódź"_cp, "Lublin", "FTFFTT", "FTFFTT"},
        {"Łódź"_cp, "Łó"_cp, "TFFTFT", "FTFFTT"},
        {"Łó"_cp, "Łódź"_cp, "FTTTFF", "FTTTFF"},
    };
    CompileOptions exactOn;
    exactOn.textEq = TextEq::ExactOn;
    for (const auto& p : pairs) {
        SCOPED_TRACE("\"" + p.left + "\" vs \"" + p.right + "\"");
        // The same text with the same options runs under both settings, so a compiled comparison
        // that kept the EXACT value of its first run would fail the last check. The middle check
        // asks for ExactOn while the setting is still off, which shows that the option overrides
        // it.
        Settings::setExact(false);
        EXPECT_EQ(answers(p.left, p.right), p.exactOff);
        EXPECT_EQ(answers(p.left, p.right, exactOn), p.exactOn);
        Settings::setExact(true);
        EXPECT_EQ(answers(p.left, p.right), p.exactOn);
    }
}

TEST_F(MacroTest, ExactEqualityAndTheOtherSpellingsOfNotEqual) {
    struct Case {
        const char* text;
        bool off;
        bool on;
    };
    // With EXACT off 'ABCD' # 'ABC' compares three characters, finds them equal and is false; with
    // it on the fourth character counts and it is true. 'ABC' # 'ABC  ' goes the other way: the
    // right side is five long, and its blanks are ignored only with EXACT on.
    const Case cases[] = {
        {"'ABC' == 'ABC'", true, true},
        {"'ABCD' == 'ABC'", false, false},
        {"'ABC' == 'ABC  '", false, false},
        {"'ABCD' # 'ABC'", false, true},
        {"'ABCD' <> 'ABC'", false, true},
        {"'ABC' # 'ABC  '", true, false},
        {"2 <= 1", false, false},
        {"NIL = NIL", true, true},
        {"NIL != 'a'", true, true},
        {"Date() >= Date()", true, true},
        {".F. < .T.", true, true},
    };
    for (const auto& c : cases) {
        Settings::setExact(false);
        EXPECT_EQ(evaluate(c.text).asLogical(), c.off) << c.text;
        Settings::setExact(true);
        EXPECT_EQ(evaluate(c.text).asLogical(), c.on) << c.text << " (EXACT on)";
    }
}

}  // namespace
}  // namespace kad::test
