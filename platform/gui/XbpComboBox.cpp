// Combo boxes: items, choice, the drop-down list, measuring and owner drawing.
#include "platform/gui/XbpComboBox.h"

#include <algorithm>

#include "platform/gui/Colors.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/gui/XbpSLE.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {
// Keeps the items, the chosen number (from 1, with 0 for none) and the first row in view, and
// shows them as an entry above a list. Presses and keys end in choose, which writes the entry's
// text, scrolls the list and reports a change made by the user. The heights are settled through
// measureItem at creation and as items are added, and the layout methods work from them. Drawing
// and hit testing share that layout, so a change to itemRect needs the matching change in itemAt.
// Coordinates grow upwards: the entry ends at the part's height and the rows go down from it.
constexpr int kButtonWidth = 18;
}  // namespace

XbpComboBox::XbpComboBox() : entry_(std::make_shared<XbpSLE>()) {
    tabStop = true;
    // The combo box itself is the tab stop and passes typed keys on to its entry; a second stop
    // inside it would make Tab halt twice.
    entry_->tabStop = false;
}

void XbpComboBox::onCreate() {
    XbpWindow::onCreate();
    entry_->editable = type != 3;
    // With 0 here entryHeight answers the height derived from the font, which is then the proposal
    // for item 0. Otherwise a height measured earlier would be proposed again.
    entryHeight_ = 0;
    entryHeight_ = measure(0, entryHeight());
    // All rows share one height, and each item is offered the one left by the item before. If item
    // 2 of 3 raises 16 to 24, item 3 is offered 24, and what it leaves applies to the whole list.
    for (int n = 1; n <= static_cast<int>(items_.size()); ++n) itemHeight_ = measure(n, itemHeight_);
}

int XbpComboBox::measure(int n, int height) {
    // The handler answers by changing the second element of this array; left alone, it still holds
    // the proposed height. The result is at least 1, so rows never have a zero or negative height.
    auto dims = makeArray({size_.w, height});
    measureItem(Value(n), Value(dims));
    return std::max(1, static_cast<int>(dims->get(2).toNumber(height)));
}

int XbpComboBox::entryHeight() const {
    requireGuiLock();
    // A font 16 pixels high gives 16 + 8 = 24, one of 10 gives the minimum of 20. The entry is
    // then cut to the part's own height, so the space left for the list is never negative.
    const int h = entryHeight_ > 0 ? entryHeight_ : std::max(kMinEntryHeight, font().heightAt(Screen::dpi()) + 8);
    return std::min(h, size_.h);
}

void XbpComboBox::measureItem(const Value& nItem, const Value& aSize) { callSlot(measureItemSlot, nItem, aSize); }
void XbpComboBox::drawItem(const Value& ps, const Value& info) { callSlot(drawItemSlot, ps, info); }
void XbpComboBox::itemSelected(const Value& mp1, const Value& mp2) { callSlot(itemSelectedSlot, mp1, mp2); }

std::vector<std::string> XbpComboBox::items() const {
    requireGuiLock();
    return items_;
}

std::string XbpComboBox::entryText() const {
    requireGuiLock();
    return entry_->getData().toText();
}

Value XbpComboBox::entryPart() const { return Value(entry_); }

int XbpComboBox::addItem(const Value& text) {
    requireGuiLock();
    items_.push_back(text.toText());
    const int n = static_cast<int>(items_.size());
    // Items added before creation are measured by onCreate, when the handlers and the width are in
    // place.
    if (alive()) itemHeight_ = measure(n, itemHeight_);
    markDirty();
    return n;
}

Value XbpComboBox::getItem(const Value& n) const {
    requireGuiLock();
    const int i = static_cast<int>(n.toNumber());
    if (i < 1 || i > static_cast<int>(items_.size())) return {};
    return Value(items_[static_cast<std::size_t>(i - 1)]);
}

int XbpComboBox::numItems() const {
    requireGuiLock();
    return static_cast<int>(items_.size());
}

Value XbpComboBox::clear() {
    requireGuiLock();
    items_.clear();
    chosen_ = 0;
    top_ = 1;
    // Empties the entry too, typed text included. itemSelected is not called for this.
    entry_->setData(Value(""));
    markDirty();
    return Value(true);
}

Value XbpComboBox::getData() const {
    requireGuiLock();
    auto out = makeArray();
    if (chosen_ > 0) out->add(Value(chosen_));
    return Value(out);
}

Value XbpComboBox::setData(const Value& n) {
    requireGuiLock();
    // Takes the array form that getData answers as well as a plain number.
    const Value which = n.isArray() ? n.asArray()->get(1) : n;
    choose(static_cast<int>(which.toNumber()), false);
    return Value(true);
}

