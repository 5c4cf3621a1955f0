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

#include "grid/XbpBrowseScalable.h"
#include "platform/render/Snapshot.h"
#include "platform/text/Literal.h"
#include "scaling/ScalableControls.h"
#include "tests/grid/GridFixture.h"
#include "tests/support/ScreenAtDpi.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

fs::path outDir() {
    const char* dir = std::getenv("KAD_SNAPSHOT_DIR");
    fs::path p = dir && *dir ? fs::path(dir) : fs::path(::testing::TempDir()) / "kad-grid-snapshots";
    fs::create_directories(p);
    return p;
}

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
        screenAt(dpi);
        const auto px = [dpi](int n) { return n * dpi / 96; };
        Screen::setSystemMetric(3, px(17));
        auto d = std::make_shared<XbpDialogScalable>();
        Args da{Value(), Value(), pairOf(100, 100), pairOf(460, 260)};
        d->init(da);
        d->create();
        source = ArraySource::make(100);
        auto g = std::make_shared<XbpBrowseScalable>();
        Args a{Value(d->area()), Value(), pairOf(10, 10), pairOf(420, 200)};
        g->init(a);
        source->install(Value(g));
        std::weak_ptr<ArraySource> src = source;
        const auto text = [src](std::string prefix) {
            return Value(makeBlock([src, prefix](Args&) {
                auto s = src.lock();
                return s ? Value(prefix + std::to_string(s->pos)) : Value();
            }));
        };
        const std::vector<std::tuple<Value, int, std::string>> cols{
            {source->link(), 40, "Lp."},
            {text("Pozycja "_cp), 130, "Nazwa"},
            {text("Kraków "_cp), 110, "Miejscowość"_cp},
            {text("PL-"), 90, "Kod"},
            {text("Uwagi "), 120, "Uwagi"},
            {text(""), 70, "Wartość"_cp}};
        columns.clear();
        for (const auto& [link, width, caption] : cols) {
            auto c = FakeColumn::make(link, px(width), Value(px(20)), Value(caption));
            c->DataAreaLayout.asArray()->at(7) = Value(px(FakeColumn::kRowHeight));
            columns.push_back(c);
            send(Value(g), "AddColumn", Value(c));
        }
        g->create();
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
        const fs::path first = outDir() / ("grid-" + std::to_string(dpi) + ".png");
        const fs::path second = outDir() / ("grid-" + std::to_string(dpi) + "-again.png");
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
