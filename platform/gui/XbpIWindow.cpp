// The drawing area: its look (the background, a bitmap), its scroll bars and
// its by-name description.
#include "platform/gui/XbpIWindow.h"

#include <algorithm>

#include "platform/gui/Look.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {
// What an arrow click scrolls, in pixels at 96 dpi.
constexpr int kLineStep = 16;

// The box around the counted children, in unscrolled coordinates. While `any` is false the zeros
// mean nothing and must not be read as a box.
struct Extent {
    bool any = false;
    int left = 0;
    int right = 0;
    int bottom = 0;
    int top = 0;
};
}  // namespace

void XbpIWindow::drawLook(XbpPresSpace& ps) {
    const Value bg = colorBG();
    // The background goes first because the bitmap is drawn over it; a transparent colour skips
    // the fill but not the bitmap.
    if (!look::transparent(bg)) look::fill(ps, bounds(), Ink::of(bg, StyleRole::Face));
    auto b = bitmapOf(bitmap);
    if (!b || !b->alive()) return;
    const Size s = b->pixelSize();
    // Unstretched, the bitmap keeps its pixel size and sits in the lower left corner, as y counts
    // upwards.
    look::bitmap(ps, *b, (options & 64) ? bounds() : Rect{0, 0, s.w, s.h});
}

// Compares addresses, so a bar that has not been made yet, being null, matches no part.
bool XbpIWindow::ownsBar(const XbpWindow& part) const { return &part == hBar_.get() || &part == vBar_.get(); }

// In an area of 200 by 100 with both bars 16 thick, the view runs from x 0 to 184 and from y 16 to
// 100. Hidden bars take nothing away.
Rect XbpIWindow::childView() const {
    const Size s = size();
    Rect view{0, 0, s.w, s.h};
    if (vBar_ && vBar_->isVisible()) view.right = vBar_->pos().x;
    if (hBar_ && hBar_->isVisible()) view.bottom = hBar_->pos().y + hBar_->size().h;
    return view;
}

void XbpIWindow::sizeChanged(Size old) {
    XbpWindow::sizeChanged(old);
    childrenChanged();
}

std::shared_ptr<XbpScrollBar> XbpIWindow::makeBar(int type) {
    auto bar = std::make_shared<XbpScrollBar>();
    const Value me(self());
    Args pa{me, me};
    bar->init(pa);
    bar->type = type;
    bar->visible = false;
    // The area owns the bar and the bar owns this block, so a strong reference here would form a
    // cycle that keeps both alive. If the area is gone, the block does nothing.
    std::weak_ptr<Object> weak = self();
    const bool vertical = type == 2;
    bar->scrollSlot = Value(makeBlock([weak, vertical](Args& a) {
        if (auto area = std::dynamic_pointer_cast<XbpIWindow>(weak.lock())) area->barScrolled(vertical, arg(a, 0));
        return Value();
    }));
    bar->create();
    bar->serveThreadOf(*this);
    return bar;
}

void XbpIWindow::moveChildren(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    for (const auto& c : children())
        if (auto w = std::dynamic_pointer_cast<XbpWindow>(c); w && !ownsBar(*w)) {
            const Point p = w->pos();
            w->setPos({p.x + dx, p.y + dy}, false);
        }
    markDirty();
}

void XbpIWindow::scrollTo(int x, int y) {
    // The children move by the difference to the old offsets, so this must come before the new
    // ones are stored. offY_ counts downwards while y counts upwards, hence the opposite signs:
    // going from (0, 0) to (30, 20) moves each child by (-30, +20).
    moveChildren(offX_ - x, y - offY_);
    offX_ = x;
    offY_ = y;
}

void XbpIWindow::placeBar(std::shared_ptr<XbpScrollBar>& bar, int type, bool needed, Point pos, Size size,
                          BarState state) {
    if (!needed) {
        if (bar && bar->isVisible()) {
            bar->hide();
            // The strip the bar covered belongs to the area again and has to be painted.
            markDirty();
        }
        return;
    }
    // A bar is made at its first need and then kept, hidden or shown, for reuse.
    if (!bar) bar = makeBar(type);
    bar->setPosAndSize(pos, size, false);
    bar->setRange(Value(makeArray({state.low, state.high})));
    bar->setScrollBoxSize(Value(state.box));
    bar->setData(Value(state.offset));
    if (!bar->isVisible()) bar->show();
    // Repeated at each fitting, so that the bar stays above the children sharing the area.
    bar->toFront();
}

