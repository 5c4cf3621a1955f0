// A scalable grid of FakeColumns over 100 rows, with a left- and a right-frozen
// column and more scrolling columns than fit, paints to PNG at 96 and 144 dpi:
// the dialog's size, not blank, and the same bytes twice. KAD_SNAPSHOT_DIR
// keeps the pictures to look at.
#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/render/Snapshot.h"
#include "platform/text/Literal.h"
#include "tests/grid/CaptionedGrid.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Picture {
    int width = 0, height = 0;
    std::size_t colours = 0;
    double inked = 0;  // share of pixels that are not the most common colour
};

Picture read(const fs::path& p) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    Picture out;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        out.width = cairo_image_surface_get_width(s);
        out.height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        std::map<uint32_t, std::size_t> counts;
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) ++counts[reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF];
        std::size_t most = 0;
        for (const auto& [c, n] : counts) most = std::max(most, n);
        out.colours = counts.size();
        out.inked = 1.0 - double(most) / (double(out.width) * out.height);
    }
    cairo_surface_destroy(s);
    return out;
}

class GridPictureTest : public GridTest {
protected:
    std::shared_ptr<XbpDialogScalable> paintGrid(int dpi) {
        auto [d, g] = captionedGrid(dpi, {460, 260}, {10, 10}, {420, 200}, 100,
                                    {{std::nullopt, 40, "Lp."},
                                     {"Pozycja "_cp, 130, "Nazwa"},
                                     {"Kraków "_cp, 110, "Miejscowość"_cp},
                                     {"PL-", 90, "Kod"},
                                     {"Uwagi ", 120, "Uwagi"},
                                     {"", 70, "Wartość"_cp}},
                                    source, columns);
        g->SetLeftFrozen(Value(makeArray({Value(1)})));
        g->SetRightFrozen(Value(makeArray({Value(6)})));
        g->Down(3);
        g->ForceStable();
        g->DeHilite();
        g->ColPos = 2;
        g->Hilite();
        gui.runUntilIdle();
        return d;
    }
};

TEST_F(GridPictureTest, GridPaintsItsAreasColumnsAndBarsAtBothScales) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        auto d = paintGrid(dpi);
        const fs::path first = snapshotDir() / ("grid-" + std::to_string(dpi) + ".png");
        const fs::path second = snapshotDir() / ("grid-" + std::to_string(dpi) + "-again.png");
        render::snapshot(d, first);
        render::snapshot(d, second);
        const Picture pic = read(first);
        EXPECT_EQ(pic.width, d->size().w);
        EXPECT_EQ(pic.height, d->size().h);
        EXPECT_GT(pic.colours, 20u);
        EXPECT_GT(pic.inked, 0.2);
        EXPECT_EQ(bytesOf(first), bytesOf(second));
        d->destroy();
    }
    forgetScreenScale();
}

}  // namespace
}  // namespace kad
