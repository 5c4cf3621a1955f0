// The xBase expression forms that stored data holds (keyboard macros, decision
// tables, import maps): & substitution in each form, the memory-variable and
// field aliases, alias->( expr ) by name and by area number, a[i, j], [text]
// literals, ** and ^, .Y. and .N.; and how those forms fail.
#include <gtest/gtest.h>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "tests/macro/MacroFixture.h"

namespace kad::test {
namespace {

// Runs xBase texts through evaluate, assign, failure and compileFailure and checks the value, the
// written variable or the error. Valid forms and faulty forms stand in tables, and each of those
// rows gets a fresh set of privates, since many rows write to them. After each such row the
// selected area must be 1 again, so that an aliased text leaves no trace for the next one. The
// other tests cover writes through a substituted name, compile options that reach into substituted
// text, and texts refused at compile time.
struct Case {
    const char* text;
    Value want;
};

// Each call of grid() builds new arrays, so the row that sets a[2, 1] to 9 can't change what a
// later row reads. With {{1, 2}, {3, 4}}, a[2, 1] is 3 and a[1, 2] += 1 gives 3.
class XbaseForms : public MacroTest {
protected:
    // The privates the texts read, fresh for each case.
    static ArrayRef grid() { return makeArray({makeArray({1, 2}), makeArray({3, 4})}); }
};

TEST_F(XbaseForms, EveryFormEvaluatesAsInXbase) {
    // The dot in &cPrzedrostek.WA_SKR ends the macro name, so NAZ joins WA_SKR into NAZWA_SKR. A
    // substituted expression counts as one operand: &cWyrazenie * 2 is (1 + 2) * 2 = 6, not 5.
    // Powers group from the left, so 2 ^ 3 ^ 2 is 8 ^ 2 = 64, and a leading minus binds tighter,
    // so -2 ^ 2 is 4. A power still comes before a product: 1 + 2 ** 2 * 2 is 1 + 4 * 2 = 9.
    const Case cases[] = {
        {"&cPole", Value("KOWAL")},
        {"&cPole.", Value("KOWAL")},
        {"&(cPole)", Value("KOWAL")},
        {"&('NAZWA' + '_SKR')", Value("KOWAL")},
        {"&cPrzedrostek.WA_SKR", Value("KOWAL")},
        {"&cPrzedrostek.WA_SKR + '!'", Value("KOWAL!")},
        {"&cWyrazenie * 2", Value(6)},
        {"Len(&cPole)", Value(5)},
        {"&cTablica[2]", Value(2)},
        {"++&cLicznik", Value(2)},
        {"&cLicznik++", Value(1)},
        {"&cLicznik := 10, nLicznik", Value(10)},
        {"&cLicznik += 5, nLicznik", Value(6)},
        {"'&cPole'", Value("&cPole")},
        {"M->nLicznik", Value(1)},
        {"m->nLicznik", Value(1)},
        {"MEMVAR->nLicznik", Value(1)},
        {"NAZWA_SKR", Value("KOWAL")},
        {"M->NAZWA_SKR", Value("zmienna")},
        {"M->nLicznik := 7, nLicznik", Value(7)},
        {"FIELD->NAZWA_SKR", Value("KOWAL")},
        {"FIRMA->(NAZWA)", Value("Firma Sp. z o.o.")},
        {"FIRMA->(Left(NAZWA, 5)) + NAZWA_SKR", Value("FirmaKOWAL")},
        {"KONTRAH->(NAZWA_SKR)", Value("KOWAL")},
        {"(2)->(NAZWA)", Value("Firma Sp. z o.o.")},
        {"(nObszar)->(NAZWA)", Value("Firma Sp. z o.o.")},
        {"(nObszar)->NAZWA", Value("Firma Sp. z o.o.")},
        {"('FIRMA')->NAZWA", Value("Firma Sp. z o.o.")},
        {"(cAlias)->(NAZWA)", Value("Firma Sp. z o.o.")},
        {"a[2, 1]", Value(3)},
        {"a[2, 1] := 9, a[2][1]", Value(9)},
        {"a[1, 2] += 1, a[1][2]", Value(3)},
        {"{{1, {2, 3}}}[1, 2, 2]", Value(3)},
        {"Upper([abc])", Value("ABC")},
        {"[a'b\"c]", Value("a'b\"c")},
        {"{[x], [y]}[2]", Value("y")},
        {"IIf(.T., [tak], [nie])", Value("tak")},
        {"[] == ''", Value(true)},
        {"2 ** 3", Value(8)},
        {"2 ^ 3", Value(8)},
        {"2 ^ 3 ^ 2", Value(64)},
        {"-2 ^ 2", Value(4)},
        {"2 * 3 ^ 2", Value(18)},
        {"2 ^ -1", Value(0.5)},
        {"1 + 2 ** 2 * 2", Value(9)},
        {".Y.", Value(true)},
        {".n.", Value(false)},
        {".Y. .AND. .N.", Value(false)},
    };
    for (const auto& c : cases) {
        // The scope must be rebuilt inside the loop: one row leaves nLicznik at 10, and the next
        // expects 1 + 5 = 6. The private NAZWA_SKR shares its name with a field, which separates
        // M->NAZWA_SKR from the plain name. cAlias ends in a blank, and the alias must be found
        // all the same.
        PrivateScope p{{"cPole", Value("NAZWA_SKR")},  {"cPrzedrostek", Value("NAZ")}, {"cWyrazenie", Value("1 + 2")},
                       {"cTablica", Value("{1, 2}")}, {"cLicznik", Value("nLicznik")}, {"nLicznik", Value(1)},
                       {"NAZWA_SKR", Value("zmienna")}, {"nObszar", Value(2)},        {"cAlias", Value("FIRMA ")},
                       {"a", Value(grid())}};
        EXPECT_TRUE(sameValue(evaluate(c.text), c.want)) << c.text;
        // If area 2 stayed selected after a FIRMA row, later rows with plain field names would
        // read the wrong table.
        EXPECT_EQ(fields.selected, 1) << c.text << ": the selected area is back";
    }
}

TEST_F(XbaseForms, SubstitutionWritesWhatTheTextNames) {
    PrivateScope p{{"cLicznik", Value("nLicznik")}, {"nLicznik", Value(1)}, {"cPole", Value("FIRMA->NAZWA")}};
    // The increment lands in the variable that cLicznik names. cLicznik keeps its text, and the
    // assign below depends on that.
    evaluate("++&cLicznik");
    EXPECT_EQ(findPrivate("nLicznik")->asNumber(), 2);
    assign("&cLicznik", Value(5));
    EXPECT_EQ(findPrivate("nLicznik")->asNumber(), 5);
    evaluate("&cPole := 'Nowa'");
    EXPECT_EQ(fields.field("NAZWA", 2).asText(), "Nowa");
    // Inside the parentheses the plain name NAZWA means the field of area 2. Area 1 has a field of
    // the same name, which must keep its value.
    evaluate("FIRMA->(NAZWA := 'Inna')");
    EXPECT_EQ(fields.field("NAZWA", 2).asText(), "Inna");
    EXPECT_EQ(fields.field("NAZWA").asText(), "Kowalski Jan  ");
    evaluate("(2)->NAZWA := 'Trzecia'");
    EXPECT_EQ(fields.field("NAZWA", 2).asText(), "Trzecia");
}

TEST_F(XbaseForms, AnAreaIsSelectedAgainWhenTheAliasedExpressionFails) {
    // The error is raised while FIRMA is the selected area, so the return to area 1 has to happen
    // on the error path too.
    const auto e = failure("FIRMA->(1 / 0)");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->genCode, EG_ZERODIV);
    EXPECT_EQ(fields.selected, 1);
}

struct Fault {
    const char* text;
    int genCode;
    int subCode;
};

TEST_F(XbaseForms, FaultyFormsRaiseTheirErrors) {
    // &(1 + 1) yields the number 2, which is no text to substitute, so it fails like &nLicznik.
    // cSam holds its own substitution and would expand without end. Area number 9 is accepted and
    // only the name NAZWA fails there, whereas 0 and .T. are refused as aliases. Assigning to
    // M->nieMa creates no variable.
    const Fault cases[] = {
        {"&nLicznik", EG_ARG, 1065},
        {"&(1 + 1)", EG_ARG, 1065},
        {"&cSam", EG_UNSUPPORTED, 0},
        {"&cZly", EG_SYNTAX, 1449},
        {"&cBrak", EG_NOVAR, 1003},
        {"M->nieMa", EG_NOVAR, 1003},
        {"M->nieMa := 1", EG_NOVAR, 1003},
        {"NIEMA->(1)", EG_NOALIAS, 1002},
        {"(9)->(NAZWA)", EG_NOVAR, 1003},
        {"('NIEMA')->NAZWA", EG_NOALIAS, 1002},
        {"(.T.)->NAZWA", EG_NOALIAS, 1002},
        {"(0)->(1)", EG_NOALIAS, 1002},
        {"a[1, 5]", EG_BOUND, 1132},
        {"'a' ^ 2", EG_ARG, 1088},
    };
    for (const auto& c : cases) {
        PrivateScope p{{"nLicznik", Value(1)}, {"cSam", Value("&cSam")}, {"cZly", Value("1 +")},
                       {"cBrak", Value("nieMa")}, {"a", Value(grid())}};
        const auto e = failure(c.text);
        // The fatal check guards the dereferences below; a row that raises no error ends the whole
        // test.
        ASSERT_TRUE(e) << c.text;
        EXPECT_EQ(e->genCode, c.genCode) << c.text << ": " << e->description;
        EXPECT_EQ(e->subCode, c.subCode) << c.text << ": " << e->description;
        EXPECT_EQ(fields.selected, 1) << c.text;
    }
}

TEST_F(XbaseForms, SubstitutedTextKeepsTheRestrictionsOfTheTextItStandsIn) {
    PrivateScope p{{"cWywolanie", Value("Upper('a')")}, {"cPrzypisanie", Value("nLicznik := 7")},
                   {"cLicznik", Value("nLicznik")}, {"nLicznik", Value(1)}};
    CompileOptions noCalls;
    // An empty list refuses the call to Upper even though it appears only in the private's text.
    // With default options the same text gives "A".
    noCalls.allowedCalls = std::vector<std::string>{};
    const auto call = failure("&cWywolanie", noCalls);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->genCode, EG_SYNTAX);
    EXPECT_EQ(evaluate("&cWywolanie").asText(), "A");

