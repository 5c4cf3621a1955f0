// Menus as a user works them: the bar's strip and an open pull-down as they
// draw, the keys (F10, Alt, arrows, Enter, Esc, the underlined letter) and
// the pointer (hover, click, a click outside), and a pop-up worked by keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/FocusManager.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/gui/MenuTracker.h"
#include "platform/gui/MenuWindow.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpMenu.h"
#include "platform/gui/XbpMenuBar.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/runtime/Dispatch.h"
#include "tests/support/GuiFixture.h"

namespace kad {

namespace {

// Every test starts from an active 400 by 300 window with two titles. Plik holds Nowy (1), a
// separator (2), the submenu Eksport with CSV and XML (3), the disabled Zablokowane (4) and the
// checked Widoczne (5); Okno holds Kaskada. The positions in the tests below rest on this order,
// so an item put in between changes them.
class MenuWork : public GuiFixture {
protected:
    MenuWork() {
        main = dialog({400, 300});
        bar = std::dynamic_pointer_cast<XbpMenuBar>(main->MenuBar().asObject());
        file = pullDown(bar, "~Plik");
        file->addItem(item("~Nowy\tCtrl+N"));
        file->addItem(Value(makeArray({Value(), Value(), XbpMenuBar::kStyleSeparator, 0})));
        exportMenu = pullDown(file, "~Eksport");
        exportMenu->addItem(item("~CSV"));
        exportMenu->addItem(item("~XML"));
        file->addItem(Value(exportMenu));
        file->addItem(Value(makeArray({Value("~Zablokowane"), run("Zablokowane"), 0, XbpMenuBar::kAttrDisabled})));
        file->addItem(item("~Widoczne"));
        // The check is set by position, so it has to come after the fifth item is added.
        file->checkItem(Value(5), Value(true));
        bar->addItem(Value(file));
        auto window = pullDown(bar, "~Okno");
        window->addItem(item("~Kaskada"));
        bar->addItem(Value(window));
        // Keys go to the active window, and the events left over from building it are handled here
        // so that no test starts with them pending.
        FocusManager::activate(main);
        gui.runUntilIdle();
    }

    // Creates a menu under the given parent but does not put it in: the caller adds it as an item,
    // and the moment of adding decides its position.
    std::shared_ptr<XbpMenu> pullDown(const std::shared_ptr<XbpMenuBar>& parent, const std::string& title) {
        auto m = std::make_shared<XbpMenu>();
        Args a{Value(parent)};
        m->create(a);
        m->title = Value(title);
        return m;
    }
    Value run(const std::string& name) {
        return block([this, name](Args&) { ran.push_back(name); });
    }
    // The block logs the caption's plain text, without the tilde that marks the letter: "~XML" is
    // logged as "XML".
    Value item(const std::string& caption) {
        return Value(makeArray({Value(caption), run(MenuCaption::of(caption).text)}));
    }

    // The open menus from the outermost to the deepest: the pull-down is at 0 and its submenu at
    // 1.
    std::vector<std::shared_ptr<MenuWindow>> open() { return MenuTracker::openMenus(); }
    int highlightOf(std::size_t level) { return open().at(level)->highlight(); }
    // A bar title's centre on the desktop.
    Point titleAt(int n) {
        // Titles are numbered from 1 and the layout from 0. Its rectangles are relative to the
        // window, so the window's origin is added to get a desktop point, as clickAt takes.
        const Rect r = bar->barLayout(main->menuBarStrip()).at(static_cast<std::size_t>(n - 1));
        const Point o = main->screenOrigin();
        return {o.x + (r.left + r.right) / 2, o.y + (r.bottom + r.top) / 2};
    }
    // Unlike titleAt, the result is relative to the menu's own window, which is what gui.click and
    // gui.moveTo expect with a target.
    Point itemCentre(const std::shared_ptr<MenuWindow>& w, int n) {
        const Rect r = w->itemRect(n);
        return {(r.left + r.right) / 2, (r.bottom + r.top) / 2};
    }
    // The pointers lead into the vector passed in, so it must outlive them. That is why the tests
    // keep the drawing in a local variable before searching it.
    static std::vector<const DrawOp*> texts(const std::vector<DrawOp>& ops) {
        std::vector<const DrawOp*> out;
        for (auto& op : ops)
            if (op.kind == DrawKind::CaptionStr) out.push_back(&op);
        return out;
    }
    // Answers the first text drawn that matches exactly, or null when there is none.
    static const DrawOp* textOp(const std::vector<DrawOp>& ops, const std::string& text) {
        for (auto* op : texts(ops))
            if (op->text == text) return op;
        return nullptr;
    }

