// The default host's application object during the start: oApp:parametr
// answers from the switches the test gives, and while loading lasts
// oApp:oknoLadowania is a loading window whose text ustawNapisLadowania sets.
// KAD_SNAPSHOT_DIR keeps the window's picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "outside/host/DefaultHost.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpStatic.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

TEST(DefaultHostStart, SwitchesAndTheLoadingWindow) {
    const GuiGuard hold;  // the test body is the GUI thread
    GuiDriver driver;
    test::TempFolder folder{"hostload"};
    DefaultHostOptions o;
    o.root = folder.path();
    o.dialogMessages = false;
    o.switches = {"-f", "-t"};
    DefaultHost::boot(o);
    EXPECT_TRUE(evaluate("oApp:parametr('-f')").toLogical(false));
    EXPECT_TRUE(evaluate("oApp:parametr('-T')").toLogical(false));
    EXPECT_FALSE(evaluate("oApp:parametr('-n')").toLogical(true));
    // The start is over: no loading, no window.
    EXPECT_FALSE(evaluate("oApp:trwaLadowanie").toLogical(true));
    EXPECT_TRUE(evaluate("oApp:oknoLadowania").isNil());

    const Value app = Publics::get("oApp");
    set(app, "trwaLadowanie", Value(true));
    const Value window = get(app, "oknoLadowania");
    ASSERT_TRUE(window.isObject());
    auto dialog = std::dynamic_pointer_cast<XbpDialog>(window.asObject());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(get(app, "oknoLadowania"), window);  // one window while loading lasts
    EXPECT_TRUE(send(window, "getHwnd").isNumber());
    send(app, "ustawNapisLadowania", Value("Przygotowywanie zaszyfrowanej bazy danych do uruchomienia"_cp));
    const auto text = std::dynamic_pointer_cast<XbpStatic>(
        driver.find(dialog, "XbpStatic", "Przygotowywanie zaszyfrowanej bazy danych do uruchomienia"_cp));
    EXPECT_TRUE(text);
    const fs::path png = pictures::outDir() / "okno-ladowania.png";
    render::snapshot(dialog, png);
    EXPECT_GT(fs::file_size(png), 0u);
    send(window, "destroy");
    set(app, "trwaLadowanie", Value(false));
    EXPECT_TRUE(get(app, "oknoLadowania").isNil());
}

}  // namespace
}  // namespace kad
