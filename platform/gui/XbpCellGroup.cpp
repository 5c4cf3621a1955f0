// Cell groups: measuring, cells, colours, highlight, scrolling and hit tests.
#include "platform/gui/XbpCellGroup.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <string>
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
constexpr double kPowersOfTen[] = {1,    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                   1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};

// The margin a cell keeps each side of its text. A text a pixel or two wider
// than the room the full margins leave (a tax number in a column as wide as
// its field asks) takes them down to a pixel rather than lose its last letters
// to "…"; one too long even then keeps the margins, in line with the rest of
// its column. Blanks at its end take no room: the text drawing cuts them first.
// No text of the faces drawn averages a letter wider than the font's height,
// so a text shorter than its room by that count is not measured.
int textMargin(const std::string& text, int width, int margin, const FontDesc& font) {
    const std::size_t end = text.find_last_not_of(' ');
    const int room = width - 2 * margin;
    if (end == std::string::npos) return margin;
    const int dpi = Screen::dpi();
    if (static_cast<long long>(end + 1) * font.heightAt(dpi) <= room) return margin;
    const auto metrics = Screen::textMetrics();
    if (!metrics) return margin;
    const int need = metrics->measure(std::string_view(text).substr(0, end + 1), font, dpi).width;
    if (need <= room) return margin;
    // One that is shortened anyway keeps the column's line of text.
    const int least = std::min(look::scaled(1), margin);
    if (need > width - 2 * least) return margin;
    return std::clamp((width - need) / 2, least, margin);
}

// The cell a waiting row was asked to show, from the rows kept as asked.
template <class Kept>
auto keptFor(const Kept& kept, int row) -> decltype(&kept.front().second) {
    for (const auto& [at, was] : kept)
        if (at == row) return &was;
    return nullptr;
}

// What a row never set shows; a row that is set is drawn from where it is
// kept, never from a copy.
const XbpCellGroup::Cell& noCell() {
    static const XbpCellGroup::Cell* none = new XbpCellGroup::Cell{};
    return *none;
}

int positive(const Value& v) { return v.isNumber() && v.asNumber() > 0 ? static_cast<int>(v.asNumber()) : 0; }

// A number as a person reads it: at most 15 significant digits, so that the
// binary noise of a sum (100.1 + 200.3 is 300.40000000000003) never shows.
// The text is the exact decimal printf's "%.*f" gives for the digits the
// number's width leaves, trailing zeros dropped. A grid shows hundreds of
// numbers a move, so the common cases take shorter ways to the same text:
// a whole number is its integer digits; a number whose shortest round-trip
// decimal has no more digits than the rounding keeps is that decimal, as the
// number lies far closer to it (half a unit in the last binary place, at most
// 1.2e-16 of the number) than to the middle between two kept decimals (half
// of at least 1e-15 of the number). Only the rest is rounded digit by digit.
std::string shownNumber(double n) {
    if (!std::isfinite(n) || std::fabs(n) >= 1e15) return Var2Char(Value(n));
    if (n == std::trunc(n)) {
        char buf[24];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(n));
        return ec == std::errc() ? std::string(buf, end) : Var2Char(Value(n));
    }
    const double size = std::fabs(n);
    const int whole = std::max(1, static_cast<int>(std::floor(std::log10(size))) + 1);
    const int decimals = std::max(0, 15 - whole);
    char buf[64];
    // Below 10^whole, as the reasoning above needs; a log10 a hair short of a
    // power of ten only keeps one decimal fewer, which the reasoning allows.
    if (size < kPowersOfTen[whole]) {
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed);
        if (ec == std::errc()) {
            const std::string_view t(buf, static_cast<std::size_t>(end - buf));
            const std::size_t point = t.find('.');
            if (point == std::string_view::npos || t.size() - point - 1 <= static_cast<std::size_t>(decimals))
                return point == std::string_view::npos && t == "-0" ? std::string("0") : std::string(t);
        }
    }
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed, decimals);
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
    if (!v.isNumber()) return Var2Char(v);
    // A field's or an expression's number shows its own decimals: 1.2000, not 1.2.
    return v.hasFixedDecimals() ? shownNumberText(v) : shownNumber(v.asNumber());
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

// A scroll has the whole group painted anew, so until that paint the cells it
// draws are drawn over by it; other whole-part marks (a colour, a font) leave
// the cells drawing as they are asked.
bool XbpCellGroup::leftToPaint() { return scrolled_ && repaintSupersedes(); }

// While cells wait the look is held (every change of it draws them first):
// the row height is the one they were asked under, asked for many times a move.
int XbpCellGroup::rowHeight() const {
    requireGuiLock();
    return heldRowHeight();
}

int XbpCellGroup::heldRowHeight() const {
    if (style_ && (lookChecked_ || style_->dpi == Screen::dpi())) return style_->rowHeight;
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
    style_.reset();
    measure();
    XbpWindow::sizeChanged(old);
}

int XbpCellGroup::RowCount() const {
    requireGuiLock();
    return heldRowCount();
}

