// The folder, file and picture pickers: names from the choosers and the shell
// stored in the internal code page, the dialogs and their settings read at
// each use, drops of files and of text, and the buttons beside the fields.
#include <cairo.h>

#include <filesystem>

#include "composite/ImageView.h"
#include "fields/datetime/PoleWyboruKatalogu.h"
#include "fields/datetime/PoleWyboruPlikuGrafiki.h"
#include "outside/auxlib/FolderPicker.h"
#include "platform/gui/DragData.h"
#include "platform/gui/Screen.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/runtime/StdText.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/fields/datetime/DatesFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

namespace fs = std::filesystem;
constexpr int kFolderIcon = 170, kFileIcon = 33;

// A picture view that notes the names it is asked to load and each display.
class NotingView : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<NotingView>("NotingView", [](ClassBuilder<NotingView>& c) {
            c.method("load", [](NotingView& v, Args& a) {
                 v.calls.push_back("load " + arg(a, 0).toText());
                 return Value(true);
             }).method("display", [](NotingView& v, Args&) {
                v.calls.push_back("display");
                return Value();
            });
        });
    }
    KAD_LATER_VIEW(NotingView)
    std::vector<std::string> calls;
};

class PickersTest : public DatesTest {
protected:
    // Runs before each test body, so the icon pictures are in place before the first picker is
    // created.
    PickersTest() { test::addIconPictures({kFolderIcon, kFileIcon}); }
    // FolderPicker is set through a static call, so a chooser a test installed would outlive the
    // fixture. The empty one takes its place.
    ~PickersTest() override { FolderPicker::install({}); }

    // Makes a picker of the named class at (20, y), 200 by 20, in the fixture's area. The button
    // positions expected below follow from these numbers.
    Value picker(const char* cls, double y = 200) {
        const Value f = send(ClassObject(cls), "new", area, pair(20, y), pair(200, 20));
        send(f, "create");
        return f;
    }
    // The value must hold a T, as the cast result is dereferenced at once. The reference stays
    // good while f or another holder keeps the object alive.
    template <class T>
    static T& as(const Value& f) {
        return *std::dynamic_pointer_cast<T>(f.asObject());
    }
    void press(const Value& b) {
        // Moves the clock on by a second so that two presses in a row do not count as a double
        // click.
        Screen::advanceClockMs(1000);
        gui.click(win(b));
    }
    // A picture file (PNG inside, whatever the name says) of that name in the folder.
    AnsiPath picture(const std::string& utf8Name) {
        const fs::path p = dir / utf8Name;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.1, 0.5, 0.8);
        cairo_paint(cr);
        // The context gives up its reference to the surface here. The surface itself is released
        // only after the file is written.
        cairo_destroy(cr);
        cairo_surface_write_to_png(s, p.c_str());
        cairo_surface_destroy(s);
        return ansiPathOf(p);
    }
    // Answers the typed pointer rather than the Value, so that a test can read the view's file
    // member.
    std::shared_ptr<ImageView> view() {
        const Value v = send(ClassObject("ImageView"), "new", area, Value(), pair(250, 150), pair(100, 100));
        send(v, "create");
        return std::dynamic_pointer_cast<ImageView>(v.asObject());
    }
    static std::shared_ptr<DragData> textData() {
        auto d = std::make_shared<DragData>();
        // The text looks like a path on purpose: a picker that judged a drop by its wording
        // instead of its kind of data would take it.
        d->SetData(Value(1), Value("C:\\tekst.txt"));
        return d;
    }
    static std::string value(const Value& f) { return send(f, "pobierzDana").toText(); }

    test::TempFolder dir{"pickers"};
};

