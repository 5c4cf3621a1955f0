// The splitter bar. The bar's own geometry is the part's, in device pixels
// (the scalable bar converts only what callers give and read by name); the
// neighbours are asked and moved by name, in whatever units they keep. Only the first element of each neighbour list limits the
// move and gives the new extent on the moving axis; every element is resized.
//
// In live mode the minimum x of 100 may move the bar through SetPos, which
// itself adjusts the neighbours; the adjustment that asked for it then stops,
// so the neighbours move once and the callback runs once.
#include "controls/XbpSplitbar.h"

#include <cmath>

#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "scaling/ScalableRegistration.h"

namespace kad {

namespace {

constexpr int kSystemPointer = 2;
constexpr int kPointerWestEast = 8;
constexpr int kPointerNorthSouth = 9;
constexpr double kMinimumX = 100;

// The index is 1-based: 1 is x or width, 2 is y or height. Anything that is not an array reads as
// 0.
double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// Changes one element of the caller's array, as the clamps and corrections do.
void put(const Value& pair, std::size_t i, double v) {
    // i is 1-based and must be at least 1. A value that is not an array, or an array too short, is
    // left as it is.
    if (!pair.isArray() || pair.asArray()->size() < i) return;
    pair.asArray()->items()[i - 1] = Value(v);
}

// put writes into the array it is given, so a pair that belongs to someone else is copied before
// it is changed.
Value copyOf(const Value& pair) {
    if (!pair.isArray()) return pair;
    return Value(makeArray(pair.asArray()->items()));
}

// Needs a normalised list with at least one element; AdjustClients and setPos check the size
// before they call it.
const Value& first(const Value& neighbours) { return neighbours.asArray()->items().front(); }

const std::vector<Value>& each(const Value& neighbours) { return neighbours.asArray()->items(); }

}  // namespace

// An empty value stays empty and an array stays the same array, so repeating the call does no
// harm. It must run before asArray, because the host may assign a single control at any time.
void XbpSplitbar::normalise(Value& neighbours) {
    if (neighbours.isEmpty() || neighbours.isArray()) return;
    neighbours = Value(makeArray({neighbours}));
}

// Moves the neighbours by the distance from aStartPos to aPos, so aStartPos must still hold the
// bar's place from before the move: setPos stores it in live mode, lbDown in tracking mode.
// Corrections are written into aPos, which the caller reads afterwards.
Value XbpSplitbar::AdjustClients(const Value& aPos) {
    if (!hasNeighbours()) return Value(self());
    const Value me(self());
    // An x of 40 becomes 100. In tracking mode setPos moves only the bar, so the code goes on to
    // the neighbours below.
    if (at(aPos, 1) < kMinimumX) {
        put(aPos, 1, kMinimumX);
        setPos(aPos);
        if (Liveredraw) return me;  // SetPos has adjusted the neighbours already
    }
    normalise(Predecessor);
    normalise(Successor);
    if (Predecessor.asArray()->size() == 0 || Successor.asArray()->size() == 0) return me;
    // k is the axis the bar travels along, 1 for a vertical bar and 2 for a horizontal one; cross
    // is the other one, on which the neighbours keep their own extent.
    const std::size_t k = horizontal() ? 2 : 1;
    const std::size_t cross = horizontal() ? 1 : 2;
    double delta = at(aPos, k) - at(aStartPos, k);
    // Both sizes are read before anything is resized; the loops below count from these old
    // extents.
    const Value ps = send(first(Predecessor), "currentSize");
    const Value ss = send(first(Successor), "currentSize");
    // No neighbour extent may fall below zero. With a start of 200 and first widths of 200 and
    // 300, a target of 550 gives a delta of 350, cut to 300, and aPos becomes 500, so the bar
    // stops where the neighbours do.
    if (delta < 0 && -delta > at(ps, k)) delta = -at(ps, k);
    if (delta > 0 && delta > at(ss, k)) delta = at(ss, k);
    put(aPos, k, at(aStartPos, k) + delta);

    // The new extent comes from the first predecessor: if it is 200 wide and delta is 30, a second
    // one that was 150 wide also becomes 230.
    for (const Value& p : each(Predecessor)) {
        const Value own = send(p, "currentSize");
        Value size = pairOf(0, 0);
        put(size, cross, at(own, cross));
        put(size, k, at(ps, k) + delta);
        send(p, "setSize", size);
    }
    // A successor's near edge moves with the bar while the first one's far edge stays put: x 208
    // and width 300 with a delta of 30 become 238 and 270, which still end at 508.
    for (const Value& s : each(Successor)) {
        const Value pos = copyOf(send(s, "currentPos"));
        const Value own = send(s, "currentSize");
        put(pos, k, at(pos, k) + delta);
        Value size = pairOf(0, 0);
        put(size, cross, at(own, cross));
        put(size, k, at(ss, k) - delta);
        send(s, "setPosAndSize", pos, size, Value(false));
        Redraw(s);
        const Value parent = send(s, "setParent");
        if (parent.isObject()) send(parent, "invalidateRect");
    }
    // Runs once the neighbours are placed. When setPos is the caller the bar itself has not moved
    // yet, so a handler must take the new position from aPos, not from currentPos.
    send(me, "SplitterMoved", aPos, Value());
    if (!SplitterMovedBlock.isEmpty()) Eval(SplitterMovedBlock, aPos, Value(), me);
    return me;
}

// Fills a missing neighbour list from the parent's child order; a list the host has set is kept.
Value XbpSplitbar::Calibrate() {
    const Value me(self());
    const Value parent = send(me, "setParent");
    const Value list = parent.isObject() ? send(parent, "childList") : Value();
    if (list.isArray()) {
        const auto& children = list.asArray()->items();
        // n is the bar's 1-based place, 0 while not found. For children A, bar, B it is 2, so
        // children[0] becomes the predecessor and children[2] the successor. A bar at either end
        // gets no neighbour on that side.
        std::size_t n = 0;
        for (std::size_t i = 0; i < children.size() && n == 0; ++i)
            if (children[i].isObject() && children[i].asObject().get() == this) n = i + 1;
        if (n > 1 && Predecessor.isEmpty()) Predecessor = Value(makeArray({children[n - 2]}));
        if (n > 0 && n < children.size() && Successor.isEmpty()) Successor = Value(makeArray({children[n]}));
    }
    normalise(Predecessor);
    normalise(Successor);
    return me;
}

Value XbpSplitbar::init(Args& a) {
    XbpStatic::init(a);
    aSize = pairOf(0, 0);
    if (arg(a, 3).isArray()) aSize = copyOf(arg(a, 3));
    return Value(self());
}

Value XbpSplitbar::create(Args& a) {
    // The copy keeps the fixed thickness of 8, put in on the next line, out of the caller's own
    // array.
    if (arg(a, 3).isArray()) aSize = copyOf(arg(a, 3));
    put(aSize, horizontal() ? 2 : 1, 8);
    XbpStatic::create(a);
    setPointer(Value(), Value(horizontal() ? kPointerNorthSouth : kPointerWestEast), Value(kSystemPointer));
    return Value(self());
}

void XbpSplitbar::lbDown(const Value& pos, const Value& mp2) {
    const Value me(self());
    if (Successor.isEmpty() || Predecessor.isEmpty()) Calibrate();
    normalise(Predecessor);
    normalise(Successor);
    // Drag state is set only when the capture is granted. Otherwise lHasCapture stays false, and
    // motion and endDrag do nothing.
    if (send(me, "captureMouse", Value(true)).toLogical(false)) {
        lHasCapture = true;
        toFront();
        // Left empty so that the first motion supplies the reference point.
        aStartMousePos = Value();
        aStartPos = currentPos();
        const std::optional<Colour> previous = setColorBG(Colour{kDragColour});
        // Without a known previous colour the grey is stored, so endDrag has a number to restore.
        ColorBG = previous ? Value(previous->number) : Value(clr::SysGrey);
    }
    XbpStatic::lbDown(pos, mp2);
}

void XbpSplitbar::motion(const Value& pos, const Value&) {
    if (!lHasCapture) return;
    const Value me(self());
    if (aStartMousePos.isEmpty()) aStartMousePos = copyOf(pos);
    // The capture is off while setPos resizes the neighbours and runs the callback, and is taken
    // again afterwards. lHasCapture stays true throughout, so the drag goes on.
    if (Liveredraw) send(me, "captureMouse", Value(false));
    const Value now = currentPos();
    // pos is relative to the bar, which moves along, so the offset from the reference point is
    // added to the current position: a bar at 200, a reference of 3 and a pointer at 10 give 207.
    // The cross axis stays unchanged.
    const Value next = horizontal() ? pairOf(at(now, 1), at(now, 2) + at(pos, 2) - at(aStartMousePos, 2))
                                    : pairOf(at(now, 1) + at(pos, 1) - at(aStartMousePos, 1), at(now, 2));
    setPos(next);
    if (Liveredraw) send(me, "captureMouse", Value(true));
}

Value XbpSplitbar::endDrag() {
    const Value me(self());
    // A release and a click may both arrive for one drag; the second finds the flag cleared and
    // stops here.
    if (!lHasCapture) return me;
    // In tracking mode aStartPos still dates from lbDown, so this one call covers the whole drag.
    if (!Liveredraw) AdjustClients(copyOf(currentPos()));
    send(me, "captureMouse", Value(false));
    lHasCapture = false;
    aStartMousePos = Value();
    if (ColorBG.isNumber()) setColorBG(Colour{static_cast<int64_t>(ColorBG.asNumber())});
    return me;
}

void XbpSplitbar::lbUp(const Value&, const Value&) { endDrag(); }
void XbpSplitbar::lbClick(const Value&, const Value&) { endDrag(); }
void XbpSplitbar::lbDblClick(const Value&, const Value&) { endDrag(); }

Value XbpSplitbar::setPos(const Value& aPos, const Value& lPaint) {
    const bool paint = lPaint.isNil() ? true : lPaint.toLogical(true);
    // Without neighbours on both sides the move is not limited.
    if (!hasNeighbours()) return Value(XbpStatic::setPos(pointOf(aPos, pos()), paint));
    normalise(Predecessor);
    normalise(Successor);
    if (Predecessor.asArray()->size() == 0 || Successor.asArray()->size() == 0)
        return Value(XbpStatic::setPos(pointOf(aPos, pos()), paint));
    const Value p = send(first(Predecessor), "currentPos");
    const Value s = send(first(Successor), "currentPos");
    const Value sz = send(first(Successor), "currentSize");
    const Value b = currentSize();
    // The bar stays between the near edge of the first predecessor and the far edge of the first
    // successor, on both axes. With a successor at 208, 300 wide, and a bar of 8, x goes up to
    // 500. The far limit is applied last and wins if the two conflict.
    if (at(aPos, 1) < at(p, 1)) put(aPos, 1, at(p, 1));
    if (at(aPos, 2) < at(p, 2)) put(aPos, 2, at(p, 2));
    if (at(aPos, 1) + at(b, 1) > at(s, 1) + at(sz, 1)) put(aPos, 1, at(s, 1) + at(sz, 1) - at(b, 1));
    if (at(aPos, 2) + at(b, 2) > at(s, 2) + at(sz, 2)) put(aPos, 2, at(s, 2) + at(sz, 2) - at(b, 2));
    if (Liveredraw) {
        // Refreshed at each step, so the delta covers this step alone; an older start would count
        // earlier steps again.
        aStartPos = currentPos();
        AdjustClients(aPos);
    }
    // aPos is read only now, after AdjustClients may have corrected it.
    return Value(XbpStatic::setPos(pointOf(aPos, pos()), paint));
}

Value XbpSplitbar::SplitterMoved(const Value&, const Value&) { return Value(self()); }

// Walks the whole child tree and also switches clipChildren on for the controls it visits; the
// setting stays on afterwards.
void XbpSplitbar::Redraw(const Value& xbp) {
    if (!xbp.isObject()) return;
    send(xbp, "invalidateRect");
    set(xbp, "clipChildren", Value(true));
    const Value children = send(xbp, "childList");
    if (!children.isArray()) return;
    for (const Value& child : children.asArray()->items()) Redraw(child);
}

KAD_REGISTER(XbpSplitbar, "XbpSplitbar") {
    using S = XbpSplitbar;
    // create and setPos are overloaded through the using-declarations, so they need a lambda or a
    // cast to pick one. The three button-end names go straight to endDrag.
    c.parents<XbpStatic>()
        .member("aSize", &S::aSize, Vis::Protected)
        .member("lHasCapture", &S::lHasCapture, Vis::Protected)
        .member("ColorBG", &S::ColorBG, Vis::Protected)
        .member("aStartMousePos", &S::aStartMousePos, Vis::Protected)
        .member("aStartPos", &S::aStartPos, Vis::Protected)
        .member("Predecessor", &S::Predecessor)
        .member("Successor", &S::Successor)
        .member("Orientation", &S::Orientation)
        .member("Liveredraw", &S::Liveredraw)
        .member("SplitterMoved", &S::SplitterMovedBlock)
        .method("AdjustClients", &S::AdjustClients, Vis::Protected)
        .method("Calibrate", &S::Calibrate, Vis::Protected)
        .method("init", &S::init)
        .method("create", [](S& s, Args& a) { return s.create(a); })
        .method("LbDown", [](S& s, Args& a) { s.lbDown(arg(a, 0), arg(a, 1)); return Value(s.self()); })
        .method("LbUp", [](S& s, Args&) { return s.endDrag(); })
        .method("LbDblClick", [](S& s, Args&) { return s.endDrag(); })
        .method("LbClick", [](S& s, Args&) { return s.endDrag(); })
        .method("Motion", [](S& s, Args& a) { s.motion(arg(a, 0), arg(a, 1)); return Value(s.self()); })
        .method("SetPos", static_cast<Value (S::*)(const Value&, const Value&)>(&S::setPos))
        .method("SplitterMoved", &S::SplitterMoved);
}

}  // namespace kad

KAD_SCALABLE_REGISTER(XbpSplitbar, "XbpSplitBarScalable")
