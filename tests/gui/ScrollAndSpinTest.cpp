// Scroll bars and spin buttons: the thumb moves itself within the range before
// `scroll` hears of it, tracking reports 5 then 6, a bar that was never made
// takes its settings quietly, and the spin arrows step within the limits and
// end with endSpin.
#include <thread>

#include "platform/gui/InputRouter.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Screen.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/gui/XbpSpinButton.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/ThreadState.h"
#include "tests/support/GuiFixture.h"

namespace kad {
namespace {

using ScrollAndSpin = GuiFixture;

struct ScrollLog {
    std::vector<std::pair<int, int>> calls;  // {position, command}
    Value slot() {
        return Value(makeBlock([this](Args& a) {
            const Array& mp1 = *arg(a, 0).asArray();
            calls.emplace_back(static_cast<int>(mp1.get(1).toNumber()), static_cast<int>(mp1.get(2).toNumber()));
            return Value();
        }));
    }
};

std::shared_ptr<XbpScrollBar> verticalBar(const std::shared_ptr<XbpDialog>& d, ScrollLog& log) {
    auto bar = std::make_shared<XbpScrollBar>();
    Args a{objectValue(d->area()), Value(), pointValue({10, 10}), sizeValue({17, 200})};
    bar->init(a);
    bar->type = 2;
    bar->scrollSlot = log.slot();
    bar->create();
    return bar;
}

TEST_F(ScrollAndSpin, aLineDownClickAtTheEndKeepsThePositionAndReportsIt) {
    auto d = dialog();
    ScrollLog log;
    auto bar = verticalBar(d, log);
    bar->setRange(Value(makeArray({1, 5})));
    bar->setData(Value(5));
    gui.click(bar, Point{8, 3});  // the down arrow at the bottom
    EXPECT_EQ(bar->getData(), 5);
    ASSERT_FALSE(log.calls.empty());
    EXPECT_EQ(log.calls.front(), (std::pair{5, 2}));
    EXPECT_EQ(log.calls.back(), (std::pair{5, 7})) << "the release ends the scroll";

    log.calls.clear();
    gui.click(bar, Point{8, 196});  // the up arrow
    EXPECT_EQ(bar->getData(), 4);
    EXPECT_EQ(log.calls.front(), (std::pair{4, 1}));
}

TEST_F(ScrollAndSpin, draggingTheThumbTracksThenEndsTracking) {
    auto d = dialog();
    ScrollLog log;
    auto bar = verticalBar(d, log);
    bar->setRange(Value(makeArray({1, 100})));
    bar->setScrollBoxSize(Value(10));
    const auto [start, length] = bar->thumbSpan();
    const int grabY = 200 - 1 - (start + length / 2);
    gui.drag(bar, {8, grabY}, {8, grabY - 60});
    ASSERT_GE(log.calls.size(), 3u);
    const std::size_t end = log.calls.size() - 2;
    for (std::size_t i = 0; i < end; ++i) EXPECT_EQ(log.calls[i].second, 5);
    EXPECT_EQ(log.calls[end].second, 6);
    EXPECT_EQ(log.calls.back(), (std::pair{log.calls[end].first, 7})) << "then the scroll ends";
    EXPECT_GT(log.calls.back().first, 1);
    EXPECT_EQ(bar->getData(), log.calls.back().first);
}

// Over a long range the thumb keeps the desktop's minimum, as long as an arrow
// box, so it stays a thing to grab; it still runs the whole track.
TEST_F(ScrollAndSpin, theThumbOfAHugeRangeKeepsTheLengthOfAnArrowBox) {
    auto d = dialog();
    ScrollLog log;
    auto bar = verticalBar(d, log);
    bar->setRange(Value(makeArray({1, 100000})));
    bar->setScrollBoxSize(Value(30));
    const auto [top, thumb] = bar->thumbSpan();
    EXPECT_EQ(top, 17);
    EXPECT_EQ(thumb, 17) << "an arrow box of the bar's 17 pixels";
    bar->setData(Value(100000));
    const auto [bottom, same] = bar->thumbSpan();
    EXPECT_EQ(bottom + same, 200 - 17) << "at the end the thumb meets the lower arrow";
    gui.runUntilIdle();
    bool drawn = false;
    for (const DrawOp& op : gui.drawn(bar))
        if (op.kind == DrawKind::Box && op.points.size() == 2 && op.ink.role == StyleRole::Thumb)
            drawn = std::abs(op.points[1].y - op.points[0].y) + 1 >= 17 - 4;
    EXPECT_TRUE(drawn) << "the thumb is painted that long, less its margin";
}

TEST_F(ScrollAndSpin, aBarThatWasNeverCreatedTakesItsSettingsWithoutError) {
    auto bar = std::make_shared<XbpScrollBar>();
    const Value v = objectValue(bar);
    EXPECT_NO_THROW({
        send(v, "setRange", Value(makeArray({1, 20})));
        send(v, "setData", Value(30));
        send(v, "setScrollBoxSize", Value(5));
    });
    EXPECT_EQ(send(v, "getData"), Value(20)) << "kept within the range";
    EXPECT_EQ(bar->status(), 0);
}

// The live display resizes a window in its own thread, under the model lock:
// the bars that brings belong to the area's thread, which paints them and
// hears their clicks, not to the display's, where nothing ever reads them.
TEST_F(ScrollAndSpin, barsBroughtByAResizeInAnotherThreadPaintAndScrollInTheAreasThread) {
    auto d = dialog({400, 300});
    auto area = d->area();
    area->scrollBars = 3;
    auto child = part<XbpStatic>(d, {10, 10}, {300, 200});
    gui.runUntilIdle();
    ASSERT_FALSE(area->horizontalBar() && area->horizontalBar()->isVisible()) << "everything fits";
    {
        GuiRelease waiting;
        std::thread display([&] {
            GuiGuard held;
            d->setSize({200 + 16, 100 + 39});
        });
        display.join();
    }
    auto h = area->horizontalBar();
    auto v = area->verticalBar();
    ASSERT_TRUE(h && h->isVisible() && v && v->isVisible());
    gui.runUntilIdle();
    for (const auto& bar : {h, v}) {
        EXPECT_EQ(bar->ownerThread(), area->ownerThread());
        EXPECT_FALSE(bar->paintDue());
        EXPECT_FALSE(bar->drawn().empty()) << "a bar of type " << bar->type << " never painted";
    }
    const int tall = Screen::systemMetric(3);
    const Point at = h->screenOrigin();
    gui.clickAt({at.x + h->size().w - 2, at.y + tall / 2});
    gui.runUntilIdle();
    EXPECT_EQ(h->getData(), 16);
    EXPECT_EQ(child->pos(), (Point{10 - 16, 10}));
}

// The live display runs the model in its own thread, which reads no event
// queue, for a person's resize or close box: a part made meanwhile belongs to
// its parent's thread (a window on the desktop to its owner's) and hears its
// clicks there, and the display's thread gets no queue of its own.
TEST_F(ScrollAndSpin, partsMadeWhileTheDisplayRunsTheModelBelongToTheirFamilysThread) {
    auto d = dialog({400, 300});
    auto area = d->area();
    area->scrollBars = 3;
    gui.runUntilIdle();
    std::shared_ptr<XbpStatic> made;
    auto box = std::make_shared<XbpDialog>();
    bool displayHadQueue = true;
    {
        GuiRelease waiting;
        std::thread display([&] {
            const ForeignModelWork onBehalf;
            GuiGuard held;
            d->setSize({200 + 16, 100 + 39});
            made = part<XbpStatic>(d, {10, 10}, {300, 200}, [](XbpStatic& s) { s.caption = Value("Nowy"); });
            Args a{objectValue(Desktop::instance()), objectValue(d), pointValue({50, 50}), sizeValue({100, 100})};
            box->create(a);
            displayHadQueue = ThreadQueue::of(ThreadID()) != nullptr;
        });
        display.join();
    }
    EXPECT_FALSE(displayHadQueue) << "the display's thread got a queue that nobody reads";
    ASSERT_TRUE(made->alive() && box->alive());
    auto h = area->horizontalBar();
    auto v = area->verticalBar();
    ASSERT_TRUE(h && h->isVisible() && v && v->isVisible());
    for (const std::shared_ptr<XbpWindow>& p : {std::shared_ptr<XbpWindow>(made), std::shared_ptr<XbpWindow>(box),
                                                std::shared_ptr<XbpWindow>(h), std::shared_ptr<XbpWindow>(v)})
        EXPECT_EQ(p->ownerThread(), ThreadID());
    int clicks = 0;
    made->lbClickSlot = block([&](Args&) { ++clicks; });
    gui.runUntilIdle();
    EXPECT_FALSE(made->paintDue()) << "its paint went to a queue nobody reads";
    const Point inView{area->screenOrigin().x + 50, area->screenOrigin().y + 50};
    ASSERT_EQ(InputRouter::hitTest(inView), made);
    gui.clickAt(inView);
    EXPECT_EQ(clicks, 1);
    box->destroy();
}

// A drawing area's children show only in the view its scroll bars leave: a
// press in the corner square where the two bars meet reaches none of them,
// while one in the view does, and the bars still get their own.
TEST_F(ScrollAndSpin, aPressInTheCornerBetweenTheBarsReachesNoChildOfTheArea) {
    auto d = dialog({200, 100});
    auto area = d->area();
    area->scrollBars = 3;
    int presses = 0;
    auto child = part<XbpStatic>(d, {0, -150}, {400, 300}, [&](XbpStatic& s) {
        s.lbDownSlot = block([&](Args&) { ++presses; });
    });
    gui.runUntilIdle();
    auto h = area->horizontalBar();
    auto v = area->verticalBar();
    ASSERT_TRUE(h && h->isVisible() && v && v->isVisible());
    const Point a = area->screenOrigin();
    const int barsX = a.x + v->pos().x + v->size().w / 2, barsY = a.y + h->pos().y + h->size().h / 2;
    const Point corner{barsX, barsY}, inView{a.x + 20, a.y + area->size().h - 20};
    ASSERT_TRUE(child->screenRect().contains(corner) && child->screenRect().contains(inView));
    EXPECT_EQ(InputRouter::hitTest(corner), area);
    EXPECT_EQ(InputRouter::hitTest(inView), child);
    EXPECT_EQ(InputRouter::hitTest({a.x + 20, barsY}), h);
    EXPECT_EQ(InputRouter::hitTest({barsX, a.y + area->size().h - 20}), v);
    gui.clickAt(corner);
    EXPECT_EQ(presses, 0);
    gui.clickAt(inView);
    EXPECT_EQ(presses, 1);
}

TEST_F(ScrollAndSpin, spinArrowsStepWithinTheLimitsAndEndEachSpin) {
    auto d = dialog();
    int ends = 0;
    auto spin = part<XbpSpinButton>(d, {10, 10}, {80, 22}, [&](XbpSpinButton& s) {
        s.endSpinSlot = block([&](Args&) { ++ends; });
    });
    spin->setNumLimits(Value(1), Value(3));
    spin->setData(Value(2));
    gui.click(spin);
    gui.press(key::Up);
    gui.press(key::Up);
    EXPECT_EQ(spin->getData(), 3.0) << "the upper limit holds";
    EXPECT_EQ(ends, 2);
    gui.click(spin, Point{75, 4});  // the down arrow
    EXPECT_EQ(spin->getData(), 2.0);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(send(objectValue(spin), "editBuffer"), Value(2.0));
    EXPECT_TRUE(spin->changed);

    gui.type("x");
    EXPECT_EQ(spin->model().text(), "2") << "a letter never reaches a number entry";
}

}  // namespace
}  // namespace kad
