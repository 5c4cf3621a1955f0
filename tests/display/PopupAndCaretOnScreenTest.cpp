// What a person sees of pop-ups and text fields under a window manager: a bare
// window opened under a field (a lookup list, a calendar) shows under that
// field wherever the desktop put the window, keys typed go to it, and a field
// with the model's focus shows its caret and its marked text.
#include <cairo.h>

#include <filesystem>
#include <map>

#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpSLE.h"
#include "platform/text/Literal.h"
#include "tests/display/LiveDisplayFixture.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// How many pixels of a screenshot of window `w` inside `r` (pixels from its top-left) have each colour.
std::map<uint32_t, int> coloursIn(unsigned long w, int left, int top, int right, int bottom, const fs::path& png) {
    std::map<uint32_t, int> n;
    if (!runTool("import -window " + std::to_string(w) + " png:" + png.string())) return n;
    cairo_surface_t* shot = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS) {
        const int wide = cairo_image_surface_get_width(shot), high = cairo_image_surface_get_height(shot);
        for (int y = std::max(0, top); y < std::min(bottom, high); ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(shot) +
                                                                y * cairo_image_surface_get_stride(shot));
            for (int x = std::max(0, left); x < std::min(right, wide); ++x) ++n[row[x] & 0xFFFFFF];
        }
    }
    cairo_surface_destroy(shot);
    return n;
}

class PopupOnScreen : public LiveDisplay {
protected:
    fs::path dir() {
        const fs::path d = fs::path(::testing::TempDir()) / ("kad-popup-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }
};

TEST_F(PopupOnScreen, aBareWindowOpenedUnderAFieldShowsUnderItAndTakesTheKeysTyped) {
    auto d = dialog({400, 300}, {300, 300});
    d->title = "Kontrahent"_cp;
    auto field = part<XbpSLE>(d, {20, 200}, {150, 22});
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);

    // As the lookup field and the calendar open theirs: a bare window on the
    // desktop, no owner, its top-left corner at the field's bottom-left one.
    auto popup = std::make_shared<XbpDialog>();
    popup->titleBar = false;
    popup->border = 1;
    const Point f = field->screenOrigin();
    Args a{objectValue(Desktop::instance()), Value(), pointValue({f.x, f.y - 120}), sizeValue({200, 120})};
    popup->create(a);
    auto inPopup = part<XbpSLE>(popup, {5, 80}, {150, 22}, [](XbpSLE& s) { s.tabStop = true; });
    FocusManager::setFocus(inPopup);
    const unsigned long p = onScreen(popup);
    ASSERT_NE(p, 0u);
    ASSERT_NE(p, w);

    GuiRelease r;
    const WindowGeometry window = windowGeometry(w), shown = windowGeometry(p);
    ASSERT_GE(window.x, 0);
    // The desktop put the window somewhere of its own choosing: the pop-up is
    // under the field all the same (the window shows the client area from its corner).
    const FrameInsets in = XbpDialog::insetsFor(d->border, d->titleBar);
    int fieldX = 0, fieldBottom = 0;
    {
        GuiGuard g;
        fieldX = f.x - (d->screenOrigin().x + in.left);
        fieldBottom = (d->screenOrigin().y + d->size().h - in.top) - f.y;
    }
    EXPECT_NEAR(shown.x, window.x + fieldX, 1);
    EXPECT_NEAR(shown.y, window.y + fieldBottom, 1);
    EXPECT_EQ(shown.w, 200);
    EXPECT_EQ(shown.h, 120);

    // The desktop's keyboard stays with the window below; the keys go to the pop-up's field.
    ASSERT_TRUE(runTool("xdotool windowfocus --sync " + std::to_string(w) + " type --delay 20 'Łódź'"));
    GuiGuard g;
    EXPECT_TRUE(waitFor([&] { return inPopup->getData() == Value("Łódź"_cp); })) << inPopup->getData().toText();
    EXPECT_EQ(FocusManager::activeWindow(), popup) << "the window below took the activation from the pop-up";
}

TEST_F(PopupOnScreen, aFieldWithTheFocusShowsItsCaretAndItsMarkedText) {
    auto d = dialog({300, 120});
    d->title = "Adres"_cp;
    auto city = part<XbpSLE>(d, {20, 60}, {200, 24}, [](XbpSLE& s) { s.tabStop = true; });
    auto other = part<XbpSLE>(d, {20, 20}, {200, 24}, [](XbpSLE& s) { s.tabStop = true; });
    city->setData(Value("Kraków"_cp));
    FocusManager::setFocus(other);
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);
    // The field's inside, off its frame, in the window's pixels from the top-left.
    const int left = 20 + 3, right = 20 + 200 - 3, top = 120 - 60 - 24 + 3, bottom = 120 - 60 - 3;
    const fs::path shots = dir();
    std::map<uint32_t, int> idle, caret, marked;
    {
        GuiRelease r;
        idle = coloursIn(w, left, top, right, bottom, shots / "idle.png");
    }

    // The caret after the text: the inside differs from the field without the focus.
    FocusManager::setFocus(city);
    city->setMarked(Value(makeArray({7, 7})));
    settle();
    {
        GuiRelease r;
        caret = coloursIn(w, left, top, right, bottom, shots / "caret.png");
    }
    ASSERT_FALSE(idle.empty());
    EXPECT_NE(caret, idle) << "no caret shows in the focused field";
    EXPECT_EQ(caret.count(0x0078D7), 0u);

    // Tab into a field marks its text: the marking shows in the highlight colour.
    city->setMarked(Value(makeArray({1, 7})));
    settle();
    {
        GuiRelease r;
        marked = coloursIn(w, left, top, right, bottom, shots / "marked.png");
    }
    EXPECT_GT(marked[0x0078D7], 100) << "the marked text does not show";
    if (!std::getenv("KAD_SNAPSHOT_DIR")) fs::remove_all(shots);
}

}  // namespace
}  // namespace kad
