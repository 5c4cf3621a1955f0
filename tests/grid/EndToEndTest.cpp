// A grid of eight columns (two left-frozen) over 1000 records driven only the
// way a user drives it: keys, wheel turns, clicks on the bars and slider
// drags. After each, once the loop is idle, the highlighted cell is the
// cursor cell, the data source stands on the cursor's record, and the cursor
// column is in view. The same grid, panned, paints to PNG at 96 and 144 dpi.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/render/Snapshot.h"
#include "platform/text/Literal.h"
#include "tests/grid/CaptionedGrid.h"
#include "tests/grid/InputFixture.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

class EndToEndTest : public InputTest {
protected:
    // Twenty rows and eight columns over 1000 records, with columns 1 and 2 frozen. The grid is
    // brought to rest before it gets the focus, and it needs the focus for the key presses to
    // reach it.
    std::shared_ptr<XbpBrowse> userGrid() {
        auto g = makeGrid(20, 8, 1000, {}, 400);
        g->SetLeftFrozen(Value(makeArray({Value(1), Value(2)})));
        g->ForceStable();
        gui.runUntilIdle();
        FocusManager::setFocus(g);
        return g;
    }

    // Empty when the grid is as a user should see it.
    std::string fault(XbpBrowse& g) {
        // This comes first because the highlight, the row's record and the source's position need
        // only agree once the grid has come to rest.
        if (g.nState != 1) return "not stable";
        // ColPos counts within the columns the cursor can visit, not within all columns;
        // aNavigateCols turns it into a column number. Both count from 1, while the vector of
        // columns counts from 0, hence the +1 and -1 below.
        const int col = static_cast<int>(g.aNavigateCols->get(static_cast<std::size_t>(g.ColPos)).toNumber());
        int lit = 0;
        for (std::size_t i = 0; i < columns.size(); ++i)
            for (const auto& [row, cell] : columns[i]->DataArea->cells()) {
                if (!cell.hilite) continue;
                ++lit;
                if (row != g.RowPos || static_cast<int>(i) + 1 != col)
                    return "highlight on row " + std::to_string(row) + " of column " + std::to_string(i + 1);
            }
        // A highlight in a wrong place has already returned above, so this chiefly catches a
        // cursor cell that is not highlighted at all.
        if (lit != 1) return std::to_string(lit) + " cells highlighted";
        if (!(g.aRecNo->get(static_cast<std::size_t>(g.RowPos)) == Value(source->pos)))
            return "source on record " + std::to_string(source->pos) + ", not the cursor's";
        const auto& cursor = columns[static_cast<std::size_t>(col - 1)];
        // The data link reads whatever record the source stands on, so this comparison means
        // something only after the check above has placed the source on the cursor's record.
        if (!(cursor->cell(g.RowPos) == Eval(cursor->DataLink))) return "the cursor cell shows another record";
        // Frozen columns do not pan with the rest, so the view check is for the others only.
        if (!browse_frozen(g, col)) {
            const auto& c = columns[static_cast<std::size_t>(col - 1)];
            // A column's x is relative to the panel, and the panel's x falls below 0 as it pans.
            // Their sum is the place in the viewport: a column at 180 on a panel at -120 stands at
            // 60. The whole width must fit, not just the left edge.
            const int left = c->pos().x + g.oScrollBG->pos().x;
            if (left < 0 || left + c->size().w > g.oBG->size().w)
                return "cursor column " + std::to_string(col) + " out of view at " + std::to_string(left);
        }
        return {};
    }
    static bool browse_frozen(XbpBrowse& g, int col) {
        for (const Value& n : g.LeftFrozen->items())
            if (static_cast<int>(n.asNumber()) == col) return true;
        return false;
    }

    // The vertical bar at a point along it, counted from its top.
    static Point alongBar(XbpScrollBar& bar, int fromTop) { return {bar.size().w / 2, bar.size().h - 1 - fromTop}; }
};

TEST_F(EndToEndTest, KeysWheelAndBarsKeepCursorHighlightAndRecordTogether) {
    auto g = userGrid();
    auto& vbar = *g->oVScroll;
    // The steps run in this order on one grid, each starting where the last one ended. Ctrl+PgUp
    // returns to the first record, and the arrow click after it must change nothing, which is why
    // the test ends on record 1.
    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"Right x5", [&] { for (int i = 0; i < 5; ++i) gui.press(key::Right); }},
        {"Down x25", [&] { for (int i = 0; i < 25; ++i) gui.press(key::Down); }},
        {"PgDn", [&] { gui.press(key::PgDn); }},
        {"wheel down", [&] { gui.wheel(g, -120); }},
        {"wheel up x2", [&] { gui.wheel(g, 120); gui.wheel(g, 120); }},
        {"End", [&] { gui.press(key::End); }},
        {"Up", [&] { gui.press(key::Up); }},
        {"bar arrow down", [&] { gui.click(g->oVScroll, alongBar(vbar, vbar.size().h - 3)); }},
        {"bar page down", [&] { gui.click(g->oVScroll, alongBar(vbar, vbar.size().h - 30)); }},
        {"slider drag", [&] {
             const auto [start, thumb] = vbar.thumbSpan();
             // The thumb is taken at its middle: with a start of 20 and a length of 10 that is 25
             // from the top. As y counts upward from the bottom, taking 60 off it drags toward the
             // end of the data.
             const Point from = alongBar(vbar, start + thumb / 2);
             gui.drag(g->oVScroll, from, {from.x, from.y - 60});
         }},
        {"Ctrl+PgDn", [&] { gui.press(key::ctrl(key::PgDn)); }},
        {"Left x4", [&] { for (int i = 0; i < 4; ++i) gui.press(key::Left); }},
        {"Shift+PgUp", [&] { gui.press(key::shift(key::PgUp)); }},
        {"Home", [&] { gui.press(key::Home); }},
        {"Ctrl+PgUp", [&] { gui.press(key::ctrl(key::PgUp)); }},
        {"bar arrow up at the top", [&] { gui.click(g->oVScroll, alongBar(vbar, 2)); }},
    };
    long lastRecord = source->pos;
    int moved = 0;
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        // Input may leave work for the event loop, so the grid is judged only when the loop has
        // nothing left to do.
        gui.runUntilIdle();
        EXPECT_EQ(fault(*g), "");
        if (source->pos != lastRecord) ++moved;
        lastRecord = source->pos;
    }
    // fault() alone would also pass on a grid that ignored all input. Not all 16 steps can count,
    // since moves along a row and the last click leave the record as it is.
    EXPECT_GE(moved, 10) << "the steps moved the cursor";
    EXPECT_EQ(source->pos, 1);
}

