// A dialog of every field paints to PNG at 96 and 144 dpi from the fields'
// own looks: a required field with its label and asterisk, a focused field
// with the highlight, a text field with its watermark, a checked box (framed
// when it has the focus), a spin field and a memo.
#include <cairo.h>

#include <cstdlib>
#include <filesystem>

#include "controls/Napis.h"
#include "platform/render/Snapshot.h"
#include "platform/text/Literal.h"
#include "tests/fields/FieldsFixture.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

fs::path outDir() {
    const char* dir = std::getenv("KAD_SNAPSHOT_DIR");
    fs::path p = dir && *dir ? fs::path(dir) : fs::path(::testing::TempDir()) / "kad-fields-snapshots";
    fs::create_directories(p);
    return p;
}

// The colour of the picture at a point in device pixels, counted from the top-left.
uint32_t pixel(const fs::path& p, int x, int y) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    uint32_t out = 0;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        const int stride = cairo_image_surface_get_stride(s);
        out = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * stride)[x] & 0xFFFFFF;
    }
    cairo_surface_destroy(s);
    return out;
}

using SampleDialogTest = FieldsTest;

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

        focus(focused);
        const fs::path first = outDir() / ("fields-" + std::to_string(dpi) + ".png");
        render::snapshot(dlg, first);
        focus(checked);
        const fs::path second = outDir() / ("fields-" + std::to_string(dpi) + "-box.png");
        render::snapshot(dlg, second);

        // The highlight fills the focused field; the frame's colour shows on the box's right edge.
        const Point dialogAt = dlg->screenOrigin();
        const int dialogHeight = dlg->size().h;
        const auto at = [&](const std::shared_ptr<XbpWindow>& w, int dx, int dy) {
            const Point o = w->screenOrigin();
            return std::pair{o.x - dialogAt.x + dx, dialogHeight - 1 - (o.y - dialogAt.y + dy)};
        };
        const auto [fx, fy] = at(win(focused), win(focused)->size().w - 6, 4);
        EXPECT_EQ(pixel(first, fx, fy), 0xFAFA96u) << "highlight in the focused field";
        const auto [bx, by] = at(win(checked), win(checked)->size().w - 1, win(checked)->size().h / 2);
        EXPECT_EQ(pixel(second, bx, by), 0xFAFA96u) << "frame of the focused box";
        EXPECT_NE(pixel(first, bx, by), 0xFAFA96u) << "no frame without the focus";
    }
}

}  // namespace
}  // namespace kad
