// The wait window as its callers meet it: the window its own thread puts up
// and takes down, its texts, its cancel button and the keys that act as it,
// standing on a wait window already shown, and writing into the host's
// loading window. Every wait here is one a caller makes (the constructor,
// ustawOpis, destroy, or the caller's own cancel signal).
#include <gtest/gtest.h>

#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/text/Literal.h"
#include "tests/windows/WorkerWindowsFixture.h"

namespace kad {
namespace {

class OknoOczekiwaniaTest : public WorkerWindowsTest {
protected:
    std::shared_ptr<XbpWindow> anulujOf(const std::shared_ptr<XbpDialog>& window) {
        return gui.find(window, "PrzyciskZIkona", "Anuluj");
    }
    // Waits, as a caller does, for its cancel signal.
    static void awaitCancel(const std::shared_ptr<Signal>& s) { OknoOczekiwania::await(*s); }
};

TEST_F(OknoOczekiwaniaTest, OwnWindowShowsTheFirstTextPlainAndLaterOnesWithDots) {
    const Value wait = newOf("OknoOczekiwania", {Value("Pakowanie plików")});
    auto window = std::dynamic_pointer_cast<XbpDialog>(send(wait, "dajOkno").asObject());
    ASSERT_TRUE(window);
    EXPECT_EQ(get(objectValue(window), "title").toText(), "Proszę poczekać"_cp);
    EXPECT_EQ(pairOf(send(objectValue(window), "drawingAreaCurrentSize")), Pair(500, 70));  // the modal window widens its frame to the size asked
    EXPECT_EQ(labelOf(window), "Pakowanie plików");
    EXPECT_FALSE(anulujOf(window));
    EXPECT_EQ(taskbarUsers(), 1);

    send(wait, "ustawOpis", Value("Drugi etap"));
    EXPECT_EQ(labelOf(window), "Drugi etap...");  // on screen once ustawOpis returns

    send(wait, "ustawAnuluj", Value(std::make_shared<Signal>()));
    EXPECT_FALSE(anulujOf(window));  // no button comes later

    send(wait, "destroy");
    EXPECT_EQ(window->status(), 0);
    EXPECT_EQ(taskbarUsers(), 0);
    send(wait, "destroy");  // a second destroy and a text after it return at once
    send(wait, "ustawOpis", Value("po końcu"));
    EXPECT_EQ(taskbarUsers(), 0);
}

TEST_F(OknoOczekiwaniaTest, DefaultTextAndTheMacroFormTheArchiverUses) {
    const Value wait = evaluate("OknoOczekiwania():new('Archiwizacja danych', 'Archiwizacja', 25)");
    auto window = std::dynamic_pointer_cast<XbpDialog>(send(wait, "dajOkno").asObject());
    ASSERT_TRUE(window);
    EXPECT_EQ(get(objectValue(window), "title").toText(), "Archiwizacja");
    send(wait, "destroy");
    EXPECT_EQ(window->status(), 0);

    const Value plain = newOf("OknoOczekiwania", {});
    auto shown = std::dynamic_pointer_cast<XbpDialog>(send(plain, "dajOkno").asObject());
    ASSERT_TRUE(shown);
    EXPECT_EQ(labelOf(shown), "Trwa przetwarzanie danych");
    send(plain, "destroy");
}

TEST_F(OknoOczekiwaniaTest, CancelButtonGivesTheSignalFirstThenRunsTheBlock) {
    auto cancel = std::make_shared<Signal>(Signal::Latched);
    auto done = std::make_shared<Signal>(Signal::Latched);
    std::vector<std::string> order;
    const Value block = GuiFixture::block([&](Args&) {
        order.push_back(cancel->wait(0) ? "block after signal" : "block before signal");
        done->signal();
    });
    const Value wait = newOf("OknoOczekiwania", {Value("Wysyłanie"), Value(), Value(), Value(cancel), block});
    auto window = std::dynamic_pointer_cast<XbpDialog>(send(wait, "dajOkno").asObject());
    ASSERT_TRUE(window);
    EXPECT_EQ(pairOf(send(objectValue(window), "drawingAreaCurrentSize")), Pair(500, 115));
    auto button = anulujOf(window);
    ASSERT_TRUE(button);
    EXPECT_EQ(pairOf(get(objectValue(button), "currentPos")), Pair(200, 10));
    EXPECT_EQ(pairOf(get(objectValue(button), "currentSize")), Pair(100, 25));
    EXPECT_EQ(send(get(objectValue(button), "helpLink"), "getID").toText(),
              "Naciśnij jeśli chcesz anulować proces oczekiwania."_cp);

    gui.click(button);
    awaitCancel(done);
    EXPECT_EQ(order, std::vector<std::string>{"block after signal"});
    EXPECT_EQ(window->status(), 1);  // a cancel does not end the window
    send(wait, "destroy");
}

TEST_F(OknoOczekiwaniaTest, EscF10AndTheCloseBoxCancelAsTheButtonDoes) {
    for (const char* how : {"Esc", "F10", "close box"}) {
        SCOPED_TRACE(how);
        auto cancel = std::make_shared<Signal>();
        const Value wait = newOf("OknoOczekiwania", {Value("Czekam"), Value(), Value(), Value(cancel)});
        auto window = std::dynamic_pointer_cast<XbpDialog>(send(wait, "dajOkno").asObject());
        ASSERT_TRUE(window);
        if (std::string(how) == "Esc")
            PostAppEvent(ev::Keyboard, Value(key::Esc), Value(), objectValue(window));
        else if (std::string(how) == "F10")
            PostAppEvent(ev::Keyboard, Value(key::F10), Value(), objectValue(window));
        else
            gui.closeWindow(window);
        awaitCancel(cancel);
        EXPECT_EQ(window->status(), 1);
        send(wait, "destroy");
    }
}

TEST_F(OknoOczekiwaniaTest, AnulujCallableFromAnyThreadGivesTheSignalSetLater) {
    const Value wait = newOf("OknoOczekiwania", {Value("Czekam")});
    auto later = std::make_shared<Signal>(Signal::Latched);
    send(wait, "ustawAnuluj", Value(later));
    send(wait, "anuluj");
    EXPECT_TRUE(later->wait(0));
    send(wait, "destroy");
}

TEST_F(OknoOczekiwaniaTest, AWaitWindowAlreadyShownStandsForTheNextOne) {
    const Value first = newOf("OknoOczekiwania", {Value("Pierwszy")});
    auto shown = std::dynamic_pointer_cast<XbpDialog>(send(first, "dajOkno").asObject());
    ASSERT_TRUE(shown);

    const Value second = newOf("OknoOczekiwania", {Value("Drugi")});
    EXPECT_FALSE(get(second, "active").toLogical(true));  // no thread of its own
    EXPECT_EQ(send(second, "dajOkno"), objectValue(shown));
    send(second, "ustawOpis", Value("Drugi, dalej"));
    EXPECT_EQ(labelOf(shown), "Pierwszy");
    EXPECT_EQ(taskbarUsers(), 1);  // only the first started the task-bar progress
    send(second, "destroy");
    EXPECT_EQ(shown->status(), 1);
    EXPECT_EQ(taskbarUsers(), 1);

    // Icon 34 (mail and downloads) never stands on another window.
    const Value mail = newOf("OknoOczekiwania", {Value("Poczta"), Value(), Value(34)});
    auto own = send(mail, "dajOkno");
    EXPECT_TRUE(own.isObject());
    EXPECT_FALSE(own == objectValue(shown));
    send(mail, "destroy");
    send(first, "destroy");
    EXPECT_EQ(taskbarUsers(), 0);

    // Once it is gone it stands for nothing, even while it is still the application window.
    const Value next = newOf("OknoOczekiwania", {Value("Następny"_cp)});
    EXPECT_TRUE(get(next, "active").toLogical(false));
    EXPECT_FALSE(send(next, "dajOkno") == objectValue(shown));
    send(next, "destroy");
}

TEST_F(OknoOczekiwaniaTest, OnlyTheExactTitleIsStoodOn) {
    const Value first = newOf("OknoOczekiwania", {Value("Pierwszy"), Value("Proszę poczekać ")});
    auto shown = send(first, "dajOkno");
    const Value second = newOf("OknoOczekiwania", {Value("Drugi")});
    EXPECT_TRUE(get(second, "active").toLogical(false));
    EXPECT_FALSE(send(second, "dajOkno") == shown);
    send(second, "destroy");
    send(first, "destroy");
}

TEST_F(OknoOczekiwaniaTest, LoadingWindowTakesEveryTextWithDotsAndKeepsTheLast) {
    auto window = loading("Uruchamianie");
    const Value wait = newOf("OknoOczekiwania", {Value("Wczytywanie")});
    EXPECT_EQ(loadingCaption(), "Wczytywanie...");
    EXPECT_EQ(send(wait, "dajOkno"), objectValue(window));
    send(wait, "ustawOpis", Value("Indeksowanie"));
    EXPECT_EQ(loadingCaption(), "Indeksowanie...");
    send(wait, "destroy");
    EXPECT_EQ(loadingCaption(), "Indeksowanie...");
    EXPECT_EQ(send(wait, "dajOkno"), objectValue(window));

    // Asked to show always, it opens a window of its own.
    const Value own = newOf("OknoOczekiwania", {Value("Własne"), Value(), Value(), Value(), Value(), Value(true)});
    const Value ownWindow = send(own, "dajOkno");
    EXPECT_TRUE(ownWindow.isObject());
    EXPECT_FALSE(ownWindow == objectValue(window));
    EXPECT_EQ(loadingCaption(), "Indeksowanie...");
    send(own, "destroy");
}

}  // namespace
}  // namespace kad
