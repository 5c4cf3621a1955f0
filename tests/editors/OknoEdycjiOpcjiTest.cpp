// The options editor window: opening at most once, the access check of the
// network version, the tables it opens and closes, the split layout of the
// side menu and the page area, and closing with nothing changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/XbpSplitbar.h"
#include "editors/OknoEdycjiOpcji.h"
#include "outside/sibling/Messages.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/gui/XbpWindow.h"
#include "platform/text/Literal.h"
#include "scaling/DpiScale.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ClockScope.h"

namespace kad::test {
namespace {

using later::KontrolaUzytkownikow;
using later::LaterClasses;

// The side menu: what it was made in, the flag, and every reload and select in order.
class BocznyMenu : public virtual Object {
public:
    static const ClassInfo& later() {
        // Registered under the name "Menu", so the window's own menu is one of these while the
        // fixture lives. It builds no page, which keeps the tests here to the window itself.
        return later::standIn<BocznyMenu>("Menu", [](ClassBuilder<BocznyMenu>& c) {
            c.member("ForceLeft", &BocznyMenu::ForceLeft)
                .method("init",
                        [](BocznyMenu& m, Args& a) {
                            // Kept so that a test can check that the menu was made inside the left
                            // panel and not in the window or its drawing area.
                            m.parent = arg(a, 0);
                            return Value(m.self());
                        })
                .method("setSize", [](BocznyMenu&, Args&) { return Value(); })
                .method("reload",
                        [](BocznyMenu& m, Args& a) {
                            // The flag is read at the moment of the call, so "reload Opcje left"
                            // proves that ForceLeft was set before the reload; set later, it would
                            // leave no " left".
                            m.calls.push_back("reload " + arg(a, 0).toText() + (m.ForceLeft ? " left" : ""));
                            return Value();
                        })
                .method("select", [](BocznyMenu& m, Args& a) {
                    m.calls.push_back("select " + arg(a, 0).toText());
                    return Value(true);
                });
        });
    }
    KAD_LATER_VIEW(BocznyMenu)
    Value parent;
    // Published as a member by name in later(), which is how the window can set it on an object it
    // knows only as "Menu".
    bool ForceLeft = false;
    std::vector<std::string> calls;
};

// Positions and sizes are arrays counted from 1: the first element is x or the width, the second y
// or the height.
double nth(const Value& pair, std::size_t i) { return pair.asArray()->get(i).toNumber(0); }
Value posOf(const Value& w) { return std::dynamic_pointer_cast<XbpWindow>(w.asObject())->currentPos(); }
// Where the buttons in a parent stand, in their order.
std::vector<Value> positionsIn(const Value& parent) {
    // The drawing area may hold other children, so only those of the class PrzyciskZIkona are
    // taken. Their order is that of children(), which puts OK before Anuluj.
    std::vector<Value> out;
    for (const auto& c : std::dynamic_pointer_cast<XbpPartHandler>(parent.asObject())->children())
        if (c->className() == "PrzyciskZIkona") out.push_back(std::dynamic_pointer_cast<XbpWindow>(c)->currentPos());
    return out;
}
Value extentOf(const Value& w) { return std::dynamic_pointer_cast<XbpWindow>(w.asObject())->currentSize(); }


// What the saving touched, in order.
std::vector<std::string>& journal() {
    // Shared by the options object, the application object, both panels and the WybierzTaFirme
    // function, so one comparison shows the order between them. The fixture clears it before each
    // test.
    static std::vector<std::string> j;
    return j;
}

// The options object and the application object: saving, applying, restarting.
class OpcjeNagrywane : public virtual Object {
public:
    static const ClassInfo& later() {
        // It has no base with options in it: the two methods are found by name, and they are what
        // the saving tests observe.
        return later::standIn<OpcjeNagrywane>("OpcjeNagrywane", [](ClassBuilder<OpcjeNagrywane>& c) {
            c.method("zapisz", [](OpcjeNagrywane&, Args&) { return journal().push_back("zapisz"), Value(); })
                .method("aktualizuj", [](OpcjeNagrywane&, Args&) { return journal().push_back("aktualizuj"), Value(); });
        });
    }
    KAD_LATER_VIEW(OpcjeNagrywane)
};
class AplikacjaTestowa : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<AplikacjaTestowa>("AplikacjaTestowa", [](ClassBuilder<AplikacjaTestowa>& c) {
            // fiscorra can be read by name and stays true throughout these tests; restart only
            // leaves a note, so the test process goes on.
            c.member("fiscorra", &AplikacjaTestowa::fiscorra)
                .method("restart", [](AplikacjaTestowa&, Args&) { return journal().push_back("restart"), Value(); });
        });
    }
    KAD_LATER_VIEW(AplikacjaTestowa)
    bool fiscorra = true;
};
// Two custom panels: the first refuses its values, the second takes them; each
// check and each save is noted with the value it was given.
template <bool Right>
class PanelTestowy : public virtual Object {
public:
    static const ClassInfo& later() {
        // The flag makes two separate C++ types, each registered under its own name, so that both
        // panels can stand in one list of entries.
        return later::standIn<PanelTestowy>(Right ? "PanelTak" : "PanelNie", [](ClassBuilder<PanelTestowy>& c) {
            c.method("init", [](PanelTestowy& p, Args&) { return Value(p.self()); })
                .method("restore", [](PanelTestowy& p, Args& a) { return p.value = arg(a, 0), Value(); })
                .method("poprawnie",
                        [](PanelTestowy& p, Args&) {
                            // The value noted is the one restore put in, so a line such as
                            // "PanelNie poprawnie n" also proves that the pending value was handed
                            // over before the check.
                            journal().push_back(std::string(Right ? "PanelTak" : "PanelNie") + " poprawnie " +
                                                p.value.toText());
                            return Value(Right);
                        })
                .method("zapisz",
                        [](PanelTestowy& p, Args&) {
                            // The same form as the note of the check, with another verb, so a save
                            // without a check before it can be seen in the journal.
                            journal().push_back(std::string(Right ? "PanelTak" : "PanelNie") + " zapisz " +
                                                p.value.toText());
                            return Value();
                        })
                .method("destroy", [](PanelTestowy&, Args&) { return Value(); });
        });
    }
    KAD_LATER_VIEW(PanelTestowy)
    Value value;
};

