// The real side menu in the real main window: the panel's resize reaches the
// menu's layout, and Ctrl+S through the keyboard-shortcut handler reaches the
// menu's search field.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/XbpSplitbar.h"
#include "menu/Menu.h"
#include "menu/MenuSection.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/gui/Screen.h"
#include "tests/support/MenuFiles.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"
#include "tests/windows/MainWindowFixture.h"
#include "windows/SkrotyKlawiszowe.h"

namespace kad {

// Builds the main window with its side menu from a menu file written by the test, then checks
// section layout, keyboard focus and painted pictures. In each test initSplitBar comes first and a
// "reload" message then makes the item sections, so the section list has to be read after that.
// Positions count from the bottom edge, which puts the last section at 0. The shortcut switch and
// the screen theme outlive a window, so they are set back afterwards.
KAD_REGISTER(GlowneOknoHosta, "GlowneOknoHosta") { c.parents<GlowneOkno>(); }

namespace {

class MainWindowMenuTest : public MainWindowFixture {
protected:
    // The menu file is written here, before a test makes its window. A test may write "Menu" again
    // with other items, as long as it does so before "reload".
    MainWindowMenuTest() : MainWindowFixture(SideMenu::Library) {
        core.write("Menu", R"x(<Item name="Sprzedaz"><Item name="Faktura" function="Str(1)"/></Item>
          <Item name="Kadry"><Item name="Lista" function="Str(2)"/></Item>)x");
    }
    // The switch is set on the class object rather than on a window, so it would otherwise stay on
    // for later tests.
    ~MainWindowMenuTest() override { set(ClassObject("SkrotyKlawiszowe"), "wlaczone", Value(false)); }

    // The vector is returned by value, so it doesn't follow a later "reload" and must be fetched
    // again. The argument must be a Menu, because the cast result is used without a test for null.
    static std::vector<Value> sectionsOf(const Value& menu) {
        return std::dynamic_pointer_cast<Menu>(menu.asObject())->aSection.asArray()->items();
    }

