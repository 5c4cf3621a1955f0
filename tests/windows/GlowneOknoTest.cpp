// The main window: opening in its remembered placement or maximised, the exit
// question, what destroy stores, the barcode event and the pointer of the
// whole tree, the title-bar hit test, the window menu and the arranging of
// the child windows, the side panel with its splitter, and the warning bar.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/XbpSplitbar.h"
#include "core/UstawieniaOkna.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/gui/XbpStatic.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/text/Literal.h"
#include "tests/windows/MainWindowFixture.h"

namespace kad {

// Registered by name so that tests can build it through ClassObject; with GlowneOkno as its
// parent, the messages sent below reach the main window's methods.
KAD_REGISTER(GlowneOknoHosta, "GlowneOknoHosta") { c.parents<GlowneOkno>(); }

namespace {

// The event that the tests look for in the host's recorded events after the exit question is
// answered with yes.
constexpr int64_t kExit = 134217732;
constexpr int kYes = 6, kNo = 7;

// A static whose pointer cannot be set.
class Uparty : public XbpStatic {
public:
    static const ClassInfo& later() {
        return later::standIn<Uparty, XbpStatic>("Uparty", [](ClassBuilder<Uparty>& c) {
            // Raises an error where the base class would set the pointer, so a walk over the
            // controls that sets each one's pointer fails in the middle.
            c.method("setPointer", [](Uparty&, Args&) -> Value { raiseError(EG_ARG, "nie"); });
        });
    }
    KAD_LATER_VIEW(Uparty)
};

class GlowneOknoTest : public MainWindowFixture {
protected:
    // In these tests 1 is a minimised window, 2 a maximised one and 3 a normal one.
    static int frameState(const std::shared_ptr<XbpDialog>& w) { return w->getFrameState(); }
    static bool has(const std::vector<int64_t>& events, int64_t code) {
        return std::find(events.begin(), events.end(), code) != events.end();
    }
};

TEST_F(GlowneOknoTest, ItOpensCentredWithItsInitialSizeAsTheMinimumAndTakesTheInterfaceFont) {
    set(opcje, "czcionka", Value("Tahoma, 10"));
    const Value w = send(ClassObject("GlowneOknoHosta"), "new");
    EXPECT_EQ(pairOf(send(w, "currentSize")), Pair(800, 600));
    // On the 1920 by 1080 screen this is (560, 240), the same space on opposite sides.
    EXPECT_EQ(pairOf(send(w, "currentPos")), Pair((1920 - 800) / 2, (1080 - 600) / 2));
    EXPECT_EQ(pairOf(get(w, "minSize")), Pair(800, 600));
    const Value font = send(opcje, "font");
    ASSERT_TRUE(font.isObject());
    EXPECT_EQ(get(font, "familyName"), Value("Tahoma"));
    EXPECT_EQ(get(ClassObject("DpiScale"), "cFont"), get(font, "familyName"));
    EXPECT_EQ(get(ClassObject("DpiScale"), "nFont"), get(font, "nominalPointSize"));

    screen(144);
    const Value scaled = send(ClassObject("GlowneOknoHosta"), "new");
    // 144 dots per inch is one and a half times the usual 96, so 800 by 600 becomes 1200 by 900.
    EXPECT_EQ(pairOf(get(scaled, "minSize")), Pair(1200, 900)) << "device pixels";
}

TEST_F(GlowneOknoTest, WithThePlacementOptionOffTheFirstShowMaximisesAndOnlyTheLastHiddenStateCounts) {
    rememberPlacement(false);
    auto main = mainWindow(false);
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(main->menusBuilt, 1);
    EXPECT_TRUE(main->hiddenWhileBuilt);
    EXPECT_TRUE(same(FocusManager::appWindow(), main)) << "the application window after create";
    send(Value(main), "show");
    // No state was asked for while the window was hidden, so the first show maximises it.
    EXPECT_EQ(frameState(main), 2);

    send(Value(main), "destroy");
    auto again = mainWindow(false);
    // Two states are asked for before the window is shown. The later one must win over the earlier
    // one, and also over the maximising that show would do by itself.
    send(Value(again), "setFrameState", Value(1));
    send(Value(again), "setFrameState", Value(3));
    EXPECT_EQ(frameState(again), 3);
    send(Value(again), "show");
    EXPECT_EQ(frameState(again), 3) << "only the last state asked for while hidden";
    EXPECT_EQ(again->menusBuilt, 1);
    EXPECT_EQ(gui.focused(), again);
}

TEST_F(GlowneOknoTest, WithThePlacementOptionOnItKeepsItsPlaceUntilAStoredMaximisedFlagAppliesAtShow) {
    rememberPlacement(true);
    auto fresh = mainWindow();
    EXPECT_EQ(frameState(fresh), 3);
    EXPECT_EQ(pairOf(fresh->currentSize()), Pair(800, 600));
    EXPECT_EQ(pairOf(fresh->currentPos()), Pair(560, 240));
    send(Value(fresh), "destroy");
    Publics::release("GOkno");

    // Written only after the first window is destroyed, because with the option on destroy stores
    // its own placement in the same layout.
    storeLayout("Zmaksymalizowane", "tak");
    auto hidden = mainWindow(false);
    EXPECT_EQ(frameState(hidden), 3) << "remembered, not applied, while hidden";
    send(Value(hidden), "show");
    // The flag was read when the window was built but takes effect only here, so the state goes
    // from 3 to 2 at show.
    EXPECT_EQ(frameState(hidden), 2);
}

TEST_F(GlowneOknoTest, TheCloseBoxAsksAndOnlyYesPostsTheEnd) {
    auto main = mainWindow();
    // The answer has to be set before the box is closed, since the question is asked while
    // closeWindow runs.
    gui.answerMessageBox(kNo);
    gui.closeWindow(main);
    EXPECT_FALSE(has(main->events, kExit));
    EXPECT_TRUE(main->isVisible());
    gui.answerMessageBox(kYes);
    gui.closeWindow(main);
    EXPECT_TRUE(has(main->events, kExit));
    const auto boxes = gui.script().messageBoxes();
    // One question for each click on the close box, and none from the end itself.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Czy naprawdę chcesz wyjść z programu?"_cp);
}

TEST_F(GlowneOknoTest, DestroyStoresThePanelWidthAlwaysAndThePlacementOnlyByOption) {
    rememberPlacement(false);
    auto main = mainWindow();
    send(Value(main), "destroy");
    EXPECT_EQ(stored("SzerokoscPanelu"), "200") << "no panel: the width read at start-up";
    EXPECT_EQ(stored("Pozycja okna"), "");
    // A value different from the 200 just stored, so that a second destroy which still wrote would
    // be noticed.
    storeLayout("SzerokoscPanelu", "230");
    send(Value(main), "destroy");  // no longer created: nothing
    EXPECT_EQ(stored("SzerokoscPanelu"), "230");

    rememberPlacement(true);
    // This window reads the 230 at start-up and has no panel either, so its destroy writes 230
    // back together with the position.
    auto placed = mainWindow();
    placed->setPos(Point{40, 30});
    send(Value(placed), "destroy");
    EXPECT_EQ(stored("Pozycja okna"), "40,30");
    EXPECT_EQ(stored("SzerokoscPanelu"), "230");
}

TEST_F(GlowneOknoTest, TheLayoutMemoryAlwaysStoresTheMainWindowsSizeAndPosition) {
    auto main = mainWindow();
    send(Value(main), "setFrameState", Value(3));
    main->maxButton = false;  // any other fixed window would keep its position only
    main->setPos(Point{40, 30});
    // Called directly and not through destroy, so the option for the placement plays no part in
    // what is stored.
    send(ClassObject("UstawieniaOkna"), "zapisz", Value(main), Value("GlowneOknoProgramu"));
    EXPECT_EQ(stored("Wielkość okna"_cp), "800,600");
    EXPECT_EQ(stored("Pozycja okna"), "40,30");
}

TEST_F(GlowneOknoTest, ABarcodeStopsAtTheMainWindowAndThePointerReachesTheWholeTree) {
    auto main = mainWindow();
    EXPECT_TRUE(same(send(Value(main), "handleEvent", Value(134217734), Value("590123"), Value()), main))
        << "the base handler would answer NIL";

    auto first = normal(main, "Kontrahenci");
    auto inner = part<XbpStatic>(first, {10, 10}, {50, 20});
    ScopedClass stubborn(Uparty::later());
    auto refusing = part<Uparty>(main->area(), {400, 10}, {50, 20});
    // Created after the refusing control, so the walk would come to it last. It has no pointer
    // afterwards because the error stops the walk before it.
    auto after = part<XbpStatic>(main->area(), {500, 10}, {50, 20});
    // The answer is true although one control raised an error on the way.
    EXPECT_EQ(send(Value(main), "setPointer", Value(), Value(5), Value(2)), Value(true));
    // The pointer is kept as an array whose second element is the second argument of setPointer.
    EXPECT_EQ(main->pointer().asArray()->get(2), Value(5));
    EXPECT_EQ(inner->pointer().asArray()->get(2), Value(5)) << "depth first, the window's own controls too";
    EXPECT_TRUE(after->pointer().isNil()) << "the error ends the walk silently";
}

TEST_F(GlowneOknoTest, TheTitleBarHitTestFindsTheThreeButtonsByTheirEdges) {
    auto main = mainWindow();
    send(Value(main), "setFrameState", Value(3));
    main->setPos(Point{100, 200});
    EXPECT_FALSE(IsWindows10()) << "so agument installed nothing";
    Screen::setSystemMetric(30, 36);  // a title-bar button, as Windows gives it
    Screen::setSystemMetric(31, 22);
    const double w = 50;  // the button width, whatever the system says, at system scale 1
    // Window positions count y from the bottom of the desktop but the message counts it from the
    // top, so press needs the height to convert.
    const int deskH = Desktop::instance()->size().h;
    // The press x from the window's left edge and dy below its top, in screen
    // coordinates (y downward) packed as the message carries them.
    auto press = [&](double fromRight, double dy) {
        // Read again for each press, because the press before may have maximised or restored the
        // window and so moved its edges.
        const Point at = main->pos();
        const Size outer = main->size();
        const int sx = static_cast<int>(at.x + outer.w - fromRight);
        const int sy = static_cast<int>(deskH - (at.y + outer.h) + dy);
        // The low 16 bits carry x and the next 16 carry y. An 800 by 600 window at (100, 200) on a
        // desktop 1080 high, pressed 50 from the right and 2 below the top, gives x = 850 and y =
        // 280 + 2 = 282, packed as 282 * 65536 + 850 = 18482002. The shift is done unsigned, so a
        // negative y cannot overflow it.
        const double lParam = static_cast<double>((static_cast<uint32_t>(sy & 0xFFFF) << 16) | (sx & 0xFFFF));
        send(Value(main), "WndProc", Value(1), Value(161), Value(0), Value(lParam));
    };
    struct Case {
        const char* name;
        double fromRight, dy;
        int questions;  // exit questions asked so far
        int state;      // frame state afterwards
    };
    // The order matters, since each row starts in the state the row before has left: the second
    // press at 2w restores only because the first one maximised. The left edge belongs to its
    // button, so 150 from the right minimises while 151 does nothing. Minimising comes last
    // because the rows before it need the window open.
    const std::vector<Case> cases{
        {"exactly W - w closes", w, 2, 1, 3},
        {"exactly W - 2w maximises", 2 * w, 2, 1, 2},
        {"and restores", 2 * w, 2, 1, 3},
        {"left of W - 3w nothing", 3 * w + 1, 2, 1, 3},
        {"below the band nothing", w / 2, 200, 1, 3},
        {"W - 3w minimises", 3 * w, 2, 1, 1},
    };
    // With no as the answer the close button only asks, and the window is still there for the
    // other rows.
    gui.answerMessageBox(kNo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(c.fromRight, c.dy);
        EXPECT_EQ(static_cast<int>(gui.script().messageBoxes().size()), c.questions);
        EXPECT_EQ(frameState(main), c.state);
    }
    send(Value(main), "WndProc", Value(1), Value(160), Value(0), Value(0));
    EXPECT_EQ(gui.script().messageBoxes().size(), 1u) << "other messages are ignored";
}

TEST_F(GlowneOknoTest, WithoutAWindowMenuTheMenuOperationsDoNothing) {
    // A static switch that is read while the window is being built, so it has to be set before
    // mainWindow.
    GlowneOknoHosta::withMenu = false;
    auto main = mainWindow();
    normal(main, "Kontrahenci");
    EXPECT_EQ(main->OstatniaPozycjaMenuOkien(), 1);
    send(Value(main), "OdswiezMenu");
    send(Value(main), "OdswiezZaznaczenia", Value());
    main->UsunStareMenuOkien();
    EXPECT_TRUE(main->MenuOkno.isNil());
    // The count comes from the child windows and not from the menu, so it is right without one.
    EXPECT_EQ(send(Value(main), "IloscOkien"), Value(1));
}

TEST_F(GlowneOknoTest, AMenuWithoutASeparatorIsAllWindowList) {
    GlowneOknoHosta::withMenu = false;
    auto main = mainWindow();
    auto menu = std::make_shared<XbpMenu>();
    Args a{main->MenuBar()};
    menu->create(a);
    // With no separator to mark where the list begins, everything in the menu counts as window
    // list. The two old entries must therefore vanish when the first window is listed.
    menu->addItem(Value(makeArray({Value("Stare"), Value()})));
    menu->addItem(Value(makeArray({Value("Starsze"), Value()})));
    main->MenuOkno = Value(menu);
    normal(main, "Plan[2]");
    normal(main, "Faktury");
    // The title is cut at the bracket, so "Plan[2]" is listed as "Plan".
    EXPECT_EQ(listed(main), (std::vector<std::string>{"Plan", "Faktury"}));
    EXPECT_EQ(menu->numItems(), 2);
}

TEST_F(GlowneOknoTest, TheWindowListSkipsOtherChildrenAndItsItemsActivateTheirWindows) {
    auto main = mainWindow();
    part<XbpStatic>(main->area(), {700, 10}, {40, 20});  // not a window
    auto first = normal(main, "Kontrahenci [1]", pair(10, 10));
    auto second = normal(main, "Plan[2]", pair(340, 10));
    // Only the part from the bracket on is dropped; the blank before it stays in "Kontrahenci ".
    // The static control in the client area gets no entry.
    EXPECT_EQ(listed(main), (std::vector<std::string>{"Kontrahenci ", "Plan"}));
    auto menu = menuOf(main);
    const int p = main->OstatniaPozycjaMenuOkien();
    // The list starts at item 6, so the first window is item 6 and the second item 7.
    EXPECT_EQ(p, 6);

    // Minimised first, so that choosing its entry has to restore the window as well as activate
    // it.
    send(Value(second), "setFrameState", Value(1));
    EXPECT_TRUE(gui.chooseMenuItem(menu, p + 1));
    EXPECT_EQ(frameState(second), 3) << "a minimised window comes back normal";
    EXPECT_EQ(gui.focused(), second);
    EXPECT_TRUE(checked(menu, p + 1));
    EXPECT_FALSE(checked(menu, p));

    gui.click(part<XbpSLE>(first, {10, 10}, {80, 20}));  // the user clicks into a field of the first
    EXPECT_TRUE(same(FocusManager::appWindow(), first));
    // The check mark follows the active window even when it was changed by a click and not through
    // the menu.
    EXPECT_TRUE(checked(menu, p));
    EXPECT_FALSE(checked(menu, p + 1));
}

TEST_F(GlowneOknoTest, CascadeMovesTheNormalWindowsTwentyApartAndLeavesTheMinimisedOne) {
    auto main = mainWindow();
    std::vector<std::shared_ptr<OknoNormalne>> windows;
    for (const char* t : {"A", "B", "C", "D"}) windows.push_back(normal(main, t, pair(300, 100), pair(200, 100)));
    send(Value(windows[1]), "setFrameState", Value(1));
    // Taken after minimising, as that may move the window; the cascade must then leave it at this
    // place.
    const Pair minimisedAt = pairOf(windows[1]->currentPos());
    send(Value(main), "Kaskaduj");
    const double hc = pairOf(main->drawingAreaCurrentSize()).second;
    // Counts only the windows that are arranged, so the minimised one leaves no gap: A, C and D
    // get steps 0, 1 and 2, and D stands at x = 40, not 60.
    int n = 0;
    for (std::size_t i : {0u, 2u, 3u}) {
        const Pair size = pairOf(windows[i]->currentSize());
        // y is the window's lower edge counted from the bottom, so its height is taken off as
        // well. In an area 500 high, a window of height 100 at step 2 stands at 500 - 40 - 100 =
        // 360.
        EXPECT_EQ(pairOf(windows[i]->currentPos()), Pair(n * 20, hc - n * 20 - size.second)) << i;
        ++n;
    }
    EXPECT_EQ(pairOf(windows[1]->currentPos()), minimisedAt);
}

// Resizing the main window leaves an open window where it was from the
// client area's top, as the desktop does; the panel, the splitter and the
// client area are the main window's own to place.
TEST_F(GlowneOknoTest, AWindowInTheClientAreaKeepsItsPlaceFromTheTopWhenTheMainWindowIsResized) {
    auto main = mainWindow();
    send(Value(main), "setFrameState", Value(3));
    main->initSplitBar();
    auto w = normal(main, "Kontrahenci", pair(40, 100), pair(300, 200));
    auto area = main->area();
    // The distance from the top of the area down to the window's lower edge. With an area 500 high
    // and y = 100 it is 400, so when the area grows to 700 the window has to move to y = 300.
    const int fromTop = area->size().h - w->pos().y;
    const Point areaAt = area->pos();
    // Larger, smaller and larger again, so an error that builds up from one resize to the next
    // would show.
    for (const Size s : {Size{1000, 800}, Size{900, 650}, Size{1100, 900}}) {
        main->setSize(s);
        gui.runUntilIdle();
        EXPECT_EQ(area->size().h - w->pos().y, fromTop) << s.h;
        EXPECT_EQ(w->pos().x, 40);
        EXPECT_EQ(area->pos(), areaAt);
        EXPECT_EQ(windowOf(main->oPanel)->pos().y, areaAt.y);
        EXPECT_EQ(windowOf(main->oPanel)->size().h, area->size().h);
    }
}

TEST_F(GlowneOknoTest, AWindowReachingPastTheClientAreaBringsScrollBarsThatMoveTheWindows) {
    auto main = mainWindow();
    send(Value(main), "setFrameState", Value(3));
    main->initSplitBar();
    auto area = main->area();
    // Taken before any bar is shown; the ranges and places below are worked out from this full
    // size.
    const Size view = area->size();
    const auto shown = [](const std::shared_ptr<XbpScrollBar>& b) { return b && b->isVisible(); };
    auto w = normal(main, "Kontrahenci", pair(10, 10), pair(300, 200));
    gui.runUntilIdle();
    EXPECT_FALSE(shown(area->horizontalBar()) || shown(area->verticalBar())) << "everything fits";

    // 50 wider and 100 taller than the area, 10 from its left and top edges.
    w->setPosAndSize({10, -110}, {view.w + 50, view.h + 100});
    gui.runUntilIdle();
    auto h = area->horizontalBar();
    auto v = area->verticalBar();
    ASSERT_TRUE(shown(h) && shown(v));
    const int across = Screen::systemMetric(2), tall = Screen::systemMetric(3);
    EXPECT_EQ(h->pos(), (Point{0, 0}));
    // The horizontal bar ends where the vertical one begins and the vertical one stands on top of
    // it, so they do not overlap in the corner.
    EXPECT_EQ(h->size(), (Size{view.w - across, tall}));
    EXPECT_EQ(v->pos(), (Point{view.w - across, tall}));
    EXPECT_EQ(v->size(), (Size{across, view.h - tall}));
    // The ranges run to the child's far edges, the bars taking their own room.
    EXPECT_EQ(h->rangeHigh(), 60 + across);
    // Its lower edge is 110 below the area, and the horizontal bar covers another tall rows.
    EXPECT_EQ(v->rangeHigh(), 110 + tall);
    EXPECT_EQ(h->getData(), 0);
    EXPECT_EQ(v->getData(), 0);
    // The bars are placed in the same area as the windows, so they must stand above them to stay
    // visible and clickable.
    EXPECT_GT(h->zOrder(), w->zOrder());
    EXPECT_EQ(main->IloscOkien(), 1) << "the bars are no windows of the list";

    // The arrows, clicked where a person clicks, scroll the window a line.
    const Point vAt = v->screenOrigin(), hAt = h->screenOrigin();
    gui.clickAt({vAt.x + across / 2, vAt.y + 2});
    gui.clickAt({hAt.x + h->size().w - 2, hAt.y + tall / 2});
    gui.runUntilIdle();
    EXPECT_EQ(v->getData(), 16);
    EXPECT_EQ(h->getData(), 16);
    // Scrolling right moves the window left, from 10 to -6. Scrolling down moves it up, and as y
    // grows upward that is from -110 to -94.
    EXPECT_EQ(w->pos(), (Point{10 - 16, -110 + 16}));
    // Paging stops where the window's bottom meets the bar.
    // Just above the lower arrow, below the thumb.
    gui.clickAt({vAt.x + across / 2, vAt.y + v->arrowLength()});
    gui.runUntilIdle();
    EXPECT_EQ(v->getData(), 110 + tall);
    // A full scroll of 110 + tall lifts the window from -110 to tall, which is the upper edge of
    // the horizontal bar.
    EXPECT_EQ(w->pos().y, tall);

    // Room enough again: the bars go and the window is back in its place.
    main->setSize({main->size().w + 200, main->size().h + 200});
    gui.runUntilIdle();
    EXPECT_FALSE(shown(h) || shown(v));
    EXPECT_EQ(w->pos().x, 10);
    // The window's top is 10 below the area's top again, as before the scrolling. Growing by 200
    // is enough for the 50 and 100 that stuck out.
    EXPECT_EQ(area->size().h - (w->pos().y + w->size().h), 10);
}

TEST_F(GlowneOknoTest, SideBySideSharesTheWidthAmongTheNormalWindows) {
    auto main = mainWindow();
    send(Value(main), "setFrameState", Value(3));
    // The additions are the frame and the title bar, which leave a client area 900 wide; that
    // divides evenly by three windows. The ASSERT below checks this before the shares are
    // compared.
    main->setSize(Size{900 + 16, 600 + 31 + 8});
    const Pair area = pairOf(main->drawingAreaCurrentSize());
    ASSERT_EQ(area.first, 900);
    std::vector<std::shared_ptr<OknoNormalne>> windows;
    for (const char* t : {"A", "B", "C"}) windows.push_back(normal(main, t, pair(50, 50), pair(200, 100)));
    send(Value(main), "UlozObokSiebie");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pairOf(windows[i]->currentPos()), Pair(300 * i, 0));
        EXPECT_EQ(pairOf(windows[i]->currentSize()), Pair(300, area.second));
    }
    // With no normal window left there is nothing to share the width among, so the second call has
    // to cope with a count of zero and move nothing.
    for (auto& w : windows) send(Value(w), "setFrameState", Value(1));
    const Pair before = pairOf(windows[0]->currentPos());
    send(Value(main), "UlozObokSiebie");
    EXPECT_EQ(pairOf(windows[0]->currentPos()), before);
}

