// The strip's owner-drawn button and static: the looks are what the button
// draws (a box for the normal look, light and dark edges for the raised and
// pressed ones, the bitmap last), sized in screen pixels less the top two
// rows; a press shows it pressed and the release over it moves the focus to
// the strip's holder and acts once, even a release long after a press that
// ended elsewhere; a numeric action is an event for the holder of its parent.
#include "controls/XbpToolBarPushButton.h"

#include "controls/XbpToolBar.h"
#include "platform/gui/Events.h"
#include "platform/gui/XbpStatic.h"
#include "scaling/Bitmapa.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

struct Drawn {
    DrawKind kind;
    // The two ends of a line, or the bottom-left and top-right corners of a box.
    std::vector<Point> points;
    // Where a bitmap lands, which shows whether it was stretched.
    Rect target;
};

class XbpToolBarPushButtonTest : public ControlsTest {
protected:
    std::shared_ptr<XbpToolBar> strip() {
        // The drawing area's offset is added to its width, so the strip's length also covers the
        // margin on the left of the area.
        const double length = pairOf(dlg->drawingAreaCurrentSize()).first + pairOf(dlg->drawingAreaCurrentPos()).first;
        auto t = made<XbpToolBar>("XbpToolBar", Value(dlg), Value(), pair(0, 0),
                                  pair(length, XbpToolBar::buttonSize() + 4));
        t->create();
        return t;
    }
    std::shared_ptr<XbpToolBarPushButton> button(const Value& parent = {}) {
        auto b = made<XbpToolBarPushButton>("XbpToolBarPushButton", parent);
        // The button is only made here, not created; the strip or the test creates it later, with
        // the bitmap already in place.
        b->caption = send(ClassObject("Bitmapa"), "new", Value(kOk));
        return b;
    }
    // The strip goes back through t, so the test can keep hold of it together with the button.
    std::shared_ptr<XbpToolBarPushButton> onStrip(std::shared_ptr<XbpToolBar>& t) {
        t = strip();
        auto b = button(Value(t));  // as the host makes it, so it scales with the strip
        send(Value(t), "createButton", Value(b));
        send(Value(t), "resize", Value(), Value());
        return b;
    }
    // What the button itself drew (not its background look), in order.
    static std::vector<Drawn> drawnBy(const std::shared_ptr<XbpToolBarPushButton>& b) {
        std::vector<Drawn> out;
        for (const DrawOp& op : b->drawn())
            if (!op.look) out.push_back({op.kind, op.points, op.target});
        return out;
    }
    static std::vector<Drawn> state(const std::shared_ptr<XbpToolBarPushButton>& b, int n) {
        // A paint still pending is carried out first, so that its records fall before the mark and
        // what follows it comes from draw(n) alone. Number 2 is the normal look and 3 the pressed
        // one.
        b->paintNow();
        const std::size_t before = drawnBy(b).size();
        send(Value(b), "draw", Value(n));
        auto all = drawnBy(b);
        return {all.begin() + static_cast<long>(before), all.end()};
    }
    static int count(const std::vector<Drawn>& ops, DrawKind k) {
        int n = 0;
        for (const auto& op : ops) n += op.kind == k;
        return n;
    }
};

TEST_F(XbpToolBarPushButtonTest, NormalAndPressedLooksAt100Percent) {
    std::shared_ptr<XbpToolBar> t;
    auto b = onStrip(t);
    ASSERT_EQ(pairOf(b->currentSize()), Pair(24, 24));
    const auto normal = state(b, 2);
    ASSERT_EQ(normal.size(), 2u);
    EXPECT_EQ(normal[0].kind, DrawKind::Box);
    // The button is 24 high and the top two rows are left out, so the box ends at 22.
    EXPECT_EQ(normal[0].points, (std::vector<Point>{{0, 0}, {24, 22}}));
    EXPECT_EQ(normal[1].kind, DrawKind::Bitmap) << "the bitmap last, over the box";
    EXPECT_EQ(normal[1].target, (Rect{0, 0, 16, 16})) << "its own size at 100 %";

    const auto pressed = state(b, 3);
    ASSERT_EQ(count(pressed, DrawKind::Line), 4);
    // Once round the button, from the bottom-left corner up, along the top, down and back. Lines
    // name their last pixel, so they reach 24 - 1 = 23 and 22 - 1 = 21, where the box names 24 and
    // 22.
    const std::vector<std::pair<Point, Point>> edges = {
        {{0, 0}, {0, 21}}, {{0, 21}, {23, 21}}, {{23, 21}, {23, 0}}, {{23, 0}, {0, 0}}};
    for (std::size_t i = 0; i < edges.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pressed[i].points, (std::vector<Point>{edges[i].first, edges[i].second}));
    }
}