// One line of the window's aMacro: the reference, the pending value, the loaded value. The entry
// counts as changed when the last two differ, as in 5 against 1; with 1 and 1 there is nothing to
// save.
Value entry(const char* reference, const Value& pending, const Value& loaded) {
    return Value(makeArray({Value(reference), pending, loaded}));
}

// Opens the window with the recording menu and outside the network version, and answers its
// questions from a flag instead of showing boxes.
class OknoEdycjiOpcjiTest : public GuiFixture {
protected:
    OknoEdycjiOpcjiTest() {
        set(ClassObject("Siec"), "wersjaSieciowa", Value(false));
        journal().clear();
        // The handler keeps a pointer to this fixture, so it must not outlive it; the destructor
        // takes it off before the members go.
        setMessageHandler([this](const MessageRecord& m) {
            messages.push_back(m.text);
            // One flag answers all questions, read at the time of asking, so a test may change its
            // mind between two calls.
            return Value(answer);
        });
    }
    ~OknoEdycjiOpcjiTest() override {
        setMessageHandler(nullptr);
        set(ClassObject("Siec"), "wersjaSieciowa", Value(false));
    }
    // The value must hold an editor window: the cast is dereferenced without a check.
    static OknoEdycjiOpcji& window(const Value& w) { return *std::dynamic_pointer_cast<OknoEdycjiOpcji>(w.asObject()); }
    static BocznyMenu& menu(const Value& w) {
        return *std::dynamic_pointer_cast<BocznyMenu>(window(w).oMenu.asObject());
    }

    LaterClasses rights;
    // Registered before the test body runs and kept until the fixture goes, so a window opened in
    // a test finds the recording menu.
    ScopedClass menuClass{BocznyMenu::later()};
    std::vector<std::string> messages;
    // Yes unless a test says otherwise.
    bool answer = true;
};

