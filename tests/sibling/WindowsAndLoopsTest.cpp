// Window functions and the modal loops on the headless GUI, driven by the
// strict test script (a loop that would wait with nothing scripted fails).
#include <gtest/gtest.h>

#include <map>

#include "outside/sibling/EventLoop.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/Events.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/UiHooks.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/XbpStatic.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"

namespace kad {
namespace {

// Dialogs are built on a headless desktop, events are posted to them, and the sibling library's
// loops are run over the queue. A dialog that counts what it is offered shows how often an event
// reached it, and its answer decides whether a loop passes the event on. The test driver acts when
// a loop has run out of events, usually by posting the close that ends it. The codes are offsets
// from the user range, to keep them apart from the platform's own.
constexpr int64_t kAnswered = ev::User + 101;
constexpr int64_t kPassedOn = ev::User + 102;
constexpr int64_t kRepost = ev::User + 103;

// Answers true to kAnswered and false to kPassedOn, counting each offer.
class CountingDialog : public XbpDialog {
public:
    // Other codes go to the base class, so closing still works. Just kAnswered returns true;
    // kRepost is counted, queued again for the same dialog and answered false.
    Value handleEvent(int64_t code, const Value& mp1, const Value& mp2) override {
        if (code != kAnswered && code != kPassedOn && code != kRepost) return XbpDialog::handleEvent(code, mp1, mp2);
        ++seen[code];
        if (code == kRepost) PostAppEvent(kRepost, Value(), Value(), Value(self()));
        return Value(code == kAnswered);
    }
    // Reading a code that never arrived creates an entry of 0, so tests can compare without
    // looking it up first.
    std::map<int64_t, int> seen;
};

class Gui : public ::testing::Test {
protected:
    // Members are built in order and destroyed in reverse, so this guard is in place before the
    // driver exists and outlasts it.
    GuiGuard hold;  // the test body is the GUI thread
    template <class T = XbpDialog>
    std::shared_ptr<T> dialog() {
        auto d = std::make_shared<T>();
        Args a{Value(Desktop::instance()), Value(), pointValue({100, 100}), sizeValue({400, 300})};
        d->create(a);
        // The block sits in the dialog's own slot, so a shared pointer here would keep the dialog
        // alive through itself; the weak one avoids that. Destroying the window on close is what
        // lets the loops end.
        d->closeSlot = Value(makeBlock([w = std::weak_ptr<T>(d)](Args&) {
            if (auto p = w.lock()) p->destroy();
            return Value();
        }));
        return d;
    }
    std::shared_ptr<XbpStatic> label(const std::shared_ptr<XbpDialog>& d, Point at) {
        auto s = std::make_shared<XbpStatic>();
        // The parent is the dialog's drawing area, not the dialog, so positions are relative to
        // that area.
        Args a{Value(d->area()), Value(), pointValue(at), sizeValue({80, 20})};
        s->create(a);
        return s;
    }
    GuiDriver driver;
};

TEST_F(Gui, ClosestFindAndNextWalkThePartTree) {
    auto d = dialog();
    auto first = label(d, {10, 10});
    auto second = label(d, {10, 40});
    const Value staticClass = ClassObject("XbpStatic");
    // The search begins with the part itself and then climbs through its parents; it does not look
    // at siblings or children.
    EXPECT_EQ(XbpClosest(Value(first), staticClass), Value(first));
    EXPECT_EQ(XbpClosest(Value(first), ClassObject("XbpDialog")), Value(d));
    EXPECT_TRUE(XbpClosest(Value(first), ClassObject("XbpPushButton")).isNil());
    EXPECT_TRUE(evaluate("XbpClosest(NIL, XbpDialog())").isNil());
    const ArrayRef found = XbpFind(Value(d), staticClass);
    ASSERT_EQ(found->size(), 2u);
    // Array positions start at 1, so this is the first label created.
    EXPECT_EQ(found->at(1), Value(first));
    EXPECT_EQ(XbpNext(Value(first)), Value(second));
    EXPECT_TRUE(XbpNext(Value(second)).isNil());
    // The label's own offset of 10 is added to the area's position within the dialog and to the
    // dialog's place on the screen.
    EXPECT_EQ(PrawdziwaPozycja(Value(first)).x, d->screenOrigin().x + d->area()->pos().x + 10);
}

TEST_F(Gui, ScreenFunctionsReadTheHeadlessScreen) {
    Screen::setDesktopSize({1920, 1080});
    const Point p = SrodekOkna(Value(Desktop::instance()), {400, 300});
    // Centred on the desktop: (1920 - 400) / 2 = 760 and (1080 - 300) / 2 = 390.
    EXPECT_EQ(p.x, 760);
    EXPECT_EQ(p.y, 390);
    Screen::setDpi(120);
    EXPECT_EQ(evaluate("GetDeviceCaps(GetDC(0), 88)").asNumber(), 120);
    EXPECT_EQ(evaluate("ReleaseDC(GetDC(0), 0)").asNumber(), 1);
    // The theme flag is set from C++ and read by macro, then set by macro and read from C++, so
    // both ways must reach the same state.
    XbpThemeAppProperties(true);
    EXPECT_TRUE(evaluate("XbpIsThemeActive()").asLogical());
    evaluate("XbpThemeAppProperties(.F.)");
    EXPECT_FALSE(XbpIsThemeActive());
    EXPECT_FALSE(evaluate("IsWindows10()").asLogical());
    EXPECT_EQ(GetSystemMetrics(3), Screen::systemMetric(3));
}

TEST_F(Gui, EventLoopReturnsWhenAPostedCloseDestroysTheWindow) {
    auto d = dialog();
    // The close is posted from inside the running loop, once it is idle, so the loop has to pick
    // up events that arrive after it started.
    driver.onIdle([&] { PostAppEvent(ev::Close, Value(), Value(), Value(d)); });
    EventLoop(Value(d));
    EXPECT_EQ(d->status(), 0);
}

TEST_F(Gui, EventLoopExPassesOnOnlyWhatTheWindowAnsweredFalseTo) {
    auto d = dialog<CountingDialog>();
    PostAppEvent(kAnswered, Value(), Value(), Value(d));
    PostAppEvent(kPassedOn, Value(), Value(), Value(d));
    driver.onIdle([&] { PostAppEvent(ev::Close, Value(), Value(), Value(d)); });
    // The window is offered an event first, and the event is dispatched only if the answer was
    // false. kPassedOn is therefore counted twice and kAnswered once.
    callFunction("EventLoopEx", Value(d), Value(), Value(), Value(false));
    EXPECT_EQ(d->seen[kAnswered], 1);  // offered, answered, not dispatched
    EXPECT_EQ(d->seen[kPassedOn], 2);  // offered, then dispatched to it
    EXPECT_EQ(d->status(), 0);
}

TEST_F(Gui, ALoopWhoseWindowNeverClosesFailsInsteadOfHanging) {
    auto d = dialog();
    // Nothing is queued or scripted here, so the driver throws where a real loop would wait for
    // ever.
    EXPECT_THROW(EventLoop(Value(d)), Stalled);
}

TEST_F(Gui, StableEventsDrainsOnlyWhatWasQueuedAndNeverWaits) {
    EXPECT_EQ(StableEvents(), 0);  // nothing queued: back at once, no script asked
    auto d = dialog<CountingDialog>();
    // Handling one of these events queues another, so draining until the queue is empty would
    // never finish. The first call handles three and leaves three, and the second brings the total
    // to 6.
    for (int i = 0; i < 3; ++i) PostAppEvent(kRepost, Value(), Value(), Value(d));
    StableEvents();
    EXPECT_EQ(d->seen[kRepost], 3);  // the three re-posted ones wait for the next loop
    StableEvents();
    EXPECT_EQ(d->seen[kRepost], 6);
}

TEST_F(Gui, ConsumeEventsDropsTheControlsPendingKeys) {
    auto d = dialog<CountingDialog>();
    auto other = dialog<CountingDialog>();
    for (int i = 0; i < 5; ++i) PostAppEvent(kPassedOn, Value('1' + i), Value(), Value(d));
    // An event for another window checks that ConsumeEvents removes by target and does not empty
    // the whole queue.
    PostAppEvent(kPassedOn, Value(), Value(), Value(other));
    ConsumeEvents(Value(d));
    // Running the queue now would deliver whatever had survived, so a count of 0 for the first
    // dialog means its five events were really removed.
    StableEvents();
    EXPECT_EQ(d->seen[kPassedOn], 0);
    EXPECT_EQ(other->seen[kPassedOn], 1);
}

}  // namespace
}  // namespace kad
