// List boxes: items, the choice and the keys and clicks that move it.
#include "platform/gui/XbpListBox.h"

#include <algorithm>

#include "platform/gui/Colors.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/gui/Screen.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {
constexpr int kRowPadding = 4;
}

XbpListBox::XbpListBox() { tabStop = true; }

int XbpListBox::rowHeight() const { return font().heightAt(Screen::dpi()) + kRowPadding; }

// Counts whole rows only: a height of 100 with rows of 18 gives 5. It is at least 1, so that
// paging and scrolling move on even in a very low box.
int XbpListBox::visibleRows() const { return std::max(1, size_.h / std::max(1, rowHeight())); }

// Answers a copy, which later changes to the list don't touch.
std::vector<std::string> XbpListBox::items() const {
    requireGuiLock();
    return items_;
}

int XbpListBox::addItem(const Value& text) {
    requireGuiLock();
    items_.push_back(text.toText());
    markDirty();
    // The new count is also the 1-based position of the item just added.
    return static_cast<int>(items_.size());
}

Value XbpListBox::getItem(const Value& n) const {
    requireGuiLock();
    const int i = static_cast<int>(n.toNumber());
    // Positions run from 1 to the number of items; others give NIL.
    if (i < 1 || i > static_cast<int>(items_.size())) return {};
    return Value(items_[static_cast<std::size_t>(i - 1)]);
}

int XbpListBox::numItems() const {
    requireGuiLock();
    return static_cast<int>(items_.size());
}

Value XbpListBox::clear() {
    requireGuiLock();
    items_.clear();
    // The choice and the first shown row go back with the items, as both are positions in the
    // list. itemMarked is not called.
    chosen_ = 0;
    top_ = 1;
    markDirty();
    return Value(true);
}

Value XbpListBox::delItem(const Value& n) {
    requireGuiLock();
    const int i = static_cast<int>(n.toNumber());
    if (i < 1 || i > static_cast<int>(items_.size())) return Value(false);
    items_.erase(items_.begin() + (i - 1));
    // The choice follows its item: with 5 chosen, deleting 3 makes it 4, and deleting 5 leaves
    // none. The order matters little to a cleared choice, because 0 is never above i.
    if (chosen_ == i) chosen_ = 0;
    if (chosen_ > i) --chosen_;
    markDirty();
    return Value(true);
}

Value XbpListBox::getData() const {
    requireGuiLock();
    auto out = makeArray();
    // The answer is an array even for this single choice: one position, or empty when nothing is
    // chosen.
    if (chosen_ > 0) out->add(Value(chosen_));
    return Value(out);
}

Value XbpListBox::setData(const Value& n) {
    requireGuiLock();
    Value which = n;
    // Takes a plain number or an array in the form getData gives. A position outside the list
    // leaves the choice alone, and the answer is still true. A choice set this way doesn't call
    // itemMarked.
    if (n.isArray()) which = n.asArray()->get(1);
    choose(static_cast<int>(which.toNumber()), false);
    return Value(true);
}

// Clicks, keys and setData all change the choice through here. Positions outside the list, such as
// the 0 that rowAt gives for empty space, are ignored.
void XbpListBox::choose(int n, bool byUser) {
    if (n < 1 || n > static_cast<int>(items_.size())) return;
    const bool moved = n != chosen_;
    chosen_ = n;
    // Scrolls no further than needed to show the chosen row: with 5 visible rows and top_ 1,
    // choosing 8 sets top_ to 4, so rows 4 to 8 show.
    if (chosen_ < top_) top_ = chosen_;
    if (chosen_ >= top_ + visibleRows()) top_ = chosen_ - visibleRows() + 1;
    markDirty();
    // Called last, when the choice and the scroll position already agree, since the slot may use
    // the list box. Choosing the same row again doesn't call it.
    if (byUser && moved) itemMarked(Value(chosen_));
}

void XbpListBox::itemMarked(const Value& mp1, const Value& mp2) { callSlot(itemMarkedSlot, mp1, mp2); }
void XbpListBox::itemSelected(const Value& mp1, const Value& mp2) { callSlot(itemSelectedSlot, mp1, mp2); }