TEST_F(OknoEdycjiOpcjiTest, StworzOpensOneWindowAndAnswersItWhileOpen) {
    const Value first = send(ClassObject("OknoEdycjiOpcji"), "Stworz", Value("Waluty"));
    ASSERT_TRUE(first.isObject());
    EXPECT_EQ(get(first, "title").toText(), "Opcje");
    EXPECT_EQ(menu(first).calls, (std::vector<std::string>{"reload Opcje left", "select Waluty"}));
    EXPECT_EQ(menu(first).parent.asObject(), window(first).oPanel.asObject());

    // The other page name must not reach the menu: the open window is answered as it is, and its
    // list of calls stays at two.
    const Value again = send(ClassObject("OknoEdycjiOpcji"), "Stworz", Value("Poczta e-mail"));
    EXPECT_EQ(again.asObject(), first.asObject());
    EXPECT_EQ(menu(first).calls.size(), 2u) << "the page on show stays";
    EXPECT_TRUE(KontrolaUzytkownikow::asked().empty()) << "no right is asked outside the network version";

    EXPECT_TRUE(send(first, "anuluj").toLogical(false)) << "nothing changed: closes at once";
    EXPECT_TRUE(messages.empty());
    const Value next = send(ClassObject("OknoEdycjiOpcji"), "Stworz");
    // The variable first still holds the closed window, so the new one cannot have been given the
    // same address and the comparison is sound.
    EXPECT_NE(next.asObject(), first.asObject());
    EXPECT_EQ(menu(next).calls, (std::vector<std::string>{"reload Opcje left"})) << "no page name, no page";
    send(next, "destroy");
}

TEST_F(OknoEdycjiOpcjiTest, ARefusedRightInTheNetworkVersionOpensNothing) {
    set(ClassObject("Siec"), "wersjaSieciowa", Value(true));
    const std::string right = "Otworzenie okna \"Opcje\"";
    // The refused text has to match what is asked to the letter, quotation marks included.
    KontrolaUzytkownikow::refused().insert(right);
    // The work area is noted before the attempt, since a refused opening has to leave it as it
    // was.
    const double area = callFunction("Select").toNumber(0);
    const Value w = send(ClassObject("OknoEdycjiOpcji"), "Stworz", Value("Waluty"));
    EXPECT_EQ(KontrolaUzytkownikow::asked(), std::vector<std::string>{right});
    EXPECT_EQ(messages, std::vector<std::string>{"Nie posiadasz wystarczających uprawnień aby skorzystać z opcji:"_cp +
                                                 "\r" + right});
    // Stworz still answers an object, but one without content: no panel, no company table, and it
    // is not kept as the open window.
    EXPECT_FALSE(window(w).oPanel.isObject());
    EXPECT_TRUE(window(w).nFirma.isNil());
    EXPECT_TRUE(OknoEdycjiOpcji::oInstance().isNil());
    EXPECT_EQ(callFunction("Select").toNumber(0), area);

    // The network version stays on, so it is the granted right alone that lets the second attempt
    // through.
    KontrolaUzytkownikow::refused().clear();
    const Value allowed = send(ClassObject("OknoEdycjiOpcji"), "Stworz");
    EXPECT_TRUE(window(allowed).oPanel.isObject());
    send(allowed, "destroy");
    EXPECT_TRUE(OknoEdycjiOpcji::oInstance().isNil());
}

