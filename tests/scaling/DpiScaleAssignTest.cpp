// The display scale's factor assigned by name on the class, as the system's
// texts write it: the class method's assign form, not only its call form.
#include <gtest/gtest.h>

#include "platform/macro/MacroCompiler.h"
#include "tests/scaling/ScalingFixture.h"

namespace kad {
namespace {

using DpiScaleAssignTest = ScalingTest;

TEST_F(DpiScaleAssignTest, FactorIsAssignedOnTheClassByName) {
    screen(144);
    evaluate("DpiScale():lUseSystemSettings := .F.");
    EXPECT_EQ(evaluate("DpiScale():nScale := 1.25").asNumber(), 1.25);
    EXPECT_EQ(evaluate("DpiScale():nScale").asNumber(), 1.25);
    EXPECT_EQ(DpiScale::nScale(), 1.25);
    set(ClassObject("DpiScale"), "nScale", Value(2));
    EXPECT_EQ(DpiScale::nScale(), 2);
    evaluate("DpiScale():nScale := 'x'");  // not a number: the factor stays
    EXPECT_EQ(DpiScale::nScale(), 2);
    // An unknown name on the class is still an error.
    EXPECT_THROW(evaluate("DpiScale():nBrak := 1"), Error);
}

}  // namespace
}  // namespace kad
