// The layout class by name, as the options window and host code reach it: the
// place right of a control, moved by an offset, and the window size that
// fits the desktop at two screen densities.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/gui/Screen.h"
#include "platform/gui/XbpStatic.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ScreenAtDpi.h"

namespace kad::test {
namespace {

using Pair = std::pair<double, double>;

Pair pairFrom(const Value& v) {
    if (!v.isArray()) return {-1, -1};
    return {v.asArray()->get(1).toNumber(0), v.asArray()->get(2).toNumber(0)};
}

class LayoutManagerTest : public GuiFixture {
protected:
    ~LayoutManagerTest() override {
        Publics::release("oKontrolka");
        screenAt(96);
        forgetScreenScale();
    }
};

TEST_F(LayoutManagerTest, FlowPosStandsFivePixelsRightOfTheControl) {
    auto d = dialog();
    auto label = part<XbpStatic>(d, {10, 50}, {80, 20});
    Publics::set("oKontrolka", Value(label));
    EXPECT_EQ(pairFrom(evaluate("LayoutManager():flowPos(oKontrolka)")), (Pair{95, 50}));
    EXPECT_EQ(pairFrom(evaluate("LayoutManager():flowPos(oKontrolka, {3, -2})")), (Pair{98, 48}));
    EXPECT_EQ(pairFrom(evaluate("LayoutManager():flowPos(oKontrolka, 7)")), (Pair{95, 50})) << "an offset that is no array";
}

TEST_F(LayoutManagerTest, RecommendedSizeTakesTheWishWhereItFitsTheDesktop) {
    const struct {
        int dpi;
        const char* call;
        Pair size;
    } cases[] = {
        {96, "LayoutManager():recommendedSize({800, 800}, {800, 600})", {800, 800}},
        {144, "LayoutManager():recommendedSize({800, 800}, {800, 600})", {800, 600}},  // 1200 high scaled
        {144, "LayoutManager():recommendedSize({800, 720}, {700, 600})", {800, 600}},  // 1080 = the desktop: too high
        {144, "LayoutManager():recommendedSize({1280, 700}, {700, 600})", {700, 700}},  // 1920 = the desktop wide
    };
    Screen::setDesktopSize({1920, 1080});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call + std::string(" at ") + std::to_string(c.dpi));
        screenAt(c.dpi);
        EXPECT_EQ(pairFrom(evaluate(c.call)), c.size);
    }
    // The fallback passed in is the array answered, changed in place.
    screenAt(144);
    const Value fallback = pairOf(800, 600);
    EXPECT_EQ(send(ClassObject("LayoutManager"), "recommendedSize", pairOf(400, 400), fallback), fallback);
    EXPECT_EQ(pairFrom(fallback), (Pair{400, 400}));
    EXPECT_TRUE(isDerivedFrom(send(ClassObject("LayoutManager"), "new"), Value("LayoutManager")));
}

}  // namespace
}  // namespace kad::test
