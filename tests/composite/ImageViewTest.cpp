// Picture views: where a picture lands in the control for each shape, loading
// by name (once per name, a deleted file keeps what is shown, the extension
// test anywhere in the name), and the full-size window a click opens.
#include <cairo.h>

#include "composite/ImageView.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpIWindow.h"
#include "tests/composite/CompositeFixture.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

// Loads real PNG files, written by cairo into a temporary folder, into picture views and checks
// the result through the view's fields and its drawing operations. Many files carry another
// extension than their content, which separates the test on the name from the reading of the
// picture. The last test follows a click into the window it opens and closes that window from an
// idle callback.
class ImageViewTest : public CompositeTest {
protected:
    std::shared_ptr<ImageView> view(Size size = {102, 102}) {
        const Value v = send(ClassObject("ImageView"), "new", area, Value(), pairOf(10, 10), sizeValue(size));
        send(v, "create");
        return as<ImageView>(v);
    }
    // A PNG of w x h in one colour, whatever its name says.
    std::string picture(const std::string& name, int w, int h) {
        const auto path = dir / name;
        // The name may hold a folder, as in "zdjecia.JPG/a.png", and writing the PNG would not
        // create it.
        std::filesystem::create_directories(path.parent_path());
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.8, 0.2, 0.1);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_write_to_png(s, path.c_str());
        // The surface is released last, because the PNG is written from it after the drawing
        // context is gone.
        cairo_surface_destroy(s);
        return path.string();
    }
    // The view must paint first, since the answer is taken from its recorded drawing operations.
    // The last bitmap operation wins, and no value means that no picture was drawn.
    static std::optional<Rect> drawnTarget(const std::shared_ptr<ImageView>& v) {
        v->display();
        std::optional<Rect> out;
        for (const DrawOp& op : v->drawn())
            if (op.kind == DrawKind::Bitmap) out = op.target;
        return out;
    }
    test::TempFolder dir;
};

TEST_F(ImageViewTest, APictureKeepsItsShapeAndIsCentredWhileItFits) {
    struct Case {
        Size control, picture;
        std::array<double, 4> target;
    };
    // Targets are left, bottom, right and top, with both ends included. A 102 wide control leaves
    // 100 pixels inside a 1 pixel edge. There 400x200 becomes 100x50, and the free height gives an
    // offset of (100 - 50) / 2 = 25, so it covers rows 26 to 75. In the last case 300x150 exceeds
    // the inner height of 100, so the bottom stays at 1.
    const Case cases[] = {
        {{102, 102}, {400, 200}, {1, 26, 100, 75}},
        {{102, 102}, {200, 400}, {26, 1, 75, 100}},
        {{102, 102}, {300, 300}, {1, 1, 100, 100}},
        {{302, 102}, {400, 200}, {1, 1, 300, 150}},  // too high: no offset, the clip cuts the top
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageView::target(c.control.w, c.control.h, c.picture.w, c.picture.h), c.target)
            << c.picture.w << "x" << c.picture.h << " in " << c.control.w;
    }
    auto v = view();
    const std::string wide = picture("wide.png", 400, 200);
    // The bytes are still a PNG: the extension only lets the name through, and the picture is
    // recognised by its content.
    std::filesystem::rename(wide, wide + ".bmp");
    ASSERT_TRUE(v->load(Value(wide + ".bmp")).toLogical(false));
    const auto t = drawnTarget(v);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->left, 1);
    EXPECT_EQ(t->bottom, 26);
    EXPECT_EQ(t->right, 100);
    EXPECT_EQ(t->top, 75);
}

