// A dialog with a time field, a fetched rate with its table, a colour field
// with its swatch, a font field, the display-scale and month drop-downs, a
// required list box field and the three pickers, one with a JPG preview,
// painted to PNG at 96 and 144 dpi. KAD_SNAPSHOT_DIR keeps them.
#include <cairo.h>

#include "platform/gui/Screen.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/fields/datetime/DatesFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TempFolder.h"
#include "scaling/ScalableControls.h"

namespace kad {
namespace {

// Answers for the class "Kursy", which the rate field asks, with fixed replies: the update reports
// success without any network, and the fetched rate is the same whatever the arguments, so the
// picture does not depend on the day it is painted.
class Rates : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<Rates>("Kursy", [](ClassBuilder<Rates>& c) {
            c.classMethod("AktualizujZInternetu", [](const ClassInfo&, Args&) { return Value(true); })
                .classMethod("pobierz", [](const ClassInfo&, Args&) {
                    // The order is the rate, the table's number and the table's date. The date, 5
                    // March, is earlier than the 15 March entered in the dialog's date field.
                    return Value(makeArray({Value(4.3215), Value("045/A/NBP/2021"), Value(Date::fromYmd(2021, 3, 5))}));
                });
        });
    }
    KAD_LATER_VIEW(Rates)
};

// Paints a dialog larger than the base fixture's, with one picker of each kind on rows 30 or more
// units apart, so that each row can be checked in its own box of the picture.
class PickerFieldsPicturesTest : public DatesTest {
protected:
    PickerFieldsPicturesTest() { test::addIconPictures({8, 12, 33, 34, 170}); }

    void bigDialog() {
        // Replaces the base fixture's dialog. The old one is destroyed first, and `area` has to be
        // taken again from the new one, or the fields would be added to a window that is gone. The
        // first two arguments stay NIL; position and size follow.
        dlg->destroy();
        dlg = std::make_shared<XbpDialogScalable>();
        dlg->border = 9;
        Args a{Value(), Value(), pair(60, 40), pair(620, 470)};
        dlg->init(a);
        dlg->create();
        area = objectValue(dlg->area());
    }
    // Labels sit 3 units above the y of their field, which brings the two texts into line. The
    // text comes in as UTF-8 and is converted to code page 852.
    void label(double y, const char* text) { send(ClassObject("Napis"), "new", area, pair(20, y + 3), Value(toCp852(text))); }
    Value field(const char* cls, double x, double y, double w, double h = 20) {
        const Value f = send(ClassObject(cls), "new", area, pair(x, y), pair(w, h));
        send(f, "create");
        return f;
    }
    std::string jpg() {
        const auto p = dir / "logo.jpg";
        // Draws a 60 x 40 orange picture with a blue 40 x 20 block centred in it, leaving 10
        // pixels on each side. Blue thus covers 800 of 2400 pixels, a third, which the preview's
        // checks rely on.
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 60, 40);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.9, 0.6, 0.1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.1, 0.3, 0.7);
        cairo_rectangle(cr, 10, 10, 40, 20);
        cairo_fill(cr);
        cairo_destroy(cr);
        // Cairo writes PNG data whatever the file's ending, so the name says JPG while the content
        // is PNG.
        cairo_surface_write_to_png(s, p.c_str());
        cairo_surface_destroy(s);
        return ansiPathOf(p).ansi();
    }

    ScopedClass rates_{Rates::later()};
    test::TempFolder dir{"obrazy"};
};

