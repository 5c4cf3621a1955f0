// The settings dialog driven as a user drives it: what it shows for the stored
// options, OK storing into the options and members, the refused blank custom
// separator, the entry following the separator list, the three ways out, and
// the predefined record made before and after OK.
#include <gtest/gtest.h>

#include "formats/DsvFileSettings.h"
#include "formats/DsvFileSettingsPredefined.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpCheckBox.h"
#include "platform/gui/XbpComboBox.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"
#include "tests/formats/FormatsTestSupport.h"
#include "tests/support/ScreenAtDpi.h"
#include "windows/OknoModalne.h"

namespace kad::formatstest {
namespace {

// Opens the settings dialog on options stored beforehand, works it with keys and clicks, and looks
// at what is stored afterwards. select() runs the dialog and returns only once it is closed, true
// for OK and false for the other ways out. So each test queues its steps with onIdle() first, and
// they run in that order while select() waits. The options are a public object shared by the
// dialog and the tests. A dialog serves for one run, hence the new one on each pass of a loop.
class DsvSettingsDialog : public FormatsTest {
protected:
    GuiGuard hold;  // the test body is the GUI thread
    void SetUp() override {
        // The driver is made before the base fixture sets up and dropped after it has torn down,
        // so it is there for anything either of them does.
        gui.emplace();
        FormatsTest::SetUp();
    }
    void TearDown() override {
        FormatsTest::TearDown();
        gui.reset();
    }
    static Value option(const char* name) { return get(Publics::get("Opcje"), name); }
    static void setOption(const char* name, const Value& v) { set(Publics::get("Opcje"), name, v); }
    static std::shared_ptr<DsvFileSettings> open() {
        return std::dynamic_pointer_cast<DsvFileSettings>(send(ClassObject("DsvFileSettings"), "new").asObject());
    }
    // chosen() counts from 1 and gives 0 when nothing is chosen; the list is then not asked for an
    // item and the text is empty.
    static std::string shown(const std::shared_ptr<XbpComboBox>& box) {
        return box->chosen() ? box->getItem(Value(box->chosen())).asText() : std::string();
    }
    std::optional<GuiDriver> gui;
};

TEST_F(DsvSettingsDialog, DefaultOptionsShowAndOkKeepsThem) {
    auto d = open();
    // The dialog gives the focus to the encoding list as it builds itself.
    EXPECT_EQ(FocusManager::focusedWindow(), d->encodingList());
    // A modal window with its help button from creation on, remembering its
    // place under the dialog's name, its inputs the system's fields.
    auto w = std::dynamic_pointer_cast<OknoModalne>(d->window());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->getModalState(), 2);
    EXPECT_TRUE(w->oPomoc.isObject());
    EXPECT_EQ(w->cUstawienia, Value("DsvFileSettings"));
    const char* const fields[] = {"PoleZwijane", "PoleZwijane", "PoleZaznaczenia", "PoleTekstowe", "PoleZaznaczenia"};
    // aPole counts from 1 and the C++ array from 0, hence i + 1. The order is that of the dialog:
    // encoding, separator and header first, and a text entry in fourth place.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(isDerivedFrom(d->aPole->get(i + 1), Value(fields[i]))) << i;
    // Pictures 9 and 24 are what give the two buttons their keys.
    EXPECT_EQ(get(Value(gui->find(w, "PrzyciskZIkona", "OK")), "SkrotKlawiszowy"), Value(key::F2));
    EXPECT_EQ(get(Value(gui->find(w, "PrzyciskZIkona", "Anuluj")), "SkrotKlawiszowy"), Value(key::Esc));
    // Only queued here; the step runs inside select() below, and its F2 is what lets that call
    // return.
    gui->onIdle([&] {
        EXPECT_EQ(d->window()->title, "Wybierz ustawienia");
        EXPECT_EQ(shown(d->encodingList()), "Windows-1250");
        EXPECT_EQ(shown(d->separatorList()), ",");
        EXPECT_TRUE(d->headerBox()->getData());
        EXPECT_FALSE(d->qualifierBox()->getData());
        EXPECT_FALSE(d->separatorEntry()->isEnabled());
        EXPECT_EQ(d->separatorEntry()->getData().asText(), "");
        render::snapshot(d->window(), path("dialog.png"));
        gui->press(key::F2);
    });
    EXPECT_TRUE(d->select());
    // The window is gone once select() returns, but the dialog object and its members can still be
    // read.
    EXPECT_FALSE(d->window());
    EXPECT_EQ(option("DsvEncoding").asText(), "Windows-1250");
    EXPECT_EQ(option("DsvSeparator").asText(), ",");
    EXPECT_TRUE(option("DsvHasHeader").asLogical());
    EXPECT_FALSE(option("DsvForceQualifier").asLogical());
    // The snapshot is made in the test's own directory; with the variable set, a copy goes to the
    // file it names, replacing an older one.
    if (const char* keep = getenv("KAD_KEEP_SNAPSHOTS")) fs::copy_file(path("dialog.png"), keep, fs::copy_options::overwrite_existing);
}

TEST_F(DsvSettingsDialog, TheDialogIsAModalWindowByName) {
    auto d = open();
    const Value me(std::static_pointer_cast<Object>(d));
    EXPECT_TRUE(isDerivedFrom(me, Value("OknoModalne")));
    EXPECT_EQ(get(me, "title"), Value("Wybierz ustawienia"));
    EXPECT_EQ(get(me, "cUstawienia"), Value("DsvFileSettings")) << "its placement kept under its own name";
    // C++ code can read this member, as the first test does, but access by name throws.
    EXPECT_THROW(get(me, "aPole"), Error) << "the fields stay hidden";
    send(me, "destroy");
    EXPECT_FALSE(d->window());
    // With no window left there is nothing to wait for. If select() did wait here, the test would
    // hang, since no step is queued to close anything.
    EXPECT_EQ(send(me, "select"), Value(false)) << "a dialog already gone returns at once";
    EXPECT_EQ(get(me, "separator"), Value(",")) << "the record stays readable";
}

TEST_F(DsvSettingsDialog, StoredSeparatorsShowAndComeBack) {
    const struct {
        std::string stored;
        const char* item;
        bool entryOn;
    } cases[] = {{"\t", "TAB", false}, {"|", "inny", true}, {";", ";", false}};
    // The list shows labels, but the character is what gets stored: a tab appears as "TAB" and
    // goes back as "\t". "|" is not in the list, so "inny" is chosen and the entry is enabled with
    // the character in it. For listed separators the entry is off and empty.
    for (const auto& c : cases) {
        setOption("DsvSeparator", Value(c.stored));
        auto d = open();
        gui->onIdle([&] {
            EXPECT_EQ(shown(d->separatorList()), c.item);
            EXPECT_EQ(d->separatorEntry()->isEnabled(), c.entryOn);
            EXPECT_EQ(d->separatorEntry()->getData().asText(), c.entryOn ? c.stored : "");
            gui->press(key::F2);
        });
        EXPECT_TRUE(d->select());
        EXPECT_EQ(option("DsvSeparator").asText(), c.stored);
        EXPECT_EQ(d->separator, c.stored);
    }
}

TEST_F(DsvSettingsDialog, ABlankCustomSeparatorIsRefusedAndTheDialogStays) {
    setOption("DsvSeparator", Value("|"));
    for (const std::string typed : {"", " "}) {
        // Each pass expects exactly one message, so those of the pass before must go.
        messages.clear();
        auto d = open();
        gui->onIdle([&] {
            d->separatorEntry()->setData(Value(""));
            // Typed characters go to the window with the focus, so the entry needs it before
            // type() is called.
            FocusManager::setFocus(d->separatorEntry());
            if (!typed.empty()) gui->type(typed);
            gui->press(key::F2);
        });
        // Runs after the refused F2, with the same dialog still open. The focus has moved to the
        // separator list, not back to the entry. Esc then closes the dialog; without it select()
        // would go on waiting.
        gui->onIdle([&] {
            EXPECT_TRUE(d->window()->alive());
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, "Proszę podać separator pól"_cp);
            EXPECT_EQ(FocusManager::focusedWindow(), d->separatorList());
            gui->press(key::Esc);
        });
        EXPECT_FALSE(d->select());
        // The entry was emptied on screen, but the stored separator is still the one from before.
        EXPECT_EQ(option("DsvSeparator").asText(), "|");
    }
}

