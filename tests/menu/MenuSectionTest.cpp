// The sections and item trees of the side menu: what the trees show, how a
// section lays itself out, and how an item runs.
#include <gtest/gtest.h>

#include "outside/sibling/ArrayFunctions.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/text/Literal.h"
#include "tests/menu/MenuFixture.h"
#include "tests/support/TestPictures.h"

namespace kad::test {
namespace {

using MenuSectionTest = MenuWindowFixture;

Value pair(double a, double b) { return Value(makeArray({Value(a), Value(b)})); }

// The captions of a tree, depth first, with two blanks of indent a level.
std::string outline(const std::shared_ptr<MenuSectionItems>& t) {
    // The root is not listed itself; its children start without indent. A page with one item below
    // it gives "Strona\n  Pod strona\n".
    std::string out;
    // A std::function and not a plain lambda, because the walk has to call itself by name.
    std::function<void(const std::shared_ptr<XbpTreeViewItem>&, int)> walk = [&](const auto& item, int depth) {
        for (const auto& c : item->children()) {
            out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + c->caption.toText() + "\n";
            walk(c, depth + 1);
        }
    };
    walk(treeItemOf(t->rootItem()), 0);
    return out;
}

TEST_F(MenuSectionTest, TreesShowOnlyWhatCanRun) {
    OptionsInPlace options;
    // Only these two pictures exist: 1 for items without an icon of their own and 7 for the one
    // that asks for it.
    addMenuPictures({1, 7});
    core.write("Menu", R"x(
<Item name="Ustawienia">
  <Item name="Pusty folder"><Item name="Pusty glebiej"/></Item>
  <Item name="Strona"><Option name="Opcja"/><Item name="Pod strona" function="P()" icon="7"/></Item>
  <Item name="Folder"><Item name="Zera" icon="0" function="Z()"/></Item>
</Item>
<Item name="Same foldery"><Item name="F"><Item name="G"/></Item></Item>)x");
    makeMenu();
    send(menuValue, "reload");
    // "Same foldery" holds nothing but empty folders, so the whole section is missing, not just
    // its items.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Search", "Ustawienia"}));
    // "Pusty folder" is dropped. "Strona" stays because it has an option, and "Folder" because an
    // item below it has an action.
    EXPECT_EQ(outline(tree(1)), "Strona\n  Pod strona\nFolder\n  Zera\n");
    const auto page = treeItemOf(tree(1)->rootItem())->children()[0];
    // The structure still holds the empty folder at index 0, so "Strona" is child 1 there although
    // it comes first in the tree.
    const Value model = child(child(menu().oStructure, 0), 1);
    EXPECT_TRUE(same(page->getData(), model));
    // A page has no action text; its action is its own node, which the options editor is later
    // given to show.
    EXPECT_TRUE(same(get(model, "xBlock"), model));
    EXPECT_TRUE(page->isExpanded());
    // Icon 0 or none shows picture 1; an icon that is not there shows none.
    auto pixels = [](const std::shared_ptr<XbpTreeViewItem>& item) { return bitmapOf(item->image)->pixels(); };
    EXPECT_TRUE(page->image.isObject());
    EXPECT_EQ(pixels(page), squarePicture(16, 16, 1).argb);
    EXPECT_EQ(pixels(page->children()[0]), squarePicture(16, 16, 7).argb);
    EXPECT_EQ(pixels(treeItemOf(tree(1)->rootItem())->children()[1]->children()[0]), squarePicture(16, 16, 1).argb);
    // With the store empty, icon 99 can't be found, and the changed menu file makes the reload
    // build new trees.
    ResourceStore::clear();
    core.write("Menu", R"x(<Item name="A"><Item name="B" function="B()" icon="99"/></Item>)x");
    send(menuValue, "reload");
    EXPECT_TRUE(treeItemOf(tree(1)->rootItem())->children()[0]->image.isNil());
}

TEST_F(MenuSectionTest, ASectionPlacesItsTitleAndTree) {
    OptionsInPlace options;
    core.write("Menu", R"x(<Item name="A"><Item name="B" function="B()"/></Item>)x");
    // The theme setting is shared by the whole program, so it is kept here and put back after both
    // rounds.
    const bool wasThemed = Screen::themeActive();
    for (bool themed : {true, false}) {
        SCOPED_TRACE(themed);
        Screen::setThemeActive(themed);
        makeMenu({200, 300});
        send(menuValue, "reload");
        auto s = section(1);
        // Without a theme the tree starts 2 before the section's left and bottom edges and is 4
        // larger each way, so it spills over by 2 on every side: 248 becomes 252.
        EXPECT_TRUE(ACompare(send(s->oItems, "currentPos"), themed ? pair(0, 0) : pair(-2, -2)));
        EXPECT_TRUE(ACompare(send(s->oItems, "currentSize"), themed ? pair(200, 248) : pair(204, 252)));
        // The title bar sits on top of the tree: 248 + 27 = 275, the height of the section in the
        // next check.
        EXPECT_TRUE(ACompare(send(s->oTitle, "currentPos"), pair(0, 248)));
        EXPECT_TRUE(ACompare(send(s->oTitle, "currentSize"), pair(200, 27)));
        EXPECT_FALSE(send(Value(s), "setSize", pair(200, 275)).toLogical(true));
        EXPECT_FALSE(send(Value(s), "setPos", send(Value(s), "currentPos")).toLogical(true));
        // Collapsed, the tree hides under the title bar.
        s->Expanded = false;
        // Setting Expanded lays nothing out by itself; the resize that follows is what hides the
        // tree.
        EXPECT_TRUE(send(Value(s), "setSize", pair(200, 29)).toLogical(false));
        EXPECT_FALSE(tree(1)->isVisible());
        // A click on the title text opens the section again.
        gui.click(gui.find(window, "XbpStatic", "A"));
        EXPECT_TRUE(s->Expanded);
        EXPECT_TRUE(tree(1)->isVisible());
        // The next round makes a new dialog under the other theme, so this one is destroyed first.
        window->destroy();
    }
    Screen::setThemeActive(wasThemed);
}

TEST_F(MenuSectionTest, EnterRunsTheMarkedItemAfterTheAccessCheck) {
    OptionsInPlace options;
    core.write("Menu", R"x(
<Item name="A"><Item name="Pierwszy" function="AAdd(Uruchomione, 'Pierwszy')"/>
  <Item name="Folder"><Item name="Licznik" function="AAdd(Uruchomione, Str(Licznik, 1))"/></Item>
  <Item name="Zabroniony" function="AAdd(Uruchomione, 'Zabroniony')"/></Item>)x");
    // The action of "Licznik" reads this public when it runs, so it has to exist before Enter is
    // pressed there.
    Publics::set("Licznik", Value(1));
    makeMenu();
    send(menuValue, "reload");
    auto t = tree(1);
    ASSERT_EQ(gui.focused(), t);
    t->setData(Value());
    ASSERT_EQ(markedCaption(t), "Pierwszy");
    // Nothing marked: the first top-level item.
    UserRights rights;
    t->ItemSelected(Value());
    EXPECT_EQ(ran(), std::vector<std::string>{"Pierwszy"});
    // The right asked for is made from the caption of the item, in quotes after "Otworzenie okna".
    EXPECT_EQ(rights.asked(), std::vector<std::string>{"Otworzenie okna \"Pierwszy\""});
    // A folder: the check, then nothing.
    gui.press(key::Down);
    ASSERT_EQ(markedCaption(t), "Folder");
    gui.press(key::Enter);
    EXPECT_EQ(rights.asked(), (std::vector<std::string>{"Otworzenie okna \"Pierwszy\"", "Otworzenie okna \"Folder\""}));
    // The folder was checked like any other item but has no action, so the count stays at one.
    EXPECT_EQ(ran().size(), 1u);
    // The action text is compiled each time it runs.
    gui.press(key::Down);
    gui.press(key::Enter);
    // The public changes between two presses of Enter on the same item; an action that kept its
    // first result would give "1" twice.
    Publics::set("Licznik", Value(2));
    gui.press(key::Enter);
    EXPECT_EQ(ran(), (std::vector<std::string>{"Pierwszy", "1", "2"}));
    // A refused right: the message, nothing run, marking and focus kept.
    rights.refuse({"Otworzenie okna \"Zabroniony\""});
    // From "Licznik", the last item in the open folder, Down leads out to "Zabroniony".
    gui.press(key::Down);
    // The answer is laid down before the key press, because the message box comes up while Enter
    // is being handled.
    gui.answerMessageBox(0);
    gui.press(key::Enter);
    EXPECT_EQ(notices(), std::vector<std::string>{"Nie posiadasz wystarczających uprawnień aby skorzystać z opcji:"_cp +
                                                  std::string("\r") + "Otworzenie okna \"Zabroniony\""});
    // Three entries as before: the refused action added none.
    EXPECT_EQ(ran().size(), 3u);
    EXPECT_EQ(markedCaption(t), "Zabroniony");
    EXPECT_EQ(gui.focused(), t);
    Publics::release("Licznik");
}

TEST_F(MenuSectionTest, ActionsOfEveryKindAndTheEmptyTree) {
    OptionsInPlace options;
    core.write("Menu", R"x(<Item name="A"><Item name="Strona"><Option name="O"/></Item><Item name="Blok" function="B()"/>
      <Item name="Obcy" function="O()"/></Item>)x");
    makeMenu();
    send(menuValue, "reload");
    auto t = tree(1);
    const auto items = treeItemOf(t->rootItem())->children();
    int blocks = 0;
    // Replaces the action read from the file with a code block, which is run as it is, without
    // compiling. It counts in a local variable, so it may run only while this test lasts.
    items[1]->setData(Value(makeBlock([&](Args&) {
        ++blocks;
        return Value();
    })));
    // A number is neither a text, a block nor a page, so this item can only end in the trace.
    items[2]->setData(Value(7));
    // The options editor is open: a page item has it show that very page.
    core.write("Opcje", R"x(<Item name="Ustawienia"><Item name="Inna"><Option name="X"/></Item></Item>)x");
    send(ClassObject("OknoEdycjiOpcji"), "Stworz");
    ASSERT_TRUE(OptionsEditor::open());
    // Started after the editor is open, so that only what the items write is collected.
    TraceLog trace;
    for (const auto& item : items) t->ItemSelected(Value(item));
    EXPECT_EQ(blocks, 1);
    // The page shown is the node of this menu itself, not the "Inna" page from the editor's own
    // file.
    EXPECT_TRUE(same(OptionsEditor::page(), child(child(menu().oStructure, 0), 0)));
    EXPECT_EQ(trace.lines(), std::vector<std::string>{"Nie mogę uruchomić elementu menu - nieznany blok"_cp});
    // An empty tree only traces.
    auto empty = std::make_shared<MenuSectionItems>();
    // Built by hand with a real section as its parent, and without a reload that would fill it:
    // Init, then Create.
    Args in{Value(section(1))};
    empty->Init(in);
    empty->Create();
    empty->ItemSelected();
    // The line about the unknown block is gone: reading the lines has emptied the log.
    EXPECT_EQ(trace.lines(), std::vector<std::string>{"Nie mogę uruchomić elementu menu"_cp});
    EXPECT_FALSE(empty->IsAny());
    EXPECT_FALSE(empty->SelectFirstItem());
    EXPECT_FALSE(empty->Select(Value("A")));
}

TEST_F(MenuSectionTest, SelectRunsTheRunnableItemOfACaption) {
    OptionsInPlace options;
    // The folder and an item inside it share the caption "Raport", and only the inner one has an
    // action.
    core.write("Menu", R"x(<Item name="A"><Item name="Raport"><Item name="Inny" function="AAdd(Uruchomione, 'Inny')"/>
      <Item name="Raport" function="AAdd(Uruchomione, 'Raport')"/></Item></Item>)x");
    makeMenu();
    send(menuValue, "reload");
    EXPECT_TRUE(section(1)->Select(Value("Raport")));
    EXPECT_EQ(ran(), std::vector<std::string>{"Raport"});
    auto marked = tree(1)->marked();
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->caption, Value("Raport"));
    // The parent has the same caption, which proves that the inner item was marked and not the
    // folder.
    EXPECT_TRUE(marked->parentItem()->caption == Value("Raport"));
    EXPECT_TRUE(section(1)->SelectFirstItem());
    // The first item that can run is taken, so the folder before it is passed over.
    EXPECT_EQ(ran().back(), "Inny");
}

TEST_F(MenuSectionTest, InAMarkingSelectsMenuAnArrowOpensTheMarkedPage) {
    OptionsInPlace options;
    // The attribute on the menu file makes marking an item enough to run it, without Enter.
    core.write("Opcje", R"x(<Item name="Ustawienia"><Item name="Ogolne"><Option name="a"/></Item>
      <Item name="Wydruki"><Option name="b"/></Item></Item>)x", R"x(markingSelects="true")x");
    makeMenu();
    set(menuValue, "ForceLeft", Value(true));
    // Reads the options file as the menu, in place of the usual "Menu".
    send(menuValue, "reload", Value("Opcje"));
    // The first marking opens the editor on the page by name, the AutoOpen step then hands it this menu's page.
    ASSERT_TRUE(OptionsEditor::open());
    EXPECT_TRUE(same(OptionsEditor::page(), child(child(menu().oStructure, 0), 0)));
    // The editor is modal: the arrows go to its own side menu, read from the same file.
    Menu& own = *std::dynamic_pointer_cast<Menu>(OptionsEditor::open()->oMenu.asObject());
    // Both menus read the same file but each has nodes of its own. From here on a page must be
    // compared with the editor's nodes, as this menu's would not be the same objects.
    const Value pages = child(own.oStructure, 0);
    gui.press(key::Down);
    EXPECT_EQ(get(OptionsEditor::page(), "cName"), Value("Wydruki"));
    EXPECT_TRUE(same(OptionsEditor::page(), child(pages, 1)));
    // While the menu is being built, marking runs nothing.
    own.lMenuBeingCreated = true;
    // Kept to show that the page control itself stays, and not just that a page with the same node
    // is shown again.
    const Value shown = OptionsEditor::open()->oStatic;
    gui.press(key::Up);
    EXPECT_TRUE(same(OptionsEditor::open()->oStatic, shown));
    EXPECT_TRUE(same(OptionsEditor::page(), child(pages, 1)));
    // The flag was set by hand, so it is cleared by hand before the menu is taken down.
    own.lMenuBeingCreated = false;
}

TEST_F(MenuSectionTest, TheColourComesFromTheOptionsOrTheTheme) {
    OptionsInPlace options;
    core.write("Menu", R"x(<Item name="A"><Item name="B" function="B()"/></Item>)x");
    struct Case {
        Value option;
        int64_t background;
        bool blackText;
    };
    // A numeric option is used as the background. A text such as "czerwony" or a missing value
    // falls back to the theme colour 144, 158, 194.
    const Case cases[] = {
        {Value(GraMakeRGBColor(0, 0, 0)), GraMakeRGBColor(0, 0, 0), true},
        {Value(GraMakeRGBColor(250, 250, 200)), GraMakeRGBColor(250, 250, 200), false},
        {Value("czerwony"), GraMakeRGBColor(144, 158, 194), false},
        {Value(), GraMakeRGBColor(144, 158, 194), false},
    };
    for (const Case& c : cases) {
        // Set before the menu is made, so that its sections are built with the colour of this row.
        options.options->kolorMenu = c.option;
        makeMenu();
        send(menuValue, "reload");
        auto s = section(1);
        // Called without an argument, setColorBG hands back the current colour.
        EXPECT_EQ(s->setColorBG(), std::optional<Colour>(Colour{c.background}));
        // Only asks whether the text has colour 0; for the other rows the exact text colour is
        // left open.
        EXPECT_EQ(s->setColorFG() == std::optional<Colour>(Colour{0}), c.blackText);
        window->destroy();
    }
    // An options object without the option keeps the theme colour.
    OptionsInPlace plain(false);
    makeMenu();
    send(menuValue, "reload");
    EXPECT_EQ(section(1)->setColorBG(), std::optional<Colour>(Colour{GraMakeRGBColor(144, 158, 194)}));
}

}  // namespace
}  // namespace kad::test