TEST_F(GlowneOknoTest, ClosingAllPostsACloseToEachAndLeavesTheMainWindowInCharge) {
    auto main = mainWindow();
    EXPECT_EQ(send(Value(main), "ZnormalizowaneOkna"), Value(true)) << "no windows";
    auto a = normal(main, "A");
    auto b = normal(main, "B", pair(350, 10));
    EXPECT_EQ(send(Value(main), "ZnormalizowaneOkna"), Value(true));
    // One maximised window is enough to turn the answer to false, while having no windows at all
    // counts as true.
    send(Value(b), "setFrameState", Value(2));
    EXPECT_EQ(send(Value(main), "ZnormalizowaneOkna"), Value(false));
    EXPECT_TRUE(send(Value(main), "znajdz", ClassObject("OknoModalne")).isNil());
    // Looks a window up by its class: NIL when there is none, and the first one made when several
    // fit.
    EXPECT_TRUE(same(send(Value(main), "znajdz", ClassObject("OknoNormalne")), a));

    send(Value(main), "ZamknijOkna");
    EXPECT_TRUE(same(FocusManager::appWindow(), main));
    // A status of 1 means that the window still exists. The close is only posted, so it disappears
    // when the queue is worked off below.
    EXPECT_EQ(a->status(), 1) << "closed by the posted events, not at once";
    gui.runUntilIdle();
    EXPECT_EQ(a->status(), 0);
    EXPECT_EQ(b->status(), 0);
    EXPECT_EQ(send(Value(main), "IloscOkien"), Value(0));
    EXPECT_TRUE(listed(main).empty());
    EXPECT_FALSE(menuOf(main)->isItemEnabled(Value(1)));
}

