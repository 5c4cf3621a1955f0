// The text functions over 852 bytes, emptiness, ValType and the three text
// comparisons, with the edge cases the system meets: counts beyond the text,
// negative starts, codes outside a byte, Polish letters, and lenient arguments
// when a function is called by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/ErrorNumbers.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// Switches the exact flag for one test and restores it.
class ExactScope {
public:
    // The initializer list reads the old flag before the body sets the new one; the other way
    // round the destructor would restore the wrong value.
    explicit ExactScope(bool on) : saved_(Settings::exact()) { Settings::setExact(on); }
    // Runs however the test ends, so a failed check cannot leave the flag changed for the tests
    // that follow.
    ~ExactScope() { Settings::setExact(saved_); }

private:
    bool saved_;
};

TEST(StdText, SubstringsClampToTheText) {
    struct Case {
        std::string got, expected;
    };
    // A start of 0 reads as 1 and a negative one counts from the end: -2 in "abcdef" begins at e,
    // while -10 goes no further back than the first letter. A start past the end, or a count of 0
    // or less, gives an empty text, and a count too large stops at the end.
    const Case cases[] = {
        {SubStr("abcdef", 2, 3), "bcd"},
        {SubStr("abcdef", 4), "def"},
        {SubStr("abcdef", 0, 2), "ab"},
        {SubStr("abcdef", -2), "ef"},
        {SubStr("abcdef", -10, 2), "ab"},
        {SubStr("abcdef", 7), ""},
        {SubStr("abcdef", 2, 0), ""},
        {SubStr("abcdef", 2, -1), ""},
        {SubStr("abcdef", 5, 100), "ef"},
        {Left("abc", 2), "ab"},
        {Left("abc", 10), "abc"},
        {Left("abc", -1), ""},
        {Right("abc", 2), "bc"},
        {Right("abc", 10), "abc"},
        {Right("abc", 0), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(StdText, LenCountsBytesOfTextsAndElementsOfArrays) {
    EXPECT_EQ(Len("abc"), 3u);
    // Each of the six letters is one byte in page 852; the same word in UTF-8 would count 10.
    EXPECT_EQ(Len(std::string("zażółć"_cp)), 6u);
    EXPECT_EQ(Len(Value(makeArray({1, 2}))), 2u);
    // NIL counts as length 0, while a number has no length and raises an error.
    EXPECT_EQ(Len(Value()), 0u);
    EXPECT_THROW(Len(Value(5)), Error);
}

TEST(StdText, AtFindsTheFirstOccurrence) {
    EXPECT_EQ(At("b", "abcb"), 2u);
    EXPECT_EQ(At("cb", "abcb"), 3u);
    EXPECT_EQ(At("x", "abc"), 0u);
    // An empty search text counts as not found, unlike std::string::find, which finds it at the
    // very start.
    EXPECT_EQ(At("", "abc"), 0u);
    EXPECT_EQ(At("abcd", "abc"), 0u);
}

TEST(StdText, StrTranReplacesEveryOccurrence) {
    EXPECT_EQ(StrTran("a-b-c", "-", "+"), "a+b+c");
    EXPECT_EQ(StrTran("a-b-c", "-"), "abc");
    EXPECT_EQ(StrTran("aaaa", "aa", "a"), "aa");  // no rescan of what was inserted
    // An empty search text would match everywhere, so the text comes back unchanged.
    EXPECT_EQ(StrTran("abc", "", "x"), "abc");
    EXPECT_EQ(StrTran("a\"b\"", "\"", "\"\""), "a\"\"b\"\"");
    // The last two arguments are the first occurrence to replace and how many: only the second
    // point goes. A count of 0, on the next line, replaces none.
    EXPECT_EQ(StrTran("a.a.a.a", ".", "", 2, 1), "a.aa.a");
    EXPECT_EQ(StrTran("a.a.a", ".", "", 1, 0), "a.a.a");
}

// As in xBase: from the front blanks, TAB, CR and LF go; from the end blanks only.
TEST(StdText, TrimmingTakesWhiteSpaceFromTheFrontAndBlanksFromTheEnd) {
    struct Case {
        const char* text;
        const char* ltrim;
        const char* rtrim;
        const char* alltrim;
    };
    // The last character decides at the end: in "x \t" the TAB also protects the blank before it,
    // whereas "x\t  " loses its blanks and keeps the TAB. So "  \t  " is emptied from the front
    // but keeps "  \t" when trimmed from the end. A vertical tab is not among the characters
    // removed.
    const Case cases[] = {
        {"  a b  ", "a b  ", "  a b", "a b"},
        {"\t12", "12", "\t12", "12"},
        {"\r\n 12", "12", "\r\n 12", "12"},
        {" \t\r\n x \t", "x \t", " \t\r\n x \t", "x \t"},
        {"x\r\n", "x\r\n", "x\r\n", "x\r\n"},
        {"x\t  ", "x\t  ", "x\t", "x\t"},
        {"\t\n", "", "\t\n", ""},
        {"  \t  ", "", "  \t", ""},
        {"    ", "", "", ""},
        {"", "", "", ""},
        {"\va", "\va", "\va", "\va"},
    };
    for (const auto& c : cases) {
        // Names the case in the message of whichever of the six checks below fails.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LTrim(c.text), c.ltrim);
        EXPECT_EQ(RTrim(c.text), c.rtrim);
        // Trim works on the end only, just as RTrim does; AllTrim is the one that takes both
        // sides.
        EXPECT_EQ(Trim(c.text), c.rtrim);
        EXPECT_EQ(AllTrim(c.text), c.alltrim);
        EXPECT_EQ(callFunction("AllTrim", c.text).asText(), c.alltrim);
        EXPECT_EQ(callFunction("LTrim", c.text).asText(), c.ltrim);
    }
}

TEST(StdText, PaddingFillsOrCutsToTheWidth) {
    EXPECT_EQ(PadR("ab", 4), "ab  ");
    EXPECT_EQ(PadL("ab", 4, '*'), "**ab");
    // Three blanks are left over for two sides; the odd one goes to the right.
    EXPECT_EQ(PadC("ab", 5), " ab  ");
    EXPECT_EQ(PadC("ab", 6, '-'), "--ab--");
    EXPECT_EQ(PadR("abcdef", 3), "abc");
    // Cutting keeps the front in all three functions, so PadL gives "abc" and not "def".
    EXPECT_EQ(PadL("abcdef", 3), "abc");
    EXPECT_EQ(PadC("abcdef", 3), "abc");
    EXPECT_EQ(PadR("ab", 0), "");
    EXPECT_EQ(PadL("ab", -3), "");
    EXPECT_EQ(Replicate("ab", 3), "ababab");
    EXPECT_EQ(Replicate("ab", 0), "");
    EXPECT_EQ(Replicate("", 5), "");
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(-1), "");
}

TEST(StdText, AbsurdlyLongResultsRaiseInsteadOfExhaustingMemory) {
    // The plus turns each lambda into a plain function pointer. The list needs one element type,
    // and three lambdas would have three. Each call asks for at least 2 to the power 40
    // characters, so the error has to come before the memory is requested.
    for (auto fn : {+[] { Replicate("abc", 1L << 40); }, +[] { Space(1L << 40); }, +[] { PadR("a", 1L << 40); }}) {
        try {
            fn();
            // Reached only if the call returns, which would otherwise pass unnoticed. A
            // std::bad_alloc is not caught below and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.genCode, EG_STROVERFLOW);
        }
    }
}

TEST(StdText, AscAndChrCoverOneByteAndNothingElse) {
    EXPECT_EQ(Asc("A"), 65);
    EXPECT_EQ(Asc(""), 0);
    EXPECT_EQ(Asc("ż"_cp), 0xBE);
    EXPECT_EQ(Chr(65), "A");
    // The expected text is built with a length because a literal holding only a zero byte would be
    // read as empty.
    EXPECT_EQ(Chr(0), std::string(1, '\0'));
    EXPECT_EQ(Chr(255), "\xFF");
    // Codes outside 0 to 255 give an empty text and are not wrapped to a byte: 256 would otherwise
    // turn into code 0, and 65536 + 13 into a carriage return.
    EXPECT_EQ(Chr(256), "");
    EXPECT_EQ(Chr(-1), "");
    EXPECT_EQ(Chr(65536 + 13), "");  // a function key is no letter
    // The fraction is cut off, so 65.7 acts as 65; rounding would give "B".
    EXPECT_EQ(callFunction("chr", 65.7).asText(), "A");
    EXPECT_EQ(callFunction("chr", 1e300).asText(), "");
}

TEST(StdText, CaseAndClassesKnowThePolishLetters) {
    EXPECT_EQ(Upper("zażółć gęślą jaźń"_cp), "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"_cp);
    EXPECT_EQ(Lower("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"_cp), "zażółć gęślą jaźń"_cp);
    // Only the first character decides, which is why "5a" passes and "a5" does not; an empty text
    // has none and is false in both functions.
    EXPECT_TRUE(IsDigit("5a"));
    EXPECT_FALSE(IsDigit("a5"));
    EXPECT_TRUE(IsAlpha("ła"_cp));
    EXPECT_TRUE(IsAlpha("Ź"_cp));
    EXPECT_FALSE(IsAlpha("1"));
    EXPECT_FALSE(IsDigit(""));
    EXPECT_FALSE(IsAlpha(""));
}

TEST(StdText, EmptinessTable) {
    // Each kind has its own empty value; for texts that covers white space of several sorts, TAB,
    // CR and LF included.
    const Value empty[] = {Value(), Value(""), Value("\t \r\n"), Value(0), Value(false), Value(Date()),
                           Value(makeArray())};
    for (const Value& v : empty) EXPECT_TRUE(Empty(v)) << ValType(v);
    // An array counts by its length, so one that holds a single NIL is not empty. -0.5 is not
    // empty either, so a number is not cut to its whole part first.
    const Value full[] = {Value("a"), Value(" a "), Value(1), Value(-0.5), Value(true),
                          Value(Date::fromYmd(2024, 1, 1)), Value(makeArray({Value()})),
                          Value(std::make_shared<Error>("x")), Value(makeBlock([](Args&) { return Value(); }))};
    for (const Value& v : full) EXPECT_FALSE(Empty(v)) << ValType(v);
    // Without an argument the function sees NIL, which is empty.
    EXPECT_TRUE(callFunction("EMPTY").asLogical());
}

TEST(StdText, ValTypeLetters) {
    struct Case {
        Value v;
        const char* letter;
    };
    // A memo holds text yet reports its own letter, and an empty date still reports D.
    const Case cases[] = {
        {Value(), "U"},
        {Value(true), "L"},
        {Value(1.5), "N"},
        {Value("x"), "C"},
        {Value::memo("x"), "M"},
        {Value(Date()), "D"},
        {Value(makeArray()), "A"},
        {Value(std::make_shared<Error>("x")), "O"},
        {Value(makeBlock([](Args&) { return Value(); })), "B"},
    };
    for (const Case& c : cases) EXPECT_EQ(ValType(c.v), c.letter);
}

TEST(StdText, ExactEqualityCountsTrailingBlanks) {
    EXPECT_FALSE(exactEquals(Value("ab"), Value("ab   ")));
    EXPECT_TRUE(exactEquals(Value("ab"), Value("ab")));
    EXPECT_TRUE(exactEquals(Value("ab"), Value::memo("ab")));  // the memo bit is not compared
}

TEST(StdText, PlainEqualityWithExactOffComparesOverTheRightOperand) {
    ExactScope off(false);
    // Only as many characters as the right operand has are compared, so the result depends on the
    // order: "ABC" equals "AB" but not the reverse, and an empty right operand equals any text.
    EXPECT_TRUE(plainEquals(Value("ABC"), Value("AB")));
    EXPECT_FALSE(plainEquals(Value("AB"), Value("ABC")));
    EXPECT_TRUE(plainEquals(Value("x"), Value("")));
    // The blanks on the right count towards the length compared, and "ab" has nothing to set
    // against them.
    EXPECT_FALSE(plainEquals(Value("ab"), Value("ab   ")));
}

TEST(StdText, PlainEqualityWithExactOnIgnoresTrailingBlanksOnly) {
    ExactScope on(true);
    // The flag now requires whole texts to agree, apart from blanks at the end; the beginning
    // alone, as in "abc" and "ab", no longer suffices.
    EXPECT_TRUE(plainEquals(Value("ab   "), Value("ab")));
    EXPECT_FALSE(plainEquals(Value("ab"), Value("abc")));
    EXPECT_FALSE(plainEquals(Value("abc"), Value("ab")));
    EXPECT_TRUE(equalsIgnoringTrailingBlanks(Value("ab"), Value("ab  ")));
}

TEST(StdText, ValuesOfDifferentKindsAreUnequalWithoutAnError) {
    EXPECT_FALSE(exactEquals(Value("a"), Value(1)));
    EXPECT_FALSE(plainEquals(Value("1"), Value(1)));
    EXPECT_FALSE(exactEquals(Value(), Value(false)));
    // Both values are empty in the sense of Empty, but their kinds differ, and that decides.
    EXPECT_FALSE(Value(0) == Value(Date()));
}

TEST(StdText, FunctionsByNameReadMissingArgumentsAsDefaults) {
    EXPECT_EQ(callFunction("substr", "abcdef", 3).asText(), "cdef");
    // NIL in the place of the start reads as if it had been left out, so the text is taken from
    // its first character.
    EXPECT_EQ(callFunction("SUBSTR", "abcdef", Value(), 2).asText(), "ab");
    EXPECT_EQ(callFunction("Left").asText(), "");
    EXPECT_EQ(callFunction("len", "abc").asNumber(), 3);
    EXPECT_EQ(callFunction("len", makeArray({1, 2})).asNumber(), 2);
    EXPECT_EQ(callFunction("len").asNumber(), 0);
    EXPECT_EQ(callFunction("StrTran", "a-b", "-").asText(), "ab");
    // A number is turned into its bare digits before padding. The ten-wide form of Str, cut to
    // three places, would leave only blanks.
    EXPECT_EQ(callFunction("padl", 5, 3).asText(), "  5");
    EXPECT_EQ(callFunction("padr", "ab", 4, "*").asText(), "ab**");
    // An empty fill text gives nothing to pad with, so the blank is used.
    EXPECT_EQ(callFunction("padc", "ab", 4, "").asText(), " ab ");
    EXPECT_EQ(callFunction("upper", "ąę"_cp).asText(), "ĄĘ"_cp);
    EXPECT_EQ(callFunction("trim", "a ").asText(), "a");
    EXPECT_EQ(callFunction("rtrim", "a ").asText(), "a");
    EXPECT_EQ(callFunction("valtype", 1).asText(), "N");
    EXPECT_EQ(callFunction("iif", true, 1, 2).asNumber(), 1);
    // Without a third argument a false condition gives NIL. IF and IIF are both known by name.
    EXPECT_TRUE(callFunction("IF", false, 1).isNil());
    EXPECT_EQ(callFunction("asc", "a").asNumber(), 97);
    EXPECT_EQ(callFunction("at", "c", "abc").asNumber(), 3);
    EXPECT_TRUE(callFunction("isdigit", "1").asLogical());
    EXPECT_EQ(callFunction("space", 2).asText(), "  ");
    EXPECT_EQ(callFunction("replicate", "-", 3).asText(), "---");
}

TEST(StdText, AWrongKindOfArgumentRaisesATypeError) {
    // Leniency covers arguments left out. One that is present but of the wrong kind raises an
    // error and is not converted, even though padl accepts a number.
    EXPECT_THROW(callFunction("Upper", 5), Error);
    EXPECT_THROW(callFunction("Len", 5), Error);
    EXPECT_THROW(callFunction("SubStr", makeArray()), Error);
}

}  // namespace
}  // namespace kad
