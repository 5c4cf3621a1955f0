// The hideable notice through the dialog handler: the notice text, an
// unchecked "Nie pokazuj więcej tego komunikatu" and "OK"; only "OK" with the
// box checked hides the text for good, and a hidden text shows nothing.
#include "outside/sibling/DontShowMeThisDialogAgain.h"
#include "outside/sibling/HideableNotice.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/PytaniaIPowiadomienia.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpCheckBox.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/text/Literal.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

// The message handler and the store file are shared by the whole program. The fixture redirects
// both for one test, the store into a folder of its own, so hidden texts do not pass from one test
// to the next.
class HideableNoticeTest : public GuiFixture {
protected:
    HideableNoticeTest() {
        // Read before it is overwritten; the destructor needs it to put the old path back.
        previous_ = PytaniaIPowiadomienia::storeFile();
        PytaniaIPowiadomienia::setStoreFile(folder_ / "store.dat");
        setMessageHandler(dialogMessageHandler);
    }
    // The body runs before the members are destroyed, so the store no longer points into folder_
    // when that folder goes.
    ~HideableNoticeTest() override {
        setMessageHandler(nullptr);
        PytaniaIPowiadomienia::setStoreFile(previous_);
    }
    // Null when no window is active or the active one is not a dialog, so callers check it before
    // use.
    static std::shared_ptr<XbpDialog> notice() {
        return std::dynamic_pointer_cast<XbpDialog>(FocusManager::activeWindow());
    }
    // Looks through the direct children of the dialog's area and returns the first of the wanted
    // type, or null if there is none.
    template <class T>
    static std::shared_ptr<T> partOf(const std::shared_ptr<XbpDialog>& d) {
        for (const auto& child : d->area()->children())
            if (auto p = std::dynamic_pointer_cast<T>(child)) return p;
        return nullptr;
    }
    // The user reads the notice, ticks the box or not, and presses "OK".
    void answer(bool tick, int* shown = nullptr) {
        // The script must be queued before the notice is raised, because the call that shows the
        // notice returns only after the dialog closes. It keeps the pointer shown, so the counter
        // has to outlive that call.
        gui.onIdle([this, tick, shown] {
            auto d = notice();
            // A failed ASSERT leaves only this lambda, not the test that queued it.
            ASSERT_TRUE(d);
            if (shown) ++*shown;
            auto box = partOf<XbpCheckBox>(d);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->caption, Value("Nie pokazuj więcej tego komunikatu"_cp));
            EXPECT_FALSE(box->getData()) << "unchecked at first";
            if (tick) gui.click(box);
            gui.click(gui.find(d, "XbpPushButton", "OK"));
        });
    }

    test::TempFolder folder_{"ukryj"};
    std::filesystem::path previous_;
};

TEST_F(HideableNoticeTest, TheDialogShowsTheTextAnUncheckedBoxAndOk) {
    gui.onIdle([this] {
        auto d = notice();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->title, "Informacja");
        auto text = partOf<XbpStatic>(d);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->caption, Value("Od dziś nowe stawki"_cp));
        auto ok = std::dynamic_pointer_cast<XbpPushButton>(gui.find(d, "XbpPushButton", "OK"));
        ASSERT_TRUE(ok);
        EXPECT_TRUE(ok->isDefault);
        gui.click(ok);
    });
    PowiadomienieZMozliwosciaUkrycia("Od dziś nowe stawki"_cp);
    // The box was left alone, so pressing "OK" must not have recorded the text.
    EXPECT_FALSE(DontShowMeThisDialogAgain::get("Od dziś nowe stawki"_cp));
}

TEST_F(HideableNoticeTest, OnlyOkWithTheBoxCheckedHidesTheTextForGood) {
    // Counts the dialogs that really appeared, since a hidden notice returns without one.
    int shown = 0;
    answer(false, &shown);
    callFunction("PowiadomienieZMozliwosciaUkrycia", Value("x"));
    answer(true, &shown);
    callFunction("PowiadomienieZMozliwosciaUkrycia", Value("x"));
    // The second dialog could come up only because the first answer, without the tick, stored
    // nothing.
    EXPECT_EQ(shown, 2) << "an unchecked OK hid nothing";
    EXPECT_TRUE(DontShowMeThisDialogAgain::get("x"));
    // The same question asked through the class object by name must give the same answer as the
    // direct call.
    EXPECT_TRUE(send(ClassObject("DontShowMeThisDialogAgain"), "get", Value("x")).toLogical(false));
    callFunction("PowiadomienieZMozliwosciaUkrycia", Value("x"));  // nothing scripted: any dialog would stall
    const ArrayRef rows = PytaniaIPowiadomienia::wczytaj();
    // Two answers leave a single row, holding the text and false; positions count from 1.
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->get(1).asArray()->get(1), Value("x"));
    EXPECT_EQ(rows->get(1).asArray()->get(2), Value(false));
}

TEST_F(HideableNoticeTest, ClosingTheDialogOtherwiseHidesNothing) {
    gui.onIdle([this] {
        auto d = notice();
        ASSERT_TRUE(d);
        // The box is ticked first, so that the way of closing is the one thing that differs from
        // the case that hides the text.
        gui.click(partOf<XbpCheckBox>(d));
        gui.closeWindow(d);
    });
    PowiadomienieZMozliwosciaUkrycia("y");
    EXPECT_FALSE(DontShowMeThisDialogAgain::get("y"));
}

}  // namespace
}  // namespace kad
