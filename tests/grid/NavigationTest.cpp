// Row navigation: moves are only recorded until one stabilisation applies
// them; GoTop and GoBottom are absolute; a long skip shows the busy state and
// always undoes it; rows move with the display; the cell under a point.
#include <gmock/gmock.h>

#include "platform/gui/XbpScrollBar.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "tests/grid/GridFixture.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

// A column class that answers the messages of a move by name, each heard and
// then passed to the column's own method: a move must reach them by name,
// however the grid calls the columns that answer with the column's own.
class ByNameColumn : public FakeColumn {
public:
    // The lambda gives each of the five messages a method that notes its name in heard and then
    // sends the same message with the same Args to the XbpColumn method, so the column goes on
    // scrolling and drawing while the test listens.
    static const ClassInfo& later() {
        return later::standIn<ByNameColumn, XbpColumn>("ByNameColumn", [](ClassBuilder<ByNameColumn>& c) {
            for (const char* m : {"ScrollUp", "ScrollDown", "HiliteRow", "Redraw", "DrawRow"})
                c.method(m, [m](ByNameColumn& col, Args& a) {
                    col.heard.emplace_back(m);
                    return sendAs(Value(col.self()), "XbpColumn", m, a);
                });
        });
    }
    KAD_LATER_VIEW(ByNameColumn)
    std::vector<std::string> heard;
};

using V = std::vector<int>;

// Starting on row 1, three calls of Down give nToSkip 3 and leave RowPos alone. ForceStable then
// makes a single skip of 3 and lands on row 1 + 3 = 4.
TEST_F(GridTest, MovesAddUpUntilOneStabilisationSkipsOnce) {
    auto g = stableGrid();
    g->Down();
    g->Down();
    g->Down();
    EXPECT_EQ(g->nToSkip, 3);
    EXPECT_EQ(g->nState, 2);
    EXPECT_EQ(g->RowPos, 1);
    EXPECT_EQ(source->skips, 0) << "nothing moves before stabilisation";
    g->ForceStable();
    EXPECT_EQ(source->skips, 1);
    EXPECT_EQ(source->lastSkip, 3);
    EXPECT_EQ(g->RowPos, 4);

    // Down and Up cancel to 1 - 1 = 0, yet nState stays 2: a zero sum does not bring stability
    // back, only a stabilisation does.
    g->Down();
    g->Up();
    EXPECT_EQ(g->nToSkip, 0);
    EXPECT_EQ(g->nState, 2) << "still unstable";
}

TEST_F(GridTest, DownTakesTheHighlightOffUnlessToldNot) {
    auto g = stableGrid();
    g->Down(1, false);
    EXPECT_TRUE(columns[0]->hilites.empty());
    g->ForceStable();
    // Stabilising draws the highlight on the new row, so the record is emptied here to leave just
    // what the next Down does.
    columns[0]->hilites.clear();
    g->Down();
    ASSERT_EQ(columns[0]->hilites.size(), 1u);
    EXPECT_FALSE(columns[0]->hilites[0].on);
    EXPECT_EQ(columns[0]->hilites[0].row, 2);
    // The first Down already made the grid unstable, so this one adds to the pending move without
    // a second highlight call.
    g->Down();
    EXPECT_EQ(columns[0]->hilites.size(), 1u) << "an unstable grid changes no highlight";
}

// With 10 rows over 12 records, Down(4) puts the cursor on record 5, where only 7 records are left
// below. The page therefore runs short and must end on record 12 with one call of the bottom
// block.
TEST_F(GridTest, PageDownNearTheEndNotifiesTheBottomOnceAndEndsOnTheLastRecord) {
    auto g = stableGrid(10, 2, 12);
    int hits = 0;
    g->HitBottomBlock = Value(makeBlock([&](Args& a) {
        EXPECT_TRUE(arg(a, 0) == Value(g));
        ++hits;
        return Value();
    }));
    g->LastScroll = 0;
    g->Down(4);
    g->ForceStable();
    // The earlier stabilisation has already skipped, so the count is compared with this value and
    // not with zero. PageDown itself must add nothing to it.
    const long skips = source->skips;
    g->PageDown();
    EXPECT_EQ(source->skips, skips);
    g->ForceStable();
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(source->pos, 12);
    EXPECT_EQ(g->aRecNo->get(static_cast<std::size_t>(g->RowPos)), Value(12));
}