// The side panel --------------------------------------------------------------

TEST_F(GlowneOknoTest, AMissingZeroOrNegativeStoredWidthGivesTwoHundred) {
    // An empty entry, a zero, a negative number and a text that is no number must all lead to the
    // same default.
    for (const char* value : {"", "0", "-40", "abc"}) {
        SCOPED_TRACE(value);
        storeLayout("SzerokoscPanelu", value);
        EXPECT_EQ(send(ClassObject("GlowneOkno"), "PobierzSzerokoscPaneluZIni"), Value(200));
    }
    storeLayout("SzerokoscPanelu", "250");
    EXPECT_EQ(send(ClassObject("GlowneOkno"), "PobierzSzerokoscPaneluZIni"), Value(250));
}

TEST_F(GlowneOknoTest, ThePanelTheSplitterAndTheClientAreaStandSideBySideAtTheScale) {
    screen(144);
    storeLayout("SzerokoscPanelu", "250");
    auto main = mainWindow();
    // Taken before the panel exists, to show below that the client area gives up exactly the width
    // of the panel and the splitter.
    const Size before = main->area()->size();
    main->initSplitBar();
    // The stored width does not depend on the scale: 250 at one and a half times is 375 on this
    // screen.
    EXPECT_EQ(windowOf(main->oPanel)->size().w, 375);
    EXPECT_EQ(inClient(main, main->oPanel), (Point{0, 0}));
    EXPECT_EQ(inClient(main, main->oSplitBar), (Point{375, 0}));
    // 375 for the panel and 8 for the splitter.
    EXPECT_EQ(inClient(main, main->drawingArea()), (Point{383, 0}));
    EXPECT_EQ(main->area()->size().w, before.w - 383);
    EXPECT_EQ(windowOf(main->oPanel)->colorBG(), Value(GraMakeRGBColor(144, 158, 194)));
    auto bar = std::dynamic_pointer_cast<XbpSplitbar>(main->oSplitBar.asObject());
    EXPECT_FALSE(bar->Liveredraw);
    EXPECT_EQ(bar->Orientation, 1);

    auto menu = std::dynamic_pointer_cast<mainwindow::Menu>(main->oMenu.asObject());
    ASSERT_TRUE(menu);
    EXPECT_TRUE(same(menu->parent, main->oPanel.asObject()));
    EXPECT_FALSE(menu->ShowCompanySection);

    // 75 to the left takes the panel from 375 to 300, and the client area then begins at 300 + 8 =
    // 308.
    gui.drag(bar, {4, 100}, {4 - 75, 100});  // the panel to 300 device pixels
    EXPECT_EQ(windowOf(main->oPanel)->size().w, 300);
    EXPECT_EQ(inClient(main, main->drawingArea()), (Point{308, 0}));
    ASSERT_FALSE(menu->sizes.empty()) << "the side menu follows the panel";
    EXPECT_EQ(pairOf(menu->sizes.back()).first, 300);
    send(Value(main), "destroy");
    // Turned back to the unscaled width before it is stored, 300 / 1.5 = 200. Storing 300 would
    // make the panel grow at each start.
    EXPECT_EQ(stored("SzerokoscPanelu"), "200");
}

