// The array browse as a whole: the navigation over aArray and the row
// walkers, creation with the sizing of columns added before it, the shared
// presentation pairs, and the walk the export and print rely on.
#include "tests/arraybrowse/ArrayBrowseFixture.h"

#include <cmath>

#include "platform/gui/Colors.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/ClassInfo.h"

namespace kad {
namespace {

// With no rows the last row number is 0, so every answer here follows from treating 0 as the place
// to stop.
TEST_F(ArrayBrowseTest, AnEmptyListHasNoRowsAndEveryWalkerAnswersForIt) {
    auto b = browse();
    b->create();
    ASSERT_TRUE(b->aArray.isArray());
    const Value me(b);
    EXPECT_EQ(get(me, "rows"), Value(0));
    EXPECT_EQ(send(me, "iloscWierszy"), Value(0));
    EXPECT_EQ(Eval(b->LastPosBlock), Value(0));
    EXPECT_EQ(send(me, "skip", Value(-1)), Value(0));
    EXPECT_EQ(b->nPos, Value(1));
    // A forward move past the end lands on the last row. Without rows that is 0, so from 1 the
    // move made is -1.
    EXPECT_EQ(send(me, "skip", Value(1)), Value(-1));
    EXPECT_EQ(b->nPos, Value(0));
    EXPECT_TRUE(get(me, "wiersz").isNil());
    int runs = 0;
    b->iterateRows(Value(makeBlock([&runs](Args&) {
        ++runs;
        return Value();
    })));
    EXPECT_EQ(runs, 0);
    send(me, "skoczNaPoczatek");
    // koniec has to be true straight after the jump to the start, or a loop that tests it first
    // would visit a row that does not exist.
    EXPECT_EQ(send(me, "koniec"), Value(true));
    b->RefreshAll();  // the grid asks with nPos 0 and no rows
}

// Replacing aArray leaves nPos alone, so a browse standing on row 7 can find itself with 3 rows.
// Nothing corrects that until the next move or read.
TEST_F(ArrayBrowseTest, ARowNumberLeftBeyondReplacedRowsComesBackOnTheNextMove) {
    struct Case {
        const char* what;
        double n;
        double moved;
        double pos;
    };
    // Only the forward move is held to the last row: 7 to 3 is a move of -4. Going back takes 7 to
    // 6, still beyond the list, and zero keeps 7.
    for (const Case& c : {Case{"forward moves back to the last row", 1, -4, 3},
                          Case{"back moves one from where it was", -1, -1, 6}, Case{"zero moves nothing", 0, 0, 7}}) {
        auto b = browse();
        b->create();
        b->nPos = Value(7);
        set(Value(b), "aArray", numbered(3));
        EXPECT_EQ(send(Value(b), "skip", Value(c.n)), Value(c.moved)) << c.what;
        EXPECT_EQ(b->nPos, Value(c.pos)) << c.what;
        b->destroy();
    }
    auto b = browse();
    b->create();
    b->nPos = Value(7);
    set(Value(b), "aArray", numbered(3));
    // Reading the current row corrects the row number as a side effect, so nPos must be checked
    // after this read, not before.
    const Value r = get(Value(b), "wiersz");
    EXPECT_EQ(b->nPos, Value(3));
    EXPECT_EQ(r.asArray()->get(1), Value(3));
}

TEST_F(ArrayBrowseTest, TheWalkersGoToTheEndOrARowWithinTheList) {
    auto b = browse();
    b->create();
    const Value me(b);
    b->RowCount = 20;
    set(me, "aArray", numbered(100));
    send(me, "skoczNaKoniec");
    // skoczNaKoniec stops short of the last row, at 85 of 100 with RowCount 20. A list of 10,
    // shorter than RowCount, is held at row 1, while idzNaKoniec goes to the last row itself.
    EXPECT_EQ(b->nPos, Value(85));
    set(me, "aArray", numbered(10));
    send(me, "skoczNaKoniec");
    EXPECT_EQ(b->nPos, Value(1));
    send(me, "idzNaKoniec");
    EXPECT_EQ(b->nPos, Value(10));
    set(me, "aArray", numbered(40));
    send(me, "idzDo", Value(500));
    EXPECT_EQ(b->nPos, Value(40));
    send(me, "idzDo", Value(0));
    // idzDo holds only the upper end: 500 becomes 40, but 0 and -3 are taken as given.
    EXPECT_EQ(b->nPos, Value(0));
    send(me, "idzDo", Value(-3));
    EXPECT_EQ(b->nPos, Value(-3));

    // The walk an export makes: every row once, and the row put back after.
    b->nPos = Value(12);
    std::vector<Value> seen;
    b->iterateRows(Value(makeBlock([&](Args&) {
        seen.push_back(b->nPos);
        return Value();
    })));
    EXPECT_EQ(seen.size(), 40u);
    EXPECT_EQ(seen.front(), Value(1));
    EXPECT_EQ(seen.back(), Value(40));
    EXPECT_EQ(b->nPos, Value(12));
    std::vector<Value> walked;
    // koniec must still be false on row 40 and turn true only after the step past it. Were it true
    // on the last row, this walk would collect 39 numbers.
    for (send(me, "skoczNaPoczatek"); !send(me, "koniec").toLogical(true); send(me, "nastepnyWiersz"))
        walked.push_back(send(me, "numerWiersza"));
    EXPECT_EQ(walked.size(), 40u);
}

TEST_F(ArrayBrowseTest, TheGridMovesOverTheListThroughItsCallbacks) {
    auto b = browse();
    set(Value(b), "aArray", numbered(50));
    addColumn(b, {cell(b, 2), Value(10), Value("Nazwa")});
    b->create();
    b->RefreshAll();
    EXPECT_EQ(b->nPos, Value(1));
    b->Down();
    b->RefreshAll();
    EXPECT_EQ(b->nPos, Value(2));
    b->GoBottom();
    b->RefreshAll();
    // The grid's own GoBottom reaches the very last row, unlike skoczNaKoniec.
    EXPECT_EQ(b->nPos, Value(50));
    b->GoTop();
    b->RefreshAll();
    EXPECT_EQ(b->nPos, Value(1));
    EXPECT_EQ(send(Value(b), "IsSql"), Value(false));
}

TEST_F(ArrayBrowseTest, TheSharedPresentationPairsComeInTheirOrder) {
    // The pairs are read from the class object, so they are there without any browse being made.
    const Value pairs = get(ClassObject("Przegladarka"), "aPresParam");
    ASSERT_TRUE(pairs.isArray());
    const double green = GraMakeRGBColor(150, 250, 150), footer = GraMakeRGBColor(91, 192, 222);
    const std::vector<std::pair<int, double>> expected = {
        {8, green}, {6, 1},   {118, 15},  {117, 1},   {121, 3}, {120, 130}, {125, footer}, {124, 1}, {128, 3},
        {127, 130}, {101, 1}, {103, green}, {104, 1}, {102, 0}, {112, 2},   {111, 2},      {114, 2}, {115, 2}};
    // The sizes must agree before the loop, which reads both lists by the same index. Runtime
    // arrays count from 1, hence the i + 1 below.
    ASSERT_EQ(pairs.asArray()->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ArrayRef p = pairs.asArray()->get(i + 1).asArray();
        EXPECT_EQ(p->get(1), Value(expected[i].first)) << i + 1;
        EXPECT_EQ(p->get(2), Value(expected[i].second)) << i + 1;
    }
}

TEST_F(ArrayBrowseTest, CreateSizesTheColumnsAddedBeforeItAndStretchesTheLongest) {
    auto b = browse({1000, 400}, {900, 300});
    set(Value(b), "aArray", numbered(3));
    addColumn(b, {cell(b, 1), Value(10), Value("A")});
    addColumn(b, {cell(b, 2), Value(25), Value("B")});
    addColumn(b, {cell(b, 2), Value(25), Value("C")});
    b->create();
    // aOryginalnaSzerokosc keeps the widths from before the stretching: 7 for each unit of length,
    // so 10 gives 70 and 25 gives 175.
    const std::vector<double> original = {b->aOryginalnaSzerokosc->get(1).toNumber(0),
                                          b->aOryginalnaSzerokosc->get(2).toNumber(0),
                                          b->aOryginalnaSzerokosc->get(3).toNumber(0)};
    EXPECT_EQ(original, (std::vector<double>{70, 175, 175}));
    // The longest column (the first of equal lengths) takes what the window has over.
    const std::vector<double> w = widths(b);
    EXPECT_EQ(w[0], 70);
    // The three columns need 420 of a browse 900 wide. Just the growth is checked, not its exact
    // amount.
    EXPECT_GT(w[1], 175);
    EXPECT_EQ(w[2], 175);
}

TEST_F(ArrayBrowseTest, AShortColumnIsThirtyWideAndAWideHeadingWidensItsColumn) {
    auto b = browse({300, 400}, {100, 300});
    addColumn(b, {cell(b, 1), Value(2), Value("")});
    addColumn(b, {cell(b, 1), Value(10), Value(std::string(25, 'W'))});
    b->create();
    // At 7 a unit, a length of 2 would give 14, so the minimum of 30 applies.
    EXPECT_EQ(b->aOryginalnaSzerokosc->get(1), Value(30));
    // The line's width in the heading's font.
    const Value measurer = b->aTekst->get(2).asArray()->get(1);
    const double line = XbpStatic::captionSize(get(measurer, "caption"),
                                               std::dynamic_pointer_cast<XbpWindow>(measurer.asObject())->font()).w;
    // A length of 10 gives 70 by itself. The heading must be wider than that, or the next check
    // would not show that it sets the width.
    ASSERT_GT(line, 70);
    EXPECT_EQ(b->aOryginalnaSzerokosc->get(2).toNumber(0), line + 10);
}

TEST_F(ArrayBrowseTest, HeadingLinesSetTheHeadingHeightAndTheSortButtonSitsNearItsTop) {
    for (int lines : {1, 3}) {
        auto b = browse();
        // The number of heading lines is set before the column is added and the browse created, as
        // the heading is built from it.
        b->nWiersze = Value(lines);
        set(Value(b), "aArray", numbered(3));
        addColumn(b, {cell(b, 2), Value(10), Value("Nazwa"), Value(), Value(), Value(2)});
        b->create();
        const Value head = headingOf(b, 1);
        const double h = height(head);
        // One line keeps the grid's own height, below that of two lines.
        if (lines == 1) EXPECT_LT(h, 42);
        else EXPECT_EQ(h, 60);
        const Value button = b->aPrzyciskIndeksowania->get(1);
        ASSERT_TRUE(button.isObject());
        EXPECT_EQ(x(button), 5);
        // Whole pixels: a half rounds up.
        EXPECT_EQ(y(button), std::round(std::max(h - 3 - 15, (h - 15) / 2))) << lines;
        b->destroy();
    }
}

TEST_F(ArrayBrowseTest, OproznijEmptiesTheRowsAndLeavesTheRowNumber) {
    auto b = browse();
    b->create();
    set(Value(b), "aArray", numbered(5));
    b->nPos = Value(4);
    send(Value(b), "oproznij");
    EXPECT_EQ(get(Value(b), "rows"), Value(0));
    // The row number now points beyond the empty list, which the walkers allow for: the next
    // forward skip brings it back.
    EXPECT_EQ(b->nPos, Value(4));
}

TEST_F(ArrayBrowseTest, TheStripesFollowTheRowNumber) {
    auto b = browse();
    b->create();
    // The block is fetched once and evaluated twice, so it must read nPos at each evaluation and
    // not keep the value it was made with.
    const Value stripes = get(Value(b), "ColorBlock");
    b->nPos = Value(2);
    // The number is 201 + 222 * 256 + 245 * 65536 = 16113353, with 16777216 added on top. Row 2
    // gets this colour as the second element, and row 3 gets 0.
    EXPECT_EQ(Eval(stripes).asArray()->get(2), Value(32890569)) << "RGB 201, 222, 245 as a colour number";
    b->nPos = Value(3);
    EXPECT_EQ(Eval(stripes).asArray()->get(2), Value(0));
}

}  // namespace
}  // namespace kad
