// The wizard step's keys, offered by the host's loop as a host does, and the
// step's first focus: the yes/no and option letters, Esc, the settle time of
// Enter (across midnight too), the controls Enter is left to, and the Tab
// ring of the named fields and the three buttons.
#include "arraybrowse/PrzegladarkaKreator.h"
#include "outside/sibling/EventLoop.h"
#include "platform/gui/XbpCheckBox.h"
#include "tests/arraybrowse/KreatorFixture.h"

namespace kad {
namespace {

// The host's wizard window: its loop offers every event to the step.
class KreatorHosta : public Kreator {
public:
    // The step's answer is passed back to the loop, which is how a key the step has consumed is
    // kept from the focused control.
    static const ClassInfo& later() {
        return later::standIn<KreatorHosta, Kreator>("KreatorHosta", [](ClassBuilder<KreatorHosta>& c) {
            c.method("handleEvent", [](KreatorHosta& k, Args& a) {
                return send(k.oKrok, "handleEvent", arg(a, 0), arg(a, 1));
            });
        });
    }
    KAD_LATER_VIEW(KreatorHosta)
};

class KrokKlawiszeTest : public KreatorTest {
protected:
    // This asks the step directly, without the loop, so the result is the step's own answer: true
    // when it consumed the key.
    bool key(double k) { return krok()->handleEvent(Value(Krok::kKeyboardEvent), Value(k)); }
    // Runs the host's loop over the window; each action runs when the loop is idle.
    void drive(std::vector<std::function<void()>> actions) {
        // Typed keys are handled after the action that typed them, so their effect is checked in
        // the next action. The destroy queued last lets EventLoopEx return.
        for (auto& a : actions) gui.onIdle(std::move(a));
        gui.onIdle([this] { win->destroy(); });
        EventLoopEx(Value(win));
    }
    std::shared_ptr<XbpSLE> textField() {
        auto f = GuiFixture::part<XbpSLE>(win, {10, 100}, {150, 20});
        f->tabStop = true;
        return f;
    }
};

TEST_F(KrokKlawiszeTest, LettersChooseYesNoAndOptionsAndOnlyThePairConsumesThem) {
    auto host = std::make_shared<KreatorHosta>();
    Args a{Value("Kreator"), pairOf(560, 300)};
    host->init(a);
    // The helpers krok and drive work on win, so the host's window has to take its place before
    // either is used.
    win = host;
    auto k = krok();
    k->dodajTakNie();
    const Value texts(makeArray({Value("Alfa"), Value("Beta"), Value("Gamma")}));
    // The keys are given as lower-case a, b and c.
    k->dodajOpcje(texts, Value(makeArray({Value(97), Value(98), Value(99)})));
    auto field = textField();
    k->dodajPole(Value(field));
    k->utworz();
    // With the focus in the text field, a letter that the step does not consume shows up in the
    // field's text. That is how the checks below tell the two kinds apart.
    k->setInputFocus();
    drive({[&] { gui.type("n"); },
           [&] {
               EXPECT_TRUE(checked(k->nie));
               EXPECT_FALSE(checked(k->tak));
               gui.type("T");
           },
           [&] {
               EXPECT_TRUE(checked(k->tak));
               EXPECT_FALSE(checked(k->nie));
               EXPECT_EQ(field->getData().toText(), "");  // both consumed
               gui.type("c");
           },
           [&] {
               EXPECT_TRUE(checked(k->aOpcje.asArray()->get(3)));
               EXPECT_FALSE(checked(k->aOpcje.asArray()->get(1)));
               EXPECT_EQ(field->getData().toText(), "c");  // an option letter goes on
           }});
}

TEST_F(KrokKlawiszeTest, AStepWithoutThePairLeavesItsLettersAlone) {
    kreator();
    // The step is drawn with no yes/no pair, so neither case of the letter has anything to choose
    // and both are passed on.
    krok()->utworz();
    EXPECT_FALSE(key('t'));
    EXPECT_FALSE(key('T'));
}

TEST_F(KrokKlawiszeTest, EscClosesTheWindowUnlessTheStepForbidsItAndIsNeverConsumed) {
    struct Case {
        const char* name;
        std::function<void(Krok&)> flag;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"plain", [](Krok&) {}, true},
        {"without cancel", [](Krok& k) { k.ustawBezAnulacji(); }, false},
        {"last", [](Krok& k) { k.ustawKoniec(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kreator();
        c.flag(*krok());
        krok()->utworz();
        // The answer is false even in the case where the window closes, so Esc stays available to
        // others.
        EXPECT_FALSE(key(27));
        // Status 1 marks a window that still exists. For the plain step closes is true, so the
        // status must have left 1; for the other two it must still be 1.
        EXPECT_EQ(win->status() == 1, !c.closes);
        // A window that refused Esc is closed here, before the next round makes its own.
        if (win->status() == 1) win->destroy();
    }
}

TEST_F(KrokKlawiszeTest, EnterWaitsATenthOfASecondAfterTheStepAppeared) {
    kreator();
    rule = [](const std::string&, const Value&) { return std::string("B"); };
    build("A");
    // The clock counts hundredths of a second. After 5 the step is 0.05 s old and Enter is
    // refused; after 15 more it is 0.20 s old and Enter moves on.
    clock->advance(5);
    EXPECT_FALSE(key(13));
    EXPECT_EQ(krok()->cID.toText(), "A");
    clock->advance(15);
    EXPECT_TRUE(key(13));
    EXPECT_EQ(krok()->cID.toText(), "B");

    // Drawn just before midnight, the clock now just after it: the stamp is
    // reset and the keys work a tenth of a second later.
    clock->set(Date::fromYmd(2026, 3, 2), 8639995);
    build("A");
    clock->set(Date::fromYmd(2026, 3, 3), 2);
    EXPECT_FALSE(key(13));
    // The old stamp of 86399.95 would leave the step's age negative for nearly the whole day, and
    // Enter dead with it. The refused key therefore moves the stamp to the present time, 0.02.
    EXPECT_EQ(krok()->nKrokAktywowany.toNumber(0), 0.02);
    // At 0.07 s the age is 0.05 and still too small; at 0.13 s it is 0.11 and Enter works.
    clock->advance(5);
    EXPECT_FALSE(key(13));
    clock->advance(6);
    EXPECT_TRUE(key(13));
    EXPECT_EQ(krok()->cID.toText(), "B");
}

TEST_F(KrokKlawiszeTest, EnterIsLeftToTheGridAndCellEditorsButTheOtherKeysMoveThere) {
    ScopedClass cellClass{KomorkaStandIn::later()};
    kreator();
    // The rule swaps A and B, so every accepted move changes the shown identifier, whichever step
    // is current.
    rule = [](const std::string& id, const Value&) { return id == "A" ? std::string("B") : std::string("A"); };
    auto grid = std::make_shared<PrzegladarkaKreator>();
    Args g{win->drawingArea(), pairOf(10, 60), pairOf(300, 120)};
    grid->init(g);
    Args column{Value(makeBlock([](Args&) { return Value("x"); })), Value(10), Value("Kolumna")};
    grid->addColumn(column);
    grid->create();
    auto cell = std::make_shared<KomorkaStandIn>();
    Args c{win->drawingArea(), Value(), pairOf(350, 60), pairOf(80, 20)};
    cell->init(c);
    cell->create();
    auto box = GuiFixture::part<XbpCheckBox>(win, {350, 100}, {80, 20});
    // This is the part of a column that holds its cells, a window of its own that can have the
    // focus apart from the grid around it.
    const Value cells = get(grid->GetColumn(1), "DataArea");
    struct Case {
        const char* name;
        std::shared_ptr<XbpWindow> focus;
        bool enterMoves;
    };
    const std::vector<Case> cases = {
        {"grid", grid, false},
        {"cell editor", cell, false},
        {"cell group", std::dynamic_pointer_cast<XbpWindow>(cells.asObject()), false},
        {"check box", box, true},
    };
    build("A");
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        // Without this pause the tenth-of-a-second wait could refuse Enter, and a refusal would
        // say nothing about the focused control.
        settle();
        FocusManager::setFocus(cs.focus);
        const std::string before = krok()->cID.toText();
        EXPECT_EQ(key(13), cs.enterMoves);
        EXPECT_EQ(krok()->cID.toText() != before, cs.enterMoves);
        // These two keys must move from all four controls, also from those that keep Enter for
        // themselves.
        for (double k : {10.0, 327719.0}) {
            // Each accepted key has built a new step, so the wait starts again and the focus has
            // to be put back.
            settle();
            FocusManager::setFocus(cs.focus);
            const std::string was = krok()->cID.toText();
            EXPECT_TRUE(key(k));
            EXPECT_NE(krok()->cID.toText(), was);
        }
    }
    settle();
    // Nine moves were made by now: two keys on each of four controls, and Enter on the check box.
    // Back needs at least one of them, hence the check that n is above 1.
    const double n = krok()->nHistoriaKrok;
    ASSERT_GT(n, 1);
    EXPECT_TRUE(key(327717));  // Alt+Left goes back
    EXPECT_EQ(krok()->nHistoriaKrok, n - 1);
}

TEST_F(KrokKlawiszeTest, TabWalksTheNamedFieldsAndTheButtons) {
    kreator();
    auto k = krok();
    auto first = textField();
    auto second = GuiFixture::part<XbpSLE>(win, {10, 70}, {150, 20});
    k->dodajTakNie();
    k->dodajDoPol(Value("a"), Value(first));
    k->dodajDoPol(Value("b"), Value(second));
    k->utworz();
    send(button(1), "enable");  // as on any later step
    auto focusOf = [&] { return gui.focused(); };
    struct Walk {
        std::shared_ptr<XbpWindow> from;
        double key;
        std::shared_ptr<XbpWindow> to;
    };
    // The ring runs in the order first, second, Back, Next, Cancel and round again. Key 9 walks it
    // forwards and 131081 backwards, and the fields stand in it in the order in which dodajDoPol
    // took them.
    const std::vector<Walk> walks = {
        {first, 9, second},
        {second, 9, part(button(1))},
        {part(button(1)), 9, part(button(2))},
        {part(button(2)), 9, part(button(3))},
        {part(button(3)), 9, first},
        {first, 131081, part(button(3))},
        {second, 131081, first},
        {part(button(1)), 131081, second},
        {part(button(3)), 131081, part(button(2))},
        {part(k->tak), 9, part(k->tak)},  // outside the ring: nothing moves
    };
    for (const Walk& w : walks) {
        // The focus is set afresh for every row, so no row depends on where the one before it
        // ended.
        FocusManager::setFocus(w.from);
        // The key is consumed even in the last row, where the focus does not move.
        EXPECT_TRUE(key(w.key));
        EXPECT_EQ(focusOf(), w.to);
    }

    // Without named fields the ring is the buttons, and both ends lead to Next.
    k->zniszcz();
    k->dodajTakNie();
    k->utworz();
    send(button(1), "enable");
    FocusManager::setFocus(part(button(3)));
    EXPECT_TRUE(key(9));
    // A plain ring would lead from Cancel to Back, but without named fields both ways of leaving
    // the ends go to Next.
    EXPECT_EQ(focusOf(), part(button(2)));
    FocusManager::setFocus(part(button(1)));
    EXPECT_TRUE(key(131081));
    EXPECT_EQ(focusOf(), part(button(2)));
}

TEST_F(KrokKlawiszeTest, TheFirstFocusIsTheSingleFieldElseTheFirstNamedOneElseNext) {
    kreator();
    auto k = krok();
    auto a = textField();
    auto b = GuiFixture::part<XbpSLE>(win, {10, 70}, {150, 20});
    k->dodajDoPol(Value("a"), Value(a));
    // The single field wins although the named one was added first.
    k->dodajPole(Value(b));
    k->setInputFocus();
    EXPECT_EQ(gui.focused(), b);
    // The two entries were never handed to dodajElement, so clearing makes the step forget them
    // but leaves the controls themselves alive for the next part.
    k->zniszcz();
    k->dodajDoPol(Value("a"), Value(a));
    k->dodajDoPol(Value("b"), Value(b));
    k->setInputFocus();
    EXPECT_EQ(gui.focused(), a);
    k->zniszcz();
    // The pair takes no first focus, so Next gets it.
    k->dodajTakNie();
    k->setInputFocus();
    EXPECT_EQ(gui.focused(), part(button(2)));
}

}  // namespace
}  // namespace kad
