// The composite controls painted together in one dialog at 96 and 144 dpi: a
// tab group of three pages holding a check group, a link label and a picture
// view, and a line chart with zones and labels below it.
#include <cairo.h>

#include "platform/text/Literal.h"
#include "tests/composite/CompositeFixture.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

class CompositeSnapshotTest : public CompositeTest {
protected:
    // A 400 x 200 picture: a blue field with a round red disc, so a squashed copy shows.
    std::string widePicture() {
        const auto path = dir / "obraz.png";
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 200);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
        cairo_arc(cr, 200, 100, 80, 0, 6.2832);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_write_to_png(s, path.c_str());
        cairo_surface_destroy(s);
        const auto jpg = dir / "obraz.jpg";
        std::filesystem::rename(path, jpg);
        return jpg.string();
    }

    void furnish() {
        const Value tabs = send(ClassObject("GrupaZakladek"), "new", area, pairOf(10, 150), pairOf(10, 10));
        for (const std::string& caption : {"Ogólne"_cp, std::string("Adres"), std::string("Uwagi")}) send(tabs, "dodaj", Value(caption));
        const Value page = send(tabs, "zakladka", Value(1));
        const Value checks = send(ClassObject("GrupaZaznaczenia"), "new", page, pairOf(20, 40),
                                  Value(makeArray({Value("Aktywny"), Value("Płatnik VAT"_cp), Value("Eksport")})));
        send(checks, "create");
        send(checks, "ustawDana", Value(makeArray({Value(true), Value(false), Value(true)})));
        send(ClassObject("HyperLacze"), "new", page, pairOf(20, 150), Value("www.example.org"));
        picture = send(ClassObject("ImageView"), "new", page, Value(), pairOf(250, 40), pairOf(150, 150));
        send(picture, "create");
        ASSERT_TRUE(send(picture, "load", Value(widePicture())).toLogical(false));

        const Value chart = send(ClassObject("Wykres2D"), "new", Value("Sprzedaż w półroczu"_cp), pairOf(560, 140),
                                  Value(makeArray({Value(40), Value(30), Value(20), Value(10)})));
        auto pts = makeArray();
        const double values[] = {12, 18, 9, 25, 31, 22};
        const char* months[] = {"I", "II", "III", "IV", "V", "VI"};
        for (int i = 0; i < 6; ++i)
            pts->add(Value(makeArray({Value(i + 1), Value(values[i]), Value(months[i])})));
        send(chart, "dodajPunkty", Value(pts));
        send(chart, "poszerz", Value(1.1));
        send(chart, "strefa", pairOf(0, 0), pairOf(6.5, 10), Value(GraMakeRGBColor(250, 215, 215)));
        send(chart, "strefa", pairOf(6.5, 25), pairOf(0, 34), Value(GraMakeRGBColor(215, 240, 215)));
        send(chart, "osie", Value(makeArray({Value("miesiąc"_cp), Value("tys. zł"_cp)})), pairOf(1, 5));
        send(chart, "polaczPunkty");
        chartWindow = send(chart, "utworz", area, Value(), pairOf(20, 5));
    }
    test::TempFolder dir;
    Value picture, chartWindow;
};

TEST_F(CompositeSnapshotTest, TheControlsPaintAtBothScales) {
    for (int dpi : {96, 144}) {
        window({600, 400}, dpi);
        furnish();
        using namespace pictures;
        const Pixels pic = expectPainted(dlg, "composite-" + std::to_string(dpi));
        // The 2:1 picture fills the square view's width and keeps its shape:
        // blue across the middle with the red disc in it, nothing of it in
        // the top and bottom fifths.
        const Box view = boxOf(*dlg, *std::dynamic_pointer_cast<XbpWindow>(picture.asObject()));
        const uint32_t blue = 0x3366CC, red = 0xE61A1A;
        const Box middle{view.x, view.y + view.h * 2 / 5, view.w, view.h / 5};
        EXPECT_TRUE(hasColourNear(pic, {view.x, middle.y, view.w / 8, middle.h}, blue, 24, 10)) << "blue at the left";
        EXPECT_TRUE(hasColourNear(pic, {view.right() - view.w / 8, middle.y, view.w / 8, middle.h}, blue, 24, 10))
            << "blue at the right";
        EXPECT_TRUE(hasColourNear(pic, {view.x + view.w * 2 / 5, middle.y, view.w / 5, middle.h}, red, 24, 10));
        for (const Box& band : {Box{view.x, view.y, view.w, view.h / 5}, Box{view.x, view.bottom() - view.h / 5, view.w, view.h / 5}}) {
            EXPECT_FALSE(hasColourNear(pic, band, blue, 24)) << band;
            EXPECT_FALSE(hasColourNear(pic, band, red, 24)) << band;
        }
        // The chart shows both zones in their own colours.
        const Box graph = boxOf(*dlg, *std::dynamic_pointer_cast<XbpWindow>(chartWindow.asObject()));
        EXPECT_TRUE(hasColour(pic, graph, 0xFAD7D7, 100));
        EXPECT_TRUE(hasColour(pic, graph, 0xD7F0D7, 100));
    }
}

}  // namespace
}  // namespace kad
