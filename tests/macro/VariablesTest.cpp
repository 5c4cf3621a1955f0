// Name resolution (field, then private, then public) and the dynamic scope of
// privates as a macro run inside a called routine sees them.
#include <gtest/gtest.h>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedFunction.h"
#include "tests/macro/MacroFixture.h"

namespace kad::test {
namespace {

// A routine that evaluates a text the way a host function called by the system does.
Value calledRoutine() { return callFunction("OcenWyrazenie", Value("oDM:KWOTA")); }

TEST_F(MacroTest, PrivateIsSeenInCalledRoutineShadowedAndGoneAfterReturn) {
    ScopedFunction routine("OcenWyrazenie", [](Args& a) { return evaluate(a.at(0).asText()); });
    Publics::release("oDM");
    {
        PrivateScope outer{{"oDM", evaluate("TMatryca():new()")}};
        evaluate("oDM:KWOTA := 1");
        EXPECT_EQ(calledRoutine().asNumber(), 1);
        {
            PrivateScope inner;
            inner.declare("oDM", evaluate("TMatryca():new()"));
            evaluate("oDM:KWOTA := 7");
            EXPECT_EQ(calledRoutine().asNumber(), 7);
        }
        EXPECT_EQ(calledRoutine().asNumber(), 1);  // the outer one again
    }
    const auto gone = failure("oDM:KWOTA");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->genCode, EG_NOVAR);
}

TEST_F(MacroTest, FieldThenPrivateThenPublic) {
    Publics::set("NAZWA", Value("publiczna"));
    Publics::set("cTylkoPubliczna", Value("publiczna"));
    PrivateScope p{{"NAZWA", Value("prywatna")}, {"cTylkoPubliczna", Value("prywatna")}};
    EXPECT_EQ(evaluate("NAZWA").asText(), "Kowalski Jan  ");
    EXPECT_EQ(evaluate("cTylkoPubliczna").asText(), "prywatna");
    FieldAccess::install(nullptr);
    EXPECT_EQ(evaluate("nazwa").asText(), "prywatna");
    FieldAccess::install(&fields);
    Publics::release("NAZWA");
    Publics::release("cTylkoPubliczna");
}

TEST_F(MacroTest, AssignmentGoesWhereTheNameResolves) {
    Publics::set("nLicznik", Value(1));
    {
        PrivateScope p{{"nLicznik", Value(10)}};
        evaluate("nLicznik := nLicznik + 1");
        EXPECT_EQ(findPrivate("nLicznik")->asNumber(), 11);
        EXPECT_EQ(Publics::get("nLicznik").asNumber(), 1);
    }
    evaluate("nLicznik := nLicznik + 1");
    EXPECT_EQ(Publics::get("nLicznik").asNumber(), 2);
    evaluate("STAN := 5");
    EXPECT_EQ(fields.field("STAN").asNumber(), 5);
    // A text never declares a variable of its own.
    EXPECT_TRUE(failure("cNowa := 1"));
    EXPECT_FALSE(IsMemVar("cNowa"));
    Publics::release("nLicznik");
}

TEST_F(MacroTest, ChainedAssignmentGivesTheValue) {
    Publics::set("a", Value());
    Publics::set("b", Value());
    EXPECT_EQ(evaluate("a := b := 4").asNumber(), 4);
    EXPECT_EQ(Publics::get("a").asNumber(), 4);
    EXPECT_EQ(Publics::get("b").asNumber(), 4);
    Publics::release("a");
    Publics::release("b");
}

}  // namespace
}  // namespace kad::test
