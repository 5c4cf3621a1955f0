// The button bar: the row layout and the bar's own place by its formulas, the
// gaps, extra width, the column count fixed at creation, an owner inside a
// scaled dialog, the kinds of button `dodaj` makes, the marked-records button
// of a record list window, and bars that give no column.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/RamkaPrzyciskow.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "scaling/ScalableControls.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

// Compares identity, not content: two objects or two blocks must be the very same one. A mixed
// pair, or values of other kinds such as two nils, counts as different.
bool same(const Value& v, const Value& w) { return v.isObject() && w.isObject() ? v.asObject() == w.asObject() : v.isBlock() && w.isBlock() && v.asBlock() == w.asBlock(); }

using later::PlanZaznaczanie;

// Builds bars in owners of a chosen width and compares their layout with the formulas. With the
// default gap a column takes 100 + 10 and a row 25 + 10, and one more gap of 10 closes each
// direction.
class RamkaPrzyciskowTest : public ControlsTest {
protected:
    ScopedClass plan_{PlanZaznaczanie::later()};

    // A bar in a plain owner of that width (the owner is its parent).
    std::shared_ptr<RamkaPrzyciskow> bar(double ownerWidth) {
        // `owner` is replaced on each call, so it belongs to the latest bar. A test that resizes
        // it should work with that bar only.
        owner = std::make_shared<XbpStaticScalable>();
        Args a{area, Value(), pair(0, 0), pair(ownerWidth, 200)};
        owner->init(a);
        owner->create();
        return made<RamkaPrzyciskow>("RamkaPrzyciskow", Value(owner));
    }
    static void add(RamkaPrzyciskow& b, int n) {
        for (int i = 0; i < n; ++i) b.dodaj(Value("P" + std::to_string(i + 1)));
    }
    // The places come in the order the buttons were added, not sorted by position.
    static std::vector<Pair> places(RamkaPrzyciskow& b) {
        std::vector<Pair> out;
        for (const Value& p : b.Przycisk.asArray()->items()) out.push_back(pairOf(send(p, "currentPos")));
        return out;
    }
    static Pair at(RamkaPrzyciskow& b) { return pairOf(b.currentPos()); }
    static Pair extent(RamkaPrzyciskow& b) { return pairOf(b.currentSize()); }

    std::shared_ptr<XbpStaticScalable> owner;
};

// An owner of 400 holds three columns, 3 x 110 + 10 = 340, since four would need 450. The bar is
// centred at (400 - 340) / 2 = 30. The two buttons left over take 210 and start at (340 - 210) / 2
// = 65. Positions grow upwards, so the first row has the larger y.
TEST_F(RamkaPrzyciskowTest, RowsAreCentredAndTheLastRowToo) {
    auto five = bar(400);
    add(*five, 5);
    five->rozmiesc();
    EXPECT_EQ(places(*five), (std::vector<Pair>{{10, 45}, {120, 45}, {230, 45}, {65, 10}, {175, 10}}));
    EXPECT_EQ(at(*five), Pair(30, 10));
    EXPECT_EQ(extent(*five), Pair(340, 80));

    auto three = bar(400);
    add(*three, 3);
    three->rozmiesc();
    EXPECT_EQ(places(*three), (std::vector<Pair>{{10, 10}, {120, 10}, {230, 10}}));
    EXPECT_EQ(extent(*three), Pair(340, 45));

    auto two = bar(400);
    add(*two, 2);
    // A count passed to `rozmiesc` replaces the one found from the owner's width: 2 x 110 + 10 =
    // 230.
    send(Value(two), "rozmiesc", Value(2));
    EXPECT_EQ(extent(*two), Pair(230, 45));

    // Eleven columns would need 11 x 110 + 10 = 1220 and fit into 1300, but a row stops at ten
    // buttons, so the last two go to a second row.
    auto twelve = bar(1300);
    add(*twelve, 12);
    twelve->rozmiesc();
    const auto p = places(*twelve);
    EXPECT_EQ(p[0], Pair(10, 45));
    EXPECT_EQ(p[9], Pair(1000, 45));
    EXPECT_EQ(p[10], Pair(450, 10));  // (1110 - 2 x 110 - 10) / 2 + 10
    EXPECT_EQ(p[11], Pair(560, 10));
    EXPECT_EQ(extent(*twelve), Pair(1110, 80));
}

