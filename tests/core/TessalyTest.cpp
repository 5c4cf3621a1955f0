// The Tessaly bridge: its values when the library is missing, the window whose
// handle the library gets, and our Tessaly.dll behind it (task-bar states,
// the folder picker, links and file versions).
#include <gtest/gtest.h>

#include "core/Tessaly.h"
#include "outside/auxlib/FolderPicker.h"
#include "outside/auxlib/TaskbarState.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/runtime/Dispatch.h"
#include "platform/text/Literal.h"
#include "tests/core/AuxLibFixture.h"
#include "tests/support/TestFiles.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

class TessalyTest : public ::testing::Test {
protected:
    void TearDown() override {
        FolderPicker::install(nullptr);
        TaskbarState::reset();
        Publics::release("GOkno");
    }
    test::AuxProgramFolder folder;
};

TEST_F(TessalyTest, MissingLibraryGivesTheNotLoadedValuesOnce) {
    folder.remove("Biblioteki/System/Tessaly.dll");
    EXPECT_EQ(Tessaly::BrowseForFolder(), "");
    EXPECT_EQ(Tessaly::GetFileVersion(Value("a.exe")), "");
    EXPECT_EQ(Tessaly::ResolveLink(Value("a.lnk")), "");
    EXPECT_FALSE(Tessaly::CreateLink(Value("a"), Value("b"), Value("c")));
    EXPECT_FALSE(Tessaly::IsUserInteractive());
    EXPECT_TRUE(Tessaly::dllCall("XbpStartProgress", Value(1)).isNil());
    EXPECT_TRUE(Tessaly::staticClass().classVar("lFault").toLogical(false));
    fs::copy_file(programFolder() / "Biblioteki/System/Tessaly.dll", folder.root() / "Biblioteki/System/Tessaly.dll");
    Tessaly::destroy();
    EXPECT_TRUE(Tessaly::dllCall("XbpStartProgress", Value(1)).isNil());  // the fault stays for the run
    EXPECT_EQ(test::TraceLog::lines(), (std::vector<std::string>{
                                           "Nie mogę załadować biblioteki \"Tessaly.dll\". Korzystanie z funkcjonalności będzie nie możliwe."_cp}));
}

TEST_F(TessalyTest, ProgressStatesAreCountedPerWindow) {
    Publics::set("GOkno", Value());
    Tessaly::destroy();  // the next call loads again
    const auto hwnd = static_cast<std::int64_t>(Tessaly::getHwnd());
    Tessaly::StartProgress();
    Tessaly::StartProgress();  // a second bar of the same window
    Tessaly::NotifyProgress(Value(42));
    EXPECT_EQ(TaskbarState::of(hwnd).percent, 42);
    Tessaly::StopProgress();
    EXPECT_TRUE(TaskbarState::of(hwnd).inProgress());
    Tessaly::StopProgress();
    EXPECT_FALSE(TaskbarState::of(hwnd).inProgress());
    Tessaly::StartError();
    EXPECT_TRUE(TaskbarState::of(hwnd).inError());
    Tessaly::StopError();
    EXPECT_FALSE(TaskbarState::of(hwnd).inError());
}

TEST_F(TessalyTest, HandleComesFromTheMainWindowThenTheFocusedDialogThenTheApplicationWindow) {
    const GuiGuard hold;
    GuiDriver gui;
    auto make = [] {
        auto d = std::make_shared<XbpDialog>();
        Args none;
        d->create(none);
        return d;
    };
    auto main = make(), focused = make(), app = make();
    auto hwndOf = [](const std::shared_ptr<XbpDialog>& d) { return send(Value(d), "getHwnd").asNumber(); };
    const double desktop = Tessaly::getHwnd();
    FocusManager::setAppWindow(Value(app));
    EXPECT_EQ(Tessaly::getHwnd(), hwndOf(app));
    FocusManager::setFocus(focused);
    EXPECT_EQ(Tessaly::getHwnd(), hwndOf(focused));
    Publics::set("GOkno", Value("not a window"));
    EXPECT_EQ(Tessaly::getHwnd(), hwndOf(focused));
    Publics::set("GOkno", Value(main));
    EXPECT_EQ(Tessaly::getHwnd(), hwndOf(main));
    EXPECT_NE(desktop, hwndOf(main));
}

TEST_F(TessalyTest, FolderPickerLinksAndVersions) {
    // The chooser's folder arrives in the Windows code page, Polish letters included.
    FolderPicker::install([&](std::int64_t) { return ansiPathOf(folder.root() / "Wybór żółty"); });
    EXPECT_EQ(Tessaly::BrowseForFolder(), fromOsPath(folder.root()) + "\\" + testfiles::ansi("Wybór żółty"));
    FolderPicker::install([](std::int64_t) { return std::optional<AnsiPath>(); });
    EXPECT_EQ(Tessaly::BrowseForFolder(), "");

    const std::string target = folder.path("cel.txt"), link = folder.path("skrot.lnk");
    EXPECT_TRUE(Tessaly::CreateLink(Value(target), Value(link), Value("opis")));
    EXPECT_FALSE(Tessaly::CreateLink(Value(target), Value(link), Value("opis")));  // never replaces a file
    EXPECT_EQ(Tessaly::ResolveLink(Value(link)), target);
    EXPECT_EQ(Tessaly::ResolveLink(Value(target)), "");  // not a link
    EXPECT_EQ(Tessaly::GetFileVersion(Value(target)), "");
}

}  // namespace
}  // namespace kad
