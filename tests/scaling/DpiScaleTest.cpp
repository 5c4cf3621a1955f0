// The display scale: the system factor per screen, the stored and the effective
// factor, Scale and Descale with their quirks (empty values, factor 1, NIL
// elements written back into the caller's array), and the wide-text test.
#include <gtest/gtest.h>

#include <memory>

#include "platform/gui/TextMetrics.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/ScopedFunction.h"
#include "scaling/ScalableControls.h"
#include "tests/scaling/ScalingFixture.h"

namespace kad {
namespace {

using DpiScaleTest = ScalingTest;

TEST_F(DpiScaleTest, SystemScaleFollowsTheScreenWithinOneToThree) {
    const struct {
        int dpi;
        double factor;
    } cases[] = {{72, 1}, {96, 1}, {120, 1.25}, {144, 1.5}, {192, 2}, {384, 3}};
    for (const auto& c : cases) {
        screen(c.dpi);
        EXPECT_EQ(DpiScale::SystemScale(), c.factor) << c.dpi;
        EXPECT_EQ(send(ClassObject("DpiScale"), "SystemScale").asNumber(), c.factor) << c.dpi;
    }
}

TEST_F(DpiScaleTest, SystemScaleIsMeasuredOncePerProcess) {
    screen(144);
    // Only the screen's dpi is changed here, without the fixture's screen(), so the factor
    // measured at 144 dpi stays 1.5 instead of becoming 2. A test that needs a new factor has to
    // go through screen().
    Screen::setDpi(192);
    EXPECT_EQ(DpiScale::SystemScale(), 1.5);
}

TEST_F(DpiScaleTest, AFailedScreenQueryGivesOne) {
    // The replaced function raises an error when the screen is queried. SystemScale must swallow
    // it and answer 1, where 192 dpi would otherwise give 2.
    ScopedFunction failing("GetDeviceCaps", [](Args&) -> Value { raiseError(EG_ARG, "no device"); });
    screen(192);
    EXPECT_EQ(DpiScale::SystemScale(), 1);
}

TEST_F(DpiScaleTest, StoredFactorCountsOnlyOnceTheSystemFactorIsNotFollowed) {
    screen(144);
    const Value cls = ClassObject("DpiScale");
    // The call stores 1.25 but answers the effective factor, which is still the system's 1.5 as
    // long as that one is followed.
    EXPECT_EQ(send(cls, "nScale", Value(1.25)).asNumber(), 1.5);
    EXPECT_EQ(send(cls, "nScale").asNumber(), 1.5);
    EXPECT_TRUE(send(cls, "useSystemSettings").asLogical());
    send(cls, "nScale", Value("2"));  // not a number: ignored
    send(cls, "lUseSystemSettings", Value(false));
    EXPECT_FALSE(send(cls, "useSystemSettings").asLogical());
    // The 1.25 stored at the start shows up only now, which also proves that the text "2" did not
    // replace it.
    EXPECT_EQ(send(cls, "nScale").asNumber(), 1.25);
}

// A scaled result is rounded, 10.4 * 1.5 = 15.6 to 16, but factor 1 leaves 10.4 as it is. Scale
// turns empty values (0, an empty array) into NIL even at factor 1, whereas Descale keeps 0.
// Descale by a factor of 0 gives the value back instead of dividing.
TEST_F(DpiScaleTest, ScaleAndDescaleOfNumbers) {
    const struct {
        bool scale;
        Value value;
        double factor;
        Value expected;
    } cases[] = {
        {true, Value(100), 1.25, Value(125)}, {false, Value(100), 1.25, Value(80)},
        {true, Value(10.4), 1, Value(10.4)},  {true, Value(10.4), 1.5, Value(16)},
        {true, Value(0), 2, Value()},         {true, Value(), 2, Value()},
        {true, Value(0), 1, Value()},         {true, Value(makeArray()), 1, Value()},
        {false, Value(0), 2, Value(0)},       {false, Value(50), 0, Value(50)},
        {false, Value(), 2, Value()},         {true, Value(-10), 1.25, Value(-13)},  // half away from zero
    };
    for (const auto& c : cases) {
        const Value got =
            c.scale ? DpiScale::Scale(c.value, Value(c.factor)) : DpiScale::Descale(c.value, Value(c.factor));
        // NIL is accepted through its own test on both sides, so a 0 in place of an expected NIL
        // still fails.
        EXPECT_TRUE(exactEquals(got, c.expected) || (got.isNil() && c.expected.isNil()))
            << (c.scale ? "Scale " : "Descale ") << c.value.toNumber() << " at " << c.factor;
    }
}

// Both elements are converted by the same factor: 10 * 1.5 = 15 and 22 * 1.5 = 33, and Descale
// leads back to the start.
TEST_F(DpiScaleTest, ScaleAndDescaleOfPairs) {
    EXPECT_EQ(pairOf(DpiScale::Scale(pair(10, 22), Value(1.5))), Pair(15, 33));
    EXPECT_EQ(pairOf(DpiScale::Descale(pair(15, 33), Value(1.5))), Pair(10, 22));
    const Value three = Value(makeArray({Value(1), Value(2), Value(3)}));
    EXPECT_EQ(DpiScale::Scale(three, Value(2)).asArray()->size(), 2u);  // elements after the second are dropped
}

TEST_F(DpiScaleTest, ScaleWritesZerosIntoTheCallersArrayButFactorOneGivesItBack) {
    // The NIL element counts as 0, and that 0 is also written into the array passed in; the 10
    // beside it is not scaled there. The result, 0 and 20, is a separate array.
    const Value mine = Value(makeArray({Value(), Value(10)}));
    const Value scaled = DpiScale::Scale(mine, Value(2));
    EXPECT_EQ(pairOf(scaled), Pair(0, 20));
    EXPECT_EQ(pairOf(mine), Pair(0, 10));
    EXPECT_FALSE(scaled == mine);

    const Value other = Value(makeArray({Value(), Value(10)}));
    // At factor 1 the same array comes back before any element is touched, so its NIL survives.
    const Value same = DpiScale::Scale(other, Value(1));
    EXPECT_TRUE(same == other);
    EXPECT_TRUE(other.asArray()->get(1).isNil());
}

// At 120 dpi the effective factor is 1.25, so 100 becomes 125 and Descale turns 125 back into 100.
TEST_F(DpiScaleTest, ScaleWithoutAFactorUsesTheEffectiveOne) {
    screen(120);
    EXPECT_EQ(DpiScale::Scale(Value(100)).asNumber(), 125);
    EXPECT_EQ(send(ClassObject("DpiScale"), "Descale", Value(125)).asNumber(), 100);
}

// Scale fills a NIL element with 0, but Descale does not and fails on it. An array of one element
// fails for want of the second. Text fails only when there is something to calculate: at factor 1
// it is returned unchanged.
TEST_F(DpiScaleTest, WrongOperandsAreRuntimeErrors) {
    EXPECT_THROW(DpiScale::Scale(Value("abc"), Value(2)), Error);
    EXPECT_THROW(DpiScale::Descale(Value(makeArray({Value(), Value(4)})), Value(2)), Error);
    EXPECT_THROW(DpiScale::Scale(Value(makeArray({Value(1)})), Value(2)), Error);
    EXPECT_EQ(DpiScale::Scale(Value("abc"), Value(1)).asText(), "abc");
}

// The answer depends on the parents, not on the part's own class: plain statics count as scalable
// when a scalable dialog is found above them, even through another static. NIL and an object that
// is no window part answer false without an error.
TEST_F(DpiScaleTest, IsScalableWalksUpToAScalableDialog) {
    EXPECT_FALSE(DpiScale::IsScalable(Value()));
    EXPECT_FALSE(DpiScale::IsScalable(Value(std::make_shared<Error>("not a part"))));
    auto plain = made<XbpDialog>(Value(), pair(10, 10), pair(300, 200));
    auto scalable = made<XbpDialogScalable>(Value(), pair(10, 10), pair(300, 200));
    auto inPlain = made<XbpStatic>(plain->drawingArea(), pair(1, 1), pair(50, 20));
    auto inScalable = made<XbpStatic>(scalable->drawingArea(), pair(1, 1), pair(50, 20));
    auto deeper = made<XbpStatic>(Value(inScalable), pair(1, 1), pair(10, 10));
    EXPECT_FALSE(DpiScale::IsScalable(Value(inPlain)));
    EXPECT_TRUE(DpiScale::IsScalable(Value(scalable)));
    EXPECT_TRUE(DpiScale::IsScalable(Value(deeper)));
}

// Fixed metrics that make the sample text as wide as a screen that already
// enlarges text would.
class WideText final : public TextMetrics {
public:
    // Every character is 20 wide whatever the font, so a text of 5 characters measures 100.
    TextExtent measure(std::string_view text, const FontDesc&, int) const override {
        return {static_cast<int>(text.size()) * 20, 10, 3};
    }
};

TEST_F(DpiScaleTest, AWideSampleTextForbidsFollowingTheSystemFactor) {
    screen(144);
    EXPECT_TRUE(DpiScale::useSystemSettings());
    Screen::setTextMetrics(std::make_shared<WideText>());
    // The screen is set again after the metrics are exchanged, so that the sample text is judged
    // with the wide ones.
    screen(144);
    const Value cls = ClassObject("DpiScale");
    EXPECT_TRUE(send(cls, "lMustNotUseSystemSettings").asLogical());
    EXPECT_FALSE(DpiScale::useSystemSettings());
    // The stored factor starts out as the system's, so 1.5 is still answered although the system
    // is no longer followed.
    EXPECT_EQ(DpiScale::nScale(), 1.5);
    send(cls, "nScale", Value(1.25));
    // Asking for the system factor has no effect while lMustNotUseSystemSettings is set: the
    // stored 1.25 wins over 1.5.
    send(cls, "lUseSystemSettings", Value(true));
    EXPECT_EQ(DpiScale::nScale(), 1.25);
}

TEST_F(DpiScaleTest, ClassInitialisationGivesTheDefaults) {
    const Value cls = ClassObject("DpiScale");
    EXPECT_EQ(send(cls, "nFont").asNumber(), 8.1);
    EXPECT_EQ(send(cls, "cFont").asText(), Czcionka::familyName());
    EXPECT_TRUE(send(cls, "lUseSystemSettings").asLogical());
    EXPECT_FALSE(send(cls, "lMustNotUseSystemSettings").asLogical());
}

}  // namespace
}  // namespace kad
