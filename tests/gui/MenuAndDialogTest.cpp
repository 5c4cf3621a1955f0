// Menus and the common dialogs: a scripted choice runs the item's block and
// itemSelected, separators and disabled items cannot be chosen, a disabled
// submenu does not open, an unanswered pop-up fails the test, and the file,
// font and colour dialogs answer what the script says, keeping the current
// folder when asked to.
#include <filesystem>

#include "platform/gui/UiHooks.h"
#include "platform/gui/XbpColorDialog.h"
#include "platform/gui/XbpFileDialog.h"
#include "platform/gui/XbpFont.h"
#include "platform/gui/XbpFontDialog.h"
#include "platform/gui/XbpMenu.h"
#include "platform/gui/XbpMenuBar.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/runtime/Dispatch.h"
#include "tests/support/GuiFixture.h"

namespace kad {
namespace {

using MenuAndDialog = GuiFixture;

// A menu of three positions, A, a separator and B, which logs what it runs. Its blocks capture
// this object's address, so it must stay where it is for as long as the menu can run them.
struct MenuFixture {
    std::shared_ptr<XbpMenu> menu = std::make_shared<XbpMenu>();
    std::vector<std::string> ran;
    std::vector<Value> selected;

    explicit MenuFixture(GuiFixture&) {
        Args none;
        menu->create(none);
        menu->title = Value("Edycja");
        menu->addItem(item("A"));
        menu->addItem(Value(makeArray({Value(), Value(), 4, 0})));
        menu->addItem(item("B"));
        menu->itemSelectedSlot = Value(makeBlock([this](Args& a) {
            selected.push_back(arg(a, 0));
            return Value();
        }));
    }
    // An item whose block logs its caption followed by the position it is called with: B chosen at
    // position 3 logs "B3". The log therefore shows both which item ran and where it stood at that
    // moment.
    Value item(const std::string& caption) {
        return Value(makeArray({Value(caption), Value(makeBlock([this, caption](Args& a) {
                                    ran.push_back(caption + std::to_string(static_cast<int>(arg(a, 0).toNumber())));
                                    return Value();
                                }))}));
    }
};

TEST_F(MenuAndDialog, aScriptedChoiceRunsTheItemsBlockAndThenItemSelected) {
    auto d = dialog();
    auto owner = part<XbpPushButton>(d, {10, 10}, {80, 24});
    MenuFixture m(*this);
    EXPECT_EQ(m.menu->getItem(Value(2)).asArray()->get(3), Value(4)) << "positions count the separator";
    // The answer has to be queued before popUp, which uses it up while it runs and returns the
    // chosen position. The separator takes position 2, so B is 3, and the script sees it as an
    // item with empty text.
    gui.answerMenu(3);
    EXPECT_EQ(m.menu->popUp(objectValue(owner), pointValue({0, 0})), 3);
    EXPECT_EQ(m.ran, (std::vector<std::string>{"B3"}));
    EXPECT_EQ(m.selected, (std::vector<Value>{Value(3)}));
    EXPECT_EQ(gui.script().menus().at(0).items, (std::vector<std::string>{"A", "", "B"}));
}

TEST_F(MenuAndDialog, separatorsAndDisabledItemsCannotBeChosen) {
    auto d = dialog();
    auto owner = part<XbpPushButton>(d, {10, 10}, {80, 24});
    MenuFixture m(*this);
    m.menu->disableItem(Value(3));
    // Inserting at 1 moves the others down: Z is 1, A is 2, the separator 3 and B 4. B was
    // disabled while it stood at 3, and the disabling has to move with it rather than stay with
    // the position.
    m.menu->insItem(Value(1), Value(makeArray({Value("Z"), Value(), 0, XbpMenuBar::kAttrDisabled})));
    for (int choice : {1, 3, 4}) {  // disabled by attr, the separator, disabled by disableItem
        gui.answerMenu(choice);
        // A refused choice looks to the caller like a menu left without choosing: popUp answers 0
        // and neither the item's block nor itemSelected runs.
        EXPECT_EQ(m.menu->popUp(objectValue(owner), pointValue({0, 0})), 0) << choice;
    }
    EXPECT_TRUE(m.ran.empty());
    EXPECT_TRUE(m.selected.empty());
    m.menu->enableItem(Value(4));
    gui.answerMenu(4);
    m.menu->popUp(objectValue(owner), pointValue({0, 0}));
    // The block receives the position B has now, 4, not the 3 it was added at.
    EXPECT_EQ(m.ran, (std::vector<std::string>{"B4"}));
    m.menu->delItem(Value(1));
    EXPECT_EQ(m.menu->numItems(), 3);
}

TEST_F(MenuAndDialog, aDisabledSubmenuDoesNotOpenAndTheScriptSeesWhatIsEnabled) {
    auto d = dialog();
    auto owner = part<XbpPushButton>(d, {10, 10}, {80, 24});
    MenuFixture m(*this);
    auto sub = std::make_shared<XbpMenu>();
    Args in{objectValue(m.menu)};
    sub->create(in);
    sub->title = Value("Dalej");
    sub->addItem(m.item("C"));
    // A menu added as an item becomes a submenu, here at position 4. It shares the log of the
    // outer menu, so C is recorded there too.
    m.menu->addItem(objectValue(sub));
    m.menu->disableItem(Value(4));
    gui.answerMenu(4);
    EXPECT_EQ(m.menu->popUp(objectValue(owner), pointValue({0, 0})), 0);
    // One recorded menu means that only the outer one was shown. The separator at position 2
    // counts as enabled in the list the script sees, although it cannot be chosen.
    ASSERT_EQ(gui.script().menus().size(), 1u) << "the submenu was not shown";
    EXPECT_EQ(gui.script().menus()[0].enabled, (std::vector<bool>{true, true, true, false}));
    m.menu->enableItem(Value(4));
    // Each menu shown takes one answer: 4 opens the submenu and 1 chooses C in it. The result of
    // popUp is the position in the submenu, so 1 and not 4.
    gui.answerMenu(4);
    gui.answerMenu(1);
    EXPECT_EQ(m.menu->popUp(objectValue(owner), pointValue({0, 0})), 1);
    EXPECT_EQ(m.ran, (std::vector<std::string>{"C1"}));
}

TEST_F(MenuAndDialog, anUnansweredPopUpFailsInsteadOfBlocking) {
    auto d = dialog();
    auto owner = part<XbpPushButton>(d, {10, 10}, {80, 24});
    MenuFixture m(*this);
    // With no answer queued there is nobody to close the menu, so the wait ends in an exception
    // and the test run does not hang.
    EXPECT_THROW(m.menu->popUp(objectValue(owner), pointValue({0, 0})), Stalled);
}

TEST_F(MenuAndDialog, aMenuBarItemOfAWindowHeldOffByAModalDialogIsNotChosen) {
    auto main = dialog();
    auto bar = std::dynamic_pointer_cast<XbpMenuBar>(main->MenuBar().asObject());
    ASSERT_TRUE(bar);
    EXPECT_EQ(main->MenuBar(), Value(bar)) << "made once";
    int runs = 0;
    bar->addItem(Value(makeArray({Value("~Plik"), block([&](Args&) { ++runs; })})));
    EXPECT_TRUE(gui.chooseMenuItem(bar, 1));
    auto modal = dialog({200, 100}, {300, 300});
    // The modal state of the second dialog holds off the first window, so the item that was chosen
    // a moment ago is now refused and the run count stays at 1.
    modal->setModalState(Value(2));
    EXPECT_FALSE(gui.chooseMenuItem(bar, 1));
    EXPECT_EQ(runs, 1);
}

TEST_F(MenuAndDialog, theFileDialogAnswersTheScriptedNameOrNilAndAddsTheExtension) {
    auto dlg = std::make_shared<XbpFileDialog>();
    dlg->title = Value("Otworz");
    gui.answerFileDialog(AnsiPath::fromAnsi("raport.txt"));
    EXPECT_EQ(dlg->open(Value()), Value("raport.txt"));
    // An empty answer stands for a dialog closed without a choice, and the caller gets nil rather
    // than an empty name.
    gui.answerFileDialog(std::nullopt);
    EXPECT_TRUE(dlg->open(Value()).isNil());

    // The extension is added only to a name that has none: "a" becomes "a.xml", while "a.txt"
    // below keeps its own. The suggested "b.xml" plays no part in the result once the user answers
    // something else.
    dlg->defExtension = Value("xml");
    gui.answerFileDialog(AnsiPath::fromAnsi("a"));
    EXPECT_EQ(dlg->saveAs(Value("b.xml"), Value(true)), Value("a.xml"));
    gui.answerFileDialog(AnsiPath::fromAnsi("C:\\dane.v2\\a"));
    EXPECT_EQ(dlg->saveAs(Value(), Value()), Value("C:\\dane.v2\\a.xml")) << "a dot in a folder is not an extension";
    gui.answerFileDialog(AnsiPath::fromAnsi("a.txt"));
    EXPECT_EQ(dlg->saveAs(Value(), Value()), Value("a.txt"));
    // Dialogs are recorded from 0 in the order shown. The two open calls are 0 and 1, so 2 is the
    // first saveAs.
    EXPECT_TRUE(gui.script().fileDialogs().at(2).save);
    EXPECT_THROW(dlg->open(Value()), Stalled) << "nothing scripted";
}

TEST_F(MenuAndDialog, restoreDirPutsBackTheFolderTheUserBrowsedAwayFrom) {
    namespace fs = std::filesystem;
    // The current folder belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that follow. The checks between are EXPECT, so a failed one does not
    // skip that last step.
    const fs::path start = fs::current_path();
    const fs::path elsewhere = fs::temp_directory_path();
    auto dlg = std::make_shared<XbpFileDialog>();

    dlg->restoreDir = true;
    // The second argument is the folder the user browsed to. With restoreDir on, open returns with
    // the old folder current again; with it off, the process stays in the new one.
    gui.script().answerFileDialog(AnsiPath::fromAnsi("x.bmp"), elsewhere);
    dlg->open(Value());
    EXPECT_EQ(fs::current_path(), start);

    dlg->restoreDir = false;
    gui.script().answerFileDialog(AnsiPath::fromAnsi("x.bmp"), elsewhere);
    dlg->open(Value());
    // The temporary folder may be named through a link or with a trailing separator, so its
    // canonical form is compared.
    EXPECT_EQ(fs::current_path(), fs::canonical(elsewhere));
    fs::current_path(start);
}

TEST_F(MenuAndDialog, fontAndColourDialogsAnswerAPickOrNothing) {
    auto fonts = std::make_shared<XbpFontDialog>();
    FontDesc picked;
    picked.family = "Times New Roman";
    picked.points = 12;
    gui.script().answerFontDialog(picked);
    auto font = fontOf(fonts->display(Value(2)));
    // The lines below read the font's members, so the test stops here if no font came back.
    ASSERT_TRUE(font);
    EXPECT_EQ(get(objectValue(font), "familyName"), Value("Times New Roman"));
    EXPECT_EQ(get(objectValue(font), "nominalPointSize"), Value(12));
    gui.script().answerFontDialog(std::nullopt);
    EXPECT_TRUE(fonts->display(Value(2)).isNil());

    auto colours = std::make_shared<XbpColorDialog>();
    gui.script().answerColorDialog(16777216 + 255);
    EXPECT_EQ(colours->display(), Value(16777216 + 255));
    gui.script().answerColorDialog(std::nullopt);
    // A dialog left without a pick is recognised by the type of the answer: a picked colour is a
    // number, returned unchanged, and this is not one.
    EXPECT_FALSE(colours->display().isNumber());
}

}  // namespace
}  // namespace kad