void XbpComboBox::choose(int n, bool byUser) {
    // A number out of range leaves everything as it was, so 0 does not undo a choice; clear does
    // that.
    if (n < 1 || n > static_cast<int>(items_.size())) return;
    const bool moved = n != chosen_;
    chosen_ = n;
    // Done even when the item was chosen already, which replaces text typed into the entry with
    // the item's own.
    entry_->setData(Value(items_[static_cast<std::size_t>(n - 1)]));
    if (chosen_ < top_) top_ = chosen_;
    // Scrolls just far enough. With 5 rows in view from item 1, choosing 8 makes 4 the first row,
    // so 4 to 8 show; choosing 2 after that makes 2 the first.
    if (chosen_ >= top_ + visibleItems()) top_ = chosen_ - visibleItems() + 1;
    markDirty();
    // Only a change made by the user is reported, and last, so the handler finds the choice, entry
    // and scroll position updated.
    if (byUser && moved) itemSelected(Value(chosen_));
}

Value XbpComboBox::listBoxFocus(const Value& open) {
    requireGuiLock();
    const bool was = open_;
    // A value that is not logical changes nothing, which makes the call a plain query. The answer
    // is the state before the call.
    if (open.isLogical()) setOpen(open.asLogical());
    return Value(was);
}

void XbpComboBox::setOpen(bool on) {
    if (open_ == on) return;
    open_ = on;
    markDirty();
}

Rect XbpComboBox::entryRect() const {
    requireGuiLock();
    const int entry = entryHeight();
    return {0, size_.h - entry, std::max(0, size_.w - kButtonWidth), size_.h};
}

int XbpComboBox::visibleItems() const {
    const int listHeight = size_.h - entryHeight();
    // Counts whole rows only: a height of 120 less an entry of 20 leaves 100, which holds 6 rows
    // of 16. At least one row is assumed, even when there is no room.
    return std::max(1, listHeight / std::max(1, itemHeight_));
}

Rect XbpComboBox::itemRect(int n) const {
    requireGuiLock();
    // With height 120, entry 20, rows of 16 and item 4 first, item 5 lies from 68 to 84.
    const int top = size_.h - entryHeight() - (n - top_) * itemHeight_;
    return {0, top - itemHeight_, size_.w, top};
}

bool XbpComboBox::hits(Point local) const {
    requireGuiLock();
    return open_ || local.y >= size_.h - entryHeight();
}

int XbpComboBox::itemAt(const Value& pos) const {
    // The 1 makes the pixel just under the entry distance 0. With height 120 and entry 20, y 99 is
    // in the first row, while y 100 belongs to the entry and gives -1.
    const int fromListTop = size_.h - entryHeight() - 1 - pointOf(pos).y;
    if (fromListTop < 0) return 0;
    const int n = top_ + fromListTop / std::max(1, itemHeight_);
    // The space below the last item or the last whole row answers 0, meaning no item.
    return n <= std::min(static_cast<int>(items_.size()), top_ + visibleItems() - 1) ? n : 0;
}

void XbpComboBox::lbDown(const Value& pos, const Value& mp2) {
    requireGuiLock();
    XbpWindow::lbDown(pos, mp2);
    press(pos);
}

void XbpComboBox::lbDblClick(const Value& pos, const Value& mp2) {
    requireGuiLock();
    XbpWindow::lbDblClick(pos, mp2);
    press(pos);
}

void XbpComboBox::press(const Value& pos) {
    if (!alive() || !effectivelyEnabled()) return;
    if (!open_) {
        // With a typable entry only the arrow button opens the list; a press on the text leaves it
        // closed.
        const bool onButton = pointOf(pos).x >= size_.w - kButtonWidth;
        if (type == 3 || onButton) setOpen(true);
        return;
    }
    const int n = itemAt(pos);
    // Closes before choosing, so itemSelected runs with the list already closed. A press on the
    // entry or off the rows only closes it.
    setOpen(false);
    if (n > 0) choose(n, true);
}

void XbpComboBox::killInputFocus(const Value& mp1, const Value& mp2) {
    requireGuiLock();
    setOpen(false);
    XbpWindow::killInputFocus(mp1, mp2);
}

bool XbpComboBox::handleKey(int64_t k) {
    const int last = static_cast<int>(items_.size());
    switch (k) {
        // With nothing chosen both arrow keys go to item 1. At either end the number stays the
        // same, so choose reports nothing, and in an empty list it returns at once. The key is
        // used up in each case.
        case key::Up: choose(std::max(1, chosen_ - 1), true); return true;
        case key::Down: choose(std::min(last, chosen_ + 1), true); return true;
        case key::F4:
        case key::alt(key::Down): setOpen(!open_); return true;
        default: break;
    }
    // Taken only to close an open list. With the list closed they go on to the tests below like
    // other keys.
    if ((k == key::Enter || k == key::Esc) && open_) {
        setOpen(false);
        return true;
    }
    // Typing goes to the entry for type 2 only, and changes neither the chosen item nor the list's
    // position.
    if (type != 2 || !entry_->editKey(k)) return false;
    markDirty();
    return true;
}

