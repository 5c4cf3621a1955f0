// Cell groups: measuring, cells, colours, highlight, scrolling and hit tests.
#include "platform/gui/XbpCellGroup.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <string_view>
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
// A grid shows hundreds of numbers a move: the digits come from to_chars, which
// gives the exact decimal printf would, without its format parsing and locale.
std::string shownNumber(double n) {
    if (!std::isfinite(n) || std::fabs(n) >= 1e15) return Var2Char(Value(n));
    const int whole = n == 0 ? 1 : std::max(1, static_cast<int>(std::floor(std::log10(std::fabs(n)))) + 1);
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed, std::max(0, 15 - whole));
    if (ec != std::errc()) return Var2Char(Value(n));
    std::string_view t(buf, static_cast<std::size_t>(end - buf));
    if (t.find('.') != std::string_view::npos) {
        t = t.substr(0, t.find_last_not_of('0') + 1);
        if (t.back() == '.') t.remove_suffix(1);
    }
    return t == "-0" ? std::string("0") : std::string(t);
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

// While cells wait the look is held (every change of it draws them first):
// the row height is the one they were asked under, asked for many times a move.
int XbpCellGroup::rowHeight() const {
    requireGuiLock();
    if (style_) return style_->rowHeight;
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
    windowPS()->setDeferredDrawing([group = std::weak_ptr<XbpCellGroup>(selfAs<XbpCellGroup>())] {
        if (auto g = group.lock()) g->drawPending();
    });
}

void XbpCellGroup::sizeChanged(Size old) {
    style_.reset();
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
    if (!lPaint.toLogical(true)) drawBeforeQuietChange(row);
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
    if (!lPaint.toLogical(true)) drawBeforeQuietChange(row);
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
    if (!inView.toLogical(true)) drawBeforeQuietChange(row);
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
    drawPending();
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
    drawPending();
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

const XbpCellGroup::Style& XbpCellGroup::style() {
    if (!style_) {
        Style st;
        st.rowHeight = rowHeight();
        st.pad = look::scaled(kTextPadding);
        st.align = alignment() | look::kMiddle;
        st.font = font();
        st.plain = Ink::of(colorBG(), StyleRole::Window);
        st.hiliteBack = Ink::of(presParam(pp::HiliteBackground), StyleRole::Selection);
        st.hiliteText = Ink::of(presParam(pp::HiliteForeground), StyleRole::SelectionText);
        st.text = Ink::of(colorFG(), StyleRole::Text);
        st.textFits = st.rowHeight >= st.font.heightAt(Screen::dpi()) + kRowPadding;
        style_ = std::move(st);
    }
    return *style_;
}

// Whether drawing the cell hides all its earlier drawing: an opaque fill of
// the row and nothing beyond it. Only such a cell may wait, as only then does
// drawing it once show the same as drawing it each time it was asked.
bool XbpCellGroup::coversItself(const Cell& c) {
    if (c.kind == kKindPicture && bitmapOf(c.value)) return false;
    const Style& st = style();
    if (!st.textFits) return false;
    const Ink bg = c.hilite ? st.hiliteBack : Ink::of(c.bg, st.plain);
    return bg.role != StyleRole::None || (bg.colour.isNumber() && !look::transparent(bg.colour));
}

void XbpCellGroup::drawCellInto(XbpPresSpace& ps, int row, const Cell& c, const Style& st) {
    const Rect r{0, size_.h - row * st.rowHeight, size_.w, size_.h - (row - 1) * st.rowHeight};
    const Ink bg = c.hilite ? st.hiliteBack : Ink::of(c.bg, st.plain);
    look::fill(ps, r, bg);
    if (auto b = bitmapOf(c.value); b && c.kind == kKindPicture) {
        const Size s = b->pixelSize();
        look::bitmap(ps, *b, {st.pad, r.bottom, st.pad + s.w, r.bottom + s.h});
    } else {
        const Ink fg = c.hilite ? st.hiliteText : Ink::of(c.fg, st.text);
        look::text(ps, {r.left + st.pad, r.bottom, r.right - st.pad, r.top}, cellText(c.value), st.font, fg, st.align);
    }
    if (c.border) look::frame(ps, r, StyleRole::Text);
    look::line(ps, {0, r.bottom}, {size_.w - 1, r.bottom}, StyleRole::Grid);
}

void XbpCellGroup::flushRow(int row) {
    auto ps = windowPS();
    ps->setDrawingLook(true);
    const Cell* c = findCell(row);
    const Style st = style();  // a copy: recording draws what waits, which drops the style
    drawCellInto(*ps, row, c ? *c : Cell{}, st);
    ps->setDrawingLook(false);
}

void XbpCellGroup::paintCell(int row) {
    if (!alive() || !validRow(row)) return;
    const Cell* c = findCell(row);
    if (!coversItself(c ? *c : Cell{})) {
        drawPending();
        flushRow(row);
        style_.reset();
        return;
    }
    std::erase(pending_, row);
    pending_.push_back(row);
}

void XbpCellGroup::drawPending() {
    if (pending_.empty()) {
        style_.reset();
        return;
    }
    std::vector<int> rows;
    rows.swap(pending_);
    if (alive()) {
        auto ps = windowPS();
        ps->setDrawingLook(true);
        const Style st = style();  // a copy: see flushRow
        const int count = RowCount();
        for (int row : rows) {
            if (row < 1 || row > count) continue;
            const Cell* c = findCell(row);
            drawCellInto(*ps, row, c ? *c : Cell{}, st);
        }
        ps->setDrawingLook(false);
    }
    style_.reset();
}

// A cell about to change without being drawn must first show what it was
// asked to show.
void XbpCellGroup::drawBeforeQuietChange(int row) {
    if (std::find(pending_.begin(), pending_.end(), row) != pending_.end()) drawPending();
}

void XbpCellGroup::drawLook(XbpPresSpace& ps) {
    // The whole group is drawn as it stands: what waited is in it.
    pending_.clear();
    style_.reset();
    const Style st = style();  // a copy: see flushRow
    look::fill(ps, bounds(), st.plain);
    for (int row = 1, count = RowCount(); row <= count; ++row) {
        const Cell* c = findCell(row);
        drawCellInto(ps, row, c ? *c : Cell{}, st);
    }
    look::line(ps, {size_.w - 1, 0}, {size_.w - 1, size_.h - 1}, StyleRole::Grid);
    style_.reset();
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
