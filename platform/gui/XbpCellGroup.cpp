// Cell groups: measuring, cells, colours, highlight, scrolling and hit tests.
#include "platform/gui/XbpCellGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/gui/Colors.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Look.h"
#include "platform/gui/PresParams.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Var2Char.h"

namespace kad {

namespace {

constexpr int kWidthId = 100;
constexpr int kRowHeightId = 101;
constexpr int kAlignId = 104;
constexpr int kRowPadding = 4;
constexpr int kTextPadding = 4;
constexpr int kKindPicture = 2;

int positive(const Value& v) { return v.isNumber() && v.asNumber() > 0 ? static_cast<int>(v.asNumber()) : 0; }

// A number as a person reads it: at most 15 significant digits, so that the
// binary noise of a sum (100.1 + 200.3 is 300.40000000000003) never shows.
std::string shownNumber(double n) {
    if (!std::isfinite(n) || std::fabs(n) >= 1e15) return Var2Char(Value(n));
    const int whole = n == 0 ? 1 : std::max(1, static_cast<int>(std::floor(std::log10(std::fabs(n)))) + 1);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, 15 - whole), n);
    std::string t = buf;
    if (t.find('.') != std::string::npos) {
        t.erase(t.find_last_not_of('0') + 1);
        if (t.back() == '.') t.pop_back();
    }
    return t == "-0" ? "0" : t;
}

}  // namespace

std::string XbpCellGroup::cellText(const Value& v) {
    if (v.isNil() || bitmapOf(v)) return {};
    if (v.isText()) return v.asText();
    return v.isNumber() ? shownNumber(v.asNumber()) : Var2Char(v);
}

void XbpCellGroup::takeArgs(const Args& a) {
    XbpWindow::takeArgs(a);
    if (!isPointValue(arg(a, 3))) return;
    const Point given = pointOf(arg(a, 3));  // before the size is clamped to zero
    measureWidth_ = given.x < 0;
    measureHeight_ = given.y < 0;
}

Value XbpCellGroup::configure(Args& a) {
    if (!isPointValue(arg(a, 0))) return XbpPartHandler::configure(a);
    Args full{Value(), Value(), arg(a, 0), arg(a, 1), arg(a, 2)};
    return XbpPartHandler::configure(full);
}

int XbpCellGroup::rowHeight() const {
    requireGuiLock();
    if (int h = positive(presParam(kRowHeightId))) return h;
    return font().heightAt(Screen::dpi()) + kRowPadding;
}

int XbpCellGroup::alignment() const { return static_cast<int>(presParam(kAlignId).toNumber(0)); }

void XbpCellGroup::measure() {
    Size s = size_;
    if (int w = positive(presParam(kWidthId))) s.w = w;
    if (measureWidth_)
        s.w = Screen::textMetrics()->measure(ReferenceString, font(), Screen::dpi()).width + 2 * kTextPadding;
    if (measureHeight_) s.h = rowHeight() * (MaxRow > 0 ? MaxRow : 1);
    measureWidth_ = measureHeight_ = false;
    size_ = s;
}

void XbpCellGroup::onCreate() {
    measure();
    XbpWindow::onCreate();
}

void XbpCellGroup::sizeChanged(Size old) {
    measure();
    XbpWindow::sizeChanged(old);
}

int XbpCellGroup::RowCount() const {
    requireGuiLock();
    const int fit = std::max(0, size_.h) / std::max(1, rowHeight());
    return MaxRow > 0 ? std::min(MaxRow, fit) : fit;
}

Rect XbpCellGroup::rowRect(int row) const {
    const int rh = rowHeight();
    return {0, size_.h - row * rh, size_.w, size_.h - (row - 1) * rh};
}

Value XbpCellGroup::cellRect(const Value& n) const {
    requireGuiLock();
    return rectValue(rowRect(static_cast<int>(n.toNumber(1))));
}

int XbpCellGroup::CellFromPos(const Value& pos) const {
    requireGuiLock();
    const Point p = pointOf(pos);
    if (p.y < 0 || p.y >= size_.h) return 0;
    const int row = (size_.h - 1 - p.y) / std::max(1, rowHeight()) + 1;
    return validRow(row) ? row : 0;
}

