// Dialogs of the fields paint to PNG at 96 and 144 dpi from the fields' own
// looks: a required field with its label and asterisk, a focused field with
// the highlight, a text field with its watermark, a checked box (framed when
// it has the focus), a spin field and a memo; then the amount fields with the
// currency label, the read-only value and a calculator open over its field;
// then the restricted fields with their labels, an open drop-down list, a
// report-log check box and an open description pop-up.
#include <cairo.h>

#include <cstdlib>
#include <filesystem>

#include "controls/Napis.h"
#include "fields/PoleZOpisem.h"
#include "fields/PoleZwijane.h"
#include "platform/render/Snapshot.h"
#include "platform/text/Literal.h"
#include "tests/fields/FieldsFixture.h"
#include "tests/support/Snapshots.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

using pictures::outDir;

// The colour of the picture at a point in device pixels, counted from the top-left.
uint32_t pixel(const fs::path& p, int x, int y) {
    // Cairo returns an error surface rather than null when a PNG can't be read, so the status is
    // checked before the data is touched. Such a picture reads as 0, the same value as a black
    // pixel.
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    uint32_t out = 0;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        const int stride = cairo_image_surface_get_stride(s);
        // Rows lie `stride` bytes apart, which can be more than width * 4, so the row is found in
        // bytes before the cast and x then counts whole 32-bit pixels. The mask drops the top
        // byte, leaving 0xRRGGBB.
        out = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * stride)[x] & 0xFFFFFF;
    }
    cairo_surface_destroy(s);
    return out;
}

using SampleDialogTest = FieldsTest;

// The same dialog is painted twice, first with the focus in a text field and then on the check
// box, so that one picture serves as the counterproof of the other.
TEST_F(SampleDialogTest, EveryFieldPaintsItsOwnLookAtBothScales) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        theme(true);
        send(ClassObject("Napis"), "new", area, pair(20, 243), Value("Nazwa:"));
        const Value required = text(120, 240);
        send(required, "wymagane");
        send(required, "ustawDana", Value("Żuraw sp. z o.o."_cp));
        send(ClassObject("Napis"), "new", area, pair(20, 203), Value("Miasto:"));
        const Value focused = text(120, 200);
        send(focused, "ustawDana", Value("Gdańsk"_cp));
        // This field is built step by step so that WaterMark is already set when "create" runs. It
        // gets no data, which leaves the watermark to show.
        const Value hinted = send(ClassObject("PoleTekstowe"), "new", area, pair(120, 160), pair(180, 22), Value(30));
        set(hinted, "WaterMark", Value("CTRL + S aby wyszukać"_cp));
        send(hinted, "create");
        const Value checked = box(20, 125, "Płatnik VAT"_cp);
        send(checked, "UstawDana", Value(true));
        const Value copies = spin(120, 90);
        send(copies, "UstawDana", Value(2));
        send(copies, "wymagane");
        const Value notes = memo(120, 10);
        send(notes, "UstawDana", Value("Dostawa w dni robocze\r\nod 8 do 16"));
        send(notes, "wymagane");

        // Each snapshot is taken right after its focus change. Moving the focus before the first
        // one is written would lose the highlight it is checked for.
        focus(focused);
        const fs::path first = outDir() / ("fields-" + std::to_string(dpi) + ".png");
        render::snapshot(dlg, first);
        focus(checked);
        const fs::path second = outDir() / ("fields-" + std::to_string(dpi) + "-box.png");
        render::snapshot(dlg, second);

        // The highlight fills the focused field; the frame's colour shows on the box's right edge.
        const Point dialogAt = dlg->screenOrigin();
        const int dialogHeight = dlg->size().h;
        // Turns a point in a window into a pixel of the dialog's PNG. Windows count y up from
        // their bottom-left corner and the picture counts rows down from the top, hence the flip;
        // the 1 is there because rows run from 0 to height - 1. In a dialog 300 high, a window 40
        // above its bottom with dy 4 gives row 300 - 1 - 44 = 255.
        const auto at = [&](const std::shared_ptr<XbpWindow>& w, int dx, int dy) {
            const Point o = w->screenOrigin();
            return std::pair{o.x - dialogAt.x + dx, dialogHeight - 1 - (o.y - dialogAt.y + dy)};
        };
        // The point, six pixels in from the right edge and four up from the bottom, has to hit
        // plain ground, because the colour is compared exactly and a frame or glyph pixel would
        // fail.
        const auto [fx, fy] = at(win(focused), win(focused)->size().w - 6, 4);
        EXPECT_EQ(pixel(first, fx, fy), 0xFAFA96u) << "highlight in the focused field";
        // The last column at half height lies on the frame itself. The same point is read from
        // both pictures, so the focus is what makes the difference.
        const auto [bx, by] = at(win(checked), win(checked)->size().w - 1, win(checked)->size().h / 2);
        EXPECT_EQ(pixel(second, bx, by), 0xFAFA96u) << "frame of the focused box";
        EXPECT_NE(pixel(first, bx, by), 0xFAFA96u) << "no frame without the focus";
    }
}