    CompileOptions noAssign;
    noAssign.noAssign = true;
    // An assignment written in the text is refused when it is compiled. The one hidden in
    // cPrzypisanie shows up only on substitution, so it is checked through failure, and nLicznik
    // must still be 1 afterwards.
    EXPECT_TRUE(compileFailure("&cLicznik := 2", noAssign));
    EXPECT_TRUE(failure("&cPrzypisanie", noAssign));
    EXPECT_EQ(findPrivate("nLicznik")->asNumber(), 1);

    CompileOptions arithmetic;
    arithmetic.arithmeticOnly = true;
    // The substitution is refused at compile time, although cLicznik names a number and the sum
    // would be numeric.
    EXPECT_TRUE(compileFailure("&cLicznik + 1", arithmetic));
}

TEST_F(XbaseForms, MalformedFormsAreSyntaxErrors) {
    const char* cases[] = {"&", "& x", "&1", "&.", "[abc", "x->(", "M->", "(1)->", "a[1,]", "a[,1]", "2 ^", "** 2",
                           ".Y", "x[1", "&(1"};
    for (const char* text : cases) {
        const auto e = compileFailure(text);
        ASSERT_TRUE(e) << text;
        EXPECT_EQ(e->genCode, EG_SYNTAX) << text << ": " << e->description;
        EXPECT_EQ(e->subCode, 1449) << text;
        // The reported operation is "&" even for texts without that sign, such as "2 ^".
        EXPECT_EQ(e->operation, "&") << text;
    }
}

}  // namespace
}  // namespace kad::test