std::map<int, XbpCellGroup::Cell> XbpCellGroup::cells() const {
    requireGuiLock();
    std::map<int, Cell> out;
    for (std::size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i]) out.emplace(static_cast<int>(i) + 1, *cells_[i]);
    return out;
}

const XbpCellGroup::Cell* XbpCellGroup::findCell(int row) const {
    if (row < 1 || row > static_cast<int>(cells_.size()) || !cells_[static_cast<std::size_t>(row - 1)]) return nullptr;
    return &*cells_[static_cast<std::size_t>(row - 1)];
}

XbpCellGroup::Cell& XbpCellGroup::cellAt(int row) {
    if (row > static_cast<int>(cells_.size())) cells_.resize(static_cast<std::size_t>(row));
    auto& c = cells_[static_cast<std::size_t>(row - 1)];
    if (!c) c.emplace();
    return *c;
}

Value XbpCellGroup::GetCell(const Value& n) const {
    requireGuiLock();
    const Cell* c = findCell(static_cast<int>(n.toNumber()));
    return c ? c->value : Value();
}

Value XbpCellGroup::SetCell(const Value& n, const Value& value, const Value& kind, const Value& lPaint) {
    requireGuiLock();
    const int row = static_cast<int>(n.toNumber());
    if (row < 1) return Value(false);
    Cell& c = cellAt(row);
    c.value = value;
    if (kind.isNumber()) c.kind = static_cast<int>(kind.asNumber());
    c.fg = Value();
    c.bg = Value();
    if (lPaint.toLogical(true)) paintCell(row);
    return Value(true);
}

Value XbpCellGroup::SetCellColor(const Value& n, const Value& fg, const Value& bg, const Value& lPaint) {
    requireGuiLock();
    const int row = static_cast<int>(n.toNumber());
    if (row < 1) return Value(false);
    Cell& c = cellAt(row);
    if (!fg.isNil()) c.fg = fg;
    if (!bg.isNil()) c.bg = bg;
    if (lPaint.toLogical(true)) paintCell(row);
    return Value(true);
}

Value XbpCellGroup::HiliteCell(const Value& n, const Value& on, const Value& border, const Value& inView) {
    requireGuiLock();
    const int row = static_cast<int>(n.toNumber());
    if (!validRow(row)) return Value(false);
    Cell& c = cellAt(row);
    c.hilite = on.toLogical(true);
    c.border = c.hilite && border.toLogical(false);
    if (inView.toLogical(true)) paintCell(row);
    return Value(true);
}

Value XbpCellGroup::DrawCell(const Value& rows) {
    requireGuiLock();
    if (rows.isNumber()) {
        paintCell(static_cast<int>(rows.asNumber()));
        return Value(true);
    }
    if (!rows.isArray()) return Value(false);
    for (const Value& r : rows.asArray()->items())
        if (r.isNumber()) paintCell(static_cast<int>(r.asNumber()));
    return Value(true);
}

// Rows are slots in display order; scrolling drops and adds slots at the ends only.
void XbpCellGroup::shift(int by, bool inView) {
    const std::size_t rows = static_cast<std::size_t>(std::max(0, RowCount()));
    if (by > 0)
        cells_.erase(cells_.begin(), cells_.begin() + std::min<long>(by, static_cast<long>(cells_.size())));
    else if (by < 0)
        cells_.insert(cells_.begin(), static_cast<std::size_t>(-by), std::nullopt);
    if (cells_.size() > rows) cells_.resize(rows);
    if (inView) markDirty();
}

Value XbpCellGroup::ScrollUp(const Value& n, const Value& inView) {
    requireGuiLock();
    shift(std::max(0, static_cast<int>(n.toNumber(1))), inView.toLogical(true));
    return Value(true);
}

Value XbpCellGroup::ScrollDown(const Value& n, const Value& inView) {
    requireGuiLock();
    shift(-std::max(0, static_cast<int>(n.toNumber(1))), inView.toLogical(true));
    return Value(true);
}

Value XbpCellGroup::setPresParam(Args& a) {
    requireGuiLock();
    const Value previous = XbpWindow::setPresParam(a);
    if (alive() && arg(a, 0).isArray()) {
        const Size old = size_;
        measure();
        if (size_ != old) XbpWindow::sizeChanged(old);
    }
    return previous;
}

