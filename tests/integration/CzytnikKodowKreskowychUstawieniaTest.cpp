// The barcode reader's settings window as the user meets it: what it shows
// for the options, how ticking support changes the code types and timing
// fields, the checks of OK in their order, and what OK assigns. Check boxes
// are clicked and buttons pressed through the GUI driver; the failure
// messages are recorded.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/OpcjeKadmoria.h"
#include "integration/CzytnikKodowKreskowych.h"
#include "integration/CzytnikKodowKreskowychUstawienia.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/Snapshots.h"
#include "tests/windows/WindowsFixture.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// Runs the settings window against the live options object of the WindowsFixture, which the window
// reads when it opens and OK writes to. A test sets options first, calls open(), works the
// controls by clicks or by sent messages, and then compares both the screen and the options.
// open() must come before the other helpers, because they look their parts up inside the window it
// stores. Refusals land in the recorded messages instead of stopping the test.
class UstawieniaTest : public WindowsFixture {
protected:
    UstawieniaTest() {
        setMessageHandler([this](const MessageRecord& m) -> Value {
            messages.push_back(m.text);
            return {};
        });
    }
    ~UstawieniaTest() override {
        // A test may end with the window open, or with none if open() failed, so both are checked.
        // The handler goes afterwards, because it holds a pointer to this fixture and must not
        // outlive it.
        if (window && window->alive()) window->destroy();
        setMessageHandler(nullptr);
    }

    static fs::path programRoot() { return toOsPath(Publics::get("KatalogProgramu").toText()); }
    // Gives the live object, not a copy, so a test sees at once what OK assigned. The fixture's
    // value must hold an OpcjeKadmoria, since the cast result is dereferenced directly.
    OpcjeKadmoria& o() { return *std::dynamic_pointer_cast<OpcjeKadmoria>(opcje.asObject()); }

    // The class method does not hand back the window, so it is found from the focused control by
    // class name; the focus must therefore lie inside the new window. A failed ASSERT leaves only
    // this helper, not the calling test, which is why some callers assert the window again.
    void open() {
        ASSERT_TRUE(send(ClassObject("CzytnikKodowKreskowych"), "ustawienia").toLogical(false));
        const Value w = XbpClosest(Value(ObjectRef(gui.focused())), Value("CzytnikKodowKreskowychUstawienia"));
        ASSERT_TRUE(w.isObject());
        window = std::dynamic_pointer_cast<CzytnikKodowKreskowychUstawienia>(w.asObject());
    }
    std::shared_ptr<XbpWindow> box(const char* caption) const {
        return gui.find(window, "PoleZaznaczenia", toCaption(caption));
    }
    // Short keys stand for the three long captions. Other text passes unchanged, so "EAN-8" is
    // looked up by its own caption.
    static std::string toCaption(const char* c) {
        const std::string s(c);
        if (s == "support") return "Włącz obsługę czytników kodów kreskowych"_cp;
        if (s == "capture") return "Przechwytuj znaki przesyłane z czytnika kodów kreskowych"_cp;
        if (s == "price") return "Obsługuj kody kreskowe z ceną lub ilością"_cp;
        return s;
    }
    bool ticked(const char* caption) const { return send(Value(ObjectRef(box(caption))), "pobierzDana").toLogical(false); }
    static bool enabled(const std::shared_ptr<XbpWindow>& p) { return send(Value(ObjectRef(p)), "isEnabled").toLogical(false); }
    // The two number fields, interval first.
    std::vector<Value> numbers() const {
        // Takes direct children of the drawing area only, in the order the window holds them.
        // Tests index the result, 0 for the interval and 1 for the maximum, so a third field of
        // this class or a changed order would shift what they read and set.
        std::vector<Value> out;
        for (const auto& child : window->area()->children())
            if (isDerivedFrom(Value(ObjectRef(child)), Value("PoleZlotowki"))) out.push_back(Value(ObjectRef(child)));
        return out;
    }
    void ok() { clickOn(gui.find(window, "PrzyciskZIkona", "OK")); }
    // Sets the values directly, without typing, so it works on disabled fields too.
    void timing(double interval, double maximum) {
        send(numbers()[0], "ustawDana", Value(interval));
        send(numbers()[1], "ustawDana", Value(maximum));
    }