TEST_F(GlowneOknoTest, SettingThePanelWidthMovesOnlyTheClientArea) {
    auto main = mainWindow();
    main->initSplitBar();
    const Point at = inClient(main, main->drawingArea());
    const Size size = main->area()->size();
    // Neither a width of 0 nor the width the panel already has may move anything.
    send(Value(main), "UstawSzerokoscPanelu", Value(0));
    send(Value(main), "UstawSzerokoscPanelu", Value(200));
    EXPECT_EQ(inClient(main, main->drawingArea()), at);
    send(Value(main), "UstawSzerokoscPanelu", Value(150));
    // 150 plus the splitter's 8. The panel and the size of the client area stay as they were,
    // because this method only places the client area.
    EXPECT_EQ(inClient(main, main->drawingArea()), (Point{158, 0}));
    EXPECT_EQ(main->area()->size(), size);
    EXPECT_EQ(windowOf(main->oPanel)->size().w, 200);
}

TEST_F(GlowneOknoTest, TheCompanySectionIsOnInTheNetworkVersionOrTheEdition) {
    struct Case {
        bool network, fiscorra, on;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        SCOPED_TRACE(std::to_string(c.network) + std::to_string(c.fiscorra));
        set(ClassObject("Siec"), "wersjaSieciowa", Value(c.network));
        app->fiscorra = c.fiscorra;
        auto main = mainWindow();
        main->initSplitBar();
        EXPECT_EQ(get(main->oMenu, "ShowCompanySection"), Value(c.on));
        // Each case builds its own main window, since the setting is read when the side menu is
        // made; the old window and its public have to go first.
        send(Value(main), "destroy");
        Publics::release("GOkno");
    }
}