TEST_F(DsvSettingsDialog, ChoosingAListedSeparatorEmptiesTheEntry) {
    setOption("DsvSeparator", Value("|"));
    auto d = open();
    gui->onIdle([&] {
        FocusManager::setFocus(d->separatorEntry());
        // End puts the cursor behind the stored "|", so that Backspace removes it and "#" takes
        // its place.
        gui->press(key::End);
        gui->press(key::Backspace);
        gui->type("#");
    });
    gui->onIdle([&] {
        EXPECT_EQ(d->separatorEntry()->getData().asText(), "#");
        FocusManager::setFocus(d->separatorList());
        gui->press(key::Up);
        gui->press(key::Up);  // "inny" -> "TAB" -> ","
    });
    // The result is looked at in a step of its own, after the key presses of the step before have
    // been dealt with. The typed "#" has to be gone, or it could still be taken for the separator
    // in place of the chosen ",".
    gui->onIdle([&] {
        EXPECT_EQ(shown(d->separatorList()), ",");
        EXPECT_FALSE(d->separatorEntry()->isEnabled());
        EXPECT_EQ(d->separatorEntry()->getData().asText(), "");
        gui->press(key::F2);
    });
    EXPECT_TRUE(d->select());
    EXPECT_EQ(option("DsvSeparator").asText(), ",");
}