// GoBottom moves the source at once: from record 1000 back 18 to 982, which belongs on row 1. The
// cursor is only requested through nNewRowPos, and stabilisation goes down 18 rows to row 19,
// record 982 + 18 = 1000.
TEST_F(GridTest, GoBottomPlacesTheFirstRowAndAsksForTheCursorAboveTheMargin) {
    auto g = stableGrid(20, 1, 1000);
    g->GoBottom();
    EXPECT_EQ(source->lastSkip, -18);
    EXPECT_EQ(source->pos, 1000 - 18);
    EXPECT_EQ(g->nNewRowPos, 19);
    EXPECT_EQ(g->RowPos, 1);
    EXPECT_EQ(g->nCurrentRow, 1);
    g->ForceStable();
    EXPECT_EQ(g->RowPos, 19);
    EXPECT_EQ(source->pos, 1000);

    // With 5 records the skip of -18 can go back only 4, so the top block is called once. The
    // request still says 19, and stabilisation settles on row 5, the last row that has a record.
    auto few = stableGrid(20, 1, 5);
    int hits = 0;
    few->HitTopBlock = Value(makeBlock([&](Args&) { return Value(++hits); }));
    few->GoBottom();
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(few->nNewRowPos, 19);
    few->ForceStable();
    EXPECT_EQ(few->RowPos, 5);
}

// After Down(6) the cursor is on row 7. GoTop places the source on record 1 immediately, but
// RowPos keeps 7 until stabilisation takes up nNewRowPos, so the two disagree in between.
TEST_F(GridTest, GoTopWaitsForStabilisationToMoveTheCursorRow) {
    auto g = stableGrid();
    g->Down(6);
    g->ForceStable();
    g->GoTop();
    EXPECT_EQ(g->RowPos, 7);
    EXPECT_EQ(g->nNewRowPos, 1);
    EXPECT_EQ(g->nCurrentRow, 1);
    EXPECT_EQ(source->pos, 1);
    g->ForceStable();
    EXPECT_EQ(g->RowPos, 1);
}

TEST_F(GridTest, AbsoluteMovesDropAPendingRelativeOne) {
    auto g = stableGrid(10, 2, 100);
    g->Down(30);
    g->ForceStable();
    // This leaves one row pending. Were it kept across GoTop, the cursor would end on record 2
    // instead of record 1.
    g->Down();
    g->GoTop();
    g->ForceStable();
    EXPECT_EQ(g->RowPos, 1);
    EXPECT_EQ(source->pos, 1);
    // Each row is checked as well as the cursor, since a leftover skip could also shift the
    // records drawn in the rows.
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(columns[1]->cell(r), Value(r));

    g->Down();
    g->GoBottom();
    g->ForceStable();
    EXPECT_EQ(source->pos, 100);
    EXPECT_EQ(g->aRecNo->get(static_cast<std::size_t>(g->RowPos)), Value(100));
}

// {pointer id, pointer type} as last set on the grid.
V pointerOf(XbpWindow& w) {
    const Value p = w.pointer();
    // A window whose pointer is not an array gives an empty vector, which equals none of the pairs
    // the tests expect.
    if (!p.isArray()) return {};
    return {static_cast<int>(p.asArray()->get(2).toNumber()), static_cast<int>(p.asArray()->get(3).toNumber())};
}

bool allEnabled(XbpWindow& w) {
    for (auto& c : w.children())
        if (!std::dynamic_pointer_cast<XbpWindow>(c)->isEnabled()) return false;
    return true;
}

// This is not the negation of allEnabled: with some children enabled and some disabled both answer
// false, and with no children both answer true.
bool noneEnabled(XbpWindow& w) {
    for (auto& c : w.children())
        if (std::dynamic_pointer_cast<XbpWindow>(c)->isEnabled()) return false;
    return true;
}