TEST_F(PickersTest, TheFolderPickerStoresTheChosenFolderInTheInternalCodePage) {
    const Value f = picker("PoleWyboruKatalogu");
    EXPECT_EQ(value(f), "");
    const Value b = as<PoleWyboruKatalogu>(f).oPrzycisk;
    EXPECT_EQ(pairOf(send(b, "currentPos")), Pair(225, 200)) << "5 units right of the field";
    EXPECT_FALSE(get(b, "tabStop").toLogical(true));

    // The same name in two code pages: the _cp literal is in the internal one, and ConvToAnsiCP
    // turns it into what a chooser hands back. Przegladaj answers the ANSI bytes, while
    // pobierzDana gives the internal form.
    const std::string polish = ConvToAnsiCP("C:\\Dokumenty\\Faktury żółte"_cp);
    FolderPicker::install([&](std::int64_t) { return std::optional<AnsiPath>(AnsiPath::fromAnsi(polish)); });
    EXPECT_EQ(send(f, "Przegladaj"), Value(polish)) << "answered as the chooser gave it";
    EXPECT_EQ(value(f), "C:\\Dokumenty\\Faktury żółte"_cp);

    // An empty optional stands for a cancelled chooser. This time the button is pressed instead of
    // calling Przegladaj, so both ways in are covered.
    FolderPicker::install([](std::int64_t) { return std::optional<AnsiPath>(); });
    press(b);
    EXPECT_EQ(value(f), "C:\\Dokumenty\\Faktury żółte"_cp) << "a cancelled chooser leaves the value";

    send(f, "disable");
    EXPECT_FALSE(win(b)->isEnabled());
    EXPECT_FALSE(win(f)->isEnabled());
    EXPECT_EQ(value(f), "C:\\Dokumenty\\Faktury żółte"_cp) << "disabling keeps the value";
    send(f, "enable");
    EXPECT_TRUE(win(b)->isEnabled());
    EXPECT_TRUE(win(f)->isEnabled());

    // The button's window is taken before the destroy, because the field then sets oPrzycisk to
    // NIL and no longer leads to it.
    const auto bw = win(b);
    send(f, "destroy");
    EXPECT_EQ(bw->status(), 0);
    EXPECT_TRUE(as<PoleWyboruKatalogu>(f).oPrzycisk.isNil());
}

TEST_F(PickersTest, TheFilePickersDialogFollowsItsSettingsAtEachUse) {
    const Value f = picker("PoleWyboruPliku");
    EXPECT_EQ(value(f), "");
    const Value b = get(f, "oPrzycisk");
    const std::string name = ConvToAnsiCP("C:\\Dane\\Wyciąg.txt"_cp);

    // The answer is laid ready before the press, because the dialog opens and returns while the
    // click is being handled.
    gui.answerFileDialog(AnsiPath::fromAnsi(name));
    press(b);
    EXPECT_EQ(value(f), "C:\\Dane\\Wyciąg.txt"_cp);

    set(f, "Tryb", Value(1));
    set(f, "domyslnyPlik", Value("raport.csv"));
    set(f, "Tytul", Value("Zapisz raport"));
    set(f, "Filtr", Value(makeArray({Value(makeArray({Value("Pliki CSV"), Value("*.csv")}))})));
    // The field has a value by now, so a cancel that blanked it would show. The settings changed
    // just above must reach this second dialog though the field was created before them.
    gui.answerFileDialog(std::nullopt);
    press(b);
    EXPECT_EQ(value(f), "C:\\Dane\\Wyciąg.txt"_cp) << "cancel leaves the value";
    set(f, "Tryb", Value(7));
    gui.answerFileDialog(std::nullopt);
    EXPECT_EQ(send(f, "Przegladaj"), Value()) << "the dialog's own answer when none was chosen";

    // The script keeps a request for each dialog in order: the plain press, the press after the
    // settings changed, and the direct Przegladaj with Tryb 7.
    const auto asked = gui.script().fileDialogs();
    // Stops the test on a wrong count, as the checks below index the three requests.
    ASSERT_EQ(asked.size(), 3u);
    // The first request shows the defaults of a field nobody has configured: this title, open
    // rather than save, and no filters.
    EXPECT_EQ(asked[0].title, "Wybierz plik");
    EXPECT_FALSE(asked[0].save);
    EXPECT_TRUE(asked[0].filters.empty());
    EXPECT_TRUE(asked[1].save);
    EXPECT_EQ(asked[1].title, "Zapisz raport");
    EXPECT_EQ(asked[1].defaultFile.ansi(), "raport.csv");
    EXPECT_EQ(asked[1].filters, (std::vector<std::pair<std::string, std::string>>{{"Pliki CSV", "*.csv"}}));
    EXPECT_FALSE(asked[2].save) << "any Tryb but 1 opens";

    send(f, "disable");
    EXPECT_TRUE(win(b)->isEnabled()) << "the file picker's button does not follow the field";
    // The button moves along with the field and keeps its gap: 40 + 200 + 5 = 245, on the same y
    // of 120.
    send(f, "setPos", pair(40, 120));
    EXPECT_EQ(pairOf(send(b, "currentPos")), Pair(245, 120));
    EXPECT_EQ(pairOf(send(f, "currentPos")), Pair(40, 120));
}

