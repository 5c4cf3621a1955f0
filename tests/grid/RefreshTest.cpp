// Refresh: a stable grid marks the rows, records the range and places the data
// source on the range's first row; an unstable one records nothing new but
// still finishes its pending work; a grid without rows does nothing at all.
#include <gmock/gmock.h>

#include "tests/grid/GridFixture.h"

namespace kad {
namespace {

using V = std::vector<int>;

TEST_F(GridTest, GridWithoutRowsIgnoresEveryRefresh) {
    auto g = makeGrid(0, 2, 100);
    ASSERT_EQ(g->RowCount, 0);
    g->ForceStable();
    // Even without rows Down records its step. The refreshes below must neither apply nor drop it,
    // which is why nToSkip stays 1 and nState 2 through all three.
    g->Down();
    forget();
    for (const auto& refresh : std::vector<std::function<void()>>{[&] { g->RefreshAll(); }, [&] { g->RefreshCurrent(); },
                                                                   [&] { g->RefreshRows(1, 1); }}) {
        refresh();
        EXPECT_EQ(g->nState, 2);
        EXPECT_EQ(g->nToSkip, 1);
        EXPECT_EQ(source->skips, 0);
        EXPECT_TRUE(posted().empty());
    }
}

TEST_F(GridTest, RefreshCurrentRereadsAndRedrawsTheCursorRowAtOnce) {
    auto g = stableGrid();
    g->Down(2);
    g->ForceStable();
    forget();
    std::vector<int> rangeSeen;
    std::vector<bool> flagged;
    // The range and the marks are looked at during the draw, because they are used up by the time
    // RefreshCurrent returns.
    columns[0]->onDraw = [&](int row) {
        rangeSeen = invalid(*g);
        for (auto& c : columns) flagged.push_back(c->needsReread(row));
    };
    g->RefreshCurrent();
    EXPECT_EQ(rangeSeen, (V{3, 3}));
    // Exactly three entries mean one draw of the first column, at a moment when all three columns
    // were still marked for rereading.
    EXPECT_EQ(flagged, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(source->lastSkip, 0) << "no move";
    EXPECT_EQ(source->pos, 3);
    for (auto& c : columns) {
        EXPECT_EQ(c->drawnRows, (V{3}));
        EXPECT_EQ(c->reads, 1);
    }
    EXPECT_EQ(g->nState, 1);
}

TEST_F(GridTest, RefreshAllWithoutRedrawOnlyMarksAndPlacesTheSource) {
    auto g = stableGrid();
    g->Down(4);
    g->ForceStable();
    forget();
    // From record 5 the source goes back 4 to record 1, ready for reading from the top. Nothing is
    // drawn, and the cursor row is regained only by the stabilisation below, after 10 reads.
    g->RefreshAll(false);
    EXPECT_EQ(invalid(*g), (V{1, 10}));
    EXPECT_EQ(g->nState, 2);
    EXPECT_EQ(source->pos, 1) << "on row 1's record";
    for (auto& c : columns) {
        for (int r = 1; r <= 10; ++r) EXPECT_TRUE(c->needsReread(r));
        EXPECT_EQ(c->drawCalls, 0);
    }
    g->ForceStable();
    EXPECT_EQ(g->RowPos, 5);
    EXPECT_EQ(source->pos, 5);
    EXPECT_EQ(columns[0]->reads, 10);
}

TEST_F(GridTest, RefreshWhileMovingRecordsNothingButFinishesTheMove) {
    auto g = stableGrid();
    // The pending move makes the grid unstable, so RefreshAll records no range; it just completes
    // the two steps from row 1 to row 3.
    g->Down(2);
    g->RefreshAll();
    EXPECT_EQ(g->nState, 1);
    EXPECT_EQ(g->RowPos, 3);
    EXPECT_EQ(source->pos, 3);
    for (auto& c : columns) EXPECT_EQ(c->drawCalls, 0) << "no range was recorded";
    EXPECT_TRUE(posted().empty());
}

TEST_F(GridTest, RefreshWhoseUpwardSkipRunsShortPutsTheCursorOnTheFirstRow) {
    auto g = stableGrid();
    g->Down(4);
    g->ForceStable();
    // The cursor is on row 5, so the refresh asks for 4 records up, but from record 2 only one is
    // available. Row 1 then shows record 1, and the cursor goes there instead of returning to row
    // 5.
    source->pos = 2;  // records above the cursor went away
    g->RefreshAll();
    EXPECT_EQ(g->RowPos, 1);
    EXPECT_EQ(source->pos, 1);
    EXPECT_EQ(columns[0]->cell(1), Value(1));
}

TEST_F(GridTest, ValidateLeavesNothingPending) {
    auto g = stableGrid();
    g->Down(3);
    // Together with Down this leaves three kinds of work pending: a skip, a range and a requested
    // cursor row. Validate has to clear each of them to end stable.
    g->InValidate(2, 7);
    g->nNewRowPos = 6;
    g->Validate();
    EXPECT_EQ(invalid(*g), (V{0, 0}));
    EXPECT_EQ(g->nToSkip, 0);
    EXPECT_FALSE(g->nNewRowPos.has_value());
    EXPECT_EQ(g->nCurrentRow, g->RowPos);
    EXPECT_EQ(g->nState, 1);
}

}  // namespace
}  // namespace kad