// The warning bar ---------------------------------------------------------------

class InformacjaTest : public GlowneOknoTest {
protected:
    // The warnings are shown only with this on; the test of a single bar turns it off to see the
    // bar go.
    InformacjaTest() { app->fiscorra = true; }
    std::string barText(const std::shared_ptr<GlowneOkno>& main) { return main->cInformacja.toText(); }
    std::shared_ptr<XbpWindow> barButton(const std::shared_ptr<GlowneOkno>& main) {
        // Found by class and caption. It is null when the bar has no button, and the tests use it
        // as a yes or no.
        return gui.find(windowOf(main->oInformacja), "ProstyPrzycisk", "Zmień"_cp);
    }
};

TEST_F(InformacjaTest, TheYearWarningBeatsTheMonthWarningAndCarriesTheChangeButton) {
    mainwindow::DaneRoczne::newest() = false;
    // A month that is never the current one: May gives 5 + 1 = 6, and December gives 12 % 12 + 1 =
    // 1. Both warnings are therefore due at once, and only the one about the year may be shown.
    Publics::set("MiesiacKsiegowy", Value(Today().month() % 12 + 1));
    option("informujONieaktualnymMiesiacuKsiegowym", true);
    auto main = mainWindow();
    send(Value(main), "setTitle", Value("Kadmoria"));
    EXPECT_EQ(barText(main),
              "Ostrzeżenie: Obecnie ustawiony rok księgowy nie jest najnowszym rokiem księgowym utworzonym w programie 2025"_cp);
    EXPECT_EQ(main->nInformacjaKolor, Value(GraMakeRGBColor(240, 173, 78)));
    auto label = gui.find(windowOf(main->oInformacja), "Napis", barText(main));
    auto button = barButton(main);
    ASSERT_TRUE(label && button);
    // 10 to the right of the label's end, so the button's place depends on the length of the text.
    EXPECT_EQ(pairOf(send(Value(button), "currentPos")), Pair(pairOf(send(Value(label), "currentSize")).first + 10, 5));
    EXPECT_EQ(pairOf(send(Value(button), "currentSize")), Pair(75, 25));

    mainwindow::DaneRoczne::newest() = true;
    // Works the warning out again without a new title. With the year in order, the month is next
    // in line.
    send(Value(main), "refreshTitle");
    EXPECT_EQ(barText(main), "Ostrzeżenie: Obecnie ustawiony miesiąc księgowy nie jest obecnym miesiącem księgowym"_cp);
    ASSERT_TRUE(barButton(main));
}

