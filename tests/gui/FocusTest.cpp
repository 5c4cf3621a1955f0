// Focus, display focus, Tab order, key routing and modality: the orders the
// system's fields and pop-ups depend on, and no notification to dying parts.
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Functions.h"
#include "tests/support/GuiFixture.h"

namespace kad {
namespace {

// Records focus notifications in `log` so that tests can compare their exact order. A focus change
// takes effect at once while its notifications wait in the queue, so a test moves the focus, runs
// the queue and only then reads the log. Setup focus goes through focus(), which leaves the log
// empty.
class Focus : public GuiFixture {
protected:
    // Logs every focus and display-focus notification of a part under `name`.
    void watch(const std::shared_ptr<XbpWindow>& w, const std::string& name) {
        // The name is captured by value because the slot runs long after watch() has returned.
        // Setting a slot again, as some tests do after watch(), replaces this one.
        w->setInputFocusSlot = block([=, this](Args&) { log.push_back("set " + name); });
        w->killInputFocusSlot = block([=, this](Args&) { log.push_back("kill " + name); });
        // Display focus belongs to dialogs, so other parts get just the two input-focus slots.
        if (auto d = std::dynamic_pointer_cast<XbpDialog>(w)) {
            d->setDisplayFocusSlot = block([=, this](Args&) { log.push_back("setDisplay " + name); });
            d->killDisplayFocusSlot = block([=, this](Args&) { log.push_back("killDisplay " + name); });
        }
    }
    // Runs the queue before clearing the log; the other way round, the notifications of this move
    // would show up in the test's own results.
    void focus(const std::shared_ptr<XbpWindow>& w) {
        FocusManager::setFocus(w);
        gui.runUntilIdle();
        log.clear();
    }
    std::vector<std::string> log;
};

TEST_F(Focus, focusMovesAtOnceAndTheOldPartHearsFirst) {
    auto d = dialog();
    auto a = part<XbpSLE>(d, {10, 10}, {80, 20});
    auto b = part<XbpSLE>(d, {10, 40}, {80, 20});
    focus(a);
    watch(a, "a");
    watch(b, "b");
    // Replaces the slot from watch() to show that b already holds the focus by the time a hears of
    // its loss.
    a->killInputFocusSlot = block([&](Args&) { log.push_back(b->hasInputFocus() ? "kill a, b has it" : "kill a"); });

    Args toB{objectValue(b)};
    // SetAppFocus returns the part that had the focus before the call.
    EXPECT_EQ(callFunction("SetAppFocus", toB), objectValue(a));
    EXPECT_TRUE(b->hasInputFocus());
    EXPECT_FALSE(a->hasInputFocus());
    EXPECT_TRUE(log.empty()) << "notifications are queued";
    gui.runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"kill a, b has it", "set b"}));
}

TEST_F(Focus, movingIntoAnotherDialogTellsTheOldDialogFirst) {
    auto d1 = dialog();
    auto d2 = dialog({200, 100}, {600, 100});
    auto a = part<XbpSLE>(d1, {10, 10}, {80, 20});
    auto c = part<XbpSLE>(d2, {10, 10}, {80, 20});
    focus(a);
    // Watched only after focus(a), so the log starts with the move from a to c.
    for (auto& [w, n] : std::vector<std::pair<std::shared_ptr<XbpWindow>, std::string>>{{d1, "d1"}, {d2, "d2"}, {a, "a"}, {c, "c"}})
        watch(w, n);
    FocusManager::setFocus(c);
    gui.runUntilIdle();
    // The old side is told first, dialog before field; on the new side the field comes before its
    // dialog.
    EXPECT_EQ(log, (std::vector<std::string>{"killDisplay d1", "kill a", "set c", "setDisplay d2"}));
    EXPECT_TRUE(d2->hasDisplayFocus());

    log.clear();
    gui.leaveApp();
    // Called without an argument, it reports the holder of the focus. Leaving and returning
    // therefore tells only the dialog, and c hears neither a kill nor a set.
    EXPECT_EQ(callFunction("SetAppFocus"), objectValue(c)) << "the focus is kept while the application is left";
    gui.returnToApp();
    EXPECT_EQ(log, (std::vector<std::string>{"killDisplay d2", "setDisplay d2"}));
}

