// A class above the platform brings its own look: it records it through the
// look steps, and the snapshot shows it (its own colour and a palette role),
// in place of the look of the class it derives from, with no help from the
// renderer, which knows no part class.
#include <cairo.h>

#include <filesystem>

#include "platform/gui/Colors.h"
#include "platform/gui/Look.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/render/Snapshot.h"
#include "tests/support/GuiFixture.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kTileColour = GraMakeRGBColor(200, 30, 30);

// A button that looks like a tile: its own colour on the right, the selection
// role on the left, and none of the button's face or caption.
class Kafelek : public XbpPushButton {
protected:
    void drawLook(XbpPresSpace& ps) override {
        const Rect r = bounds();
        look::fill(ps, r, Ink::of(Value(kTileColour), StyleRole::Face));
        look::fill(ps, {0, 0, r.right / 2, r.top}, StyleRole::Selection);
    }
};

// 0xRRGGBB of the pixel at x, y (counted from the top) of a PNG.
uint32_t pixelAt(const fs::path& png, int x, int y) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    uint32_t out = 0xFFFFFFFF;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        out = reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
    cairo_surface_destroy(s);
    return out;
}

using OwnLook = GuiFixture;

TEST_F(OwnLook, aPartClassOfItsOwnIsPaintedWithTheLookItRecorded) {
    auto d = dialog({200, 100});
    auto tile = part<Kafelek>(d, {20, 20}, {60, 40}, [](Kafelek& k) { k.caption = Value("OK"); });
    gui.runUntilIdle();
    const fs::path png = fs::path(::testing::TempDir()) / "own-look.png";
    render::snapshot(d, png);

    // The tile's corners in the picture, whose y runs down from the dialog's top.
    const Point o{tile->screenOrigin().x - d->screenOrigin().x, tile->screenOrigin().y - d->screenOrigin().y};
    const int top = d->size().h - (o.y + 40);
    EXPECT_EQ(pixelAt(png, o.x + 45, top + 20), rgbFromNumber(kTileColour)) << "its own colour";
    EXPECT_EQ(pixelAt(png, o.x + 15, top + 20), Screen::rgbOf(clr::SysHighlightBg)) << "the selection role";
    EXPECT_EQ(pixelAt(png, o.x + 59, top + 39), rgbFromNumber(kTileColour)) << "no button frame";

    bool sawCaption = false;
    for (const DrawOp& op : tile->drawn()) sawCaption = sawCaption || op.text == "OK";
    EXPECT_FALSE(sawCaption) << "the button's own look is replaced, not painted under it";
    d->destroy();
}

}  // namespace
}  // namespace kad
