// The splitter bar, dragged as a user drags it: limits at the neighbours'
// far edges, the minimum x of 100, several neighbours on one side, a click
// with no movement, the colour during and after a drag, a refused capture,
// the creation sizes by orientation, the neighbours found among the siblings,
// and the scalable bar.
#include <gtest/gtest.h>

#include "controls/XbpSplitbar.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/ClassBuilder.h"
#include "tests/controls/ControlsFixture.h"

namespace kad {
namespace {

// A bar whose mouse capture is always refused.
class UncapturedBar : public XbpSplitbar {
public:
    // Built once, on the first call, and never freed, because objects keep referring to it. With
    // XbpSplitbar as parent everything but captureMouse is inherited.
    static const ClassInfo& info() {
        static const ClassInfo* ci = [] {
            auto* c = new ClassInfo("UncapturedBar", nullptr);
            ClassBuilder<UncapturedBar>(*c).parents<XbpSplitbar>().method(
                "captureMouse", [](UncapturedBar&, Args&) { return Value(false); });
            return c;
        }();
        return *ci;
    }
    // The cast is allowed because the object behind the reference was created without const.
    static ClassInfo& staticClass() { return const_cast<ClassInfo&>(info()); }
    // Hands out this class's description instead of the parent's, so that a captureMouse sent by
    // name can find the refusing version.
    SelfView kadView() override { return {&info(), static_cast<void*>(this)}; }
};

class XbpSplitbarTest : public ControlsTest {
protected:
    XbpSplitbarTest() {
        dlg->setSize(Size{816, 439});  // a drawing area of 800 x 400
    }
    std::shared_ptr<XbpStatic> box(Point at, Size size) { return part<XbpStatic>(dlg->area(), at, size); }
    // The class is a parameter so that the bar with the refused capture goes through the same
    // setup. Orientation 0 is a horizontal bar; 1 and 2 are vertical.
    template <class B = XbpSplitbar>
    std::shared_ptr<B> bar(Point at, Size size, double orientation = 1, bool live = false) {
        auto b = std::make_shared<B>();
        Args a{area, Value(), pointValue(at), sizeValue(size)};
        b->init(a);
        // Set before create, so that the bar already knows its orientation when it is created; the
        // thickness member and the pointer follow it.
        b->Orientation = orientation;
        b->create();
        b->Liveredraw = live;
        // Counts the calls and keeps the last position passed, so a test can tell both how often
        // and with what the bar reported.
        b->SplitterMovedBlock = block([this](Args& a) {
            ++moved;
            movedTo = pointOf(arg(a, 0));
        });
        return b;
    }
    static Point at(const std::shared_ptr<XbpWindow>& w) { return w->pos(); }
    static Size extent(const std::shared_ptr<XbpWindow>& w) { return w->size(); }

