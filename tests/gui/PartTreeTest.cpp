// The part tree as the system builds on it: positions counted from the
// bottom-left of the drawing area, frame insets, frame states, status across
// the life cycle, child order and z-order, and calls on parts that are not
// created.
#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "tests/support/GuiFixture.h"

namespace kad {
namespace {

using PartTree = GuiFixture;

// The click points and the point the block hears are in the label's own coordinates, while
// currentPos answers in those of the drawing area. A click at {50, 5} therefore lands at {60, 25}
// in the area, and the block must still hear {50, 5}.
TEST_F(PartTree, staticAnswersItsPositionAndAClickJustAboveItsBottomReachesIt) {
    auto d = dialog();
    auto label = part<XbpStatic>(d, {10, 20}, {100, 30});
    int clicks = 0;
    Value where;
    label->lbClickSlot = block([&](Args& a) {
        ++clicks;
        where = arg(a, 0);
    });
    EXPECT_EQ(pointOf(label->currentPos()), (Point{10, 20}));

    gui.click(label, Point{50, 5});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pointOf(where), (Point{50, 5}));

    // The label starts at y 20 in the area, so -5 in its coordinates is y 15 there, five below its
    // first row. The count has to stay at 1.
    gui.click(label, Point{50, -5});  // below the bottom edge: the drawing area gets it
    EXPECT_EQ(clicks, 1);
}

TEST_F(PartTree, aSecondQuickClickIsADoubleClickOnlyNearTheFirst) {
    auto d = dialog();
    auto grid = part<XbpStatic>(d, {10, 20}, {200, 100});
    std::vector<std::string> heard;
    // Both blocks write into one list, so it also shows that a double click replaces the second
    // press: the near pair gives "down 80", "double 81" with no "down 81" between them. Only y is
    // recorded, which is why the pair three pixels apart in x reads "down 80" twice.
    grid->lbDownSlot = block([&](Args& a) { heard.push_back("down " + std::to_string(pointOf(arg(a, 0)).y)); });
    grid->lbDblClickSlot = block([&](Args& a) { heard.push_back("double " + std::to_string(pointOf(arg(a, 0)).y)); });
    struct Case {
        Point first, second;
        std::vector<std::string> expected;
    } cases[] = {
        {{50, 80}, {50, 60}, {"down 80", "down 60"}},    // another row
        {{50, 80}, {51, 81}, {"down 80", "double 81"}},  // the same place, as a hand holds it
        {{50, 80}, {53, 80}, {"down 80", "down 80"}},    // beyond the double-click box
    };
    for (const Case& c : cases) {
        heard.clear();
        gui.click(grid, c.first);
        gui.click(grid, c.second);
        EXPECT_EQ(heard, c.expected) << c.second.x << "," << c.second.y;
        // Moves the clock past the double-click time so that no case pairs with the next. Without
        // it the second case's last click at {51, 81} and the third case's first at {50, 80} would
        // be both near and quick.
        Screen::advanceClockMs(Screen::doubleClickMs() + 1);
    }
}

// As on the system's desktop, a child window keeps its distance from its
// parent's top when the parent's height changes, and so keeps its place on
// the screen; the controls beside it stay where the layouts put them.
TEST_F(PartTree, aChildWindowKeepsItsPlaceFromTheTopWhenTheParentsHeightChanges) {
    auto d = dialog({400, 300});
    auto child = std::make_shared<XbpDialog>();
    child->border = 9;
    Args a{objectValue(d->area()), Value(), pointValue({20, 150}), sizeValue({200, 100})};
    child->create(a);
    auto label = part<XbpStatic>(d, {10, 20}, {100, 30});
    // Positions count from the bottom, so the distance from the top is the area's height less the
    // child's y: 300 - 150 = 150 at the start. To keep it, y has to become 270 at height 420, 30
    // at height 180 and 150 again at height 300.
    const auto fromTop = [&] { return d->area()->size().h - child->pos().y; };
    ASSERT_EQ(fromTop(), 150);
    for (const Size area : {Size{400, 420}, Size{500, 180}, Size{300, 300}}) {
        // setSize takes the outer size, so the frame's 16 by 39 is added to make the drawing area
        // come out at exactly the size under test. Each pass starts from the size the last one
        // left, which covers growing, shrinking and coming back.
        d->setSize({area.w + 16, area.h + 39});
        EXPECT_EQ(d->area()->size(), area);
        EXPECT_EQ(fromTop(), 150) << area.h;
        EXPECT_EQ(child->pos().x, 20);
        EXPECT_EQ(label->pos(), (Point{10, 20}));
    }
}

TEST_F(PartTree, aWheelTurnNoPartTakesGoesUpToTheParentInItsCoordinates) {
    auto d = dialog();
    auto outer = part<XbpStatic>(d, {10, 20}, {200, 100});
    auto inner = part<XbpStatic>(outer, {30, 40}, {50, 30});
    std::vector<Value> turns;
    // The block assigns instead of appending, so the list holds the two arguments of the latest
    // turn heard, and an empty list after a clear means that the outer part heard nothing.
    outer->wheelSlot = block([&](Args& a) { turns = {arg(a, 0), arg(a, 1)}; });
    gui.wheel(inner, -120);
    ASSERT_EQ(turns.size(), 2u);
    // The inner part is 50 by 30, so its centre is {25, 15}; adding its position {30, 40} gives
    // {55, 55} in the outer part. The turn itself arrives with its sign unchanged.
    EXPECT_EQ(pointOf(turns[0]), (Point{30 + 25, 40 + 15})) << "the inner part's centre, in the outer part";
    EXPECT_EQ(turns[1].asArray()->get(2), Value(-120));

    int innerTurns = 0;
    // Emptied before the second turn, as the arguments of the first would otherwise hide whether
    // the outer part was called again.
    turns.clear();
    inner->wheelSlot = block([&](Args&) { ++innerTurns; });
    gui.wheel(inner, 120);
    EXPECT_EQ(innerTurns, 1);
    EXPECT_TRUE(turns.empty()) << "a part that takes the turn keeps it";
}

TEST_F(PartTree, titledDialogWithBorderNineWrapsItsAreaInSixteenByThirtyNine) {
    auto d = dialog({400, 300});
    EXPECT_EQ(d->size(), (Size{416, 339}));
    EXPECT_EQ(d->area()->size(), (Size{400, 300}));
    // The area starts 8 from the left and 8 from the bottom of the frame. Of the 16 by 39 in total
    // that leaves 8 on the right and 31 at the top, where the title is.
    EXPECT_EQ(pointOf(d->area()->currentPos()), (Point{8, 8}));
    const FrameInsets bare = XbpDialog::insetsFor(1, false);
    EXPECT_EQ(bare.left + bare.right + bare.bottom + bare.top, 0);

    d->setSize({516, 439});
    EXPECT_EQ(d->area()->size(), (Size{500, 400}));
}

TEST_F(PartTree, maximiseTakesTheDesktopAndNormalRestoresFiringResizeEachTime) {
    // The desktop's size is set before the dialog exists, and it is the size that the maximised
    // frame must take below.
    Screen::setDesktopSize({800, 600});
    auto d = dialog({400, 300}, {30, 40});
    std::vector<std::pair<Size, Size>> resizes;
    // The block gets the old size first and the new one second, so the two recorded pairs mirror
    // each other: 416 by 339 to 800 by 600, then back.
    d->resizeSlot = block([&](Args& a) { resizes.emplace_back(sizeOf(arg(a, 0)), sizeOf(arg(a, 1))); });

    d->setFrameState(Value(2));
    EXPECT_EQ(d->getFrameState(), 2);
    EXPECT_EQ(d->size(), (Size{800, 600}));
    d->setFrameState(Value(3));
    EXPECT_EQ(d->getFrameState(), 3);
    EXPECT_EQ(d->size(), (Size{416, 339}));
    EXPECT_EQ(d->pos(), (Point{30, 40}));
    ASSERT_EQ(resizes.size(), 2u);
    EXPECT_EQ(resizes[0], std::make_pair(Size{416, 339}, Size{800, 600}));
    EXPECT_EQ(resizes[1], std::make_pair(Size{800, 600}, Size{416, 339}));
}

TEST_F(PartTree, statusFollowsTheLifeCycleAndDestroyIsIdempotent) {
    auto d = dialog();
    auto sle = std::make_shared<XbpSLE>();
    EXPECT_EQ(sle->status(), 0);
    Args a{objectValue(d->area()), Value(), pointValue({1, 1}), sizeValue({50, 20})};
    sle->create(a);
    EXPECT_EQ(sle->status(), 1);
    sle->setData(Value("ostatni"));
    // Destroying the dialog takes the edit in its area down too, so the edit's own destroy further
    // on is already its second, just as the dialog's is.
    d->destroy();
    EXPECT_EQ(sle->status(), 0);
    EXPECT_EQ(d->status(), 0);
    d->destroy();
    sle->destroy();
    EXPECT_EQ(sle->getData(), Value("ostatni")) << "the last value stays readable after destroy";

    auto orphan = std::make_shared<XbpStatic>();
    // The edit object still exists here, held by its pointer, but its status is back to 0. The
    // failed create leaves status 2, which tells it apart from a part on which create was never
    // called.
    Args intoDestroyed{objectValue(sle)};
    orphan->create(intoDestroyed);
    EXPECT_EQ(orphan->status(), 2) << "a parent that is not created makes create fail";
}

TEST_F(PartTree, callsOnPartsThatWereNeverCreatedStoreOrDoNothing) {
    auto sle = std::make_shared<XbpSLE>();
    const Value v = objectValue(sle);
    // The calls go by name, as in send(v, "setData"), and no parent or window exists behind them.
    // The data and the size must still be readable afterwards, while lockPS has nothing to answer
    // but NIL.
    EXPECT_NO_THROW({
        send(v, "setData", Value("abc"));
        send(v, "setSize", sizeValue({10, 10}));
        send(v, "show");
        send(v, "invalidateRect");
        send(v, "setColorBG", Value(3));
    });
    EXPECT_EQ(send(v, "getData"), Value("abc"));
    EXPECT_TRUE(send(v, "lockPS").isNil());
    EXPECT_EQ(sizeOf(send(v, "currentSize")), (Size{10, 10}));
}

TEST_F(PartTree, childListKeepsCreationOrderWhileToFrontChangesWhatIsHit) {
    auto d = dialog();
    auto first = part<XbpStatic>(d, {0, 0}, {50, 50});
    auto second = part<XbpStatic>(d, {0, 0}, {50, 50});
    auto list = [&] { return d->area()->childList().asArray()->items(); };
    EXPECT_EQ(list(), (std::vector<Value>{objectValue(first), objectValue(second)}));

    // hitTest takes screen coordinates, so the area's origin is added. Both parts cover the same
    // 50 by 50 square, and the z-order alone decides which is hit: the later one at first, then
    // the one brought to the front.
    const Point inBoth{d->area()->screenOrigin().x + 10, d->area()->screenOrigin().y + 10};
    EXPECT_EQ(InputRouter::hitTest(inBoth), second);
    first->toFront();
    EXPECT_EQ(InputRouter::hitTest(inBoth), first);
    EXPECT_EQ(list().front(), objectValue(first));

    auto other = dialog();
    Args to{objectValue(other->area())};
    // A new parent takes the part out of the old child list and puts it at the end of the new one.
    first->setParent(to);
    EXPECT_EQ(list(), (std::vector<Value>{objectValue(second)}));
    EXPECT_EQ(other->area()->childList().asArray()->items().back(), objectValue(first));
}

TEST_F(PartTree, ownerDefaultsToTheParentAndHandlesAreUnique) {
    auto d = dialog();
    auto a = part<XbpStatic>(d, {0, 0}, {5, 5});
    auto b = part<XbpStatic>(d, {0, 0}, {5, 5});
    Args none;
    EXPECT_EQ(a->setOwner(none), objectValue(d->area()));
    EXPECT_NE(a->getHWND(), b->getHWND());
    EXPECT_TRUE(isDerivedFrom(objectValue(a), Value("XbpPartHandler")));
    EXPECT_TRUE(isDerivedFrom(objectValue(d->area()), Value("XbpIWindow")));
}

TEST_F(PartTree, desktopFollowsTheScreenModel) {
    Screen::setDesktopSize({800, 600});
    Args none;
    const Value desktop = callFunction("AppDesktop", none);
    EXPECT_EQ(sizeOf(send(desktop, "currentSize")), (Size{800, 600}));
    Screen::setDpi(144);
    EXPECT_EQ(Screen::dpi(), 144);
    // The product is taken first and the division drops the fraction: 17 * 144 = 2448, and 2448 /
    // 96 gives 25. Dividing first would turn 144 / 96 into 1 and leave the bars at 17.
    EXPECT_EQ(Screen::systemMetric(3), 17 * 144 / 96) << "the bars are as thick as the system draws them at its scale";
}

TEST_F(PartTree, geometryAndFontByNameReachTheTypedMethodsWithTheirDefaults) {
    auto d = dialog();
    auto label = part<XbpStatic>(d, {0, 0}, {5, 5}, [](XbpStatic& s) { s.caption = Value("Nazwa"); });
    // Runs the paint that creation left due, so that paintDue below can come only from the setSize
    // call. The second runUntilIdle does the same before setPos, where no paint may become due.
    gui.runUntilIdle();
    const Value v = objectValue(label);
    EXPECT_EQ(send(v, "setSize", sizeValue({40, 20})), Value(true));
    EXPECT_EQ(label->size(), (Size{40, 20}));
    EXPECT_TRUE(label->paintDue()) << "lPaint left out repaints";
    gui.runUntilIdle();
    send(v, "setPos", pointValue({7, 8}), Value(false));
    EXPECT_EQ(label->pos(), (Point{7, 8}));
    EXPECT_FALSE(label->paintDue()) << ".F. defers the repaint";
    send(v, "setPosAndSize", pointValue({1, 2}), sizeValue({3, 4}), Value());
    EXPECT_EQ(label->pos(), (Point{1, 2}));
    EXPECT_EQ(label->size(), (Size{3, 4}));
    EXPECT_TRUE(label->paintDue()) << "NIL takes the default as well";
    EXPECT_THROW(send(v, "setSize", Value("duży")), Error) << "not a size";
    // The refused call must leave the size from setPosAndSize as it was.
    EXPECT_EQ(label->size(), (Size{3, 4}));

    // The setter answers the name it replaces, NIL here as none was set before, and without an
    // argument it answers the current one. The name splits into 10 points, the family Courier and
    // the bold style.
    EXPECT_EQ(send(v, "setFontCompoundName", Value("10.Courier Bold")), Value());
    EXPECT_EQ(label->font().family, "Courier");
    EXPECT_TRUE(label->font().bold);
    EXPECT_EQ(send(v, "setFontCompoundName"), Value("10.Courier Bold"));
    EXPECT_THROW(send(v, "setFontCompoundName", Value("Courier")), Error) << "no points: no font";
}

TEST_F(PartTree, colourSettersAnswerTheColourTheyReplace) {
    auto d = dialog();
    auto label = part<XbpStatic>(d, {0, 0}, {5, 5});
    auto sle = part<XbpSLE>(d, {0, 0}, {5, 5});
    // Each setter call answers the colour in force before it, so the three calls chain: none, then
    // 3, then 4. The last passes no colour and just reads.
    EXPECT_EQ(label->setColorBG(Colour{3}), std::nullopt) << "a static with no colour of its own answers none";
    EXPECT_EQ(label->setColorBG(Colour{4}), Colour{3});
    EXPECT_EQ(label->setColorBG(), Colour{4});
    EXPECT_EQ(sle->setColorBG(), Colour{-53}) << "an edit reports its default background";
    EXPECT_EQ(sle->setColorFG(), std::nullopt);

    // By name the same setters take and answer colour numbers, NIL for none.
    const Value byName = objectValue(label);
    // By name, NIL stands for the typed method's nullopt, and a number comes back as a plain
    // number.
    EXPECT_EQ(send(byName, "setColorFG", Value(2)), Value());
    EXPECT_EQ(send(byName, "setColorFG"), Value(2));
    EXPECT_THROW(send(byName, "setColorFG", Value("czerwony")), Error) << "not a colour";
}

}  // namespace
}  // namespace kad
