// Sizing a column by dragging a heading border, driven through the pointer:
// which presses start a drag, the widths a drag leaves, the capture that ends
// it wherever the button comes up, the rubber-band line that leaves nothing
// behind, and the sizing pointer shown over a border and taken back.
#include <gmock/gmock.h>

#include <map>

#include "platform/gui/InputRouter.h"
#include "tests/grid/InputFixture.h"

namespace kad {
namespace {

using V = std::vector<int>;

// Pointers as {library, id, type}, a NIL library read as -999.
const V kSizing{-999, 3, 1};
// The arrow is what a window holds once the sizing pointer has been taken back. A window that was
// never given a pointer reads as NIL instead, so the tests can tell "restored" from "never
// touched".
const V kArrow{-999, 1, 2};
V pointerOf(const XbpWindow& w) { return numbers(w.pointer()); }

class SizingTest : public InputTest {
protected:
    // A left-frozen column of 60, then scrollable columns of 25, 80 and 80.
    std::shared_ptr<XbpBrowse> sizingGrid(bool sizeCols = true) {
        // The second argument is the grid's width, 400, more than the 245 the four columns need.
        auto g = widthsGrid({60, 25, 80, 80}, 400);
        // Column numbers given to the grid count from 1, so this freezes columns[0], the one 60
        // wide.
        g->SetLeftFrozen(Value(makeArray({Value(1)})));
        g->SizeCols = sizeCols;
        // The grid is stabilised and the event queue drained before a test presses anything, so
        // the drag meets headings already in place and no earlier event mixes with it.
        g->ForceStable();
        gui.runUntilIdle();
        return g;
    }
    V widths() const {
        V out;
        for (auto& c : columns) out.push_back(c->size().w);
        return out;
    }
    // The reversible lines drawn on the panel, counted by their x.
    static std::map<int, int> bandLines(XbpBrowse& g) {
        // Lines with other attributes on the same panel are skipped. What remains is a count per
        // x, so a line drawn and then drawn again at one place shows as 2.
        std::map<int, int> at;
        for (const DrawOp& op : g.oScrollBG->drawn()) {
            const auto& line = op.attrs->line;
            if (op.kind != DrawKind::Line || line.size() < 3) continue;
            if (line[0] == Value(0) && line[1] == Value(7) && line[2] == Value(2)) ++at[op.points.at(0).x];
        }
        return at;
    }
    int headingY(FakeColumn& c) const { return c.Heading->size().h / 2; }
};

// One drag along a heading. x is measured from that heading's own left edge, and widths lists all
// four columns, so a drag that sized the wrong column fails as surely as one that sized none.
struct Press {
    const char* name;
    int column;  // index in columns
    int x;       // in the heading
    int dx;
    bool sizeCols;
    V widths;  // afterwards
};

class SizingPress : public SizingTest, public ::testing::WithParamInterface<Press> {};

TEST_P(SizingPress, DragFromAHeadingSizesOnlyAScrollableBorder) {
    const Press& p = GetParam();
    auto g = sizingGrid(p.sizeCols);
    auto& col = columns[static_cast<std::size_t>(p.column)];
    const int y = headingY(*col);
    gui.drag(col->Heading, {p.x, y}, {p.x + p.dx, y});
    // A border belongs to the column on its left. Pressing at x 3 in columns[2] and moving 10
    // takes columns[1] from 25 to 35, while pressing at 76 of its 80 and moving -6 takes
    // columns[2] itself to 74.
    EXPECT_EQ(widths(), p.widths);
    // These three hold after each press, whether or not it started a drag: mode 1, no column being
    // sized and no capture left behind.
    EXPECT_EQ(g->nColumnSizeMode, 1);
    EXPECT_TRUE(g->oColumnSize.isNil());
    EXPECT_EQ(InputRouter::captured(), nullptr);
    if (!p.sizeCols) {
        EXPECT_TRUE(g->pointer().isNil()) << "no sizing pointer";
        EXPECT_TRUE(col->Heading->pointer().isNil());
    }
}

// The two narrow cases mark where the minimum applies. 25 - 30 = -5 is no usable width and becomes
// 10, but 25 - 20 = 5 is positive and stays, although it is below 10.
INSTANTIATE_TEST_SUITE_P(
    Borders, SizingPress,
    ::testing::Values(Press{"FirstScrollableLeftBorder", 1, 3, 10, true, {60, 25, 80, 80}},
                      Press{"SecondScrollableLeftBorderSizesTheFirst", 2, 3, 10, true, {60, 35, 80, 80}},
                      Press{"OutsideTheHotZone", 2, 5, 10, true, {60, 25, 80, 80}},
                      Press{"RightBorderAtTheZoneEdge", 2, 76, -6, true, {60, 25, 74, 80}},
                      Press{"FrozenRightBorder", 0, 58, 10, true, {60, 25, 80, 80}},
                      Press{"TooNarrowBecomesTheMinimum", 1, 22, -30, true, {60, 10, 80, 80}},
                      Press{"NarrowButPositiveIsKept", 1, 22, -20, true, {60, 5, 80, 80}},
                      Press{"SizeColsOff", 1, 22, -20, false, {60, 25, 80, 80}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SizingTest, TheCaptureEndsTheDragWhereverTheButtonComesUp) {
    auto g = sizingGrid();
    auto& col = columns[2];
    const int y = headingY(*col);
    // The release is 300 below or above the heading's origin, outside the grid, so it can only
    // reach the drag through the capture. The x still counts: 58 - 78 = -20 leaves 80 - 20 = 60.
    gui.drag(col->Heading, {78, y}, {58, -300});
    EXPECT_EQ(widths(), (V{60, 25, 60, 80}));
    EXPECT_EQ(InputRouter::captured(), nullptr);
    EXPECT_TRUE(pointerOf(*g) == kArrow) << "the ordinary pointer back";
    EXPECT_EQ(g->nColumnSizeMode, 1);
}

TEST_F(SizingTest, ASecondBeginDuringADragIsIgnored) {
    auto g = sizingGrid();
    g->BeginSizeColumn(Value(columns[2]), pairOf(78, 5), 3);
    EXPECT_EQ(InputRouter::captured(), g);
    EXPECT_TRUE(pointerOf(*g) == kSizing);
    // This call names another column and another mode. The drag under way must keep its own column
    // and mode 3, or the release would size the wrong border.
    g->BeginSizeColumn(Value(columns[3]), pairOf(2, 5), 2);
    EXPECT_EQ(g->nColumnSizeMode, 3);
    EXPECT_TRUE(g->oColumnSize == Value(columns[2]));
    // BeginSizeColumn took its x within the heading, but EndSizeColumn takes it within the grid,
    // so the frozen 60 and the column's own position are added. Only the distance from the press
    // counts: 12 further makes 80 + 12 = 92.
    const int release = 60 + columns[2]->pos().x + 78 + 12;  // grid x of the border, 12 further
    g->EndSizeColumn(pairOf(release, 5));
    EXPECT_EQ(widths(), (V{60, 25, 92, 80}));
    EXPECT_EQ(InputRouter::captured(), nullptr);
}

TEST_F(SizingTest, TheRubberBandLeavesNoLineWhenReleasedWhereItWasLastDrawn) {
    auto g = sizingGrid();
    auto& col = columns[3];
    const int y = headingY(*col);
    gui.drag(col->Heading, {2, y}, {32, y});
    const auto lines = bandLines(*g);
    ASSERT_FALSE(lines.empty()) << "a line followed the pointer";
    EXPECT_GE(lines.size(), 2u) << "it moved";
    // Drawing a reversible line a second time at the same x removes it, so an even count at each x
    // means the panel is left as it was. An odd count would be a line still standing, most likely
    // at the last position.
    for (const auto& [x, n] : lines) EXPECT_EQ(n % 2, 0) << "x " << x << " drawn " << n << " times";
    EXPECT_EQ(widths(), (V{60, 25, 110, 80}));
}

TEST_F(SizingTest, TheSizingPointerShowsOverABorderAndGoesOverTheData) {
    auto g = sizingGrid();
    auto& col = columns[2];
    const int y = headingY(*col);
    gui.moveTo(col->Heading, {40, y});
    // NIL here, not the arrow: this heading has not shown the sizing pointer yet, so there was
    // nothing to restore.
    EXPECT_TRUE(col->Heading->pointer().isNil()) << "the middle of a heading";
    gui.moveTo(col->Heading, {77, y});
    EXPECT_TRUE(pointerOf(*col->Heading) == kSizing);
    EXPECT_EQ(g->aPointerFlag, 10);
    gui.moveTo(col->DataArea, {40, 20});
    EXPECT_TRUE(pointerOf(*col->Heading) == kArrow) << "the data area restores it";
    EXPECT_EQ(g->aPointerFlag, 0);

    // The pointer follows the same borders as the presses: an edge that cannot start a drag must
    // not offer one.
    gui.moveTo(columns[1]->Heading, {2, headingY(*columns[1])});
    EXPECT_TRUE(columns[1]->Heading->pointer().isNil()) << "the first scrollable column's left edge";
    gui.moveTo(columns[0]->Heading, {58, headingY(*columns[0])});
    EXPECT_TRUE(columns[0]->Heading->pointer().isNil()) << "a frozen column";
    gui.moveTo(columns[3]->Heading, {1, headingY(*columns[3])});
    EXPECT_TRUE(pointerOf(*columns[3]->Heading) == kSizing);
    gui.moveTo(columns[3]->Heading, {40, headingY(*columns[3])});
    EXPECT_TRUE(pointerOf(*columns[3]->Heading) == kArrow) << "leaving the zone restores it";

    g->SizeCols = false;
    gui.moveTo(col->Heading, {77, y});
    // The heading still holds the arrow from the restore above, so the check is that it is not the
    // sizing pointer, not that it is NIL.
    EXPECT_FALSE(pointerOf(*col->Heading) == kSizing);
}

}  // namespace
}  // namespace kad