TEST_F(InformacjaTest, WithTheMonthOptionOffTheNewYearCheckIsMadeAndHasNoButton) {
    Publics::set("MiesiacKsiegowy", Value(Today().month() % 12 + 1));
    // The month is wrong here too, but with the option off it is passed over and the check for a
    // new year gets its turn.
    option("informujONieaktualnymMiesiacuKsiegowym", false);
    // The missing data directory of the current year is what makes the hint about a new year due.
    std::filesystem::remove_all(drive_ / "Dane" / std::to_string(Today().year()));
    auto main = mainWindow();
    send(Value(main), "setTitle", Value("Kadmoria"));
    EXPECT_EQ(barText(main), "Nowy rok księgowy można założyć w opcji \"Administracja\\Operacje\\Załóż nowy rok\""_cp);
    EXPECT_FALSE(barButton(main));
}

TEST_F(InformacjaTest, OneBarAtATimeAndTheClientAreaLowerByThirtyFiveExactlyOnce) {
    mainwindow::DaneRoczne::newest() = false;
    auto main = mainWindow();
    // The height without a bar, which the checks below count down from.
    const int full = main->area()->size().h;
    send(Value(main), "setTitle", Value("A"));
    const Value bar = main->oInformacja;
    send(Value(main), "setTitle", Value("B"));
    EXPECT_TRUE(same(main->oInformacja, bar.asObject())) << "the same warning keeps its bar";
    // Two titles have been set by now. Lowering the area for each of them would give full - 70.
    EXPECT_EQ(main->area()->size().h, full - 35);

    mainwindow::DaneRoczne::newest() = true;
    Publics::set("MiesiacKsiegowy", Value(Today().month() % 12 + 1));
    option("informujONieaktualnymMiesiacuKsiegowym", true);
    send(Value(main), "setTitle", Value("C"));
    EXPECT_FALSE(same(main->oInformacja, bar.asObject())) << "another warning, another bar";
    EXPECT_EQ(main->area()->size().h, full - 35);
    // The old bar is destroyed and not merely replaced; the Value kept above lets its status still
    // be read.
    EXPECT_EQ(windowOf(bar)->status(), 0);

    app->fiscorra = false;
    send(Value(main), "setTitle", Value("D"));
    EXPECT_TRUE(main->oInformacja.isNil());
    // Removing the bar gives the 35 back in full, although bars were shown and exchanged in
    // between.
    EXPECT_EQ(main->area()->size().h, full);
    EXPECT_EQ(send(Value(main), "getTitle"), Value("D"));
}