void XbpCellGroup::ItemMarked(const Value& mp1, const Value& mp2) { callSlot(itemMarkedSlot, mp1, mp2); }
void XbpCellGroup::ItemSelected(const Value& mp1, const Value& mp2) { callSlot(itemSelectedSlot, mp1, mp2); }

void XbpCellGroup::lbClick(const Value& pos, const Value& mp2) {
    requireGuiLock();
    XbpWindow::lbClick(pos, mp2);
    if (int row = CellFromPos(pos); row > 0 && alive()) ItemMarked(Value(row), mp2);
}

void XbpCellGroup::lbDblClick(const Value& pos, const Value& mp2) {
    requireGuiLock();
    XbpWindow::lbDblClick(pos, mp2);
    if (int row = CellFromPos(pos); row > 0 && alive()) ItemSelected(Value(row), mp2);
}

void XbpCellGroup::drawCellInto(XbpPresSpace& ps, int row, const Cell& c) {
    const Rect r = rowRect(row);
    const Ink plain = Ink::of(colorBG(), StyleRole::Window);
    const Ink bg = c.hilite ? Ink::of(presParam(pp::HiliteBackground), StyleRole::Selection) : Ink::of(c.bg, plain);
    const Ink fg = c.hilite ? Ink::of(presParam(pp::HiliteForeground), StyleRole::SelectionText)
                            : Ink::of(c.fg, Ink::of(colorFG(), StyleRole::Text));
    const int pad = look::scaled(kTextPadding);
    look::fill(ps, r, bg);
    if (auto b = bitmapOf(c.value); b && c.kind == kKindPicture) {
        const Size s = b->pixelSize();
        look::bitmap(ps, *b, {pad, r.bottom, pad + s.w, r.bottom + s.h});
    } else {
        look::text(ps, {r.left + pad, r.bottom, r.right - pad, r.top}, cellText(c.value), font(), fg,
                   alignment() | look::kMiddle);
    }
    if (c.border) look::frame(ps, r, StyleRole::Text);
    look::line(ps, {0, r.bottom}, {size_.w - 1, r.bottom}, StyleRole::Grid);
}

void XbpCellGroup::paintCell(int row) {
    if (!alive() || !validRow(row)) return;
    auto ps = windowPS();
    ps->setDrawingLook(true);
    const Cell* c = findCell(row);
    drawCellInto(*ps, row, c ? *c : Cell{});
    ps->setDrawingLook(false);
}

void XbpCellGroup::drawLook(XbpPresSpace& ps) {
    look::fill(ps, bounds(), Ink::of(colorBG(), StyleRole::Window));
    for (int row = 1; row <= RowCount(); ++row) {
        const Cell* c = findCell(row);
        drawCellInto(ps, row, c ? *c : Cell{});
    }
    look::line(ps, {size_.w - 1, 0}, {size_.w - 1, size_.h - 1}, StyleRole::Grid);
}

KAD_REGISTER(XbpCellGroup, "XbpCellGroup") {
    c.parents<XbpWindow>()
        .member("ReferenceString", &XbpCellGroup::ReferenceString)
        .member("MaxRow", &XbpCellGroup::MaxRow)
        .member("AdjustHeight", &XbpCellGroup::AdjustHeight)
        .member("ItemMarked", &XbpCellGroup::itemMarkedSlot)
        .member("ItemSelected", &XbpCellGroup::itemSelectedSlot)
        .method("configure", &XbpCellGroup::configure)
        .method("RowCount", &XbpCellGroup::RowCount)
        .method("GetCell", &XbpCellGroup::GetCell)
        .method("SetCell", &XbpCellGroup::SetCell)
        .method("SetCellColor", &XbpCellGroup::SetCellColor)
        .method("HiliteCell", &XbpCellGroup::HiliteCell)
        .method("DrawCell", &XbpCellGroup::DrawCell)
        .method("ScrollUp", &XbpCellGroup::ScrollUp)
        .method("ScrollDown", &XbpCellGroup::ScrollDown)
        .method("CellFromPos", &XbpCellGroup::CellFromPos)
        .method("cellRect", &XbpCellGroup::cellRect)
        .method("SetPresParam", &XbpCellGroup::setPresParam)
        .method("ItemMarked", &XbpCellGroup::ItemMarked)
        .method("ItemSelected", &XbpCellGroup::ItemSelected);
}

}  // namespace kad
