// Menus on a real (Xvfb) screen, worked with real X input: a window's menu bar
// opened with F10 and with a click, walked into a submenu, an item chosen and
// Esc out; each pull-down a pop-up surface of its own that reaches past its
// window; a context menu opened with the right button and worked with the
// mouse; a disabled item that does nothing; a click outside that closes.
#include <cstdlib>
#include <string>
#include <vector>

#include "browse/ProstaPrzegladarka.h"
#include "browse/XbpCustomColumn.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/MenuTracker.h"
#include "platform/gui/MenuWindow.h"
#include "platform/gui/XbpMenu.h"
#include "platform/gui/XbpMenuBar.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ThreadState.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "tests/display/LiveDisplayFixture.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

std::string id(unsigned long w) { return std::to_string(w); }

class MenuOnScreen : public LiveDisplay {
protected:
    std::shared_ptr<XbpMenu> menu(const Value& parent, const std::string& title) {
        auto m = std::make_shared<XbpMenu>();
        Args a{parent};
        m->create(a);
        m->title = Value(title);
        return m;
    }
    Value item(const std::string& caption, int attr = 0) {
        const std::string name = MenuCaption::of(caption).text;
        return Value(makeArray({Value(caption), block([this, name](Args&) { ran.push_back(name); }), Value(0), Value(attr)}));
    }

    // A main window with "~Plik" (Nowy, a separator, the "~Eksport" submenu,
    // a disabled item) and "~Okno" on its bar.
    std::shared_ptr<XbpDialog> mainWindow() {
        auto d = dialog({220, 160}, {60, 600});
        d->title = "Główne okno"_cp;
        auto bar = std::dynamic_pointer_cast<XbpMenuBar>(d->MenuBar().asObject());
        auto file = menu(Value(bar), "~Plik");
        file->addItem(item("~Nowy\tCtrl+N"));
        file->addItem(Value(makeArray({Value(), Value(), Value(XbpMenuBar::kStyleSeparator), Value(0)})));
        auto exp = menu(Value(file), "~Eksport");
        exp->addItem(item("Do pliku ~CSV"));
        exp->addItem(item("Do pliku ~XML"));
        file->addItem(Value(exp));
        file->addItem(item("~Zamknij wszystkie", XbpMenuBar::kAttrDisabled));
        bar->addItem(Value(file));
        auto window = menu(Value(bar), "~Okno");
        window->addItem(item("~Kaskada"));
        bar->addItem(Value(window));
        return d;
    }

    // The steps taken while a pop-up menu waits for the user's input. A step
    // that fails leaves the menu open with nobody to answer it: it is closed
    // then, so the test fails instead of waiting for ever.
    void whileOpen(std::function<void()> steps) {
        gui.onIdle([steps = std::move(steps)] {
            steps();
            if (MenuTracker::active()) MenuTracker::closeAll();
        });
    }
    std::vector<std::shared_ptr<MenuWindow>> open() { return MenuTracker::openMenus(); }
    bool menusOpen(std::size_t n) { return open().size() == n; }
    // The pop-up surface of the n-th open pull-down, once it is on the screen and drawn.
    unsigned long surface(std::size_t n) {
        unsigned long w = 0;
        waitFor([&] {
            if (open().size() <= n) return false;
            auto m = open()[n];
            GuiRelease r;
            w = GtkDisplay::nativeMenuOf(*m);
            return w != 0 && placed(w);
        });
        settle();
        return w;
    }
    // An item's centre in its pull-down's surface (pixels from the top-left).
    std::string itemIn(std::size_t level, int n) {
        auto m = open().at(level);
        const Rect r = m->itemRect(n);
        return std::to_string(r.left + 12) + " " + std::to_string(m->size().h - 1 - (r.bottom + r.top) / 2);
    }
    // A bar title's centre in the window's shown area.
    static std::string titleIn(XbpDialog& d, int n) {
        const Rect strip = d.menuBarStrip();
        const Rect r = d.menuBarPart()->barLayout(strip).at(static_cast<std::size_t>(n - 1));
        const FrameInsets in = XbpDialog::insetsFor(d.border, d.titleBar);
        return std::to_string((r.left + r.right) / 2 - in.left) + " " +
               std::to_string(d.size().h - in.top - 1 - (r.bottom + r.top) / 2);
    }
    // X's idea of where a window lies: its absolute x, y, width, height.
    std::vector<int> geometry(unsigned long w) {
        GuiRelease r;
        const WindowGeometry g = windowGeometry(w);
        return {g.x, g.y, g.w, g.h};
    }

