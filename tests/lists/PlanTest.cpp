// The record list window: the refusals at opening (ten windows, the right in
// the network version, the owner's veto), the name and title, the options
// button found through the options menu, the layout of browse, frame and
// corner buttons, the keys, the refresh on focus gain and the close.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/ClassBuilder.h"
#include "tests/lists/ListsFixture.h"
#include "tests/menu/UserRights.h"

namespace kad {
namespace {

// A button frame of a chosen width: where it was put and how often it was bound.
class RamkaTestowa : public virtual Object {
public:
    // Records what the layout does with the frame. The width can be chosen per case because
    // centring depends on it, while the height stays 35.
    static const ClassInfo& later() {
        return later::standIn<RamkaTestowa>("RamkaTestowa", [](ClassBuilder<RamkaTestowa>& c) {
            using R = RamkaTestowa;
            c.method("currentSize", [](R& r, Args&) { return pair(r.width, 35); })
                .method("setPos",
                        [](R& r, Args& a) {
                            r.pos = pairOf(arg(a, 0));
                            return Value();
                        })
                .method("bind", [](R& r, Args&) {
                    ++r.binds;
                    return Value();
                });
        });
    }
    KAD_LATER_VIEW(RamkaTestowa)
    double width = 100;
    // A place the layout does not give, so a frame that was not positioned is recognisable.
    Pair pos{-1, -1};
    int binds = 0;
};

class PlanTest : public ListsTest {
protected:
    // The texts of the message boxes in the order they were shown; an empty list means that the
    // window was refused or opened silently.
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const auto& b : gui.script().messageBoxes()) out.push_back(b.text);
        return out;
    }
    // Gives an already built window the recording frame. The caller must run drawingAreaResize
    // afterwards, since assigning the frame does not place it.
    std::shared_ptr<RamkaTestowa> frame(ListaKontrahentow& w, double width) {
        auto f = std::make_shared<RamkaTestowa>();
        f->width = width;
        w.Ramka = Value(f);
        return f;
    }
    // A button that gives no logical answer counts as hidden.
    static bool shown(const Value& button) { return send(button, "isVisible").toLogical(false); }
    // Reads straight from the settings store the windows write to. The tests take an empty text as
    // nothing stored.
    static std::string storedFor(const std::string& group, const std::string& key) {
        return send(UstawieniaOkna::oINI(), "get", Value(group), Value(key)).toText();
    }
};

TEST_F(PlanTest, TheEleventhWindowIsRefusedWithTheMessageAndTheTenthOpens) {
    auto m = main();
    // Nine ordinary windows plus the list below make ten, the last number allowed.
    for (int i = 0; i < 9; ++i) normal(m, "Okno " + std::to_string(i));
    auto tenth = list();
    EXPECT_TRUE(tenth->lStworzony) << "nine open: the tenth opens";
    EXPECT_TRUE(boxes().empty());

    // The answer is prepared before init, because the box comes up inside that call.
    gui.answerMessageBox(0);
    auto eleventh = std::make_shared<ListaKontrahentow>();
    Args a{Value(), pair(300, 200), Value("Jedenaste")};
    EXPECT_EQ(eleventh->init(a), Value(false));
    EXPECT_FALSE(eleventh->lStworzony);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Maksymalna liczba jednocześnie otwartych okien nie może być większa "
                                                "od dziesięciu. Aby otworzyć to okno, zamknij najpierw inne."_cp});
    // The refused window is not counted: nine ordinary ones and the tenth remain.
    EXPECT_EQ(m->IloscOkien(), 10);
}

TEST_F(PlanTest, TheNetworkVersionAsksTheWindowsRightAndARefusalNamesIt) {
    main();
    // The listed right is the one to be refused; others, such as those for "Towary", are granted.
    test::UserRights rights({"Otworzenie okna \"Kontrahenci\""});
    rights.network(false);

    auto outside = list();
    EXPECT_TRUE(outside->lStworzony);
    EXPECT_TRUE(rights.asked().empty()) << "no right is asked outside the network version";

    rights.network(true);
    gui.answerMessageBox(0);
    auto refused = std::make_shared<ListaKontrahentow>();
    // The right is named after the title up to the carriage return, so "lista" must not appear in
    // the message.
    Args a{Value(), pair(300, 200), Value("Kontrahenci\rlista")};
    EXPECT_EQ(refused->init(a), Value(false));
    EXPECT_EQ(boxes(), std::vector<std::string>{"Nie posiadasz wystarczających uprawnień aby skorzystać z opcji:"_cp +
                                                "\rOtworzenie okna \"Kontrahenci\""});
    // The count comes from the first window. The second was stopped at the right check, which
    // therefore runs before the owner is asked.
    EXPECT_EQ(GlowneOknoListy::asked, 1) << "only the window that got so far asked the owner";

    // A table gives the next window a browse with a column, whose right is then asked along with
    // the others.
    ListaKontrahentow::tabela = table({"Alfa"});
    auto allowed = list("Towary");
    EXPECT_TRUE(allowed->lStworzony);
    // The window's own right, then the browse's column and the frame's buttons, named after the window.
    const auto asked = rights.asked();
    for (const std::string& right : {"Otworzenie okna \"Towary\""_cp, "Wywołanie w oknie \"Towary\" funkcji \"Wartość Nazwa\""_cp,
                                    "Wywołanie w oknie \"Towary\" funkcji \"Nowy\""_cp})
        EXPECT_NE(std::find(asked.begin(), asked.end(), right), asked.end()) << right;
}