TEST_F(InformacjaTest, TheTitleIsTheWindowsUntilSetAndTheButtonKeepsItsYearAndMonth) {
    auto main = mainWindow();
    main->title = "Z okna";
    // No title has been set through setTitle yet, so the answer comes from the window's own title.
    EXPECT_EQ(send(Value(main), "getTitle"), Value("Z okna"));

    mainwindow::DaneRoczne::newest() = false;
    Publics::set("MiesiacKsiegowy", Value(3));
    option("informujONieaktualnymMiesiacuKsiegowym", false);
    send(Value(main), "setTitle", Value("Kadmoria"));
    // The button must hand over the month that held when its bar was built, so the click still has
    // to give 3 and not this 7.
    Publics::set("MiesiacKsiegowy", Value(7));  // after the bar was built
    gui.click(barButton(main));
    ASSERT_EQ(mainwindow::ZmienMiesiac::made().size(), 1u);
    EXPECT_EQ(mainwindow::ZmienMiesiac::made()[0], (std::pair<double, double>{2025, 3}));

    // The newest year is this calendar year and the option is on: this month.
    const int year = Today().year();
    mainwindow::DaneRoczne::years() = {2025, year};
    option("informujONieaktualnymMiesiacuKsiegowym", true);
    send(Value(main), "setTitle", Value("Kadmoria "));
    ASSERT_TRUE(barButton(main));
    gui.click(barButton(main));
    ASSERT_EQ(mainwindow::ZmienMiesiac::made().size(), 2u);
    // The month is today's and not the 7 still set in the public, and the year is the newest in
    // the list.
    EXPECT_EQ(mainwindow::ZmienMiesiac::made()[1], (std::pair<double, double>{year, Today().month()}));
}