TEST_F(GridTest, LongSkipShowsTheBusyStateAndUndoesIt) {
    auto g = stableGrid(20, 1, 1000);
    std::vector<V> pointers;
    std::vector<bool> disabled;
    // The original block is kept before the member is replaced and is captured by value.
    // Evaluating g->SkipBlock inside the new block would call that block again without end.
    const Value skip = g->SkipBlock;
    g->SkipBlock = Value(makeBlock([&, skip](Args& a) {
        pointers.push_back(pointerOf(*g));
        disabled.push_back(noneEnabled(*g));
        return Eval(skip, a);
    }));
    // On 20 rows, 61 counts as long, while the 60 tried below, three times the row count, does
    // not. From record 1 the two skips reach 62 and then 2, so neither runs into an end of the
    // data.
    EXPECT_EQ(g->DoSkip(61), 61);
    EXPECT_EQ(pointers.back(), (V{3, 2}));
    EXPECT_TRUE(disabled.back()) << "every child disabled during the skip";
    EXPECT_TRUE(allEnabled(*g));
    EXPECT_EQ(pointerOf(*g), (V{1, 2}));

    // A pointer different from both the busy and the restored one shows that an ordinary skip
    // leaves the pointer untouched.
    g->setPointer(Value(), Value(7), Value(2));
    EXPECT_EQ(g->DoSkip(-60), -60);
    EXPECT_EQ(pointers.back(), (V{7, 2})) << "60 rows on 20 is no long skip";
    EXPECT_FALSE(disabled.back());

    int hits = 0;
    g->HitTopBlock = g->HitBottomBlock = Value(makeBlock([&](Args&) { return Value(++hits); }));
    // A skip of zero still reaches the block, as lastSkip changes from -60 to 0. Getting 0 back
    // for a request of 0 is no short skip, so neither end is reported.
    EXPECT_EQ(g->DoSkip(0), 0);
    EXPECT_EQ(source->lastSkip, 0);
    EXPECT_EQ(hits, 0);
}

// The busy state must be undone on the way out of an exception too, and from what was true before:
// enabling every child again would wrongly enable oBL_BG.
TEST_F(GridTest, SkipBlockThatRaisesLeavesTheChildrenAsTheyWere) {
    auto g = stableGrid(20, 1, 1000);
    g->oBL_BG->disable();
    g->SkipBlock = Value(makeBlock([](Args&) -> Value { throw Error("awaria"); }));
    EXPECT_THROW(g->DoSkip(500), Error);
    EXPECT_FALSE(g->oBL_BG->isEnabled()) << "disabled before, disabled after";
    EXPECT_TRUE(g->oVScroll->isEnabled());
    EXPECT_TRUE(g->oBG->isEnabled());
    EXPECT_EQ(pointerOf(*g), (V{1, 2}));
}

TEST_F(GridTest, MissingNavigationBlocksRaiseBeforeAnythingMoves) {
    struct Case {
        const char* member;
        std::function<void(XbpBrowse&)> move;
    };
    const std::vector<Case> cases{{"SkipBlock", [](XbpBrowse& g) { g.Down(); g.ForceStable(); }},
                                  {"GoTopBlock", [](XbpBrowse& g) { g.GoTop(); }},
                                  {"GoBottomBlock", [](XbpBrowse& g) { g.GoBottom(); }},
                                  {"FirstPosBlock", [](XbpBrowse& g) { g.Down(); g.ForceStable(); }}};
    for (const Case& c : cases) {
        // Each case gets its own grid, because the cleared member and the raised error would
        // otherwise carry over. Down(3) from record 1 puts the source on 4, the position that must
        // survive.
        auto g = stableGrid(10, 1, 50);
        g->Down(3);
        g->ForceStable();
        set(Value(g), c.member, Value());
        try {
            c.move(*g);
            ADD_FAILURE() << c.member << " raised nothing";
        } catch (const Error& e) {
            EXPECT_EQ(e.subSystem, "XbpBrowse");
            // The error carries the member's name as its operation, which tells the caller which
            // block is absent.
            EXPECT_EQ(e.operation, c.member);
        }
        EXPECT_EQ(source->pos, 4) << c.member;
    }
}

// ScrollUp(2) copies rows 3 to 5 onto rows 1 to 3, and rows 4 and 5 keep their old 14 and 15.
// ScrollDown(2) mirrors this, leaving 11 and 12 on the first two rows. The exposed rows hold stale
// numbers until they are read again.
TEST_F(GridTest, ScrollingMovesTheRecordsOfTheRows) {
    auto g = stableGrid(5, 1, 100);
    const auto fill = [&] { g->aRecNo->items() = {Value(11), Value(12), Value(13), Value(14), Value(15)}; };
    fill();
    g->ScrollUp(2);
    EXPECT_EQ(numbers(g->aRecNo), (V{13, 14, 15, 14, 15}));
    fill();
    g->ScrollDown(2);
    EXPECT_EQ(numbers(g->aRecNo), (V{11, 12, 11, 12, 13}));
    EXPECT_TRUE(g->lRedrawInvisible);

    const Value copy = g->VisibleRecords();
    EXPECT_EQ(numbers(copy), numbers(g->aRecNo));
    // Writing into the returned array must not reach the grid's own records, so row 1 still has
    // 11.
    copy.asArray()->at(1) = Value(99);
    EXPECT_EQ(g->aRecNo->get(1), Value(11));
}

