// The help-tip thread, stepped one poll at a time: each step moves the manual
// clock by the loop's 0.1 s and runs one poll over the GUI thread's last event,
// which the test feeds. Covers resting, moving, the sibling rule, blocking
// after a click, the ribbon tick, help-tip requests and the tip's geometry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Desktop.h"
#include "platform/gui/DrawOp.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/ClassBuilder.h"
#include "scaling/Pomoc.h"
#include "scaling/SystemPomocy.h"
#include "tests/scaling/ScalingFixture.h"

namespace kad {
namespace {

// A push button with a keyboard shortcut, as the system's buttons have one.
class PrzyciskZeSkrotem : public XbpPushButton {
    // Puts the class into the runtime's class system; the KAD_REGISTER block below supplies its
    // parent and its member.
    KAD_CLASS(PrzyciskZeSkrotem)
public:
    // NIL until a test sets it. With 65649 here, the tip's text is expected to end in "(F2)".
    Value SkrotKlawiszowy;
};

KAD_REGISTER(PrzyciskZeSkrotem, "PrzyciskZeSkrotem") {
    c.parents<XbpPushButton>().member("SkrotKlawiszowy", &PrzyciskZeSkrotem::SkrotKlawiszowy);
}

// Fed as an event that takes an ordinary tip down and blocks the control it belongs to.
constexpr int64_t kClick = 1048577;

// The controls a and b share the drawing area as parent, so they are siblings; c lies inside box
// and is a sibling of neither. That difference decides whether a tip changes over at once or waits
// for a new rest.
class SystemPomocyTest : public ScalingTest {
protected:
    // The base constructor has already set a 96 dpi screen, so the parts are made at that scale.
    // The dialog comes first because a, b and box need its drawing area, and box comes before c
    // for the same reason.
    SystemPomocyTest() {
        dialog = made<XbpDialog>(Value(), pair(100, 200), pair(600, 400));
        a = control<XbpStatic>(dialog->drawingArea(), {10, 10}, "Pomoc A");
        b = control<XbpStatic>(dialog->drawingArea(), {10, 60}, "Pomoc B");
        box = control<XbpStatic>(dialog->drawingArea(), {200, 10}, "");
        // control() makes parts of 100 by 25. The box is enlarged because c, at (10, 10) with that
        // same size, reaches up to (110, 35).
        box->setSize({300, 300});
        c = control<XbpStatic>(Value(box), {10, 10}, "Pomoc C");
        help = std::make_shared<SystemPomocy>();
        Args none;
        help->init(none);
        // Called by hand because start() is not: the polls then run on the test's own thread, in
        // step with the manual clock.
        help->atStart();
    }

    // An empty text leaves helpLink unset, which is how box gets no help of its own.
    template <class T>
    std::shared_ptr<T> control(const Value& parent, Point pos, const std::string& text) {
        auto p = made<T>(parent, pointValue(pos), pair(100, 25));
        if (!text.empty()) p->helpLink = pomoc(Value(text));
        return p;
    }

    // What the GUI thread fetched last.
    static void fetched(int64_t code, const Value& mp1, const std::shared_ptr<XbpWindow>& target) {
        // The event stays the last one fetched until the next call, so one moveTo() followed by
        // many polls means a pointer at rest.
        ThreadQueue::current()->recordFetched(AppEventResult{code, mp1, Value(), target});
    }
    // The position is relative to the target, not to the desktop; the geometry checks add the
    // target's screen origin to it.
    static void moveTo(const std::shared_ptr<XbpWindow>& target, Point at) {
        fetched(SystemPomocy::kMotion, pointValue(at), target);
    }
    // The clock moves before the poll, so the first poll after an event already runs 0.1 s later,
    // and n polls span n times 100 ms.
    void polls(int n) {
        for (int i = 0; i < n; ++i) {
            Screen::advanceClockMs(100);
            help->poll();
        }
    }

    // Looks the window up afresh at each call and is null when no tip is up. Tests compare the
    // returned pointers to tell a tip that stayed from one that was made again.
    std::shared_ptr<XbpWindow> tip() const { return windowOf(help->oTip); }
    // Collects the drawn lines in drawing order and skips the box. With no tip the list is empty,
    // so a comparison fails instead of reading through a null pointer.
    std::vector<std::string> tipText() const {
        std::vector<std::string> lines;
        if (auto t = tip())
            for (const DrawOp& op : t->drawn())
                if (op.kind == DrawKind::StringAt) lines.push_back(op.text);
        return lines;
    }
    // The tip's top-left corner on the desktop.
    Point tipTopLeft() const { return {tip()->pos().x, tip()->pos().y + tip()->size().h}; }

