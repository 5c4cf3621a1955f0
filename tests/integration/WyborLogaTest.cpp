// The company logo store: the names and paths of the two logos, the fitting
// of a stored logo into a printout's box (drawn on a presentation space or
// handed to the host's printing object), and the dialog's store, delete and
// edit actions with their questions and messages, over a data folder on a
// mapped drive. Pictures are small BMP files written by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <thread>

#include "integration/WyborLoga.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/os/ProgramMap.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/runtime/StdText.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/windows/WindowsFixture.h"

namespace kad {
namespace {

namespace fs = std::filesystem;
using W = WyborLoga;

std::string bmp24(int w, int h, uint32_t rgb) {
    // BMP rows are padded to a multiple of four bytes: a width of 30 gives 90 bytes of pixels, (90
    // + 3) & ~3 = 92 bytes in the row.
    const int stride = (w * 3 + 3) & ~3;
    std::string b(54 + static_cast<std::size_t>(stride * h), '\0');
    // Writes the low n bytes of v, lowest first, which is the byte order of BMP header fields.
    auto put = [&](std::size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, static_cast<uint32_t>(b.size()), 4);
    // The pixels start at 54, after the 14-byte file header and the 40-byte info header written
    // next.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(w), 4);
    put(22, static_cast<uint32_t>(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    // Diagonal stripes, eight pixels of the colour and eight of white. A colour written as
    // 0xRRGGBB with its lowest byte first comes out as blue, green, red, the order a 24-bit BMP
    // needs.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            put(54 + static_cast<std::size_t>(y * stride + x * 3), (x + y) % 16 < 8 ? rgb : 0xFFFFFF, 3);
    return b;
}

// The host's printing object: records the rectangles it is given.
class DrukDouble : public virtual Object {
public:
    // Registers the class under the name DrukTestowy with a single method, Image, which keeps its
    // first argument as the rectangle and counts a second argument that is an object.
    static const ClassInfo& later() {
        return later::standIn<DrukDouble>("DrukTestowy", [](ClassBuilder<DrukDouble>& c) {
            c.method("Image", [](DrukDouble& d, Args& a) {
                d.rects.push_back(arg(a, 0));
                d.bitmaps += arg(a, 1).isObject();
            });
        });
    }
    KAD_LATER_VIEW(DrukDouble)
    std::vector<Value> rects;
    int bitmaps = 0;
};

// A value that is not an array gives an empty list, so a comparison with four expected numbers
// fails plainly.
std::vector<double> numbers(const Value& v) {
    std::vector<double> out;
    if (v.isArray())
        for (const Value& x : v.asArray()->items()) out.push_back(x.toNumber(-1));
    return out;
}

class WyborLogaTest : public WindowsFixture {
protected:
    // The data folder is a member and already exists when the constructor body runs, so the drive
    // can be mapped first. The handler captures this and must not outlive the fixture.
    WyborLogaTest() {
        RootMap::process().map("D:", data.path());
        Publics::set("KatalogDanych", Value("D:\\"));
        setMessageHandler([this](const MessageRecord& m) -> Value {
            messages.push_back(m.text);
            return Value(yes);
        });
        Args none;
        ps->create(none);
    }
    // Undoes what is shared by the process: the message handler, both publics and the drive. oDruk
    // is released here even though one test alone sets it, so a failed assertion there cannot
    // leave it to the next test. The window goes first, while the handler and the drive still
    // exist, and only if the test has not destroyed it already.
    ~WyborLogaTest() override {
        if (window && window->alive()) window->destroy();
        setMessageHandler(nullptr);
        Publics::release("KatalogDanych");
        Publics::release("oDruk");
        RootMap::process().unmap("D:");
    }

    void picture(const std::string& name, int w, int h) {
        std::ofstream(data / name, std::ios::binary) << bmp24(w, h, 0x2050C0);
    }
    std::string bytes(const std::string& name) const { return testfiles::readOs(data / name); }
    // Draws into a box whose lower left corner is at (10, 20). The result is the top edge of the
    // drawn logo measured from the bottom of the box, or 0 when nothing is drawn.
    double drukuj(double bw, double bh, int kind = 0) {
        return W::drukuj(Value(ps), Value(makeArray({Value(10), Value(20)})), Value(makeArray({Value(bw), Value(bh)})),
                         Value(kind));
    }
    // Returns {height, width}. The width comes back through a reference and starts at -1, so a
    // call that never writes it shows up in the comparison.
    std::pair<double, double> rozmiar(double bw, double bh, int kind = 0) {
        double width = -1;
        const double h = W::drukujRozmiar(Value(ps), Value(), Value(makeArray({Value(bw), Value(bh)})), Value(kind), width);
        return {h, width};
    }
    // The last bitmap drawn on the presentation space: {target}, compression.
    std::optional<DrawOp> lastBitmap() const {
        // Operations pile up over the whole test, so the list is walked to its end and the latest
        // bitmap wins; without one the result is empty.
        std::optional<DrawOp> out;
        for (const DrawOp& op : ps->ops())
            if (op.kind == DrawKind::Bitmap) out = op;
        return out;
    }
    void open(int kind = 0) {
        window = std::dynamic_pointer_cast<W>(send(ClassObject("WyborLoga"), "new", Value(kind)).asObject());
        ASSERT_TRUE(window);
    }
    // The field works with OEM text, hence the conversion of the path.
    void choose(const std::string& windowsPath) { send(window->Pole, "ustawDana", Value(ConvToOemCP(windowsPath))); }
    std::string shown() const { return AllTrim(send(window->Pole, "pobierzDana").toText()); }
    void press(const std::string& caption) { clickOn(gui.find(window, "PrzyciskZIkona", caption)); }

    test::TempFolder data{"logo"};
    std::shared_ptr<XbpPresSpace> ps = std::make_shared<XbpPresSpace>();
    std::shared_ptr<W> window;
    std::vector<std::string> messages;
    bool yes = true;
    // A click, never on the spot of the one before, so that two in a row are
    // not taken for a double click.
    void clickOn(const std::shared_ptr<XbpWindow>& part) {
        clicks_ = !clicks_;
        gui.click(part, Point{clicks_ ? 4 : 10, part->size().h / 2});
    }
    bool clicks_ = false;
    GuiDriver gui;
};

TEST_F(WyborLogaTest, NamesAndPathsOfTheTwoLogos) {
    struct Case {
        Value kind, przypadek, dokumenty;
        std::string name;
    };
    // The cases show three rules: a missing kind counts as 0, the documents flag lengthens only
    // the name of kind 0, and the grammatical case is picked by a capital D at the start, so
    // "Dxyz" counts and "d" does not.
    const Case cases[] = {
        {Value(0), Value("D"), Value(true), "logo firmy drukowanego na dokumentach"},
        {Value(0), Value(), Value(true), "logo firmy drukowane na dokumentach"},
        {Value(0), Value(), Value(), "logo firmy"},
        {Value(), Value("D"), Value(), "logo firmy"},
        {Value(1), Value("D"), Value(true), "logo drukowanego na dole faktury"},
        {Value(1), Value("Dxyz"), Value(), "logo drukowanego na dole faktury"},
        {Value(1), Value("d"), Value(), "logo drukowane na dole faktury"},
        {Value(1), Value(""), Value(), "logo drukowane na dole faktury"},
        {Value(1), Value(), Value(), "logo drukowane na dole faktury"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(send(ClassObject("WyborLoga"), "NazwaLoga", c.kind, c.przypadek, c.dokumenty).toText(), c.name)
            << c.kind.toText() << " " << c.przypadek.toText();
    // A kind other than 1 falls back to the main logo's file.
    EXPECT_EQ(W::SciezkaDoPliku(Value(2)), "D:\\Logo.dat");
    EXPECT_EQ(W::SciezkaDoPliku(Value()), "D:\\Logo.dat");
    EXPECT_EQ(W::SciezkaDoPliku(Value(1)), "D:\\FakturaStopkaLogo.dat");
}

TEST_F(WyborLogaTest, ALogoIsFittedIntoTheBoxWithItsProportions) {
    picture("Logo.dat", 400, 100);
    picture("FakturaStopkaLogo.dat", 100, 100);
    // The 400 x 100 picture is scaled to the box width of 200 and becomes 50 high. The free height
    // is 100 - 50 = 50; half of it less one gives an offset of 24, so the logo spans 20 + 24 = 44
    // to 94 and the result is 24 + 50 = 74.
    EXPECT_DOUBLE_EQ(drukuj(200, 100), 74);
    auto op = lastBitmap();
    ASSERT_TRUE(op);
    EXPECT_EQ(op->target, (Rect{10, 44, 210, 94}));
    EXPECT_EQ(op->source, (Rect{0, 0, 400, 100}));
    EXPECT_EQ(op->compression, 3);
    // The measuring call returns the fitted size alone, without the centring offset.
    EXPECT_EQ(rozmiar(200, 100), std::make_pair(50.0, 200.0));

    // A square takes the full height, then fits the width; the invoice foot stays left.
    struct Case {
        double bw, bh;
        int kind;
        double top;
        Rect target;
        std::pair<double, double> size;
    };
    // Logo.dat is overwritten between calls, so the cases also require that the file is read
    // afresh and not kept from the first drawing.
    picture("Logo.dat", 100, 100);
    // In the first case the square is 100 wide in a box of 200: 100 / 2 - 1 = 49 is the shift to
    // the right, and with no free height the vertical offset is 0. Kind 1 has the same free width
    // and gets no shift.
    const Case cases[] = {
        {200, 100, 0, 100, {10 + 49, 20, 10 + 149, 120}, {100, 100}},
        {50, 100, 0, 74, {10, 20 + 24, 60, 20 + 74}, {50, 50}},
        {200, 100, 1, 100, {10, 20, 110, 120}, {100, 100}},
        {300, 60, 1, 60, {10, 20, 70, 80}, {60, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bw);
        EXPECT_DOUBLE_EQ(drukuj(c.bw, c.bh, c.kind), c.top);
        ASSERT_TRUE(lastBitmap());
        EXPECT_EQ(lastBitmap()->target, c.target);
        EXPECT_EQ(rozmiar(c.bw, c.bh, c.kind), c.size);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(WyborLogaTest, WithThePrintingObjectSetItGetsTheMovedRectangle) {
    ScopedClass drukClass{DrukDouble::later()};
    auto printer = std::make_shared<DrukDouble>();
    const Value druk(std::static_pointer_cast<Object>(printer));
    Publics::set("oDruk", druk);
    picture("Logo.dat", 400, 100);
    // The count is taken before drawing because the check is that nothing is added, not that the
    // list is empty.
    const std::size_t before = ps->ops().size();
    EXPECT_DOUBLE_EQ(drukuj(200, 100), 74);
    ASSERT_EQ(printer->rects.size(), 1u);
    // The same numbers as when drawing directly: the printing object receives the final page
    // rectangle, with the box position and the offset already added.
    EXPECT_EQ(numbers(printer->rects[0]), (std::vector<double>{10, 44, 210, 94}));
    EXPECT_EQ(printer->bitmaps, 1);
    EXPECT_EQ(ps->ops().size(), before) << "nothing drawn on the presentation space itself";
}

TEST_F(WyborLogaTest, AMissingLogoPrintsNothingAndADamagedOneSaysSoOnlyWhenDrawn) {
    EXPECT_EQ(drukuj(200, 100), 0);
    EXPECT_EQ(rozmiar(200, 100), std::make_pair(0.0, 0.0));
    EXPECT_TRUE(messages.empty());

    // The text begins with the BMP signature but has no valid header behind it, so a look at the
    // first two bytes alone would take it for a picture.
    std::ofstream(data / "Logo.dat", std::ios::binary) << "BM to nie jest obraz";
    EXPECT_EQ(drukuj(200, 100), 0);
    EXPECT_EQ(messages,
              std::vector<std::string>{
                  "Wystąpił problem podczas drukowania logo. Proszę sprawdzić czy plik graficzny nie jest uszkodzony."_cp});
    messages.clear();
    // Measuring the same damaged file gives zeros and stays silent; the message belongs to
    // drawing.
    EXPECT_EQ(rozmiar(200, 100), std::make_pair(0.0, 0.0));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(lastBitmap());
}

TEST_F(WyborLogaTest, StoringAPictureAsksAndReplacesTheLogoWhole) {
    picture("Logo.dat", 40, 10);
    const std::string old = bytes("Logo.dat");
    open();
    EXPECT_EQ(shown(), "D:\\Logo.dat") << "the stored logo is shown at once";
    EXPECT_EQ(get(window->View, "file").toText(), "D:\\Logo.dat");

    // A missing source is refused before the question, so the refusal is the only message.
    choose("D:\\brak.bmp");
    press("Zapisz");
    EXPECT_EQ(messages, std::vector<std::string>{"Nie mogę zapisać logo firmy gdyż nie odnaleziono obrazu o podanej nazwie."_cp});

    messages.clear();
    // This is the stored logo itself under another letter case. The question is asked, but neither
    // success nor failure is reported and the file keeps its bytes.
    choose("d:\\LOGO.DAT");
    press("Zapisz");
    EXPECT_EQ(messages, std::vector<std::string>{"Czy jesteś pewien, że chcesz zapisać wybrany plik jako logo firmy?"_cp});
    EXPECT_EQ(bytes("Logo.dat"), old);

    picture("nowe.bmp", 30, 30);
    messages.clear();
    // The answer no ends the action after the question, hence a single message.
    yes = false;
    choose("D:\\nowe.bmp");
    press("Zapisz");
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(bytes("Logo.dat"), old);

    {
        // The copy is made to fail inside this block only. The old logo must survive and the field
        // must keep the chosen path, so that pressing the button again can retry without choosing
        // the file anew.
        ScopedFunction failing{"CopyFile", [](Args&) { return Value(false); }};
        messages.clear();
        yes = true;
        press("Zapisz");
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1], "Nie udało się zapisać nowego obrazu logo."_cp);
        EXPECT_EQ(bytes("Logo.dat"), old);
        EXPECT_EQ(shown(), "D:\\nowe.bmp");
    }
    messages.clear();
    // The field still names nowe.bmp from the failed try, and CopyFile is the real one again.
    press("Zapisz");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Zapisano nowy obraz logo");
    EXPECT_EQ(bytes("Logo.dat"), bytes("nowe.bmp"));
    // After a successful store the field moves from the source file to the stored logo.
    EXPECT_EQ(shown(), "D:\\Logo.dat");
    EXPECT_FALSE(fs::exists(data / "FakturaStopkaLogo.dat"));
}

// The logo store is a shared folder: a link planted as Logo.dat is replaced
// by the new logo, and the file it points at keeps what it held.
TEST_F(WyborLogaTest, StoringReplacesALinkPlantedAsTheLogo) {
    test::TempFolder elsewhere{"obcy"};
    std::ofstream(elsewhere.path() / "cudzy.txt", std::ios::binary) << "cenne";
    fs::create_symlink(elsewhere.path() / "cudzy.txt", data / "Logo.dat");
    picture("nowe.bmp", 30, 30);
    open();
    yes = true;
    choose("D:\\nowe.bmp");
    press("Zapisz");
    EXPECT_EQ(messages.back(), "Zapisano nowy obraz logo");
    // Reading Logo.dat back is not enough, because a write through the link would give the same
    // bytes. The link itself and the other file's content are therefore checked too.
    EXPECT_FALSE(fs::is_symlink(data / "Logo.dat"));
    EXPECT_EQ(bytes("Logo.dat"), bytes("nowe.bmp"));
    EXPECT_EQ(testfiles::readOs(elsewhere.path() / "cudzy.txt"), "cenne");
}

TEST_F(WyborLogaTest, DeletingRemovesTheNamedFileAfterTheQuestion) {
    // Kind 1 has no stored file in this test, so deleting ends with a message and asks nothing.
    open(1);
    press("Usuń"_cp);
    EXPECT_EQ(messages, std::vector<std::string>{"Brak pliku do usunięcia."_cp});

    // Any file the field names, also outside the data folder.
    test::TempFolder elsewhere{"inny"};
    RootMap::process().map("E:", elsewhere.path());
    std::ofstream(elsewhere / "obraz.bmp", std::ios::binary) << bmp24(8, 8, 0);
    choose("E:\\obraz.bmp");
    yes = false;
    messages.clear();
    press("Usuń"_cp);
    EXPECT_EQ(messages, std::vector<std::string>{"Czy jesteś pewien, że chcesz usunąć wybrany plik z dysku?"_cp});
    EXPECT_TRUE(fs::exists(elsewhere / "obraz.bmp"));

    yes = true;
    {
        // FErase returns -1 without touching the disk, which leads to the second message after the
        // question; the file must still be there for the real deletion below.
        ScopedFunction held{"FErase", [](Args&) { return Value(-1); }};  // another program holds it
        messages.clear();
        press("Usuń"_cp);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1], "Plik nie mógł zostać usunięty. Prawdopodobnie jest wykorzystywany przez inną aplikację."_cp);
        EXPECT_TRUE(fs::exists(elsewhere / "obraz.bmp"));
    }
    messages.clear();
    press("Usuń"_cp);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Usunięto plik z dysku"_cp);
    EXPECT_FALSE(fs::exists(elsewhere / "obraz.bmp"));
    EXPECT_EQ(shown(), "E:\\obraz.bmp") << "the field keeps the path";
    // The fixture's destructor unmaps D: only, so this drive is removed here.
    RootMap::process().unmap("E:");
}

TEST_F(WyborLogaTest, EditingStartsThePictureEditorOnTheChosenFile) {
    // The list of refusals is shared by the process; clearing it makes the count of one below mean
    // this press alone.
    ProgramMap::clearRefusals();
    open();
    press("Edytuj");
    ASSERT_EQ(ProgramMap::refusals().size(), 1u) << "no editor is mapped here";
    // The first 11 characters are the length of "mspaint.exe"; whatever follows the program name
    // in the refusal is left out of the comparison.
    EXPECT_EQ(ProgramMap::keyOf(ProgramMap::refusals()[0].substr(0, 11)), "mspaint.exe");

    // With an editor mapped it gets the chosen file as its argument.
    picture("Logo.dat", 40, 10);
    const fs::path editor = data / "edytor.sh", seen = data / "argumenty";
    // The script writes its arguments to a .tmp file and then renames it, so once the awaited file
    // exists its content is complete.
    std::ofstream(editor) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << seen.string() << ".tmp'\nmv '" << seen.string()
                          << ".tmp' '" << seen.string() << "'\n";
    fs::permissions(editor, fs::perms::owner_all);
    ProgramMap::set("mspaint.exe", editor);
    choose("D:\\Logo.dat");
    press("Edytuj");
    // The editor runs as a separate process, so the test polls: 500 rounds of 10 ms, about five
    // seconds at most.
    for (int i = 0; i < 500 && !fs::exists(seen); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Removed before the assertion, which would otherwise leave the test on failure with the
    // mapping still in place.
    ProgramMap::remove("mspaint.exe");
    ASSERT_TRUE(fs::exists(seen));
    EXPECT_NE(bytes("argumenty").find("Logo.dat"), std::string::npos) << bytes("argumenty");
    ProgramMap::clearRefusals();
}

TEST_F(WyborLogaTest, PaintsWithAFittedLogoAt96And144Dpi) {
    picture("Logo.dat", 400, 100);
    // The scale is set before the window opens, and the window is destroyed at the end of each
    // round so that the next one starts with a new window at its own scale.
    for (const int dpi : {96, 144}) {
        screen(dpi);
        open();
        const pictures::Pixels pic = pictures::expectPainted(window, "wybor-loga-" + std::to_string(dpi));
        // The 400 x 100 logo shows whole in its 4:1 shape, inside the window's drawing area.
        const pictures::Box logo = pictures::colourBounds(pic, pic.whole(), 0x2050C0);
        ASSERT_FALSE(logo.empty()) << "the logo shows";
        EXPECT_NEAR(double(logo.w) / logo.h, 4.0, 0.15) << logo;
        // The stripes cover about half of the picture; a third of the box as the threshold leaves
        // room for edge pixels whose colour changes in scaling.
        EXPECT_TRUE(pictures::hasColour(pic, logo, 0x2050C0, logo.w * logo.h / 3)) << "the striped logo fills its box";
        EXPECT_TRUE(pictures::within(logo, pictures::boxOf(*window, *window->area()))) << logo;
        window->destroy();
    }
}

}  // namespace
}  // namespace kad
