// Multi-cell groups: the grid's geometry, cells and the mark.
#include "platform/gui/XbpMultiCellGroup.h"

#include <algorithm>
#include <numeric>

#include "platform/gui/Colors.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {
// Added once to a row's height and on both sides of a measured column's text.
constexpr int kTextPadding = 4;
}

XbpMultiCellGroup::XbpMultiCellGroup() { tabStop = true; }

// Fills in whatever size was not given. The width must be summed while size_.w is still unset,
// since that is what makes columnWidths measure the reference texts. The base class comes last and
// so sees the final size.
void XbpMultiCellGroup::onCreate() {
    maxCol = std::max(1, maxCol);
    maxRow = std::max(1, maxRow);
    if (size_.w <= 0) {
        const auto w = columnWidths();
        size_.w = std::accumulate(w.begin(), w.end(), 0);
    }
    if (size_.h <= 0) size_.h = maxRow * (font().heightAt(Screen::dpi()) + kTextPadding);
    XbpWindow::onCreate();
}

// Explicit widths are kept and the other columns divide what remains. At 200 wide with three
// columns, one fixed at 50, the other two get 75 each. Before the group has a width, the open
// columns are measured from referenceArray instead.
std::vector<int> XbpMultiCellGroup::columnWidths() const {
    std::vector<int> out(static_cast<std::size_t>(std::max(1, maxCol)), 0);
    int fixed = 0;
    int open = 0;
    for (int c = 1; c <= static_cast<int>(out.size()); ++c) {
        if (auto it = widths_.find(c); it != widths_.end()) {
            out[static_cast<std::size_t>(c - 1)] = it->second;
            fixed += it->second;
        } else {
            ++open;
        }
    }
    const bool measured = size_.w <= 0;
    // The test for open columns avoids a division by zero, and fixed widths larger than the group
    // leave the others 0 rather than a negative width. The division drops its remainder: three
    // open columns in 100 get 33 each, and one pixel stays free on the right.
    const int share = open > 0 && !measured ? std::max(0, size_.w - fixed) / open : 0;
    for (int c = 1; c <= static_cast<int>(out.size()); ++c) {
        int& w = out[static_cast<std::size_t>(c - 1)];
        if (widths_.count(c)) continue;
        if (!measured) {
            w = share;
            continue;
        }
        const Value ref = referenceArray.isArray() ? referenceArray.asArray()->get(static_cast<std::size_t>(c)) : Value();
        w = Screen::textMetrics()->measure(ref.toText(), font(), Screen::dpi()).width + 2 * kTextPadding;
    }
    return out;
}

// Row 1 is at the top although y grows upwards. A column outside the grid gets width 0.
Rect XbpMultiCellGroup::cellRect(int row, int col) const {
    requireGuiLock();
    const auto widths = columnWidths();
    const int rows = std::max(1, maxRow);
    int left = 0;
    for (int c = 1; c < col && c <= static_cast<int>(widths.size()); ++c) left += widths[static_cast<std::size_t>(c - 1)];
    const int w = col >= 1 && col <= static_cast<int>(widths.size()) ? widths[static_cast<std::size_t>(col - 1)] : 0;
    // Multiplying before dividing spreads the remainder over the rows. At height 100 with three
    // rows the edges are 100, 67, 34 and 0, so neighbours share an edge and the last row ends
    // exactly at the bottom.
    const int top = size_.h - (row - 1) * size_.h / rows;
    const int bottom = size_.h - row * size_.h / rows;
    return {left, bottom, left + w, top};
}

// Tests the same rectangles that drawLook paints, so a hit agrees with what is on screen. {0, 0}
// means no cell, which works because rows and columns count from 1.
std::pair<int, int> XbpMultiCellGroup::cellAt(Point p) const {
    requireGuiLock();
    for (int r = 1; r <= maxRow; ++r)
        for (int c = 1; c <= maxCol; ++c)
            if (cellRect(r, c).contains(p)) return {r, c};
    return {0, 0};
}

// Answers a copy, so the caller can keep reading it while cells change.
std::map<std::pair<int, int>, XbpMultiCellGroup::Cell> XbpMultiCellGroup::cells() const {
    requireGuiLock();
    return cells_;
}

