// The text field with a description pop-up: the pop-up's title and place
// (shortened near the screen's bottom, full height higher up), the keys and
// clicks that open and close it, the window's block run at each close, and
// the open button following the field's enabled state.
#include "fields/PoleZOpisem.h"
#include "outside/sibling/WindowFunctions.h"
#include "tests/fields/FieldsFixture.h"

namespace kad {
namespace {

// Every test gets a dialog whose title is already "Kontrahent" before a field is made, because the
// pop-up's title is expected to join that title with "\Pole opisu". The helpers reach through the
// field to its pop-up window, so the field object must be kept even after its window is destroyed.
class PoleZOpisemTest : public FieldsTest {
protected:
    PoleZOpisemTest() { dlg->title = "Kontrahent"; }

    // The field is made and created by class name, as application code does it, and then cast so
    // that tests can reach its parts. y is the field's bottom edge inside the parent: 150 by
    // default, while a small value such as 20 brings it close to the screen's bottom.
    std::shared_ptr<PoleZOpisem> described(double y = 150) {
        const Value f = send(ClassObject("PoleZOpisem"), "new", area, pair(20, y), pair(200, 22), Value(30));
        send(f, "create");
        return std::dynamic_pointer_cast<PoleZOpisem>(f.asObject());
    }
    static std::shared_ptr<XbpWindow> popUp(const std::shared_ptr<PoleZOpisem>& f) { return windowOf(f->Okno); }
    static bool open(const std::shared_ptr<PoleZOpisem>& f) { return popUp(f)->isVisible(); }
    // Counts the closes the window's block saw, each with the field.
    std::shared_ptr<int> closes(const std::shared_ptr<PoleZOpisem>& f) {
        auto n = std::make_shared<int>(0);
        // A shared pointer captured here would make a cycle, field to block to field, and neither
        // would ever be freed.
        const std::weak_ptr<PoleZOpisem> me = f;  // the field holds the block
        f->itemSelected = block([n, me](Args& a) {
            EXPECT_EQ(arg(a, 0), Value(me.lock()));
            ++*n;
        });
        return n;
    }
};

TEST_F(PoleZOpisemTest, ThePopUpBelongsToTheFieldAndCarriesTheWindowsTitle) {
    const auto f = described();
    EXPECT_EQ(get(f->Okno, "title"), Value("Kontrahent\\Pole opisu"));
    EXPECT_FALSE(get(f->Okno, "titlebar").toLogical(true));
    EXPECT_FALSE(open(f));
    EXPECT_EQ(pairOf(send(f->Okno, "currentSize")), (Pair{200, 204}));
    EXPECT_EQ(pairOf(send(f->opis, "currentSize")), (Pair{200, 179}));
    EXPECT_EQ(pairOf(send(f->PrzyciskAktywuj, "currentPos")), (Pair{180, 0}));
    EXPECT_EQ(get(f->Pole, "bufferLength"), Value(30));
    send(Value(f), "destroy");
    // f still owns the object after destroy, which is why the status of its pop-up can be read
    // here.
    EXPECT_EQ(popUp(f)->status(), 0) << "destroyed with the field";
}

TEST_F(PoleZOpisemTest, ClosingTheWindowDestroysThePopUpThroughTheFieldsOwnDestroy) {
    const auto f = described();
    ASSERT_EQ(popUp(f)->status(), 1);
    // Only the dialog is destroyed. The pop-up is not among its children, so it can go only if the
    // field passes the call on.
    send(Value(dlg), "destroy");
    EXPECT_EQ(f->status(), 0);
    EXPECT_EQ(popUp(f)->status(), 0) << "the pop-up stands on the desktop, not in the window";
}

TEST_F(PoleZOpisemTest, NearTheScreenBottomThePopUpIsShortenedAndRegainsItsHeightHigherUp) {
    // At this height the 179 pixels of a full memo do not fit under the field, so the pop-up has
    // to give up some height.
    const auto f = described(20);
    set(Value(f), "ustawDana", Value("  Nazwa  "));
    focus(Value(f));
    gui.press(key::Down);
    ASSERT_TRUE(open(f));
    const auto field = win(Value(f));
    const auto line = windowOf(f->Pole);
    EXPECT_EQ(popUp(f)->screenRect().bottom, 20) << "its bottom edge 20 pixels above the screen's";
    EXPECT_LT(pairOf(send(f->Okno, "currentSize")).second, 204);
    EXPECT_NEAR(line->screenRect().bottom, field->screenRect().bottom, 2) << "the top line over the field";
    EXPECT_EQ(shown(f->Pole), "Nazwa");
    EXPECT_EQ(gui.focused(), windowOf(f->opis));

    gui.press(key::Esc);
    EXPECT_FALSE(open(f));
    // The same field is moved up with its dialog and opened again, to show that the shortened size
    // of the first opening is not kept.
    dlg->setPos(Point{100, 600});
    focus(Value(f));
    gui.press(key::Up);
    ASSERT_TRUE(open(f));
    EXPECT_EQ(pairOf(send(f->Okno, "currentSize")), (Pair{200, 204}));
    EXPECT_EQ(pairOf(send(f->opis, "currentSize")), (Pair{200, 179}));
    EXPECT_NEAR(line->screenRect().bottom, field->screenRect().bottom, 2);
    // Of the 204 pixels, 179 hang below the field's bottom edge and the other 25 lie over the
    // field. With that edge at 700 the pop-up would reach from 521 to 725.
    EXPECT_EQ(popUp(f)->screenRect().bottom, field->screenRect().bottom - 179);
}

TEST_F(PoleZOpisemTest, EveryCloseRunsTheBlockAndGivesTheFocusBack) {
    const auto f = described();
    // This second dialog is there only to be clicked in the last case.
    const auto other = dialog({200, 100}, {900, 700});
    const auto n = closes(f);
    const struct {
        const char* name;
        std::function<void()> close;
    } cases[] = {
        {"Enter in the memo", [&] { gui.press(key::Enter); }},
        {"Esc in the memo", [&] { gui.press(key::Esc); }},
        {"a click on the top line", [&] { gui.click(windowOf(f->Pole)); }},
        {"the close button", [&] { gui.click(windowOf(f->PrzyciskDezAktywuj)); }},
        {"another window", [&] { gui.click(other->area()); }},
    };
    int expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        focus(Value(f));
        Screen::advanceClockMs(1000);  // each press a click of its own, not a double click
        gui.click(windowOf(f->PrzyciskAktywuj));
        ASSERT_TRUE(open(f));
        c.close();
        EXPECT_FALSE(open(f));
        // The count must grow by exactly one for each close, so a close that ran the block twice
        // would fail here just as one that skipped it.
        EXPECT_EQ(*n, ++expected);
        // A click on another window moves the focus there, so only the other four ways of closing
        // return it to the field.
        if (std::string(c.name) != "another window") {
            EXPECT_EQ(gui.focused(), win(Value(f)));
        }
    }
}

TEST_F(PoleZOpisemTest, EnterInTheFieldMovesOnAndTheDescriptionStaysInTheMemo) {
    const auto f = described();
    const Value next = text(20, 100);
    // The text goes straight into the memo while the pop-up is closed. Reading it back after Enter
    // shows that leaving the field does not touch it.
    send(f->opis, "UstawDana", Value("Opis"));
    focus(Value(f));
    gui.press(key::Enter);
    EXPECT_EQ(gui.focused(), win(next));
    EXPECT_FALSE(open(f));
    EXPECT_EQ(send(f->opis, "PobierzDana"), Value("Opis"));
}

TEST_F(PoleZOpisemTest, DisablingDisablesTheOpenButtonAndNeverClears) {
    const auto f = described();
    set(Value(f), "ustawDana", Value("abc"));
    // Each pass ends by enabling the field again, so the second way of disabling also starts from
    // an enabled field with its text intact.
    for (const bool viaEnable : {false, true}) {
        SCOPED_TRACE(viaEnable);
        if (viaEnable)
            send(Value(f), "enable", Value(false));
        else
            send(Value(f), "disable");
        EXPECT_FALSE(win(Value(f))->isEnabled());
        EXPECT_FALSE(windowOf(f->PrzyciskAktywuj)->isEnabled());
        EXPECT_EQ(shown(Value(f)).substr(0, 3), "abc");
        send(Value(f), "enable");
        EXPECT_TRUE(win(Value(f))->isEnabled());
        EXPECT_TRUE(windowOf(f->PrzyciskAktywuj)->isEnabled());
    }
}

}  // namespace
}  // namespace kad
