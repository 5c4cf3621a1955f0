// Tree views: rows, marking and the keys and clicks that move it.
#include "platform/gui/XbpTreeView.h"

#include <algorithm>

#include "platform/gui/Colors.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpTreeViewItem.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {

// Flattens the open part of the item tree into a list of rows; painting, hit testing, marking and
// keys work by index into it. rows() builds the list afresh on each call, so opening or closing an
// item leaves no stale copy behind. Clicks, keys and setData meet in mark, which scrolls the item
// into view and runs itemMarked. The marked item is held weakly and locked at each use.
constexpr int kRowPadding = 6;

// Walks depth first and skips whatever lies below a closed item. The item passed in gets no row
// itself: a root with an open A holding A1, and then B, yields A at 0, A1 at 1 and B at 0.
void collect(const XbpTreeViewItem& item, int depth, std::vector<XbpTreeView::Row>& out) {
    for (auto& c : item.children()) {
        out.push_back({c, depth});
        if (c->isExpanded()) collect(*c, depth + 1, out);
    }
}

}  // namespace

// The root is created here but attached in root(), since no shared pointer owns the tree while its
// constructor runs.
XbpTreeView::XbpTreeView() : root_(std::make_shared<XbpTreeViewItem>()) { tabStop = true; }

std::shared_ptr<XbpTreeViewItem> XbpTreeView::root() {
    if (!root_->tree()) {
        root_->setTree(selfAs<XbpTreeView>());
        root_->expand(Value(true));
    }
    return root_;
}

Value XbpTreeView::rootItem() {
    requireGuiLock();
    return Value(root());
}

std::vector<XbpTreeView::Row> XbpTreeView::rows() const {
    requireGuiLock();
    std::vector<Row> out;
    collect(*root_, 0, out);
    return out;
}

// The padding grows with the screen as the items' pictures do: a row stays
// taller than its 16-pixel icon at 96 dpi, and than 24 and 32 at 144 and 192.
int XbpTreeView::rowHeight() const { return font().heightAt(Screen::dpi()) + look::scaled(kRowPadding); }

// Gives -1 when nothing is marked and also when the marked item sits inside a closed branch.
int XbpTreeView::markedRow(const std::vector<Row>& rows) const {
    auto m = marked_.lock();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].item == m) return static_cast<int>(i);
    return -1;
}

void XbpTreeView::itemsChanged() { markDirty(); }

// Drops the mark when the marked item or one of its ancestors leaves. The weak pointer alone would
// not do, as someone else may still hold the item. No notification is sent.
void XbpTreeView::itemRemoved(const XbpTreeViewItem& item) {
    auto m = marked_.lock();
    if (m && (m.get() == &item || item.isAncestorOf(*m))) marked_.reset();
}

void XbpTreeView::mark(const std::shared_ptr<XbpTreeViewItem>& item) {
    // Marking the same item again is silent, so repeated clicks on a row do not run the slot
    // again.
    if (!item || item == marked_.lock()) return;
    // An item that belongs to another tree, or to none, is ignored.
    if (item->tree().get() != this) return;
    marked_ = item;
    const auto all = rows();
    const int row = markedRow(all);
    // Counts whole rows that fit, and at least one in a very low view.
    const int shown = std::max(1, size_.h / std::max(1, rowHeight()));
    if (row >= 0 && row < top_) top_ = row;
    // Scrolls just far enough: with 10 rows fitting and top_ at 0, marking row 12 sets top_ to 3.
    // A row of -1 meets neither condition and leaves the view where it is.
    if (row >= top_ + shown) top_ = row - shown + 1;
    markDirty();
    // Comes last, so a handler finds the mark and the scroll position already up to date.
    itemMarked(Value(item));
}

Value XbpTreeView::setData(const Value& item) {
    requireGuiLock();
    // Attaches the root before mark compares the item's tree with this one.
    root();
    mark(treeItemOf(item));
    return Value(true);
}

Value XbpTreeView::getData() const {
    requireGuiLock();
    auto m = marked_.lock();
    return m ? Value(m) : Value();
}

