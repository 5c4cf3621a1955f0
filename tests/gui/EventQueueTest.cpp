// Queues as the system relies on them: FIFO with urgent events first, posting
// without a target, time-outs and timers on the manual clock, the last event
// read from another thread, and one queue per GUI thread.
#include <atomic>
#include <thread>
#include <tuple>

#include "platform/gui/AppEvents.h"
#include "platform/gui/DisplayObserver.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/Keys.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/ThreadState.h"
#include "platform/text/Literal.h"
#include "tests/support/GuiFixture.h"

namespace kad {
namespace {

constexpr int64_t kUser = ev::User;

class EventQueue : public GuiFixture {
protected:
    // A created window that has nothing to paint, so the queue holds only what a test posts.
    std::shared_ptr<XbpDialog> hiddenDialog() {
        auto d = std::make_shared<XbpDialog>();
        Args a{Value(), Value(), pointValue({0, 0}), sizeValue({100, 100}), Value(), Value(false)};
        d->create(a);
        return d;
    }
    static Value of(const std::shared_ptr<XbpWindow>& w) { return objectValue(w); }
};

TEST_F(EventQueue, urgentEventsOvertakeNormalOnesWhichStayFifo) {
    auto d = hiddenDialog();
    ASSERT_TRUE(PostAppEvent(kUser + 1, Value(), Value(), of(d)));
    ASSERT_TRUE(PostAppEvent(kUser + 2, Value(), Value(), of(d)));
    ASSERT_TRUE(PostAppEvent(kUser + 3, Value(), Value(), of(d), true));
    ASSERT_TRUE(PostAppEvent(kUser + 4, Value(), Value(), of(d), true));
    std::vector<int64_t> got;
    for (int i = 0; i < 4; ++i) got.push_back(AppEvent(1).code);
    EXPECT_EQ(got, (std::vector<int64_t>{kUser + 3, kUser + 4, kUser + 1, kUser + 2}));
}

TEST_F(EventQueue, eventsToADestroyedPartAreDroppedAndPostingToItFails) {
    auto d = hiddenDialog();
    ASSERT_TRUE(PostAppEvent(kUser + 1, Value(), Value(), of(d)));
    d->destroy();
    EXPECT_FALSE(PostAppEvent(kUser + 2, Value(), Value(), of(d)));
    EXPECT_EQ(AppEvent(10).code, 0);
    EXPECT_FALSE(PostAppEvent(kUser + 3, Value(), Value(), Value())) << "no application window set";
}

// A modal window closed over a window that is not on the window stack leaves
// a destroyed application window: what is posted to it (the host's exit
// event) still reaches the loop, through the desktop.
TEST_F(EventQueue, postingToAnApplicationWindowDestroyedSinceReachesTheLoop) {
    for (bool released : {false, true}) {
        SCOPED_TRACE(released);
        auto d = hiddenDialog();
        Args set{of(d)};
        callFunction("SetAppWindow", set);
        d->destroy();
        if (released) d.reset();
        EXPECT_TRUE(PostAppEvent(kUser + 4, Value(), Value(), Value()));
        const AppEventResult r = AppEvent(10);
        EXPECT_EQ(r.code, kUser + 4);
    }
}

// A queue cleared with a window's paint in it: the window's next change
// posts a paint again instead of waiting for the one that was dropped.
TEST_F(EventQueue, aWindowWhosePaintWasClearedPostsTheNext) {
    auto d = hiddenDialog();
    d->show();
    const auto queue = ThreadQueue::current();
    // The paints queued, run as the loop runs them.
    auto paints = [&] {
        int n = 0;
        while (auto e = queue->pop())
            if (e->code == ev::Paint) {
                ++n;
                d->handleEvent(e->code, e->mp1, e->mp2);
            }
        return n;
    };
    d->invalidateRect();
    queue->clear();
    d->invalidateRect();
    EXPECT_EQ(paints(), 1);
    d->invalidateRect();
    d->invalidateRect();
    EXPECT_EQ(paints(), 1) << "one paint a window while one is on its way";
}

// A screen is told of a window marked for a repaint once while its paint is
// on its way; the paint tells it again when it has drawn, and the next mark
// after it, or after the paint was dropped, is told again.
TEST_F(EventQueue, aWindowMarkedAgainBeforeItsPaintRunsIsNotedOnceAndItsPaintTellsAgain) {
    struct Notes : DisplayObserver {
        const XbpWindow* watched = nullptr;
        int invalidated = 0;
        int painted = 0;
        void partChanged(XbpWindow& w, Change what) override {
            if (&w != watched) return;
            if (what == Invalidated) ++invalidated;
            if (what == Painted) ++painted;
        }
    } notes;
    auto d = hiddenDialog();
    d->show();
    gui.runUntilIdle();
    notes.watched = d.get();
    DisplayObserver::install(&notes);
    for (int i = 0; i < 50; ++i) d->invalidateRect(rectValue({i, i, i + 2, i + 2}));
    const int markedOnce = notes.invalidated;
    gui.runUntilIdle();
    const int paintedOnce = notes.painted;
    d->invalidateRect();
    const int afterPaint = notes.invalidated;
    ThreadQueue::current()->clear();
    d->invalidateRect();
    const int afterDrop = notes.invalidated;
    DisplayObserver::install(nullptr);
    EXPECT_EQ(markedOnce, 1);
    EXPECT_EQ(paintedOnce, 1);
    EXPECT_EQ(afterPaint, 2);
    EXPECT_EQ(afterDrop, 3);
}

TEST_F(EventQueue, closeWithoutTargetReachesOnlyTheApplicationWindow) {
    auto w1 = hiddenDialog();
    auto w2 = hiddenDialog();
    std::vector<std::string> closed;
    w1->closeSlot = block([&](Args&) { closed.push_back("w1"); });
    w2->closeSlot = block([&](Args&) { closed.push_back("w2"); });
    Args setW1{of(w1)};
    callFunction("SetAppWindow", setW1);
    Args post{Value(ev::Close)};
    EXPECT_EQ(callFunction("PostAppEvent", post), Value(true));
    gui.runUntilIdle();
    EXPECT_EQ(closed, std::vector<std::string>{"w1"});
}

TEST_F(EventQueue, timeOutOnAnEmptyQueueAnswersZeroAfterHalfASecond) {
    const double before = Seconds();
    Args a{Value(), Value(), Value(), Value(50)};
    EXPECT_EQ(callFunction("AppEvent", a), Value(0));
    EXPECT_NEAR(Seconds() - before, 0.5, 1e-9);
}

TEST_F(EventQueue, byNameAppEventWritesTheParametersBack) {
    auto d = hiddenDialog();
    PostAppEvent(kUser + 7, Value("jeden"), Value(2), of(d));
    Args a{Value(), Value(), Value(), Value(1)};
    EXPECT_EQ(callFunction("AppEvent", a), Value(kUser + 7));
    EXPECT_EQ(a[0], Value("jeden"));
    EXPECT_EQ(a[1], Value(2));
    EXPECT_EQ(a[2], of(d));
}

TEST_F(EventQueue, lastEventReadFromAnotherThreadRepeatsUntilTheNextFetch) {
    auto d = hiddenDialog();
    const int gui = ThreadID();
    auto readLast = [gui] {
        AppEventResult r;
        std::thread t([&] { r = LastAppEvent(gui); });
        GuiRelease waiting;
        t.join();
        return r;
    };
    EXPECT_EQ(readLast().code, 0);
    EXPECT_EQ(readLast().target, nullptr);
    PostAppEvent(kUser + 5, Value(9), Value(), of(d));
    ASSERT_EQ(AppEvent(1).code, kUser + 5);
    for (int i = 0; i < 2; ++i) {
        const AppEventResult r = readLast();
        EXPECT_EQ(r.code, kUser + 5);
        EXPECT_EQ(r.mp1, Value(9));
        EXPECT_EQ(r.target, ObjectRef(d));
    }
}

TEST_F(EventQueue, timerRunsEveryIntervalIsReplacedAndStops) {
    int first = 0, second = 0;
    Args start{Value(100), block([&](Args&) { ++first; })};
    callFunction("SetTimerEvent", start);
    EXPECT_EQ(AppEvent(300).code, 0);
    EXPECT_EQ(first, 3);

    SetTimerEvent(100, block([&](Args&) { ++second; }));
    AppEvent(200);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 2);