    std::vector<std::string> ran;
};

TEST_F(MenuOnScreen, f10AndTheArrowsWalkTheBarIntoASubmenuEnterChoosesAndEscLeaves) {
    auto d = mainWindow();
    FocusManager::activate(d);
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(user("windowfocus --sync " + id(w)));
    // The pointer off the window: a pull-down opening under it would be hovered.
    ASSERT_TRUE(user("mousemove 1910 1070"));

    ASSERT_TRUE(user("key F10"));
    ASSERT_TRUE(waitFor([&] { return MenuTracker::barHighlight(*d) == 1; }));
    ASSERT_TRUE(user("key Down"));
    ASSERT_TRUE(waitFor([&] { return menusOpen(1); }));
    const unsigned long pull = surface(0);
    ASSERT_NE(pull, 0u) << "the pull-down has a surface of its own";
    // It hangs below its title: its top-left corner at the title's bottom-left.
    const std::vector<int> win = geometry(w), menuAt = geometry(pull);
    const Rect title = d->menuBarPart()->barLayout(d->menuBarStrip())[0];
    const FrameInsets in = XbpDialog::insetsFor(d->border, d->titleBar);
    EXPECT_EQ(menuAt[0], win[0] + title.left - in.left);
    EXPECT_EQ(menuAt[1], win[1] + d->size().h - in.top - d->menuBarStrip().bottom);
    EXPECT_EQ(menuAt[2], open()[0]->size().w);

    ASSERT_TRUE(user("key Down Right"));
    ASSERT_TRUE(waitFor([&] { return menusOpen(2); }));
    const unsigned long sub = surface(1);
    ASSERT_NE(sub, 0u);
    // The submenu reaches past the window's right edge, unclipped.
    EXPECT_GT(geometry(sub)[0] + geometry(sub)[2], win[0] + win[2]);
    if (const char* dir = std::getenv("KAD_SNAPSHOT_DIR"); dir && *dir) {
        GuiRelease r;
        runTool("import -window root png:" + std::string(dir) + "/screen-menu-bar.png");
    }
    ASSERT_TRUE(user("key Down Return"));
    ASSERT_TRUE(waitFor([&] { return !ran.empty(); }));
    EXPECT_EQ(ran, std::vector<std::string>{"Do pliku XML"});
    EXPECT_TRUE(waitFor([&] { return !MenuTracker::active() && menusOpen(0); }));

    // Esc closes one level at a time, then leaves the bar.
    ASSERT_TRUE(user("key F10 Down Right"));
    ASSERT_TRUE(waitFor([&] { return menusOpen(1) && MenuTracker::barHighlight(*d) == 2; }));
    ASSERT_TRUE(user("key Escape"));
    ASSERT_TRUE(waitFor([&] { return menusOpen(0); }));
    EXPECT_EQ(MenuTracker::barHighlight(*d), 2);
    ASSERT_TRUE(user("key Escape"));
    EXPECT_TRUE(waitFor([&] { return !MenuTracker::active(); }));
    // Alt on its own goes to the bar as well, and the underlined letter opens a title.
    ASSERT_TRUE(user("key alt"));
    ASSERT_TRUE(waitFor([&] { return MenuTracker::barHighlight(*d) == 1; }));
    ASSERT_TRUE(user("key o"));
    ASSERT_TRUE(waitFor([&] { return menusOpen(1) && MenuTracker::barHighlight(*d) == 2; }));
    ASSERT_TRUE(user("key k"));
    ASSERT_TRUE(waitFor([&] { return ran.size() == 2; }));
    EXPECT_EQ(ran.back(), "Kaskada");
}

