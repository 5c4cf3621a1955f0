// The timed question on the manual clock: the window, its two buttons and the
// countdown of the yes caption, no as the default and as a stop of the
// countdown, the plain question in diagnostic mode; and the focus call that
// traces the receiving class only when given a control.
#include "platform/runtime/ClassBuilder.h"
#include "windows/PytanieNaCzas.h"

#include "core/Diagnostyka.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Screen.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/XbpSLE.h"
#include "platform/runtime/Functions.h"
#include "platform/text/Literal.h"
#include "tests/support/LaterClasses.h"
#include "tests/windows/WindowsFixture.h"

namespace kad {
namespace {

// Each question holds its caller until it is answered, so whatever a test does with the open
// window is queued through gui.onIdle before the call. The queued blocks then run one after
// another inside it.
class PytanieNaCzasTest : public WindowsFixture {
protected:
    PytanieNaCzasTest() {
        // Time moves only when a test calls Screen::advanceClockMs, so the countdown can be read
        // second by second without waiting.
        Screen::useManualClock();
        // Keeps each message and answers it with true. An empty list therefore shows that the
        // question came up as a window of its own, and a true result in diagnostic mode comes from
        // here.
        setMessageHandler([this](const MessageRecord& m) {
            questions.push_back(m);
            return Value(true);
        });
    }
    // The handler holds a pointer to this fixture and the diagnostic switch is static, so both are
    // reset before the next test starts.
    ~PytanieNaCzasTest() override {
        setMessageHandler(nullptr);
        Diagnostyka::setWlaczona(false);
    }
    static std::shared_ptr<XbpDialog> question() {
        // The cast gives null when the active window is not a dialog, so a test that depends on
        // the window checks it first.
        return std::dynamic_pointer_cast<XbpDialog>(FocusManager::activeWindow());
    }
    // Yes and no, without the window's own help button.
    static std::vector<Value> buttons() {
        const ArrayRef found = XbpFind(get(Value(question()), "drawingArea"), Value("ProstyPrzycisk"));
        std::vector<Value> out;
        // The size tells the answer buttons from the help button, which has the same class. The
        // order found is kept: index 0 is yes, index 1 is no.
        for (const Value& b : found->items())
            if (pairOf(send(b, "currentSize")) == Pair(100, 25)) out.push_back(b);
        return out;
    }
    static std::string yesState() {
        // at(0) throws when no button is found, where an index would read past the end.
        const Value yes = buttons().at(0);
        return get(yes, "caption").toText() + (send(yes, "isEnabled").toLogical(false) ? " enabled" : " disabled");
    }
    // Notes the yes button, then lets a second go by.
    void tick(std::vector<std::string>& seen) {
        // The caption is noted before the clock moves, so the first tick sees the button as it
        // opened, at zero seconds, and the effect of each second shows up in the block after it.
        gui.onIdle([&seen] {
            seen.push_back(yesState());
            Screen::advanceClockMs(1000);
        });
    }