TEST_F(PickersTest, DroppedFilesSetTheFilePickerAndTextChangesNothing) {
    const Value f = picker("PoleWyboruPliku");
    // Several files are accepted, but the field holds one name. The first has a Polish letter, so
    // the drop must convert the code page as the dialog does.
    EXPECT_TRUE(gui.drop(win(f), GuiDriver::fileList({AnsiPath::fromAnsi(ConvToAnsiCP("C:\\a\\Księgi.txt"_cp)),
                                                       AnsiPath::fromAnsi("C:\\a\\b.txt"),
                                                       AnsiPath::fromAnsi("C:\\a\\c.txt")})));
    EXPECT_EQ(value(f), "C:\\a\\Księgi.txt"_cp) << "the first of three";
    // The refused drop comes while the field holds a name, so the next check proves the old value
    // survives it.
    EXPECT_FALSE(gui.drop(win(f), textData()));
    EXPECT_EQ(value(f), "C:\\a\\Księgi.txt"_cp);
    // Sent without arguments, dragDrop changes nothing here and answers the field itself.
    EXPECT_EQ(send(f, "dragDrop"), f);

    // Placed at y 150 so that it does not cover the first picker at 200 and take its drops.
    const Value pictures = picker("PoleWyboruPlikuGrafiki", 150);
    EXPECT_FALSE(gui.drop(win(pictures), textData()));
    // This picker pads its value with blanks, so an empty one equals "" only after trimming.
    EXPECT_EQ(AllTrim(value(pictures)), "");
}

TEST_F(PickersTest, ThePicturePickerTakesPicturesAndShowsThem) {
    const Value f = picker("PoleWyboruPlikuGrafiki");
    EXPECT_EQ(value(f), Space(256)) << "padded to its 256";
    const auto v = view();
    set(f, "preView", Value(v));

    // picture() writes real PNG data under each name. As the same data is taken below under a .jpg
    // name, it is the extension that decides, and .jpeg is not taken for .jpg.
    for (const char* refused : {"zdjecie.png", "zdjecie.jpeg"}) {
        EXPECT_FALSE(gui.drop(win(f), GuiDriver::fileList({picture(refused)}))) << refused;
        EXPECT_EQ(AllTrim(value(f)), "");
    }
    const AnsiPath jpg = picture("logo.jpg");
    EXPECT_TRUE(gui.drop(win(f), GuiDriver::fileList({jpg})));
    // One name in two forms: the field holds it in the OEM code page, the view receives it in
    // ANSI.
    EXPECT_EQ(AllTrim(value(f)), jpg.oem());
    EXPECT_EQ(v->file, Value(jpg.ansi())) << "the preview shows it";

    // A name with Polish letters: stored in 852, the view loads it in 1250.
    const auto noting = std::make_shared<NotingView>();
    set(f, "preView", Value(noting));
    // No such file is on disk and none is needed here, since NotingView answers true to load
    // without opening anything.
    const AnsiPath polish = AnsiPath::fromAnsi(ConvToAnsiCP("C:\\Zdjęcia\\Żółw.jpg"_cp));
    gui.answerFileDialog(polish);
    Screen::advanceClockMs(1000);
    gui.click(win(as<PoleWyboruPlikuGrafiki>(f).Przycisk));
    EXPECT_EQ(AllTrim(value(f)), "C:\\Zdjęcia\\Żółw.jpg"_cp);
    // Both messages go into one vector, so this checks the order too: one load with the ANSI name,
    // then one display.
    EXPECT_EQ(noting->calls, (std::vector<std::string>{"load " + polish.ansi(), "display"}));
    const auto asked = gui.script().fileDialogs().back();
    EXPECT_EQ(asked.title, "Otwórz"_cp);
    EXPECT_EQ(asked.filters.size(), 2u);

    // Cancelled through the method, while the choice above went through the button.
    gui.answerFileDialog(std::nullopt);
    send(f, "Przegladaj");
    EXPECT_EQ(AllTrim(value(f)), polish.oem()) << "cancel leaves the value";

    set(f, "preView", Value());
    EXPECT_TRUE(gui.drop(win(f), GuiDriver::fileList({jpg})));
    EXPECT_EQ(AllTrim(value(f)), jpg.oem()) << "no view: still the value";

    // Held before the destroy for the check after it. Unlike the folder picker, whose button drops
    // to status 0, this one leaves its button at status 1.
    const auto b = win(as<PoleWyboruPlikuGrafiki>(f).Przycisk);
    send(f, "destroy");
    EXPECT_EQ(b->status(), 1) << "the picture picker's button stays with the window";
}

}  // namespace
}  // namespace kad
