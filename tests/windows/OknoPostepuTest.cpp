// The progress window and the progress-bar thread as their callers meet them:
// the bar's maximum and share for counted steps, the window's two sizes, the
// cancel path from the window thread to the caller's loop, the thin bar in
// the host's loading window, and the bare bar of a thread of its own.
#include <gtest/gtest.h>

#include "controls/PasekPostepu.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/text/Literal.h"
#include "tests/windows/WorkerWindowsFixture.h"
#include "windows/OknoPostepu.h"
#include "windows/PostepPasekWatek.h"

namespace kad {
namespace {

class OknoPostepuTest : public WorkerWindowsTest {
protected:
    // Creates the window by class name, as callers do, then casts to the C++ type so that tests
    // can also reach bar() and przerwany(). The result is null if the object is of another class.
    static std::shared_ptr<OknoPostepu> progress(Args a) {
        return std::dynamic_pointer_cast<OknoPostepu>(newOf("OknoPostepu", std::move(a)).asObject());
    }
    // Climbs from the bar to the nearest enclosing dialog, and gives null when there is none.
    static std::shared_ptr<XbpDialog> windowOfBar(const OknoPostepu& p) {
        const Value d = XbpClosest(objectValue(p.bar()), Value("XbpDialog"));
        return std::dynamic_pointer_cast<XbpDialog>(d.isObject() ? d.asObject() : nullptr);
    }
};

TEST_F(OknoPostepuTest, StepsFillTheBarAtCountLessOne) {
    // One row: the count given to the constructor, the steps made, then the expected maximum and
    // filled share. With count 5 the maximum is 4, so 2 steps show 2/4 = 0.5, and 9 steps stay at
    // 1. With count 1 the maximum is 0 and the share stays 0 however many steps follow.
    struct Case {
        double count;
        int steps;
        double maximum;
        double shown;
    };
    for (const Case c : {Case{1, 0, 0, 0}, Case{1, 3, 0, 0}, Case{5, 2, 4, 0.5}, Case{5, 4, 4, 1}, Case{5, 9, 4, 1}}) {
        SCOPED_TRACE(testing::Message() << c.count << " steps " << c.steps);
        auto p = progress({Value(c.count)});
        ASSERT_TRUE(p->bar());
        for (int i = 0; i < c.steps; ++i) send(Value(std::static_pointer_cast<Object>(p)), "Zrob");
        EXPECT_EQ(p->bar()->Maximum(), c.maximum);
        EXPECT_EQ(p->bar()->progress(), c.shown);
        send(Value(std::static_pointer_cast<Object>(p)), "destroy");
    }
}

TEST_F(OknoPostepuTest, ZrobAsAnAssignmentStepsToo) {
    auto p = progress({Value(3)});
    const Value obj(std::static_pointer_cast<Object>(p));
    set(obj, "Zrob", Value(123));
    // The assigned 123 is not taken as a position: the assignment counts as one step, from 0 to 1.
    EXPECT_EQ(p->bar()->Current(), 1);
    send(obj, "ustaw", Value(2));
    EXPECT_EQ(p->bar()->Current(), 2);
    send(obj, "ustawMax", Value(8));
    // ustawMax takes its number as it is, 8 giving 8, while the constructor takes one off its
    // count.
    EXPECT_EQ(p->bar()->Maximum(), 8);
    send(obj, "destroy");
}

TEST_F(OknoPostepuTest, WithoutCancelTheWindowIsSmallAndNeverInterrupted) {
    auto p = progress({Value(10), Value("Zbieranie danych")});
    auto window = windowOfBar(*p);
    ASSERT_TRUE(window);
    EXPECT_EQ(get(objectValue(window), "title").toText(), "Proszę poczekać"_cp);
    // The height depends on the cancel signal: 95 without one, 130 with one. The bar's y shifts by
    // the same 35, from 10 to 45.
    EXPECT_EQ(pairOf(send(objectValue(window), "drawingAreaCurrentSize")), Pair(500, 95));
    EXPECT_EQ(pairOf(get(objectValue(p->bar()), "currentPos")), Pair(10, 10));
    EXPECT_EQ(labelOf(window), "Zbieranie danych...");  // the first text has its dots already
    EXPECT_FALSE(gui.find(window, "PrzyciskZIkona", "Anuluj"));
    EXPECT_FALSE(p->przerwany());
    send(objectValue(p), "ustawOpis", Value("Liczenie"));
    EXPECT_EQ(labelOf(window), "Liczenie...");
    send(objectValue(p), "destroy");
    EXPECT_EQ(window->status(), 0);
    send(objectValue(p), "destroy");  // a second destroy and a text after it return at once
    send(objectValue(p), "ustawOpis", Value("po końcu"));
}

TEST_F(OknoPostepuTest, CancelFromTheWindowThreadEndsTheCallersLoopAtTheFirstTrue) {
    // A plain signal, not a latched one: the first successful ask uses it up, which the last check
    // of this test relies on.
    auto cancel = std::make_shared<Signal>();
    auto p = progress({Value(10000), Value(), Value(), Value(), Value(cancel)});
    auto window = windowOfBar(*p);
    ASSERT_TRUE(window);
    EXPECT_EQ(pairOf(send(objectValue(window), "drawingAreaCurrentSize")), Pair(500, 130));
    EXPECT_EQ(pairOf(get(objectValue(p->bar()), "currentPos")), Pair(10, 45));
    EXPECT_EQ(pairOf(get(objectValue(p->bar()), "currentSize")), Pair(480, 20));
    auto button = gui.find(window, "PrzyciskZIkona", "Anuluj");
    ASSERT_TRUE(button);
    EXPECT_EQ(send(get(objectValue(button), "helpLink"), "getID").toText(), "Naciśnij jeśli chcesz anulować proces."_cp);

    long steps = 0;
    bool interrupted = false;
    {
        // The inner braces limit the release to the loop, so the checks after it run with the GUI
        // held again.
        GuiRelease worker;  // the caller works while the window thread serves the button
        // The limit only ends a run whose cancel never arrives, and the check on interrupted then
        // reports it. Steps may go far beyond the count of 10000, because a full bar takes further
        // ones.
        for (; steps < 100000000 && !interrupted; ++steps) {
            p->Zrob();
            // Posted once and not waited for: the loop goes on stepping until the window thread
            // has handled the event and given the signal.
            if (steps == 100) PostAppEvent(ev::Activate, Value(), Value(), objectValue(button));
            interrupted = p->przerwany();
        }
    }
    EXPECT_TRUE(interrupted);
    // The loop adds one after its body, so even a cancel seen in the very turn that posted it
    // leaves steps at 101.
    EXPECT_GT(steps, 100);
    EXPECT_FALSE(p->przerwany());  // a plain signal is taken by the first ask
    send(objectValue(p), "destroy");
}

TEST_F(OknoPostepuTest, LoadingWindowGetsAThinBarAndItsCaptionBack) {
    auto window = loading("Uruchamianie programu");
    auto cancel = std::make_shared<Signal>();
    auto p = progress({Value(4), Value("Wczytywanie"), Value(), Value(), Value(cancel)});
    auto bar = p->bar();
    ASSERT_TRUE(bar);
    // The nearest dialog above the bar is the loading window itself, so no separate progress
    // window was opened.
    EXPECT_EQ(XbpClosest(objectValue(bar), Value("XbpDialog")), objectValue(window));
    EXPECT_EQ(pairOf(get(objectValue(bar), "currentPos")), Pair(1, 1));
    // One pixel is left free on either side: the bar starts at x 1 and is 480 - 2 = 478 wide.
    EXPECT_EQ(pairOf(get(objectValue(bar), "currentSize")), Pair(480 - 2, 5));
    EXPECT_EQ(loadingCaption(), "Wczytywanie...");
    EXPECT_FALSE(gui.find(window, "PrzyciskZIkona", "Anuluj"));
    EXPECT_FALSE(p->przerwany());
    // No button is shown here, yet the signal passed in still counts: whoever gives it interrupts
    // the work.
    cancel->signal();
    EXPECT_TRUE(p->przerwany());
    send(objectValue(p), "ustawOpis", Value("Indeksy"));
    EXPECT_EQ(loadingCaption(), "Indeksy...");
    send(objectValue(p), "destroy");
    // The caption from before the progress began comes back, not the last text set. The bar is
    // gone while its host stays open.
    EXPECT_EQ(loadingCaption(), "Uruchamianie programu");
    EXPECT_EQ(bar->status(), 0);
    EXPECT_EQ(window->status(), 1);
}

TEST_F(OknoPostepuTest, BarThreadPlacesTheBarAndUstawRestartsAtOne) {
    auto holder = dialog({300, 100});
    const Value v = newOf("PostepPasekWatek", {objectValue(holder->area()), pair(10, 10), pair(200, 20), Value(10)});
    auto bar = std::dynamic_pointer_cast<PostepPasekWatek>(v.asObject());
    ASSERT_TRUE(bar);
    // The bar is already up when the constructor returns, although a thread of its own runs it, so
    // callers can use it at once.
    EXPECT_EQ(bar->status(), 1);
    EXPECT_EQ(bar->Maximum(), 9);
    EXPECT_EQ(pairOf(get(v, "currentPos")), Pair(10, 10));
    bar->increment(Value(3));
    // A count of 10 gives a maximum of 9, and 3/9 = 0.333... is reported rounded to two decimals,
    // which is why an exact comparison holds.
    EXPECT_EQ(bar->progress(), 0.33);
    // On this class ustaw sets a new maximum, taken whole as 50, and drops the 3 steps made so
    // far. On the progress window the same name sets the position.
    send(v, "ustaw", Value(50));
    EXPECT_EQ(bar->Maximum(), 50);
    EXPECT_EQ(bar->Current(), 1);
    send(v, "destroy");
    EXPECT_EQ(bar->status(), 0);
    send(v, "destroy");
}

}  // namespace
}  // namespace kad