TEST_F(RamkaPrzyciskowTest, AHorizontalGapOfItsOwnLeavesTheRowsApartAsBefore) {
    auto b = bar(400);
    // The step between columns becomes 100 + 4, giving 4, 108 and 212. The vertical gap is a
    // separate value and stays 10, so the rows are still 35 apart and the height is still 80.
    b->odlegloscPomiedzyPrzyciskamiPozioma = 4;
    add(*b, 5);
    b->rozmiesc();
    const auto p = places(*b);
    EXPECT_EQ(p[0], Pair(4, 45));
    EXPECT_EQ(p[1], Pair(108, 45));
    EXPECT_EQ(p[2], Pair(212, 45));
    EXPECT_EQ(p[3].second, 10);
    EXPECT_EQ(extent(*b), Pair(3 * 104 + 4, 80));
}

TEST_F(RamkaPrzyciskowTest, ExtraSpaceWidensTheBarToTheRightOfTheButtons) {
    auto b = bar(400);
    set(Value(b), "dodatkowaPrzestrzen", Value(50));
    add(*b, 3);
    b->rozmiesc();
    // The width is 340 + 50 = 390 and the bar is centred with it, at (400 - 390) / 2 = 5. The
    // buttons keep their places inside the bar, so all the added space lies to their right.
    EXPECT_EQ(extent(*b), Pair(390, 45));
    EXPECT_EQ(at(*b), Pair(5, 10));
    EXPECT_EQ(places(*b), (std::vector<Pair>{{10, 10}, {120, 10}, {230, 10}}));
}

TEST_F(RamkaPrzyciskowTest, TheColumnCountStaysWhileTheBarFollowsTheOwner) {
    auto b = bar(400);
    add(*b, 5);
    b->rozmiesc();
    owner->setSize(Size{800, 200});
    // Without arguments `setPos` centres the bar anew in its owner: (800 - 340) / 2 = 230. The
    // buttons are not laid out again by this.
    b->setPos();
    EXPECT_EQ(at(*b), Pair(230, 10));
    // The wider owner would hold seven columns, 7 x 110 + 10 = 780, so a count taken now instead
    // of at creation would put all five buttons in one row.
    b->rozmiesc();
    EXPECT_EQ(extent(*b), Pair(340, 80)) << "three columns, as at creation";
    EXPECT_EQ(at(*b), Pair(230, 10));
}

TEST_F(RamkaPrzyciskowTest, InsideAScaledDialogTheOwnerIsMeasuredInLogicalPixels) {
    screen(144);
    auto b = made<RamkaPrzyciskow>("RamkaPrzyciskow", area);
    const Pair device = pairOf(send(area, "currentSize"));
    const Pair logical = pairOf(b->rozmiarRodzica());
    // The owner answers in device pixels while the layout formulas work in logical ones. Without
    // the division by 1.5 the bar would take its owner for half as wide again and choose too many
    // columns.
    EXPECT_DOUBLE_EQ(logical.first, device.first / 1.5);
    EXPECT_DOUBLE_EQ(logical.second, device.second / 1.5);
}

