// Pictures shown at their own size grow with the screen as the text beside
// them does: a side menu item's icon from the one menu icon library, and a
// picture in a cell (the record list's check marks) loaded from a file or a
// library drawn for 96 dpi. A picture from the icon library of the screen's
// own scale step is drawn for it already and is shown as it is.
#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "menu/MenuItem.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpTreeView.h"
#include "platform/gui/XbpTreeViewItem.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "scaling/Bitmapa.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPictures.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

constexpr int kMenuIcon = 7, kNextMenuIcon = 8;  // in the menu icon library
constexpr int kFileMark = 191;   // a check mark loaded from a picture file
constexpr int kLibraryMark = 9;  // a check mark from the icon library of the scale's step

// The pixels of a picture's own colour in a PNG: their bounding box, top-down.
struct Box {
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    int w() const { return right < left ? 0 : right - left + 1; }
    int h() const { return bottom < top ? 0 : bottom - top + 1; }
};

uint32_t colourOf(int id) { return test::squarePicture(3, 3, id).argb[4] & 0xFFFFFF; }

// Only `within` (top-down, exclusive right and bottom) is searched.
Box colourBox(const fs::path& png, int id, Box within = {0, 0, INT_MAX, INT_MAX}) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    Box out;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        const uint32_t want = colourOf(id);
        const int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        auto near = [want](uint32_t p) {
            for (int shift : {0, 8, 16})
                if (std::abs(int((p >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 2) return false;
            return true;
        };
        for (int y = std::max(0, within.top); y < std::min(height, within.bottom); ++y)
            for (int x = std::max(0, within.left); x < std::min(width, within.right); ++x)
                if (near(reinterpret_cast<const uint32_t*>(data + y * stride)[x])) {
                    out.left = std::min(out.left, x);
                    out.right = std::max(out.right, x);
                    out.top = std::min(out.top, y);
                    out.bottom = std::max(out.bottom, y);
                }
    }
    cairo_surface_destroy(s);
    return out;
}

// A 16-pixel picture's side on a screen of that dpi.
int side(int dpi) { return (16 * dpi + 48) / 96; }

// The picture's inside (its frame is black) covers the scaled square: a
// 16-pixel icon 24 at 144 dpi and 32 at 192, less its frame and the pixels
// the smoothing blends with it (a quarter at most), never the 16 of 96 dpi.
void expectScaledSquare(const Box& b, int dpi) {
    EXPECT_GE(b.w(), side(dpi) * 3 / 4);
    EXPECT_LE(b.w(), side(dpi) - 2);
    EXPECT_GE(b.h(), side(dpi) * 3 / 4);
    EXPECT_LE(b.h(), side(dpi) - 2);
}

class PicturesAtScaleTest : public GuiFixture {
protected:
    PicturesAtScaleTest() {
        test::addMenuPictures({kMenuIcon, kNextMenuIcon});
        test::addIconPictures({kLibraryMark});
        for (int step : test::kScaleSteps) {
            char name[32];
            std::snprintf(name, sizeof name, "Emblara%03d", step);
            fs::create_directories(program_ / "Biblioteki" / "Grafika" / name);
        }
        Publics::set("KatalogProgramu", Value(program_.string()));
    }
    ~PicturesAtScaleTest() override {
        Publics::release("KatalogProgramu");
        forgetScreenScale();
    }

    test::TempFolder folder_{"program"};
    const fs::path program_ = folder_.path();
};

TEST_F(PicturesAtScaleTest, ASideMenuItemsIconGrowsWithTheScreen) {
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        screenAt(dpi);
        auto d = dialog({240, 120});
        auto tree = part<XbpTreeView>(d, {0, 0}, {240, 120});
        for (const auto& [caption, icon] : {std::pair{"Kontrahenci", kMenuIcon}, std::pair{"Faktury", kNextMenuIcon}}) {
            auto item = std::make_shared<MenuItem>();
            Args made{Value(caption), Value(), Value(icon)};
            item->Init(made);
            send(tree->rootItem(), "addItem", Value(item));
        }
        gui.runUntilIdle();
        const fs::path png = pictures::outDir() / ("menu-ikona-" + std::to_string(dpi) + ".png");
        render::snapshot(tree, png);
        const Box first = colourBox(png, kMenuIcon), second = colourBox(png, kNextMenuIcon);
        expectScaledSquare(first, dpi);
        expectScaledSquare(second, dpi);
        // The rows are as tall as the icons at least: neither covers the other.
        EXPECT_GE(second.top - first.top, side(dpi));
        d->destroy();
    }
}

// The check column's marks: one the program loaded from a picture file, as
// drawn for 96 dpi, and one from the library of the screen's own step.
TEST_F(PicturesAtScaleTest, ACellsPictureIsShownAtTheScreensScaleOnce) {
    const fs::path file = program_ / "tak.png";
    {
        const Image img = test::squarePicture(16, 16, kFileMark);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
        auto* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                reinterpret_cast<uint32_t*>(data + y * stride)[x] = img.argb[static_cast<std::size_t>(y * 16 + x)];
        cairo_surface_mark_dirty(s);
        ASSERT_EQ(cairo_surface_write_to_png(s, file.c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(s);
    }
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        screenAt(dpi);
        auto d = dialog({200, 200});
        const int row = side(dpi) + 6;
        auto cells = std::make_shared<XbpCellGroup>();
        Args a{objectValue(d->area()), Value(), pointValue({0, 0}), sizeValue({60, 2 * row}),
               Value(makeArray({Value(makeArray({101, row}))}))};
        cells->create(a);
        auto fromFile = std::make_shared<XbpBitmap>();
        Args none;
        fromFile->create(none);
        ASSERT_TRUE(fromFile->loadFile(Value(file.string())));
        auto fromLibrary = std::make_shared<Bitmapa>();
        Args id{Value(kLibraryMark)};
        fromLibrary->init(id);
        ASSERT_EQ(fromLibrary->pixelSize().w, side(dpi));
        cells->SetCell(Value(1), Value(fromFile), Value(2), Value(true));
        cells->SetCell(Value(2), Value(fromLibrary), Value(2), Value(true));
        gui.runUntilIdle();
        const fs::path png = pictures::outDir() / ("znaczniki-" + std::to_string(dpi) + ".png");
        render::snapshot(cells, png);
        {
            SCOPED_TRACE("from a file");
            expectScaledSquare(colourBox(png, kFileMark, {0, 0, 60, row}), dpi);
        }
        {
            SCOPED_TRACE("from the step's library");
            expectScaledSquare(colourBox(png, kLibraryMark, {0, row, 60, 2 * row}), dpi);
        }
        d->destroy();
    }
}

}  // namespace
}  // namespace kad
