// Gra* functions: recording on the PS, and their by-name forms, which take the
// PS first and answer false for anything that is not one.
#include "platform/gui/Gra.h"

#include "platform/gui/DrawOp.h"
#include "platform/gui/GuiFunction.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Functions.h"

namespace kad {

namespace {

// Turns each drawing call into a DrawOp and hands it to the presentation space, which records it;
// nothing is painted here. The by-name forms below resolve the PS and the points first, then call
// the C++ forms, so a call with unusable arguments records nothing. Lines share the PS's current
// position: GraLine starts from it by default and moves it, and GraPos reads or sets it.
DrawOp op(DrawKind kind, PointList points = {}) {
    DrawOp o;
    o.kind = kind;
    o.points = std::move(points);
    return o;
}

}  // namespace

void GraBox(XbpPresSpace& ps, Point from, Point to, int fill) {
    DrawOp o = op(DrawKind::Box, {from, to});
    // Any mode outside 1 to 3 is drawn as an outline.
    o.fill = fill >= 1 && fill <= 3 ? fill : 1;
    ps.record(std::move(o));
}

void GraLine(XbpPresSpace& ps, std::optional<Point> from, Point to) {
    requireGuiLock();
    // The start is read before setPosition moves it. Successive calls without a start therefore
    // form a connected line.
    ps.record(op(DrawKind::Line, {from.value_or(ps.position()), to}));
    ps.setPosition(to);
}

void GraStringAt(XbpPresSpace& ps, Point at, const std::string& text) {
    DrawOp o = op(DrawKind::StringAt, {at});
    o.text = text;
    ps.record(std::move(o));
}

void GraCaptionStr(XbpPresSpace& ps, Point from, Point to, const std::string& text, int align) {
    DrawOp o = op(DrawKind::CaptionStr, {from, to});
    o.text = text;
    // The alignment travels in the fill member, so whoever replays a CaptionStr must read it from
    // there and not as a fill mode.
    o.fill = align;
    ps.record(std::move(o));
}

std::array<Point, 4> GraQueryTextBox(const XbpPresSpace& ps, const std::string& text) {
    const TextExtent e = Screen::textMetrics()->measure(text, ps.font(), Screen::dpi());
    // The start point lies on the baseline, so the descent is negative. Width 40, ascent 10 and
    // descent 3 give {0, 10}, {0, -3}, {40, 10}, {40, -3}.
    return {Point{0, e.ascent}, Point{0, -e.descent}, Point{e.width, e.ascent}, Point{e.width, -e.descent}};
}

void GraPathBegin(XbpPresSpace& ps) { ps.record(op(DrawKind::PathBegin)); }
void GraPathEnd(XbpPresSpace& ps) { ps.record(op(DrawKind::PathEnd)); }

void GraPathClip(XbpPresSpace& ps, bool on) {
    DrawOp o = op(DrawKind::PathClip);
    o.clipOn = on;
    ps.record(std::move(o));
}

namespace {

// Keeps a missing point apart from a real {0, 0}, which pointOf alone would return for both.
std::optional<Point> pointArg(const Value& v) {
    if (!isPointValue(v)) return std::nullopt;
    return pointOf(v);
}

}  // namespace

}  // namespace kad

using kad::arg;
using kad::presSpaceOf;
using kad::Value;

KAD_GUI_FUNCTION(GraSetColor) {
    auto ps = presSpaceOf(arg(a, 0));
    return ps ? ps->setColor(arg(a, 1), arg(a, 2)) : Value(false);
}

KAD_GUI_FUNCTION(GraSetAttrLine) {
    auto ps = presSpaceOf(arg(a, 0));
    // Without a PS the three attribute functions answer NIL, whereas GraSetColor and GraSetFont
    // answer false.
    return ps ? ps->setAttrLine(arg(a, 1)) : Value();
}