void XbpTreeView::itemMarked(const Value& mp1, const Value& mp2) { callSlot(itemMarkedSlot, mp1, mp2); }
void XbpTreeView::itemSelected(const Value& mp1, const Value& mp2) { callSlot(itemSelectedSlot, mp1, mp2); }

// y grows upwards, so the distance is taken from the top: height 200, rows of 20 and y = 150 give
// 49 / 20 = 2, plus top_. The result may lie past the last row, which callers check.
int XbpTreeView::rowAt(const Value& pos) const {
    const int fromTop = size_.h - 1 - pointOf(pos).y;
    return fromTop < 0 ? -1 : top_ + fromTop / std::max(1, rowHeight());
}

void XbpTreeView::lbDown(const Value& pos, const Value& mp2) {
    requireGuiLock();
    XbpWindow::lbDown(pos, mp2);
    if (!alive()) return;
    const auto all = rows();
    const int row = rowAt(pos);
    if (row < 0 || row >= static_cast<int>(all.size())) return;
    const Row& r = all[static_cast<std::size_t>(row)];
    // The open button is drawn a pad in from its level's indent and as wide
    // as the indent, both grown with the screen; a press left of it counts.
    const int indent = kIndent * Screen::dpi() / 96;
    const bool onButton =
        pointOf(pos).x < r.depth * indent + look::scaled(4) + indent && !r.item->children().empty();
    // Opening comes before marking, so mark scrolls by the new rows. The local list still holds
    // the item, whatever the handlers do.
    if (onButton) r.item->expand(Value(!r.item->isExpanded()));
    mark(r.item);
}

void XbpTreeView::lbDblClick(const Value& pos, const Value& mp2) {
    requireGuiLock();
    XbpWindow::lbDblClick(pos, mp2);
    if (!alive()) return;
    const auto all = rows();
    const int row = rowAt(pos);
    if (row < 0 || row >= static_cast<int>(all.size())) return;
    // Marks before selecting; after an ordinary first press the item is already marked and this
    // does nothing.
    mark(all[static_cast<std::size_t>(row)].item);
    itemSelected(Value(all[static_cast<std::size_t>(row)].item));
}

bool XbpTreeView::handleKey(int64_t k) {
    const auto all = rows();
    // An empty tree still uses up the arrow keys but lets the others through.
    if (all.empty()) return k == key::Up || k == key::Down || k == key::Left || k == key::Right;
    const int row = markedRow(all);
    const int last = static_cast<int>(all.size()) - 1;
    // Clamping makes Down on the last row return that same row, which mark then ignores.
    auto at = [&](int i) { return all[static_cast<std::size_t>(std::clamp(i, 0, last))].item; };
    auto current = marked_.lock();
    switch (k) {
        // Without a visible marked row, Up and Down both go to the first row; for Down, -1 + 1
        // does it.
        case key::Up: mark(at(row < 0 ? 0 : row - 1)); return true;
        case key::Down: mark(at(row + 1)); return true;
        case key::Home: mark(at(0)); return true;
        case key::End: mark(at(last)); return true;
        case key::Right:
            if (current) current->expand(Value(true));
            return true;
        case key::Left:
            // Left first closes an open item and on the next press moves to its parent. It stops
            // below the root, which has no row to mark.
            if (current && current->isExpanded()) current->expand(Value(false));
            else if (auto p = current ? current->parentItem() : nullptr; p && p != root_) mark(p);
            return true;
        case key::Enter:
            // With nothing marked, Enter is reported as unused.
            if (!current) return false;
            itemSelected(Value(current));
            return true;
        default: return false;
    }
}

Value XbpTreeView::defaultColorBG() const { return Value(clr::SysWindow); }