TEST_F(SampleDialogTest, AmountFieldsAndAnOpenCalculatorPaintAtBothScales) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        send(ClassObject("Napis"), "new", area, pair(20, 243), Value("Ilość:"_cp));
        const Value amount = number(140, 240, 120);
        send(amount, "UstawDana", Value(1234.5));
        send(ClassObject("Napis"), "new", area, pair(20, 203), Value("Cena:"));
        const Value money = number(140, 200, 120, "PoleZlotowki");
        send(money, "UstawDana", Value(12345678.9));
        send(ClassObject("Napis"), "new", area, pair(20, 163), Value("Razem:"));
        const Value total = send(ClassObject("PoleWartosci"), "new", area, pair(140, 160), pair(120, 22));
        send(total, "UstawDana", Value(-98765.432));
        send(ClassObject("Napis"), "new", area, pair(20, 123), Value("Rabat:"));
        const Value discount = number(140, 120, 120);
        send(discount, "UstawDana", Value(120));
        // The calculator is opened by keyboard: '*' goes to the focused field and "1,5" follows.
        // It has to be open before the snapshot, and the assertion stops the test before its
        // window is used further down.
        focus(discount);
        put(discount, "120,00|");
        gui.press('*');
        gui.type("1,5");
        const auto calculator = calculatorOf(discount);
        ASSERT_TRUE(calculator);

        const fs::path picture = outDir() / ("amounts-" + std::to_string(dpi) + ".png");
        render::snapshot(dlg, picture);
        ASSERT_TRUE(fs::exists(picture));
        // Thousands are parted by spaces and the decimals cut to two places after a comma:
        // 12345678.9 gains a zero, and -98765.432 loses its last digit while keeping the sign.
        EXPECT_EQ(shown(money), "12 345 678,90");
        EXPECT_EQ(shown(total), "-98 765,43");
        // The test never makes this label; it comes with the PoleZlotowki field and is looked up
        // by its text. It stands 5 units past the field's right edge, 140 + 120 + 5 = 265, on the
        // same y. The expected pair is the same at both scales, so currentPos answers in unscaled
        // units.
        const Value symbol = objectValue(gui.find(win(area), "Napis", "zł"_cp));
        ASSERT_TRUE(symbol.isObject());
        EXPECT_EQ(pairOf(send(symbol, "currentPos")), Pair(265, 200));
        EXPECT_EQ(win(calculator)->size().w, win(discount)->size().w) << "the calculator covers the field";
    }
}

