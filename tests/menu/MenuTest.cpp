// The menu controller: when reload rebuilds, the two presentations, the
// layout of the side sections and the moves between them.
#include <gtest/gtest.h>

#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/EventLoop.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpMenuBar.h"
#include "platform/macro/MacroCompiler.h"
#include "tests/menu/MenuFixture.h"

namespace kad::test {
namespace {

using MenuTest = MenuWindowFixture;

// Each action adds a name to the array Uruchomione, and the tests read the names back in order
// with ran(). What was run, and how often, can thus be seen without opening windows.
const char* const kTwoSections = R"x(
<Item name="Sprzedaz"><Item name="Faktura" function="AAdd(Uruchomione, 'Faktura')" icon="2"/>
  <Item name="Paragon" function="AAdd(Uruchomione, 'Paragon')"/></Item>
<Item name="Kadry"><Item name="Lista" function="AAdd(Uruchomione, 'Lista')"/></Item>)x";

// Sizes and positions come back from the sections as arrays of two numbers, so the expected ones
// are built in the same shape for ACompare.
Value pair(double a, double b) { return Value(makeArray({Value(a), Value(b)})); }

TEST_F(MenuTest, SectionsStackFromTheTopAndOnlyChangedOnesRepaint) {
    OptionsInPlace options;
    core.write("Menu", kTwoSections);
    makeMenu({200, 600}, true);
    send(menuValue, "reload");
    ASSERT_EQ(titles(), (std::vector<std::string>{"Company", "Search", "Sprzedaz", "Kadry"}));
    EXPECT_TRUE(section(2)->Expanded);
    // Positions count from the bottom edge, so the last section stands at 0. Neighbours overlap by
    // 2: "Kadry" reaches 29 and "Sprzedaz" starts at 27. The open section takes what the closed
    // ones leave: 600 + 4 * 2 - 56 - 29 - 29 = 494.
    const Value sizes[] = {pair(200, 56), pair(200, 29), pair(200, 494), pair(200, 29)};
    const Value places[] = {pair(0, 546), pair(0, 519), pair(0, 27), pair(0, 0)};
    for (std::size_t i = 0; i < 4; ++i) {
        const Value s = sections()[i];
        EXPECT_TRUE(ACompare(send(s, "currentSize"), sizes[i])) << i;
        EXPECT_TRUE(ACompare(send(s, "currentPos"), places[i])) << i;
    }
    const Value company = sections()[0];
    const Value search = sections()[1];
    // What each step asks to repaint, its paints run before the next.
    StableEvents();
    Repaints& repaints = Repaints::watch();
    auto step = [&](const char* what, const Value& arg) {
        // Paints left over from the step before are run first and the record is cleared after
        // them; in the other order they would be counted for this step.
        StableEvents();
        repaints.asked.clear();
        send(menuValue, what, arg);
    };
    // Opening one section closes the other, and they trade the heights 494 and 29. The two
    // sections above keep size and place, and so must not be repainted.
    step("open", sections()[3]);
    EXPECT_TRUE(section(3)->Expanded);
    EXPECT_FALSE(section(2)->Expanded);
    EXPECT_TRUE(ACompare(send(sections()[2], "currentSize"), pair(200, 29)));
    EXPECT_TRUE(ACompare(send(sections()[3], "currentSize"), pair(200, 494)));
    EXPECT_GT(repaints.of(sections()[2]), 0);
    EXPECT_GT(repaints.of(sections()[3]), 0);
    EXPECT_EQ(repaints.of(company) + repaints.of(search), 0);
    // After a resize of the panel every section repaints, changed or not.
    step("setSize", pair(200, 600));
    // Setting the size the panel already has is not a resize: nothing above is repainted. The next
    // two steps change the width to 180 and back, and each of them does repaint.
    EXPECT_EQ(repaints.of(company) + repaints.of(search), 0);
    step("setSize", pair(180, 600));
    EXPECT_GT(repaints.of(company), 0);
    EXPECT_GT(repaints.of(search), 0);
    step("setSize", pair(200, 600));
    EXPECT_GT(repaints.of(company), 0);
}

TEST_F(MenuTest, AnUnchangedReloadRebuildsNothingButStillRefreshesTheHeader) {
    OptionsInPlace options;
    core.write("Menu", kTwoSections);
    Publics::set("FirmaPelna", Value("Pierwsza"));
    makeMenu({200, 600}, true);
    send(menuValue, "reload");
    // The section objects themselves are kept, since comparing them later tells a rebuild with
    // equal titles from no rebuild at all.
    const std::vector<Value> before = sections();
    const Value companyLine = get(before[0], "oCompany");
    ASSERT_EQ(get(companyLine, "caption"), Value("Pierwsza"));
    Publics::set("FirmaPelna", Value("Druga"));
    // A key waiting in the queue stays there: nothing processes events.
    PostAppEvent(1048580, Value(key::Down), Value(), Value(tree(2)), false);
    // The items are the same, and only the attribute on the root differs. The reload must take
    // over AutoOpen from it without treating the menu as changed.
    core.write("Menu", kTwoSections, R"x(markingSelects="true")x");
    EXPECT_FALSE(menu().AutoOpen);
    send(menuValue, "reload");
    EXPECT_EQ(sections(), before);
    EXPECT_EQ(get(companyLine, "caption"), Value("Druga"));
    Publics::release("FirmaPelna");
    EXPECT_TRUE(menu().AutoOpen);
    // The mark is still on the first item, so the posted Down has not been handled during the
    // reload. It takes effect in StableEvents, and as AutoOpen is on by then, moving the mark also
    // runs "Paragon".
    EXPECT_EQ(markedCaption(tree(2)), "Faktura");
    StableEvents();
    EXPECT_EQ(markedCaption(tree(2)), "Paragon");
    EXPECT_EQ(ran(), std::vector<std::string>{"Paragon"});

    // An icon or an action text of its own is a change.
    const std::string base = kTwoSections;
    // Both variants leave every caption alone: the second replaces the text in single quotes,
    // which occurs in the action and not in the name. A comparison of captions by themselves would
    // miss them.
    for (const std::string& changed :
         {std::string(base).replace(base.find("icon=\"2\""), 8, "icon=\"3\""),
          std::string(base).replace(base.find("'Paragon'"), 9, "'Paragon2'")}) {
        const std::vector<Value> was = sections();
        core.write("Menu", changed);
        send(menuValue, "reload");
        EXPECT_NE(sections()[2], was[2]);
        const std::vector<Value> now = sections();
        // The second reload finds the file as the first one left it and keeps the new sections, so
        // the changed menu has become the one to compare with.
        send(menuValue, "reload");
        EXPECT_EQ(sections(), now);
    }
}

TEST_F(MenuTest, KeysPostedWhileTheTreesFillRunNothing) {
    OptionsInPlace options;
    core.write("Menu", kTwoSections, R"x(markingSelects="true")x");
    makeMenu();
    send(menuValue, "reload");
    EXPECT_FALSE(menu().lMenuBeingCreated);
    // Opening the first section and the AutoOpen step each run its first item; the
    // Down and Up that the trees posted while filling ran nothing.
    EXPECT_EQ(ran(), (std::vector<std::string>{"Faktura", "Faktura"}));
    // A key pressed after the reload does run the item it marks, so ignoring keys ends when the
    // trees are filled.
    gui.press(key::Down);
    EXPECT_EQ(ran().back(), "Paragon");
}

TEST_F(MenuTest, MissingOptionsAndMissingShowMenuGiveSideSections) {
    OptionsInPlace options(false);
    core.write("Menu", kTwoSections);
    makeMenu({200, 600}, false, false);
    send(menuValue, "reload");
    // With no options to ask, the type falls back to 1, the side sections, and they are built even
    // though the window offers no showMenu.
    EXPECT_EQ(menu().nType, Value(1));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Search", "Sprzedaz", "Kadry"}));
}

TEST_F(MenuTest, TheMenuBarGetsOnePullDownPerTopLevelItem) {
    OptionsInPlace options;
    options.options->trybMenu = Value(2);
    TraceLog trace;
    // "Zabroniona" is refused by the rights below, which leaves "Pusta" without children, like
    // "Bez dzieci". Neither gets a pull-down, so two of the four top-level items reach the bar.
    core.write("Menu", R"x(
<Item name="Sprzedaz"><Item name="Faktura" function="AAdd(Uruchomione, 'Faktura')"/>
  <Item name="Inne"><Item name="Zly" function="((("/></Item></Item>
<Item name="Pusta"><Item name="Zabroniona" function="Z()"/></Item>
<Item name="Bez dzieci" function="B()"/>
<Item name="Kadry"><Item name="Lista" function="L()"/></Item>)x");
    UserRights rights({"Otworzenie okna \"Zabroniona\""});
    makeMenu();
    auto bar = std::dynamic_pointer_cast<XbpMenuBar>(window->MenuBar().asObject());
    // The host's entry is added before the reload and takes position 1, so the menu's own
    // pull-downs start at 2.
    bar->addItem(Value(makeArray({Value("~Plik"), Value()})));
    send(menuValue, "reload");
    auto& calls = std::dynamic_pointer_cast<OknoZMenu>(window)->calls;
    EXPECT_EQ(calls, std::vector<std::string>{"hideMenu"});
    EXPECT_TRUE(sections().empty());
    ASSERT_EQ(bar->numItems(), 3);
    EXPECT_EQ(bar->getItem(Value(2)).asArray()->get(1), Value("~Sprzedaz"));
    EXPECT_EQ(bar->getItem(Value(3)).asArray()->get(1), Value("~Kadry"));
    const auto sprzedaz = bar->submenuAt(2);
    ASSERT_EQ(sprzedaz->numItems(), 2);
    // An entry with an action gets the ~ before its caption, while the nested "Inne" is shown
    // without one. The pull-downs on the bar itself have it too.
    EXPECT_EQ(sprzedaz->getItem(Value(1)).asArray()->get(1), Value("~Faktura"));
    EXPECT_EQ(sprzedaz->getItem(Value(2)).asArray()->get(1), Value("Inne"));
    // An entry whose action does not compile is there, without a block; the error went to the trace.
    EXPECT_TRUE(sprzedaz->submenuAt(2)->getItem(Value(1)).asArray()->get(2).isNil());
    EXPECT_EQ(trace.lines().size(), 1u);
    EXPECT_TRUE(gui.chooseMenuItem(sprzedaz, 1));
    EXPECT_EQ(ran(), std::vector<std::string>{"Faktura"});
    // One slot per top-level item, in file order, holds the position of its pull-down or nil: 2,
    // nil, nil, 3. The slots tell the menu which entries of the bar are its own when it has to
    // take them away.
    const Value slots = menu().aMenu;
    ASSERT_EQ(slots.asArray()->size(), 4u);
    EXPECT_EQ(slots.asArray()->get(1), Value(2));
    EXPECT_TRUE(slots.asArray()->get(2).isNil());
    EXPECT_TRUE(slots.asArray()->get(3).isNil());
    EXPECT_EQ(slots.asArray()->get(4), Value(3));
    EXPECT_FALSE(menu().lMenuBeingCreated);

    // The host's own entry after ours stays when the side sections come back.
    bar->addItem(Value(makeArray({Value("~Pomoc"), Value()})));
    options.options->trybMenu = Value(1);
    send(menuValue, "reload");
    // Of the four entries the menu removes its two and leaves "~Plik" and "~Pomoc", so the latter
    // moves up from position 4 to 2.
    ASSERT_EQ(bar->numItems(), 2);
    EXPECT_EQ(bar->getItem(Value(2)).asArray()->get(1), Value("~Pomoc"));
    EXPECT_EQ(calls, (std::vector<std::string>{"hideMenu", "showMenu"}));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Search", "Sprzedaz", "Kadry"}));

    // A type that is neither 1 nor 2 takes the old presentation down and builds no new one. The
    // host's entries are untouched.
    options.options->trybMenu = Value(3);
    send(menuValue, "reload");
    EXPECT_TRUE(sections().empty());
    EXPECT_EQ(bar->numItems(), 2);
}

TEST_F(MenuTest, WithoutADialogTheMenuBarKeepsOnlyEmptySlots) {
    OptionsInPlace options;
    options.options->trybMenu = Value(2);
    core.write("Menu", kTwoSections);
    // This panel is made with no parent, so there is no dialog around it and no bar to add
    // pull-downs to.
    auto loose = std::make_shared<XbpStatic>();
    Args a{Value(), Value(), pointValue({0, 0}), sizeValue({200, 300})};
    loose->create(a);
    // A host makes the menu by macro text.
    PrivateScope scope{{"oPanelMenu", Value(loose)}};
    menuValue = evaluate("Menu():new(oPanelMenu)");
    ASSERT_TRUE(isDerivedFrom(menuValue, Value("Menu")));
    send(menuValue, "reload");
    // Both top-level items still get their slots, left at nil because nothing was placed. The
    // reload ends normally, with the flag for a menu in the making taken down.
    const Value slots = menu().aMenu;
    ASSERT_EQ(slots.asArray()->size(), 2u);
    EXPECT_TRUE(slots.asArray()->get(1).isNil());
    EXPECT_TRUE(slots.asArray()->get(2).isNil());
    EXPECT_TRUE(sections().empty());
    EXPECT_FALSE(menu().lMenuBeingCreated);
    loose->destroy();
}

TEST_F(MenuTest, MovesBetweenSectionsStopAtTheEnds) {
    OptionsInPlace options;
    core.write("Menu", kTwoSections);
    makeMenu();
    send(menuValue, "reload");
    const std::vector<Value> s = sections();
    // "Kadry" is the last section, so there is no next one and the open section stays open. It
    // does not wrap around to the first, and openPrevious from the search section stops in the
    // same way.
    send(menuValue, "openNext", s[2]);
    EXPECT_TRUE(section(1)->Expanded);
    send(menuValue, "openPrevious", s[0]);
    EXPECT_TRUE(section(1)->Expanded);
    send(menuValue, "openPrevious", s[1]);
    EXPECT_TRUE(get(s[0], "Expanded").toLogical());
    EXPECT_FALSE(section(1)->Expanded);
    // The search section has no menu tree; when it opens, the focus goes to its own list of items.
    EXPECT_EQ(gui.focused(), std::dynamic_pointer_cast<XbpWindow>(get(s[0], "oItems").asObject()));
    // Tab in a tree goes down one section and marks its first item.
    send(menuValue, "open", s[1]);
    gui.press(key::Tab);
    EXPECT_TRUE(section(2)->Expanded);
    EXPECT_EQ(gui.focused(), tree(2));
    EXPECT_EQ(markedCaption(tree(2)), "Lista");
    gui.press(key::ShiftTab);
    EXPECT_TRUE(section(1)->Expanded);
}

TEST_F(MenuTest, SelectFindsTheUpperSectionsItemByExactCaption) {
    OptionsInPlace options;
    core.write("Menu", R"x(
<Item name="A"><Item name="Wspolna" function="AAdd(Uruchomione, 'A')"/></Item>
<Item name="B"><Item name="Wspolna" function="AAdd(Uruchomione, 'B')"/><Item name="Tylko B" function="AAdd(Uruchomione, 'TB')"/></Item>)x");
    makeMenu();
    send(menuValue, "reload");
    // The lower section is opened first, so that finding "Wspolna" in "A" shows that the search
    // goes from the top and does not prefer the open section.
    send(menuValue, "open", sections()[2]);
    // The case differs, so nothing is found. A failed select leaves the open section as it was and
    // runs nothing.
    EXPECT_FALSE(send(menuValue, "select", Value("wspolna")).toLogical(true));
    EXPECT_TRUE(section(2)->Expanded);
    EXPECT_TRUE(ran().empty());
    EXPECT_TRUE(send(menuValue, "select", Value("Wspolna")).toLogical(false));
    // A successful select runs the action as well as marking the item, and just the one from the
    // upper section.
    EXPECT_EQ(ran(), std::vector<std::string>{"A"});
    EXPECT_TRUE(section(1)->Expanded);
    EXPECT_FALSE(section(2)->Expanded);
    EXPECT_EQ(gui.focused(), tree(1));
    EXPECT_TRUE(send(menuValue, "select", Value("Tylko B")).toLogical(false));
    EXPECT_EQ(markedCaption(tree(2)), "Tylko B");
    EXPECT_TRUE(section(2)->Expanded);
}

TEST_F(MenuTest, SearchAndTheSearchFieldNeedAModelAndASearchSection) {
    OptionsInPlace options;
    makeMenu();
    // No reload has taken place, so there is no model to search. The answer is an empty array and
    // not nil, which callers can count without a check.
    EXPECT_TRUE(send(menuValue, "search", Value("a")).asArray()->empty());
    const Value previous = Publics::get("GOkno");
    // TryOpenSearch is called on the class and so has no menu of its own to start from; the window
    // is offered through the public GOkno, which is put back afterwards.
    Publics::set("GOkno", Value(window));
    EXPECT_FALSE(send(ClassObject("Menu"), "TryOpenSearch").toLogical(true));
    Publics::set("GOkno", previous);
    // A menu with its search section: goToSearch puts the focus into the field.
    EXPECT_TRUE(send(menuValue, "goToSearch").toLogical(false));
    EXPECT_EQ(gui.focused(), std::dynamic_pointer_cast<XbpWindow>(get(sections()[0], "oSearch").asObject()));
    core.write("Menu", kTwoSections);
    send(menuValue, "reload");
    // With the model loaded, the capitals find "Lista", the one caption that contains them.
    EXPECT_EQ(send(menuValue, "search", Value("LIS")).asArray()->size(), 1u);
}

TEST_F(MenuTest, AFileOfEmptyTreesLeavesTheDefaultSections) {
    OptionsInPlace options;
    core.write("Menu", R"x(<Item name="Puste"><Item name="Folder"><Item name="Glebiej"/></Item></Item>)x",
               R"x(markingSelects="true")x");
    makeMenu();
    send(menuValue, "reload");
    // No item in this file has an action at any depth, so "Puste" gets no section and the search
    // section stands alone.
    EXPECT_EQ(titles(), std::vector<std::string>{"Search"});
    // AutoOpen is still taken from the file, but there is no item to open, so nothing runs.
    EXPECT_TRUE(menu().AutoOpen);
    EXPECT_TRUE(ran().empty());
    // The panel's own list of children is checked too, since a discarded section could be gone
    // from the menu's list and still be a window on the panel.
    EXPECT_TRUE(panel->childList().asArray()->size() == 1u);
}

}  // namespace
}  // namespace kad::test