void XbpIWindow::childrenChanged() {
    // Moving children and placing bars can report changes back to this method; arranging_ stops
    // that from starting a second fitting inside the first.
    if (scrollBars == 0 || arranging_ || !alive() || inDyingTree()) return;
    arranging_ = true;
    // The children's extent as placed, before any scrolling.
    Extent e;
    for (const auto& c : children()) {
        auto w = std::dynamic_pointer_cast<XbpWindow>(c);
        if (!w || ownsBar(*w) || !w->alive() || !w->isVisible()) continue;
        // Takes the scrolling back out: with offsets (30, 20), a child now at (-30, 20) was placed
        // at (0, 0). Without this the ranges would shift with each scroll.
        const Point p{w->pos().x + offX_, w->pos().y - offY_};
        const Size s = w->size();
        if (!e.any) e = {true, p.x, p.x + s.w, p.y, p.y + s.h};
        e.left = std::min(e.left, p.x);
        e.right = std::max(e.right, p.x + s.w);
        e.bottom = std::min(e.bottom, p.y);
        e.top = std::max(e.top, p.y + s.h);
    }
    const int across = Screen::systemMetric(2);  // a vertical bar's width
    const int tall = Screen::systemMetric(3);    // a horizontal bar's height
    bool needH = false;
    bool needV = false;
    int viewW = size_.w;
    int viewBottom = 0;
    // Each bar takes room from the other axis, so one may bring the other.
    for (int round = 0; round < 3; ++round) {
        // Example: area 100 by 100, bars 16 thick, children from x 0 to 90 and y -20 to 100. Round
        // one needs only the vertical bar. Round two has a width of 84, so 90 no longer fits and
        // the horizontal bar comes too. Round three changes nothing. A smaller view can only add a
        // bar, so three rounds settle two bars.
        viewW = std::max(0, size_.w - (needV ? across : 0));
        viewBottom = needH ? std::min(tall, size_.h) : 0;
        needH = (scrollBars & 1) && e.any && (e.left < 0 || e.right > viewW);
        needV = (scrollBars & 2) && e.any && (e.bottom < viewBottom || e.top > size_.h);
    }
    viewW = std::max(0, size_.w - (needV ? across : 0));
    viewBottom = needH ? std::min(tall, size_.h) : 0;
    const int viewH = size_.h - viewBottom;
    // The ranges reach just far enough to show the outermost child. In the example above hHigh is
    // 90 - 84 = 6 and vHigh is 16 + 20 = 36, which lifts the lowest child to the top edge of the
    // horizontal bar. An axis without a bar gets the range 0 to 0, so the clamping below returns
    // its children to where they were placed.
    const int hLow = needH ? std::min(0, e.left) : 0;
    const int hHigh = needH ? std::max(0, e.right - viewW) : 0;
    const int vLow = needV ? std::min(0, size_.h - e.top) : 0;
    const int vHigh = needV ? std::max(0, viewBottom - e.bottom) : 0;
    // A view that has grown brings back what was scrolled away.
    scrollTo(std::clamp(offX_, hLow, hHigh), std::clamp(offY_, vLow, vHigh));
    // The horizontal bar ends where the vertical one begins, and the vertical one stands on top of
    // its height, so with both shown the lower right corner belongs to neither.
    placeBar(hBar_, 1, needH, {0, 0}, {viewW, viewBottom}, {hLow, hHigh, viewW, offX_});
    placeBar(vBar_, 2, needV, {viewW, viewBottom}, {size_.w - viewW, viewH}, {vLow, vHigh, viewH, offY_});
    arranging_ = false;
}

void XbpIWindow::barScrolled(bool vertical, const Value& mp1) {
    auto bar = vertical ? vBar_ : hBar_;
    if (!bar || !alive() || !mp1.isArray()) return;
    const int command = static_cast<int>(mp1.asArray()->get(2).toNumber(0));
    // The bar steps one unit a click; a unit here is a pixel.
    if (command == XbpScrollBar::LineUp || command == XbpScrollBar::LineDown) {
        // The bar has already moved by one, so only the rest of the step is added: 15 when the
        // scaled step is 16.
        const int more = look::scaled(kLineStep) - 1;
        bar->setData(Value(bar->getData() + (command == XbpScrollBar::LineUp ? -more : more)));
    }
    const int wanted = bar->getData();
    // Keeps the moved children from setting off a new fitting halfway through. None is needed,
    // since scrolling doesn't change where the children were placed.
    arranging_ = true;
    scrollTo(vertical ? offX_ : wanted, vertical ? wanted : offY_);
    arranging_ = false;
}

KAD_REGISTER(XbpIWindow, "XbpIWindow") {
    c.parents<XbpWindow>()
        .member("scrollBars", &XbpIWindow::scrollBars)
        .member("bitmap", &XbpIWindow::bitmap)
        .member("options", &XbpIWindow::options);
}

}  // namespace kad
