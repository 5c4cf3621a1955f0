// The default host's main window with the side menu of its sample menu file,
// and the menu-bar presentation against it.
#include <gtest/gtest.h>

#include "menu/Menu.h"
#include "menu/MenuSection.h"
#include "outside/host/DefaultHost.h"
#include "outside/host/HostCalls.h"
#include "outside/host/HostFake.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpMenuBar.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "tests/support/MenuFiles.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

// Boots the host with its main window and switches the sample menu between side menu and menu bar,
// checking both the sections held by the menu object and the items in the bar. The mode is taken
// from trybMenu when the menu is sent reload, so each change of the option is followed by one.
// HostCalls shows which of showMenu and hideMenu the window received.
std::vector<std::string> titlesOf(const Value& menu) {
    std::vector<std::string> out;
    for (const Value& s : std::dynamic_pointer_cast<Menu>(menu.asObject())->aSection.asArray()->items())
        out.push_back(get(s, "Title").toText());
    return out;
}

TEST(HostMenu, TheHostsMainWindowShowsItsSampleMenuAndTakesItIntoTheMenuBar) {
    test::TempFolder folder("host-menu");
    GuiDriver driver;
    const ScopedClass windowSettings(HostFake::build({"UstawieniaOkna", {{"zakoncz", {}}}, {}}));
    DefaultHostOptions o;
    o.root = folder.path();
    o.mainWindow = true;
    o.dialogMessages = false;
    // Has to come before the boot, whose own showMenu is the first one counted below.
    HostCalls::clear();
    DefaultHost::boot(o);
    {
        // The inner block gives the GUI lock back before closeDown stops the help tips' thread.
        GuiGuard hold;
        EXPECT_TRUE(std::filesystem::exists(folder / "Kadmoria" / "Menu" / "Menu.xml"));
        EXPECT_TRUE(std::filesystem::exists(folder / "Program" / "Biblioteki" / "Grafika" / "Tabrelo" / "1.bmp"));
        const Value main = Publics::get("GOkno");
        const Value menu = get(main, "oMenu");
        ASSERT_TRUE(isDerivedFrom(menu, Value("Menu")));
        EXPECT_EQ(titlesOf(menu), (std::vector<std::string>{"Search", "Sprzedaż"_cp, "Magazyn"}));
        EXPECT_EQ(HostCalls::count("HostGlowneOkno", "showMenu"), 1u);

        {
            test::OptionsInPlace options;
            options.options->trybMenu = Value(2);
            send(menu, "reload");
            EXPECT_EQ(HostCalls::count("HostGlowneOkno", "hideMenu"), 1u);
            auto bar = std::dynamic_pointer_cast<XbpMenuBar>(send(main, "MenuBar").asObject());
            // "~Okno" plus the sections Sprzedaż and Magazyn make three; Search gets no item in
            // the bar.
            ASSERT_EQ(bar->numItems(), 3);
            EXPECT_EQ(bar->getItem(Value(1)).asArray()->get(1), Value("~Okno"));
            EXPECT_EQ(bar->getItem(Value(2)).asArray()->get(1), Value("~Sprzedaż"_cp));
            EXPECT_EQ(bar->getItem(Value(3)).asArray()->get(1), Value("~Magazyn"));
            options.options->trybMenu = Value(1);
            send(menu, "reload");
            // The two sections have left the bar again, while the menu object still holds all
            // three of its own.
            EXPECT_EQ(bar->numItems(), 1);
            // One call from the boot and one from this reload.
            EXPECT_EQ(HostCalls::count("HostGlowneOkno", "showMenu"), 2u);
            EXPECT_EQ(titlesOf(menu).size(), 3u);
        }
    }
    // As the host ends: the help tips' thread stops before the driver's clock goes.
    DefaultHost::closeDown();
    Publics::release("GOkno");
}

}  // namespace
}  // namespace kad