TEST_F(Focus, tabVisitsOnlyCreatedVisibleEnabledTabStopsAndWraps) {
    auto d = dialog();
    // The label, the disabled field, the field without tabStop and the hidden field must each be
    // passed over, which leaves s1 and s2 as the two stops.
    part<XbpStatic>(d, {10, 200}, {80, 20}, [](XbpStatic& s) { s.tabStop = true; s.caption = Value("Etykieta"); });
    auto disabled = part<XbpSLE>(d, {10, 170}, {80, 20});
    disabled->disable();
    part<XbpSLE>(d, {10, 140}, {80, 20}, [](XbpSLE& s) { s.tabStop = false; });
    auto s1 = part<XbpSLE>(d, {10, 110}, {80, 20});
    auto hidden = part<XbpSLE>(d, {10, 80}, {80, 20}, [](XbpSLE& s) { s.visible = false; });
    auto s2 = part<XbpSLE>(d, {10, 50}, {80, 20});
    // The label was created first, so it is the first child of the area.
    auto label = std::dynamic_pointer_cast<XbpStatic>(d->area()->children().front());
    label->disable();  // a label with tabStop but disabled is skipped too
    focus(s1);

    gui.press(key::Tab);
    EXPECT_EQ(gui.focused(), s2);
    // s2 is the last stop, so this press wraps round to s1. Backwards, the first Shift+Tab wraps
    // from s1 to s2.
    gui.press(key::Tab);
    EXPECT_EQ(gui.focused(), s1);
    gui.press(key::ShiftTab);
    EXPECT_EQ(gui.focused(), s2);
    gui.press(key::ShiftTab);
    EXPECT_EQ(gui.focused(), s1);
    EXPECT_FALSE(hidden->hasInputFocus());
}

TEST_F(Focus, escTypedInAFieldReachesTheDialogWithoutClosingIt) {
    auto d = dialog();
    auto s = part<XbpSLE>(d, {10, 10}, {80, 20});
    std::vector<int64_t> dialogKeys;
    int closes = 0, activations = 0;
    d->keyboardSlot = block([&](Args& a) { dialogKeys.push_back(static_cast<int64_t>(arg(a, 0).toNumber())); });
    d->closeSlot = block([&](Args&) { ++closes; });
    part<XbpPushButton>(d, {100, 10}, {80, 24}, [&](XbpPushButton& b) {
        b.isDefault = true;
        b.activateSlot = block([&](Args&) { ++activations; });
    });
    focus(s);
    gui.press(key::Esc);
    gui.press(key::F10);
    gui.press('x');
    gui.press(key::Enter);
    // The field uses up the "x", so the dialog does not hear it. Enter arrives here and also
    // activates the default button, while Esc is just passed on and closes nothing.
    EXPECT_EQ(dialogKeys, (std::vector<int64_t>{key::Esc, key::F10, key::Enter}));
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(s->getData(), Value("x"));
}

TEST_F(Focus, aModalDialogHoldsUserInputAwayFromOtherWindowsOnly) {
    auto main = dialog();
    int mainPresses = 0, modalPresses = 0, posted = 0;
    auto mainButton = part<XbpPushButton>(main, {10, 10}, {80, 24}, [&](XbpPushButton& b) {
        b.activateSlot = block([&](Args&) { ++mainPresses; });
    });
    auto d = dialog({200, 100}, {700, 500});
    auto modalButton = part<XbpPushButton>(d, {10, 10}, {80, 24}, [&](XbpPushButton& b) {
        b.activateSlot = block([&](Args&) { ++modalPresses; });
    });
    d->setModalState(Value(2));
    EXPECT_EQ(d->getModalState(), 2);
    // The click on the main window is swallowed while the other dialog is modal; the modal
    // dialog's own button still works.
    gui.click(mainButton);
    gui.click(modalButton);
    EXPECT_EQ(mainPresses, 0);
    EXPECT_EQ(modalPresses, 1);

    // A new counter, so that the posted activation is not mixed up with the blocked click. The
    // dialog is still modal at this point.
    mainButton->activateSlot = block([&](Args&) { ++posted; });
    PostAppEvent(ev::Activate, Value(), Value(), objectValue(mainButton));
    gui.runUntilIdle();
    EXPECT_EQ(posted, 1) << "events posted by code still arrive";

    // State 1 ends the modality, and the click that was refused before now raises `posted` from 1
    // to 2.
    d->setModalState(Value(1));
    EXPECT_EQ(d->getModalState(), 1);
    gui.click(mainButton);
    EXPECT_EQ(posted, 2);
}