// A caption of blanks is treated like a missing one and gives a picture button. The size falls
// back to 100 x 25 and, without a help number, `helpLink` stays nil.
TEST_F(RamkaPrzyciskowTest, DodajMakesPictureButtonsForEmptyCaptionsAndCommandButtonsOtherwise) {
    auto b = bar(400);
    const Value picture = b->dodaj();
    const Value blank = b->dodaj(Value("   "), Value(24));
    const Value command = b->dodaj(Value("OK"), Value(9), Value(105), block([](Args&) {}));
    EXPECT_EQ(classDescribe(picture, 1).toText(), "ProstyPrzycisk");
    EXPECT_EQ(classDescribe(blank, 1).toText(), "ProstyPrzycisk");
    EXPECT_EQ(classDescribe(command, 1).toText(), "PrzyciskZIkona");
    EXPECT_EQ(pairOf(send(picture, "currentSize")), Pair(100, 25));
    // Called without an argument, `setParent` returns the current parent, which must be the bar
    // itself.
    EXPECT_TRUE(same(send(picture, "setParent"), Value(b)));
    EXPECT_TRUE(get(command, "activate").isBlock());
    EXPECT_EQ(send(get(command, "helpLink"), "getID").toNumber(), 105);
    EXPECT_TRUE(get(picture, "helpLink").isNil());
    EXPECT_EQ(b->Przycisk.asArray()->size(), 3u);
    // The list can be read from outside but not assigned; it grows through `dodaj`, so it keeps
    // matching the buttons the bar really has.
    EXPECT_THROW(set(Value(b), "Przycisk", Value(makeArray())), Error);
}

TEST_F(RamkaPrzyciskowTest, TheMarkedRecordsButtonCountsThroughItsWindow) {
    auto plan = std::dynamic_pointer_cast<PlanZaznaczanie>(
        send(ClassObject("PlanZaznaczanie"), "new", Value(), Value(), pair(100, 100), pair(500, 300)).asObject());
    ASSERT_TRUE(plan);
    plan->WorkSpace = Value(3);
    plan->create();
    auto b = made<RamkaPrzyciskow>("RamkaPrzyciskow", plan->area());
    const Value ask = block([](Args&) {});
    const Value each = block([](Args&) {});
    const Value button = b->dodajDlaZaznaczonych(Value("Usuń"_cp), Value(24), Value(), Value(makeArray({ask, Value(), each, Value()})),
                                                 Value(false));
    EXPECT_EQ(get(button, "caption").toText(), "Usuń"_cp);
    plan->marked = {1, 2, 3};
    // The count reaches the caption when the bar is bound, not when the records are marked: "Usuń"
    // becomes "Usuń [3]" here.
    b->bind();
    EXPECT_EQ(get(button, "caption").toText(), "Usuń [3]"_cp);

    // Pressing the button hands the work to the window in a single walk. Its first four entries
    // are the array given at creation, nils in their places, and the fifth is the last argument,
    // false.
    send(button, "handleEvent", Value(1048609), Value(), Value());
    ASSERT_EQ(plan->walks.size(), 1u);
    EXPECT_TRUE(same(plan->walks[0][0], ask));
    EXPECT_TRUE(same(plan->walks[0][2], each));
    EXPECT_EQ(plan->walks[0][4], Value(false));
    plan->destroy();
}

// With no buttons only the closing gap remains, 10 x 10, centred at (400 - 10) / 2 = 195. A count
// of zero, asked for or found from a narrow owner, is raised to one column, because the layout
// would otherwise divide by zero.
TEST_F(RamkaPrzyciskowTest, BarsWithoutAColumnStillGetAFiniteShape) {
    auto empty = bar(400);
    empty->rozmiesc();
    EXPECT_EQ(extent(*empty), Pair(10, 10));
    EXPECT_EQ(at(*empty), Pair(195, 10));

    auto zero = bar(400);
    add(*zero, 3);
    zero->rozmiesc(Value(0));
    EXPECT_EQ(extent(*zero), Pair(120, 115)) << "one column of three rows";

    auto narrow = bar(60);
    add(*narrow, 2);
    narrow->rozmiesc();
    // Even one column, 110 + 10 = 120, is wider than this owner of 60. The bar keeps that width
    // instead of shrinking and puts the two buttons above each other: 2 x 35 + 10 = 80.
    EXPECT_EQ(extent(*narrow), Pair(120, 80));
    for (const Pair& p : places(*narrow)) EXPECT_TRUE(std::isfinite(p.first) && std::isfinite(p.second));
}

}  // namespace
}  // namespace kad