    // A click, never on the spot of the one before, so that two in a row are
    // not taken for a double click.
    void clickOn(const std::shared_ptr<XbpWindow>& part) {
        // The flag flips before use and is shared by all parts: the first click lands at x 4, the
        // second at 10, the third at 4 again, whichever controls they hit.
        clicks_ = !clicks_;
        gui.click(part, Point{clicks_ ? 4 : 10, part->size().h / 2});
    }
    bool clicks_ = false;
    GuiDriver gui;
    std::shared_ptr<CzytnikKodowKreskowychUstawienia> window;
    std::vector<std::string> messages;
};

TEST_F(UstawieniaTest, DefaultsOpenWithSupportOffAndTickingItEnablesTheRest) {
    o().czytnikKodowKreskowychEAN12 = true;  // unticked anyway while support is off
    open();
    ASSERT_TRUE(window);
    EXPECT_FALSE(ticked("support"));
    for (const char* c : {"EAN-13", "EAN-12/UPC-A", "EAN-8"}) {
        EXPECT_FALSE(ticked(c)) << c;
        EXPECT_FALSE(enabled(box(c))) << c;
    }
    // Stops the test here if a field is missing, because the next lines index both.
    ASSERT_EQ(numbers().size(), 2u);
    EXPECT_EQ(send(numbers()[0], "pobierzDana").toNumber(0), 50);
    EXPECT_EQ(send(numbers()[1], "pobierzDana").toNumber(0), 200);
    for (const Value& n : numbers()) EXPECT_FALSE(send(n, "isEnabled").toLogical(true));
    // Price and capture do not depend on support, so they stay enabled while the types and limits
    // are locked.
    EXPECT_TRUE(enabled(box("price")));
    EXPECT_TRUE(enabled(box("capture")));

    // The second round starts from what the first left, with EAN-8 once ticked by hand. A window
    // that remembered that choice would fail the EAN-8 check in round 1.
    for (int round = 0; round < 2; ++round) {
        clickOn(box("support"));
        EXPECT_TRUE(ticked("support"));
        EXPECT_TRUE(ticked("EAN-13")) << round;
        EXPECT_FALSE(ticked("EAN-12/UPC-A")) << round;
        EXPECT_FALSE(ticked("EAN-8")) << round;
        EXPECT_TRUE(enabled(box("EAN-8")));
        for (const Value& n : numbers()) EXPECT_TRUE(send(n, "isEnabled").toLogical(false));
        clickOn(box("EAN-8"));
        clickOn(box("support"));  // off: all three unticked, so the next on ticks EAN-13 alone
        EXPECT_FALSE(ticked("EAN-8"));
        EXPECT_FALSE(enabled(box("EAN-13")));
        EXPECT_TRUE(enabled(box("price")));
    }
}