Value XbpComboBox::defaultColorBG() const { return Value(clr::SysWindow); }

void XbpComboBox::drawLook(XbpPresSpace& ps) {
    const Rect r = bounds();
    const Rect entry = entryRect();
    drawEntryBox(ps, {0, entry.bottom, r.right, entry.top}, true);
    const Rect arrow{entry.right, entry.bottom, r.right, entry.top};
    look::button(ps, look::inset(arrow, 1));
    look::arrow(ps, arrow, look::Direction::Down, StyleRole::Arrow);
    // Covers just the rows in view, not all the space under the entry, and stops at the part's
    // lower edge.
    const Rect list{0, std::max(0, entry.bottom - visibleItems() * itemHeight_), r.right, entry.bottom};
    if (open_) look::fill(ps, list, StyleRole::Window);
    if (drawMode == 2) {
        drawOwnerItems(ps, entry);
    } else {
        drawItems(ps, entry);
    }
    // Comes after the rows, whose fill would otherwise cover the frame.
    if (open_) look::frame(ps, list, StyleRole::ControlBorder);
}

void XbpComboBox::drawItems(XbpPresSpace& ps, const Rect& entry) {
    const int pad = look::scaled(4);
    look::text(ps, {pad, entry.bottom, entry.right - pad, entry.top}, entryText(), font(), textInk(), look::kMiddle);
    if (!open_) return;
    for (int n = top_; n <= std::min(static_cast<int>(items_.size()), top_ + visibleItems() - 1); ++n) {
        const Rect ir = itemRect(n);
        const bool marked = n == chosen_;
        if (marked) look::fill(ps, ir, StyleRole::Selection);
        look::text(ps, {pad, ir.bottom, ir.right - pad, ir.top}, items_[static_cast<std::size_t>(n - 1)], font(),
                   marked ? Ink(StyleRole::SelectionText) : textInk(), look::kMiddle);
    }
}

void XbpComboBox::drawOwnerItems(XbpPresSpace& ps, const Rect& entry) {
    // An editable line shows what was typed into it, which need be no item
    // of the list: the owner draws the list's items only.
    if (type == 2) {
        const int pad = look::scaled(4);
        look::text(ps, {pad, entry.bottom, entry.right - pad, entry.top}, entryText(), font(), textInk(), look::kMiddle);
    }
    // What the owner draws is its own drawing, not the class's look.
    ps.setDrawingLook(false);
    const Value psValue(windowPS());
    // The elements are item, 1, state and rectangle. With item 3 chosen the entry gets item 3 with
    // state 4096, and its row in the open list gets item 3 with state 1. With nothing chosen the
    // entry is drawn as item 0, which the handler must expect.
    if (type != 2) drawItem(psValue, Value(makeArray({chosen_, 1, kStateEntry, rectValue(entry)})));
    if (open_)
        for (int n = top_; n <= std::min(static_cast<int>(items_.size()), top_ + visibleItems() - 1); ++n)
            drawItem(psValue, Value(makeArray({n, 1, n == chosen_ ? kStateHighlighted : 0, rectValue(itemRect(n))})));
    // Back on for the list's frame, which drawLook draws next as part of the class's look.
    ps.setDrawingLook(true);
}

KAD_REGISTER(XbpComboBox, "XbpComboBox") {
    c.parents<XbpWindow>()
        .member("type", &XbpComboBox::type)
        .member("drawMode", &XbpComboBox::drawMode)
        .member("itemSelected", &XbpComboBox::itemSelectedSlot)
        .member("measureItem", &XbpComboBox::measureItemSlot)
        .member("drawItem", &XbpComboBox::drawItemSlot)
        .computed("XbpSLE", [](XbpComboBox& b) { return b.entryPart(); })
        .method("addItem", &XbpComboBox::addItem)
        .method("getItem", &XbpComboBox::getItem)
        .method("numItems", &XbpComboBox::numItems)
        .method("clear", &XbpComboBox::clear)
        .method("getData", &XbpComboBox::getData)
        .method("setData", &XbpComboBox::setData)
        .method("listBoxFocus", &XbpComboBox::listBoxFocus)
        .method("itemSelected", &XbpComboBox::itemSelected)
        .method("measureItem", &XbpComboBox::measureItem)
        .method("drawItem", &XbpComboBox::drawItem);
}

}  // namespace kad