TEST_F(GridTest, DeHiliteWaitsForStabilityHiliteDoesNot) {
    auto g = stableGrid();
    g->Down();
    // Down has just taken the highlight off by itself, and that call must not be counted as one of
    // DeHilite's.
    columns[0]->hilites.clear();
    g->DeHilite();
    EXPECT_TRUE(columns[0]->hilites.empty());
    g->Hilite();
    ASSERT_EQ(columns[0]->hilites.size(), 1u);
    EXPECT_TRUE(columns[0]->hilites[0].on);
}

TEST_F(GridTest, ItemFromPosCountsThePanelAndGivesBordersToTheRight) {
    auto g = makeGrid(10, 0, 100, [&](XbpBrowse& b) {
        for (int i = 0; i < 3; ++i) addColumn(b, 100);
    }, 250);
    g->ForceStable();
    // y grows upward, so row 1 has the highest coordinates. This point lies 5 below its upper
    // edge, and subtracting two row heights reaches row 3.
    const int rowOneY = kBar + 10 * FakeColumn::kRowHeight - 5;
    EXPECT_EQ(numbers(g->ItemFromPos(pairOf(100, rowOneY))), (V{1, 2})) << "a border belongs to the right";
    EXPECT_EQ(numbers(g->ItemFromPos(pairOf(30, rowOneY - 2 * FakeColumn::kRowHeight))), (V{3, 1}));
    // The panel now stands at -100, so x 50 in the view is 150 on the panel, column 2, and x 160
    // is 260, column 3.
    g->ScrollPanel(2);
    ASSERT_EQ(g->oScrollBG->pos().x, -100);
    EXPECT_EQ(numbers(g->ItemFromPos(pairOf(50, rowOneY))), (V{1, 2}));
    EXPECT_EQ(numbers(g->ItemFromPos(pairOf(160, rowOneY))), (V{1, 3}));

    auto empty = makeGrid(10, 0, 100);
    EXPECT_EQ(numbers(empty->ItemFromPos(pairOf(10, 10))), (V{0, 0}));
}

TEST_F(GridTest, GotoItemAsksNothingForTheCurrentCell) {
    auto g = stableGrid();
    EXPECT_FALSE(g->GotoItem(g->RowPos, g->ColPos));
    // Under the row cursor the column does not count: column 3 of the current row is still the
    // current item, while row 4 is another one.
    g->CursorMode = 3;
    EXPECT_FALSE(g->GotoItem(g->RowPos, 3));
    EXPECT_TRUE(g->GotoItem(4, 1));
}

// The grid calls a plain column's methods directly; a class of column that
// declares them again is still sent each by name, and draws as a plain one.
TEST_F(GridTest, AColumnClassAnsweringTheMoveByNameHearsEveryMessage) {
    auto g = makeGrid(5, 1, 100, [&](XbpBrowse& grid) {
        auto col = std::make_shared<ByNameColumn>();
        Args none;
        col->init(none);
        col->DataLink = source->link();
        send(Value(grid.self()), "AddColumn", Value(col));
        grid.CursorMode = 3;  // the row cursor: every column is highlighted
    });
    g->ForceStable();
    // The fixture's plain column comes first, so the added one is number 2 in the grid and
    // columns[0] is its neighbour for comparison.
    auto col = std::dynamic_pointer_cast<ByNameColumn>(g->aColumns->get(2).asObject());
    ASSERT_TRUE(col);
    const auto heard = [&](const std::string& m) { return std::count(col->heard.begin(), col->heard.end(), m); };
    col->heard.clear();
    // Six steps from record 1 reach record 7, more than five rows can hold, so the content has to
    // scroll. Stabilising after each step keeps them from merging into one skip of 6.
    for (int i = 0; i < 6; ++i) {
        g->Down();
        g->ForceStable();
    }
    EXPECT_GT(heard("ScrollUp"), 0);
    EXPECT_GT(heard("HiliteRow"), 0);
    EXPECT_GT(heard("Redraw"), 0);
    col->heard.clear();
    // From record 7 the two moves go to 2 and then to 1, back above the rows on show, which forces
    // a scroll down without passing the first record.
    g->Up(5);
    g->ForceStable();
    g->Up(1);
    g->ForceStable();
    EXPECT_GT(heard("ScrollDown"), 0);
    col->heard.clear();
    g->RefreshAll();
    g->ForceStable();
    EXPECT_GT(heard("DrawRow"), 0);
    // What it shows is what the plain column beside it shows.
    for (int row = 1; row <= 5; ++row) EXPECT_TRUE(exactEquals(col->cell(row), columns[0]->cell(row))) << row;
}

}  // namespace
}  // namespace kad
