// The side menu of the main window with the real company header and search
// section: Ctrl+S posted to the main window reaches the search box through the
// keyboard-shortcut handler, and the menu with results paints.
#include <gtest/gtest.h>

#include "menu/Menu.h"
#include "menu/MenuCompanySection.h"
#include "menu/MenuSearchSection.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpTreeViewItem.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/text/Literal.h"
#include "tests/support/MenuFiles.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"
#include "tests/windows/MainWindowFixture.h"
#include "windows/SkrotyKlawiszowe.h"

namespace kad {
namespace {

// Puts a menu file, a company name and the menu pictures in place, then drives the side menu of a
// real main window. Each test makes the window, sets up its split bar and sends "reload" to its
// menu, and only then takes the sections from that menu. One test follows a posted key to the
// focus of the search box, the other fills the result tree and paints the window and its panel.
// The publics, the picture store and the shortcut switch outlive a test, so the destructor puts
// them back.
class MainWindowSearchTest : public MainWindowFixture {
protected:
    MainWindowSearchTest() : MainWindowFixture(SideMenu::Library) {
        core.write("Menu", R"x(<Item name="Sprzedaż"><Item name="Faktury" function="Str(1)" icon="2"/>
          <Item name="Paragony" function="Str(2)" icon="3"/><Item name="Korekty faktur" function="Str(3)"/></Item>
          <Item name="Zakupy"><Item name="Faktury zakupu" function="Str(4)" icon="4"/></Item>)x");
        Publics::set("FirmaPelna", Value("  Przykładowa Firma  "_cp));
        // Pictures 2, 3 and 4 are named in the menu above; picture 1 stands in for an item without
        // an icon, here "Korekty faktur".
        test::addMenuPictures({1, 2, 3, 4});
        // The folder name is cut out of the library path by position, ten characters from offset
        // 19, so a change in the form of that path breaks this step. Folders that already exist
        // are no error.
        for (int step : test::kScaleSteps)
            std::filesystem::create_directories(program.root() / "Biblioteki" / "Grafika" /
                                                test::iconLibrary(step).substr(19, 10));
        test::addAllIconPictures();
    }
    // The switch is turned off here and not in the test, so that an ASSERT that leaves the body
    // early can't keep the shortcuts on for later tests.
    ~MainWindowSearchTest() override {
        set(ClassObject("SkrotyKlawiszowe"), "wlaczone", Value(false));
        Publics::release("FirmaPelna");
        ResourceStore::clear();
    }

    // Null when oMenu holds something other than a Menu.
    static std::shared_ptr<Menu> menuOf(const std::shared_ptr<GlowneOknoHosta>& main) {
        return std::dynamic_pointer_cast<Menu>(main->oMenu.asObject());
    }

    // As members these exist before the constructor body writes into them and last until the
    // destructor body is done.
    test::ProgramFolder program{std::initializer_list<const char*>{}};
    test::MenuFolder core;
    test::OptionsInPlace options;
};

TEST_F(MainWindowSearchTest, APostedCtrlSFocusesTheSearchBoxOfTheSideMenu) {
    auto main = mainWindow();
    main->initSplitBar();
    send(main->oMenu, "reload");
    auto search = std::dynamic_pointer_cast<MenuSearchSection>(menuOf(main)->oSearchSection.asObject());
    ASSERT_TRUE(search);
    const auto box = windowOf(search->oSearch);
    // Were the box focused already, the check at the end would prove nothing.
    ASSERT_NE(gui.focused(), box);
    set(ClassObject("SkrotyKlawiszowe"), "wlaczone", Value(true));
    gui.deliverAsHost(true);
    gui.hold(key::CtrlKey);
    // 19 is the control code of Ctrl+S: S is 83, less 64. Posting only queues the event, so Ctrl
    // is held until the queue has run dry.
    PostAppEvent(ev::Keyboard, Value(19), Value(), Value(main));
    gui.runUntilIdle();
    gui.release(key::CtrlKey);
    EXPECT_EQ(gui.focused(), box);
    EXPECT_TRUE(menuOf(main)->goToSearch());
}

// The company header, the search section with the results of "fak" and the
// sections below, at 96 and 144 dpi.
TEST_F(MainWindowSearchTest, TheSideMenuWithResultsPaints) {
    app->fiscorra = true;
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screenAt(dpi);
        // Comes after the change of resolution, so that the class set-up runs with the dpi of this
        // round.
        MenuSearchSection::staticClass().runInitClass();
        auto main = mainWindow(true, Value(makeArray({Value(900), Value(600)})));
        main->initSplitBar();
        send(main->oMenu, "reload");
        auto menu = menuOf(main);
        ASSERT_TRUE(menu->oCompanySection.isObject());
        auto search = std::dynamic_pointer_cast<MenuSearchSection>(menu->oSearchSection.asObject());
        ASSERT_TRUE(search);
        send(search->oSearch, "ustawDana", Value("fak"));
        send(Value(search), "Search");
        auto tree = treeItemOf(send(search->oItems, "rootItem"));
        // "Faktury", "Korekty faktur" and "Faktury zakupu" contain the text; "Paragony" does not.
        ASSERT_EQ(tree->children().size(), 3u);
        auto panel = windowOf(main->oPanel);
        // The dpi is part of the name, so the two rounds don't share a picture:
        // side-menu-search-96 and side-menu-search-144.
        const std::string name = "side-menu-search-" + std::to_string(dpi);
        pictures::expectPainted(main, name);
        pictures::expectPainted(panel, name + "-panel");
        // The window and its public go before the next round, which makes a main window of its own
        // at the other resolution.
        send(Value(main), "destroy");
        Publics::release("GOkno");
    }
    screenAt(96);
}

}  // namespace
}  // namespace kad