TEST_F(PlanTest, TheOwnersVetoStopsTheWindowWithoutAMessage) {
    auto m = main();
    // The owner is the last to be asked, so init has passed the earlier checks when it is refused
    // here.
    GlowneOknoListy::przelacz = false;
    auto w = std::make_shared<ListaKontrahentow>();
    Args a{Value(), pair(300, 200), Value("Kontrahenci")};
    EXPECT_EQ(w->init(a), Value(false));
    EXPECT_FALSE(w->lStworzony);
    EXPECT_EQ(GlowneOknoListy::asked, 1);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(m->IloscOkien(), 0);
}

// The name is cut at the return and trimmed, while the title keeps its spaces and loses just the
// return: "  Kontrahenci  \rlista" gives the name "Kontrahenci" and the title "  Kontrahenci
// lista".
TEST_F(PlanTest, TheNameIsTheTitleUpToItsCarriageReturnAndTheTitleLosesTheReturn) {
    main();
    auto w = list("  Kontrahenci  \rlista");
    EXPECT_EQ(get(Value(w), "nazwaOkna"), Value("Kontrahenci"));
    EXPECT_EQ(w->title, "  Kontrahenci  lista");
    EXPECT_FALSE(w->isVisible()) << "created hidden";
    // No table was set for this list, so it holds no work area, and 0 stands for that.
    EXPECT_EQ(w->WorkSpace, Value(0));
}

// The whole name must occur in the item's text, whatever its case. "KONTRAHENT" is found, but
// "Kontrahenci" is not, because its ending differs from that of the item.
TEST_F(PlanTest, ANameInsideAnOptionsItemInAnyCaseGivesTheOptionsPage) {
    main();
    const struct {
        std::string title;
        bool page;
    } cases[] = {{"KONTRAHENT", true}, {"kontrahentów"_cp, true}, {"Towary", false}, {"Kontrahenci", false}};
    for (const auto& c : cases) {
        auto w = list(c.title);
        EXPECT_EQ(!w->cOpcje.isNil(), c.page) << c.title;
        if (c.page) {
            // What is kept is the window's own name, not the longer text of the item it was found
            // in.
            EXPECT_EQ(w->cOpcje, w->cNazwaOkna) << c.title;
        }
        w->destroy();
    }
}

TEST_F(PlanTest, AnUnreadableOptionsFileOpensWithoutTheButtonAndTheNextWindowReadsAgain) {
    main();
    // Items nested past the menu reader's depth: the whole file is refused.
    std::string deep;
    // Each item bears a matching name, so a reader that used the part read before the refusal
    // would wrongly give the window an options page.
    for (int i = 0; i < 300; ++i) deep += "<Item name=\"Kontrahent\">";
    for (int i = 0; i < 300; ++i) deep += "</Item>";
    options(deep);
    auto w = list("Kontrahent");
    EXPECT_TRUE(w->lStworzony);
    EXPECT_TRUE(w->cOpcje.isNil());
    w->destroy();

    // A failed read must not be remembered as an empty menu: with a readable file in place, the
    // very next window finds its page.
    options("<Item name=\"Ustawienia kontrahentów\"/>");
    auto next = list("Kontrahent");
    EXPECT_EQ(next->cOpcje, Value("Kontrahent"));
}