TEST_F(OknoEdycjiOpcjiTest, TheSplitBarStandsBetweenThePanelAndTheDrawingAreaAndMovesOnlyThem) {
    const Value w = send(ClassObject("OknoEdycjiOpcji"), "Stworz");
    OknoEdycjiOpcji& o = window(w);
    const Value area = o.drawingArea();
    const double scale = DpiScale::nScale();
    // The 200 units scale with the display but the bar's 8 pixels do not: at a scale of 1.5 the
    // panel ends at 300 and the drawing area begins at 308.
    EXPECT_EQ(nth(posOf(o.oSplitBar), 1), 200 * scale);
    EXPECT_EQ(nth(extentOf(o.oPanel), 1), 200 * scale);
    EXPECT_EQ(nth(posOf(area), 1), 200 * scale + 8);
    // Panel, bar, drawing area and frame add up to the window's width, so no gap and no overlap is
    // left between them.
    EXPECT_EQ(nth(extentOf(area), 1) + 200 * scale + 8 + o.nFrameSize, nth(o.currentSize(), 1));

    const std::vector<Value> buttonsAt = positionsIn(area);
    ASSERT_EQ(buttonsAt.size(), 2u);
    // The buttons are placed in logical units, so sizes are scaled back before comparing. Two
    // buttons of 100 with a gap of 10 make the 210 that is centred, and the second stands 110
    // after the first.
    const double logicalWidth = nth(DpiScale::Descale(extentOf(area)), 1);
    EXPECT_EQ(nth(DpiScale::Descale(buttonsAt[0]), 1), (logicalWidth - 210) / 2);
    EXPECT_EQ(nth(DpiScale::Descale(buttonsAt[1]), 1) - nth(DpiScale::Descale(buttonsAt[0]), 1), 110);

    const double areaWidth = nth(extentOf(area), 1);
    const Value panelSize = extentOf(o.oPanel);
    auto& bar = *std::dynamic_pointer_cast<XbpSplitbar>(o.oSplitBar.asObject());
    // The press at x = 4 falls inside the bar, which is 8 pixels wide. The first motion stays on
    // the spot; the second goes 50 units to the right.
    bar.lbDown(pairOf(4, 100));
    bar.motion(pairOf(4, 100));
    bar.motion(pairOf(4 + 50 * scale, 100));
    bar.lbUp(pairOf(4 + 50 * scale, 100));
    EXPECT_EQ(nth(extentOf(o.oPanel), 1), nth(panelSize, 1) + 50 * scale);
    // What the panel gains the drawing area loses, so the window keeps its width.
    EXPECT_EQ(nth(extentOf(area), 1), areaWidth - 50 * scale);
    const std::vector<Value> after = positionsIn(area);
    ASSERT_EQ(after.size(), 2u);
    // Positions count from the drawing area's own corner. They stay the same after the drag, so
    // the buttons are not centred again in the narrower area.
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(nth(after[i], 1), nth(buttonsAt[i], 1)) << "the buttons stay";
    send(w, "destroy");
}