    SetTimerEvent(0, Value());
    AppEvent(300);
    EXPECT_EQ(second, 2);
}

TEST_F(EventQueue, anIdleLoopWithNothingScriptedFailsInsteadOfHanging) {
    EXPECT_THROW(AppEvent(0), Stalled);
    int ran = 0;
    gui.onIdle([&] { ++ran; });
    EXPECT_EQ(AppEvent(20).code, 0);
    EXPECT_EQ(ran, 1);
}

TEST_F(EventQueue, aPartGetsEventsOnlyThroughTheQueueOfTheThreadThatMadeIt) {
    std::shared_ptr<XbpDialog> theirs;
    std::atomic<bool> made{false};
    std::atomic<int64_t> received{0};
    std::thread owner([&] {
        {
            GuiGuard host;
            theirs = hiddenDialog();
        }
        made = true;
        received = AppEvent(0).code;
    });
    {
        GuiRelease waiting;
        while (!made) std::this_thread::yield();
    }
    EXPECT_TRUE(PostAppEvent(kUser + 11, Value(), Value(), of(theirs)));
    EXPECT_EQ(AppEvent(5).code, 0) << "the event must not arrive in this thread";
    {
        GuiRelease waiting;
        owner.join();
    }
    EXPECT_EQ(received, kUser + 11);
    EXPECT_FALSE(PostAppEvent(kUser + 12, Value(), Value(), of(theirs))) << "its thread has ended";
}

// A quick Ctrl+F lets Ctrl go before the program gets to the F: what the
// handler reads of the keys is what they were as the F was typed, as a mouse
// press reads the keys held when it was pressed, and a key typed after the
// release reads as typed without Ctrl.
TEST_F(EventQueue, aHandlerReadsTheKeysAsTheyWereWhenItsInputCame) {
    using Seen = std::tuple<int64_t, int, int>;  // the key or event; Ctrl, Shift
    std::vector<Seen> seen;
    auto note = [&](int64_t code) { seen.emplace_back(code, AppKeyState(key::CtrlKey), AppKeyState(key::ShiftKey)); };
    auto d = dialog();
    auto field = part<XbpSLE>(d, {10, 10}, {100, 22}, [&](XbpSLE& f) {
        f.keyboardSlot = block([&](Args& a) { note(static_cast<int64_t>(arg(a, 0).toNumber())); });
        f.lbDownSlot = block([&](Args&) { note(ev::LbDown); });
    });
    FocusManager::setFocus(field);
    gui.runUntilIdle();
    seen.clear();

    const Point o = field->screenOrigin();
    const Point inField{o.x + 5, o.y + 5};
    gui.hold(key::CtrlKey);
    InputRouter::key(key::ctrl('F'));
    gui.release(key::CtrlKey);
    InputRouter::key('f');
    gui.hold(key::ShiftKey);
    InputRouter::mouseDown(InputRouter::LeftButton, inField);
    gui.release(key::ShiftKey);
    InputRouter::mouseUp(InputRouter::LeftButton, inField);
    EXPECT_TRUE(seen.empty()) << "nothing handled before the loop runs";
    gui.runUntilIdle();
    EXPECT_EQ(seen, (std::vector<Seen>{{key::ctrl('F'), 1, 0}, {'f', 0, 0}, {ev::LbDown, 0, 1}}));

    // Outside the handling of an input event, and for an event the program
    // posts, the keys read as they stand now.
    EXPECT_EQ(AppKeyState(key::ShiftKey), 0);
    gui.hold(key::CtrlKey);
    EXPECT_EQ(AppKeyState(key::CtrlKey), 1);
    seen.clear();
    ASSERT_TRUE(PostAppEvent(ev::Keyboard, Value('g'), Value(), of(field)));
    gui.runUntilIdle();
    gui.release(key::CtrlKey);
    EXPECT_EQ(AppKeyState(key::CtrlKey), 0);
    EXPECT_EQ(seen, (std::vector<Seen>{{'g', 1, 0}}));
}

TEST_F(EventQueue, fourThreadsPostingAtOnceLoseNothing) {
    auto d = hiddenDialog();
    constexpr int kEach = 500;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) PostAppEvent(kUser + t, Value(i), Value(), of(d));
        });
    {
        GuiRelease waiting;
        for (auto& p : posters) p.join();
    }
    std::vector<int> next(4, 0);
    for (int n = 0; n < 4 * kEach; ++n) {
        const AppEventResult r = AppEvent(1);
        ASSERT_GE(r.code, kUser);
        const auto t = static_cast<std::size_t>(r.code - kUser);
        EXPECT_EQ(r.mp1, Value(next[t]++)) << "each thread's events keep their order";
    }
    EXPECT_EQ(next, std::vector<int>(4, kEach));
    EXPECT_EQ(AppEvent(1).code, 0);
}