TEST_F(InformacjaTest, TheBarStaysOnTopOfTheClientAreaAfterADragOrAResize) {
    mainwindow::DaneRoczne::newest() = false;
    auto main = mainWindow();
    send(Value(main), "setFrameState", Value(3));
    main->initSplitBar();
    send(Value(main), "setTitle", Value("Kadmoria"));
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        // Lets the events queued by the drag or the resize take effect before positions are read.
        gui.runUntilIdle();
        auto bar = windowOf(main->oInformacja);
        auto area = main->area();
        // y counts upward, so the bar's lower edge has to meet the upper edge of the client area,
        // with no gap and no overlap.
        EXPECT_EQ(bar->pos().y, area->pos().y + area->size().h);
        // Over the panel and the client area, within the frame on both sides.
        const FrameInsets in = XbpDialog::insetsFor(main->border, main->titleBar);
        EXPECT_EQ(bar->pos().x, in.left);
        // Across the whole inside of the frame and not just the client area: a frame that takes 16
        // in all leaves 984 of a window 1000 wide.
        EXPECT_EQ(bar->size().w, main->size().w - in.left - in.right);
        EXPECT_EQ(bar->size().h, 35);
        // The side panel and the splitter stand below the bar, as the client area does.
        for (const Value& side : {main->oPanel, main->oSplitBar}) {
            auto part = windowOf(side);
            EXPECT_EQ(part->pos().y + part->size().h, bar->pos().y);
        }
    };
    check("shown");
    // 50 to the right widens the panel and moves the client area, but the bar lies over both and
    // must not change.
    gui.drag(std::dynamic_pointer_cast<XbpWindow>(main->oSplitBar.asObject()), {4, 100}, {54, 100});
    check("after the drag");
    main->setSize(Size{1000, 700});
    check("after a resize");
}

}  // namespace
}  // namespace kad
