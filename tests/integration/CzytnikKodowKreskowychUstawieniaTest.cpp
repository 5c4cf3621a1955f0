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
#include "tests/support/Snapshots.h"
#include "tests/windows/WindowsFixture.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

class UstawieniaTest : public WindowsFixture {
protected:
    UstawieniaTest() {
        setMessageHandler([this](const MessageRecord& m) -> Value {
            messages.push_back(m.text);
            return {};
        });
    }
    ~UstawieniaTest() override {
        if (window && window->alive()) window->destroy();
        setMessageHandler(nullptr);
    }

    static fs::path programRoot() { return toOsPath(Publics::get("KatalogProgramu").toText()); }
    OpcjeKadmoria& o() { return *std::dynamic_pointer_cast<OpcjeKadmoria>(opcje.asObject()); }

    void open() {
        ASSERT_TRUE(send(ClassObject("CzytnikKodowKreskowych"), "ustawienia").toLogical(false));
        const Value w = XbpClosest(Value(ObjectRef(gui.focused())), Value("CzytnikKodowKreskowychUstawienia"));
        ASSERT_TRUE(w.isObject());
        window = std::dynamic_pointer_cast<CzytnikKodowKreskowychUstawienia>(w.asObject());
    }
    std::shared_ptr<XbpWindow> box(const char* caption) const {
        return gui.find(window, "PoleZaznaczenia", toCaption(caption));
    }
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
        std::vector<Value> out;
        for (const auto& child : window->area()->children())
            if (isDerivedFrom(Value(ObjectRef(child)), Value("PoleZlotowki"))) out.push_back(Value(ObjectRef(child)));
        return out;
    }
    void ok() { clickOn(gui.find(window, "PrzyciskZIkona", "OK")); }
    void timing(double interval, double maximum) {
        send(numbers()[0], "ustawDana", Value(interval));
        send(numbers()[1], "ustawDana", Value(maximum));
    }

    // A click, never on the spot of the one before, so that two in a row are
    // not taken for a double click.
    void clickOn(const std::shared_ptr<XbpWindow>& part) {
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
    ASSERT_EQ(numbers().size(), 2u);
    EXPECT_EQ(send(numbers()[0], "pobierzDana").toNumber(0), 50);
    EXPECT_EQ(send(numbers()[1], "pobierzDana").toNumber(0), 200);
    for (const Value& n : numbers()) EXPECT_FALSE(send(n, "isEnabled").toLogical(true));
    EXPECT_TRUE(enabled(box("price")));
    EXPECT_TRUE(enabled(box("capture")));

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
    clickOn(box("EAN-13"));
    struct Step {
        double interval, maximum;
        bool capture;
        std::string refusal;
    };
    const Step steps[] = {
        {10, 40, false, "Proszę wybrać przynajmniej jeden typ kodów kreskowych"_cp},
        {10, 40, false, "Interwał znaków musi być większy niż 10ms"_cp},
        {11, 50, false, "Maksymalny czas musi być większy niż 50ms"_cp},
        {11, 51, false,
         "Nie można włączyć obsługi czytnika kodów kreskowych jeżeli nie jest wybrana opcja przechwytywania czytnika"_cp},
    };
    o().czytnikKodowKreskowychPrzechwytuj = true;
    clickOn(box("capture"));  // unticked on screen only
    for (const Step& s : steps) {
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
    o().czytnikKodowKreskowych = true;
    o().czytnikKodowKreskowychEAN13 = true;
    o().czytnikKodowKreskowychEAN8 = true;
    open();
    EXPECT_TRUE(ticked("EAN-8"));
    clickOn(box("support"));
    clickOn(box("capture"));
    clickOn(box("price"));
    timing(5, 7);
    std::size_t files = 0;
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
        screen(dpi);
        o().czytnikKodowKreskowych = dpi == 144;
        open();
        ASSERT_TRUE(window);
        pictures::expectPainted(window, "czytnik-ustawienia-" + std::to_string(dpi));
        window->destroy();
    }
}

}  // namespace
}  // namespace kad
