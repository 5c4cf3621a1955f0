// The drawing area: its look (the background, a bitmap) and its by-name description.
#include "platform/gui/XbpIWindow.h"

#include "platform/gui/Look.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

void XbpIWindow::drawLook(XbpPresSpace& ps) {
    const Value bg = colorBG();
    if (!look::transparent(bg)) look::fill(ps, bounds(), Ink::of(bg, StyleRole::Face));
    auto b = bitmapOf(bitmap);
    if (!b || !b->alive()) return;
    const Size s = b->pixelSize();
    look::bitmap(ps, *b, (options & 64) ? bounds() : Rect{0, 0, s.w, s.h});
}

KAD_REGISTER(XbpIWindow, "XbpIWindow") {
    c.parents<XbpWindow>()
        .member("scrollBars", &XbpIWindow::scrollBars)
        .member("bitmap", &XbpIWindow::bitmap)
        .member("options", &XbpIWindow::options);
}

}  // namespace kad