TEST_F(EventQueue, aBarChangedFromAnotherThreadRepaintsInItsOwnThread) {
    auto d = dialog();
    std::atomic<int> paints{0};
    std::atomic<int> wrongThread{0};
    const int guiThread = ThreadID();
    auto bar = part<XbpStatic>(d, {0, 0}, {100, 10}, [&](XbpStatic& s) {
        s.paintSlot = block([&](Args&) {
            ++paints;
            if (ThreadID() != guiThread) ++wrongThread;
        });
    });
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) {
            GuiGuard host;  // C++ on the model from another thread enters it
            bar->setCaption(Value(std::to_string(i)));
            bar->helpLink = Value(i);
        }
        done = true;
    });
    while (!done) {
        {
            GuiRelease letItIn;
            std::this_thread::yield();
        }
        gui.runUntilIdle();
    }
    {
        GuiRelease waiting;
        worker.join();
    }
    gui.runUntilIdle();
    EXPECT_GE(paints, 1);
    EXPECT_EQ(wrongThread, 0);
    EXPECT_EQ(bar->caption, Value("199"));
}

TEST_F(EventQueue, confirmBoxTakesTheScriptedButtonAndFailsWithoutOne) {
    gui.answerMessageBox(6);
    EXPECT_EQ(callFunction("ConfirmBox", Value(), Value("Zapisać?"_cp), Value("Pytanie"), Value(3), Value(0)), Value(6));
    ASSERT_EQ(gui.script().messageBoxes().size(), 1u);
    EXPECT_EQ(gui.script().messageBoxes()[0].text, "Zapisać?"_cp);
    EXPECT_THROW(callFunction("ConfirmBox", Value(), Value("Asercja"), Value("Asercja"), Value(1), Value(0)), Stalled);
}

}  // namespace
}  // namespace kad