// The frame starts centred. At 20 or less there is no room for corner buttons; above 20 the help
// button appears, and the options button too if there is a page and the frame still stands above
// 20 after the first shift. Each button shifts the frame 20 left, unless it starts at 80 or more.
// For "Kontrahent" at width 700: (800 - 700) / 2 = 50, then 30, then 10.
TEST_F(PlanTest, TheLayoutPlacesBrowseFrameAndCornerButtons) {
    main();
    ListaKontrahentow::tabela = table({"Alfa", "Beta"});
    ListaKontrahentow::zRamka = false;
    const struct {
        const char* title;
        double width;  // the frame's; centred x = (800 - width) / 2
        double x;
        bool help, options;
    } cases[] = {
        {"Towary", 760, 20, false, false},      // x 20: no corner buttons
        {"Kontrahent", 760, 20, false, false},  // also with an options page
        {"Towary", 700, 30, true, false},       // 50 moves 20 left
        {"Kontrahent", 700, 10, true, true},    // 50: 40 left with an options page
        {"Kontrahent", 740, 10, true, false},   // 30: after the first move no longer above 20
        {"Kontrahent", 680, 20, true, true},    // 60 -> 40 -> 20
        {"Kontrahent", 640, 80, true, true},    // 80 stays centred
        {"Towary", 638, 81, true, false},
    };
    for (const auto& c : cases) {
        auto w = list(c.title, pair(800, 600));
        auto f = frame(*w, c.width);
        // Needed after the frame is swapped, so that the buttons and positions follow the chosen
        // width.
        w->drawingAreaResize();
        EXPECT_EQ(f->pos, Pair(c.x, 5)) << c.title << " " << c.width;
        EXPECT_EQ(shown(w->oPomoc), c.help) << c.title << " " << c.width;
        EXPECT_EQ(shown(w->oOpcje), c.options) << c.title << " " << c.width;
        if (c.help) {
            EXPECT_EQ(pairOf(send(w->oPomoc, "currentPos")), Pair(765, 10));
        }
        if (c.options) {
            EXPECT_EQ(pairOf(send(w->oOpcje, "currentPos")), Pair(740, 10));
        }
        // The browse leaves 5 at each side, 800 - 10 = 790. Below it are 5 and the frame's 35,
        // above it 5 more, so 600 - 40 - 5 = 555.
        EXPECT_EQ(pairOf(send(w->Przegladarka, "currentSize")), Pair(790, 555));
        EXPECT_EQ(pairOf(send(w->Przegladarka, "currentPos")), Pair(5, 40));
        w->destroy();
    }
}

TEST_F(PlanTest, ANewGapLaysTheWindowOutAtOnce) {
    main();
    ListaKontrahentow::tabela = table({"Alfa"});
    auto w = list("Towary", pair(800, 600));
    w->drawingAreaResize();
    // No resize follows, so the setter itself must lay the window out. The height of 535 is 20
    // less than the 555 seen in the layout test.
    w->ustawOdlegloscDlaPlanu(Value(25));
    EXPECT_EQ(pairOf(send(w->Przegladarka, "currentSize")), Pair(790, 535));
}

TEST_F(PlanTest, F10ClosesAndALetterOnTheEmptyAreaReachesTheBrowse) {
    auto m = main();
    ListaKontrahentow::tabela = table({"Alfa", "Beta", "Gamma"});
    auto w = list("Towary", pair(800, 600));
    w->show();
    std::vector<double> reached;
    // Records the key codes that arrive at the browse, so a key passed on twice would show as two
    // entries.
    windowOf(w->Przegladarka)->keyboardSlot = block([&](Args& k) { reached.push_back(arg(k, 0).toNumber()); });
    FocusManager::setFocus(w->area());
    gui.type("g");
    gui.runUntilIdle();
    EXPECT_EQ(FocusManager::focused(), w->Przegladarka) << "the key moved the focus to the browse";
    EXPECT_EQ(reached, std::vector<double>{'g'}) << "and reached it once";

    // The letter moved the focus to the browse, so it is put back on the empty area to try F10
    // from there.
    FocusManager::setFocus(w->area());
    gui.press(key::F10);
    // The test still holds the object after the close, so its state can be read.
    EXPECT_FALSE(w->lStworzony) << "F10 closed the window";
    EXPECT_EQ(m->IloscOkien(), 0);
}