// The code is combined with look::kMiddle when drawing, so it must be one of the look's horizontal
// alignment flags.
int XbpMultiCellGroup::alignmentOf(int col) const {
    requireGuiLock();
    auto it = align_.find(col);
    return it == align_.end() ? 4 : it->second;
}

// A value that is not text empties the cell but keeps its colours. Only this cell is repainted, as
// its text cannot alter the layout.
Value XbpMultiCellGroup::setCell(const Value& row, const Value& col, const Value& text) {
    requireGuiLock();
    const int r = static_cast<int>(row.toNumber());
    const int c = static_cast<int>(col.toNumber());
    if (!inGrid(r, c)) return Value(false);
    cells_[{r, c}].text = text.isText() ? text.asText() : std::string();
    markDirty(cellRect(r, c));
    return Value(true);
}

// NIL means the cell was never touched, while a cell that only got colours answers an empty text.
// Using find keeps a mere query from creating an entry.
Value XbpMultiCellGroup::getCell(const Value& row, const Value& col) const {
    requireGuiLock();
    auto it = cells_.find({static_cast<int>(row.toNumber()), static_cast<int>(col.toNumber())});
    return it == cells_.end() ? Value() : Value(it->second.text);
}

// NIL leaves that colour as it is, so one of the two can be changed alone. The cell is created if
// it has no text yet.
Value XbpMultiCellGroup::setCellColor(const Value& row, const Value& col, const Value& fg, const Value& bg) {
    requireGuiLock();
    const int r = static_cast<int>(row.toNumber());
    const int c = static_cast<int>(col.toNumber());
    if (!inGrid(r, c)) return Value(false);
    Cell& cell = cells_[{r, c}];
    if (!fg.isNil()) cell.fg = fg;
    if (!bg.isNil()) cell.bg = bg;
    markDirty(cellRect(r, c));
    return Value(true);
}

// Affects a whole column, hence the full repaint. The column number is not checked against the
// grid.
Value XbpMultiCellGroup::setAlignment(const Value& col, const Value& code) {
    requireGuiLock();
    align_[static_cast<int>(col.toNumber())] = static_cast<int>(code.toNumber());
    markDirty();
    return Value(true);
}

// Takes the width first, then the column. A width for a column beyond maxCol is stored but unused
// while the grid is that narrow. Everything is repainted because fixing one column changes the
// share of the open ones.
Value XbpMultiCellGroup::setColWidth(const Value& width, const Value& col) {
    requireGuiLock();
    const int c = static_cast<int>(col.toNumber());
    if (c < 1 || !width.isNumber()) return Value(false);
    widths_[c] = std::max(0, static_cast<int>(width.asNumber()));
    markDirty();
    return Value(true);
}

void XbpMultiCellGroup::itemMarked(const Value& mp1, const Value& mp2) { callSlot(itemMarkedSlot, mp1, mp2); }
void XbpMultiCellGroup::itemSelected(const Value& mp1, const Value& mp2) { callSlot(itemSelectedSlot, mp1, mp2); }

// Moving outside the grid or onto the marked cell does nothing, so arrow keys stop at the edges
// without running itemMarked. The mark is stored before the handler runs, so the handler already
// finds the new cell marked.
void XbpMultiCellGroup::moveMark(int row, int col) {
    if (!inGrid(row, col) || mark_ == std::pair{row, col}) return;
    mark_ = {row, col};
    markDirty();
    itemMarked(Value(makeArray({row, col})));
}

void XbpMultiCellGroup::lbClick(const Value& pos, const Value& mp2) {
    requireGuiLock();
    XbpWindow::lbClick(pos, mp2);
    // The base click can run program code that destroys this window, so nothing more is touched
    // once it is gone.
    if (!alive()) return;
    const auto [r, c] = cellAt(pointOf(pos));
    if (r == 0) return;
    // A click on the marked cell marks it again: the calendars act on every click.
    if (mark_ != std::pair{r, c}) return moveMark(r, c);
    itemMarked(Value(makeArray({r, c})));
}

