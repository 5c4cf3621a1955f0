// Stabilisation on the example table: 10 display rows, LastScroll 1, a stable
// grid before each move. Each case says where the cursor stands, what move is
// asked for, and what one ForceStable must scroll, draw and leave.
#include <gmock/gmock.h>

#include "platform/gui/XbpScrollBar.h"
#include "tests/grid/GridFixture.h"

namespace kad {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Both ends are included and the direction follows the arguments: span(3, 10) gives 3 up to 10,
// span(3, 1) gives 3, 2, 1, and equal ends give one row.
std::vector<int> span(int from, int to) {
    std::vector<int> v;
    for (int r = from; from <= to ? r <= to : r >= to; r += from <= to ? 1 : -1) v.push_back(r);
    return v;
}

// Rows count from 1. A range runs from first to last row to draw, so an upward move gives a
// descending one such as {3, 1}. An empty range means no row was drawn. A positive scroll follows
// a move down, a negative one a move up.
struct Move {
    const char* name;
    long records;
    int downFirst;  // moves that bring the cursor to its start
    int upFirst;
    std::function<void(XbpBrowse&)> move;
    std::vector<int> range;  // the invalid range the drawing starts from
    std::vector<int> drawn;
    std::vector<int> scrolled;
    int rowPos;
};

class StabiliseMove : public GridTest, public ::testing::WithParamInterface<Move> {};

TEST_P(StabiliseMove, ScrollsDrawsAndEndsOnTheCursorRecord) {
    const Move& m = GetParam();
    auto g = stableGrid(10, 3, m.records);
    // The start is reached in two separate stabilisations, so the upward moves begin on a grid
    // that has already scrolled. With 19 down and 8 up, record 20 first lands on row 9, then the
    // cursor stands on record 12 in row 1.
    if (m.downFirst) g->Down(m.downFirst);
    g->ForceStable();
    if (m.upFirst) g->Up(m.upFirst);
    g->ForceStable();
    // Forgetting comes after the set-up is stable; otherwise its drawings, scrolls and posted
    // events would count towards the move under test.
    forget();
    std::vector<int> rangeSeen;
    // The range is read at the first row drawn, while it is still as the move left it. Later rows
    // leave the copy alone, and if nothing is drawn it stays empty.
    columns[0]->onDraw = [&](int) {
        if (rangeSeen.empty()) rangeSeen = invalid(*g);
    };

    m.move(*g);
    EXPECT_TRUE(g->ForceStable());

    EXPECT_EQ(rangeSeen, m.range);
    for (auto& c : columns) {
        EXPECT_EQ(c->drawnRows, m.drawn) << "in every column";
        EXPECT_EQ(c->scrolls, m.scrolled);
    }
    EXPECT_EQ(g->RowPos, m.rowPos);
    EXPECT_EQ(g->nState, 1);
    // Drawing moves the source through other records, so it has to be brought back to the cursor's
    // record at the end.
    EXPECT_EQ(Value(source->pos), g->aRecNo->get(static_cast<std::size_t>(g->RowPos))) << "source on the cursor record";
    EXPECT_EQ(columns[1]->cell(g->RowPos), Value(source->pos));
    // Exactly one event, with the cursor's row and column, even when Down on the last record moved
    // nothing.
    EXPECT_EQ(posted(), (std::vector<std::vector<int>>{{m.rowPos, 1}}));
}

const auto down = [](int n) { return [n](XbpBrowse& g) { g.Down(n); }; };
const auto up = [](int n) { return [n](XbpBrowse& g) { g.Up(n); }; };

// With LastScroll 1 the cursor goes no lower than row 9 while records follow. PageDown from record
// 5 reaches record 15, and 15 - 9 = 6 rows are scrolled. Moving 25 on from row 9 would need 25,
// but the scroll stops at the 10 rows of the table. In the downward moves that scroll, drawing
// begins one row above the range: {9, 10} draws 8, 9 and 10.
INSTANTIATE_TEST_SUITE_P(
    ExampleTable, StabiliseMove,
    ::testing::Values(
        Move{"RowNineDown", 100, 8, 0, down(1), {9, 10}, {8, 9, 10}, {1}, 9},
        Move{"RowNineDownOnTheLastRecord", 9, 8, 0, down(1), {}, {}, {}, 9},
        Move{"RowFivePageDown", 100, 4, 0, [](XbpBrowse& g) { g.PageDown(); }, {4, 10}, span(3, 10), {6}, 9},
        Move{"RowNinePlusTwentyFive", 100, 8, 0, down(25), {2, 10}, span(1, 10), {10}, 9},
        Move{"RowOneUp", 100, 19, 8, up(1), {1, 1}, {1}, {-1}, 1},
        Move{"RowOneThreeUp", 100, 19, 8, up(3), {3, 1}, {3, 2, 1}, {-3}, 1},
        Move{"GoBottomOnFourRecords", 4, 0, 0, [](XbpBrowse& g) { g.GoBottom(); }, {1, 10}, span(1, 4), {}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridTest, RowsPastTheEndAreBlankInEveryColumnShownOrNot) {
    auto g = stableGrid(10, 3, 100);
    g->SetLeftFrozen(pairOf(3, 3));
    g->ForceStable();
    // Rows 5 to 10 held records before this. GoBottom finds only four, so those rows must be
    // emptied or they would keep showing values that are gone.
    source->n = 4;  // the data shrank behind the grid
    g->GoBottom();
    g->ForceStable();
    for (auto& c : columns) {
        for (int r = 1; r <= 4; ++r) EXPECT_EQ(c->cell(r), Value(r));
        for (int r = 5; r <= 10; ++r) EXPECT_TRUE(c->cell(r).isNil()) << "row " << r;
    }
    EXPECT_EQ(g->RowPos, 4);
    EXPECT_EQ(source->pos, 4);
}

// With no columns the grid has no rows and its invalid range is {1, -1}, as the last test here
// shows. Adding columns must widen that to all ten rows, or the first stabilisation would leave
// some empty.
TEST_F(GridTest, AGridCreatedBeforeItsColumnsFillsEveryRowAtItsFirstStabilisation) {
    auto g = makeGrid(10, 0, 100);
    for (int i = 0; i < 2; ++i) {
        columns.push_back(FakeColumn::make(source->link()));
        send(Value(g), "AddColumn", Value(columns.back()));
    }
    ASSERT_EQ(g->RowCount, 10);
    g->RefreshAll();  // asked while not stable: it records nothing new
    g->ForceStable();
    for (auto& c : columns)
        for (int r = 1; r <= 10; ++r) EXPECT_EQ(c->cell(r), Value(r)) << "row " << r;
    EXPECT_EQ(g->RowPos, 1);
    EXPECT_EQ(source->pos, 1);
}

TEST_F(GridTest, ScrollBoxSpansThePositionsOfAFullRedrawFromRowOne) {
    auto g = stableGrid(10, 2, 100);
    g->Down(28);  // record 29 on row 9: record 21 on row 1
    g->ForceStable();
    g->Up(8);
    g->ForceStable();
    EXPECT_EQ(g->aRecNo->get(1), Value(21));
    g->RefreshAll();
    EXPECT_EQ(g->aRecNo->get(10), Value(30));
    // Called with NIL, the setter only reports the current value. The rows hold positions 21 to
    // 30, so the box is 30 - 21 + 1 = 10.
    EXPECT_EQ(g->oVScroll->setScrollBoxSize(Value()), Value(10));
    EXPECT_EQ(numbers(g->oVScroll->setRange(Value())), (std::vector<int>{1, 100}));
    EXPECT_EQ(g->oVScroll->getData(), 21);
    EXPECT_EQ(g->nVScrollPos, 21);
}

TEST_F(GridTest, PositionThatIsNoNumberLeavesTheBarAndZeroesTheKeptPosition) {
    auto g = stableGrid(10, 1, 100);
    g->Down(5);
    g->ForceStable();
    const int before = g->oVScroll->getData();
    // From here on the block answers with text. The bar keeps the place it had for record 6, while
    // the grid's own nVScrollPos falls to 0, so the two no longer agree.
    g->PosBlock = Value(makeBlock([](Args&) { return Value("x"); }));
    g->Down();
    g->ForceStable();
    EXPECT_EQ(g->oVScroll->getData(), before);
    EXPECT_EQ(g->nVScrollPos, 0);
}

TEST_F(GridTest, WithoutPositionBlockTheBarIsNeverSetButRecordsAreKept) {
    auto g = makeGrid(10, 1, 100, [this](XbpBrowse& b) {
        b.PosBlock = b.FirstPosBlock = b.LastPosBlock = Value();
        source->install(Value(b.self()), false);
    });
    // Read before the first stabilisation, to compare with the range after the moves.
    const std::vector<int> range = numbers(g->oVScroll->setRange(Value()));
    g->ForceStable();
    g->Down(12);
    g->ForceStable();
    EXPECT_EQ(numbers(g->oVScroll->setRange(Value())), range);
    EXPECT_EQ(g->oVScroll->setScrollBoxSize(Value()), Value(1));
    EXPECT_EQ(g->oVScroll->getData(), 0);
    // Twelve down from record 1 is record 13 on row 9, so row 1 holds 13 - 8 = 5. Record numbers
    // are kept per row without help from the position blocks.
    EXPECT_EQ(numbers(g->aRecNo), (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST_F(GridTest, StableGridOnlyValidatesAndHiddenGridKeepsItsWork) {
    auto g = stableGrid();
    EXPECT_TRUE(g->ForceStable());
    EXPECT_EQ(source->skips, 0);
    EXPECT_TRUE(posted().empty());

    auto hidden = makeGrid(10, 2, 100, [](XbpBrowse& b) { b.visible = false; });
    hidden->Down(3);
    // True does not mean the work was done: a hidden grid answers true while its state stays 2,
    // with three records still to skip and all ten rows invalid. show() then carries it out, which
    // puts the cursor on row 4.
    EXPECT_TRUE(hidden->ForceStable());
    EXPECT_EQ(hidden->nState, 2);
    EXPECT_EQ(hidden->nToSkip, 3);
    EXPECT_EQ(invalid(*hidden), (std::vector<int>{1, 10}));
    EXPECT_EQ(source->skips, 0);
    hidden->show();
    EXPECT_EQ(hidden->nState, 1);
    EXPECT_EQ(hidden->RowPos, 4);
    EXPECT_EQ(source->pos, 4);
}

TEST_F(GridTest, HiliteColumnsByCursorMode) {
    auto g = stableGrid(10, 3, 100);
    g->ColPos = 2;
    // Each look empties the record, so the next one sees only the HiliteColumns call made in
    // between. A column that was not asked gives an empty entry.
    const auto touched = [&] {
        std::vector<std::vector<bool>> t;  // per column: {highlighted, painted now}
        for (auto& c : columns) {
            if (c->hilites.empty()) t.push_back({});
            else t.push_back({c->hilites.back().on, c->hilites.back().paint});
            c->hilites.clear();
        }
        return t;
    };
    // Mode 3 reaches every column, mode 2 only the one named, and mode 1 none.
    g->CursorMode = 3;
    g->HiliteColumns(2, true, true);
    EXPECT_EQ(touched(), (std::vector<std::vector<bool>>{{true, true}, {true, true}, {true, true}}));
    g->CursorMode = 2;
    g->HiliteColumns(2, true, true);
    EXPECT_EQ(touched(), (std::vector<std::vector<bool>>{{}, {true, true}, {}}));
    g->CursorMode = 1;
    g->HiliteColumns(2, true, true);
    EXPECT_EQ(touched(), (std::vector<std::vector<bool>>{{}, {}, {}}));

    auto hidden = makeGrid(10, 3, 100, [](XbpBrowse& b) { b.visible = false; });
    hidden->CursorMode = 3;
    hidden->SetVisibleCols();
    hidden->HiliteColumns(1, true, true);
    // While the grid is hidden the highlight is still set in each column, but none is asked to
    // paint.
    EXPECT_EQ(touched(), (std::vector<std::vector<bool>>{{true, false}, {true, false}, {true, false}}));
}

TEST_F(GridTest, ItemMarkedIsPostedUnlessARefreshAskedForTheStabilisation) {
    auto g = stableGrid();
    g->RefreshAll();
    EXPECT_TRUE(posted().empty());
    g->Down(2);
    g->ForceStable();
    EXPECT_EQ(posted(), (std::vector<std::vector<int>>{{3, 1}}));
    g->lRedrawInvisible = true;
    g->RedrawInvisible();
    // The list is not cleared between the checks, so the same single entry means the redraw posted
    // nothing of its own.
    EXPECT_EQ(posted(), (std::vector<std::vector<int>>{{3, 1}}));
}

TEST_F(GridTest, GridWithoutColumnsOnlyBecomesStable) {
    auto g = makeGrid(10, 0, 100);
    EXPECT_EQ(g->RowCount, -1);
    // A range whose end lies before its start holds no rows, so the grid becomes stable without
    // moving the source.
    EXPECT_EQ(invalid(*g), (std::vector<int>{1, -1}));
    EXPECT_TRUE(g->ForceStable());
    EXPECT_EQ(g->nState, 1);
    EXPECT_EQ(source->skips, 0);
}

}  // namespace
}  // namespace kad