TEST_F(PlanTest, NoRefreshSkipsOneRefreshAndIgnoreRefreshSkipsThemAll) {
    main();
    ListaKontrahentow::tabela = table({"Alfa"});
    ListaKontrahentow::zRamka = false;  // its counting button selects the work area on every bind
    auto w = list();
    int refreshed = 0;
    set(w->Przegladarka, "itemMarked", block([&](Args&) { ++refreshed; }));
    const Value me(w);
    const int own = static_cast<int>(w->WorkSpace.toNumber(0));

    // Moves to another work area, so that it shows whether gaining the focus selects the window's
    // own one again.
    callFunction("DbSelectArea", Value(own + 5));
    send(me, "setInputFocus");
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(callFunction("Select"), Value(own)) << "the focus selects the browse's work area";
    // Works for a single focus gain: the count stays at 1 for the next one and rises to 2 for the
    // one after it.
    w->NoRefresh();
    send(me, "setInputFocus");
    EXPECT_EQ(refreshed, 1) << "skipped once";
    send(me, "setInputFocus");
    EXPECT_EQ(refreshed, 2) << "and only once";

    // Unlike NoRefresh, this flag stays in force until it is changed. It holds back the selection
    // of the work area as well, so the area chosen below remains selected.
    w->ignoreRefresh = true;
    callFunction("DbSelectArea", Value(own + 5));
    send(me, "setInputFocus");
    send(me, "setInputFocus");
    EXPECT_EQ(refreshed, 2);
    EXPECT_EQ(callFunction("Select"), Value(own + 5));
}

TEST_F(PlanTest, DestroyClosesTheWorkAreaStoresThePlacementAndReselectsTheCallersArea) {
    main();
    ListaKontrahentow::tabela = table({"Alfa"});
    auto w = list();
    const Value own = w->WorkSpace;
    const std::string other = table({"Inna"}, "inna");
    // The first argument asks for a new work area, so the window's table stays open beside this
    // one, and this one becomes the caller's area.
    callFunction("DbUseArea", Value(true), Value(), Value(other), Value(), Value(true));
    const Value caller = callFunction("Select");
    send(Value(w), "destroy");
    EXPECT_EQ(w->WorkSpace, Value(0));
    EXPECT_EQ(callFunction("Select"), caller);
    // The closed area is selected again just to ask whether it is in use. The fallback of true
    // makes an answer that is not logical fail the check.
    callFunction("DbSelectArea", own);
    EXPECT_FALSE(callFunction("Used").toLogical(true)) << "the window's work area is closed";
    EXPECT_FALSE(storedFor("ListaKontrahentow", "Wielkość okna"_cp).empty()) << "its size was stored";

    // A window without a table has WorkSpace 0. Its destroy runs with the caller's table selected,
    // and closing the current area regardless would close that table.
    ListaKontrahentow::tabela.clear();
    auto bare = list();
    callFunction("DbSelectArea", caller);
    send(Value(bare), "destroy");
    EXPECT_TRUE(callFunction("Used").toLogical(false)) << "WorkSpace 0 closes nothing";
}

TEST_F(PlanTest, TheAccountingOfficeEditionHasNoPlacementMemoryAndIcon1) {
    main();
    auto plain = std::make_shared<ListaKontrahentow>();
    // The fifth argument is the icon; the ordinary edition keeps the 7 it is given.
    Args a{Value(), pair(300, 200), Value("Kontrahenci"), Value(), Value(7)};
    plain->init(a);
    EXPECT_EQ(plain->icon, Value(7));

    // Switched on after the first window was built, so the two differ by edition; the same icon 7
    // is passed again and replaced by 1.
    app->tallivo = true;
    auto office = std::make_shared<ListaKontrahentow>();
    Args b{Value(), pair(300, 200), Value("Towary"), Value(), Value(7)};
    office->init(b);
    EXPECT_EQ(office->icon, Value(1));
    // Both calls report success though nothing is written, so callers see no error; the store is
    // checked for emptiness after the close, when the size would otherwise be saved.
    EXPECT_EQ(office->zapiszUstawienia(), Value(true));
    EXPECT_EQ(office->odczytajUstawienia(), Value(true));
    office->destroy();
    EXPECT_TRUE(storedFor("ListaKontrahentow", "Wielkość okna"_cp).empty());
    app->tallivo = false;
}

// Looks the classes up by name at run time, which works just for registered ones, and checks
// inheritance through the class objects instead of the C++ types.
TEST_F(PlanTest, TheClassesRegisterByNameAndTheHostListsTheMixinsAsParents) {
    for (const char* name : {"Plan", "PlanZaznaczanie", "PlanNumeracja", "PlanPodwojny", "WydrukPrzegladarki"})
        EXPECT_TRUE(ClassObject(name).isObject()) << name;
    EXPECT_TRUE(isDerivedFrom(ClassObject("PlanPodwojny"), Value("Plan")));
    const Value host = ClassObject("ListaKontrahentow");
    for (const char* parent : {"Plan", "PlanZaznaczanie", "PlanNumeracja", "OknoNormalne"})
        EXPECT_TRUE(isDerivedFrom(host, Value(parent))) << parent;
}

}  // namespace
}  // namespace kad
