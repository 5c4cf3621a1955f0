// The wizard step: what the building operations collect and place, how a step
// is drawn on the row grid and sets the window's buttons, and the value a
// step yields and takes back.
#include <algorithm>

#include "arraybrowse/PrzegladarkaKreator.h"

#include "outside/sibling/WindowFunctions.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "scaling/DpiScale.h"
#include "tests/arraybrowse/KreatorFixture.h"
#include "tests/support/TestPictures.h"

namespace kad {
namespace {

using KrokTest = KreatorTest;

TEST_F(KrokTest, LinesAndDescriptionsMoveTheRowCounter) {
    kreator();
    auto k = krok();
    k->dodajLinie(Value("x"));
    // A line without a picture is noted with 0, which keeps the pictures in step with the lines.
    EXPECT_EQ(k->aIkona.asArray()->get(1).toNumber(-1), 0);
    // IleLinii gives the next free row, counted from 1, so one line makes it 2. It is not the same
    // as ileLin below, which counts the lines alone.
    EXPECT_EQ(k->IleLinii(), 2);
    k->dodajLinie(Value("y"), Value(5));
    k->dodajOpis(Value("opis"));
    EXPECT_EQ(k->ileLin(), 2);         // lines only
    // A description takes 15 rows when no number is given.
    EXPECT_EQ(k->IleLinii(), 1 + 2 + 15);  // lines, description rows and 1
    k->dodajOpis(Value("krótszy"_cp), Value(5));
    EXPECT_EQ(k->IleLinii(), 1 + 2 + 5);  // the second description replaces the first
}

TEST_F(KrokTest, TheYesNoPairIsPlacedAtTheRowCounterAndActsAsRadioButtons) {
    kreator();
    auto k = krok();
    k->dodajLinie(Value("pytanie"));
    k->dodajTakNie();
    EXPECT_EQ(caption(k->tak), "&Tak");
    EXPECT_EQ(caption(k->nie), "&Nie");
    EXPECT_TRUE(checked(k->tak));
    EXPECT_FALSE(checked(k->nie));
    // Row n stands at H() - 60 - 20 * n, so row 2 gives H() - 100, and the second button goes one
    // row lower.
    EXPECT_EQ(y(k->tak), H() - 100);  // row 2
    EXPECT_EQ(y(k->nie), H() - 120);
    // Without arguments the keys are the capital letters T and N, the ones marked in the captions.
    EXPECT_EQ(k->nTakKeyCode.toNumber(0), 84);
    EXPECT_EQ(k->nNieKeyCode.toNumber(0), 78);
    EXPECT_EQ(k->IleLinii(), 2);  // the pair does not take rows

    k->utworz();
    gui.click(part(k->nie));
    EXPECT_TRUE(checked(k->nie));
    EXPECT_FALSE(checked(k->tak));
    gui.click(part(k->tak));
    EXPECT_TRUE(checked(k->tak));
    EXPECT_FALSE(checked(k->nie));

    k->zniszcz();
    k->dodajTakNie(Value("Owszem"), Value("Nie"), Value(116), Value(110));
    EXPECT_EQ(k->nTakKeyCode.toNumber(0), 84);  // lower-case t becomes T
    EXPECT_EQ(k->nNieKeyCode.toNumber(0), 78);
}

TEST_F(KrokTest, OptionsCheckOnlyTheChosenBoxAndKeepAKeyListOfTheRightLength) {
    kreator();
    auto k = krok();
    const Value texts(makeArray({Value("Pierwsza"), Value("Druga"), Value("Trzecia")}));
    // The keys mix cases on purpose: 97 and 122 must be stored as 65 and 90, while 66 is already a
    // capital. The last argument checks the second box from the start.
    k->dodajOpcje(texts, Value(makeArray({Value(97), Value(66), Value(122)})), Value(2));
    const ArrayRef boxes = k->aOpcje.asArray();
    ASSERT_EQ(boxes->size(), 3u);
    EXPECT_EQ((std::vector<bool>{checked(boxes->get(1)), checked(boxes->get(2)), checked(boxes->get(3))}),
              (std::vector<bool>{false, true, false}));
    // The options begin at the row counter, here row 1, and go down by 20: H() - 80, H() - 100,
    // H() - 120.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(y(boxes->get(static_cast<std::size_t>(i))), H() - 80 - 20 * (i - 1));
    EXPECT_EQ(k->aOpcjeKeyCode.asArray()->get(1).toNumber(0), 65);
    EXPECT_EQ(k->aOpcjeKeyCode.asArray()->get(3).toNumber(0), 90);

    k->utworz();
    gui.click(part(boxes->get(3)));
    EXPECT_EQ((std::vector<bool>{checked(boxes->get(1)), checked(boxes->get(2)), checked(boxes->get(3))}),
              (std::vector<bool>{false, false, true}));

    // A key list of the wrong length is ignored; the earlier step's stays in force.
    k->zniszcz();
    k->dodajOpcje(texts, Value(makeArray({Value(49), Value(50)})));
    EXPECT_EQ(k->aOpcjeKeyCode.asArray()->size(), 3u);
    EXPECT_EQ(k->aOpcjeKeyCode.asArray()->get(1).toNumber(0), 65);
    EXPECT_TRUE(checked(k->aOpcje.asArray()->get(1)));  // the default choice
    // There is no seventh box, so the call clears every check and sets none.
    k->WybierzOpcje(Value(7));
    for (const Value& box : k->aOpcje.asArray()->items()) EXPECT_FALSE(checked(box));
}

TEST_F(KrokTest, ClearingKeepsTheMoveCallbacksAndRunsTheClearCallbackOnce) {
    kreator();
    auto k = krok();
    // The blocks do nothing; they are told apart by identity, so each has to come back as the very
    // object that was given.
    const Value dalej = block([](Args&) {});
    const Value przed = block([](Args&) {});
    const Value obecny = block([](Args&) {});
    k->ustawID(Value("A"));
    k->ustawDalej(dalej, przed);
    k->ustawObecny(obecny);
    k->dodajLinie(Value("linia"));
    k->dodajTakNie();
    k->dodajOpcje(Value(makeArray({Value("a"), Value("b")})));
    k->ustawKoniec();
    k->utworz();
    int cleared = 0;
    k->bZniszcz = block([&](Args&) { ++cleared; });
    // The two controls are held here because the step drops its own references when it is cleared,
    // and their status is still to be read afterwards.
    const Value label = k->aNapisLinia.asArray()->get(1);
    const Value yes = k->tak;
    k->zniszcz();
    EXPECT_EQ(cleared, 1);
    k->zniszcz();
    EXPECT_EQ(cleared, 1);
    // The callbacks outlive the clearing because it comes between two steps of a path. A step
    // built without ustawDalej then goes on with the callback of the step before it.
    EXPECT_EQ(k->bDalej.asBlock(), dalej.asBlock());
    EXPECT_EQ(k->bPrzedDalej.asBlock(), przed.asBlock());
    EXPECT_EQ(k->bObecny.asBlock(), obecny.asBlock());
    EXPECT_EQ(k->cID.toText(), "A");
    // What belongs to the single step is reset: the mark of the last step, the row counter, the
    // pair and the options.
    EXPECT_FALSE(k->lKoniec);
    EXPECT_EQ(k->IleLinii(), 1);
    EXPECT_TRUE(k->tak.isNil());
    EXPECT_TRUE(k->aOpcje.isNil());
    EXPECT_NE(part(label)->status(), 1);  // the step's controls are gone
    EXPECT_NE(part(yes)->status(), 1);
}

TEST_F(KrokTest, ARebuildHidesTheWindowBehindOnePlaceholderUntilTheStepIsDrawn) {
    kreator();
    auto k = krok();
    k->ustawID(Value("A"));
    // The second call finds the rebuild already begun and must not add another placeholder.
    k->ustawID(Value("B"));
    EXPECT_EQ(placeholders(), 1);
    EXPECT_FALSE(win->isVisible());
    // The window is pushed away from the centre first; otherwise a step that never centred it
    // could pass as well.
    send(Value(win), "setPos", pointValue({5, 7}));
    k->utworz();
    EXPECT_EQ(placeholders(), 0);
    EXPECT_TRUE(win->isVisible());
    // The expected corner is worked out from the outer size after scaling, so the test holds at
    // any dpi.
    const Value outer = DpiScale::Scale(win->currentSize());
    const Point centre = SrodekOkna(Value(), sizeOf(outer));
    EXPECT_EQ(pointOf(send(Value(win), "currentPos")).x, centre.x);
    EXPECT_EQ(pointOf(send(Value(win), "currentPos")).y, centre.y);
}

// A host's wizard window that keeps a size of its own for every step.
class KreatorZRozmiarem : public Kreator {
public:
    static const ClassInfo& later() {
        return later::standIn<KreatorZRozmiarem, Kreator>("KreatorZRozmiarem", [](ClassBuilder<KreatorZRozmiarem>& c) {
            // The class is local to this test, so a step can get at the size just through this
            // registered name.
            c.member("aOrginalSize", &KreatorZRozmiarem::aOrginalSize);
        });
    }
    KAD_LATER_VIEW(KreatorZRozmiarem)
    Value aOrginalSize = pairOf(600, 360);
};

TEST_F(KrokTest, AWindowWithAnOriginalSizeTakesItAtEveryRebuild) {
    auto w = std::make_shared<KreatorZRozmiarem>();
    Args a{Value("Kreator"), pairOf(560, 300)};
    w->init(a);
    win = w;
    krok()->ustawID(Value("A"));
    krok()->utworz();
    // The window was made for 560 by 300, so these numbers can come just from aOrginalSize. They
    // are measured on the outer window, not on its drawing area.
    EXPECT_EQ(width(Value(w)), 600);
    EXPECT_EQ(height(Value(w)), 360);
}

TEST_F(KrokTest, ADescriptionIsAReadOnlyMemoFromTheTopRowDown) {
    kreator();
    auto k = krok();
    k->dodajOpis(Value("Długi opis kroku."_cp));
    k->utworz();
    ASSERT_EQ(k->aElement.asArray()->size(), 1u);
    const Value memo = k->aElement.asArray()->get(1);
    EXPECT_TRUE(isDerivedFrom(memo, Value("PoleOpisu")));
    EXPECT_EQ(x(memo), 10);
    // Fifteen rows of 20 less 10 make the memo 290 high, which takes it from H() - 360 up to H() -
    // 70.
    EXPECT_EQ(y(memo), H() - 360);
    EXPECT_EQ(width(memo), 530);
    EXPECT_EQ(y(memo) + height(memo), H() - 70);
    EXPECT_FALSE(get(memo, "editable").toLogical(true));
    EXPECT_FALSE(get(memo, "border").toLogical(true));
    EXPECT_EQ(send(memo, "getData").toText(), "Długi opis kroku."_cp);
}

TEST_F(KrokTest, LinesStandOnTheRowGridWithTheirPicturesAndTheCommandsRunFirst) {
    test::addIconPictures({5});
    kreator();
    auto k = krok();
    k->dodajLinie(Value("pierwsza"));
    k->dodajLinie(Value("druga"), Value(5));
    k->dodajLinie(Value("trzecia"));
    k->dodajTakNie();
    std::vector<std::size_t> labelsSeen;
    std::vector<Value> commandArgs;
    // The command gets the step itself and counts its labels. The single 0 expected below proves
    // that it ran before any label was made.
    k->dodajRozkaz(block([&](Args& a) {
        commandArgs.push_back(arg(a, 0));
        labelsSeen.push_back(get(arg(a, 0), "aNapisLinia").asArray()->size());
    }));
    k->dodajRozkaz(block([&](Args& a) { commandArgs.push_back(arg(a, 0)); }));
    k->utworz();
    ASSERT_EQ(commandArgs.size(), 2u);
    EXPECT_EQ(commandArgs[0].asObject().get(), k.get());
    EXPECT_EQ(commandArgs[1].asObject().get(), k.get());
    EXPECT_EQ(labelsSeen, std::vector<std::size_t>{0});
    const ArrayRef labels = k->aNapisLinia.asArray();
    ASSERT_EQ(labels->size(), 3u);
    EXPECT_EQ(y(labels->get(1)), H() - 80);
    EXPECT_EQ(y(labels->get(2)), H() - 100);
    EXPECT_EQ(y(labels->get(3)), H() - 120);
    EXPECT_EQ(x(labels->get(1)), 10);
    // A picture takes the place at 10 in its row and moves that line's text 20 to the right; lines
    // without one stay at 10.
    EXPECT_EQ(x(labels->get(2)), 30);
    EXPECT_EQ(caption(labels->get(3)), "trzecia");
    const auto& parts = k->aElement.asArray()->items();
    // The picture is looked for by class, so the test does not fix its place among the step's
    // elements.
    const auto picture = std::find_if(parts.begin(), parts.end(), [](const Value& p) {
        return isDerivedFrom(p, Value("Rysunek"));
    });
    ASSERT_NE(picture, parts.end());
    EXPECT_EQ(x(*picture), 10);
    EXPECT_EQ(y(*picture), H() - 100);
    // The yes/no pair is not counted here: it is kept in tak and nie and not in aElement.
    EXPECT_EQ(parts.size(), 4u);  // three labels and one picture
    // Three lines leave row 4 free, so the pair goes to rows 4 and 5, at H() - 140 and H() - 160.
    EXPECT_EQ(y(k->tak), H() - 140);
    EXPECT_EQ(y(k->nie), H() - 160);
}

TEST_F(KrokTest, TheButtonsFollowTheStep) {
    kreator();
    auto k = krok();
    k->utworz();
    EXPECT_FALSE(enabled(button(1)));  // nothing to go back to
    EXPECT_TRUE(enabled(button(3)));
    k->zniszcz();
    // The flag is set after the clearing, which would wipe it, and before utworz, which turns it
    // into the state of the buttons.
    k->ustawKoniec();
    k->utworz();
    EXPECT_EQ(caption(button(2)), "Zakończ"_cp);
    EXPECT_FALSE(enabled(button(3)));
    EXPECT_EQ(gui.focused(), part(button(2)));
    k->zniszcz();
    k->ustawBezAnulacji();
    k->utworz();
    // The caption is back to the usual one, so the last step leaves no trace on the next. A step
    // without cancel differs from it in keeping this caption.
    EXPECT_EQ(caption(button(2)), "Dalej >");
    EXPECT_FALSE(enabled(button(3)));
    // With neither flag set, drawing the step has to enable Cancel again, since the window and its
    // buttons are shared by all steps.
    k->zniszcz();
    k->utworz();
    EXPECT_TRUE(enabled(button(3)));
}

// The step's value, and the value written back into a step built again.
TEST_F(KrokTest, AStepYieldsTheValueOfItsLastApplicablePart) {
    kreator();
    auto k = krok();
    const Value three(makeArray({Value("a"), Value("b"), Value("c")}));
    struct Case {
        const char* name;
        // The parts are added by a function because each case has to be built after the clearing
        // in the loop, on the same step.
        std::function<void()> build;
        Value expected;
    };
    // The options outrank the pair, so the case with both gives 2 and not true. An empty step
    // answers true, and options with no box checked answer 1.
    const std::vector<Case> cases = {
        {"nothing", [] {}, Value(true)},
        {"yes", [&] { k->dodajTakNie(); }, Value(true)},
        {"no",
         [&] {
             k->dodajTakNie();
             k->ustawNie();
         },
         Value(false)},
        {"third option", [&] { k->dodajOpcje(three, Value(), Value(3)); }, Value(3)},
        {"no option",
         [&] {
             k->dodajOpcje(three);
             k->WybierzOpcje(Value(0));
         },
         Value(1)},
        {"yes/no and options",
         [&] {
             k->dodajTakNie();
             k->dodajOpcje(three, Value(), Value(2));
         },
         Value(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        k->zniszcz();
        c.build();
        // The comparison is exact, so the number 1 would not pass for true. A failure prints the
        // value the step gave.
        EXPECT_TRUE(exactEquals(k->wartosc(), c.expected)) << Var2Char(k->wartosc());
    }

    k->zniszcz();
    k->dodajTakNie();
    k->ustawNie();
    // One logical value sets both buttons: true checks tak and must also uncheck nie.
    k->przywroc(Value(true));
    EXPECT_TRUE(checked(k->tak));
    EXPECT_FALSE(checked(k->nie));
}

TEST_F(KrokTest, ADropDownGivesItsShownTextAndTakesItBack) {
    kreator();
    auto k = krok();
    const Value list = send(ClassObject("PoleZwijane"), "new", win->drawingArea(), pairOf(10, 100), pairOf(150, 120));
    set(list, "type", Value(2));
    send(list, "create");
    send(list, "addItem", Value("Gotówka"_cp), Value("G"));
    send(list, "addItem", Value("Przelew"), Value("P"));
    send(list, "ustawDana", Value("P"));
    // As a field the list gives the step its value; as an element it is one of the step's
    // controls.
    k->dodajPole(list);
    k->dodajElement(list);
    const Value v = k->wartosc();
    EXPECT_EQ(v.toText(), "Przelew");  // the text, not the value behind it
    // The list is moved to the other entry first, so that the final P can come just from przywroc.
    send(list, "ustawDana", Value("G"));
    // The step hands back the text Przelew, and the list has to find the entry with that text to
    // arrive at P again.
    k->przywroc(v);
    EXPECT_EQ(send(list, "pobierzDana").toText(), "P");
}

TEST_F(KrokTest, NamedFieldsGivePairsInOrderAndAreFilledByPosition) {
    kreator();
    auto k = krok();
    auto first = GuiFixture::part<XbpSLE>(win, {10, 100}, {100, 20});
    auto second = GuiFixture::part<XbpSLE>(win, {10, 70}, {100, 20});
    first->setData(Value("Kowalski"));
    second->setData(Value("Kraków"_cp));
    k->dodajDoPol(Value("Nazwisko"), Value(first));
    k->dodajDoPol(Value("Miasto"), Value(second));
    // Each named field yields a pair of its name and its value, in the order in which the fields
    // were added.
    const ArrayRef v = k->wartosc().asArray();
    ASSERT_EQ(v->size(), 2u);
    EXPECT_EQ(v->get(1).asArray()->get(1).toText(), "Nazwisko");
    EXPECT_EQ(v->get(1).asArray()->get(2).toText(), "Kowalski");
    EXPECT_EQ(v->get(2).asArray()->get(1).toText(), "Miasto");
    // The name in the pair matches no field and is ignored: the first pair fills the first field.
    // There is no second pair, so the second field keeps its text.
    k->przywroc(Value(makeArray({Value(makeArray({Value("inna nazwa"), Value("Nowak")}))})));
    EXPECT_EQ(first->getData().toText(), "Nowak");
    EXPECT_EQ(second->getData().toText(), "Kraków"_cp);
}

TEST_F(KrokTest, TheWizardGridIsReadAndWrittenThroughItsOwnValueOperations) {
    kreator();
    auto k = krok();
    auto grid = std::make_shared<PrzegladarkaKreator>();
    Args g{win->drawingArea(), pairOf(10, 60), pairOf(300, 120)};
    grid->init(g);
    grid->ustawIlosc(Value(2));
    k->dodajPole(Value(grid));
    const Value v = k->wartosc();
    // The same array is expected, not an equal one: the step passes on what the grid gives without
    // copying it, so a change made through either is seen by both.
    EXPECT_EQ(v.asArray().get(), grid->pobierzDana().asArray().get());
    // One row is written into a grid of two. The row count set by ustawIlosc wins, and the row
    // without data reads as empty text.
    k->przywroc(Value(makeArray({Value(makeArray({Value("jeden")}))})));
    const ArrayRef rows = grid->pobierzDana().asArray();
    ASSERT_EQ(rows->size(), 2u);  // the row count stays
    EXPECT_EQ(rows->get(1).asArray()->get(1).toText(), "jeden");
    EXPECT_EQ(rows->get(2).asArray()->get(1).toText(), "");
}

}  // namespace
}  // namespace kad