TEST_F(ImageViewTest, ANameIsReadOnceAndADeletedFileKeepsThePicture) {
    auto v = view();
    const std::string name = picture("a.png", 40, 20);
    std::filesystem::rename(name, dir / "a.gif");
    const std::string gif = (dir / "a.gif").string();
    ASSERT_TRUE(v->load(Value(gif)).toLogical(false));
    // Kept to show later that a failed load leaves the same bitmap object in place, not merely an
    // equal picture.
    const Value bitmap = v->oBitmap;
    EXPECT_EQ(v->file.toText(), gif);
    // The same name again: the file is not read, so other bytes under it change nothing.
    picture("a.gif", 10, 10);
    EXPECT_TRUE(v->load(Value(gif)).toLogical(false));
    EXPECT_EQ(bitmapOf(v->oBitmap)->pixelSize().w, 40);
    std::filesystem::remove(gif);
    // The fallback given to toLogical is the opposite of the expected answer, so a result that is
    // not a logical fails the test too.
    EXPECT_FALSE(v->load(Value(gif)).toLogical(true));
    EXPECT_EQ(v->file.toText(), gif);
    EXPECT_EQ(v->oBitmap.asObject(), bitmap.asObject());
    EXPECT_EQ(bitmapOf(v->oBitmap)->pixelSize().w, 40);
}

TEST_F(ImageViewTest, TheExtensionTestLooksAnywhereInTheName) {
    struct Case {
        std::string name;
        bool loads;
    };
    // The second name passes only because its folder contains ".JPG". The third is a readable PNG
    // but has no accepted extension in its name, and the fourth passes the name test but has no
    // file behind it.
    const Case cases[] = {
        {picture("logo.DAT", 8, 8), true},
        {picture("zdjecia.JPG/a.png", 8, 8), true},
        {picture("a.png", 8, 8), false},
        {(dir / "brak.jpg").string(), false},
    };
    for (const Case& c : cases) {
        auto v = view();
        EXPECT_EQ(v->load(Value(c.name)).toLogical(!c.loads), c.loads) << c.name;
        EXPECT_EQ(v->file.toText(), c.loads ? c.name : std::string()) << c.name;
        v->destroy();
    }
    auto v = view();
    EXPECT_FALSE(v->load(Value(true)).toLogical(true));
    v->erase();
    EXPECT_TRUE(v->oBitmap.isNil());
}

TEST_F(ImageViewTest, AClickShowsThePictureFullSizeCentredUntilTheNextClick) {
    auto empty = view({50, 50});
    gui.click(empty);  // no picture: no window
    // The test dialog is the desktop's one child, so a count of 1 means that no picture window was
    // opened.
    EXPECT_EQ(Desktop::instance()->children().size(), 1u);
    empty->destroy();
    auto v = view();
    v->setPos(Point{200, 200});

    picture("duzy.png", 300, 200);
    const std::string jpg = (dir / "duzy.jpg").string();
    std::filesystem::rename(dir / "duzy.png", jpg);
    ASSERT_TRUE(v->load(Value(jpg)).toLogical(false));
    bool shown = false;
    // Registered before the click because it runs while gui.click(v) is still in progress; after
    // that call the window is already gone. A failed ASSERT leaves only this lambda, so the check
    // of shown below also catches a callback that never got past its first lines.
    gui.onIdle([&] {
        auto window = std::dynamic_pointer_cast<XbpDialog>(Desktop::instance()->children().back());
        ASSERT_TRUE(window);
        ASSERT_NE(window, std::static_pointer_cast<XbpPartHandler>(dlg));
        shown = true;
        EXPECT_EQ(window->size().w, 300);
        EXPECT_EQ(window->size().h, 200);
        const Point centred = SrodekOkna(Value(), {300, 200});
        EXPECT_EQ(window->pos().x, centred.x);
        EXPECT_EQ(window->pos().y, centred.y);
        EXPECT_FALSE(window->titleBar);
        // The window shows the view's own bitmap object, not a second reading of the file.
        EXPECT_EQ(window->area()->bitmap.asObject(), v->oBitmap.asObject());
        gui.click(window->area());
    });
    gui.click(v);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Desktop::instance()->children().size(), 1u) << "the click closed it";
}

}  // namespace
}  // namespace kad