    std::shared_ptr<XbpDialog> main;
    std::shared_ptr<XbpMenuBar> bar;
    std::shared_ptr<XbpMenu> file;
    std::shared_ptr<XbpMenu> exportMenu;
    // Names of the items whose blocks have run, in order; empty means that nothing was chosen.
    std::vector<std::string> ran;
};

TEST_F(MenuWork, theBarTakesAStripBelowTheTitleAndShowsItsTitlesWithTheLetterUnderlined) {
    const Rect strip = main->menuBarStrip();
    ASSERT_FALSE(strip.empty());
    EXPECT_EQ(strip.top - strip.bottom, XbpMenuBar::barHeight());
    // The drawing area gives up the strip's height and reaches up to it.
    EXPECT_EQ(main->area()->pos().y + main->area()->size().h, strip.bottom);
    // The bar's room is taken from the drawing area: 300 less the height of the bar. A window
    // without a strip, as at the end of this test, keeps its full height.
    EXPECT_EQ(main->area()->size().h, 300 - XbpMenuBar::barHeight());

    main->paintNow();
    const auto ops = main->drawn();
    const DrawOp* plik = textOp(ops, "Plik");
    const DrawOp* okno = textOp(ops, "Okno");
    ASSERT_TRUE(plik && okno) << "the titles are drawn without their tilde";
    // The underline is an index into the text as drawn, without the tilde, so 0 is the P of Plik.
    EXPECT_EQ(plik->underline, 0);
    // The first point of a text is its lower left corner and the second its upper right. Adding 1
    // lets the two titles touch but not overlap.
    EXPECT_LT(plik->points[1].x, okno->points[0].x + 1);
    EXPECT_GE(plik->points[0].y, strip.bottom);
    EXPECT_LE(plik->points[1].y, strip.top);

    // A bar with no items takes no room.
    auto plain = dialog({200, 100});
    // Asking for the bar creates it, so this window does have one, but an empty one.
    plain->MenuBar();
    EXPECT_TRUE(plain->menuBarStrip().empty());
    EXPECT_EQ(plain->area()->size().h, 100);
}

TEST_F(MenuWork, anOpenPullDownDrawsItsItemsSeparatorCheckShortcutSubmenuArrowAndDisabledText) {
    gui.press(key::F10);
    // F10 only highlights the first title. Down then opens its pull-down with the first item
    // highlighted, which is why Nowy is expected in the selection colour.
    gui.press(key::Down);
    ASSERT_EQ(open().size(), 1u);
    auto w = open()[0];
    EXPECT_EQ(w->highlight(), 1);
    w->paintNow();
    const auto ops = w->drawn();

    const DrawOp* nowy = textOp(ops, "Nowy");
    const DrawOp* shortcut = textOp(ops, "Ctrl+N");
    ASSERT_TRUE(nowy && shortcut);
    EXPECT_EQ(nowy->underline, 0);
    // For a text the fill field holds alignment bits, so one bit is tested; for a box, as counted
    // below, it is compared as a whole value.
    EXPECT_TRUE(shortcut->fill & look::kRight) << "the shortcut text stands at the right";
    EXPECT_EQ(nowy->ink, Ink(StyleRole::SelectionText)) << "the highlighted item";
    EXPECT_EQ(textOp(ops, "Zablokowane")->ink, Ink(StyleRole::Disabled));
    EXPECT_EQ(textOp(ops, "Widoczne")->ink, Ink(StyleRole::Text));

    int fills = 0, separatorLines = 0, triangles = 0, tickStrokes = 0;
    const Rect check = w->itemRect(5);
    const Rect separator = w->itemRect(2);
    for (auto& op : ops) {
        if (op.kind == DrawKind::Box && op.fill == 2 && op.ink == Ink(StyleRole::Selection)) ++fills;
        if (op.kind == DrawKind::Triangle) ++triangles;
        // Only lines go on to the two row checks. A line belongs to a row by the height of its
        // first point, with the bottom edge counted in and the top edge left out, so a line on a
        // shared border is not counted for both rows.
        if (op.kind != DrawKind::Line) continue;
        if (op.points[0].y >= separator.bottom && op.points[0].y < separator.top) ++separatorLines;
        if (op.points[0].y >= check.bottom && op.points[0].y < check.top) ++tickStrokes;
    }
    EXPECT_EQ(fills, 1) << "one highlighted item";
    EXPECT_EQ(separatorLines, 2) << "the separator's shadow and light lines";
    EXPECT_EQ(triangles, 1) << "the submenu's arrow";
    EXPECT_EQ(tickStrokes, 2) << "the check mark";
    // The pull-down opens below its title, left edges together.
    const Point o = main->screenOrigin();
    const Rect title = bar->barLayout(main->menuBarStrip())[0];
    EXPECT_EQ(w->pos().x, o.x + title.left);
    // y grows upwards, so the top edge of the pull-down is its position plus its height, and it
    // has to meet the bottom of the strip.
    EXPECT_EQ(w->pos().y + w->size().h, o.y + main->menuBarStrip().bottom);
}

TEST_F(MenuWork, anItemWithAPictureDrawsItInTheMarkColumnAndIsChosenAsAnyOther) {
    auto picture = std::make_shared<XbpBitmap>();
    picture->make(Value(16), Value(16));
    // The item's first element is a bitmap instead of a caption. It is added before the menu is
    // opened and becomes position 6.
    file->addItem(Value(makeArray({objectValue(picture), run("picture")})));
    gui.press(key::F10);
    gui.press(key::Down);
    auto w = open().at(0);
    w->paintNow();
    const Rect r = w->itemRect(6);
    int pictures = 0;
    for (auto& op : w->drawn())
        if (op.kind == DrawKind::Bitmap) {
            ++pictures;
            EXPECT_GE(op.target.left, r.left);
            // The picture has to stay within the first 22 scaled units of the row, the column
            // where marks are drawn, and so clear of the captions.
            EXPECT_LE(op.target.right, r.left + look::scaled(22));
            EXPECT_GE(op.target.bottom, r.bottom);
            EXPECT_LE(op.target.top, r.top);
        }
    EXPECT_EQ(pictures, 1);
    // Opening by key highlighted item 1, so Up goes round to the last item, the picture at 6, and
    // Enter chooses it.
    gui.press(key::Up);
    gui.press(key::Enter);
    EXPECT_EQ(ran, std::vector<std::string>{"picture"});
}

TEST_F(MenuWork, keysWalkTheBarThePullDownAndASubmenuAndEnterChooses) {
    gui.press(key::F10);
    EXPECT_EQ(MenuTracker::barHighlight(*main), 1);
    EXPECT_TRUE(open().empty()) << "F10 highlights the first title only";
    gui.press(key::Right);
    EXPECT_EQ(MenuTracker::barHighlight(*main), 2);
    gui.press(key::Right);
    EXPECT_EQ(MenuTracker::barHighlight(*main), 1) << "round the end";
    gui.press(key::Down);
    ASSERT_EQ(open().size(), 1u);
    // From item 1 the highlight goes to 3, since 2 is the separator. That is Eksport, so Right
    // opens its submenu with CSV highlighted.
    gui.press(key::Down);
    EXPECT_EQ(highlightOf(0), 3) << "the separator is stepped over";
    gui.press(key::Right);
    ASSERT_EQ(open().size(), 2u);
    EXPECT_EQ(highlightOf(1), 1);
    gui.press(key::Left);
    EXPECT_EQ(open().size(), 1u) << "Left closes the submenu";
    // The submenu opens afresh at its first item, so one Down reaches XML. Choosing it closes
    // every level and leaves the bar, whose highlight 0 means no title.
    gui.press(key::Right);
    gui.press(key::Down);
    gui.press(key::Enter);
    EXPECT_EQ(ran, std::vector<std::string>{"XML"});
    EXPECT_TRUE(open().empty());
    EXPECT_FALSE(MenuTracker::active());
    EXPECT_EQ(MenuTracker::barHighlight(*main), 0);
}

TEST_F(MenuWork, escClosesOneLevelAtATimeAndTheKeysGoBackToTheWindow) {
    auto button = part<XbpPushButton>(main, {10, 10}, {80, 24});
    std::vector<int64_t> keys;
    // Logs what the focused part receives, to tell the menu's keys from the window's. F10 is
    // expected in the log because no menu was active when it was pressed; the Downs, Right and
    // Escs after it are not.
    button->keyboardSlot = block([&](Args& a) { keys.push_back(static_cast<int64_t>(arg(a, 0).toNumber())); });
    FocusManager::setFocus(button);
    gui.press(key::F10);
    gui.press(key::Down);
    gui.press(key::Down);
    gui.press(key::Right);
    ASSERT_EQ(open().size(), 2u);
    // Three Escs are needed: the first closes the submenu, the second the pull-down, and the third
    // leaves the bar. Only then does the next key, x, reach the button again.
    gui.press(key::Esc);
    EXPECT_EQ(open().size(), 1u);
    gui.press(key::Esc);
    EXPECT_TRUE(open().empty());
    EXPECT_EQ(MenuTracker::barHighlight(*main), 1) << "the bar stays highlighted";
    gui.press(key::Esc);
    EXPECT_FALSE(MenuTracker::active());
    EXPECT_TRUE(keys == std::vector<int64_t>{key::F10}) << "the menu's keys never reached the focused part";
    gui.press('x');
    EXPECT_EQ(keys.back(), 'x');
    EXPECT_TRUE(ran.empty());
}

TEST_F(MenuWork, theUnderlinedLetterOpensAndChoosesAndADisabledItemDoesNothing) {
    gui.press(key::alt(65536 + 'P'));
    ASSERT_EQ(open().size(), 1u) << "Alt with a title's letter opens its pull-down";
    // A small letter matches the capital in the caption. On a disabled item it moves the highlight
    // to position 4 but runs nothing and closes nothing.
    gui.press('z');
    EXPECT_TRUE(ran.empty()) << "the disabled item's letter";
    EXPECT_EQ(open().size(), 1u);
    EXPECT_EQ(highlightOf(0), 4);
    gui.press(key::Enter);
    EXPECT_TRUE(ran.empty()) << "Enter on the disabled item";
    EXPECT_EQ(open().size(), 1u);
    gui.press('E');
    ASSERT_EQ(open().size(), 2u) << "a submenu's letter opens it";
    gui.press(0xA5 /* ą, no item has it */);
    EXPECT_EQ(open().size(), 2u);
    // Letters go to the deepest open menu, so c finds CSV in the submenu; the letter before it
    // matched no item and changed nothing.
    gui.press('c');
    EXPECT_EQ(ran, std::vector<std::string>{"CSV"});
    EXPECT_FALSE(MenuTracker::active());
}

TEST_F(MenuWork, keysTypedAheadOfTheMenuOpeningAreTheMenus) {
    // Routed while the bar was still closed, handled after F10 opened it.
    InputRouter::key(key::F10);
    InputRouter::key(key::Down);
    InputRouter::key(key::Down);
    InputRouter::key(key::Enter);
    // All four keys are handled only here. Whether a key belongs to the menu has to be decided at
    // this point: if routing settled it, the keys after F10 would go to the window and no menu
    // would be open.
    gui.runUntilIdle();
    EXPECT_EQ(open().size(), 2u) << "F10, Down opens Plik, Down to Eksport, Enter opens it";
}

TEST_F(MenuWork, altPressedAndReleasedAloneGoesToTheBarAndAgainLeavesIt) {
    gui.hold(key::AltKey);
    gui.release(key::AltKey);
    gui.runUntilIdle();
    EXPECT_EQ(MenuTracker::barHighlight(*main), 1);
    gui.hold(key::AltKey);
    // No title has the letter Q, so nothing opens. Had the release after it counted as a tap, it
    // would have left the bar, as the last tap in this test does, and the highlight would be 0.
    gui.press(key::alt(65536 + 'Q'));
    gui.release(key::AltKey);
    gui.runUntilIdle();
    EXPECT_EQ(MenuTracker::barHighlight(*main), 1) << "Alt with a key between is no tap";
    gui.hold(key::AltKey);
    gui.release(key::AltKey);
    gui.runUntilIdle();
    EXPECT_FALSE(MenuTracker::active());
}

TEST_F(MenuWork, thePointerHighlightsOpensASubmenuOnHoverChoosesOnClickAndAClickOutsideCloses) {
    gui.clickAt(titleAt(1));
    ASSERT_EQ(open().size(), 1u);
    auto w = open()[0];
    // A pull-down opened by a key starts at item 1, one opened by a click at 0, until the pointer
    // moves over an item.
    EXPECT_EQ(w->highlight(), 0) << "opened by the pointer: nothing highlighted yet";
    gui.moveTo(w, itemCentre(w, 1));
    EXPECT_EQ(w->highlight(), 1);
    gui.click(w, itemCentre(w, 4));
    EXPECT_TRUE(ran.empty()) << "a click on the disabled item";
    EXPECT_EQ(open().size(), 1u);
    gui.moveTo(w, itemCentre(w, 3));
    ASSERT_EQ(open().size(), 2u) << "hovering a submenu opens it";
    auto sub = open()[1];
    // The submenu opens to the right of its parent and may overlap its edge by at most 4 scaled
    // units.
    EXPECT_GE(sub->pos().x, w->pos().x + w->size().w - look::scaled(4));
    gui.click(sub, itemCentre(sub, 2));
    EXPECT_EQ(ran, std::vector<std::string>{"XML"});
    EXPECT_FALSE(MenuTracker::active());

    // With a pull-down open, the pointer over another title opens that one instead.
    gui.clickAt(titleAt(1));
    // The title's point is on the desktop, while moveTo with a target takes a point relative to
    // it, so the window's origin is taken off again.
    gui.moveTo(main, {titleAt(2).x - main->screenOrigin().x, titleAt(2).y - main->screenOrigin().y});
    ASSERT_EQ(open().size(), 1u);
    EXPECT_EQ(MenuTracker::barHighlight(*main), 2);
    // The count tells the two apart: Okno has one item, Plik five.
    EXPECT_EQ(open()[0]->menu()->numItems(), 1) << "Okno's pull-down";
    gui.clickAt(titleAt(2));
    EXPECT_FALSE(MenuTracker::active());

    // A second click on the open title closes it; a click elsewhere closes and goes no further.
    gui.clickAt(titleAt(2));
    EXPECT_EQ(open().size(), 1u);
    gui.clickAt(titleAt(2));
    EXPECT_FALSE(MenuTracker::active());
    auto button = part<XbpPushButton>(main, {10, 10}, {80, 24});
    int pressed = 0;
    button->activateSlot = block([&](Args&) { ++pressed; });
    gui.clickAt(titleAt(1));
    // The button lies outside the menu, so this click only closes it and is not passed on. The
    // same click repeated with no menu open presses the button.
    gui.click(button);
    EXPECT_FALSE(MenuTracker::active());
    EXPECT_EQ(pressed, 0) << "the click that closed the menu";
    gui.click(button);
    EXPECT_EQ(pressed, 1);
}

TEST_F(MenuWork, aPopUpWorkedByKeysAnswersTheItemAndRunsItsBlockInItsThread) {
    auto owner = part<XbpPushButton>(main, {20, 40}, {80, 24});
    auto menu = std::make_shared<XbpMenu>();
    Args none;
    menu->create(none);
    menu->addItem(item("~Kopiuj"));
    menu->addItem(item("~Wklej"));
    // The submenu built for the bar is used here as well, as item 3, so e opens it in this menu
    // too.
    menu->addItem(Value(exportMenu));
    struct Case {
        std::vector<int64_t> keys;
        int answer;
        std::vector<std::string> ran;
    };
    // A pop-up starts with nothing highlighted, so two Downs reach item 2. The letters e and x
    // open the submenu and choose XML, and the answer 2 is the position there. In the last case Up
    // goes round to item 3, Right opens the submenu, and the two Escs close first it and then the
    // pop-up, which answers 0.
    const std::vector<Case> cases = {
        {{key::Down, key::Down, key::Enter}, 2, {"Wklej"}},
        {{key::Esc}, 0, {}},
        {{'e', 'x'}, 2, {"XML"}},
        {{key::Up, key::Right, key::Esc, key::Esc}, 0, {}},
    };
    for (const Case& c : cases) {
        ran.clear();
        // From here the menu waits for real keys and clicks instead of a scripted choice. popUp
        // does not return until the menu closes, so the keys are queued beforehand to be pressed
        // while it waits. Each block copies its key, because it runs after the loop has ended.
        gui.answerMenuByInput();
        for (int64_t k : c.keys)
            gui.onIdle([this, k] {
                ASSERT_TRUE(MenuTracker::active());
                gui.press(k);
            });
        const int answer = menu->popUp(Value(owner), pointValue({5, 5}));
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(ran, c.ran);
        EXPECT_FALSE(MenuTracker::active());
    }
    // The pop-up opens with its top-left corner at the point given from the owner's corner.
    gui.answerMenuByInput();
    Point shownAt;
    gui.onIdle([&] {
        // The top left corner is the position plus the height, as y grows upwards. It must be read
        // while the menu is open; the click at the desktop's corner then falls outside and lets
        // popUp return.
        shownAt = {open()[0]->pos().x, open()[0]->pos().y + open()[0]->size().h};
        gui.clickAt({0, 0});
    });
    EXPECT_EQ(menu->popUp(Value(owner), pointValue({5, 5})), 0);
    EXPECT_EQ(shownAt, (Point{owner->screenOrigin().x + 5, owner->screenOrigin().y + 5}));

    // The window going away while its menu is open takes the menu with it.
    gui.answerMenuByInput();
    // Comes last, since the window and the owner button in it are gone afterwards. popUp has to
    // return by itself with 0, although no key or click closes the menu.
    gui.onIdle([&] { main->destroy(); });
    EXPECT_EQ(menu->popUp(Value(owner), pointValue({5, 5})), 0);
    EXPECT_FALSE(MenuTracker::active());
    EXPECT_TRUE(open().empty());
}

}  // namespace

}  // namespace kad