    int moved = 0;
    Point movedTo;
};

TEST_F(XbpSplitbarTest, AVerticalBarStopsAtTheSuccessorsFarEdgeAndNeverGivesItANegativeWidth) {
    auto left = box({0, 0}, {150, 200});
    auto b = bar({150, 0}, {8, 200});
    auto right = box({158, 0}, {200, 200});
    b->Predecessor = Value(left);  // one control, not an array
    b->Successor = Value(right);
    // The mouse asks for 150 + 400 = 550, but the successor ends at 158 + 200 = 358 and the bar is
    // 8 wide, so it stops at 350. That is a step of 200: the left box grows from 150 to 350 and
    // the right one shrinks from 200 to 0.
    gui.drag(b, {4, 100}, {404, 100});
    EXPECT_EQ(at(b), (Point{350, 0})) << "its right edge on the successor's right edge";
    EXPECT_EQ(extent(left), (Size{350, 200}));
    EXPECT_EQ(at(right), (Point{358, 0}));
    EXPECT_EQ(extent(right), (Size{0, 200}));
    EXPECT_EQ(moved, 1) << "tracking mode adjusts once, at the release";
    // The drag has replaced the single control by an array of one, whose elements count from 1.
    ASSERT_TRUE(b->Predecessor.isArray());
    EXPECT_EQ(b->Predecessor.asArray()->size(), 1u);
    EXPECT_EQ(b->Predecessor.asArray()->get(1).asObject(), left);
}

TEST_F(XbpSplitbarTest, AHorizontalBarDraggedDownGivesItsPredecessorHeightZero) {
    auto below = box({100, 0}, {200, 50});
    auto b = bar({100, 50}, {200, 8}, 0);
    auto above = box({100, 58}, {200, 100});
    b->Predecessor = Value(makeArray({Value(below)}));
    b->Successor = Value(makeArray({Value(above)}));
    // The mouse asks for 50 - 200 = -150 and the bar stops at 0, the predecessor's bottom edge.
    // The step is -50, so the box above moves from 58 to 8 and grows from 100 to 150.
    gui.drag(b, {100, 4}, {100, -196});
    EXPECT_EQ(at(b), (Point{100, 0}));
    EXPECT_EQ(extent(below), (Size{200, 0}));
    EXPECT_EQ(at(above), (Point{100, 8}));
    EXPECT_EQ(extent(above), (Size{200, 150}));
}

TEST_F(XbpSplitbarTest, ADropLeftOfOneHundredEndsAtOneHundred) {
    auto left = box({0, 0}, {150, 200});
    auto b = bar({150, 0}, {8, 200});
    auto right = box({158, 0}, {200, 200});
    b->Predecessor = Value(left);
    b->Successor = Value(right);
    // The drop would be at 150 - 90 = 60 and is raised to 100. The neighbours must get the
    // corrected step of -50, not -90: widths 100 and 250, not 60 and 290.
    gui.drag(b, {4, 100}, {-86, 100});
    EXPECT_EQ(at(b), (Point{100, 0}));
    EXPECT_EQ(extent(left), (Size{100, 200}));
    EXPECT_EQ(at(right), (Point{108, 0}));
    EXPECT_EQ(extent(right), (Size{250, 200}));
    EXPECT_EQ(movedTo, (Point{100, 0})) << "the callback sees the corrected position";
}

TEST_F(XbpSplitbarTest, InLiveModeTheMinimumMovesTheNeighboursOnce) {
    auto left = box({0, 0}, {150, 200});
    auto b = bar({150, 0}, {8, 200}, 1, true);
    auto right = box({158, 0}, {200, 200});
    b->Predecessor = Value(left);
    b->Successor = Value(right);
    gui.drag(b, {4, 100}, {-86, 100});  // moves at the press point, to 105, then to 60
    EXPECT_EQ(at(b), (Point{100, 0}));
    EXPECT_EQ(extent(left), (Size{100, 200}));
    EXPECT_EQ(at(right), (Point{108, 0}));
    // The moves give steps of 0, -45 and, after the correction from 60 to 100, -5. So 200 + 45 + 5
    // = 250; applying the last step twice would give 255.
    EXPECT_EQ(extent(right), (Size{250, 200})) << "the step to the minimum is applied once";
    EXPECT_EQ(moved, 3) << "one callback per move";
}

TEST_F(XbpSplitbarTest, EveryPredecessorTakesTheFirstOnesNewHeightAndKeepsItsWidth) {
    auto first = box({100, 0}, {200, 50});
    auto second = box({320, 0}, {150, 80});
    auto b = bar({100, 50}, {200, 8}, 0);
    auto above = box({100, 58}, {200, 100});
    b->Predecessor = Value(makeArray({Value(first), Value(second)}));
    b->Successor = Value(above);
    gui.drag(b, {100, 4}, {100, 14});
    EXPECT_EQ(extent(first), (Size{200, 60}));
    // The bar moves up by 10 and the first box grows from 50 to 60. The second had 80 and is set
    // to the same 60; adding the step to its own height would give 90.
    EXPECT_EQ(extent(second), (Size{150, 60}));
    EXPECT_EQ(at(above), (Point{100, 68}));
    EXPECT_EQ(extent(above), (Size{200, 90}));
}

TEST_F(XbpSplitbarTest, AClickWithoutMovementKeepsTheSizesAndStillCallsBack) {
    auto left = box({0, 0}, {150, 200});
    auto b = bar({150, 0}, {8, 200});
    auto right = box({158, 0}, {200, 200});
    b->Predecessor = Value(left);
    b->Successor = Value(right);
    gui.click(b);
    EXPECT_EQ(extent(left), (Size{150, 200}));
    EXPECT_EQ(at(right), (Point{158, 0}));
    EXPECT_EQ(extent(right), (Size{200, 200}));
    EXPECT_EQ(moved, 1);
    // A capture left on would keep sending the mouse to the bar after the button is up.
    EXPECT_FALSE(b->lHasCapture);
}

TEST_F(XbpSplitbarTest, TheColourIsDarkDuringTheDragAndComesBackAfterIt) {
    auto left = box({0, 0}, {150, 200});
    auto plain = bar({150, 0}, {8, 200});
    auto right = box({158, 0}, {200, 200});
    plain->Predecessor = Value(left);
    plain->Successor = Value(right);
    // The press and the release are sent one by one, because gui.drag would be over before the
    // colour in between could be read.
    send(Value(plain), "LbDown", pair(4, 100));
    EXPECT_EQ(plain->colorBG(), Value(XbpSplitbar::kDragColour));
    send(Value(plain), "LbUp");
    // The bar ends with an explicit grey, not with NIL as before its first drag.
    EXPECT_EQ(plain->colorBG(), Value(clr::SysGrey)) << "a bar with no colour of its own";

    // A second bar, so that the first one's drag cannot have touched the colour it has to bring
    // back.
    auto coloured = bar({150, 210}, {8, 100});
    coloured->setColorBG(Colour{clr::Blue});
    coloured->Predecessor = Value(left);
    coloured->Successor = Value(right);
    gui.drag(coloured, {4, 50}, {24, 50});
    EXPECT_EQ(coloured->colorBG(), Value(clr::Blue));
}

TEST_F(XbpSplitbarTest, WithoutADragTheButtonEndingsDoNothing) {
    auto left = box({0, 0}, {150, 200});
    auto b = bar({150, 0}, {8, 200});
    auto right = box({158, 0}, {200, 200});
    b->Predecessor = Value(left);
    b->Successor = Value(right);
    for (const char* ending : {"LbUp", "LbClick", "LbDblClick"}) {
        SCOPED_TRACE(ending);
        EXPECT_EQ(send(Value(b), ending, pair(4, 4)).asObject(), b);
        EXPECT_EQ(moved, 0);
        // A drag that ended would leave grey here, so NIL shows that the ending did not even
        // restore a colour.
        EXPECT_TRUE(b->colorBG().isNil());
    }
}

TEST_F(XbpSplitbarTest, ARefusedCaptureStartsNoDragButTheBaseHandlerRuns) {
    auto left = box({0, 0}, {150, 200});
    auto b = bar<UncapturedBar>({150, 0}, {8, 200});
    auto right = box({158, 0}, {200, 200});
    b->Predecessor = Value(left);
    b->Successor = Value(right);
    int baseRan = 0;
    // The slot belongs to the base handler, so the count shows that the press was still passed on
    // after the refusal.
    b->lbDownSlot = block([&](Args&) { ++baseRan; });
    gui.drag(b, {4, 100}, {104, 100});
    EXPECT_EQ(baseRan, 1);
    EXPECT_FALSE(b->lHasCapture);
    EXPECT_EQ(at(b), (Point{150, 0}));
    EXPECT_EQ(extent(left), (Size{150, 200}));
    EXPECT_EQ(moved, 0);
    // Neither the dark colour nor the grey that follows a drag was ever set.
    EXPECT_TRUE(b->colorBG().isNil());
}

TEST_F(XbpSplitbarTest, TheThicknessMemberAndThePointerFollowTheOrientation) {
    struct Case {
        double orientation;
        Size given;
        Pair member;
        int pointer;
    };
    // The thickness member becomes 8 across the bar, the width for 1 and 2 and the height for 0,
    // while the length of 300 stays. The window itself keeps the 12 it was given.
    for (const Case& c : {Case{1, {12, 300}, {8, 300}, 8}, Case{2, {12, 300}, {8, 300}, 8},
                          Case{0, {300, 12}, {300, 8}, 9}}) {
        SCOPED_TRACE(c.orientation);
        auto b = bar({200, 20}, c.given, c.orientation);
        EXPECT_EQ(extent(b), c.given) << "the static takes the size the caller passes";
        EXPECT_EQ(pairOf(b->aSize), c.member);
        const Value pointer = b->pointer();
        ASSERT_TRUE(pointer.isArray());
        EXPECT_EQ(pointer.asArray()->get(2), Value(c.pointer));
        EXPECT_EQ(pointer.asArray()->get(3), Value(2));
    }
}

TEST_F(XbpSplitbarTest, OrientationTwoDragsAsAVerticalBar) {
    auto left = box({0, 0}, {150, 200});
    auto b = bar({150, 0}, {8, 200}, 2);
    auto right = box({158, 0}, {200, 200});
    b->Predecessor = Value(left);
    b->Successor = Value(right);
    // The mouse also goes down by 40, which a vertical bar ignores: x becomes 150 + 50 = 200 and y
    // stays 0.
    gui.drag(b, {4, 100}, {54, 60});
    EXPECT_EQ(at(b), (Point{200, 0}));
    EXPECT_EQ(extent(left), (Size{200, 200}));
}

TEST_F(XbpSplitbarTest, CalibrateTakesTheSiblingsBesideItAndWithoutThemItIsAPlainStatic) {
    auto left = box({0, 0}, {150, 200});
    auto b = bar({150, 0}, {8, 200});
    auto right = box({158, 0}, {200, 200});
    // No neighbours were assigned. The left box ends at 150, where the bar begins, and the right
    // one begins at 158, where it ends, so these two are picked up.
    gui.drag(b, {4, 100}, {54, 100});
    ASSERT_TRUE(b->Predecessor.isArray() && b->Successor.isArray());
    EXPECT_EQ(b->Predecessor.asArray()->get(1).asObject(), left);
    EXPECT_EQ(b->Successor.asArray()->get(1).asObject(), right);
    EXPECT_EQ(extent(left), (Size{200, 200}));

    auto lonely = std::make_shared<XbpSplitbar>();
    // The parent is the right box, which has no other child, so there is no sibling to find.
    Args a{Value(right), Value(), pair(20, 20), pair(8, 100)};
    lonely->init(a);
    lonely->create();
    lonely->Liveredraw = false;
    int called = 0;
    lonely->SplitterMovedBlock = block([&](Args&) { ++called; });
    gui.drag(lonely, {4, 50}, {-196, 50});
    // 20 - 200 = -180: neither the parent's edge nor the minimum of 100 holds the bar back.
    EXPECT_EQ(at(lonely), (Point{-180, 20})) << "no limits without neighbours";
    EXPECT_EQ(called, 0);
}

TEST_F(XbpSplitbarTest, TheCallbackMemberAndTheHookShareTheirName) {
    auto b = bar({150, 0}, {8, 200});
    // Reading the name gives the stored block, while sending it runs the method, which answers
    // with the bar.
    EXPECT_TRUE(get(Value(b), "SplitterMoved").isBlock());
    EXPECT_EQ(send(Value(b), "SplitterMoved", pair(1, 2), Value()).asObject(), b);
    EXPECT_EQ(moved, 0) << "the hook does not evaluate the member";
}

TEST_F(XbpSplitbarTest, TheScalableBarConvertsAsEveryWrapperDoes) {
    const ClassInfo* scalable = ClassInfo::find("XbpSplitBarScalable");
    ASSERT_NE(scalable, nullptr);
    EXPECT_TRUE(scalable->isDerivedFrom("XbpSplitbar"));
    screen(144);
    const Value b = send(ClassObject("XbpSplitBarScalable"), "new", area, Value(), pair(10, 20), pair(8, 100));
    send(b, "create");
    auto part = windowOf(b);
    ASSERT_TRUE(part);
    // The window works in screen pixels, 10 * 1.5 = 15 and 20 * 1.5 = 30; currentPos and
    // currentSize below turn them back into the logical values passed to new.
    EXPECT_EQ(part->pos(), (Point{15, 30}));
    EXPECT_EQ(part->size(), (Size{12, 150}));
    EXPECT_EQ(pairOf(send(b, "currentPos")), Pair(10, 20));
    EXPECT_EQ(pairOf(send(b, "currentSize")), Pair(8, 100));
}

}  // namespace
}  // namespace kad