TEST_F(MenuOnScreen, aClickOpensATitleHoverOpensTheSubmenuAClickChoosesADisabledItemDoesNothing) {
    auto d = mainWindow();
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);

    ASSERT_TRUE(user("mousemove --window " + id(w) + " " + titleIn(*d, 1) + " click 1"));
    ASSERT_TRUE(waitFor([&] { return menusOpen(1); }));
    const unsigned long pull = surface(0);
    ASSERT_NE(pull, 0u);
    ASSERT_TRUE(user("mousemove --window " + id(pull) + " " + itemIn(0, 1)));
    EXPECT_TRUE(waitFor([&] { return menusOpen(1) && open()[0]->highlight() == 1; })) << "hover highlights";

    // The disabled item: a click does nothing and the menu stays.
    ASSERT_TRUE(user("mousemove --window " + id(pull) + " " + itemIn(0, 4) + " click 1"));
    ASSERT_TRUE(waitFor([&] { return menusOpen(1) && open()[0]->highlight() == 4; }));
    settle();
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(menusOpen(1));

    ASSERT_TRUE(user("mousemove --window " + id(pull) + " " + itemIn(0, 3)));
    ASSERT_TRUE(waitFor([&] { return menusOpen(2); })) << "hovering the submenu's item opens it";
    const unsigned long sub = surface(1);
    ASSERT_NE(sub, 0u);
    ASSERT_TRUE(user("mousemove --window " + id(sub) + " " + itemIn(1, 1) + " click 1"));
    ASSERT_TRUE(waitFor([&] { return !ran.empty(); }));
    EXPECT_EQ(ran, std::vector<std::string>{"Do pliku CSV"});
    EXPECT_TRUE(waitFor([&] { return !MenuTracker::active(); }));

    // A click outside the menu closes it and does nothing else.
    ASSERT_TRUE(user("mousemove --window " + id(w) + " " + titleIn(*d, 2) + " click 1"));
    ASSERT_TRUE(waitFor([&] { return menusOpen(1); }));
    ASSERT_NE(surface(0), 0u);
    ASSERT_TRUE(user("mousemove --window " + id(w) + " 200 140 click 1"));
    EXPECT_TRUE(waitFor([&] { return !MenuTracker::active() && menusOpen(0); }));
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(MenuOnScreen, aContextMenuOpensWithTheRightButtonAtThePointerAndItsItemRunsInTheOwnersThread) {
    auto d = dialog({320, 180}, {60, 600});
    d->title = "Kontekst"_cp;
    auto label = part<XbpStatic>(d, {20, 60}, {200, 40});
    label->caption = Value("Prawy przycisk tutaj"_cp);
    auto m = menu(Value(), "Kontekst");
    m->addItem(item("~Kopiuj\tCtrl+C"));
    m->addItem(item("~Usuń"_cp, XbpMenuBar::kAttrDisabled));
    m->addItem(item("~Wklej\tCtrl+V"));
    const int owner = ThreadID();
    int answer = -1, ranIn = 0;
    m->itemSelectedSlot = block([&](Args&) { ranIn = ThreadID(); });
    label->rbDownSlot = block([&](Args& a) { answer = m->popUp(Value(label), arg(a, 0)); });
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);

    unsigned long pop = 0;
    gui.answerMenuByInput();
    whileOpen([&] {
        pop = surface(0);
        ASSERT_NE(pop, 0u);
        if (const char* dir = std::getenv("KAD_SNAPSHOT_DIR"); dir && *dir) {
            GuiRelease r;
            runTool("import -window root png:" + std::string(dir) + "/screen-context-menu.png");
        }
        ASSERT_TRUE(user("mousemove --window " + id(pop) + " " + itemIn(0, 2) + " click 1"));
        ASSERT_TRUE(waitFor([&] { return menusOpen(1) && open()[0]->highlight() == 2; }));
        settle();
        EXPECT_TRUE(ran.empty()) << "the disabled item";
        ASSERT_TRUE(user("mousemove --window " + id(pop) + " " + itemIn(0, 3) + " click 1"));
        ASSERT_TRUE(waitFor([&] { return !MenuTracker::active(); }));
    });
    ASSERT_TRUE(user("mousemove --window " + id(w) + " " + centreInWindow(*d, *label) + " click 3"));
    ASSERT_TRUE(waitFor([&] { return answer != -1; }));
    EXPECT_EQ(answer, 3);
    EXPECT_EQ(ran, std::vector<std::string>{"Wklej"});
    EXPECT_EQ(ranIn, owner);

    // Esc dismisses it: popUp answers 0 and nothing runs.
    answer = -1;
    gui.answerMenuByInput();
    whileOpen([&] {
        ASSERT_NE(surface(0), 0u);
        ASSERT_TRUE(user("key Escape"));
        ASSERT_TRUE(waitFor([&] { return !MenuTracker::active(); }));
    });
    ASSERT_TRUE(user("mousemove --window " + id(w) + " " + centreInWindow(*d, *label) + " click 3"));
    ASSERT_TRUE(waitFor([&] { return answer != -1; }));
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(ran.size(), 1u);
}

