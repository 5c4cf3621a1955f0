// The label printer's settings window and copies dialog driven as a user: the
// printer list with the saved choice, OK and its script check, what is written
// and when WybierzTaFirme runs, Esc, the test label on the printer chosen on
// screen, and the copies asked for before printing; both windows painted at
// 96 and 144 dpi (KAD_SNAPSHOT_DIR keeps the pictures).
#include <gtest/gtest.h>

#include "platform/runtime/Functions.h"
#include "platform/text/Literal.h"
#include "tests/integration/PrinterWindowFixture.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"
#include "tests/integration/ZplScripts.h"
#include "platform/gui/Keys.h"

namespace kad {
namespace {


// Drives two windows through the runtime the way a user would and compares the outcome with
// records the fixture keeps: the settings file, the jobs of RecordingBridge, the messages shown
// and the count of company reselections. The first fixture makes the settings window directly and
// reads its printer list; the second reaches the copies dialog through printWithDialog. Those
// records live as long as a test, so steps that follow one another clear them before counting
// again. An answer to a message is queued before the button that raises it. Both painting tests
// share expectIconButton and convert layout units to pixels for each dpi.
class ZplPrinterUstawieniaTest : public test::PrinterWindowTest {
protected:
    // Lets the event loop run empty before handing the window over, so whatever opening has queued
    // is done when a test reads the list or presses a button.
    Value open() {
        const Value w = send(ClassObject("ZplPrinterUstawienia"), "new");
        gui.runUntilIdle();
        return w;
    }
    // Takes the first PoleZwijane of the window as the printer list; a second one placed before it
    // would mislead every helper below.
    static Value list(const Value& w) { return parts(w, "PoleZwijane").at(0); }
    static std::vector<std::string> items(const Value& w) {
        std::vector<std::string> out;
        const Value combo = list(w);
        const double n = send(combo, "numItems").toNumber(0);
        // getItem counts from 1, not 0. A list that gives no number counts as 0 items and yields
        // an empty vector.
        for (int i = 1; i <= n; ++i) out.push_back(send(combo, "getItem", Value(i)).toText());
        return out;
    }
    // Reads what the list shows, which can differ from the window's own member: "<Brak>" on screen
    // is an empty text in drukarka.
    static std::string chosen(const Value& w) { return send(list(w), "pobierzZawartosc").toText(); }
    // Sets the content on the list itself without opening it. The tests that go on with OK rely on
    // the window reading its choice from there.
    static void choose(const Value& w, const std::string& printer) { send(list(w), "ustawZawartosc", Value(printer)); }
    // Asks the settings class to read the name back instead of parsing the file, so it also covers
    // the reading side. The printer is element 1 of the array odczytaj returns.
    static std::string saved() {
        const Value s = send(ClassObject("ZplPrinterUstawienia"), "odczytaj");
        return s.asArray()->get(1).toText();
    }