TEST_F(EndToEndTest, QuickClicksOnOtherRowsEachMoveTheCursorThere) {
    auto g = userGrid();
    // Index 2 is the third column, the first one that is not frozen.
    const auto& area = columns[2]->DataArea;
    const auto middleOf = [&](int row) {
        const Rect r = area->rowRect(row);
        return Point{(r.left + r.right) / 2, (r.bottom + r.top) / 2};
    };
    // The order takes the cursor both down and up, from 2 to 5 and back to 3.
    for (int row : {2, 5, 3}) {
        gui.click(area, middleOf(row));
        gui.runUntilIdle();
        EXPECT_EQ(g->RowPos, row);
        EXPECT_EQ(fault(*g), "") << row;
    }
}

TEST_F(EndToEndTest, TheSliderDragOnReleaseGoesAsFarAsTheBarSays) {
    auto g = userGrid();
    auto& vbar = *g->oVScroll;
    const auto [start, thumb] = vbar.thumbSpan();
    const Point from = alongBar(vbar, start + thumb / 2);
    gui.drag(g->oVScroll, from, {from.x, from.y - 100});
    gui.runUntilIdle();
    EXPECT_EQ(fault(*g), "");
    EXPECT_EQ(source->pos, vbar.getData()) << "the record the bar shows";
    // Without a lower bound the test would pass if the drag did nothing and both grid and bar
    // stayed on record 1.
    EXPECT_GT(source->pos, 100);
}

TEST_F(EndToEndTest, TheHorizontalBarPansWithoutMovingTheCursor) {
    auto g = userGrid();
    const long record = source->pos;
    // Three pixels in from the right end hits the bar's arrow there; the click at x 3 further down
    // hits the opposite one and takes the offset back to 0.
    gui.click(g->oHScroll, Point{g->oHScroll->size().w - 3, 8});
    gui.runUntilIdle();
    EXPECT_GT(offset(*g), 0);
    EXPECT_EQ(g->ColPos, 1);
    EXPECT_EQ(source->pos, record);
    gui.click(g->oHScroll, Point{3, 8});
    gui.runUntilIdle();
    EXPECT_EQ(offset(*g), 0);

    // The span is read only now, after the clicks have moved the thumb. On this bar it runs along
    // x from the left, so no turning round is needed as for the vertical one.
    const auto [start, thumb] = g->oHScroll->thumbSpan();
    const Point from{start + thumb / 2, 8};
    gui.drag(g->oHScroll, from, {from.x + 40, 8});
    gui.runUntilIdle();
    EXPECT_GT(offset(*g), 0) << "the slider's release pans";
    EXPECT_EQ(offset(*g), g->oHScroll->getData());
    EXPECT_EQ(g->ColPos, 1);
}

// The same grid as a user sees it, scalable, with captions: the cursor taken to
// row 5 and right along the columns until the panel has panned twice.
TEST_F(EndToEndTest, ThePannedGridPaintsAtBothScales) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        // The columns add up to 630 wide in a grid of 440, so going right along them has to pan.
        auto [d, g] = captionedGrid(dpi, {480, 300}, {10, 10}, {440, 240}, 1000,
                                    {{std::nullopt, 40, "Lp."},
                                     {"K-", 60, "Konto"},
                                     {"Pozycja "_cp, 110, "Nazwa"},
                                     {"Kraków "_cp, 100, "Miejscowość"_cp},
                                     {"PL-", 70, "Kod"},
                                     {"Uwagi ", 90, "Uwagi"},
                                     {"NIP ", 90, "NIP"},
                                     {"", 70, "Wartość"_cp}},
                                    source, columns);
        g->SetLeftFrozen(Value(makeArray({Value(1), Value(2)})));
        g->ForceStable();
        gui.runUntilIdle();
        FocusManager::setFocus(g);
        for (int i = 0; i < 4; ++i) gui.press(key::Down);
        int pans = 0;
        // last holds the offset from before each key press, so a press counts as a pan only if it
        // shifted the panel. The ColPos test ends the loop at the eighth column even if no pan
        // comes, and the count checked below then fails.
        for (int last = offset(*g); pans < 2 && g->ColPos < 8; last = offset(*g)) {
            gui.press(key::Right);
            if (offset(*g) != last) ++pans;
        }
        EXPECT_EQ(pans, 2);
        EXPECT_EQ(g->RowPos, 5);
        EXPECT_EQ(fault(*g), "");
        const fs::path file = pictures::outDir() / ("grid-panned-" + std::to_string(dpi) + ".png");
        render::snapshot(d, file);
        EXPECT_GT(fs::file_size(file), 1000u);
        // The next pass builds a new dialog at the other scale, so this one is taken down first.
        d->destroy();
    }
    forgetScreenScale();
}

}  // namespace
}  // namespace kad