// itemMarked runs only if the double click lands on a cell not yet marked; itemSelected then runs
// in either case, after the mark is in place.
void XbpMultiCellGroup::lbDblClick(const Value& pos, const Value& mp2) {
    requireGuiLock();
    XbpWindow::lbDblClick(pos, mp2);
    if (!alive()) return;
    const auto [r, c] = cellAt(pointOf(pos));
    if (r == 0) return;
    moveMark(r, c);
    itemSelected(Value(makeArray({r, c})));
}

// Without a mark the arrows count from cell (1, 1), so a first Down marks (2, 1). Arrow keys are
// reported as handled even at an edge where the mark cannot move.
bool XbpMultiCellGroup::handleKey(int64_t k) {
    auto [r, c] = mark_;
    if (r == 0) r = c = 1;
    switch (k) {
        case key::Up: moveMark(r - 1, c); return true;
        case key::Down: moveMark(r + 1, c); return true;
        case key::Left: moveMark(r, c - 1); return true;
        case key::Right: moveMark(r, c + 1); return true;
        case key::Enter:
            // Tests mark_ itself, not the substituted r and c: with nothing marked, Enter is
            // passed on instead of selecting cell (1, 1).
            if (mark_.first == 0) return false;
            itemSelected(Value(makeArray({mark_.first, mark_.second})));
            return true;
        default: return false;
    }
}

Value XbpMultiCellGroup::defaultColorBG() const { return Value(clr::SysWindow); }

// The painting order matters: group background, cell background, mark, text, grid line. Each step
// covers the one before, so the mark hides a cell's own colours and the grid stays visible over
// all fills.
void XbpMultiCellGroup::drawLook(XbpPresSpace& ps) {
    look::fill(ps, bounds(), Ink::of(colorBG(), StyleRole::Window));
    const Ink text = Ink::of(colorFG(), StyleRole::Text);
    const int textInset = look::scaled(kTextPadding / 2);
    for (int row = 1; row <= maxRow; ++row) {
        for (int col = 1; col <= maxCol; ++col) {
            const Rect cr = cellRect(row, col);
            auto it = cells_.find({row, col});
            Ink fg = text;
            if (it != cells_.end()) {
                // A cell without its own background is left unfilled, and the group's colour shows
                // through.
                if (const Ink bg = Ink::of(it->second.bg, {}); bg.given()) look::fill(ps, cr, bg);
                fg = Ink::of(it->second.fg, fg);
            }
            if (mark_ == std::pair{row, col}) {
                look::fill(ps, cr, StyleRole::Selection);
                fg = StyleRole::SelectionText;
            }
            // Text keeps off the grid line on its side: a right-aligned "7" in
            // the last column would otherwise touch the group's edge.
            if (it != cells_.end())
                look::text(ps, {cr.left + textInset, cr.bottom + 1, cr.right - textInset, cr.top - 1}, it->second.text,
                           font(), fg, alignmentOf(col) | look::kMiddle);
            // One pixel larger to the right and at the top, so that the frames of neighbouring
            // cells overlap in a single line instead of drawing a double one.
            look::frame(ps, {cr.left, cr.bottom, cr.right + 1, cr.top + 1}, StyleRole::Grid);
        }
    }
}

KAD_REGISTER(XbpMultiCellGroup, "XbpMultiCellGroup") {
    c.parents<XbpWindow>()
        .member("maxCol", &XbpMultiCellGroup::maxCol)
        .member("maxRow", &XbpMultiCellGroup::maxRow)
        .member("referenceArray", &XbpMultiCellGroup::referenceArray)
        .member("itemMarked", &XbpMultiCellGroup::itemMarkedSlot)
        .member("itemSelected", &XbpMultiCellGroup::itemSelectedSlot)
        .method("setCell", &XbpMultiCellGroup::setCell)
        .method("getCell", &XbpMultiCellGroup::getCell)
        .method("setCellColor", &XbpMultiCellGroup::setCellColor)
        .method("setAlignment", &XbpMultiCellGroup::setAlignment)
        .method("setColWidth", &XbpMultiCellGroup::setColWidth)
        .method("itemMarked", &XbpMultiCellGroup::itemMarked)
        .method("itemSelected", &XbpMultiCellGroup::itemSelected);
}

}  // namespace kad
