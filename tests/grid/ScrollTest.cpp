// The scroll bars and the scrolling panel: the vertical bar's commands become
// navigate requests (queued for the arrows, sent at once for the slider), the
// horizontal bar's become pans; ScrollPanel places the panel by a column; the
// cell cursor's Left and Right and the four pans keep the cursor column in view.
#include <gmock/gmock.h>

#include "platform/gui/Events.h"
#include "platform/gui/XbpScrollBar.h"
#include "tests/grid/InputFixture.h"

namespace kad {
namespace {

using V = std::vector<int>;
using VV = std::vector<std::vector<int>>;

// These are distances from XbpBrowse::kItemMarked, not whole event codes; the pan test subtracts
// that base before comparing.
constexpr int kNav = 5, kPanned = 6, kStable = 8;

// A scroll bar message is the pair of the slider's position and the command, in that order.
Value bar(int pos, int command) { return pairOf(pos, command); }

class ScrollTest : public InputTest {
protected:
    // Installs a navigate block that records each request and lets it through.
    void record(XbpBrowse& g) {
        // Returning the first argument lets the request go on unchanged. A request without a
        // second argument is noted with -1, which is why single steps appear as {1, -1} and {2,
        // -1}.
        g.NavigateSlot = Value(makeBlock([this](Args& a) {
            sent.push_back({static_cast<int>(arg(a, 0).toNumber()), static_cast<int>(arg(a, 1).toNumber(-1))});
            return arg(a, 0);
        }));
    }
    VV sent;
};

TEST_F(ScrollTest, ArrowsAndPagesQueueOneRequestAndMoveNothingYet) {
    auto g = stableGrid(10, 2, 100);
    // The bar's commands and the navigation codes are swapped within each pair: command 1 asks for
    // code 2 and command 2 for code 1, and likewise with 3 and 4.
    const std::vector<std::pair<int, int>> table{{1, 2}, {2, 1}, {3, 4}, {4, 3}};
    for (const auto& [command, code] : table) {
        g->VScroll(bar(5, command));
        EXPECT_EQ(g->nToSkip, 0);
        EXPECT_EQ(g->nState, 1);
        EXPECT_EQ(requests(), (VV{{kNav, code}})) << "command " << command;
    }
}

TEST_F(ScrollTest, SoftTrackMovesOnlyOnReleaseByTheDistanceFromTheLastKnownPosition) {
    auto g = stableGrid(10, 2, 100);
    ASSERT_TRUE(g->SoftTrack);
    record(*g);
    // Command 5 comes while the slider is dragged and command 6 when it is let go; soft tracking
    // acts on the second.
    g->VScroll(bar(12, 5));
    EXPECT_EQ(sent, VV{});
    EXPECT_EQ(requests(), VV{}) << "dragging moves nothing";
    // The distance is measured from nVScrollPos: 15 - 10 gives a request of code 7 with 5 rows,
    // and the new position is then stored for the next release.
    g->nVScrollPos = 10;
    g->VScroll(bar(15, 6));
    EXPECT_EQ(sent, (VV{{7, 5}}));
    EXPECT_EQ(g->nToSkip, 5);
    EXPECT_EQ(g->nVScrollPos, 15);
    // Both the queue and the list are emptied, so that the second release is judged by itself.
    queued();
    sent.clear();
    // Zero stands for an unknown position. Taking it as a real one would turn the release at 30
    // into a skip of 30 rows.
    g->nVScrollPos = 0;
    g->VScroll(bar(30, 6));
    EXPECT_EQ(sent, VV{}) << "no known position: no skip";
    EXPECT_EQ(g->nVScrollPos, 30);
    EXPECT_EQ(requests(), (VV{{kStable, -1}}));
}

TEST_F(ScrollTest, LiveTrackingStepsRowByRowAfterTheFirstMessage) {
    auto g = stableGrid(10, 2, 100);
    g->SoftTrack = false;
    record(*g);
    g->nVScrollPos = 0;
    g->VScroll(bar(10, 5));
    EXPECT_EQ(sent, VV{}) << "the first message only records the position";
    EXPECT_EQ(g->nVScrollPos, 10);
    g->VScroll(bar(13, 5));
    g->VScroll(bar(10, 5));
    // Going from 10 to 13 gives three steps of code 1, and from 13 back to 10 three of code 2.
    // They cancel, so nToSkip ends at 0.
    EXPECT_EQ(sent, (VV{{1, -1}, {1, -1}, {1, -1}, {2, -1}, {2, -1}, {2, -1}}));
    EXPECT_EQ(g->nToSkip, 0);
    EXPECT_EQ(g->nVScrollPos, 10);
    sent.clear();
    g->VScroll(bar(20, 6));
    EXPECT_EQ(sent, VV{}) << "with live tracking the release only stabilises";
}

TEST_F(ScrollTest, WithAPositionBlockBothModesGoStraightToThePosition) {
    for (bool soft : {true, false}) {
        SCOPED_TRACE(soft);
        auto g = stableGrid(10, 2, 100);
        g->SoftTrack = soft;
        // With this block set, the request is code 12 with the position itself, 60, and not the
        // distance 60 - 10 = 50. Afterwards the target record stands on the first row.
        g->GoPosBlock = Value(makeBlock([this](Args& a) {
            source->pos = static_cast<long>(arg(a, 0).toNumber());
            return Value();
        }));
        record(*g);
        g->nVScrollPos = 10;
        // Each mode is given the command on which it acts: the release for soft tracking, the drag
        // for live tracking.
        g->VScroll(bar(60, soft ? 6 : 5));
        EXPECT_EQ(sent, (VV{{12, 60}}));
        gui.runUntilIdle();
        EXPECT_EQ(columns[0]->cell(1), Value(60));
        sent.clear();
        queued();
    }
}

TEST_F(ScrollTest, HorizontalBarPansByColumnsAndEndsOnThePosition) {
    auto g = widthsGrid({80, 80, 80, 80});
    // An unrelated event is queued before the pans; finding it last shows that they overtake it.
    PostAppEvent(ev::Close + 1, Value(), Value(), Value(g));
    g->HScroll(bar(0, 2));
    g->HScroll(bar(0, 4));
    g->HScroll(bar(0, 1));
    g->HScroll(bar(0, 3));
    const auto q = queued();
    ASSERT_EQ(q.size(), 5u);
    EXPECT_EQ(q.back().code, ev::Close + 1) << "urgent: the pans come first";
    VV pans;
    // The loop stops before the last entry, which is the unrelated event. Commands 2 and 4 both
    // become code 2, and 1 and 3 both become code 1.
    for (std::size_t i = 0; i + 1 < q.size(); ++i) pans.push_back({static_cast<int>(q[i].code - XbpBrowse::kItemMarked), static_cast<int>(q[i].mp1.toNumber())});
    EXPECT_EQ(pans, (VV{{kPanned, 2}, {kPanned, 2}, {kPanned, 1}, {kPanned, 1}}));
    g->HScroll(bar(90, 6));
    EXPECT_EQ(offset(*g), 0) << "the release of the slider is ignored";
    g->HScroll(bar(90, 5));
    EXPECT_EQ(offset(*g), 0) << "soft tracking: no live pan";
    // Command 7 carries the slider's final position and moves the panel under soft tracking,
    // whereas 5 moves it only once SoftTrack is off.
    g->HScroll(bar(90, 7));
    EXPECT_EQ(offset(*g), 90);
    EXPECT_EQ(g->oHScroll->getData(), 90);
    g->SoftTrack = false;
    g->HScroll(bar(30, 5));
    EXPECT_EQ(offset(*g), 30);
    queued();
}

struct PanelCase {
    std::vector<int> widths;
    int col;
    bool right;
    int preset;  // the panel's offset before the call
    int expected;
};

class Panel : public InputTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(Panel, ScrollPanelPlacesTheColumnAndTheBarFollows) {
    const PanelCase& c = GetParam();
    auto g = widthsGrid(c.widths);
    ASSERT_EQ(g->oBG->size().w, 200);
    // Scrolling right moves the panel left, so an offset of 80 is a position of -80.
    g->oScrollBG->setPos({-c.preset, 0});
    // In the table 99 stands for the grid's own nMaxScroll, which is known only once the columns
    // exist.
    g->ScrollPanel(c.col == 99 ? *g->nMaxScroll : c.col, c.right);
    EXPECT_EQ(offset(*g), c.expected);
    // Where the panel stays put the bar is not compared, since the preset went to the panel
    // directly and the bar was not told of it.
    if (c.expected != c.preset) {
        EXPECT_EQ(g->oHScroll->getData(), c.expected);
    }
}

// Four columns make 320 in a view of 200, so the largest offset is 120.
const std::vector<int> kFour{80, 80, 80, 80};

// Left alignment uses the column's start, so column 2 gives 80. Right alignment subtracts the view
// from its end, so column 3 gives 240 - 200 = 40. Column 1 would give 80 - 200 = -120 and is held
// at 0.
INSTANTIATE_TEST_SUITE_P(
    Placements, Panel,
    ::testing::Values(PanelCase{kFour, 2, false, 0, 80}, PanelCase{kFour, 3, true, 0, 40},
                      PanelCase{kFour, 99, false, 0, 120}, PanelCase{kFour, 99, true, 0, 120},
                      PanelCase{kFour, 0, false, 120, 0}, PanelCase{kFour, 0, true, 120, 0},
                      PanelCase{{80, 250, 80}, 2, true, 0, 80},     // wider than the view: left-aligned
                      PanelCase{{80, 250, 80}, 2, false, 0, 80},
                      PanelCase{kFour, 1, true, 80, 0},            // never a negative offset
                      PanelCase{{50, 50}, 99, false, 30, 30},      // all fit: the panel stays
                      PanelCase{{50, 50}, 0, true, 30, 30},
                      PanelCase{{300}, 1, false, 30, 30}));         // one column: stays

// There is no column to move to, so the cursor, the panel and the highlight are left alone,
// although column 4 lies outside the view. The grid still becomes unstable and needs another
// stabilisation.
TEST_F(ScrollTest, RightOnTheLastColumnOnlyMarksTheGridUnstable) {
    auto g = widthsGrid(kFour);
    g->ColPos = 4;
    g->ForceStable();
    forget();
    g->Right();
    EXPECT_EQ(g->ColPos, 4);
    EXPECT_EQ(offset(*g), 0);
    EXPECT_TRUE(columns[3]->hilites.empty()) << "no highlight taken off";
    EXPECT_EQ(g->nState, 2);
}

TEST_F(ScrollTest, RightPansOnlyOntoAScrollableColumnCutOffAtTheRight) {
    auto g = widthsGrid(kFour);
    // Column 2 ends at 160, inside the 200 of the view, so nothing pans. Column 3 ends at 240 and
    // needs an offset of 40.
    g->Right();
    EXPECT_EQ(g->ColPos, 2);
    EXPECT_EQ(offset(*g), 0) << "fully in view";
    g->Right();
    EXPECT_EQ(offset(*g), 40) << "cut off: its right edge at the view's";

    auto frozen = widthsGrid({80, 80, 80, 80, 80}, 280);
    frozen->SetRightFrozen(Value(makeArray({Value(5)})));
    ASSERT_EQ(frozen->oBG->size().w, 200);
    frozen->ColPos = 4;
    frozen->ScrollPanel(4, true);
    ASSERT_EQ(offset(*frozen), 120);
    // Panning back to 0 puts the scrollable cursor column out of view, so an offset still at 0
    // after Right shows that stepping onto the frozen column 5 does not pan.
    frozen->ScrollPanel(1);
    frozen->Right();
    EXPECT_EQ(frozen->ColPos, 5);
    EXPECT_EQ(offset(*frozen), 0) << "a right-frozen column never pans";
}

TEST_F(ScrollTest, LeftPansOneColumnWhenTheNewColumnStartsUnderTheOffset) {
    auto g = widthsGrid({80, 80, 80, 80, 80});
    g->ScrollPanel(3);
    ASSERT_EQ(offset(*g), 160);
    g->ColPos = 3;
    g->ForceStable();
    forget();
    // Column 2 starts at 80, left of the offset 160, so the panel goes to 80. The next Left goes
    // to column 1 and offset 0 in the same way.
    g->Left(false);
    EXPECT_EQ(g->ColPos, 2);
    EXPECT_EQ(offset(*g), 80) << "the second column at the left edge";
    EXPECT_TRUE(columns[2]->hilites.empty()) << "Left(.F.) keeps the highlight";
    g->ForceStable();
    forget();
    g->Left();
    EXPECT_EQ(offset(*g), 0);
    ASSERT_FALSE(columns[1]->hilites.empty());
    EXPECT_FALSE(columns[1]->hilites[0].on);
}

TEST_F(ScrollTest, PanLeftMovesByColumnsFromTheLeftEdge) {
    auto g = widthsGrid({80, 80, 80, 80, 80, 80});
    g->PanLeft();
    EXPECT_EQ(offset(*g), 0) << "at offset 0 it stays";
    g->ScrollPanel(4);
    ASSERT_EQ(offset(*g), 240);
    // The count -2 means two columns to the left: 240 - 2 * 80 = 80.
    g->PanLeft(-2);
    EXPECT_EQ(offset(*g), 80) << "two columns left";
    g->PanLeft();
    EXPECT_EQ(offset(*g), 0);
}

TEST_F(ScrollTest, PanRightBringsTheNextColumnsIntoView) {
    auto g = widthsGrid({80, 80, 80, 80, 80});
    // At offset 0 the third column is cut off, so it is the first of the two and the fourth the
    // second. The fourth ends at 320, which gives 320 - 200 = 120.
    g->PanRight(2);
    EXPECT_EQ(offset(*g), 120) << "the column after the cut-off one, right edge at the view's";
    g->PanRight();
    EXPECT_EQ(offset(*g), 200) << "the last one";
    g->PanRight();
    EXPECT_EQ(offset(*g), 200) << "nothing past the last column";

    // The first three columns fill the view exactly. The fourth has no width to bring in, so the
    // fifth is chosen, ending at 280 for an offset of 80.
    auto hidden = widthsGrid({80, 80, 40, 0, 80});
    hidden->PanRight();
    EXPECT_EQ(offset(*hidden), 80) << "the zero-width column is passed over";

    auto fits = widthsGrid({50, 50});
    // The columns take 100 of 200, so there is nothing to pan to, and even an offset set by hand
    // stays as it is.
    fits->oScrollBG->setPos({-30, 0});
    fits->PanRight();
    EXPECT_EQ(offset(*fits), 30);
}

TEST_F(ScrollTest, PanEndThenPanHomeReturnsToTheStart) {
    auto g = widthsGrid({80, 80, 80, 80});
    g->PanEnd();
    EXPECT_EQ(offset(*g), 120);
    g->PanHome();
    EXPECT_EQ(offset(*g), 0);
}

TEST_F(ScrollTest, EveryPanThatMovesThePanelRedrawsTheInvisibleColumnsFirst) {
    const std::vector<std::pair<const char*, std::function<void(XbpBrowse&)>>> pans{
        {"PanLeft", [](XbpBrowse& g) { g.PanLeft(); }},
        {"PanRight", [](XbpBrowse& g) { g.PanRight(); }},
        {"PanHome", [](XbpBrowse& g) { g.PanHome(); }},
        {"PanEnd", [](XbpBrowse& g) { g.PanEnd(); }}};
    for (const auto& [name, pan] : pans) {
        for (bool due : {true, false}) {
            SCOPED_TRACE(std::string(name) + (due ? " due" : " not due"));
            auto g = widthsGrid(kFour);
            // Starting at offset 80, between 0 and the limit of 120, gives each of the four pans
            // room to move.
            g->ScrollPanel(2);
            int stabilisations = 0;
            g->ForceStableSlot = Value(makeBlock([&](Args& a) {
                ++stabilisations;
                return arg(a, 2);
            }));
            // Set after the preparing ScrollPanel, so the flag is as wanted when the pan begins.
            // The pan must stabilise only if it is set and leave it cleared in both cases.
            g->lRedrawInvisible = due;
            pan(*g);
            EXPECT_EQ(stabilisations > 0, due);
            EXPECT_FALSE(g->lRedrawInvisible);
        }
    }
}

}  // namespace
}  // namespace kad