TEST_F(XbpToolBarPushButtonTest, TheBitmapIsStretchedAtScaleOrOneAndAHalf) {
    // The box is the button's screen size less two rows: 24 * 1.5 = 36 gives 34 at 144 dpi, and 48
    // gives 46 for option 2. With option 2 the bitmap is not stretched.
    const struct {
        int dpi;
        double option;
        Pair logical;
        Rect box;
        Rect bitmap;
    } cases[] = {
        {144, 1, {24, 24}, {0, 0, 36, 34}, {0, 0, 36, 34}},
        {96, 1.5, {36, 36}, {0, 0, 36, 34}, {0, 0, 36, 34}},
        {96, 2, {48, 48}, {0, 0, 48, 46}, {0, 0, 16, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, option " << c.option);
        screen(c.dpi);
        set(opcje, "WielkoscPaskaNarzedzi", Value(c.option));
        std::shared_ptr<XbpToolBar> t;
        auto b = onStrip(t);
        EXPECT_EQ(pairOf(b->currentSize()), c.logical);
        const auto normal = state(b, 2);
        ASSERT_EQ(normal.size(), 2u);
        EXPECT_EQ(normal[0].points, (std::vector<Point>{{c.box.left, c.box.bottom}, {c.box.right, c.box.top}}));
        const int bitmapSide = c.dpi == 144 ? 24 : 16;
        // A right edge of 16 in the table means the bitmap's own size; the other rows are compared
        // as written.
        const Rect expected = c.bitmap.right == 16 ? Rect{0, 0, bitmapSide, bitmapSide} : c.bitmap;
        EXPECT_EQ(normal[1].target, expected);
        // The options follow the dpi alone: with option 1.5 at 96 dpi the bitmap is stretched and
        // they are still 0.
        EXPECT_EQ(b->options, c.dpi == 96 ? 0 : 64);
    }
}

TEST_F(XbpToolBarPushButtonTest, WithoutBorderOnlyTheNormalLookDrawsItsBox) {
    std::shared_ptr<XbpToolBar> t;
    auto b = onStrip(t);
    b->lBorder = false;
    for (int n : {1, 3}) {
        SCOPED_TRACE(n);
        const auto ops = state(b, n);
        EXPECT_EQ(count(ops, DrawKind::Line), 0);
        EXPECT_EQ(count(ops, DrawKind::Bitmap), 1);
    }
    EXPECT_EQ(count(state(b, 2), DrawKind::Box), 1);
    b->caption = Value();
    const auto bare = state(b, 1);
    EXPECT_EQ(count(bare, DrawKind::Bitmap), 0) << "a button without a bitmap draws only its box or edges";
}

TEST_F(XbpToolBarPushButtonTest, PressAndReleaseActOnceAfterTheFocusMoves) {
    std::shared_ptr<XbpToolBar> t;
    auto b = onStrip(t);
    std::vector<std::string> seen;
    // The focus is noted at the moment the action runs, so one list shows both that it ran once
    // and that the focus had moved before it.
    b->activate = block([&](Args&) { seen.push_back(gui.focused() == std::static_pointer_cast<XbpWindow>(dlg) ? "holder" : "other"); });
    gui.drag(b, {5, 5}, {5, 5});
    EXPECT_EQ(seen, std::vector<std::string>{"holder"});
    EXPECT_FALSE(b->lbDownFlag);
    const auto ops = drawnBy(b);
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(count(ops, DrawKind::Line), 4) << "the pressed look was drawn";
    // The bitmap is the last record of a look, so the box of the final normal look is the one
    // before it.
    EXPECT_EQ(ops[ops.size() - 2].kind, DrawKind::Box) << "and the normal look after it";
}

TEST_F(XbpToolBarPushButtonTest, AReleaseElsewhereLeavesItPressedUntilALaterReleaseOverIt) {
    std::shared_ptr<XbpToolBar> t;
    auto b = onStrip(t);
    int runs = 0;
    b->activate = block([&](Args&) { ++runs; });
    // The release at 200 is far above the button, which is 24 high, so nothing runs and the flag
    // stays set.
    gui.drag(b, {5, 5}, {5, 200});
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(get(Value(b), "lbDown").asLogical()) << "the flag by name";
    // Sent directly, without a new press, so it can act only on the flag left from the drag. The
    // release also clears the flag, which is why the next one does nothing.
    send(Value(b), "lbUp", pair(5, 5));
    EXPECT_EQ(runs, 1);
    send(Value(b), "lbUp", pair(5, 5));
    EXPECT_EQ(runs, 1) << "a release without a press does nothing";
}

class EventSink : public XbpStatic {
public:
    Value handleEvent(int64_t code, const Value& mp1, const Value& mp2) override {
        // Codes below ev::User are not recorded, so ordinary window events do not disturb the
        // comparison, but every event still reaches the base class.
        if (code >= ev::User) codes.push_back(code);
        return XbpStatic::handleEvent(code, mp1, mp2);
    }
    std::vector<int64_t> codes;
};

TEST_F(XbpToolBarPushButtonTest, ANumericActionIsPostedToTheHolderOfItsParent) {
    auto sink = part<EventSink>(dlg, {0, 0}, {10, 10});
    auto holder = button();
    // The chain is b, then holder, then sink. The event has to go one step beyond b's own parent
    // to arrive in the sink.
    holder->Parent = objectValue(sink);
    std::shared_ptr<XbpToolBar> t = strip();
    auto b = button(Value(holder));
    b->activate = Value(static_cast<double>(ev::User + 7));
    send(Value(t), "createButton", Value(b));
    send(Value(t), "resize", Value(), Value());
    gui.drag(b, {5, 5}, {5, 5});
    // The event is posted, not handled on the spot, so the sink sees it only once the queue is
    // run.
    gui.runUntilIdle();
    EXPECT_EQ(sink->codes, std::vector<int64_t>{ev::User + 7});
    // Being created on the strip does not change the parent given to the button at its making.
    EXPECT_EQ(b->Parent.asObject().get(), static_cast<Object*>(holder.get()));
}

TEST_F(XbpToolBarPushButtonTest, CreatedWithoutASizeItTakesTheStripsButtonSizeAndTwo) {
    auto t = strip();
    auto b = button();
    // Created directly with the strip as parent and no size, not through createButton: the width
    // becomes 24 + 2 = 26 and the height stays 24.
    send(Value(b), "create", Value(t));
    EXPECT_EQ(b->nWidth, Value(26));
    EXPECT_EQ(pairOf(b->currentSize()), Pair(26, 24));
    EXPECT_EQ(pairOf(b->aSize), Pair(26, 24));
}

}  // namespace
}  // namespace kad