TEST_F(UstawieniaTest, WithSupportOnTheChecksRunInTheirOrder) {
    open();
    clickOn(box("support"));
    // Ticking support has just ticked EAN-13, so this click leaves no type chosen, as the first
    // refusal needs.
    clickOn(box("EAN-13"));
    struct Step {
        double interval, maximum;
        bool capture;
        std::string refusal;
    };
    // The first row breaks all four rules at once, and each later row cures just the one refused
    // before it, so the messages prove the order. The limits are strict: 10 is refused and 11
    // passes, 50 is refused and 51 passes.
    const Step steps[] = {
        {10, 40, false, "Proszę wybrać przynajmniej jeden typ kodów kreskowych"_cp},
        {10, 40, false, "Interwał znaków musi być większy niż 10ms"_cp},
        {11, 50, false, "Maksymalny czas musi być większy niż 50ms"_cp},
        {11, 51, false,
         "Nie można włączyć obsługi czytnika kodów kreskowych jeżeli nie jest wybrana opcja przechwytywania czytnika"_cp},
    };
    // The option says true while the box is unticked, so the last refusal shows that the check
    // reads the screen and not the stored option.
    o().czytnikKodowKreskowychPrzechwytuj = true;
    clickOn(box("capture"));  // unticked on screen only
    for (const Step& s : steps) {
        // A type is ticked only from the second row on. It is EAN-12, not EAN-13, so the values
        // stored at the end differ from what ticking support gives by itself.
        if (&s == &steps[1]) clickOn(box("EAN-12/UPC-A"));
        timing(s.interval, s.maximum);
        messages.clear();
        ok();
        ASSERT_TRUE(window->alive());
        EXPECT_EQ(messages, std::vector<std::string>{s.refusal});
    }
    EXPECT_FALSE(o().czytnikKodowKreskowych) << "nothing is assigned while a check fails";
    clickOn(box("capture"));
    messages.clear();
    ok();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(window->alive());
    EXPECT_TRUE(o().czytnikKodowKreskowych);
    EXPECT_FALSE(o().czytnikKodowKreskowychEAN13);
    EXPECT_TRUE(o().czytnikKodowKreskowychEAN12);
    EXPECT_EQ(o().czytnikKodowKreskowychInterwalZnakow, 11);
    EXPECT_EQ(o().czytnikKodowKreskowychMaksymalnyCzas, 51);
    EXPECT_TRUE(o().czytnikKodowKreskowychPrzechwytuj);
}

TEST_F(UstawieniaTest, OkWithSupportOffStoresWhatIsShownUncheckedAndWritesNoFile) {
    // Support and two types start on, so the false values expected after OK must come from the
    // window and cannot be untouched defaults.
    o().czytnikKodowKreskowych = true;
    o().czytnikKodowKreskowychEAN13 = true;
    o().czytnikKodowKreskowychEAN8 = true;
    open();
    EXPECT_TRUE(ticked("EAN-8"));
    clickOn(box("support"));
    clickOn(box("capture"));
    clickOn(box("price"));
    // Both values lie under the limits enforced with support on, and no type is ticked. OK must
    // still take them, since support is off.
    timing(5, 7);
    std::size_t files = 0;
    // Counted right before OK, so a file created by opening the window or clicking in it does not
    // disturb the comparison.
    for (auto& e : fs::recursive_directory_iterator(programRoot())) files += e.is_regular_file();
    ok();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(window->alive());
    EXPECT_FALSE(o().czytnikKodowKreskowych);
    EXPECT_FALSE(o().czytnikKodowKreskowychEAN13);
    EXPECT_FALSE(o().czytnikKodowKreskowychEAN12);
    EXPECT_FALSE(o().czytnikKodowKreskowychEAN8);
    EXPECT_EQ(o().czytnikKodowKreskowychInterwalZnakow, 5);
    EXPECT_EQ(o().czytnikKodowKreskowychMaksymalnyCzas, 7);
    EXPECT_FALSE(o().czytnikKodowKreskowychPrzechwytuj);
    EXPECT_FALSE(o().czytnikKodowKreskowychObslugujKodKreskowyZCena);
    std::size_t after = 0;
    for (auto& e : fs::recursive_directory_iterator(programRoot())) after += e.is_regular_file();
    EXPECT_EQ(after, files);
}

TEST_F(UstawieniaTest, CancelAndEscChangeNothing) {
    for (const bool esc : {false, true}) {
        open();
        // Support starts off, so this click ticks it, and a value leaking into the options would
        // show as true. The second pass relies on the first having changed nothing.
        clickOn(box("support"));
        if (esc)
            gui.press(27);
        else
            clickOn(gui.find(window, "PrzyciskZIkona", "Anuluj"));
        EXPECT_FALSE(window->alive()) << esc;
        EXPECT_FALSE(o().czytnikKodowKreskowych) << esc;
    }
}