int XbpListBox::rowAt(const Value& pos) const {
    // y counts up from the bottom while rows count down from the top. With height 100, rows of 18
    // and top_ 4, a click at y 70 lies 29 below the top, which is one full row down, so row 5.
    // Below the last item the answer is 0.
    const int fromTop = size_.h - 1 - pointOf(pos).y;
    const int row = top_ + fromTop / std::max(1, rowHeight());
    return row <= static_cast<int>(items_.size()) ? row : 0;
}

void XbpListBox::lbClick(const Value& pos, const Value& mp2) {
    requireGuiLock();
    XbpWindow::lbClick(pos, mp2);
    // The base class handles the click first, and the part may be gone afterwards, so it is tested
    // before the choice is touched.
    if (alive()) choose(rowAt(pos), true);
}

void XbpListBox::lbDblClick(const Value& pos, const Value& mp2) {
    requireGuiLock();
    XbpWindow::lbDblClick(pos, mp2);
    if (!alive()) return;
    choose(rowAt(pos), true);
    if (chosen_ > 0) itemSelected(Value(chosen_));
}

bool XbpListBox::handleKey(int64_t k) {
    const int last = static_cast<int>(items_.size());
    switch (k) {
        // With nothing chosen, Up and Down both go to row 1. In an empty list the position is
        // either 0 or past the end, so choose ignores it, but the key still counts as handled.
        case key::Up: choose(std::max(1, chosen_ - 1), true); return true;
        case key::Down: choose(std::min(last, chosen_ + 1), true); return true;
        case key::Home: choose(1, true); return true;
        case key::End: choose(last, true); return true;
        case key::PgUp: choose(std::max(1, chosen_ - visibleRows()), true); return true;
        case key::PgDn: choose(std::min(last, chosen_ + visibleRows()), true); return true;
        case key::Enter:
            // Without a choice Enter is reported as not handled, which leaves it for others to act
            // on.
            if (chosen_ == 0) return false;
            itemSelected(Value(chosen_));
            return true;
        default: return false;
    }
}

Value XbpListBox::defaultColorBG() const { return Value(clr::SysWindow); }

void XbpListBox::drawLook(XbpPresSpace& ps) {
    const Rect r = bounds();
    drawEntryBox(ps, r, true);
    const int rh = rowHeight();
    const int pad = look::scaled(4);
    int top = r.top - 1;
    // Keeps long texts and a partly visible last row inside the one-pixel border.
    look::clip(ps, look::inset(r, 1));
    // Runs until a row would start at or below the bottom edge, so the last row may be cut off;
    // visibleRows doesn't count that one.
    for (int n = top_; n <= static_cast<int>(items_.size()) && top > 0; ++n, top -= rh) {
        const Rect row{1, top - rh, r.right - 1, top};
        const bool marked = n == chosen_;
        if (marked) look::fill(ps, row, StyleRole::Selection);
        look::text(ps, {pad, row.bottom, row.right - pad, row.top}, items_[static_cast<std::size_t>(n - 1)], font(),
                   marked ? Ink(StyleRole::SelectionText) : textInk(), look::kMiddle);
    }
    // The drawing space belongs to the caller, so the clipping must not outlast this method.
    look::unclip(ps);
}

// itemMarked and itemSelected are each registered twice: as a member, the name reaches the slot;
// as a method, it calls what the slot holds.
KAD_REGISTER(XbpListBox, "XbpListBox") {
    c.parents<XbpWindow>()
        .member("itemMarked", &XbpListBox::itemMarkedSlot)
        .member("itemSelected", &XbpListBox::itemSelectedSlot)
        .method("addItem", &XbpListBox::addItem)
        .method("getItem", &XbpListBox::getItem)
        .method("numItems", &XbpListBox::numItems)
        .method("clear", &XbpListBox::clear)
        .method("delItem", &XbpListBox::delItem)
        .method("getData", &XbpListBox::getData)
        .method("setData", &XbpListBox::setData)
        .method("itemMarked", &XbpListBox::itemMarked)
        .method("itemSelected", &XbpListBox::itemSelected);
}

}  // namespace kad