KAD_GUI_FUNCTION(GraSetAttrArea) {
    auto ps = presSpaceOf(arg(a, 0));
    return ps ? ps->setAttrArea(arg(a, 1)) : Value();
}

KAD_GUI_FUNCTION(GraSetAttrString) {
    auto ps = presSpaceOf(arg(a, 0));
    return ps ? ps->setAttrString(arg(a, 1)) : Value();
}

KAD_GUI_FUNCTION(GraSetFont) {
    auto ps = presSpaceOf(arg(a, 0));
    return ps ? ps->setFontObject(arg(a, 1)) : Value(false);
}

KAD_GUI_FUNCTION(GraQueryTextBox) {
    auto ps = presSpaceOf(arg(a, 0));
    if (!ps) return {};
    auto box = kad::GraQueryTextBox(*ps, arg(a, 1).toText());
    // The caller gets an array of four {x, y} arrays in the corner order of the C++ form.
    auto out = kad::makeArray();
    for (const auto& p : box) out->add(kad::pointValue(p));
    return Value(out);
}

KAD_GUI_FUNCTION(GraPos) {
    auto ps = presSpaceOf(arg(a, 0));
    if (!ps) return {};
    // Read before the move, so the answer is the old position. Without a valid point the call is
    // only a query.
    const Value previous = kad::pointValue(ps->position());
    if (auto p = kad::pointArg(arg(a, 1))) ps->setPosition(*p);
    return previous;
}

KAD_GUI_FUNCTION(GraBox) {
    auto ps = presSpaceOf(arg(a, 0));
    auto from = kad::pointArg(arg(a, 1));
    auto to = kad::pointArg(arg(a, 2));
    // Both corners are required here; the current position does not stand in for either.
    if (!ps || !from || !to) return Value(false);
    kad::GraBox(*ps, *from, *to, static_cast<int>(arg(a, 3).toNumber(1)));
    return Value(true);
}

KAD_GUI_FUNCTION(GraLine) {
    auto ps = presSpaceOf(arg(a, 0));
    auto to = kad::pointArg(arg(a, 2));
    if (!ps || !to) return Value(false);
    // An unusable start point is no error: it arrives empty and the line begins at the current
    // position. Only the end point is required.
    kad::GraLine(*ps, kad::pointArg(arg(a, 1)), *to);
    return Value(true);
}

KAD_GUI_FUNCTION(GraStringAt) {
    auto ps = presSpaceOf(arg(a, 0));
    if (!ps || !arg(a, 2).isText()) return Value(false);
    // Text falls back to the current position as well but, unlike a line, leaves it where it was.
    kad::GraStringAt(*ps, kad::pointArg(arg(a, 1)).value_or(ps->position()), arg(a, 2).asText());
    return Value(true);
}

KAD_GUI_FUNCTION(GraCaptionStr) {
    auto ps = presSpaceOf(arg(a, 0));
    auto from = kad::pointArg(arg(a, 1));
    auto to = kad::pointArg(arg(a, 2));
    if (!ps || !from || !to || !arg(a, 3).isText()) return Value(false);
    kad::GraCaptionStr(*ps, *from, *to, arg(a, 3).asText(), static_cast<int>(arg(a, 4).toNumber()));
    return Value(true);
}

KAD_GUI_FUNCTION(GraPathBegin) {
    auto ps = presSpaceOf(arg(a, 0));
    if (ps) kad::GraPathBegin(*ps);
    return Value(ps != nullptr);
}

KAD_GUI_FUNCTION(GraPathEnd) {
    auto ps = presSpaceOf(arg(a, 0));
    if (ps) kad::GraPathEnd(*ps);
    return Value(ps != nullptr);
}

KAD_GUI_FUNCTION(GraPathClip) {
    auto ps = presSpaceOf(arg(a, 0));
    // The fallback passed is true, matching a call that names no state and means to switch
    // clipping on.
    if (ps) kad::GraPathClip(*ps, arg(a, 1).toLogical(true));
    return Value(ps != nullptr);
}
