// The look steps; see Look.h. Each records one operation flagged as look with
// its ink, so the attributes the system's own drawing set never colour a look.
#include "platform/gui/Look.h"

#include <algorithm>

#include "platform/gui/Colors.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpPresSpace.h"

namespace kad {

// Turns drawing steps into DrawOp records on a presentation space. Each shape or text step builds
// its operation through the small helpers, which set the look flag and the ink, adds its own
// fields and passes it to record; a bitmap draws itself into the space instead. Colours come in as
// inks, and a value that is no number or is the transparent colour yields the caller's fallback.
// The y axis points up, and steps are recorded in call order, so a background has to come before
// what lies on it.
Ink Ink::of(const Value& colour, const Ink& fallback) {
    if (!colour.isNumber() || colour.asNumber() == clr::SysTransparent) return fallback;
    Ink ink;
    ink.colour = colour;
    return ink;
}

namespace look {

namespace {

DrawOp op(DrawKind kind, PointList points, const Ink& ink) {
    DrawOp o;
    o.kind = kind;
    o.points = std::move(points);
    o.ink = ink;
    o.look = true;
    return o;
}

// The far corner is inclusive here, while a Rect ends one past its last pixel: {0, 0, 10, 5} gives
// the points (0, 0) and (9, 4). fill is 2 for a filled box and 1 for an outline.
DrawOp box(const Rect& r, int fill, const Ink& ink) {
    DrawOp o = op(DrawKind::Box, {{r.left, r.bottom}, {r.right - 1, r.top - 1}}, ink);
    o.fill = fill;
    return o;
}

// Unlike box, this keeps the far corner as it is, and the fill field carries the text-box flags.
DrawOp caption(const Rect& r, const std::string& s, const FontDesc& font, const Ink& ink, int flags) {
    DrawOp o = op(DrawKind::CaptionStr, {{r.left, r.bottom}, {r.right, r.top}}, ink);
    o.text = s;
    o.fill = flags;
    o.font = font;
    return o;
}

}  // namespace

// The division rounds down: 3 at 144 dpi gives 4. The floor of 1 keeps thin lines visible, and it
// also turns 0 into 1.
int scaled(int px) { return std::max(1, px * Screen::dpi() / 96); }

// The edges are not clamped, so a rectangle narrower than twice `by` comes back with its sides
// crossed.
Rect inset(const Rect& r, int by) { return {r.left + by, r.bottom + by, r.right - by, r.top - by}; }

bool transparent(const Value& colour) { return colour.isNumber() && colour.asNumber() == clr::SysTransparent; }

std::string maskOf(const std::string& text) { return std::string(text.size(), '*'); }

void fill(XbpPresSpace& ps, const Rect& r, const Ink& ink) {
    if (!r.empty()) ps.record(box(r, 2, ink));
}

void frame(XbpPresSpace& ps, const Rect& r, const Ink& ink, int width) {
    if (r.empty()) return;
    DrawOp o = box(r, 1, ink);
    o.width = width;
    ps.record(std::move(o));
}

void line(XbpPresSpace& ps, Point from, Point to, const Ink& ink, int width) {
    DrawOp o = op(DrawKind::Line, {from, to}, ink);
    o.width = width;
    ps.record(std::move(o));
}

void triangle(XbpPresSpace& ps, Point a, Point b, Point c, const Ink& ink) {
    ps.record(op(DrawKind::Triangle, {a, b, c}, ink));
}

void arrow(XbpPresSpace& ps, const Rect& r, Direction d, const Ink& ink) {
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.bottom + r.top) / 2;
    // A quarter of the shorter side, at least 2. In {0, 0, 16, 16} the centre is (8, 8) and half
    // is 4, so Up has its base from (4, 6) to (12, 6) and its tip at (8, 11).
    const int half = std::max(2, std::min(r.right - r.left, r.top - r.bottom) / 4);
    switch (d) {
        case Direction::Up:
            triangle(ps, {cx - half, cy - half / 2}, {cx + half, cy - half / 2}, {cx, cy + half / 2 + 1}, ink);
            return;
        case Direction::Down:
            triangle(ps, {cx - half, cy + half / 2}, {cx + half, cy + half / 2}, {cx, cy - half / 2 - 1}, ink);
            return;
        case Direction::Left:
            triangle(ps, {cx + half / 2, cy - half}, {cx + half / 2, cy + half}, {cx - half / 2 - 1, cy}, ink);
            return;
        case Direction::Right:
            triangle(ps, {cx - half / 2, cy - half}, {cx - half / 2, cy + half}, {cx + half / 2 + 1, cy}, ink);
            return;
    }
}

void button(XbpPresSpace& ps, const Rect& r, bool pressed) {
    // The face goes first, or it would cover the frame.
    fill(ps, r, pressed ? StyleRole::ButtonPressed : StyleRole::Button);
    frame(ps, r, StyleRole::ControlBorder);
}

void text(XbpPresSpace& ps, const Rect& r, const std::string& s, const FontDesc& font, const Ink& ink, int flags) {
    if (!s.empty() && !r.empty()) ps.record(caption(r, s, font, ink, flags));
}

void textUnderlined(XbpPresSpace& ps, const Rect& r, const std::string& s, const FontDesc& font, const Ink& ink,
                    int flags, int underline) {
    if (s.empty() || r.empty()) return;
    DrawOp o = caption(r, s, font, ink, flags);
    // An index outside the text leaves the field at its default, so -1 needs no case of its own.
    if (underline >= 0 && underline < static_cast<int>(s.size())) o.underline = underline;
    ps.record(std::move(o));
}

void textOn(XbpPresSpace& ps, const Rect& r, const std::string& s, const FontDesc& font, const Ink& ink, int flags,
            const Ink& back, int pad) {
    if (s.empty() || r.empty()) return;
    DrawOp o = caption(r, s, font, ink, flags);
    o.back = back;
    o.backPad = pad;
    ps.record(std::move(o));
}

// Takes a length instead of the text, so the characters cannot reach the record.
void masked(XbpPresSpace& ps, const Rect& r, std::size_t length, const FontDesc& font, const Ink& ink, int flags) {
    if (length == 0 || r.empty()) return;
    DrawOp o = caption(r, std::string(length, '*'), font, ink, flags);
    o.masked = true;
    ps.record(std::move(o));
}

void bitmap(XbpPresSpace& ps, XbpBitmap& b, const Rect& target) {
    if (b.alive()) b.drawInto(ps, target, true);
}

// Recorded even for an empty r, so that each clip still pairs with its unclip.
void clip(XbpPresSpace& ps, const Rect& r) {
    DrawOp o = op(DrawKind::ClipRect, {{r.left, r.bottom}, {r.right, r.top}}, {});
    o.clipOn = true;
    ps.record(std::move(o));
}

void unclip(XbpPresSpace& ps) { ps.record(op(DrawKind::ClipRect, {}, {})); }

}  // namespace look
}  // namespace kad