TEST_F(DsvSettingsDialog, EveryWayOutLeavesTheOptionsAndMembers) {
    setOption("DsvEncoding", Value("UTF-8"));
    const std::function<void(GuiDriver&, const std::shared_ptr<DsvFileSettings>&)> ways[] = {
        [](GuiDriver& g, const std::shared_ptr<DsvFileSettings>&) { g.press(key::Esc); },
        [](GuiDriver& g, const std::shared_ptr<DsvFileSettings>&) { g.press(key::F10); },
        [](GuiDriver& g, const std::shared_ptr<DsvFileSettings>& d) { g.closeWindow(d->window()); },
        [](GuiDriver& g, const std::shared_ptr<DsvFileSettings>& d) {
            g.click(g.find(d->window(), "XbpPushButton", "Anuluj"));
        },
    };
    // Each pass first changes the encoding and the header box, so that there is something to lose.
    // Both changes live only in the controls, and none of the four ways out may carry them into
    // the options or the members.
    for (const auto& leave : ways) {
        auto d = open();
        gui->onIdle([&] {
            FocusManager::setFocus(d->encodingList());
            gui->press(key::Up);
            d->headerBox()->setData(Value(false));
            leave(*gui, d);
        });
        EXPECT_FALSE(d->select());
        EXPECT_FALSE(d->window());
        EXPECT_EQ(option("DsvEncoding").asText(), "UTF-8");
        EXPECT_EQ(d->encoding, "UTF-8");
        EXPECT_TRUE(option("DsvHasHeader").asLogical());
    }
}

TEST_F(DsvSettingsDialog, AnUnknownEncodingOpensWithNoChoiceAndOkStoresIt) {
    setOption("DsvEncoding", Value("utf-8"));
    // Taken before the dialog is confirmed and compared after it, to show that a record keeps the
    // values of its own moment, while a new one made after OK has the new values.
    const Value before = Value(DsvFileSettingsPredefined::current());
    auto d = open();
    gui->onIdle([&] {
        // The list has "UTF-8" but the match goes by case, so nothing is chosen. OK then stores
        // what the list shows, an empty text, in place of "utf-8".
        EXPECT_EQ(d->encodingList()->chosen(), 0);
        FocusManager::setFocus(d->qualifierBox());
        // Space turns the box with the focus from off to on, the one change made by hand in this
        // run.
        gui->press(key::Space);
        gui->press(key::F2);
    });
    EXPECT_TRUE(d->select());
    EXPECT_EQ(option("DsvEncoding").asText(), "");
    EXPECT_TRUE(option("DsvForceQualifier").asLogical());
    EXPECT_EQ(get(before, "encoding").asText(), "utf-8");
    EXPECT_FALSE(get(before, "forceQualifier").asLogical());
    EXPECT_TRUE(get(Value(DsvFileSettingsPredefined::current()), "forceQualifier").asLogical());
}

// Painted at the two screen densities the dialog is used at; kept for a look
// beside the file KAD_KEEP_SNAPSHOTS names.
TEST_F(DsvSettingsDialog, PaintsAt96And144Dpi) {
    for (const int dpi : {96, 144}) {
        // The density is set before the dialog is opened, so the window is built at that scale and
        // not only painted at it.
        screenAt(dpi);
        auto d = open();
        const std::string name = "dialog-" + std::to_string(dpi) + ".png";
        gui->onIdle([&] {
            render::snapshot(d->window(), path(name));
            gui->press(key::Esc);
        });
        EXPECT_FALSE(d->select());
        // The picture itself is not compared; the check is only that something was written.
        EXPECT_GT(fs::file_size(path(name)), 0u);
        // Here the variable gives just the directory: both pictures are put beside the named file
        // under their own names, so neither overwrites it or the other.
        if (const char* keep = getenv("KAD_KEEP_SNAPSHOTS"))
            fs::copy_file(path(name), fs::path(keep).parent_path() / name, fs::copy_options::overwrite_existing);
    }
    // The density outlives the dialog, so it goes back to 96 and the remembered scale is dropped;
    // otherwise later tests could build their windows for 144.
    screenAt(96);
    forgetScreenScale();
}

}  // namespace
}  // namespace kad::formatstest