    test::MenuFolder core;
    test::OptionsInPlace options;
};

TEST_F(MainWindowMenuTest, ThePanelsResizeLaysTheSectionsOut) {
    app->fiscorra = true;
    auto main = mainWindow();
    main->initSplitBar();
    ASSERT_TRUE(isDerivedFrom(main->oMenu, Value("Menu")));
    EXPECT_TRUE(get(main->oMenu, "ShowCompanySection").toLogical(false));
    EXPECT_EQ(sectionsOf(main->oMenu).size(), 1u);  // made before the switch: only the search section
    send(main->oMenu, "reload");
    const std::vector<Value> sections = sectionsOf(main->oMenu);
    // The four are the company header, the search section and the two items of the menu file.
    ASSERT_EQ(sections.size(), 4u);
    const double height = pairOf(send(main->oPanel, "currentSize")).second;
    // The header takes the top 54 units of the panel, so its lower edge lies at height - 54.
    EXPECT_EQ(pairOf(send(sections[0], "currentPos")).second, height - 54);
    EXPECT_EQ(pairOf(send(sections[3], "currentPos")).second, 0);

    auto bar = std::dynamic_pointer_cast<XbpSplitbar>(main->oSplitBar.asObject());
    // The bar is pulled 60 to the right; the panel must end up 260 wide, with every section as
    // wide as the panel.
    gui.drag(bar, {4, 100}, {4 + 60, 100});
    const double width = pairOf(send(main->oPanel, "currentSize")).first;
    EXPECT_EQ(width, 260);
    for (const Value& s : sections) EXPECT_EQ(pairOf(send(s, "currentSize")).first, width);
    // Section 2 is the open one and takes the height that remains. In a panel 600 high that is 600
    // - 54 - 27 - 27 + 2 = 494.
    EXPECT_EQ(pairOf(send(sections[2], "currentSize")).second, height - 54 - 27 - 27 + 2);
}

TEST_F(MainWindowMenuTest, CtrlSReachesTheMenusSearchField) {
    auto main = mainWindow();
    main->initSplitBar();
    send(main->oMenu, "reload");
    // The company header isn't switched on in this test, so the search section comes first.
    const Value search = get(sectionsOf(main->oMenu)[0], "oSearch");
    ASSERT_TRUE(search.isObject());
    // The field must not have the focus yet, or the last focus check would pass without the
    // shortcut doing anything.
    ASSERT_NE(gui.focused(), windowOf(search));
    set(ClassObject("SkrotyKlawiszowe"), "wlaczone", Value(true));
    gui.hold(key::CtrlKey);
    // 19 is the control code of Ctrl+S, S being the 19th letter. The Ctrl key is held down around
    // the call as well, as it would be with a real key press.
    EXPECT_TRUE(SkrotyKlawiszowe::obsluz(19, Value(), Value()));
    gui.release(key::CtrlKey);
    EXPECT_EQ(gui.focused(), windowOf(search));
    // A menu without its search section answers Ctrl+S with nothing to focus.
    EXPECT_FALSE(send(ClassObject("Menu"), "TryOpenSearch", Value(main->oPanel)).toLogical(true));
}

// The main window with its side menu: the company header, the search section
// and two item sections, the first open, with the test library's icons.
TEST_F(MainWindowMenuTest, TheSideMenuPaints) {
    test::addMenuPictures({1, 2, 3, 4});
    core.write("Menu", R"x(<Item name="Sprzedaż"><Item name="Faktury" function="Str(1)" icon="2"/>
      <Item name="Paragony" function="Str(2)" icon="3"/><Item name="Dokumenty"><Item name="Korekty" function="Str(3)"/></Item></Item>
      <Item name="Kadry"><Item name="Lista" function="Str(4)" icon="4"/></Item>)x");
    app->fiscorra = true;
    // The theme flag is shared by all windows, so its value is kept here and restored after the
    // loops.
    const bool wasThemed = Screen::themeActive();
    for (int dpi : {96, 144})
        for (bool themed : {true, false}) {
            SCOPED_TRACE(std::to_string(dpi) + (themed ? " themed" : " plain"));
            // Resolution and theme are set before the window is made, so that it is built and laid
            // out under them.
            screen(dpi);
            Screen::setThemeActive(themed);
            auto main = mainWindow(true, pair(900, 600));
            main->initSplitBar();
            send(main->oMenu, "reload");
            const std::vector<Value> sections = sectionsOf(main->oMenu);
            ASSERT_EQ(sections.size(), 4u);
            // The scale is 1 at 96 dpi and 1.5 at 144, so a header of 56 becomes 84 device pixels.
            const double scale = dpi / 96.0;
            auto panel = windowOf(main->oPanel);
            const int h = panel->size().h;
            // Device pixels: the header's share and 2 more reach the panel's top edge and beyond.
            EXPECT_EQ(windowOf(sections[0])->size().h, static_cast<int>(std::lround(56 * scale)));
            EXPECT_EQ(windowOf(sections[3])->pos().y, 0);
            auto open = std::dynamic_pointer_cast<MenuSection>(sections[2].asObject());
            const Point at = windowOf(open->oItems)->pos();
            // Without a theme the item list starts 2 units left of its section, which is -3 pixels
            // at 144 dpi; with a theme it starts at 0.
            EXPECT_EQ(at.x, themed ? 0 : static_cast<int>(std::lround(-2 * scale)));
            EXPECT_GT(h, 0);
            // The name carries both settings, as in "side-menu-144-plain", so each of the four
            // passes has its own pair of pictures, window and panel.
            const std::string name =
                "side-menu-" + std::to_string(dpi) + (themed ? "-themed" : "-plain");
            pictures::expectPainted(main, name);
            pictures::expectPainted(panel, name + "-panel");
            // The window is destroyed and GOkno released in each pass, so the next pass starts
            // without the previous main window.
            send(Value(main), "destroy");
            Publics::release("GOkno");
        }
    Screen::setThemeActive(wasThemed);
}

}  // namespace
}  // namespace kad
