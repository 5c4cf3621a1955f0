// The cover box: items are kept once each, the box covers them all and only
// grows, MoveTo shifts the group by the box's own move, and a box with items
// but no position is calculated before it moves.
#include "controls/CoverBox.h"
#include "tests/controls/ControlsFixture.h"

namespace kad {
namespace {

// Places real controls in the fixture's dialog, groups them in a cover box and compares positions
// and sizes before and after each message. Coordinates count from the bottom left, and the box is
// read back through currentPos and currentSize. Adding an item doesn't give the box a position;
// CalculatePosAndSize does, or MoveTo when none is set yet.
class CoverBoxTest : public ControlsTest {
protected:
    Value control(Pair pos, Pair size) {
        const Value c = send(ClassObject("XbpStaticScalable"), "new", area, Value(), pair(pos.first, pos.second),
                             pair(size.first, size.second));
        send(c, "create");
        return c;
    }
    static Value box() { return send(ClassObject("CoverBox"), "new"); }
    static std::size_t items(const Value& b) {
        return dynamic_cast<CoverBox&>(*b.asObject()).aItems.asArray()->size();
    }
};

// Items are told apart by identity, not by place: the same object added twice counts once, while a
// second control with equal position and size counts as another item.
TEST_F(CoverBoxTest, TheSameControlIsKeptOnceAndTwoAtOnePlaceBoth) {
    const Value b = box();
    const Value a = control({10, 10}, {20, 20});
    const Value twin = control({10, 10}, {20, 20});
    send(b, "AddItem", a);
    send(b, "AddItem", a);
    EXPECT_EQ(items(b), 1u);
    send(b, "AddItem", twin);
    EXPECT_EQ(items(b), 2u);
}

// The items span x 10..60 and y 5..30, so the box is 50 x 25 at (10, 5). Moving it to (0, 0)
// shifts each item by (-10, -5), and their distance from one another stays.
TEST_F(CoverBoxTest, TheBoxCoversEveryItemAndMovesThemTogether) {
    const Value b = box();
    const Value first = control({10, 10}, {20, 20});
    const Value second = control({50, 5}, {10, 10});
    send(b, "AddItem", first);
    send(b, "AddItem", second);
    send(b, "CalculatePosAndSize");
    EXPECT_EQ(pairOf(send(b, "currentPos")), Pair(10, 5));
    EXPECT_EQ(pairOf(send(b, "currentSize")), Pair(50, 25));

    send(b, "MoveTo", pair(0, 0));
    EXPECT_EQ(pairOf(send(first, "currentPos")), Pair(0, 5));
    EXPECT_EQ(pairOf(send(second, "currentPos")), Pair(40, 0));
    EXPECT_EQ(pairOf(send(b, "currentPos")), Pair(0, 0));
    EXPECT_EQ(pairOf(send(b, "currentSize")), Pair(50, 25));
}

TEST_F(CoverBoxTest, TheBoxOnlyGrowsUntilItIsReset) {
    const Value b = box();
    const Value c = control({10, 10}, {40, 40});
    send(b, "AddItem", c);
    send(b, "CalculatePosAndSize");
    send(c, "setSize", pair(10, 10));
    send(b, "CalculatePosAndSize");
    EXPECT_EQ(pairOf(send(b, "currentSize")), Pair(40, 40)) << "a smaller item leaves the box as it was";
    // The item now covers x 0..10 and y 60..70. Joined with the old box, 10..50 both ways, that
    // gives x 0..50 and y 10..70.
    send(c, "setPos", pair(0, 60));
    send(b, "CalculatePosAndSize");
    EXPECT_EQ(pairOf(send(b, "currentPos")), Pair(0, 10));
    EXPECT_EQ(pairOf(send(b, "currentSize")), Pair(50, 60));

    send(b, "Reset");
    EXPECT_EQ(items(b), 0u);
    EXPECT_TRUE(send(b, "currentPos").isNil());
    send(b, "CalculatePosAndSize");
    EXPECT_TRUE(send(b, "currentPos").isNil()) << "an empty box stays unset";
    EXPECT_EQ(pairOf(send(b, "currentSize")), Pair(0, 0));
}

TEST_F(CoverBoxTest, MoveToWithoutItemsTakesThePositionAndWithoutACalculationCalculatesFirst) {
    const Value empty = box();
    send(empty, "MoveTo", pair(7, 8));
    EXPECT_EQ(pairOf(send(empty, "currentPos")), Pair(7, 8));
    EXPECT_EQ(pairOf(send(empty, "currentSize")), Pair(0, 0));

    const Value b = box();
    const Value c = control({30, 40}, {10, 10});
    // No calculation follows the adding, so MoveTo has to find the corner (30, 40) first; the
    // shift is then (-30, -40) and the item lands on (0, 0).
    send(b, "AddItem", c);
    send(b, "MoveTo", pair(0, 0));
    EXPECT_EQ(pairOf(send(c, "currentPos")), Pair(0, 0)) << "the move is measured from the item's own corner";
    EXPECT_EQ(pairOf(send(b, "currentSize")), Pair(10, 10));
}

}  // namespace
}  // namespace kad
