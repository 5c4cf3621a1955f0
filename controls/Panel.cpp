// Panel: moves and resizes are made without repainting while the container's
// drawing is suspended, and the container is repainted once, at the end of
// scrollArea. A notification at the position already placed costs one
// comparison.
#include "controls/Panel.h"

#include <algorithm>

#include "outside/sibling/NumberFunctions.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "scaling/XbpScrollBarScalable.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

// Positions and sizes are pairs counted from 1: x or width first, y or height second. Anything but
// an array counts as 0.
double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

bool movesContent(const Value& notification) {
    const int command = static_cast<int>(nth(notification, 2));
    return command == XbpScrollBar::Track || command == XbpScrollBar::EndTrack || command == XbpScrollBar::EndScroll;
}

}  // namespace

// The container comes first because the bar and the panel's own control are both its children. The
// panel gets no position or size here: its size comes from arrange and its position from
// scrollArea.
Value Panel::init(Args& a) {
    const Value size = arg(a, 2);
    const double w = nth(size, 1);
    const double h = nth(size, 2);
    auto container = std::make_shared<XbpStaticScalable>();
    Args outer{arg(a, 0), Value(), arg(a, 1), size};
    container->init(outer);
    container->create();
    oContainer = Value(container);

    auto bar = std::make_shared<XbpScrollBarScalable>();
    Args inBar{oContainer, Value(), pairOf(w - kBarWidth, 0), pairOf(kBarWidth, h)};
    bar->init(inBar);
    bar->type = 2;
    // The panel holds the bar in oScroll and the bar holds this block, so a strong reference would
    // close a cycle that keeps both alive.
    const std::weak_ptr<Object> me = self();
    bar->scrollSlot = Value(makeBlock([me](Args& n) {
        const auto panel = me.lock();
        if (panel && movesContent(arg(n, 0))) send(Value(panel), "scrollArea");
        return Value();
    }));
    bar->create();
    // The first arrange places the content for the bar's position: start the
    // thumb where nScroll says the content is, at the top, whatever position
    // the bar's default range starts from.
    bar->setData(Value(1));
    oScroll = Value(bar);

    Args content{oContainer};
    XbpStaticScalable::init(content);
    Args none;
    XbpStaticScalable::create(none);
    return Value(self());
}

// The content is as tall as the highest top edge among the children plus kMargin: children at y 0
// with height 100 and at y 400 with height 25 give 425 + 10 = 435. With no children it is 10.
Value Panel::arrange() {
    double highest = 0;
    const Value children = childList();
    for (const Value& child : children.asArray()->items())
        highest = std::max(highest, nth(send(child, "currentPos"), 2) + nth(send(child, "currentSize"), 2));
    const double w = nth(send(oContainer, "currentSize"), 1);
    // The base version is named because the panel's own setSize ends in arrange and would recurse
    // without end.
    XbpStaticScalable::setSize(pairOf(w - kBarWidth, highest + kMargin), Value(false));
    // Forced, since the content height may have changed while the bar's position has not.
    scrollArea(Value(true));
    return Value(self());
}

Value Panel::scrollArea(const Value& lForce) {
    const double p = send(oScroll, "getData").toNumber(1);
    if (!lForce.toLogical(false) && p == nScroll) return Value(0);
    const std::vector<Value> children = send(oContainer, "childList").asArray()->items();
    const double h = nth(send(oContainer, "currentSize"), 2);
    send(oContainer, "lockUpdate", Value(true));
    double s = 0;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (isDerivedFrom(*it, Value("XbpScrollBar"))) continue;
        const double childH = nth(send(*it, "currentSize"), 2);
        const double x = nth(send(*it, "currentPos"), 1);
        // At p = 1 the child's top meets the visible top; each further position lifts it by kStep.
        // With h = 300 and childH = 435, p = 1 gives y = -135 and p = 3 gives -75.
        send(*it, "setPos", pairOf(x, h - childH + (p - 1) * kStep), Value(false));
        s += childH;
    }
    send(oScroll, s <= h ? "hide" : "show");
    send(oScroll, "setRange", pairOf(1, ZaokraglijWGore((s - h) / kStep, 0)));
    send(oScroll, "setScrollBoxSize", Value(ZaokraglijWGore(h / kStep, 0)));
    send(oContainer, "lockUpdate", Value(false));
    send(oContainer, "invalidateRect");
    nScroll = p;
    return Value(s);
}

Value Panel::setSize(const Value& size, const Value&) {
    const double w = nth(size, 1);
    const double h = nth(size, 2);
    // arrange takes the width from the container, so the container must have its new size first.
    // For w = 400 the bar lands at x = 384 and the content becomes 384 wide.
    send(oContainer, "setSize", pairOf(w, h), Value(false));
    send(oScroll, "setPosAndSize", pairOf(w - kBarWidth, 0), pairOf(kBarWidth, h), Value(false));
    return arrange();
}

KAD_REGISTER(Panel, "Panel") {
    using P = Panel;
    c.parents<XbpStaticScalable>()
        .member("oContainer", &P::oContainer, Vis::Hidden)
        .member("oScroll", &P::oScroll, Vis::Hidden)
        .member("nScroll", &P::nScroll, Vis::Hidden)
        .method("init", &P::init)
        .method("arrange", &P::arrange)
        .method("scrollArea", &P::scrollArea)
        .method("setSize", &P::setSize);
}

}  // namespace kad
