// A program browse painted to PNG at 96 and 144 dpi: 30 records, striped rows,
// a frozen grey column, a red row for a record whose characters the UTF-8
// table leaves out, the highlighted row and a footing under every column.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/gui/Colors.h"
#include "platform/render/Snapshot.h"
#include "platform/text/Literal.h"
#include "scaling/ScalableControls.h"
#include "tests/browse/BrowseFixture.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

using pictures::outDir;

// How many pixels of the picture have each 0xRRGGBB colour.
std::map<uint32_t, std::size_t> colours(const fs::path& png, int& width, int& height) {
    std::map<uint32_t, std::size_t> counts;
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        width = cairo_image_surface_get_width(s);
        height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) ++counts[reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF];
    }
    cairo_surface_destroy(s);
    return counts;
}

class BrowsePictureTest : public BrowseTest {
protected:
    std::shared_ptr<XbpDialogScalable> paint(int dpi) {
        screenAt(dpi);
        Screen::setSystemMetric(3, 17 * dpi / 96);
        set(opcje, "wyszukujNieprawidloweZnaki", Value(true));
        const int area = table(30, {27}, "t" + std::to_string(dpi));  // record 27 is position 4
        auto d = std::make_shared<XbpDialogScalable>();
        Args da{Value(), Value(), pairOf(100, 100), pairOf(480, 300)};
        d->init(da);
        d->create();
        const Value b = send(ClassObject("XbpCustomBrowse"), "new", Value(d->area()), Value(), pairOf(10, 10),
                             pairOf(440, 240));
        auto g = std::dynamic_pointer_cast<XbpCustomBrowse>(b.asObject());
        g->WorkSpace = Value(area);
        const std::vector<std::tuple<const char*, const char*, int>> cols{
            {"KOD", "Kod", 60}, {"NAZWA", "Nazwa", 170}, {"OPIS", "Opis", 120}};
        for (const auto& [name, caption, width] : cols) {
            const Value pp = arr({arr({Value(123), Value(caption)}), pairOf(106, width * dpi / 96)});
            const Value c = send(ClassObject("XbpCustomColumn"), "new", Value(), Value(), Value(), Value(), pp);
            set(c, "DataLink", field(name));
            send(b, "addColumn", c);
        }
        g->create();
        g->SetLeftFrozen(arr({Value(1)}));
        set(send(b, "GetColumn", Value(1)), "Frozen", Value(true));
        for (int i = 1; i <= 3; ++i) {
            const Value c = send(b, "GetColumn", Value(i));
            get(c, "FooterLayout").asArray()->at(7) = Value(i == 1 ? "Razem" : i == 2 ? "30 pozycji" : "");
            send(c, "RearrangeFooting");
        }
        g->Rearrange();
        g->RefreshAll(false);
        g->Down(1);
        g->ForceStable();
        gui.runUntilIdle();
        return d;
    }
};

TEST_F(BrowsePictureTest, StripesFrozenGreyTheRedRowTheCursorAndTheFootingPaintAtBothScales) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        auto d = paint(dpi);
        const fs::path png = outDir() / ("browse-" + std::to_string(dpi) + ".png");
        render::snapshot(d, png);
        int w = 0, h = 0;
        const auto seen = colours(png, w, h);
        EXPECT_EQ(w, d->size().w);
        EXPECT_EQ(h, d->size().h);
        const auto has = [&](int r, int g, int b) {
            return seen.count(static_cast<uint32_t>((r << 16) | (g << 8) | b)) > 0;
        };
        EXPECT_TRUE(has(201, 222, 245)) << "the stripes";
        EXPECT_TRUE(has(217, 83, 79)) << "the red row";
        EXPECT_TRUE(has(91, 192, 222)) << "the footing";

        // Where each colour belongs: the stripe behind the even positions, the red row at position 4
        // (record 27), the frozen grey down the first column, the footing under each column.
        using namespace pictures;
        const Pixels pic = Pixels::load(png);
        std::shared_ptr<XbpBrowse> g;
        for (const auto& c : d->area()->children())
            if (auto b = std::dynamic_pointer_cast<XbpBrowse>(c)) g = b;
        ASSERT_TRUE(g);
        const auto behind = [&](int col, int row) { return pic.background(cellBoxOf(*d, *g, col, row)); };
        for (int row = 1; row <= 9; ++row) {
            const uint32_t want = row == 4 ? 0xD9534F : row % 2 == 0 ? 0xC9DEF5 : behind(2, 1);
            for (int col = 2; col <= 3; ++col) EXPECT_EQ(behind(col, row), want) << col << "," << row;
        }
        EXPECT_NE(behind(2, 1), 0xC9DEF5u);
        for (int row : {1, 3, 4, 5, 6, 9}) EXPECT_EQ(behind(1, row), behind(1, 1)) << "frozen grey, row " << row;
        EXPECT_NE(behind(1, 1), behind(2, 1));
        EXPECT_NE(behind(1, 2), behind(1, 1)) << "the cursor in the second row";
        for (int col = 1; col <= 3; ++col) {
            auto column = std::dynamic_pointer_cast<XbpColumn>(g->GetColumn(col).asObject());
            ASSERT_TRUE(column && column->Footing);
            const Box footing = boxOf(*d, *column->Footing);
            EXPECT_GE(colourCount(pic, footing, 0x5BC0DE), footing.w * footing.h / 2) << col;
            EXPECT_EQ(hasInk(pic, footing.inset(2), 20), col < 3) << "Razem, 30 pozycji and an empty footing";
        }
        d->destroy();
        WorkAreaSet::current().closeAll();
    }
    forgetScreenScale();
}

}  // namespace
}  // namespace kad
