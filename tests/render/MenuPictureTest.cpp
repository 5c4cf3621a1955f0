// Pictures of open menus at 96 and 144 dpi: a window's bar with a pull-down
// and its submenu, and a context menu, painted over the window as a user sees
// them, the pull-downs reaching past the window's edge where they open.
#include <cairo.h>

#include <string>

#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/MenuTracker.h"
#include "platform/gui/MenuWindow.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpMenu.h"
#include "platform/gui/XbpMenuBar.h"
#include "platform/gui/XbpStatic.h"
#include "platform/render/Palette.h"
#include "platform/render/Snapshot.h"
#include "platform/text/Literal.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/Snapshots.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// The colour at a point given from the picture's top-left corner.
uint32_t pixel(const fs::path& png, int x, int y) {
    // On failure cairo hands back a surface in an error state, not null, so the status is tested
    // before any size or data is read, and the one destroy call below serves both outcomes.
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    // Has bits above the low 24, so it can never equal a masked colour: a picture that did not
    // load, or a point outside it, fails the comparison in the test instead of matching by chance.
    uint32_t rgb = 0xFFFFFFFF;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 && x < cairo_image_surface_get_width(s) &&
        y < cairo_image_surface_get_height(s)) {
        // The stride counts bytes and may be larger than width * 4, so the row is found on the
        // byte pointer first and only then read as 32-bit pixels.
        const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        // Drops the top byte, which holds alpha or nothing defined, leaving 0xRRGGBB.
        rgb = reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
    cairo_surface_destroy(s);
    return rgb;
}

class MenuPicture : public GuiFixture {
protected:
    // The parent may be the bar, another menu or an empty Value. Naming it here does not list the
    // menu there: the caller still passes the result to the parent's addItem, as the tests do for
    // each pull-down and submenu.
    std::shared_ptr<XbpMenu> menu(const Value& parent, const std::string& title) {
        auto m = std::make_shared<XbpMenu>();
        Args a{parent};
        m->create(a);
        m->title = Value(title);
        return m;
    }
    // Four slots in a fixed order: caption, an empty one, style, attributes. A separator has the
    // same shape with an empty caption and its mark in the style slot, while checked and disabled
    // go in the attribute slot.
    static Value item(const std::string& caption, int attr = 0) {
        return Value(makeArray({Value(caption), Value(), Value(0), Value(attr)}));
    }
    static Value separator() { return Value(makeArray({Value(), Value(), Value(XbpMenuBar::kStyleSeparator), Value(0)})); }

    // Where a point of a window part lies in a picture of `top` with the menus
    // open over it (from the picture's top-left corner).
    static Point inPicture(XbpWindow& top, XbpWindow& part, Point own) {
        // Starts from the window and grows to the smallest rectangle that also holds each open
        // menu. The result therefore depends on which menus are open at the time of the call, and
        // must be worked out while the same menus are open as in the snapshot.
        Rect all = top.screenRect();
        for (auto& m : MenuTracker::openMenus()) {
            const Rect r = m->screenRect();
            all = {std::min(all.left, r.left), std::min(all.bottom, r.bottom), std::max(all.right, r.right),
                   std::max(all.top, r.top)};
        }
        const Point o = part.screenOrigin();
        // Screen y runs up and `top` lies one past the highest row, while picture y runs down from
        // 0. With all.top at 500, screen row 499 becomes 0 and row 490 becomes 9.
        return {o.x + own.x - all.left, all.top - 1 - (o.y + own.y)};
    }
};

