// The timed question in the middle of its countdown, the stored questions
// window and the hideable notice paint to PNG at 96 and 144 dpi: the picture
// has the window's size and is not blank. KAD_SNAPSHOT_DIR keeps them.
#include "outside/sibling/DontShowMeThisDialogAgain.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/PytaniaIPowiadomienia.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Screen.h"
#include "platform/render/Snapshot.h"
#include "platform/text/Literal.h"
#include "tests/support/ArrayBrowseDouble.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Snapshots.h"
#include "tests/windows/WindowsFixture.h"
#include "windows/PytanieNaCzas.h"

namespace kad {
namespace {

class QuestionPicturesTest : public WindowsFixture {
protected:
    QuestionPicturesTest() {
        // The store file is a static setting, so the old path is kept and put back by the
        // destructor. Meanwhile the records go to a temporary folder.
        previous_ = PytaniaIPowiadomienia::storeFile();
        PytaniaIPowiadomienia::setStoreFile(folder_ / "store.dat");
        Publics::set("XbpBitmapYes", Value(1));
        Publics::set("XbpBitmapNo", Value(2));
        setMessageHandler(dialogMessageHandler);
    }
    // Undoes the static settings made above, so later tests see neither this handler nor the two
    // bitmap publics.
    ~QuestionPicturesTest() override {
        setMessageHandler(nullptr);
        Publics::release("XbpBitmapYes");
        Publics::release("XbpBitmapNo");
        PytaniaIPowiadomienia::setStoreFile(previous_);
    }
    static void check(const std::shared_ptr<XbpWindow>& w, const std::string& name) { pictures::expectPainted(w, name); }

    test::TempFolder folder_{"pytania-obrazki"};
    std::filesystem::path previous_;
    later::ArrayBrowseDouble browses;
};

TEST_F(QuestionPicturesTest, TheQuestionWindowsPaintAtBothScales) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        const std::string at = std::to_string(dpi);
        // One second passes before the picture is taken, which leaves the yes button locked in the
        // middle of its countdown. The next block paints the window and then clicks no, hence the
        // false below.
        gui.onIdle([] { Screen::advanceClockMs(1000); });
        gui.onIdle([&] {
            auto w = FocusManager::activeWindow();
            check(w, "timed-question-" + at);
            gui.click(gui.find(w, "ProstyPrzycisk", "Nie"));
        });
        EXPECT_FALSE(PytanieNaCzas(Value("Czy na pewno usunąć wszystkie zaznaczone dokumenty?"_cp)));

        gui.onIdle([&] {
            auto w = FocusManager::activeWindow();
            check(w, "hideable-notice-" + at);
            // Ticking the box stores the notice as hidden, which has to be undone at the end of
            // the round.
            gui.click(gui.find(w, "XbpCheckBox", "Nie pokazuj więcej tego komunikatu"_cp));
            gui.click(gui.find(w, "XbpPushButton", "OK"));
        });
        PowiadomienieZMozliwosciaUkrycia("Od nowego roku obowiązują nowe stawki podatku."_cp);

        // The third value of the records is nil, true and false in turn, so the window is painted
        // with each of them.
        ASSERT_TRUE(PytaniaIPowiadomienia::zapisz(makeArray(
            {Value(makeArray({Value("Od nowego roku obowiązują nowe stawki podatku."_cp), Value(false), Value()})),
             Value(makeArray({Value("Czy zamknąć okno po zapisaniu?"_cp), Value(true), Value(true)})),
             Value(makeArray({Value("Czy drukować potwierdzenie?"_cp), Value(true), Value(false)}))})));
        const Value window = send(ClassObject("ZarzadzaniePytaniamiIPowiadomieniami"), "new");
        gui.runUntilIdle();
        check(windowOf(window), "stored-questions-" + at);
        send(window, "destroy");
        // The 144 dpi round needs the notice to come up again, because a block is queued there to
        // paint and click it.
        DontShowMeThisDialogAgain::set("Od nowego roku obowiązują nowe stawki podatku."_cp, false);
    }
}

}  // namespace
}  // namespace kad
