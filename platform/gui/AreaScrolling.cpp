// The drawing area's scroll bars: where the children lie, the bars' ranges and
// thumbs, and moving the children as the bars scroll.
#include "platform/gui/AreaScrolling.h"

#include <algorithm>
#include <map>

#include "platform/gui/GuiLock.h"
#include "platform/gui/Look.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"

namespace kad {

namespace {
// The bars' thickness and an arrow click's step, at 96 dpi.
constexpr int kBar = 16;
constexpr int kStep = 16;

// A bar's range {low, high}: a pair of numbers as a point is.
Value range(int low, int high) { return pointValue({low, high}); }
}  // namespace

// What the area's scrolling keeps: its bars and how far its children have
// been scrolled (to the left, and up). Kept beside the area, which has no
// room of its own for it, and dropped with it.
struct AreaScrolling::State {
    std::weak_ptr<XbpIWindow> area;
    std::weak_ptr<XbpScrollBar> bars[2];
    Point scrolled;
    bool arranging = false;
};

namespace {
bool isBar(const AreaScrolling::State& st, const std::shared_ptr<XbpWindow>& w);
bool shown(const AreaScrolling::State& st, int bar);
}  // namespace

AreaScrolling::State& AreaScrolling::stateOf(const XbpIWindow& area) {
    requireGuiLock();
    static auto* states = new std::map<const XbpIWindow*, State>;
    // An area gone leaves its entry behind; a new area at the same address starts anew.
    for (auto it = states->begin(); it != states->end();)
        it = it->second.area.expired() ? states->erase(it) : std::next(it);
    State& st = (*states)[&area];
    if (st.area.expired()) {
        st = State{};
        st.area = std::const_pointer_cast<XbpIWindow>(std::dynamic_pointer_cast<const XbpIWindow>(area.shared_from_this()));
    }
    return st;
}

namespace {
bool isBar(const AreaScrolling::State& st, const std::shared_ptr<XbpWindow>& w) {
    return w == st.bars[0].lock() || w == st.bars[1].lock();
}
bool shown(const AreaScrolling::State& st, int bar) {
    auto b = st.bars[bar].lock();
    return b && b->isVisible();
}
}  // namespace

std::shared_ptr<XbpScrollBar> AreaScrolling::horizontalBar(const XbpIWindow& area) { return stateOf(area).bars[0].lock(); }
std::shared_ptr<XbpScrollBar> AreaScrolling::verticalBar(const XbpIWindow& area) { return stateOf(area).bars[1].lock(); }

std::shared_ptr<XbpScrollBar> AreaScrolling::barFor(XbpIWindow& area, State& st, int bar) {
    if (auto b = st.bars[bar].lock()) return b;
    auto b = std::make_shared<XbpScrollBar>();
    b->type = bar == 0 ? 1 : 2;
    std::weak_ptr<XbpIWindow> weak = area.selfAs<XbpIWindow>();
    b->scrollSlot = Value(makeBlock([weak, bar](Args& a) -> Value {
        auto me = weak.lock();
        const Value mp1 = a.empty() ? Value() : a[0];
        if (me && mp1.isArray())
            scrollTo(*me, bar, static_cast<int>(mp1.asArray()->get(1).toNumber(0)) * look::scaled(kStep));
        return {};
    }));
    st.bars[bar] = b;
    Args ba{objectValue(area.selfAs<XbpWindow>()), Value(), pointValue({0, 0}), sizeValue({1, 1})};
    b->init(ba);
    b->visible = false;
    b->create();
    return b;
}

// The children's extent before any scrolling, the area's own rectangle in it.
AreaScrolling::Extent AreaScrolling::contentExtent(XbpIWindow& area, const State& st) {
    const Size size = area.size();
    Extent e{0, 0, size.w, size.h};
    for (auto& c : area.children()) {
        auto w = std::dynamic_pointer_cast<XbpWindow>(c);
        if (!w || isBar(st, w) || !w->isVisible()) continue;
        const Point p = w->pos();
        const Size s = w->size();
        e.left = std::min(e.left, p.x + st.scrolled.x);
        e.bottom = std::min(e.bottom, p.y - st.scrolled.y);
        e.right = std::max(e.right, p.x + s.w + st.scrolled.x);
        e.top = std::max(e.top, p.y + s.h - st.scrolled.y);
        e.childRight = std::max(e.childRight, p.x + s.w);
        e.childBottom = std::min(e.childBottom, p.y);
    }
    return e;
}

void AreaScrolling::moveChildren(XbpIWindow& area, const State& st, Point by) {
    if (by.x == 0 && by.y == 0) return;
    for (auto& c : area.children()) {
        auto w = std::dynamic_pointer_cast<XbpWindow>(c);
        if (!w || isBar(st, w)) continue;
        const Point p = w->pos();
        w->setPos({p.x + by.x, p.y + by.y});
    }
    area.invalidateRect();
}

void AreaScrolling::arrange(XbpIWindow& area) {
    State& st = stateOf(area);
    if (st.arranging || !area.alive() || area.scrollBars == 0) return;
    const Size size = area.size();
    st.arranging = true;
    const int thick = look::scaled(kBar);
    const int step = look::scaled(kStep);
    const Extent e = contentExtent(area, st);
    // One bar takes room from the other's direction.
    bool across = (area.scrollBars & 1) && (e.left < 0 || e.right > size.w);
    bool down = (area.scrollBars & 2) && (e.bottom < 0 || e.top > size.h);
    if (down && !across && (area.scrollBars & 1)) across = e.childRight > size.w - thick;
    if (across && !down && (area.scrollBars & 2)) down = e.childBottom < thick;
    const View v = viewFor(area, across, down);
    const int rangeX = across ? std::max(0, e.right - e.left - v.w) : 0;
    const int rangeY = down ? std::max(0, e.top - std::min(e.bottom, v.bottom) - v.h) : 0;
    // A view past the content's end (the area grew, a child went) comes back to it.
    const int offX = across ? std::clamp(st.scrolled.x, e.left, e.left + rangeX) : 0;
    const int offY = down ? std::clamp(st.scrolled.y, size.h - e.top, size.h - e.top + rangeY) : 0;
    moveChildren(area, st, {st.scrolled.x - offX, offY - st.scrolled.y});
    st.scrolled = {offX, offY};
    auto units = [step](int px) { return (px + step - 1) / step; };
    if (across) {
        auto b = barFor(area, st, 0);
        b->setPosAndSize({0, 0}, {v.w, thick});
        b->setRange(range(0, units(rangeX)));
        b->setScrollBoxSize(Value(std::max(1, units(v.w))));
        b->setData(Value(units(offX - e.left)));
        b->toFront();
        if (!b->isVisible()) b->show();
    } else if (shown(st, 0)) {
        st.bars[0].lock()->hide();
    }
    if (down) {
        auto b = barFor(area, st, 1);
        b->setPosAndSize({size.w - thick, v.bottom}, {thick, v.h});
        b->setRange(range(0, units(rangeY)));
        b->setScrollBoxSize(Value(std::max(1, units(v.h))));
        b->setData(Value(units(offY - (size.h - e.top))));
        b->toFront();
        if (!b->isVisible()) b->show();
    } else if (shown(st, 1)) {
        st.bars[1].lock()->hide();
    }
    st.arranging = false;
}

AreaScrolling::View AreaScrolling::viewFor(const XbpIWindow& area, bool across, bool down) {
    const Size size = area.size();
    const int thick = look::scaled(kBar);
    const int bottom = across ? thick : 0;
    return {std::max(1, size.w - (down ? thick : 0)), bottom, std::max(1, size.h - bottom)};
}

void AreaScrolling::scrollTo(XbpIWindow& area, int bar, int offset) {
    State& st = stateOf(area);
    if (!area.alive() || st.arranging) return;
    const Size size = area.size();
    const bool across = shown(st, 0);
    const bool down = shown(st, 1);
    const Extent e = contentExtent(area, st);
    const View v = viewFor(area, across, down);
    st.arranging = true;
    if (bar == 0) {
        const int range = std::max(0, e.right - e.left - v.w);
        const int to = e.left + std::clamp(offset, 0, range);
        moveChildren(area, st, {st.scrolled.x - to, 0});
        st.scrolled.x = to;
    } else {
        const int range = std::max(0, e.top - std::min(e.bottom, v.bottom) - v.h);
        const int to = size.h - e.top + std::clamp(offset, 0, range);
        moveChildren(area, st, {0, to - st.scrolled.y});
        st.scrolled.y = to;
    }
    st.arranging = false;
    arrange(area);
}

}  // namespace kad