// The window under an open context menu changes its size while the pointer
// rests on an item: GTK then makes up a motion for the window at the pointer
// and counts the window as what the pointer is over. A click on the item
// still chooses it, and does not land on the window below.
TEST_F(MenuOnScreen, aClickOnAContextMenusItemChoosesItAfterTheWindowBelowChangedItsSize) {
    auto d = dialog({320, 180}, {60, 600});
    d->title = "Kontekst"_cp;
    auto label = part<XbpStatic>(d, {20, 60}, {200, 40});
    auto m = menu(Value(), "Kontekst");
    m->addItem(item("~Kopiuj"));
    m->addItem(item("~Wklej"));
    int answer = -1;
    label->rbDownSlot = block([&](Args& a) { answer = m->popUp(Value(label), arg(a, 0)); });
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);

    gui.answerMenuByInput();
    whileOpen([&] {
        const unsigned long pop = surface(0);
        ASSERT_NE(pop, 0u);
        ASSERT_TRUE(user("mousemove --window " + id(pop) + " " + itemIn(0, 2)));
        ASSERT_TRUE(waitFor([&] { return menusOpen(1) && open()[0]->highlight() == 2; }));
        const std::vector<int> before = geometry(w);
        d->setSize({d->size().w + 60, d->size().h});
        ASSERT_TRUE(waitFor([&] { return geometry(w)[2] == before[2] + 60; }));
        settle();
        ASSERT_TRUE(user("click 1"));
        ASSERT_TRUE(waitFor([&] { return !MenuTracker::active(); }));
    });
    ASSERT_TRUE(user("mousemove --window " + id(w) + " " + centreInWindow(*d, *label) + " click 3"));
    ASSERT_TRUE(waitFor([&] { return answer != -1; }));
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(ran, std::vector<std::string>{"Wklej"});
}