void XbpTreeView::drawLook(XbpPresSpace& ps) {
    const Rect r = bounds();
    drawEntryBox(ps, r, true);
    const auto shown = rows();
    const auto mark = marked();
    const bool showMark = alwaysShowSelection || hasInputFocus();
    const int rh = rowHeight();
    const int indent = kIndent * Screen::dpi() / 96;
    const int pad = look::scaled(4);
    int top = r.top - 1;
    // Keeps rows off the one-pixel frame and cuts the last row where it only partly fits.
    look::clip(ps, look::inset(r, 1));
    // top is the upper edge of the current row and moves down by one row height a turn until it
    // reaches the bottom.
    for (std::size_t i = static_cast<std::size_t>(top_); i < shown.size() && top > 0; ++i, top -= rh) {
        const Row& row = shown[i];
        const int x = row.depth * indent + pad;
        // The button's column stays reserved for items without children, so captions of one level
        // line up.
        if (!row.item->children().empty()) drawButton(ps, {x, top - rh, x + indent, top}, row.item->isExpanded());
        const bool isMarked = showMark && row.item == mark;
        // The item's picture stands before its caption, at its own size on the screen, centred in the row.
        int left = x + indent + pad;
        // Chosen by the mark itself, not by showMark: the marked picture remains when the
        // highlight is hidden for lack of focus.
        const Value& picture = row.item == mark ? row.item->markedImage
                               : row.item->isExpanded() ? row.item->expandedImage
                                                         : row.item->image;
        if (auto b = bitmapOf(picture)) {
            const Size s = b->shownSize();
            // A picture 16 high in a row of 22 gets 3 pixels below it.
            const int bottom = top - rh + (rh - s.h) / 2;
            look::bitmap(ps, *b, {left, bottom, left + s.w, bottom + s.h});
            left += s.w + pad;
        }
        look::textOn(ps, {left, top - rh, r.right - 1, top}, row.item->caption.toText(), font(),
                     isMarked ? Ink(StyleRole::SelectionText) : textInk(), look::kMiddle,
                     isMarked ? Ink(StyleRole::Selection) : Ink(), pad);
    }
    look::unclip(ps);
}

void XbpTreeView::drawButton(XbpPresSpace& ps, const Rect& cell, bool expanded) {
    const int rh = cell.top - cell.bottom;
    const int indent = cell.right - cell.left;
    // Setting the lowest bit makes the side odd, which gives the square a true middle pixel: a row
    // of 22 yields 10, then 11, with its centre at 5.
    const int s = std::max(5, rh / 2 - 1) | 1;
    const int left = cell.left + (indent - s) / 2, bottom = cell.bottom + (rh - s) / 2;
    const Rect sq{left, bottom, left + s, bottom + s};
    look::fill(ps, sq, StyleRole::Light);
    look::frame(ps, sq, StyleRole::Shadow);
    const int cy = (sq.bottom + sq.top) / 2;
    const int cx = (sq.left + sq.right) / 2;
    // The ends differ by one because right lies past the last pixel: a side of 11 draws from 2 to
    // 8, even about 5.
    look::line(ps, {sq.left + 2, cy}, {sq.right - 3, cy}, StyleRole::Arrow);
    // The upright turns the minus of an open item into the plus of a closed one.
    if (!expanded) look::line(ps, {cx, sq.bottom + 2}, {cx, sq.top - 3}, StyleRole::Arrow);
}

// rootItem is computed rather than stored, so reading it attaches the root on first use.
KAD_REGISTER(XbpTreeView, "XbpTreeView") {
    c.parents<XbpWindow>()
        .member("alwaysShowSelection", &XbpTreeView::alwaysShowSelection)
        .member("hasLines", &XbpTreeView::hasLines)
        .member("hasButtons", &XbpTreeView::hasButtons)
        .member("itemMarked", &XbpTreeView::itemMarkedSlot)
        .member("itemSelected", &XbpTreeView::itemSelectedSlot)
        .computed("rootItem", [](XbpTreeView& t) { return t.rootItem(); })
        .method("setData", &XbpTreeView::setData)
        .method("getData", &XbpTreeView::getData)
        .method("itemMarked", &XbpTreeView::itemMarked)
        .method("itemSelected", &XbpTreeView::itemSelected);
}

}  // namespace kad