    std::vector<MessageRecord> questions;
};

// Three ticks note "( )", "(2s)" and "(1s)" and bring the clock to 3000 ms. The fourth block finds
// "Tak" unlocked and clicks it, which ends the call with true.
TEST_F(PytanieNaCzasTest, TheYesButtonCountsDownAndUnlocksAfterThreeSeconds) {
    std::vector<std::string> seen;
    gui.onIdle([&] {
        auto w = question();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->title, "Pytanie");
        EXPECT_EQ(pairOf(send(Value(w), "drawingAreaCurrentSize")), Pair(640, 80));
        // Arrays count from 1, so this is the first label in the window.
        const Value label = XbpFind(Value(w), Value("Napis"))->get(1);
        EXPECT_EQ(get(label, "caption"), Value("Czy jesteś pewien?"_cp));
        EXPECT_EQ(pairOf(send(label, "currentPos")), Pair(20, 48));
        const auto b = buttons();
        ASSERT_EQ(b.size(), 2u);
        // In a width of 640 the middle is 320: yes covers 215 to 315, no covers 325 to 425, and
        // the gap of 10 lies evenly around the middle.
        EXPECT_EQ(pairOf(send(b[0], "currentPos")), Pair(215, 10));
        EXPECT_EQ(pairOf(send(b[1], "currentPos")), Pair(325, 10));
        EXPECT_EQ(pairOf(send(b[1], "currentSize")), Pair(100, 25));
        EXPECT_EQ(get(b[1], "caption"), Value("Nie"));
        EXPECT_TRUE(get(b[1], "default").asLogical());
    });
    for (int i = 0; i < 3; ++i) tick(seen);
    gui.onIdle([&] {
        seen.push_back(yesState());
        gui.click(windowOf(buttons()[0]));
    });
    EXPECT_TRUE(callFunction("PYTANIENACZAS").asLogical());
    EXPECT_EQ(seen, (std::vector<std::string>{"( ) disabled", "(2s) disabled", "(1s) disabled", "Tak enabled"}));
    EXPECT_FALSE(ThreadQueue::current()->timerDue()) << "the countdown stopped itself";
    EXPECT_TRUE(questions.empty());
}

TEST_F(PytanieNaCzasTest, EnterAnswersNoAndNoStopsTheCountdown) {
    // No is the default button, so Enter gives false with the countdown still running.
    gui.onIdle([&] { gui.press(key::Enter); });
    EXPECT_FALSE(PytanieNaCzas());
    EXPECT_FALSE(ThreadQueue::current()->timerDue());

    std::vector<std::string> seen;
    tick(seen);
    // Only one second has gone by when no is clicked, so the countdown is cut off at "(2s)" and
    // must not leave its timer behind.
    gui.onIdle([&] {
        seen.push_back(yesState());
        gui.click(windowOf(buttons()[1]));
    });
    EXPECT_FALSE(PytanieNaCzas(Value("Usunąć?"_cp), Value("Uwaga"), Value("Usuń"_cp), Value("Zostaw")));
    EXPECT_EQ(seen, (std::vector<std::string>{"( ) disabled", "(2s) disabled"}));
    EXPECT_FALSE(ThreadQueue::current()->timerDue()) << "no caption updates after the answer";
}

// The call has to return even though neither button was pressed, and the answer is then no.
TEST_F(PytanieNaCzasTest, AWindowDestroyedFromOutsideAnswersNoAndLeavesNoCountdown) {
    gui.onIdle([] { question()->destroy(); });
    EXPECT_FALSE(PytanieNaCzas());
    EXPECT_FALSE(ThreadQueue::current()->timerDue()) << "the thread's timer is free for its next user";
}

TEST_F(PytanieNaCzasTest, OwnTextsAndWidthPlaceTheButtonsAroundTheMiddle) {
    gui.onIdle([&] {
        auto w = question();
        EXPECT_EQ(w->title, "Uwaga");
        EXPECT_EQ(pairOf(send(Value(w), "drawingAreaCurrentSize")).first, 400);
        const auto b = buttons();
        // With a width of 400 the middle is 200, so yes covers 95 to 195 and no covers 205 to 305.
        EXPECT_EQ(pairOf(send(b[0], "currentPos")).first, 95);
        EXPECT_EQ(pairOf(send(b[1], "currentPos")).first, 205);
        EXPECT_EQ(get(b[1], "caption"), Value("Zostaw"));
        gui.press(key::Esc);
        EXPECT_TRUE(w->alive()) << "Esc does not answer: there is no Anuluj button";
        // This second and the two queued below make three, so the last block finds yes unlocked
        // with its own caption.
        Screen::advanceClockMs(1000);
    });
    for (int i = 0; i < 2; ++i) gui.onIdle([] { Screen::advanceClockMs(1000); });
    gui.onIdle([&] {
        EXPECT_EQ(get(buttons()[0], "caption"), Value("Usuń"_cp));
        gui.click(windowOf(buttons()[0]));
    });
    EXPECT_TRUE(PytanieNaCzas(Value("Usunąć?"_cp), Value("Uwaga"), Value("Usuń"_cp), Value("Zostaw"), Value(400)));
}

// No idle block is queued because no window waits for an answer: the recording handler replies at
// once.
TEST_F(PytanieNaCzasTest, DiagnosticModeAsksThePlainQuestion) {
    Diagnostyka::setWlaczona(true);
    EXPECT_TRUE(callFunction("PYTANIENACZAS", Value("Na pewno?"), Value("Tytuł"_cp)).asLogical());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].kind, MessageKind::Pytanie);
    EXPECT_EQ(questions[0].text, "Na pewno?");
    EXPECT_EQ(questions[0].title, "Tytuł"_cp);
    EXPECT_FALSE(ThreadQueue::current()->timerDue()) << "no countdown";
}

// Diagnostyka: the traces asked for, whatever the mode.
class TracedDiagnostics : public virtual Object {
public:
    // Registered under the name the focus call looks up, so its trace lands in lines() whether
    // diagnostic mode is on or not.
    static const ClassInfo& later() {
        return later::standIn<TracedDiagnostics>("Diagnostyka", [](ClassBuilder<TracedDiagnostics>& c) {
            c.classMethod("trace", [](const ClassInfo&, Args& a) { lines().push_back(arg(a, 0).toText()); });
        });
    }
    KAD_LATER_VIEW(TracedDiagnostics)
    static std::vector<std::string>& lines() {
        // The list is static because the class method has no object to keep it in. It outlives a
        // test, so the test clears it first.
        static std::vector<std::string> l;
        return l;
    }
};

TEST_F(PytanieNaCzasTest, TheFocusCallTracesTheClassOnlyWhenGivenAControl) {
    const ScopedClass diagnostics(TracedDiagnostics::later());
    TracedDiagnostics::lines().clear();
    auto first = part<XbpSLE>(dlg, {10, 10}, {100, 20});
    auto second = part<XbpSLE>(dlg, {10, 40}, {100, 20});
    FocusManager::setFocus(first);
    const Value before = callFunction("SETAPPFOCUSEX", Value(second));
    // The call returns the control that had the focus before, not the one that receives it.
    EXPECT_EQ(before.asObject().get(), static_cast<Object*>(first.get()));
    EXPECT_EQ(gui.focused(), std::static_pointer_cast<XbpWindow>(second));
    EXPECT_EQ(TracedDiagnostics::lines(), std::vector<std::string>{"UstawFocus XbpSLE"});

    // Without an argument the call only reports the focused control: the focus stays on the second
    // field.
    const Value now = callFunction("SETAPPFOCUSEX");
    EXPECT_EQ(now.asObject().get(), static_cast<Object*>(second.get()));
    EXPECT_EQ(gui.focused(), std::static_pointer_cast<XbpWindow>(second));
    EXPECT_EQ(TracedDiagnostics::lines().size(), 1u) << "nothing traced without a control";
}

}  // namespace
}  // namespace kad