TEST_F(Focus, showModalReturnsOnceTheScriptDestroysTheDialog) {
    auto main = dialog();
    auto d = dialog({200, 100}, {700, 500});
    auto field = part<XbpSLE>(d, {10, 10}, {80, 20});
    // Idle steps must be queued before showModal, which does not return until the dialog is gone.
    // They run in order as the loop runs dry: the first types, the second destroys.
    gui.onIdle([&] { gui.type("ok"); });
    gui.onIdle([&] { d->destroy(); });
    d->showModal();
    EXPECT_EQ(d->status(), 0);
    // The test's own pointer keeps the field alive, and its text can still be read after the
    // dialog is destroyed.
    EXPECT_EQ(field->getData(), Value("ok"));
    EXPECT_FALSE(FocusManager::isModal(*d));

    auto unanswered = dialog({200, 100}, {700, 500});
    // No idle step is left to end this dialog, so the loop throws instead of waiting for ever.
    EXPECT_THROW(unanswered->showModal(), Stalled);
}

TEST_F(Focus, showModalPutsTheFocusOnTheFirstControlWhenTheDialogsAreaHadIt) {
    auto main = dialog();
    auto d = dialog({200, 100}, {700, 500});
    auto first = part<XbpSLE>(d, {10, 60}, {80, 20}, [](XbpSLE& s) { s.tabStop = true; });
    part<XbpSLE>(d, {10, 10}, {80, 20}, [](XbpSLE& s) { s.tabStop = true; });
    FocusManager::setFocus(d->area());
    std::shared_ptr<XbpWindow> focused;
    // The focus has to be noted inside the modal loop, because the next step destroys the dialog
    // and its fields.
    gui.onIdle([&] { focused = FocusManager::focusedWindow(); });
    gui.onIdle([&] { d->destroy(); });
    d->showModal();
    EXPECT_EQ(focused, first);
}

TEST_F(Focus, aPopUpDestroyedInItsOwnKillDisplayFocusHearsNothingMore) {
    auto main = dialog();
    auto m1 = part<XbpSLE>(main, {10, 10}, {80, 20});
    auto popup = dialog({200, 100}, {700, 500});
    auto p1 = part<XbpSLE>(popup, {10, 10}, {80, 20});
    focus(p1);
    watch(p1, "p1");
    watch(m1, "m1");
    int destroys = 0;
    // The pop-up destroys itself while the notifications of the same move are still being
    // delivered. Those left for it and for p1 must be dropped, and only m1 hears its set. The
    // counter shows that destroy() does not call this slot a second time.
    popup->killDisplayFocusSlot = block([&](Args&) {
        ++destroys;
        popup->destroy();
    });
    popup->setDisplayFocusSlot = block([&](Args&) { log.push_back("setDisplay popup"); });
    FocusManager::setFocus(m1);
    gui.runUntilIdle();
    EXPECT_EQ(destroys, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"set m1"}));
}

TEST_F(Focus, destroyingTheFocusedDialogHandsTheFocusBackWithoutAKill) {
    auto main = dialog();
    auto m1 = part<XbpSLE>(main, {10, 10}, {80, 20});
    focus(m1);
    auto popup = dialog({200, 100}, {700, 500});
    auto p1 = part<XbpSLE>(popup, {10, 10}, {80, 20});
    focus(p1);
    for (auto& [w, n] : std::vector<std::pair<std::shared_ptr<XbpWindow>, std::string>>{{main, "main"}, {popup, "popup"}, {m1, "m1"}, {p1, "p1"}})
        watch(w, n);
    // The focus returns to m1, which had it before the pop-up, already inside destroy(). The dying
    // parts get no kill; m1 and then its dialog are told when the queue runs.
    popup->destroy();
    EXPECT_TRUE(m1->hasInputFocus());
    gui.runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"set m1", "setDisplay main"}));
}

TEST_F(Focus, aClickWhoseActionMovesTheFocusIntoAnotherWindowKeepsThatMove) {
    auto d1 = dialog();
    auto d2 = dialog({300, 200}, {600, 100});
    auto a = part<XbpSLE>(d1, {10, 10}, {80, 20});
    auto remembered = part<XbpSLE>(d2, {10, 10}, {80, 20});
    auto chosen = part<XbpSLE>(d2, {10, 40}, {80, 20});
    auto button = part<XbpPushButton>(d2, {10, 80}, {80, 25});
    focus(a);
    // A window that puts the focus back on its remembered control when it becomes active.
    d2->setDisplayFocusSlot = block([&](Args&) { FocusManager::setFocus(remembered); });
    // The click also activates d2, whose slot moves the focus to `remembered`. That has to happen
    // before this action; in the reverse order `remembered` would take the focus away from
    // `chosen`.
    button->activateSlot = block([&](Args&) { FocusManager::setFocus(chosen); });
    gui.click(button);
    EXPECT_TRUE(chosen->hasInputFocus()) << "the window's activation came after the click's action";
}

}  // namespace
}  // namespace kad
