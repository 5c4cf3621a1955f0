// A window inside another one on the real screen: sizing the outer window
// with the desktop leaves the inner one where it was from the top, as the
// system's desktop does.
#include <cairo.h>

#include <filesystem>

#include "platform/gui/XbpDialog.h"
#include "platform/text/Literal.h"
#include "tests/display/LiveDisplayFixture.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// The colour of a pixel of a screenshot of window `w`, as 0xRRGGBB.
uint32_t pixelOf(unsigned long w, int x, int y, const fs::path& png) {
    if (!runTool("import -window " + std::to_string(w) + " png:" + png.string())) return 0xFFFFFFFF;
    cairo_surface_t* shot = cairo_image_surface_create_from_png(png.c_str());
    uint32_t colour = 0xFFFFFFFF;
    if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(shot) &&
        y < cairo_image_surface_get_height(shot)) {
        const unsigned char* row = cairo_image_surface_get_data(shot) + y * cairo_image_surface_get_stride(shot);
        colour = reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
    cairo_surface_destroy(shot);
    return colour;
}

TEST_F(LiveDisplay, sizingTheOuterWindowLeavesTheWindowInsideWhereItWasFromTheTop) {
    auto outer = dialog({600, 400});
    outer->title = "Program"_cp;
    auto inner = std::make_shared<XbpDialog>();
    inner->border = 9;
    inner->title = "Kontrahenci"_cp;
    Args a{objectValue(outer->area()), Value(), pointValue({30, 180}), sizeValue({250, 160})};
    inner->create(a);
    const int fromTop = outer->area()->size().h - (inner->pos().y + inner->size().h);
    ASSERT_EQ(fromTop, 60);
    const unsigned long w = onScreen(outer);
    ASSERT_NE(w, 0u);
    const fs::path dir = fs::path(::testing::TempDir()) / ("kad-child-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // A point in the inner window's title bar, in the outer window's pixels from the top-left.
    const int x = 30 + 40, y = fromTop + 12;
    uint32_t title = 0;
    {
        GuiRelease r;
        title = pixelOf(w, x, y, dir / "before.png");
    }

    for (const Size s : {Size{700, 520}, Size{640, 330}}) {
        SCOPED_TRACE(s.h);
        ASSERT_TRUE(user("windowsize --sync " + std::to_string(w) + " " + std::to_string(s.w) + " " + std::to_string(s.h)));
        EXPECT_TRUE(waitFor([&] { return outer->area()->size() == s; })) << outer->area()->size().h;
        EXPECT_EQ(outer->area()->size().h - (inner->pos().y + inner->size().h), fromTop);
        settle();
        GuiRelease r;
        EXPECT_EQ(pixelOf(w, x, y, dir / ("after-" + std::to_string(s.h) + ".png")), title)
            << "the title bar is no longer under the same point";
    }
    if (!std::getenv("KAD_SNAPSHOT_DIR")) fs::remove_all(dir);
}

}  // namespace
}  // namespace kad
