// Conversions between the geometry structs and the runtime's arrays. Numbers are
// rounded to whole device pixels; the *Of forms fall back and never raise, the
// ValueTraits (typed arguments by name) raise a type error for a wrong kind.
#include "platform/gui/Geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Array.h"

namespace kad {

namespace {

// Reads numbers out of runtime arrays, whose elements count from 1, and builds points, sizes and
// rectangles from them. Every element goes through numberAt, which refuses non-numbers, NaN,
// infinities and magnitudes above 1e9, so the rounded result fits an int. The is...Value tests use
// the same reading, and the ValueTraits run them first so that a bad array raises instead of
// falling back.
bool numberAt(const Array& a, std::size_t i, int& out) {
    const Value v = a.get(i);
    if (!v.isNumber()) return false;
    const double d = v.asNumber();
    if (!std::isfinite(d) || std::fabs(d) > 1e9) return false;
    out = static_cast<int>(std::lround(d));
    return true;
}

}  // namespace

Rect unite(const Rect& a, const Rect& b) {
    // An empty rectangle adds nothing, wherever it lies; otherwise a default one would stretch the
    // result to the origin.
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right), std::max(a.top, b.top)};
}

bool isPointValue(const Value& v) {
    if (!v.isArray() || v.asArray()->size() < 2) return false;
    int x = 0, y = 0;
    return numberAt(*v.asArray(), 1, x) && numberAt(*v.asArray(), 2, y);
}

Point pointOf(const Value& v, Point fallback) {
    if (!v.isArray()) return fallback;
    Point p = fallback;
    const Array& a = *v.asArray();
    // All or nothing: p.x may already be overwritten when the second element fails, so the
    // fallback is returned and not p.
    if (!numberAt(a, 1, p.x) || !numberAt(a, 2, p.y)) return fallback;
    return p;
}

Size sizeOf(const Value& v, Size fallback) {
    const Point p = pointOf(v, {fallback.w, fallback.h});
    // Negative extents become 0, in the fallback too: {-5, 20} gives 0 by 20.
    return {std::max(0, p.x), std::max(0, p.y)};
}

Rect rectOf(const Value& v, Rect fallback) {
    if (!v.isArray()) return fallback;
    Rect r;
    const Array& a = *v.asArray();
    if (!numberAt(a, 1, r.left) || !numberAt(a, 2, r.bottom) || !numberAt(a, 3, r.right) || !numberAt(a, 4, r.top))
        return fallback;
    return r;
}

bool isRectValue(const Value& v) {
    if (!v.isArray() || v.asArray()->size() < 4) return false;
    Rect r;
    // Converts twice with different fallbacks. A bad element yields {0, 0, 0, 0} against {1, 1, 0,
    // 0}, so the results agree only if the array itself was read.
    return rectOf(v, r) == rectOf(v, {1, 1, 0, 0});
}

Point ValueTraits<Point>::from(const Value& v) {
    if (v.isNil()) return {};
    if (!isPointValue(v)) raiseArgumentType(v, "A");
    return pointOf(v);
}

Size ValueTraits<Size>::from(const Value& v) {
    if (v.isNil()) return {};
    if (!isPointValue(v)) raiseArgumentType(v, "A");
    return sizeOf(v);
}

Rect ValueTraits<Rect>::from(const Value& v) {
    if (v.isNil()) return {};
    if (!isRectValue(v)) raiseArgumentType(v, "A");
    return rectOf(v);
}

Value pointValue(Point p) { return Value(makeArray({p.x, p.y})); }
Value sizeValue(Size s) { return Value(makeArray({s.w, s.h})); }
Value rectValue(const Rect& r) { return Value(makeArray({r.left, r.bottom, r.right, r.top})); }

}  // namespace kad