    // One named script is there by default, so OK raises no question about scripts; tests of that
    // question refill the table before they open the window.
    test::ZplScripts zpl{{{"Etykieta 40x20", "^XA^FD$EAN13$^FS^XZ"}}};
};

TEST_F(ZplPrinterUstawieniaTest, TheListOffersNoPrinterThenTheInstalledOnesWithTheSavedOneChosen) {
    struct Case {
        const char* what;
        std::string settings;
        // Makes the system's printer list fail for this case. Even a saved printer that is
        // otherwise installed cannot be chosen then, as only "<Brak>" is left to offer.
        bool listFails;
        std::vector<std::string> items;
        std::string chosen;
    };
    // The saved name is compared without its outer blanks: "  Zebra ZD420 " chooses "Zebra ZD420".
    // A name that matches no item falls back to "<Brak>".
    const std::vector<Case> cases{
        {"nothing saved", "", false, {"<Brak>", "Drukarka biurowa", "Zebra ZD420"}, "<Brak>"},
        {"a saved name with blanks around it", "[ZPL]\r\nDrukarka=  Zebra ZD420 \r\n", false,
         {"<Brak>", "Drukarka biurowa", "Zebra ZD420"}, "Zebra ZD420"},
        {"a saved printer that is gone", "[ZPL]\r\nDrukarka=Stara drukarka\r\n", false,
         {"<Brak>", "Drukarka biurowa", "Zebra ZD420"}, "<Brak>"},
        {"a failing printer list", "[ZPL]\r\nDrukarka=Zebra ZD420\r\n", true, {"<Brak>"}, "<Brak>"},
    };
    for (const Case& c : cases) {
        // Settings and the failure switch must be in place before the window opens, because the
        // list and its choice are expected to be ready right after opening.
        writeSettings(c.settings);
        test::HostPrinters::fails() = c.listFails;
        const Value w = open();
        EXPECT_EQ(items(w), c.items) << c.what;
        EXPECT_EQ(chosen(w), c.chosen) << c.what;
        EXPECT_EQ(get(w, "drukarka").toText(), c.chosen == "<Brak>" ? "" : c.chosen) << c.what;
        send(w, "destroy");
    }
    // Neither a vanished printer nor a failing list is reported; the window just offers less.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ZplPrinterUstawieniaTest, OkSavesTheChoiceAndReselectsTheCompany) {
    // Starts from a file that has another section and no [ZPL], so the write has to add its
    // section and leave the rest alone.
    writeSettings("[Ustawienia]\r\nCzcionka=Arial\r\n");
    const Value w = open();
    EXPECT_EQ(get(w, "title").toText(), "Ustawienia drukarki kodów kreskowych ZPL"_cp);
    choose(w, "Zebra ZD420");
    press(w, "OK");
    EXPECT_FALSE(alive(w));
    // The old section stays byte for byte, then come a blank line and the new section with a blank
    // line of its own.
    EXPECT_EQ(settings(), "[Ustawienia]\r\nCzcionka=Arial\r\n\r\n[ZPL]\r\nDrukarka=Zebra ZD420\r\n\r\n");
    EXPECT_EQ(companies, 1);
    EXPECT_EQ(send(ClassObject("ZplPrinter"), "czySkonfigurowana"), Value(true));
    const Value printer = send(ClassObject("ZplPrinter"), "new");
    set(printer, "context", Value(""));
    EXPECT_EQ(send(printer, "print", Value("^XA^XZ")), Value(true));
    // Stops the test here when nothing was sent, since the next line indexes the first job.
    ASSERT_EQ(test::RecordingBridge::jobs().size(), 1u);
    EXPECT_EQ(test::RecordingBridge::jobs()[0].printer, "Zebra ZD420") << "a printer made without a name takes the saved one";
    EXPECT_TRUE(messages.shown.empty());
}

// Kept as the system does it: a printer missing from the list for a while
// is erased by the next OK.
TEST_F(ZplPrinterUstawieniaTest, OkWithNoPrinterSkipsTheScriptCheckAndSavesAnEmptyName) {
    writeSettings("[ZPL]\r\nDrukarka=Stara drukarka\r\n");
    // With the scripts gone too, the only thing that can hold back the question is the missing
    // printer choice.
    zpl.fill({});
    const Value w = open();
    press(w, "OK");
    EXPECT_TRUE(messages.shown.empty()) << "no question about scripts";
    EXPECT_EQ(saved(), "");
    EXPECT_EQ(send(ClassObject("ZplPrinter"), "czySkonfigurowana"), Value(false));
    EXPECT_EQ(companies, 1);
}

TEST_F(ZplPrinterUstawieniaTest, WithoutScriptsOkAsksWhetherToOpenTheScriptWindow) {
    const std::string question = "Ustawiono drukarkę kodów kreskowych, ale nie określono żadnych skryptów.\r\n\r\n"
                                 "Czy chcesz przejść do okna skryptów teraz?"_cp;
    struct Case {
        const char* what;
        test::ZplScripts::Rows rows;
        bool yes;
    };
    // The third case shows that the first record alone decides: "Druga" in the second record has a
    // name, yet the question still comes.
    const std::vector<Case> cases{
        {"an empty table, no", {}, false},
        {"an empty table, yes", {}, true},
        {"a first record without a name", {{"", "^XA^XZ"}, {"Druga", "^XA^XZ"}}, false},
    };
    for (const Case& c : cases) {
        zpl.fill(c.rows);
        // Messages, opened script windows and company calls add up over the loop, so each case
        // starts them from zero.
        messages.shown.clear();
        test::PlanSkryptow::opened() = 0;
        companies = 0;
        // Noted before the window opens, so that a work area left open by the script check shows
        // up as a difference at the end.
        const auto before = test::ZplScripts::inUse();
        const Value w = open();
        choose(w, "Drukarka biurowa");
        // The answer has to wait ready before OK is pressed, as the question is put and answered
        // within that press.
        messages.answer(c.yes);
        press(w, "OK");
        EXPECT_EQ(texts(), std::vector<std::string>{question}) << c.what;
        EXPECT_FALSE(alive(w)) << c.what;
        EXPECT_EQ(saved(), "Drukarka biurowa") << c.what;
        EXPECT_EQ(companies, 1) << c.what;
        // Only "yes" opens the script window. The choice is saved and the company reselected
        // whichever answer is given.
        EXPECT_EQ(test::PlanSkryptow::opened(), c.yes ? 1 : 0) << c.what;
        EXPECT_EQ(test::ZplScripts::inUse(), before) << c.what << ": ZPL closed again";
    }
}

TEST_F(ZplPrinterUstawieniaTest, EscAndAnulujWriteNothingAndCallNothing) {
    writeSettings("[ZPL]\r\nDrukarka=Zebra ZD420\r\n");
    for (bool esc : {true, false}) {
        const Value w = open();
        choose(w, "Drukarka biurowa");
        if (esc) gui.press(key::Esc);
        else press(w, "Anuluj");
        EXPECT_FALSE(alive(w)) << esc;
    }
    // The printer was changed on screen both times, so an unchanged file proves that leaving this
    // way drops the choice.
    EXPECT_EQ(settings(), "[ZPL]\r\nDrukarka=Zebra ZD420\r\n");
    EXPECT_EQ(companies, 0);
    EXPECT_EQ(test::PlanSkryptow::opened(), 0);
}

TEST_F(ZplPrinterUstawieniaTest, SkryptySavesClosesAndOpensTheScriptWindow) {
    const Value w = open();
    choose(w, "Zebra ZD420");
    // Does the work of OK first: the choice is written and the company reselected, and the script
    // window opens once without any question having been answered.
    press(w, "Skrypty");
    EXPECT_FALSE(alive(w));
    EXPECT_EQ(saved(), "Zebra ZD420");
    EXPECT_EQ(companies, 1);
    EXPECT_EQ(test::PlanSkryptow::opened(), 1);
}

TEST_F(ZplPrinterUstawieniaTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    writeSettings("[ZPL]\r\nDrukarka=Zebra ZD420\r\n");
    // The line break in the second name would end the Drukarka line and begin an [Ustawienia]
    // section of its own, so this name is the one whose write must fail.
    test::HostPrinters::printers() = {"Zebra ZD420", "Zepsuta\r\n[Ustawienia]"};
    const Value w = open();
    choose(w, "Zepsuta\r\n[Ustawienia]");
    press(w, "OK");
    EXPECT_EQ(texts(), std::vector<std::string>{"Wystąpił problem w trakcie zapisywania ustawień drukarki ZPL"_cp});
    EXPECT_EQ(settings(), "[ZPL]\r\nDrukarka=Zebra ZD420\r\n");
    EXPECT_EQ(companies, 1) << "the company is reselected in every case";
    EXPECT_FALSE(alive(w));
}

TEST_F(ZplPrinterUstawieniaTest, AnUnreachableSettingsFileIsReportedAndNoPrinterIsChosen) {
    // Without this public the settings file cannot be reached, which makes the reading fail rather
    // than find an empty file.
    Publics::release("KatalogKadmoria");
    const Value w = open();
    EXPECT_EQ(texts(), std::vector<std::string>{"Wystąpił problem w trakcie odczytywania ustawień drukarki ZPL"_cp});
    EXPECT_EQ(chosen(w), "<Brak>");
    EXPECT_EQ(send(ClassObject("ZplPrinter"), "czySkonfigurowana"), Value(false));
}

TEST_F(ZplPrinterUstawieniaTest, TheTestPrintsOnThePrinterChosenOnScreenAndSavesNothing) {
    // The saved printer differs from both choices made below, so a job sent to it would reveal
    // that the test label ignores the screen.
    writeSettings("[ZPL]\r\nDrukarka=Drukarka biurowa\r\n");
    const Value w = open();
    choose(w, "<Brak>");
    press(w, "Test");
    EXPECT_EQ(texts(), std::vector<std::string>{"Proszę wybrać drukarkę"_cp});
    EXPECT_TRUE(test::RecordingBridge::jobs().empty());

    messages.shown.clear();
    choose(w, "Zebra ZD420");
    press(w, "Test");
    ASSERT_EQ(test::RecordingBridge::jobs().size(), 1u);
    EXPECT_EQ(test::RecordingBridge::jobs()[0].printer, "Zebra ZD420");
    // The code carries its check digit: the twelve digits 123456789012 give 26 + 3 * 22 = 92, and
    // 8 more reach 100.
    EXPECT_EQ(test::RecordingBridge::jobs()[0].data,
              "^XA^LL300^PW570^^LH0,0^FO50,50^BY6^BEN,200,Y,N^FD1234567890128^FS^XZ");
    EXPECT_EQ(texts(), std::vector<std::string>{
                           "Zakończono test. Sprawdź czy został wydrukowany kod kreskowy 1 234567 890128"_cp});
    // The wait window gets 168, the number of the picture on the Test button as well.
    EXPECT_EQ(test::WaitWindow::texts(), std::vector<std::string>{"Trwa testowanie drukarki ZPL Zebra ZD420|NIL|168"});
    EXPECT_EQ(test::WaitWindow::open(), 0);

    messages.shown.clear();
    // Makes the bridge refuse the next job. The wait window must be closed on this path too.
    test::RecordingBridge::answers().push_back(false);
    press(w, "Test");
    EXPECT_EQ(texts(), std::vector<std::string>{"Test zakończony niepowodzeniem"_cp});
    EXPECT_EQ(test::WaitWindow::open(), 0);
    EXPECT_TRUE(alive(w)) << "the test neither saves nor closes";
    EXPECT_EQ(settings(), "[ZPL]\r\nDrukarka=Drukarka biurowa\r\n");
    EXPECT_EQ(companies, 0);
}

// What an icon button laid out in units must show: its numbered picture, and its caption right of it.
void expectIconButton(const pictures::Pixels& pic, const pictures::Box& place, int icon) {
    using namespace pictures;
    EXPECT_TRUE(hasColour(pic, place, testPictureColour(icon), 100)) << "picture " << icon << " at " << place;
    // Leaves out the left third, where the picture sits, and a margin that keeps the frame from
    // counting as ink. A box of 100 by 25 pixels gives x + 33, y + 3, 63 wide and 19 high.
    const Box captionSide{place.x + place.w / 3, place.y + 3, place.w * 2 / 3 - 3, place.h - 6};
    EXPECT_TRUE(hasInk(pic, captionSide, 15)) << "caption beside picture " << icon;
    EXPECT_FALSE(hasColour(pic, captionSide, testPictureColour(icon))) << "the picture stays at the left";
}

TEST_F(ZplPrinterUstawieniaTest, TheWindowPaintsAt96And144Dpi) {
    using namespace pictures;
    writeSettings("[ZPL]\r\nDrukarka=Zebra ZD420\r\n");
    test::addIconPictures({test::picture::kOk, test::picture::kCancel});
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        // The resolution is set before the window is made, so its layout is built for this dpi.
        screen(dpi);
        const Value w = open();
        auto dialog = std::dynamic_pointer_cast<XbpDialog>(part(w));
        ASSERT_TRUE(dialog);
        const Pixels pic = expectPainted(dialog, "zpl-ustawienia-" + std::to_string(dpi));
        // Turns a place given in layout units of the window's area into a box of pixels in the
        // picture, so the same numbers serve both resolutions.
        const auto at = [&](int x, int y, int width, int height) {
            return unitsBoxOf(*dialog, *dialog->area(), x, y, width, height, dpi);
        };
        // "Drukarka" from 10 units across, the saved printer's name from the left of the list at 100.
        EXPECT_TRUE(inkStartsNearLeft(pic, at(5, 45, 95, 20), 5 * dpi / 96 + 1));
        EXPECT_TRUE(hasInk(pic, at(10, 45, 85, 20), 20));
        // Drawn in by 3 pixels so that the list's frame is not taken for the printer's name.
        const Box chosen = at(100, 45, 400, 20).inset(3);
        EXPECT_TRUE(hasInk(pic, chosen, 30));
        // The slack grows with the resolution: 6 pixels at 96 dpi, 9 at 144.
        EXPECT_TRUE(inkStartsNearLeft(pic, chosen, 6 * dpi / 96));
        // OK, Test, Skrypty and Anuluj 110 units apart, each with its picture.
        for (const auto& [x, icon] : {std::pair{60, test::picture::kOk}, {170, 168}, {280, 118}, {390, test::picture::kCancel}})
            expectIconButton(pic, at(x, 10, 100, 25), icon);
        send(w, "destroy");
    }
}

// The copies dialog of the label printer.
class ZplCopiesDialogTest : public test::PrinterWindowTest {
protected:
    Value printer() {
        const Value p = send(callFunction("ZplPrinter"), "new", Value("Zebra ZD420"));
        set(p, "context", Value("test"));
        return p;
    }
    Value openFor(const std::string& script) {
        // The answer true comes while the dialog is still open, before any label is printed; it
        // says nothing about the copies.
        EXPECT_EQ(send(printer(), "printWithDialog", Value(script)), Value(true));
        gui.runUntilIdle();
        return window();
    }
};

TEST_F(ZplCopiesDialogTest, OkPrintsTheCountOfTheSpinFieldAndAnulujPrintsNothing) {
    const Value w = openFor("^XA^FD$NAZWA$^FS^XZ");
    ASSERT_TRUE(w.isObject());
    EXPECT_EQ(get(w, "title").toText(), "Drukowanie kodów kreskowych"_cp);
    const auto spins = parts(w, "PoleObrotowe");
    ASSERT_EQ(spins.size(), 1u);
    EXPECT_EQ(send(spins[0], "pobierzDana"), Value(1)) << "one copy unless the user asks for more";
    send(spins[0], "UstawDana", Value(3));
    press(w, "OK");
    EXPECT_FALSE(alive(w));
    // Three copies are three jobs with the whole script, not one job with a quantity.
    EXPECT_EQ(test::RecordingBridge::data(), std::vector<std::string>(3, "^XA^FDNAZWA^FS^XZ"));

    test::RecordingBridge::jobs().clear();
    const Value again = openFor("^XA^XZ");
    press(again, "Anuluj");
    EXPECT_FALSE(alive(again));
    EXPECT_TRUE(test::RecordingBridge::jobs().empty());
}

TEST_F(ZplCopiesDialogTest, TheDialogPaintsAt96And144Dpi) {
    using namespace pictures;
    test::addIconPictures({test::picture::kOk, test::picture::kCancel});
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        const Value w = openFor("^XA^XZ");
        ASSERT_TRUE(w.isObject());
        auto dialog = std::dynamic_pointer_cast<XbpDialog>(part(w));
        ASSERT_TRUE(dialog);
        const Pixels pic = expectPainted(dialog, "zpl-kopie-" + std::to_string(dpi));
        const auto at = [&](int x, int y, int width, int height) {
            return unitsBoxOf(*dialog, *dialog->area(), x, y, width, height, dpi);
        };
        // "Liczba kopii" from 10 units across, clear of the spin field at 150 that shows one copy.
        const InkFound label = inkIn(pic, at(5, 45, 145, 20));
        ASSERT_GT(label.pixels, 20);
        // Allows 3 pixels either way at 96 dpi and 4 at 144 for the blank edge of the first
        // letter.
        EXPECT_NEAR(label.bounds.x, at(10, 45, 1, 1).x, 2 * dpi / 96 + 1);
        EXPECT_TRUE(hasInk(pic, at(150, 45, 100, 20).inset(3), 10));
        expectIconButton(pic, at(10, 10, 100, 25), test::picture::kOk);
        expectIconButton(pic, at(120, 10, 100, 25), test::picture::kCancel);
        send(w, "destroy");
    }
}

}  // namespace
}  // namespace kad