// The table browse's heading menu, opened on the screen with the right button.
class HeadingMenuOnScreen : public MenuOnScreen {
protected:
    HeadingMenuOnScreen() { Publics::set("Opcje", send(ClassObject("OpcjeKadmoria"), "new")); }
    ~HeadingMenuOnScreen() override {
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        Publics::release("Opcje");
    }
    // A browse of three columns over a table of three records, in a window of its own.
    std::shared_ptr<ProstaPrzegladarka> browse(const std::shared_ptr<XbpDialog>& d) {
        const std::string file = (folder.path() / "k").string();
        std::vector<Value> fields;
        for (const char* f : {"KOD", "NAZWA", "NIP"})
            fields.push_back(Value(makeArray({Value(f), Value("C"), Value(10), Value(0)})));
        callFunction("DbCreate", Value(file), Value(makeArray(fields)));
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(true));
        for (int r = 1; r <= 3; ++r) {
            callFunction("DbAppend");
            for (int f = 1; f <= 3; ++f) callFunction("FieldPut", Value(f), Value("r" + std::to_string(r) + "c" + std::to_string(f)));
        }
        callFunction("DbCommit");
        callFunction("DbGoTop");
        const Value b = send(ClassObject("ProstaPrzegladarka"), "new", Value(d->area()), Value(),
                             pointValue({0, 0}), sizeValue({440, 200}), Value(file));
        send(b, "create");
        auto browse = std::dynamic_pointer_cast<ProstaPrzegladarka>(b.asObject());
        for (const char* f : {"KOD", "NAZWA", "NIP"}) {
            const std::string name = f;
            const Value link(makeBlock([name](Args&) { return callFunction("FieldGet", callFunction("FieldPos", Value(name))); }));
            std::vector<Value> args{link, Value(10), Value(name), Value(), Value(), Value(), Value(), Value()};
            Args a(args.begin(), args.end());
            browse->AddColumn(a);
        }
        callFunction("DbSelectArea", browse->WorkSpace);
        callFunction("DbGoTop");
        browse->XbpBrowse::RefreshAll();
        browse->ForceStable();
        gui.runUntilIdle();
        return browse;
    }
    static double width(const std::shared_ptr<ProstaPrzegladarka>& b, int n) {
        return send(b->GetColumn(n), "currentSize").asArray()->get(1).toNumber();
    }
    test::TempFolder folder;
};

TEST_F(HeadingMenuOnScreen, theRightButtonOnAHeadingOpensItsMenuWhereADisabledItemDoesNothingAndUkryjHides) {
    auto d = dialog({440, 200}, {60, 600});
    d->title = "Kontrahenci"_cp;
    auto b = browse(d);
    auto heading = std::dynamic_pointer_cast<XbpCustomColumn>(b->GetColumn(2).asObject())->Heading;
    ASSERT_TRUE(heading);
    ASSERT_GT(width(b, 2), 0);
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);

    gui.answerMenuByInput();
    whileOpen([&] {
        const unsigned long pop = surface(0);
        ASSERT_NE(pop, 0u);
        auto m = open()[0]->menu();
        ASSERT_EQ(MenuCaption::of(m->getItem(Value(5)).asArray()->get(1).asText()).text, "Ukryj");
        // "~Odkryj" has nothing to show while no column is hidden.
        ASSERT_FALSE(m->isItemEnabled(Value(6)));
        ASSERT_TRUE(user("mousemove --window " + id(pop) + " " + itemIn(0, 6) + " click 1"));
        ASSERT_TRUE(waitFor([&] { return menusOpen(1) && open()[0]->highlight() == 6; }));
        settle();
        EXPECT_TRUE(menusOpen(1)) << "the disabled item neither closes the menu nor opens its submenu";
        ASSERT_TRUE(user("mousemove --window " + id(pop) + " " + itemIn(0, 5) + " click 1"));
        ASSERT_TRUE(waitFor([&] { return !MenuTracker::active(); }));
    });
    ASSERT_TRUE(user("mousemove --window " + id(w) + " " + centreInWindow(*d, *heading) + " click 3"));
    EXPECT_TRUE(waitFor([&] { return width(b, 2) == 0; })) << "the column was hidden";
    EXPECT_GT(width(b, 1), 0);
}

}  // namespace
}  // namespace kad
