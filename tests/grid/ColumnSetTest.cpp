// The column set, the area layout and the frozen areas: numbers stay in step
// across inserts, deletes and freezing, the areas land where the layout puts
// them, and the drawing lists follow the grid's visibility.
#include <gmock/gmock.h>

#include "platform/gui/XbpScrollBar.h"
#include "tests/grid/GridFixture.h"

namespace kad {
namespace {

using V = std::vector<int>;

// Asks by message rather than by a C++ call, so one helper serves the grid's parts and the test
// columns alike. The answer is {x, y} relative to the parent, with y counted from the parent's
// bottom edge.
V posOf(const Value& part) { return numbers(send(part, "currentPos")); }
V extentOf(const Value& part) { return numbers(send(part, "currentSize")); }
template <class T>
V posOf(const std::shared_ptr<T>& p) { return posOf(Value(p)); }
template <class T>
V extentOf(const std::shared_ptr<T>& p) { return extentOf(Value(p)); }

// Reads the given slots, counted from 1, as whole numbers. A slot that holds no number comes out
// as -999, so a NIL slot cannot pass for an expected 0 or -1.
V slots(const Value& layout, std::initializer_list<int> which) {
    V out;
    for (int n : which) out.push_back(static_cast<int>(layout.asArray()->get(static_cast<std::size_t>(n)).toNumber(-999)));
    return out;
}

// Tests here index `columns`, which holds the columns of the grid made last. A test that makes a
// second grid must finish reading the first one's columns before that.
class ColumnSetTest : public GridTest {
protected:
    // A 400 x 200 grid: a left column of 50, a right one of 60, and a scrolling one of 80.
    std::shared_ptr<XbpBrowse> framed(const std::function<void(XbpBrowse&)>& more = {}) {
        // The fixture is asked for no columns of its own, so the three widths below are the only
        // ones in the layout sums. `more` runs before anything is frozen, so a bar it switches off
        // is already off when freezing lays out the areas.
        auto g = makeGrid(10, 0, 100, [&](XbpBrowse& b) {
            addColumn(b, 50);
            addColumn(b, 60);
            addColumn(b, 80);
            if (more) more(b);
        }, 400, 200);
        // A repeated number counts once in a frozen list, so the pair {1, 1} freezes column 1
        // alone.
        g->SetLeftFrozen(pairOf(1, 1));
        g->SetRightFrozen(Value(makeArray({Value(2)})));
        return g;
    }
};

TEST_F(ColumnSetTest, FrozenColumnsBarsCornersAndViewportTakeTheirPlaces) {
    auto g = framed();
    // Both bars are 17 thick. Across: 400 - 17 for the vertical bar - 60 for the right column puts
    // that column at 323, and 323 - 50 leaves 273 for the viewport and the horizontal bar. The
    // right corner covers column and bar, 60 + 17 = 77. Upwards: all but the bottom strip start at
    // 17 and are 200 - 17 = 183 high.
    EXPECT_EQ(posOf(columns[0]), (V{0, 17}));
    EXPECT_EQ(posOf(columns[1]), (V{323, 17}));
    EXPECT_EQ(posOf(g->oHScroll), (V{50, 0}));
    EXPECT_EQ(extentOf(g->oHScroll), (V{273, 17}));
    EXPECT_EQ(posOf(g->oBR_BG), (V{323, 0}));
    EXPECT_EQ(extentOf(g->oBR_BG), (V{77, 17}));
    EXPECT_EQ(posOf(g->oVScroll), (V{383, 17}));
    EXPECT_EQ(extentOf(g->oVScroll), (V{17, 183}));
    EXPECT_EQ(posOf(g->oBG), (V{50, 17}));
    EXPECT_EQ(extentOf(g->oBG), (V{273, 183}));
    EXPECT_EQ(extentOf(g->oBL_BG), (V{50, 17}));
    for (auto& c : columns) EXPECT_EQ(extentOf(c)[1], 183);
    // A scrolling column is a child of the panel oScrollBG, which moves as a whole; a frozen one
    // hangs on the grid itself. Positions of scrolling columns are therefore counted from the
    // panel, not from the grid.
    EXPECT_EQ(columns[2]->parentPart(), g->oScrollBG);
    EXPECT_EQ(columns[0]->parentPart(), g);
}

TEST_F(ColumnSetTest, WithoutBarsTheAreasReachTheEdges) {
    // With no horizontal bar the bottom strip goes: everything starts at y 0 and takes the full
    // 200, while the widths stay as they were (273 for the viewport).
    auto flat = framed([](XbpBrowse& b) { b.HSCroll = false; });
    EXPECT_EQ(posOf(columns[0]), (V{0, 0}));
    EXPECT_EQ(posOf(flat->oBG), (V{50, 0}));
    EXPECT_EQ(extentOf(flat->oBG), (V{273, 200}));
    EXPECT_EQ(posOf(flat->oVScroll), (V{383, 0}));
    EXPECT_EQ(extentOf(flat->oVScroll), (V{17, 200}));
    EXPECT_EQ(extentOf(columns[0])[1], 200);

    // With no vertical bar the right column moves to 400 - 60 = 340 and the viewport widens to 340
    // - 50 = 290. `columns` now means this grid's columns.
    auto narrow = framed([](XbpBrowse& b) { b.VSCroll = false; });
    EXPECT_EQ(posOf(columns[1]), (V{340, 17})) << "the right column touches the edge";
    EXPECT_EQ(extentOf(narrow->oBG), (V{290, 183}));
}

TEST_F(ColumnSetTest, ReorderedScrollableMovesOnlyTheScrollingColumns) {
    auto g = makeGrid(10, 0, 100, [&](XbpBrowse& b) {
        for (int w : {200, 150, 100, 40}) addColumn(b, w);
    }, 400, 200);
    g->SetLeftFrozen(Value(makeArray({Value(4)})));
    const V bg = posOf(g->oBG), bar = posOf(g->oHScroll), frozen = posOf(columns[3]);
    // Writing into the array moves nothing by itself; Rearrange applies the new order. Column 3
    // (100 wide) comes first at 0, column 1 (200) follows at 100 and column 2 (150) at 300.
    g->Scrollable->items() = {Value(3), Value(1), Value(2)};
    g->Rearrange();
    EXPECT_EQ(posOf(columns[2]), (V{0, 0}));
    EXPECT_EQ(posOf(columns[0]), (V{100, 0}));
    EXPECT_EQ(posOf(columns[1]), (V{300, 0}));
    EXPECT_EQ(posOf(g->oBG), bg);
    EXPECT_EQ(posOf(g->oHScroll), bar);
    EXPECT_EQ(posOf(columns[3]), frozen);
    // The scrolling columns are 200 + 150 + 100 = 450 wide together, so the bar's range ends at
    // 450 less the viewport, where the last column's right edge meets the viewport's. The scroll
    // box is as long as the viewport.
    const int viewport = g->oBG->size().w;
    EXPECT_EQ(numbers(g->oHScroll->setRange(Value())), (V{0, 450 - viewport}));
    EXPECT_EQ(g->oHScroll->setScrollBoxSize(Value()), Value(viewport));
    // The argument is a place in Scrollable, not a column number: place 2 holds column 1, which
    // begins at 100, while column 2 begins at 300. The panel goes left by that much and the bar's
    // value follows.
    g->ScrollPanel(2);
    EXPECT_EQ(g->oScrollBG->pos().x, -100);
    EXPECT_EQ(g->oHScroll->getData(), 100);
}

TEST_F(ColumnSetTest, ViewportNarrowerThanTheFrozenColumnsIsClampedAtZero) {
    auto g = makeGrid(10, 0, 100, [&](XbpBrowse& b) {
        addColumn(b, 150);
        addColumn(b, 150);
        addColumn(b, 50);
    }, 250, 200);
    // The frozen columns need 150 + 150 = 300 of a 250 wide grid, so the plain subtraction would
    // give the viewport a negative width.
    g->SetLeftFrozen(pairOf(1, 1));
    g->SetRightFrozen(Value(makeArray({Value(2)})));
    EXPECT_EQ(g->oBG->size().w, 0);
    EXPECT_EQ(g->aViewSize.w, 0);
}

TEST_F(ColumnSetTest, SetSizeLaysOutOnlyBetweenNonZeroSizes) {
    auto g = stableGrid(10, 2, 100);
    g->LastScroll = 0;
    g->Down(9);
    g->ForceStable();
    ASSERT_EQ(g->RowPos, 10);
    const auto arg = Value(makeArray({Value(-5), Value(heightFor(10))}));
    send(Value(g), "SetSize", arg);
    EXPECT_EQ(numbers(arg), (V{0, heightFor(10)})) << "negatives become 0 in the caller's array";
    EXPECT_EQ(g->size().w, 0);
    EXPECT_EQ(g->aSize.w, 400) << "a zero width lays out nothing";
    EXPECT_EQ(g->RowPos, 10);

    // This time both the old and the new size are non-zero, so the grid lays itself out again. The
    // cursor was on row 10 at record 10; it ends on row 9 with the same record, so the rows shift
    // by one and row 9 now shows record 10.
    auto h = stableGrid(10, 2, 100);
    h->LastScroll = 0;
    h->Down(9);
    h->ForceStable();
    send(Value(h), "SetSize", pairOf(300, heightFor(10)));
    EXPECT_EQ(h->aSize, (Size{300, heightFor(10)}));
    EXPECT_EQ(h->RowPos, 9) << "never the last row after a relayout";
    EXPECT_EQ(source->pos, 10) << "the record under the cursor stays";
    EXPECT_EQ(columns[0]->cell(9), Value(10));
}

TEST_F(ColumnSetTest, FirstColumnWithoutARowCountLeavesTheRowsAlone) {
    auto g = stableGrid(10, 2, 100);
    g->Down(4);
    g->ForceStable();
    const auto recNo = numbers(g->aRecNo);
    // The fake column now reports no usable row count. Rearrange must then keep the count of 10,
    // the cursor on row 5 (1 + 4 steps down) and the record numbers already read.
    columns[0]->forcedRows = -1;
    g->Rearrange(Value(true));
    EXPECT_EQ(g->RowCount, 10);
    EXPECT_EQ(g->RowPos, 5);
    EXPECT_EQ(g->nCurrentRow, 5);
    EXPECT_EQ(g->LastScroll, 1);
    EXPECT_EQ(numbers(g->aRecNo), recNo);

    // With no columns the panel has zero width but still the viewport's height, and the row count
    // is -1.
    auto empty = makeGrid(10, 0, 100);
    empty->Rearrange(Value(true));
    EXPECT_EQ(empty->oScrollBG->size(), (Size{0, empty->oBG->size().h}));
    EXPECT_EQ(empty->RowCount, -1);
}

TEST_F(ColumnSetTest, InsertingKeepsEveryNumberInOneAreaAndStartsScrolling) {
    auto g = makeGrid(10, 4, 100);
    // Inserting at 1 raises every existing number by one, in each area: the frozen {1, 2} become
    // {2, 3} and the scrolling {3, 4} become {4, 5}. The new column 1 always joins Scrollable,
    // even though its neighbours are frozen.
    g->SetLeftFrozen(pairOf(1, 2));
    const auto block = Value(makeBlock([](Args&) { return Value(7); }));
    const Value first = send(Value(g), "InsColumn", Value(1), block);
    EXPECT_EQ(numbers(g->LeftFrozen), (V{2, 3}));
    EXPECT_EQ(numbers(g->Scrollable), (V{1, 4, 5}));
    EXPECT_EQ(partitionFault(*g), "");
    EXPECT_TRUE(send(Value(g), "GetColumn", Value(1)) == first);

    auto h = makeGrid(10, 4, 100);
    // Scrollable is {2, 3, 4} before the insert and {3, 4, 5} once renumbered. The new number 2 is
    // then put at place 2 of that array, not in front of the column it displaced, which gives {3,
    // 2, 4, 5}.
    h->SetLeftFrozen(Value(makeArray({Value(1)})));
    send(Value(h), "InsColumn", Value(2), block);
    EXPECT_EQ(numbers(h->Scrollable), (V{3, 2, 4, 5})) << "array place 2 of Scrollable";
    EXPECT_EQ(partitionFault(*h), "");
    EXPECT_EQ(h->nState, 2);
    for (auto& c : columns) EXPECT_EQ(c->status(), 1);
}

TEST_F(ColumnSetTest, CodeBlockColumnsGetTheirLayoutsAndObjectsIgnoreTheRest) {
    auto g = std::make_shared<XbpBrowse>();
    Args none;
    g->init(none);
    const Value me(g);
    const auto block = Value(makeBlock([](Args&) { return Value(1); }));
    // The grid is only initialised, never created: columns can be added before that. A bare block
    // leaves the column's defaults, while the extra arguments fill slot 16 of the data area, the
    // two caption slots and the type.
    const Value bare = send(me, "AddColumn", block);
    const Value named = send(me, "AddColumn", block, Value(12), Value("Nazwa"), Value("Suma"), Value(3));
    EXPECT_TRUE(isDerivedFrom(bare, Value("XbpColumn")));
    EXPECT_EQ(slots(get(bare, "HeaderLayout"), {6}), (V{0}));
    EXPECT_EQ(slots(get(bare, "FooterLayout"), {6}), (V{0}));
    EXPECT_EQ(slots(get(bare, "DataAreaLayout"), {16}), (V{-1}));
    EXPECT_EQ(get(named, "HeaderLayout").asArray()->get(7), Value("Nazwa"));
    EXPECT_EQ(get(named, "FooterLayout").asArray()->get(7), Value("Suma"));
    EXPECT_EQ(slots(get(named, "DataAreaLayout"), {16}), (V{12}));
    EXPECT_EQ(get(named, "Type"), Value(3));
    EXPECT_TRUE(get(named, "DataLink") == block);
    EXPECT_EQ(get(bare, "Type"), Value(4));

    auto own = FakeColumn::make(Value());
    const Value given = send(me, "AddColumn", Value(own), Value(12), Value("x"), Value("y"), Value(3));
    EXPECT_TRUE(given == Value(own));
    EXPECT_EQ(own->HeaderLayout.asArray()->get(7), Value());
    EXPECT_EQ(own->Type, Value(4));
    EXPECT_EQ(g->ColCount, 3);
}

TEST_F(ColumnSetTest, DeletingKeepsTheCursorOnItsColumn) {
    auto g = stableGrid(10, 4, 100);
    // With four columns, 0 and 5 lie just outside the valid numbers 1 to 4: the answer is NIL and
    // nothing is removed.
    EXPECT_TRUE(send(Value(g), "DelColumn", Value(0)).isNil());
    EXPECT_TRUE(send(Value(g), "DelColumn", Value(5)).isNil());
    EXPECT_EQ(g->ColCount, 4);

    // The cursor's place falls from 3 to 2 because a column before it goes, yet it stays on the
    // same column object.
    g->ColPos = 3;
    const Value cursorColumn = g->GetColumn(3, false);
    g->DelColumn(1);
    EXPECT_EQ(g->ColPos, 2);
    EXPECT_TRUE(g->GetColumn(2, false) == cursorColumn);
    EXPECT_EQ(partitionFault(*g), "");

    // Frozen and reordered: the cursor is judged by navigation place, not number.
    g->SetLeftFrozen(Value(makeArray({Value(3)})));
    g->ColPos = 1;  // column number 3
    g->ForceStable();
    columns[3]->hilites.clear();
    columns[1]->hilites.clear();
    // The remaining numbers 1, 2, 3 stand for columns[1], columns[2] and columns[3], as the test's
    // own list does not shrink. With 3 frozen on the left the navigation order is {3, 1, 2};
    // deleting 3 brings number 1, columns[1], to the cursor's place 1.
    g->DelColumn(3);
    ASSERT_FALSE(columns[3]->hilites.empty());
    EXPECT_FALSE(columns[3]->hilites.front().on) << "the cursor is taken off";
    ASSERT_FALSE(columns[1]->hilites.empty());
    EXPECT_TRUE(columns[1]->hilites.back().on) << "and drawn on the column now at its place";
    EXPECT_EQ(columns[3]->status(), 0);

    while (g->ColCount > 0) g->DelColumn(1);
    EXPECT_EQ(g->ColPos, 0);
    EXPECT_EQ(partitionFault(*g), "");
}

TEST_F(ColumnSetTest, SetColumnUnfreezesAndGetColumnReadsEitherOrder) {
    auto g = makeGrid(10, 3, 100);
    g->SetRightFrozen(Value(makeArray({Value(1)})));
    // With column 1 frozen on the right the navigation order is {2, 3, 1}, so place 3 is column 1.
    // Passing false asks by place; the default asks by number.
    EXPECT_TRUE(g->GetColumn(3, false) == Value(columns[0]));
    EXPECT_TRUE(g->GetColumn(3) == Value(columns[2]));
    auto fresh = FakeColumn::make(source->link());
    const Value old = send(Value(g), "SetColumn", Value(1), Value(fresh));
    EXPECT_TRUE(old == Value(columns[0]));
    EXPECT_TRUE(g->RightFrozen->empty());
    EXPECT_EQ(numbers(g->Scrollable), (V{1, 2, 3}));
    EXPECT_TRUE(g->GetColumn(1) == Value(fresh));
}

TEST_F(ColumnSetTest, FreezingMovesColumnsBetweenAreas) {
    auto g = makeGrid(10, 5, 100);
    EXPECT_EQ(numbers(g->SetLeftFrozen(pairOf(2, 1))), V{});
    EXPECT_EQ(numbers(g->LeftFrozen), (V{2, 1}));
    EXPECT_EQ(numbers(g->Scrollable), (V{3, 4, 5}));
    EXPECT_EQ(numbers(g->aNavigateCols), (V{2, 1, 3, 4, 5}));
    // The setter answers the list it replaces. Columns released from the left go in front of
    // Scrollable in their frozen order, whereas one released from the right, further down, goes to
    // its end: {2, 3} becomes {2, 3, 1}.
    EXPECT_EQ(numbers(g->SetLeftFrozen(Value(makeArray()))), (V{2, 1}));
    EXPECT_EQ(numbers(g->Scrollable), (V{2, 1, 3, 4, 5}));

    g->SetRightFrozen(Value(makeArray({Value(4), Value(9), Value(4), Value(0)})));
    EXPECT_EQ(numbers(g->RightFrozen), (V{4})) << "unknown and repeated numbers are ignored";
    g->SetLeftFrozen(Value(makeArray({Value(4)})));
    EXPECT_EQ(numbers(g->LeftFrozen), (V{4})) << "taken across from the other side";
    EXPECT_TRUE(g->RightFrozen->empty());
    // The flag is cleared by hand so that only a fresh layout can set it again.
    g->lArranged = false;
    EXPECT_EQ(numbers(g->SetLeftFrozen()), (V{4}));
    EXPECT_EQ(numbers(g->LeftFrozen), (V{4}));
    EXPECT_TRUE(g->lArranged) << "NIL still lays out";
    EXPECT_EQ(partitionFault(*g), "");

    auto three = makeGrid(10, 3, 100);
    three->SetRightFrozen(Value(makeArray({Value(1)})));
    EXPECT_EQ(numbers(three->Scrollable), (V{2, 3}));
    EXPECT_EQ(numbers(three->RightFrozen), (V{1}));
    three->SetRightFrozen(Value(makeArray()));
    EXPECT_EQ(numbers(three->Scrollable), (V{2, 3, 1}));
}

TEST_F(ColumnSetTest, DrawingListsFollowVisibility) {
    auto g = makeGrid(10, 9, 100);
    g->SetLeftFrozen(Value(makeArray({Value(9)})));
    EXPECT_EQ(numbers(g->aVisibleCols), (V{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "all eight scrolling ones, then the frozen";
    EXPECT_TRUE(g->aInvisibleCols->empty());
    EXPECT_LT(g->oBG->size().w, 8 * 60) << "only some are in view";

    // In a hidden grid every column goes to the other list, and the order differs: the left frozen
    // column comes first there, while in the visible list it comes after the scrolling ones.
    auto hidden = makeGrid(10, 3, 100, [](XbpBrowse& b) { b.visible = false; });
    hidden->SetLeftFrozen(Value(makeArray({Value(2)})));
    EXPECT_TRUE(hidden->aVisibleCols->empty());
    EXPECT_EQ(numbers(hidden->aInvisibleCols), (V{2, 1, 3}));
}

TEST_F(ColumnSetTest, LastColWithoutColumnsLeavesNoCursorColumn) {
    auto g = makeGrid(10, 0, 100);
    g->LastCol();
    EXPECT_EQ(g->ColPos, 0);
    auto h = stableGrid(10, 4, 100);
    h->LastCol();
    EXPECT_EQ(h->ColPos, 4);
    EXPECT_EQ(h->nState, 2);
    h->FirstCol();
    EXPECT_EQ(h->ColPos, 1);
}

}  // namespace
}  // namespace kad