int XbpCellGroup::heldRowCount() const {
    const int fit = std::max(0, size_.h) / std::max(1, heldRowHeight());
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

void XbpCellGroup::Rows::reserve(std::size_t n) {
    if (n <= slots_.size()) return;
    std::vector<std::optional<Cell>> grown(std::max(n, 2 * slots_.size()));
    for (std::size_t i = 0; i < count_; ++i) grown[i] = std::move((*this)[i]);
    slots_.swap(grown);
    head_ = 0;
}

// A dropped row's text keeps its room for a row scrolled in: a browse's rows
// are mostly texts of one width, each scrolled in as another scrolls out.
void XbpCellGroup::Rows::drop(std::optional<Cell>& c) {
    if (!c) return;
    constexpr std::size_t kSpares = 256;
    if (c->value.isText() && spare_.size() < kSpares) spare_.push_back(std::move(c->value));
    c.reset();
}

Value XbpCellGroup::Rows::spareText() {
    if (spare_.empty()) return {};
    Value v = std::move(spare_.back());
    spare_.pop_back();
    return v;
}

void XbpCellGroup::Rows::resize(std::size_t n) {
    reserve(n);
    for (std::size_t i = n; i < count_; ++i) drop((*this)[i]);
    count_ = n;
}

void XbpCellGroup::Rows::dropFront(std::size_t n) {
    n = std::min(n, count_);
    for (std::size_t i = 0; i < n; ++i) drop((*this)[i]);
    head_ = n == count_ ? 0 : slot(n);
    count_ -= n;
}

void XbpCellGroup::Rows::addFront(std::size_t n) {
    if (n == 0) return;
    reserve(count_ + n);
    head_ = (head_ + slots_.size() - n) % slots_.size();
    count_ += n;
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

const Value* XbpCellGroup::cellValue(int row) const {
    requireGuiLock();
    const Cell* c = findCell(row);
    return c ? &c->value : nullptr;
}

Value XbpCellGroup::SetCell(const Value& n, const Value& value, const Value& kind, const Value& lPaint) {
    requireGuiLock();
    const int row = static_cast<int>(n.toNumber());
    if (row < 1) return Value(false);
    if (!lPaint.toLogical(true)) keepAsAsked(row);
    Cell& c = cellAt(row);
    // A row new to a text takes the room of one scrolled off.
    if (value.isText() && !c.value.isText())
        if (Value room = cells_.spareText(); room.isText()) c.value = std::move(room);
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
    if (!lPaint.toLogical(true)) keepAsAsked(row);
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
    if (!inView.toLogical(true)) keepAsAsked(row);
    Cell& c = cellAt(row);
    c.hilite = on.toLogical(true);
    c.border = c.hilite && border.toLogical(false);
    if (inView.toLogical(true)) paintValidCell(row);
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
    // A scroll in view has the whole group painted anew: what waits for the
    // rows as they stood is drawn over by that paint and need not be drawn.
    // Out of view, or with no paint posted, it still shows where it was asked
    // to: each waiting row keeps the cell it was asked to show, as it stood.
    if (inView) {
        markDirty();
        scrolled_ = true;
    }
    if (leftToPaint()) {
        pending_.clear();
        asked_.clear();
    } else {
        keepAllAsAsked();
    }
    const std::size_t rows = static_cast<std::size_t>(std::max(0, heldRowCount()));
    if (by > 0)
        cells_.dropFront(static_cast<std::size_t>(by));
    else if (by < 0)
        cells_.addFront(static_cast<std::size_t>(-by));
    if (cells_.size() > rows) cells_.resize(rows);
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

// The look is kept from one run of cells to the next, as a grid draws a few
// cells of every group each move. Every change of it that the group is not
// told of by a call of drawPending (a font of its own or of a window above
// it, its presentation parameters, its size) shows in the witness: its own
// colours, the screen's dpi, the window it hangs in and the count of parts
// moved under another parent (a window above it, moved, inherits another
// font). It is looked at once a run: while cells wait, every change of the
// look draws them first.
bool XbpCellGroup::Style::stillFor(const XbpCellGroup& g) const {
    return dpi == Screen::dpi() && tree == XbpPartHandler::treeChanges() && parent == g.parentPart().get() &&
           exactEquals(fgWitness, g.colorFG()) && exactEquals(bgWitness, g.colorBG());
}

const XbpCellGroup::Style& XbpCellGroup::style() {
    if (style_ && !lookChecked_ && !style_->stillFor(*this)) style_.reset();
    lookChecked_ = true;
    if (!style_) {
        Style st;
        st.dpi = Screen::dpi();
        st.parent = parentPart().get();
        st.tree = XbpPartHandler::treeChanges();
        st.fgWitness = colorFG();
        st.bgWitness = colorBG();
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
        const Size s = b->shownSize();
        look::bitmap(ps, *b, {st.pad, r.bottom, st.pad + s.w, r.bottom + s.h});
    } else {
        const Ink fg = c.hilite ? st.hiliteText : Ink::of(c.fg, st.text);
        std::string converted;
        const std::string& shown = c.value.isText() ? c.value.asText() : (converted = cellText(c.value));
        const int pad = textMargin(shown, r.right - r.left, st.pad, st.font);
        look::text(ps, Rect{r.left + pad, r.bottom, r.right - pad, r.top}, shown, st.font, fg, st.align);
    }
    if (c.border) look::frame(ps, r, StyleRole::Text);
    look::line(ps, {0, r.bottom}, {size_.w - 1, r.bottom}, StyleRole::Grid);
}

// While the group draws, each operation it records first asks for what waits
// to be drawn: nothing does, and the look resolved for the run must stay.
struct XbpCellGroup::Drawing {
    bool& on;
    explicit Drawing(bool& flag) : on(flag) { on = true; }
    ~Drawing() { on = false; }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
};

void XbpCellGroup::flushRow(int row) {
    auto ps = windowPS();
    ps->setDrawingLook(true);
    const Cell* c = findCell(row);
    {
        const Drawing now(drawing_);
        drawCellInto(*ps, row, c ? *c : noCell(), style());
    }
    ps->setDrawingLook(false);
    lookChecked_ = false;
}

void XbpCellGroup::paintCell(int row) {
    if (validRow(row)) paintValidCell(row);
}

void XbpCellGroup::paintValidCell(int row) {
    if (!alive()) return;
    if (leftToPaint()) {
        pending_.clear();  // the coming paint draws every cell as it stands
        asked_.clear();
        return;
    }
    const Cell* c = findCell(row);
    if (!coversItself(c ? *c : noCell())) {
        drawNow();
        flushRow(row);
        return;
    }
    std::erase(pending_, row);
    forgetAsked(row);
    pending_.push_back(row);
}

void XbpCellGroup::drawPending() {
    if (drawing_) return;
    drawNow();
    style_.reset();
}

void XbpCellGroup::endRun() {
    if (drawing_) return;
    lookChecked_ = false;  // the run ends: the look may change before the next
}

void XbpCellGroup::drawNow() {
    if (drawing_) return;
    lookChecked_ = false;
    if (pending_.empty()) return;
    // Taken out while drawing, as a drawn cell may ask for more; given back
    // with their room when nothing new was asked meanwhile.
    std::vector<int> rows;
    rows.swap(pending_);
    std::vector<std::pair<int, Cell>> asked;
    asked.swap(asked_);
    // The coming paint draws every cell as it stands.
    if (alive() && !leftToPaint()) {
        auto ps = windowPS();
        ps->setDrawingLook(true);
        {
            const Drawing now(drawing_);
            const Style& st = style();
            const int count = RowCount();
            for (int row : rows) {
                if (row < 1 || row > count) continue;
                const Cell* c = keptFor(asked, row);
                if (!c) c = findCell(row);
                drawCellInto(*ps, row, c ? *c : noCell(), st);
            }
        }
        ps->setDrawingLook(false);
    }
    rows.clear();
    asked.clear();
    if (pending_.empty()) pending_.swap(rows);
    if (asked_.empty()) asked_.swap(asked);
}

// A cell about to change without being drawn must still show what it was
// asked to show: the cell as it then stood is kept for its drawing. Only the
// first change after the ask keeps it; later ones change what the cell now
// is, not what it was asked to show.
void XbpCellGroup::keepAsAsked(int row) {
    if (std::find(pending_.begin(), pending_.end(), row) == pending_.end()) return;
    if (askedFor(row)) return;
    const Cell* c = findCell(row);
    asked_.emplace_back(row, c ? *c : noCell());
}

// Every waiting row, as keepAsAsked keeps one: a group that nothing reads
// may have all its rows waiting, each move, so the rows kept already are
// marked once rather than searched for each row.
void XbpCellGroup::keepAllAsAsked() {
    if (pending_.empty()) return;
    int top = 0;
    for (int row : pending_) top = std::max(top, row);
    keptMarks_.assign(static_cast<std::size_t>(top) + 1, false);
    for (const auto& kept : asked_)
        if (kept.first >= 0 && kept.first <= top) keptMarks_[static_cast<std::size_t>(kept.first)] = true;
    for (int row : pending_) {
        if (row < 0 || keptMarks_[static_cast<std::size_t>(row)]) continue;
        keptMarks_[static_cast<std::size_t>(row)] = true;
        const Cell* c = findCell(row);
        asked_.emplace_back(row, c ? *c : noCell());
    }
}

void XbpCellGroup::forgetAsked(int row) {
    std::erase_if(asked_, [row](const auto& a) { return a.first == row; });
}

const XbpCellGroup::Cell* XbpCellGroup::askedFor(int row) const { return keptFor(asked_, row); }

void XbpCellGroup::drawLook(XbpPresSpace& ps) {
    // The whole group is drawn as it stands: what waited is in it.
    pending_.clear();
    asked_.clear();
    scrolled_ = false;
    style_.reset();
    {
        const Drawing now(drawing_);
        const Style& st = style();
        look::fill(ps, bounds(), st.plain);
        for (int row = 1, count = RowCount(); row <= count; ++row) {
            const Cell* c = findCell(row);
            drawCellInto(ps, row, c ? *c : noCell(), st);
        }
        look::line(ps, {size_.w - 1, 0}, {size_.w - 1, size_.h - 1}, StyleRole::Grid);
    }
    lookChecked_ = false;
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