TEST_F(MenuPicture, anOpenBarPullDownAndSubmenuArePaintedOverTheWindowAndPastItsEdge) {
    for (int dpi : {96, 144}) {
        Screen::setDpi(dpi);
        const int k = dpi / 96;
        // Multiplying before dividing keeps the integer scaling exact: at 144 dpi 260 x 140
        // becomes 390 x 210, where 144 / 96 taken first would give 1.
        auto d = dialog({260 * dpi / 96, 140 * dpi / 96});
        d->title = "Kontrahenci"_cp;
        auto bar = std::dynamic_pointer_cast<XbpMenuBar>(d->MenuBar().asObject());
        auto file = menu(Value(bar), "~Plik");
        file->addItem(item("~Nowy kontrahent\tCtrl+N"));
        file->addItem(item("~Otwórz...\tCtrl+O"_cp));
        file->addItem(separator());
        // Fourth entry of the pull-down, counting from 1 and including the separator. The
        // rectangle checks below rely on this order, so an item put in before it changes both the
        // keys needed and the index 4.
        auto exp = menu(Value(file), "~Eksport");
        exp->addItem(item("Do pliku ~CSV"));
        exp->addItem(item("Do pliku ~XML"));
        exp->addItem(item("~Wyślij pocztą"_cp));
        file->addItem(Value(exp));
        file->addItem(item("~Pokaż usunięte"_cp, XbpMenuBar::kAttrChecked));
        file->addItem(item("~Zamknij wszystkie", XbpMenuBar::kAttrDisabled));
        bar->addItem(Value(file));
        bar->addItem(Value(menu(Value(bar), "~Edycja")));
        bar->addItem(Value(menu(Value(bar), "~Okno")));
        FocusManager::activate(d);
        // F10 and three Downs end on entry 4, the separator at 3 not being a stop. Right opens its
        // submenu and one more Down lights the second entry there.
        gui.press(key::F10);
        gui.press(key::Down);
        gui.press(key::Down);
        gui.press(key::Down);
        gui.press(key::Right);
        gui.press(key::Down);
        const auto open = MenuTracker::openMenus();
        // Must stop the test on failure, because open[0], the pull-down, and open[1], its submenu,
        // are indexed from here on.
        ASSERT_EQ(open.size(), 2u);

        const fs::path png = pictures::outDir() / ("menu-bar-" + std::to_string(dpi) + ".png");
        render::snapshot(d, png);
        const pictures::Picture pic = pictures::read(png);
        // The submenu reaches past the window's right edge and the picture holds it.
        EXPECT_GT(open[1]->screenRect().right, d->screenRect().right);
        // The window gives the left edge and the submenu the right one, so the width also shows
        // that no menu reaches out to the left.
        EXPECT_EQ(pic.width, open[1]->screenRect().right - d->screenRect().left);
        // Items count from 1: this is "Do pliku ~XML".
        const Rect lit = open[1]->itemRect(2);
        // Close to the left edge at half height, where the fill of the highlight is expected and
        // not the caption.
        const Point litAt = inPicture(*d, *open[1], {lit.left + 4 * k, (lit.bottom + lit.top) / 2});
        EXPECT_EQ(pixel(png, litAt.x, litAt.y), Palette::rgbOf(StyleRole::Selection)) << "the highlighted item";
        const Rect parentLit = open[0]->itemRect(4);
        const Point parentAt = inPicture(*d, *open[0], {parentLit.left + 4 * k, (parentLit.bottom + parentLit.top) / 2});
        EXPECT_EQ(pixel(png, parentAt.x, parentAt.y), Palette::rgbOf(StyleRole::Selection)) << "the submenu's item";
        // Close to the submenu's right edge, where its plain face is expected and not the
        // highlight.
        const Point past = inPicture(*d, *open[1], {open[1]->size().w - 3 * k, open[1]->size().h / 2 + 3 * k});
        EXPECT_EQ(pixel(png, past.x + 0, past.y), Palette::rgbOf(StyleRole::Face)) << "the submenu past the edge";
        // One Esc for each level entered: submenu, pull-down, bar. The list of open menus is
        // shared, so one left open would enter the rectangles of the next pass.
        gui.press(key::Esc);
        gui.press(key::Esc);
        gui.press(key::Esc);
        d->destroy();
    }
}

TEST_F(MenuPicture, anOpenContextMenuIsPaintedAtThePointItOpenedAt) {
    for (int dpi : {96, 144}) {
        Screen::setDpi(dpi);
        auto d = dialog({300 * dpi / 96, 160 * dpi / 96}, {100, 500});
        d->title = "Przeglądarka"_cp;
        auto label = part<XbpStatic>(d, {10, 10}, {200 * dpi / 96, 24 * dpi / 96});
        label->caption = Value("Kliknij prawym przyciskiem"_cp);
        auto m = menu(Value(), "Kontekst");
        m->addItem(item("~Kopiuj\tCtrl+C"));
        m->addItem(item("~Wklej\tCtrl+V"));
        m->addItem(separator());
        m->addItem(item("Zaznacz ~wszystko", XbpMenuBar::kAttrChecked));
        m->addItem(item("~Usuń"_cp, XbpMenuBar::kAttrDisabled));
        // Added but never opened, so just one menu is open when the picture is taken.
        auto more = menu(Value(m), "Wię~cej"_cp);
        more->addItem(item("~Odśwież"_cp));
        m->addItem(Value(more));
        const fs::path png = pictures::outDir() / ("menu-context-" + std::to_string(dpi) + ".png");
        // Filled in by the idle step while the menu is open, since inPicture needs its rectangle,
        // and compared after popUp has returned.
        Point litAt, labelAt, asked;
        gui.answerMenuByInput();
        // Both steps are queued before popUp, which returns only once the menu is closed. The
        // first lights an item; the second takes the picture and ends the menu with Esc. They
        // capture locals by reference, which holds because they run inside the popUp call.
        gui.onIdle([&] { gui.press(key::Down); });
        gui.onIdle([&] {
            auto open = MenuTracker::openMenus();
            ASSERT_EQ(open.size(), 1u);
            render::snapshot(d, png);
            const Rect lit = open[0]->itemRect(1);
            litAt = inPicture(*d, *open[0], {lit.left + 4, (lit.bottom + lit.top) / 2});
            // With y running up, h - 1 is the top row, so this is the menu's top-left pixel.
            labelAt = inPicture(*d, *open[0], {0, open[0]->size().h - 1});
            asked = inPicture(*d, *label, {40, 12});
            gui.press(key::Esc);
        });
        // The point is in the label's own coordinates, the same 40, 12 that `asked` converts. The
        // result is 0 because Esc leaves without a choice.
        EXPECT_EQ(m->popUp(Value(label), pointValue({40, 12})), 0);
        EXPECT_EQ(pixel(png, litAt.x, litAt.y), Palette::rgbOf(StyleRole::Selection));
        // Its top-left corner is where it was asked for, inside the window.
        EXPECT_EQ(labelAt, (Point{asked.x, asked.y + 1}));
        EXPECT_EQ(pixel(png, labelAt.x, labelAt.y), Palette::rgbOf(StyleRole::Border)) << "the menu's frame";
        d->destroy();
    }
}

}  // namespace
}  // namespace kad
