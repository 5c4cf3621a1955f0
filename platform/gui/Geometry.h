// Points, sizes and rectangles in device pixels, origin bottom-left and y growing
// upward, their array forms {x, y}, {w, h} and {left, bottom, right, top}, and
// their ValueTraits, so typed methods take them by name (NIL is the empty
// value; anything but such an array is a type error).
#pragma once

#include "platform/runtime/Convert.h"
#include "platform/runtime/Value.h"

namespace kad {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int w = 0;
    int h = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= bottom && p.y < top; }
    bool empty() const { return right <= left || top <= bottom; }
};

Rect unite(const Rect& a, const Rect& b);

// The array forms; an argument that is not such an array gives the fallback.
Point pointOf(const Value& v, Point fallback = {});
Size sizeOf(const Value& v, Size fallback = {});
Rect rectOf(const Value& v, Rect fallback = {});
bool isPointValue(const Value& v);

Value pointValue(Point p);
Value sizeValue(Size s);
Value rectValue(const Rect& r);
bool isRectValue(const Value& v);

template <>
struct ValueTraits<Point> {
    static Point from(const Value& v);
    static Value to(Point p) { return pointValue(p); }
};

template <>
struct ValueTraits<Size> {
    static Size from(const Value& v);
    static Value to(Size s) { return sizeValue(s); }
};

template <>
struct ValueTraits<Rect> {
    static Rect from(const Value& v);
    static Value to(const Rect& r) { return rectValue(r); }
};

}  // namespace kad