TEST_F(SampleDialogTest, ListsRestrictedFieldsAndTheDescriptionPopUpPaintAtBothScales) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        theme(true);
        dlg->title = "Kontrahent";
        send(ClassObject("Napis"), "new", area, pair(20, 243), Value("Konto:"));
        // x walks along the account number's three groups. Widths are 12 * 2 + 10 = 34 for the
        // short ones and 58 for the long one, so the fields start at 120, 166 and 212, with the
        // dashes at 156 and 202.
        double x = 120;
        for (const auto& [length, text] : {std::pair{2, "12"}, std::pair{2, "34"}, std::pair{4, "5678"}}) {
            const double width = 12.0 * length + 10;
            const Value f = send(ClassObject("PoleWybiorcze"), "new", area, pair(x, 240), pair(width, 22),
                                 Value(length), Value("0123456789"));
            send(f, "create");
            send(f, "UstawDana", Value(text));
            x += width + 2;
            // The group of four is the last, and leaving here keeps a dash from following it.
            // Another group of that length placed earlier would end the row too soon.
            if (length == 4) break;
            send(ClassObject("Napis"), "new", area, pair(x, 243), Value("-"));
            x += 10;
        }
        send(ClassObject("Napis"), "new", area, pair(20, 203), Value("Płatność:"_cp));
        // The height of 110 takes in the drop-down part: the rectangle runs from 110 up to 220, so
        // its top lines up with the label at 203 and the list opens into the space below.
        const Value list = send(ClassObject("PoleZwijane"), "new", area, pair(120, 110), pair(150, 110));
        send(list, "create");
        for (const std::string& item : {"Gotówka"_cp, std::string("Przelew"), std::string("Karta")})
            send(list, "addItem", Value(item));
        // Items count from 1, so 2 is "Przelew", the same item whose rectangle is read from the
        // combo box at the end.
        send(list, "ustawDana", Value(2));
        send(list, "wymagane");
        const Value described = send(ClassObject("PoleZOpisem"), "new", area, pair(20, 60), pair(90, 22), Value(20));
        send(described, "create");
        send(described, "ustawDana", Value("Uwagi"));
        send(get(described, "opis"), "UstawDana", Value("Dostawa po 16:00\r\ntylko w dni robocze"));
        const Value report = send(ClassObject("PoleRaportowania"), "new", area, pair(20, 20), Value("Raport operacji"));
        send(report, "create");
        send(report, "UstawDana", Value(true));

        focus(list);
        // The list has to be dropped down before the picture is taken, since the colour check
        // looks at an item inside it.
        send(list, "listBoxFocus", Value(true));
        const fs::path picture = outDir() / ("lists-" + std::to_string(dpi) + ".png");
        render::snapshot(dlg, picture);
        focus(described);
        // The Down key in the focused field opens the description. It is a window of its own, so
        // the second snapshot is taken of the pop-up and not of the dialog.
        gui.press(key::Down);
        const auto popUp = windowOf(get(described, "Okno"));
        ASSERT_TRUE(popUp->isVisible());
        const fs::path opened = outDir() / ("description-" + std::to_string(dpi) + ".png");
        render::snapshot(popUp, opened);
        ASSERT_TRUE(fs::exists(opened));

        // The highlighted item of the open list is filled in its pale green.
        const auto combo = std::dynamic_pointer_cast<XbpComboBox>(win(list));
        // The item's rectangle is relative to the combo box, so the box's screen origin is added
        // and the dialog's taken away. The point lies six pixels left of the item's right edge and
        // three above its bottom, then y is flipped to the picture's top-down rows.
        const Rect item = combo->itemRect(2);
        const Point dialogAt = dlg->screenOrigin();
        const Point o = combo->screenOrigin();
        const int px = o.x - dialogAt.x + item.right - 6;
        const int py = dlg->size().h - 1 - (o.y - dialogAt.y + item.bottom + 3);
        EXPECT_EQ(pixel(picture, px, py), 0x96FA96u);
        send(described, "Wyjdz");
    }
}

}  // namespace
}  // namespace kad
