// Restricted compile options: each is enforced before anything runs, and each set
// of options has its own cache entries.
#include <gtest/gtest.h>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "tests/macro/MacroFixture.h"

namespace kad::test {
namespace {

// Compiles texts under one CompileOptions switch at a time and checks that a forbidden construct
// raises during compile(), with no host call recorded. Permitted texts are evaluated next to the
// refused ones, so that a switch refusing too much shows as well. The last test compares the
// pointers compile() returns, since the cache must not hand code compiled under one set of options
// to another.
CompileOptions onlyCalls(std::vector<std::string> names) {
    CompileOptions o;
    o.allowedCalls = std::move(names);
    return o;
}

TEST_F(MacroTest, AllowedCallsAreCheckedAtCompileTime) {
    const CompileOptions dates = onlyCalls({"Date", "CToD"});
    EXPECT_TRUE(evaluate("Date()", dates).isDate());
    EXPECT_TRUE(evaluate("date() >= CTOD(\"01.01.2000\")", dates).asLogical());
    // IIf is not in the list and still compiles: the list does not apply to it.
    EXPECT_EQ(evaluate("IIf(.T., 1, 2)", dates).asNumber(), 1);

    // Two of these calls sit where they would not run, in the untaken branch of IIf and in a block
    // nobody calls. They are refused as well, because the check looks at the text and not at the
    // path taken.
    const char* refused[] = {"PomocZdalna()", "IIf(.F., PomocZdalna(), 1)", "{|| PomocZdalna()}",
                             "Date() + Len(\"a\")", "StawkiVAT():FieldNetto(1, Date())"};
    for (const char* text : refused) {
        const auto e = compileFailure(text, dates);
        ASSERT_TRUE(e) << text;
        EXPECT_EQ(e->genCode, EG_SYNTAX) << text;
    }
    EXPECT_TRUE(hostCalls().empty());
    // The same text compiles without the restriction.
    EXPECT_FALSE(compileFailure("PomocZdalna()"));
}

TEST_F(MacroTest, ArithmeticOnlyTakesNumbersAndFourOperators) {
    CompileOptions arithmetic;
    arithmetic.arithmeticOnly = true;
    EXPECT_EQ(evaluate("1.5*(2+3)", arithmetic).asNumber(), 7.5);
    EXPECT_EQ(evaluate("-(2-5)/2", arithmetic).asNumber(), 1.5);

    const auto word = compileFailure("abc+1", arithmetic);
    ASSERT_TRUE(word);
    EXPECT_EQ(word->genCode, EG_SYNTAX);
    // The text is permitted arithmetic, so it compiles and fails only when run; hence failure()
    // and not compileFailure().
    const auto zero = failure("1/0", arithmetic);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->genCode, EG_ZERODIV);
    for (const char* text : {"\"a\"+1", "Date()", "1 == 1", "2%3", "(1, 2)", "x := 1", ".T.", "{1}"})
        EXPECT_TRUE(compileFailure(text, arithmetic)) << text;
}

TEST_F(MacroTest, NoAssignAndNoSendsRefuseBeforeRunning) {
    CompileOptions noAssign;
    noAssign.noAssign = true;
    EXPECT_TRUE(compileFailure("Opcje:podswietlaniePol := .T.", noAssign));
    // assign() has to obey the switch too, and the next line proves that the value stayed false.
    EXPECT_TRUE(guarded([&] { assign("Opcje:podswietlaniePol", Value(true), noAssign); }));
    EXPECT_FALSE(get(Publics::get("Opcje"), "podswietlaniePol").asLogical());
    EXPECT_TRUE(evaluate("Opcje:podswietlaniePol", noAssign).isLogical());

    CompileOptions noSends;
    noSends.noSends = true;
    EXPECT_TRUE(compileFailure("Opcje:podswietlaniePol", noSends));
    EXPECT_TRUE(compileFailure("DrukarkaTabela():new()", noSends));
    EXPECT_TRUE(compileFailure("{|x| x:eval()}", noSends));
    EXPECT_TRUE(hostCalls().empty());
    EXPECT_EQ(evaluate("Len(\"abc\")", noSends).asNumber(), 3);
}

TEST_F(MacroTest, OptionsKeepSeparateCacheEntries) {
    CompileOptions arithmetic;
    arithmetic.arithmeticOnly = true;
    const auto plain = compile("1+1");
    const auto restricted = compile("1+1", arithmetic);
    EXPECT_NE(plain, restricted);
    EXPECT_EQ(compile("1+1", arithmetic), restricted);
    // Names listed in another order or case are the same options.
    EXPECT_EQ(compile("Date()", onlyCalls({"Date", "CToD"})), compile("Date()", onlyCalls({"ctod", "DATE"})));
    EXPECT_NE(compile("Date()", onlyCalls({"Date"})), compile("Date()"));
}

}  // namespace
}  // namespace kad::test
