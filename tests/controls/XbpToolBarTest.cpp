// The tool strip: left items keep the x they were made at with separators
// between them, right items are laid out from the right edge, the last two
// left items are pulled into view when the strip is too short, heights and
// separators follow the toolbar option, a layout repaints once, and a right
// click anywhere on the strip offers the host's toolbar editor. The scalable
// strip scales at both of its levels.
#include "controls/XbpToolBar.h"

#include "controls/XbpToolBarPushButton.h"
#include "controls/XbpToolBarStatic.h"
#include "outside/host/HostCalls.h"
#include "outside/host/HostFake.h"
#include "platform/gui/DisplayObserver.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "tests/controls/ControlsFixture.h"

namespace kad {
namespace {

// Checks toolbar layout by building strips in a test dialog, adding items through createButton and
// comparing positions with exact arithmetic. An item gets a provisional place when it is added,
// moving nLeftXPos or nRightXPos, and a resize call then does the real layout, so most tests
// assert both before and after layOut. Calls go through send, by name, as the dispatcher would
// make them, while the strip's own fields are read directly. Later tests count repaints, answer
// context menus from a script and compare scaled window coordinates with the unscaled ones
// reported back.
class XbpToolBarTest : public ControlsTest {
protected:
    // The height is the button size plus 4, so 28 at the default size of 24. It is read when the
    // strip is made, so a toolbar option changed later does not alter the size passed here.
    std::shared_ptr<XbpToolBar> strip(const char* cls = "XbpToolBar") {
        const double h = XbpToolBar::buttonSize() + 4;
        auto t = made<XbpToolBar>(cls, Value(dlg), Value(), pair(0, 0), pair(length(), h));
        t->create();
        return t;
    }
    // The strip's length as its layout finds it in the dialog.
    double length() const {
        // Width plus x offset of the drawing area. Expected values are computed from this instead
        // of a fixed number, so the tests hold for whatever dialog size the fixture uses.
        return pairOf(dlg->drawingAreaCurrentSize()).first + pairOf(dlg->drawingAreaCurrentPos()).first;
    }
    // A width of 0 leaves nWidth unset here, and createButton then fills in the default button
    // size. The button is not yet created on screen; that also happens in createButton.
    static Value button(double width = 0) {
        const Value b = send(ClassObject("XbpToolBarPushButton"), "new");
        if (width > 0) set(b, "nWidth", Value(width));
        return b;
    }
    // Resize is what triggers a layout. Both size arguments are NIL because the strip takes its
    // length from the parent, not from the message.
    static void layOut(const std::shared_ptr<XbpToolBar>& t) { send(Value(t), "resize", Value(), Value()); }
    static Pair posOf(const Value& v) { return pairOf(send(v, "currentPos")); }
    static Pair sizeOf(const Value& v) { return pairOf(send(v, "currentSize")); }
    // Returns a reference into the list's own array, so the list must outlive it and items added
    // later show through it.
    static const std::vector<Value>& items(const Value& list) { return list.asArray()->items(); }
};

// Before the first layout the left group has no size at all. With no right items the right group
// ends up zero wide at x = length, and the upper line shrinks from two pixels to one.
TEST_F(XbpToolBarTest, AnEmptyStripGivesTheLeftGroupTheWholeLength) {
    auto t = strip();
    EXPECT_EQ(sizeOf(t->oUpperLine), Pair(length(), 2)) << "the bottom line is created two high";
    EXPECT_EQ(sizeOf(t->oLeftButtons), Pair(0, 0));
    layOut(t);
    EXPECT_EQ(t->nLength, length());
    EXPECT_EQ(sizeOf(t->oLeftButtons), Pair(length(), 28));
    EXPECT_EQ(posOf(t->oRightButtons), Pair(length(), 2));
    EXPECT_EQ(sizeOf(t->oRightButtons).first, 0);
    EXPECT_EQ(sizeOf(t->oUpperLine), Pair(length(), 1));
    EXPECT_EQ(get(t->oUpperLine, "colorBG"), Value(8)) << "dark grey";
}

// A separator uses 6 pixels of the running offset: button a ends at 24, the separator stands at 24
// + 3 = 27, and b starts at 27 + 3 = 30. Adding b's 24 gives nLeftXPos 54.
TEST_F(XbpToolBarTest, LeftItemsKeepTheirPlacesWithASeparatorBetween) {
    auto t = strip();
    const Value a = button(), b = button();
    send(Value(t), "createButton", a);
    // NIL in place of a button asks for a separator. With no alignment argument the item goes to
    // the left group, just as alignment 1 does below.
    send(Value(t), "createButton", Value());
    send(Value(t), "createButton", b, Value(1));
    ASSERT_EQ(items(t->aLeftAlignButtons).size(), 3u);
    const Value separator = items(t->aLeftAlignButtons)[1];
    EXPECT_EQ(posOf(a), Pair(0, 1));
    EXPECT_EQ(posOf(separator), Pair(27, 2));
    // The separator is 2 pixels lower in height than the button size: 24 - 2 = 22.
    EXPECT_EQ(sizeOf(separator), Pair(2, 22));
    EXPECT_EQ(get(separator, "type"), Value(13));
    EXPECT_EQ(posOf(b), Pair(30, 1));
    EXPECT_EQ(t->nLeftXPos, 54);
    layOut(t);
    EXPECT_EQ(posOf(a).first, 0);
    EXPECT_EQ(posOf(b).first, 30) << "a wide enough strip leaves the last button where it was made";
    // The rule places the one before it right of nothing but the last item's
    // width: a separator there has 1 pixel after it, so it moves 1 to the right.
    EXPECT_EQ(posOf(separator).first, 28);
}

// Alignment 3 fills the right group, where the first item added ends up rightmost. Until a layout
// runs, nRightXPos only counts down from 0, by 24, by 36, and by 6 for the separator.
TEST_F(XbpToolBarTest, RightItemsAreLaidOutFromTheRightEdge) {
    auto t = strip();
    const Value first = button(), second = button(36);
    send(Value(t), "createButton", first, Value(3));
    send(Value(t), "createButton", second, Value(3));
    send(Value(t), "createButton", Value(), Value(3));
    const Value separator = items(t->aRightAlignButtons)[2];
    EXPECT_EQ(posOf(first).first, 10000) << "out of sight until the first layout";
    EXPECT_EQ(posOf(separator).second, 2);
    EXPECT_EQ(t->nRightXPos, -24 - 36 - 6);
    layOut(t);
    // Each item takes its width plus a 1 pixel gap, so R is 65. The layout works leftwards from
    // there: 65 - 25 = 40 for the first button, 40 - 37 = 3 for the second, and 3 - 3 = 0 for the
    // separator.
    const double R = 24 + 1 + 36 + 1 + 2 + 1;
    EXPECT_EQ(posOf(t->oRightButtons), Pair(length() - R, 2));
    EXPECT_EQ(sizeOf(t->oRightButtons), Pair(R, 28));
    EXPECT_EQ(sizeOf(t->oLeftButtons).first, length() - R);
    EXPECT_EQ(posOf(first), Pair(R - 25, 1));
    EXPECT_EQ(posOf(second), Pair(R - 25 - 37, 1));
    EXPECT_EQ(posOf(separator), Pair(0, 1)) << "right separators take the buttons' y";
}

// Without a separator the group is 24 + 1 + 36 + 1 = 62 wide, which puts the first button at 62 -
// 25 = 37 and the second at 37 - 37 = 0.
TEST_F(XbpToolBarTest, TwoRightButtonsOf24And36) {
    auto t = strip();
    const Value first = button(), second = button(36);
    send(Value(t), "createButton", first, Value(3));
    send(Value(t), "createButton", second, Value(3));
    layOut(t);
    EXPECT_EQ(posOf(t->oRightButtons).first, length() - 62);
    EXPECT_EQ(sizeOf(t->oRightButtons).first, 62);
    EXPECT_EQ(posOf(first).first, 37);
    EXPECT_EQ(posOf(second).first, 0);
}

// Twenty buttons of 24 need 480 pixels. The last one is pulled back to end at the group's right
// edge, and the one before it is placed directly to its left, so both may cover earlier buttons
// that stay put.
TEST_F(XbpToolBarTest, OverflowPullsOnlyTheLastTwoLeftItemsIntoView) {
    auto t = strip();
    std::vector<Value> buttons;
    for (int i = 0; i < 20; ++i) {
        buttons.push_back(button());
        send(Value(t), "createButton", buttons.back());
    }
    layOut(t);
    const double W = sizeOf(t->oLeftButtons).first;
    // Guards the premise: if the left group were 480 wide or more, nothing would overflow and the
    // checks below would prove nothing.
    ASSERT_LT(W, 20 * 24);
    EXPECT_EQ(posOf(buttons[19]).first, W - 24);
    EXPECT_EQ(posOf(buttons[18]).first, W - 48);
    EXPECT_EQ(posOf(buttons[17]).first, 17 * 24) << "earlier items stay where they were made";

    auto single = strip();
    // Made 1000 wide so that it alone could overflow the strip, which shows that the pull into
    // view needs at least two left items.
    const Value wide = send(ClassObject("XbpToolBarStatic"), "new", Value(), Value(), Value(), pair(1000, 20));
    send(Value(single), "createButton", wide);
    layOut(single);
    EXPECT_EQ(posOf(wide).first, 0) << "a single left item is never moved";
}

TEST_F(XbpToolBarTest, HeightsAndSeparatorsFollowTheToolbarOption) {
    auto t = strip();
    EXPECT_EQ(send(Value(t), "getHeight"), Value(28));
    EXPECT_EQ(send(ClassObject("XbpToolBar"), "buttonSize"), Value(24));
    set(opcje, "WielkoscPaskaNarzedzi", Value(1.5));
    // The strip already exists when the option changes, so the size must be worked out at each
    // call: 24 * 1.5 = 36, and the height is 36 + 4 = 40. The separator below follows with 36 - 2
    // = 34.
    EXPECT_EQ(send(Value(t), "buttonSize"), Value(36));
    EXPECT_EQ(send(Value(t), "getHeight"), Value(40));
    send(Value(t), "createButton", Value());
    EXPECT_EQ(sizeOf(items(t->aLeftAlignButtons)[0]), Pair(2, 34));
    const Value b = button();
    send(Value(t), "createButton", b);
    EXPECT_EQ(sizeOf(b), Pair(36, 36));
}

// Alignment 2 belongs to neither group, so neither a separator nor a button is listed.
TEST_F(XbpToolBarTest, OtherAlignmentsAddNothingAndSetLengthTakesOnlyPositiveNumbers) {
    auto t = strip();
    const Value b = button();
    send(Value(t), "createButton", Value(), Value(2));
    send(Value(t), "createButton", b, Value(2));
    EXPECT_TRUE(items(t->aLeftAlignButtons).empty());
    EXPECT_TRUE(items(t->aRightAlignButtons).empty());
    EXPECT_EQ(send(b, "status"), Value(0)) << "not created";
    EXPECT_EQ(get(b, "nWidth"), Value(24)) << "the default width is given all the same";

    // Zero, a negative number and a text that looks like a number are all refused, leaving both
    // the length and the right offset as they were.
    for (const Value& bad : {Value(0), Value(-5), Value("100")}) {
        send(Value(t), "setLength", bad);
        EXPECT_EQ(t->nLength, 0);
        EXPECT_EQ(t->nRightXPos, 0);
    }
    send(Value(t), "setLength", Value(300));
    EXPECT_EQ(t->nLength, 300);
    EXPECT_EQ(t->nRightXPos, 300) << "an untouched right offset follows the length";
    layOut(t);
    EXPECT_EQ(t->nLength, length()) << "the next layout takes the length from the parent again";
}

// The width comes from the size given at construction, but the height does not: 20 is replaced by
// the button size of 24.
TEST_F(XbpToolBarTest, AStaticTakesTheWidthItWasMadeWith) {
    auto t = strip();
    const Value s = send(ClassObject("XbpToolBarStatic"), "new", Value(), Value(), Value(), pair(80, 20));
    EXPECT_EQ(get(s, "nWidth"), Value(80));
    send(Value(t), "createButton", s);
    EXPECT_EQ(t->nLeftXPos, 80);
    EXPECT_EQ(sizeOf(s), Pair(80, 24));
}

// Counts only Painted notices for the one watched part. The comparison is by address, so paints of
// the groups and buttons inside the strip are not counted.
class PaintCounter : public DisplayObserver {
public:
    void partChanged(XbpWindow& part, Change what) override {
        if (what == Painted && &part == watched) ++paints;
    }
    // Not owned. It has to be set before the layout under test, since with null no part matches
    // and the count stays 0.
    XbpWindow* watched = nullptr;
    int paints = 0;
};

TEST_F(XbpToolBarTest, ALayoutRepaintsTheStripOnce) {
    auto t = strip();
    // The middle button goes to the right group, so the layout has to move items in both groups.
    for (int i = 0; i < 3; ++i) send(Value(t), "createButton", button(), Value(i == 1 ? 3 : 1));
    // Flushes the paints still pending from creation; otherwise they would be counted together
    // with the layout's own.
    gui.runUntilIdle();
    PaintCounter counter;
    counter.watched = t.get();
    DisplayObserver::install(&counter);
    layOut(t);
    gui.runUntilIdle();
    // The observer is a local object installed by raw pointer, so it is taken out before it goes
    // out of scope.
    DisplayObserver::install(nullptr);
    EXPECT_EQ(counter.paints, 1);
}

TEST_F(XbpToolBarTest, ARightClickAnywhereOnTheStripOffersTheHostsEditor) {
    const ScopedClass editor(HostFake::build({"OknoEdycjiPaskaNarzedzi", {{"init", {}}}, {}}));
    HostCalls::clear();
    auto t = strip();
    const Value b = button();
    send(Value(t), "createButton", b);
    layOut(t);
    // The answer is queued before each click because the menu is answered while the click is
    // handled. Two clicks choose entry 1 and the last answers 0, so three menus appear but init
    // runs twice.
    gui.answerMenu(1);
    gui.rightClick(t, Point{300, 10});
    gui.answerMenu(1);
    gui.rightClick(windowOf(t->oLeftButtons), Point{100, 10});
    gui.answerMenu(0);
    gui.rightClick(windowOf(t->oUpperLine));
    const auto menus = gui.script().menus();
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0].title, "~Pasek narzędzi"_cp);
    ASSERT_EQ(menus[0].items.size(), 1u);
    EXPECT_EQ(menus[0].items[0], "Edytuj");
    EXPECT_EQ(HostCalls::count("OknoEdycjiPaskaNarzedzi", "init"), 2u) << "made by name at each choice";
}

// The factor applies twice, 1.5 * 1.5 = 2.25, so position (8, 4) becomes (18, 9) and size (200,
// 40) becomes (450, 90). Callers still see the unscaled values, and setPos scales the same way:
// (4, 8) becomes (9, 18).
TEST_F(XbpToolBarTest, TheScalableStripScalesAtBothLevels) {
    fixedFactor(1.5);
    auto t = made<XbpToolBarScalable>("XbpToolBarScalable", Value(dlg), Value(), pair(8, 4), pair(200, 40));
    ASSERT_TRUE(t);
    t->create();
    EXPECT_EQ(t->XbpWindow::pos(), (Point{18, 9}));
    EXPECT_EQ(t->XbpWindow::size(), (Size{450, 90}));
    EXPECT_EQ(pairOf(send(Value(t), "currentPos")), Pair(8, 4));
    EXPECT_EQ(pairOf(send(Value(t), "currentSize")), Pair(200, 40));
    send(Value(t), "setPos", pair(4, 8));
    EXPECT_EQ(t->XbpWindow::pos(), (Point{9, 18}));
    EXPECT_EQ(pairOf(get(Value(t), "aTruePos")), Pair(4, 8));
}

}  // namespace
}  // namespace kad