TEST_F(OknoEdycjiOpcjiTest, TheCompanyTablesAreOpenedForTheWindowAndClosedWithIt) {
    struct Case {
        const char* program;
        std::vector<std::string> opened;
        std::vector<std::string> closed;
    };
    // The program's name decides which tables are opened: "Kadmoria" gets both, the other name
    // only FIRMA. The numbers are the areas the opener below hands out, from 7 on.
    const Case cases[] = {{"Kadmoria", {"FIRMA 7", "USTAW 8"}, {"7", "8"}},
                          {"Tallivo Biuro", {"FIRMA 7"}, {"7"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        std::vector<std::string> opened, closed;
        // Declared before the functions that use it by reference, so it outlives them at the end
        // of the round.
        double next = 7;
        const std::string program = c.program;
        const ScopedFunction name("NazwaProgramu", [&](Args&) { return Value(program); });
        const ScopedFunction opener("OtworzZbior", [&](Args& a) {
            // The window has to leave the second argument out and pass an explicit false as the
            // third; the fallback of true makes a missing one fail.
            EXPECT_TRUE(arg(a, 1).isNil());
            EXPECT_FALSE(arg(a, 2).toLogical(true));
            opened.push_back(arg(a, 0).toText() + " " + std::to_string(static_cast<int>(next)));
            return Value(next++);
        });
        const ScopedFunction close("ZamknijZbior", [&](Args&) {
            // This function is told no table, so it notes the selected work area. The window must
            // therefore select each of its areas before closing it, or the wrong number would be
            // recorded.
            closed.push_back(std::to_string(static_cast<int>(callFunction("Select").toNumber(0))));
            return Value();
        });
        // Area 3 plays the caller's area. It differs from 7 and 8, so a window that forgets to go
        // back is noticed both after opening and after closing.
        callFunction("DbSelectArea", Value(3));
        const Value w = send(ClassObject("OknoEdycjiOpcji"), "Stworz");
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(callFunction("Select").toNumber(0), 3) << "the caller's work area is selected again";
        send(w, "destroy");
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(callFunction("Select").toNumber(0), 3);
        EXPECT_TRUE(OknoEdycjiOpcji::oInstance().isNil());
    }
}

TEST_F(OknoEdycjiOpcjiTest, MadeWithoutAPageWhileOpenItMakesNothingAndWithAPageItTakesOver) {
    const Value first = send(ClassObject("OknoEdycjiOpcji"), "Stworz");
    // A plain new goes past the check in Stworz, so the constructor itself has to see that a
    // window is open and that no page was asked for.
    const Value shortcut = send(ClassObject("OknoEdycjiOpcji"), "new");
    EXPECT_FALSE(window(shortcut).oPanel.isObject());
    EXPECT_EQ(OknoEdycjiOpcji::oInstance().asObject(), first.asObject());

    // With a page name the constructor builds a second full window, and oInstance moves on to it
    // although the first is still open.
    const Value direct = send(ClassObject("OknoEdycjiOpcji"), "new", Value("Waluty"));
    EXPECT_TRUE(window(direct).oPanel.isObject());
    EXPECT_EQ(OknoEdycjiOpcji::oInstance().asObject(), direct.asObject()) << "a window made directly takes over";
    send(first, "destroy");
    // Closing either window empties oInstance, without asking whether it is the one held there;
    // direct is still open at this point.
    EXPECT_TRUE(OknoEdycjiOpcji::oInstance().isNil()) << "the first one to close clears it";
    send(direct, "destroy");
}

// The options editor's saving: the options object and the application object
// record what is done to them; the pending values are put in directly.
class OknoEdycjiOpcjiZapisTest : public OknoEdycjiOpcjiTest {
protected:
    // The two options begin as 1 and "x", the loaded values in the entries below, so a test can
    // tell a written value from an untouched one.
    OknoEdycjiOpcjiZapisTest() {
        Publics::set("Opcje", send(ClassObject("OpcjeNagrywane"), "new"));
        Publics::set("oApp", send(ClassObject("AplikacjaTestowa"), "new"));
        Publics::set("kadOpcjaA", Value(1));
        Publics::set("kadOpcjaB", Value("x"));
    }
    ~OknoEdycjiOpcjiZapisTest() override {
        // oFirma is set by some of the tests only, so each name is looked for before it is
        // released.
        for (const char* n : {"Opcje", "oApp", "oFirma", "kadOpcjaA", "kadOpcjaB"})
            if (Publics::exists(n)) Publics::release(n);
    }
    // Opens the window without a page and then puts in the two lists that pages would otherwise
    // fill. With no controls on show, the saving works on exactly these entries.
    Value open(std::vector<Value> entries, std::vector<Value> restart = {}) {
        const Value w = send(ClassObject("OknoEdycjiOpcji"), "Stworz");
        window(w).aMacro = Value(makeArray(std::move(entries)));
        window(w).aRestart = Value(makeArray(std::move(restart)));
        return w;
    }
    ScopedClass opcjeClass{OpcjeNagrywane::later()};
    ScopedClass appClass{AplikacjaTestowa::later()};
    ScopedClass panelNie{PanelTestowy<false>::later()};
    ScopedClass panelTak{PanelTestowy<true>::later()};
    // Notes the reopening of the company in the same journal, which lets its place between zapisz
    // and aktualizuj be checked.
    const ScopedFunction wybierz{"WybierzTaFirme", [](Args&) { return journal().push_back("WybierzTaFirme"), Value(); }};
};

TEST_F(OknoEdycjiOpcjiZapisTest, OkWithNothingChangedClosesWithoutAskingAnything) {
    // The panel's pending and loaded values are equal, so nothing in the list counts as changed
    // and neither the check nor the question is reached.
    const Value w = open({entry("kadOpcjaA", Value(1), Value(1)), entry("CUSTOM->PanelNie()", Value("p"), Value("p"))});
    EXPECT_TRUE(send(w, "ok").toLogical(false));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(journal().empty()) << "no panel asked, nothing written";
    EXPECT_TRUE(OknoEdycjiOpcji::oInstance().isNil());
}

TEST_F(OknoEdycjiOpcjiZapisTest, AConfirmedChangeIsWrittenAndTheCompanyOpenedAgain) {
    // Saving reopens the company when one is open, and a value in oFirma stands for that.
    Publics::set("oFirma", Value(1));
    // Two entries are changed and the panel's is not, yet the panel is saved as well. The restart
    // list names kadOpcjaA2, of which the changed kadOpcjaA is only the beginning; names are
    // compared whole, so the short question is asked.
    const Value w = open({entry("kadOpcjaB", Value("a\"b"), Value("x")), entry("kadOpcjaA", Value(5), Value(1)),
                          entry("CUSTOM:PanelTak()", Value("s"), Value("s"))},
                         {Value("kadOpcjaA2")});
    // Divides the journal: whatever the opening might note would stand before this mark.
    journal().push_back("start");
    EXPECT_TRUE(send(w, "ok").toLogical(false));
    EXPECT_EQ(messages, std::vector<std::string>{"Czy chcesz zapisać wprowadzone zmiany?"_cp});
    EXPECT_EQ(Publics::get("kadOpcjaA").toNumber(0), 5);
    // A quotation mark inside the text has to arrive as itself and must not end the value early
    // during the assignment.
    EXPECT_EQ(Publics::get("kadOpcjaB").toText(), "a\"b");
    EXPECT_EQ(journal(), (std::vector<std::string>{"start", "PanelTak zapisz s", "zapisz", "WybierzTaFirme", "aktualizuj"}))
        << "a \"CUSTOM:\" panel is saved unchecked, the company reopened before the window closes";
    EXPECT_TRUE(OknoEdycjiOpcji::oInstance().isNil());
}

TEST_F(OknoEdycjiOpcjiZapisTest, AChangedRestartOptionAsksTheLongQuestionAndRestarts) {
    Publics::set("oFirma", Value(1));
    const Value w = open({entry("kadOpcjaA", Value(5), Value(1))}, {Value("kadOpcjaA")});
    EXPECT_TRUE(send(w, "ok").toLogical(false));
    EXPECT_EQ(messages, std::vector<std::string>{"Po zapisaniu zmian będzie konieczne ponowne uruchomienie programu. Czy chcesz zapisać wprowadzone zmiany i ponownie uruchomić program?"_cp});
    // WybierzTaFirme is absent although oFirma is set: the restart takes the place of reopening
    // the company, and it comes last.
    EXPECT_EQ(journal(), (std::vector<std::string>{"zapisz", "aktualizuj", "restart"}));
}

TEST_F(OknoEdycjiOpcjiZapisTest, NoToTheQuestionOrARefusingPanelKeepsEverything) {
    answer = false;
    const Value w = open({entry("kadOpcjaA", Value(5), Value(1))});
    // A refused question leaves the pending values in the list, so the anuluj that follows still
    // finds a change and asks its own question.
    EXPECT_FALSE(send(w, "ok").toLogical(true));
    EXPECT_FALSE(send(w, "anuluj").toLogical(true));
    EXPECT_EQ(messages, (std::vector<std::string>{"Czy chcesz zapisać wprowadzone zmiany?"_cp,
                                                  "Czy chcesz porzucić wprowadzone zmiany?"_cp}));
    EXPECT_EQ(Publics::get("kadOpcjaA").toNumber(0), 1);
    EXPECT_EQ(OknoEdycjiOpcji::oInstance().asObject(), w.asObject());
    send(w, "destroy");

    answer = true;
    messages.clear();
    // The panels' values are unchanged, but the change of kadOpcjaA sets the saving going, and
    // with it the check of the "CUSTOM->" panels.
    const Value v = open({entry("kadOpcjaA", Value(5), Value(1)), entry("CUSTOM->PanelNie()", Value("n"), Value("n")),
                          entry("CUSTOM->PanelTak()", Value("t"), Value("t"))});
    EXPECT_FALSE(send(v, "ok").toLogical(true));
    EXPECT_EQ(journal(), std::vector<std::string>{"PanelNie poprawnie n"}) << "the second panel is not asked";
    // The panels are checked before the question, so a refusal means that the user is not asked at
    // all.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Publics::get("kadOpcjaA").toNumber(0), 1);
    EXPECT_TRUE(send(v, "anuluj").toLogical(false)) << "yes drops the changes";
    EXPECT_EQ(messages, std::vector<std::string>{"Czy chcesz porzucić wprowadzone zmiany?"_cp});
    EXPECT_TRUE(OknoEdycjiOpcji::oInstance().isNil());
}

TEST_F(OknoEdycjiOpcjiZapisTest, AnUnsupportedTypeStopsTheSaveBeforeAnythingIsWritten) {
    // The entry that can be saved stands first on purpose of the order: kadOpcjaA still reads 1
    // afterwards, so the types of all entries are looked at before the first is written.
    const Value w = open({entry("kadOpcjaA", Value(5), Value(1)), entry("kadOpcjaB", Value(Date::fromYmd(2026, 1, 2)), Value("x"))});
    try {
        send(w, "ok");
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        // The text ends with D, the type letter of a date.
        EXPECT_EQ(e.description, "Nieobsługiwany typ zmiennej do zapisu D"_cp);
    }
    EXPECT_EQ(Publics::get("kadOpcjaA").toNumber(0), 1);
    EXPECT_TRUE(journal().empty()) << "the options file is not saved either";
    // The error left the window open, and it has to be closed for the next test.
    send(w, "destroy");
}

// FIRMA and USTAW as DBF tables of one record, opened for the window by name.
TEST_F(OknoEdycjiOpcjiZapisTest, TableFieldsAreWrittenRecordByRecordAndALockedRecordKeepsTheWindowOpen) {
    TempFolder folder;
    const auto field = [](const char* n, const char* t, double len) {
        // The DBF field description: name, type, length and decimals, which are 0 for all fields
        // here.
        return Value(makeArray({Value(n), Value(t), Value(len), Value(0)}));
    };
    const auto make = [&](const std::string& name, std::vector<Value> fields) {
        const std::string file = (folder.path() / name).string();
        callFunction("DbCreate", Value(file), Value(makeArray(std::move(fields))));
        // The last argument opens the table shared. One record is appended blank, because the
        // window writes into an existing record and adds none.
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(name), Value(true));
        callFunction("DbAppend");
        callFunction("DbCommit");
        callFunction("DbCloseArea");
        return file;
    };
    const std::string firma = make("FIRMA", {field("OSOBA_FAKT", "C", 20), field("EDEKPODK", "L", 1), field("EDEKPODR", "N", 4)});
    const std::string ustaw = make("USTAW", {field("EDEKPODK", "L", 1), field("EDEKPODR", "N", 4)});
    const ScopedFunction opener("OtworzZbior", [&](Args& a) {
        // Opens a new area with the table's name as alias and answers its number, which the window
        // keeps as nFirma for the company's table.
        callFunction("DbUseArea", Value(true), Value(), Value(a[0].toText() == "FIRMA" ? firma : ustaw), a[0],
                     Value(true));
        return callFunction("Select");
    });
    const ScopedFunction closer("ZamknijZbior", [](Args&) { return callFunction("DbCloseArea"); });
    // The clock stands still in 2026, so the year written further down is 2026 - 2 = 2024 whenever
    // the test is run.
    auto clock = std::make_shared<FakeClock>(Date::fromYmd(2026, 12, 28), 0);
    const test::ClockScope stopped(clock);
    // Selects the given area and leaves it selected; code that needs another one has to select it
    // again.
    const auto read = [](const Value& area, const char* name) {
        callFunction("DbSelectArea", area);
        return callFunction("FieldGet", callFunction("FieldPos", Value(name)));
    };

    // Both ways of naming a table field are used, "->" and ":". The entry of USTAW is unchanged,
    // true and true, and is written all the same.
    const Value w = open({entry("FIRMA->OSOBA_FAKT", Value("Nowak"), Value("")),
                          entry("USTAW->EDEKPODK", Value(true), Value(true)), entry("FIRMA:EDEKPODK", Value(true), Value(false))});
    OknoEdycjiOpcji& o = window(w);
    const Value nFirma = o.nFirma;
    // Another workstation holds the settings record.
    callFunction("DbUseArea", Value(true), Value(), Value(ustaw), Value("USTAW2"), Value(true));
    // The same file is open a second time under another alias. Its record lock keeps the window's
    // own area from locking the record, just as a lock from another workstation would.
    ASSERT_TRUE(callFunction("DbRLock").toLogical(false));
    const Value other = callFunction("Select");

    EXPECT_FALSE(send(w, "ok").toLogical(true));
    // Only the last message is looked at, since the question about saving came before it. The text
    // names the field that could not be written.
    EXPECT_EQ(messages.back(), "Nie udało się zapisać wszystkich ustawień, ponieważ dane są zablokowane na innym stanowisku: EDEKPODK. Spróbuj ponownie."_cp);
    // aktualizuj is missing because the window does not close; a save that is incomplete ends
    // after zapisz.
    EXPECT_EQ(journal(), std::vector<std::string>{"zapisz"}) << "the options file is still saved";
    // The field is 20 characters wide and padded with blanks, so only the first five are compared.
    EXPECT_EQ(read(nFirma, "OSOBA_FAKT").toText().substr(0, 5), "Nowak") << "the other entries are written";
    EXPECT_TRUE(read(nFirma, "EDEKPODK").toLogical(false));
    EXPECT_EQ(read(nFirma, "EDEKPODR").toNumber(-1), 0) << "only the settings table's entry sets the year";
    EXPECT_EQ(OknoEdycjiOpcji::oInstance().asObject(), w.asObject());

    // Reading the company's fields has changed the selected area, so the locking area is selected
    // again before its lock is released and it is closed.
    callFunction("DbSelectArea", other);
    callFunction("DbRUnlock");
    callFunction("DbCloseArea");
    EXPECT_TRUE(send(w, "ok").toLogical(false)) << "a second OK writes again";
    EXPECT_TRUE(OknoEdycjiOpcji::oInstance().isNil());
    // The closed window took its tables with it, so the file is opened once more to look at the
    // record.
    callFunction("DbUseArea", Value(true), Value(), Value(ustaw), Value("USTAW"), Value(true));
    // Field 2 of USTAW is EDEKPODR, which no entry named: writing EDEKPODK in this table sets it
    // as well.
    EXPECT_EQ(callFunction("FieldGet", Value(2)).toNumber(0), 2024) << "this year - 2, also when unchanged";
    callFunction("DbCloseArea");
}

// A save that fails after a table field was written, with the company's area
// selected for the write: the caller's work area is selected again.
TEST_F(OknoEdycjiOpcjiZapisTest, AnErrorDuringTheSaveLeavesTheCallersWorkAreaSelected) {
    TempFolder folder;
    const std::string firma = (folder.path() / "FIRMA").string();
    callFunction("DbCreate", Value(firma), Value(makeArray({Value(makeArray({Value("OSOBA_FAKT"), Value("C"), Value(20), Value(0)}))})));
    callFunction("DbUseArea", Value(true), Value(), Value(firma), Value("FIRMA"), Value(true));
    callFunction("DbAppend");
    callFunction("DbCommit");
    callFunction("DbCloseArea");
    // With this name only FIRMA is opened, so no settings table is needed in the folder.
    const ScopedFunction name("NazwaProgramu", [](Args&) { return Value("Tallivo Biuro"); });
    const ScopedFunction opener("OtworzZbior", [&](Args& a) {
        callFunction("DbUseArea", Value(true), Value(), Value(firma), a[0], Value(true));
        return callFunction("Select");
    });
    const ScopedFunction closer("ZamknijZbior", [](Args&) { return callFunction("DbCloseArea"); });
    // An area without a table, chosen away from the one the company's table will get.
    callFunction("DbSelectArea", Value(5));
    // The order matters: the first entry makes the save select the company's area, and the second,
    // a call that cannot be assigned to, then raises while that area is selected.
    const Value w = open({entry("FIRMA->OSOBA_FAKT", Value("Nowak"), Value("")), entry("BrakOpcji()", Value(5), Value(1))});
    const Value nFirma = window(w).nFirma;
    // The table went into area 1 while 5 is selected again. The check after the error depends on
    // the two being different.
    ASSERT_EQ(nFirma.toNumber(0), 1);
    ASSERT_EQ(callFunction("Select").toNumber(0), 5);
    EXPECT_TRUE(guarded([&] { send(w, "ok"); }).has_value()) << "an option that cannot be assigned raises";
    EXPECT_EQ(callFunction("Select").toNumber(0), 5) << "not the company's area the write selected";
    send(w, "destroy");
    EXPECT_EQ(callFunction("Select").toNumber(0), 5);
    // An empty alias shows that destroy closed the company's table even after the failed save.
    EXPECT_EQ(callFunction("Alias", nFirma).toText(), "");
}

}  // namespace
}  // namespace kad::test
