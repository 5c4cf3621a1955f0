// The scrolling panel: the content's height and place for each bar position,
// the bar's range and box size, which notifications move the content, the
// width after setSize, and a drag of the thumb.
#include "controls/Panel.h"
#include "platform/gui/XbpScrollBar.h"
#include "tests/controls/ControlsFixture.h"

namespace kad {
namespace {

// Fills a panel with rows, calls arrange and then compares the content's place with the state of
// its scroll bar. The panel object itself is the moving content: its currentPos is measured inside
// a container of the requested size, from the bottom, so a content taller than the container
// starts at a negative y. Adding children changes nothing by itself in these tests; arrange is
// called after them to set the height, range and place. Scrolling then goes through the bar's
// notifications or scrollArea.
class PanelTest : public ControlsTest {
protected:
    Value panel(double w = 300, double h = 200) {
        return send(ClassObject("Panel"), "new", area, pair(10, 10), pair(w, h));
    }
    static Panel& of(const Value& p) { return *std::dynamic_pointer_cast<Panel>(p.asObject()); }
    static XbpScrollBar& bar(const Value& p) { return *std::dynamic_pointer_cast<XbpScrollBar>(of(p).oScroll.asObject()); }
    // Controls 30 apart, as the import window stacks its rows: the top one's top edge at `height` - 10.
    static void rowsUpTo(const Value& p, double height) {
        for (double y = 0; y + 20 <= height - 10; y += 30) {
            const Value c = send(ClassObject("XbpStaticScalable"), "new", p, Value(), pair(5, y), pair(100, 20));
            send(c, "create");
        }
        const Value top = send(ClassObject("XbpStaticScalable"), "new", p, Value(), pair(5, height - 30), pair(100, 20));
        send(top, "create");
    }
    static Pair pos(const Value& c) { return pairOf(send(c, "currentPos")); }
    static Pair size(const Value& c) { return pairOf(send(c, "currentSize")); }
    static bool barShown(const Value& p) { return send(of(p).oScroll, "isVisible").toLogical(false); }
    // The bar is given the position before the notification goes out, so its own data and the
    // notified position agree.
    static Value notify(const Value& p, int position, int command) {
        send(of(p).oScroll, "setData", Value(position));
        return send(of(p).oScroll, "scroll", pair(position, command));
    }
};

// The width is 300 less the 16 px of the bar. With no control the highest edge is 0 and the 10 px
// above it remain, so y is 200 - 10 = 190.
TEST_F(PanelTest, WithoutChildrenTheContentIsTenHighAndTheBarHidden) {
    const Value p = panel();
    send(p, "arrange");
    EXPECT_EQ(size(p), Pair(284, 10));
    EXPECT_FALSE(barShown(p));
    EXPECT_EQ(pos(p), Pair(0, 190)) << "top edge on the container's top edge";
}

// The range is the overflow divided by 30, rounded up: 60 gives 2, and 61 already gives 3.
// Position 1 shows the top of the content, and each further one adds 30 to y, so a content of 261
// at position 3 stands at -61 + 60 = -1.
TEST_F(PanelTest, TheOverflowGivesTheRangeAndEachPositionLiftsThirtyPixels) {
    const struct {
        double content;  // content height S; the visible height is 200
        int high;        // upper bound of the range
    } cases[] = {{260, 2}, {261, 3}, {200, 0}, {150, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const Value p = panel();
        rowsUpTo(p, c.content);
        send(p, "arrange");
        EXPECT_EQ(size(p).second, c.content);
        EXPECT_EQ(barShown(p), c.content > 200);
        EXPECT_EQ(bar(p).rangeHigh(), std::max(1, c.high)) << "the bar keeps at least one position";
        EXPECT_EQ(pos(p).second, 200 - c.content);
        // A bar with a single position has nowhere to scroll to.
        if (c.high < 2) continue;
        notify(p, c.high, XbpScrollBar::EndScroll);
        EXPECT_EQ(pos(p).second, 200 - c.content + 30 * (c.high - 1));
    }
}

TEST_F(PanelTest, TheBoxSizeIsOneVisibleHeightInSteps) {
    const Value p = panel(300, 200);
    rowsUpTo(p, 500);
    send(p, "arrange");
    // Called with nil, setScrollBoxSize answers with the size in force: 200 / 30 = 6.67 becomes 7.
    EXPECT_EQ(send(of(p).oScroll, "setScrollBoxSize", Value()), Value(7));
}

TEST_F(PanelTest, OnlyTrackingReleaseAndEndOfScrollMoveTheContent) {
    const Value p = panel();
    rowsUpTo(p, 400);
    send(p, "arrange");
    const double start = pos(p).second;
    for (int command : {1, 2, 3, 4}) {
        notify(p, 3, command);
        EXPECT_EQ(pos(p).second, start) << command;
    }
    for (int command : {5, 6, 7}) {
        // Going back to position 1 first makes each command prove its own move; otherwise the
        // content would still stand at start + 60 from the command before.
        notify(p, 1, XbpScrollBar::EndScroll);
        notify(p, 3, command);
        EXPECT_EQ(pos(p).second, start + 60) << command;
    }
    EXPECT_EQ(send(p, "scrollArea"), Value(0)) << "the position already placed";
    // Passing true makes scrollArea work through a position it has already placed. It then returns
    // the content height, 400, instead of 0, and the content stays where it is.
    EXPECT_EQ(send(p, "scrollArea", Value(true)), Value(400));
    EXPECT_EQ(pos(p).second, start + 60);
}

TEST_F(PanelTest, AfterSetSizeTheContentIsTheNewWidthLessTheBarEvenWithTheBarHidden) {
    const Value p = panel();
    rowsUpTo(p, 100);
    send(p, "arrange");
    // The new content width is 250 - 16 = 234, which is also where the bar begins, and y follows
    // the new height: 150 - 100 = 50.
    send(p, "setSize", pair(250, 150));
    EXPECT_FALSE(barShown(p));
    EXPECT_EQ(size(p), Pair(234, 100));
    EXPECT_EQ(pos(of(p).oScroll), Pair(234, 0));
    EXPECT_EQ(size(of(p).oScroll), Pair(16, 150));
    EXPECT_EQ(pos(p).second, 50);
}

TEST_F(PanelTest, DraggingTheThumbScrollsAsTheCommandsDo) {
    const Value p = panel(300, 200);
    rowsUpTo(p, 500);
    send(p, "arrange");
    const double start = pos(p).second;
    auto scroll = std::dynamic_pointer_cast<XbpWindow>(of(p).oScroll.asObject());
    const auto [offset, length] = bar(p).thumbSpan();
    const int x = scroll->size().w / 2;
    // thumbSpan counts from the top of the bar while the mouse points count from the bottom, hence
    // the subtraction from the height.
    const int from = scroll->size().h - offset - length / 2;  // the thumb's middle, from the bottom
    gui.drag(scroll, Point{x, from}, Point{x, 0});
    gui.runUntilIdle();
    const int reached = bar(p).getData();
    // An overflow of 300 gives ten positions, so a drag to the bottom ends at 10 and lifts the
    // content by 30 * 9 = 270.
    EXPECT_EQ(reached, bar(p).rangeHigh());
    EXPECT_EQ(pos(p).second, start + 30 * (reached - 1));
    EXPECT_EQ(of(p).nScroll, reached);
}

}  // namespace
}  // namespace kad