TEST_F(PickerFieldsPicturesTest, TheFieldsPaint) {
    const std::string logo = jpg();
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        // The scale field lists its steps by desktop size, so this comes before the fields are
        // made; at 1920 x 1080 the 125% chosen below is one of the listed steps.
        Screen::setDesktopSize({1920, 1080});
        bigDialog();
        label(380, "Godzina");
        const Value time = send(ClassObject("PoleGodziny"), "new", area, pair(130, 380));
        send(time, "create");
        send(time, "UstawDana", Value("08:05"));

        label(350, "Data kursu");
        const Value day = dateField(130, 350);
        send(day, "UstawDana", date(2021, 3, 15));
        label(320, "Kurs");
        // The rate field is given the currency and the date field itself, so `day` has to exist
        // and hold its date before "pobierz" is sent.
        const Value rate = send(ClassObject("PoleKursu"), "new", area, pair(130, 320), pair(100, 20), Value("EUR"), day);
        send(rate, "create");
        send(rate, "pobierz");

        label(290, "Kolor");
        const Value colour = field("PoleKoloru", 130, 290, 120);
        // Red is in the lowest byte, green in the next and blue in the third: 18 + 256 * 52 +
        // 65536 * 86, on top of 2 to the power 24. Pixels of the picture are ordered the other
        // way, so the same colour is looked for as 0x123456.
        send(colour, "ustawDana", Value(16777216.0 + 18 + 256 * 52 + 65536 * 86));
        label(260, "Czcionka");
        const Value font = field("PoleCzcionki", 130, 260, 300);
        send(font, "ustawDana", Value("Arial, 12"));

        label(230, "Skala");
        const Value scale = field("PoleDpiScale", 130, 230, 150);
        send(scale, "ustawDana", Value(1.25));
        label(200, "Miesiąc");
        const Value month = send(ClassObject("PoleWyboruMiesiaca"), "new", area, pair(130, 200), pair(100, 20));
        send(month, "create");
        send(month, "ustawDana", Value(3));

        label(150, "Konto");
        // The list covers 110 to 170, so its label at 150 stands level with the top row and not
        // with the bottom edge as on the other rows.
        const Value list = field("PoleRozwiniete", 130, 110, 120, 60);
        for (const char* item : {"Gotówka", "Kasa", "Bank"}) send(list, "addItem", Value(toCp852(item)));
        send(list, "UstawDana", Value(2));
        send(list, "Wymagane");

        label(80, "Katalog");
        const Value folder = field("PoleWyboruKatalogu", 130, 80, 200);
        send(folder, "ustawDana", Value("C:\\Dokumenty\\Faktury"));
        label(50, "Plik");
        const Value file = field("PoleWyboruPliku", 130, 50, 200);
        send(file, "ustawDana", Value("C:\\Dane\\wyciąg.txt"_cp));
        label(20, "Logo");
        const Value picture = field("PoleWyboruPlikuGrafiki", 130, 20, 200);
        // The view is created and handed to the picker before the file is dropped, because the
        // drop is what puts the picture into it.
        const Value preview = send(ClassObject("ImageView"), "new", area, Value(), pair(400, 20), pair(120, 80));
        send(preview, "create");
        set(picture, "preView", preview);
        EXPECT_TRUE(gui.drop(win(picture), GuiDriver::fileList({AnsiPath::fromAnsi(logo)})));

        gui.runUntilIdle();
        using namespace pictures;
        const Pixels pic = expectPainted(dlg, "pola-wyboru-" + std::to_string(dpi), 0.05);
        // Boxes are given in the dialog's own units, as the fields above are, and turned into
        // picture pixels for the current dpi, so one set of numbers serves both scales.
        const auto at = [&](int x, int y, int w, int h) { return unitsBoxOf(*dlg, *dlg->area(), x, y, w, h, dpi); };
        for (int y : {380, 350, 320, 290, 260, 230, 200, 150, 80, 50, 20}) {
            // The search starts at 15, five units left of the labels, so a label shifted to the
            // left is noticed too. The first ink may be off by 3 pixels at 96 dpi and 4 at 144.
            // Without ink the bounds mean nothing, hence the assertion before them.
            const InkFound label = inkIn(pic, at(15, y, 100, 20));
            ASSERT_GT(label.pixels, 20) << y;
            EXPECT_NEAR(label.bounds.x, at(20, y, 1, 1).x, 2 * dpi / 96 + 1) << y;
        }
        // The rate right-aligned in its field; the paths from the left of theirs.
        EXPECT_TRUE(inkEndsNearRight(pic, at(130, 320, 100, 20).inset(3), 6 * dpi / 96));
        EXPECT_FALSE(inkStartsNearLeft(pic, at(130, 320, 100, 20).inset(3), 20 * dpi / 96));
        for (int y : {80, 50, 20}) EXPECT_TRUE(inkStartsNearLeft(pic, at(130, y, 200, 20).inset(3), 6 * dpi / 96)) << y;
        // The colour field's swatch shows RGB 18, 52, 86 beside the field's own text.
        EXPECT_TRUE(hasColour(pic, at(130, 290, 200, 20), 0x123456, 100));
        // The list's second item, "Kasa", is the chosen one; the required marker stands left of the list.
        const Box items = at(130, 110, 120, 60).inset(2);
        // The chosen item is found by its ground: a pixel row whose background differs from that
        // of the whole list belongs to the highlight.
        const uint32_t listFace = pic.background(items);
        int top = -1, bottom = -1, bands = 0;
        for (int y = items.y; y < items.bottom(); ++y) {
            const bool marked = pic.background({items.x, y, items.w, 1}) != listFace;
            // `bottom` is the row after the last marked one, so a marked row that differs from it
            // opens a new band. With rows 40 to 54 marked, 40 sets `top`, each next row equals
            // `bottom`, and the loop ends with one band from 40 to 55, the end not included. A gap
            // would count a second band.
            if (marked && (bottom != y)) ++bands, top = y;
            if (marked) bottom = y + 1;
        }
        ASSERT_EQ(bands, 1) << "one chosen item";
        EXPECT_TRUE(hasInk(pic, {items.x, items.y, items.w, top - items.y}, 20)) << "Gotówka above it";
        EXPECT_TRUE(hasInk(pic, {items.x, bottom, items.w, items.bottom() - bottom}, 20)) << "Bank below it";
        EXPECT_TRUE(hasInk(pic, {items.x, top, items.w, bottom - top}, 20)) << "Kasa in it";
        // The marker is searched for in the strip between 100 and 130, left of the list; the next
        // check makes sure no red has spilled into the list itself.
        EXPECT_TRUE(hasColourNear(pic, at(100, 150, 30, 25), 0xFF0000, 60, 4)) << "the red asterisk";
        EXPECT_FALSE(hasColourNear(pic, at(130, 110, 120, 60), 0xFF0000, 60)) << "and not over the list";
        // The preview: the 60 x 40 picture fills the 120 x 80 view, its blue middle in the middle.
        const Box view = at(400, 20, 120, 80);
        // Orange fills two thirds of the picture and blue one third. Asking for a third and a
        // quarter of the view leaves room for blended pixels at the edges, yet fails if the
        // picture is not enlarged to fill the view.
        EXPECT_TRUE(hasColourNear(pic, view, 0xE6991A, 12, view.w * view.h / 3)) << "orange";
        EXPECT_TRUE(hasColourNear(pic, view, 0x1A4DB3, 12, view.w * view.h / 4)) << "blue";
        // This box ends at 390, ten units before the view begins, and covers the picker's field,
        // so a picture drawn at the wrong place would be seen here.
        EXPECT_FALSE(hasColourNear(pic, at(130, 20, 260, 100), 0xE6991A, 12)) << "nothing of it left of the view";
    }
}

}  // namespace
}  // namespace kad