TEST_F(UstawieniaTest, PaintsAt96And144Dpi) {
    for (const int dpi : {96, 144}) {
        // Set before open(), so that the window is built at this resolution. The loop's two passes
        // also cover both states of support.
        screen(dpi);
        o().czytnikKodowKreskowych = dpi == 144;
        open();
        ASSERT_TRUE(window);
        using namespace pictures;
        const Pixels pic = expectPainted(window, "czytnik-ustawienia-" + std::to_string(dpi));
        // Turns window units into a pixel box; y counts from the bottom edge, so 255 is the top
        // row and 45 the lowest.
        const auto at = [&](int x, int y, int w, int h) { return unitsBoxOf(*window, *window->area(), x, y, w, h, dpi); };
        // The check boxes and labels one a row from 10 units across, each square ticked as its option stands.
        // A ticked square shows its blue mark; an open one none.
        const auto ticked = [&](int y) {
            const Box b = pic.clip(at(10, y, 16, 20));
            int n = 0;
            // The low byte is blue and the shifted value red. White or grey has them equal and
            // does not count; a pixel with blue 200 and red 100 does. More than five such pixels
            // make a tick, so a stray one is ignored.
            for (int py = b.y; py < b.bottom(); ++py)
                for (int px = b.x; px < b.right(); ++px) n += int(pic.at(px, py) & 0xFF) > int(pic.at(px, py) >> 16) + 60;
            return n > 5;
        };
        for (int y : {255, 225, 195, 165, 135, 105, 75, 45}) {
            const InkFound row = inkIn(pic, at(5, y, 190, 20));
            ASSERT_GT(row.pixels, 20) << y;
            // The tolerance grows with the resolution: 3 pixels at 96 dpi and 4 at 144.
            EXPECT_NEAR(row.bounds.x, at(10, y, 1, 1).x, 2 * dpi / 96 + 1) << y;
        }
        // Support is on at 144 only; with it off the code lengths are unticked, with it on EAN-13 stays ticked.
        EXPECT_EQ(ticked(255), dpi == 144);
        EXPECT_EQ(ticked(225), dpi == 144) << "EAN-13";
        for (int y : {195, 165}) EXPECT_FALSE(ticked(y)) << y;
        for (int y : {75, 45}) EXPECT_TRUE(ticked(y)) << y;
        // The two limits right-aligned in their fields at 200 units, 40 wide.
        for (int y : {135, 105}) {
            // Ink near the right edge alone could also be text filling the whole field, so the
            // next check demands that the left edge is clear.
            EXPECT_TRUE(inkEndsNearRight(pic, at(200, y, 40, 20).inset(3), 5 * dpi / 96)) << y;
            EXPECT_FALSE(inkStartsNearLeft(pic, at(200, y, 40, 20).inset(3), 6 * dpi / 96)) << y;
        }
        // OK at (W - 240) / 2 and Anuluj 110 units right of it, 10 units above the bottom edge.
        const int width = (boxOf(*window, *window->area()).w * 96 + dpi / 2) / dpi, x = (width - 240) / 2;
        // The width was turned back from pixels to units first. For instance, 600 pixels at 144
        // dpi are 400 units, so OK would start at 80 and Anuluj at 190.
        for (const Box& button : {at(x, 10, 100, 25), at(x + 110, 10, 100, 25)}) {
            EXPECT_TRUE(hasInk(pic, button.inset(4), 20)) << button;
            EXPECT_TRUE(inkCentred(pic, {button.x + 4, button.y + 4, button.w * 2 / 3, button.h - 8}, button.w / 3))
                << "the caption in the button's middle part " << button;
        }
        // Closes this pass's window, so the next open() finds the new one through the focus.
        window->destroy();
    }
}

}  // namespace
}  // namespace kad