    std::shared_ptr<XbpDialog> dialog;
    std::shared_ptr<XbpStatic> a, b, box, c;
    std::shared_ptr<SystemPomocy> help;
};

TEST_F(SystemPomocyTest, ATipComesUpAtTheFirstPollAfterMoreThanASecondOfRest) {
    moveTo(a, {5, 5});
    polls(11);  // the first poll sees the pointer arrive; ten more make exactly 1 s
    EXPECT_FALSE(help->lTipIsShown);
    EXPECT_FALSE(tip());
    // The twelfth poll finds 1.1 s of rest, past the limit that the eleventh only met.
    polls(1);
    ASSERT_TRUE(tip());
    EXPECT_TRUE(help->lTipIsShown);
    EXPECT_EQ(tipText(), std::vector<std::string>{"Pomoc A"});
    const Point origin = a->screenOrigin();
    // Y grows upwards, so the corner lies 15 to the right of the pointer and 15 below it: origin
    // plus (20, -10) for a pointer at (5, 5).
    EXPECT_EQ(tipTopLeft(), (Point{origin.x + 5 + 15, origin.y + 5 - 15}));
    EXPECT_TRUE(tip()->isVisible());
}

TEST_F(SystemPomocyTest, MovingWithinTheControlKeepsTheTipWhereItIs) {
    moveTo(a, {5, 5});
    polls(12);
    const auto first = tip();
    const Point where = tipTopLeft();
    moveTo(a, {40, 12});
    // These 1.5 s would be enough rest for a new tip at the new spot, if movement inside the
    // control counted.
    polls(15);
    EXPECT_EQ(tip(), first);
    EXPECT_EQ(tipTopLeft(), where);
}

TEST_F(SystemPomocyTest, MovingOntoASiblingShowsItsTipAtOnce) {
    moveTo(a, {5, 5});
    polls(12);
    moveTo(b, {5, 5});
    polls(1);
    EXPECT_EQ(tipText(), std::vector<std::string>{"Pomoc B"});
}

TEST_F(SystemPomocyTest, TheSiblingRuleHoldsForHalfASecondAfterTheTipWent) {
    for (const auto& [delayPolls, shown] : {std::pair{5, true}, {6, false}}) {
        // The first round ends with b's tip up, so each round begins by taking down what is left.
        help->hideTip();
        moveTo(a, {5, 5});
        // Thirteen polls cover a full rest, so a tip is up here in both rounds, whether or not the
        // sibling rule brought it sooner.
        polls(13);
        ASSERT_TRUE(tip());
        moveTo(c, {5, 5});  // not a sibling: the tip goes now
        polls(1);
        EXPECT_FALSE(tip());
        // The tip went one poll ago. With the poll after the move to b, b is seen exactly
        // delayPolls polls later: 0.5 s still shows its tip, 0.6 s does not.
        polls(delayPolls - 1);
        moveTo(b, {5, 5});
        polls(1);
        EXPECT_EQ(static_cast<bool>(tip()), shown) << delayPolls;
    }
}

TEST_F(SystemPomocyTest, AnotherControlShowsItsTipOnlyAfterRest) {
    moveTo(a, {5, 5});
    polls(12);
    moveTo(c, {5, 5});
    polls(1);
    EXPECT_FALSE(tip());
    // The poll before saw the pointer arrive, so these ten reach exactly 1 s of rest, which is not
    // yet enough.
    polls(10);
    EXPECT_FALSE(tip());
    polls(1);
    EXPECT_EQ(tipText(), std::vector<std::string>{"Pomoc C"});
}

TEST_F(SystemPomocyTest, AClickBlocksTheControlUntilAnotherOneIsVisited) {
    moveTo(a, {5, 5});
    polls(12);
    fetched(kClick, pointValue({5, 5}), a);
    polls(1);
    EXPECT_FALSE(tip());
    EXPECT_TRUE(help->oBlockedXBP == Value(a));
    moveTo(a, {6, 6});
    // Three seconds of rest on the same control do not lift the block.
    polls(30);
    EXPECT_FALSE(tip());

    fetched(SystemPomocy::kHelpRequest, Value(), a);  // a request still shows it
    polls(1);
    EXPECT_EQ(tipText(), std::vector<std::string>{"Pomoc A"});
    fetched(kClick, Value(), b);
    // A requested tip holds for 5 s against other events, so the click takes effect only at the
    // fiftieth poll.
    polls(50);
    EXPECT_FALSE(tip());

    // One poll with the pointer over b is the visit that lifts the block on a.
    moveTo(b, {5, 5});
    polls(1);
    moveTo(a, {5, 5});
    polls(13);
    EXPECT_EQ(tipText(), std::vector<std::string>{"Pomoc A"});
}

TEST_F(SystemPomocyTest, TheRibbonTickIsIgnoredButSpoilsTheRest) {
    moveTo(a, {5, 5});
    polls(12);
    const auto shown = tip();
    fetched(SystemPomocy::kRibbonTick, Value(), box);
    polls(5);
    EXPECT_EQ(tip(), shown);

    // Passing over b and then to c, which is no sibling, takes the tip down, so the last check
    // starts without one.
    moveTo(b, {5, 5});
    polls(1);
    moveTo(c, {5, 5});
    // The first of these polls sees the arrival, so c has 0.4 s of rest when the tick replaces the
    // motion as the last event. Three more seconds then bring no tip.
    polls(5);
    fetched(SystemPomocy::kRibbonTick, Value(), box);
    polls(30);
    EXPECT_FALSE(tip());
}

TEST_F(SystemPomocyTest, ARequestWithATextShowsItFiveSecondsAndLeavesTheHelpLinkEmpty) {
    auto ok = made<PrzyciskZeSkrotem>(dialog->drawingArea(), pair(300, 300), pair(100, 25));
    ok->SkrotKlawiszowy = Value(65649);
    fetched(SystemPomocy::kHelpRequest, Value("Zmiana tabeli nie spowoduje automatycznej zmiany kursu."), ok);
    polls(1);
    // The long text is wrapped into two lines, and the shortcut follows the end of the last one.
    EXPECT_EQ(tipText(), (std::vector<std::string>{"Zmiana tabeli nie spowoduje automatycznej", "zmiany kursu. (F2)"}));
    EXPECT_TRUE(ok->helpLink.isNil());
    const Point origin = ok->screenOrigin();
    // The request carries no pointer position, so the same offset of 15 is taken from the
    // control's origin.
    EXPECT_EQ(tipTopLeft(), (Point{origin.x + 15, origin.y - 15}));

    const auto shown = tip();
    fetched(kClick, Value(), ok);
    polls(48);
    moveTo(a, {1, 1});
    polls(1);
    EXPECT_EQ(tip(), shown);  // 49 polls: still up whatever the user did
    polls(1);                 // 5 s: the pointer's move onto a sibling counts again
    EXPECT_EQ(tipText(), std::vector<std::string>{"Pomoc A"});
}

TEST_F(SystemPomocyTest, ARequestSeenAgainAfterFiveSecondsShowsTheTipAgain) {
    fetched(SystemPomocy::kHelpRequest, Value(), a);
    polls(1);
    // Holding this pointer keeps the old window object alive, so a new tip cannot reuse its
    // address and pass for the same one.
    const auto first = tip();
    ASSERT_TRUE(first);
    polls(49);
    EXPECT_EQ(tip(), first);  // the same request for the same control changes nothing meanwhile
    // Fifty polls after the first display make 5 s; the request is still the last event fetched
    // and is now taken as new.
    polls(1);
    ASSERT_TRUE(tip());
    EXPECT_NE(tip(), first);
    EXPECT_EQ(tipText(), std::vector<std::string>{"Pomoc A"});
}

TEST_F(SystemPomocyTest, ARequestForAnotherControlReplacesTheTipAtOnce) {
    fetched(SystemPomocy::kHelpRequest, Value(), a);
    // The tip has been up for 1.9 s, well within its 5 s, yet a request for another control does
    // not wait for the rest.
    polls(20);
    fetched(SystemPomocy::kHelpRequest, Value(), c);
    polls(1);
    EXPECT_EQ(tipText(), std::vector<std::string>{"Pomoc C"});
    // The 5 s are counted from c's own display: 4.9 s have passed after these polls, and the click
    // falls on the fiftieth.
    polls(49);
    EXPECT_TRUE(tip());
    fetched(kClick, Value(), b);
    polls(1);
    EXPECT_FALSE(tip());
}

TEST_F(SystemPomocyTest, AControlWithoutAHelpLinkCountsAsShown) {
    auto bare = control<XbpStatic>(dialog->drawingArea(), {10, 110}, "");
    moveTo(bare, {5, 5});
    polls(12);
    // The flag is set although no window exists. The sibling rule goes by it, so b's tip comes at
    // the next poll.
    EXPECT_TRUE(help->lTipIsShown);
    EXPECT_FALSE(tip());
    moveTo(b, {5, 5});
    polls(1);
    EXPECT_EQ(tipText(), std::vector<std::string>{"Pomoc B"});
}

TEST_F(SystemPomocyTest, TheDrawingAreaCountsAsItsWindow) {
    moveTo(std::dynamic_pointer_cast<XbpWindow>(dialog->drawingArea().asObject()), {50, 50});
    polls(1);
    // Motion over the drawing area is recorded under the dialog itself, not under the inner part.
    EXPECT_TRUE(help->oLastMotionXBP == Value(dialog));
}

TEST_F(SystemPomocyTest, ADestroyedControlIsForgottenAndItsTipGoesAtTheNextHidingEvent) {
    moveTo(a, {5, 5});
    polls(12);
    a->destroy();
    // The tick does not hide tips, so the forgetting of the control can be seen apart from the
    // removal of its tip.
    fetched(SystemPomocy::kRibbonTick, Value(), box);
    polls(1);
    EXPECT_TRUE(help->oLastTipXBP.isNil());
    EXPECT_TRUE(tip());
    fetched(kClick, Value(), b);
    polls(1);
    EXPECT_FALSE(tip());
}

TEST_F(SystemPomocyTest, TheTipStaysOnTheScreen) {
    const Size desktop = Desktop::instance()->size();
    // The dialog starts 120 short of the right edge. A pointer 90 into it, plus the offset of 15,
    // leaves about 15 for the text, so the tip must be moved left until its right side meets the
    // edge.
    const auto right = made<XbpDialog>(Value(), pair(desktop.w - 120, 500), pair(118, 80));
    const auto nearEdge = control<XbpStatic>(right->drawingArea(), {0, 0}, "Pomoc przy prawej krawedzi ekranu");
    moveTo(nearEdge, {90, 20});
    polls(12);
    ASSERT_TRUE(tip());
    EXPECT_EQ(tip()->pos().x + tip()->size().w, desktop.w);

    const auto low = made<XbpDialog>(Value(), pair(300, 0), pair(200, 60));
    const auto nearBottom = control<XbpStatic>(low->drawingArea(), {0, 0}, "Nisko");
    moveTo(nearBottom, {5, 5});
    polls(1);
    polls(12);
    ASSERT_TRUE(tip());
    // There is no room below the pointer, so the tip is raised until its lower side stands one tip
    // height above the bottom of the screen.
    EXPECT_EQ(tip()->pos().y, tip()->size().h);
}

TEST_F(SystemPomocyTest, TheTipIsOneBoxAndItsLinesInTheTipColours) {
    a->helpLink = pomoc(Value("jeden\rdwa"));
    // DisplayToolTip is called directly, without a poll, so the pointer position that a motion
    // event would have left is set by hand.
    help->aLastMotionPos = pair(0, 0);
    help->DisplayToolTip(Value(a));
    const auto ops = tip()->drawn();
    ASSERT_EQ(ops.size(), 3u);
    const Size s = tip()->size();
    EXPECT_EQ(ops[0].kind, DrawKind::Box);
    EXPECT_EQ(ops[0].fill, 3);
    // The box's corners are inclusive, so the far one is the size less one.
    EXPECT_EQ(ops[0].points, (std::vector<Point>{{0, 0}, {s.w - 1, s.h - 1}}));
    EXPECT_EQ(ops[0].attrs->area.at(0).asNumber(), -57);
    EXPECT_EQ(ops[1].text, "jeden");
    EXPECT_EQ(ops[2].text, "dwa");
    EXPECT_EQ(ops[1].attrs->string.at(0).asNumber(), -56);
    EXPECT_GT(ops[1].points[0].y, ops[2].points[0].y);  // the first line is at the top
    EXPECT_EQ(ops[2].points[0], (Point{4, 4}));
    EXPECT_EQ(s.h % 2, 0);  // two lines of the same height
}

TEST_F(SystemPomocyTest, TheThreadEndsWhenAskedToStop) {
    // The fixture's hold_ keeps that lock on this thread. If it were not released, synchronize()
    // could wait for a thread that is itself waiting for the lock.
    const GuiRelease free;  // the help thread takes the model lock at each step
    ASSERT_TRUE(help->start());
    help->requestStop();
    EXPECT_TRUE(help->synchronize());
}

}  // namespace
}  // namespace kad
