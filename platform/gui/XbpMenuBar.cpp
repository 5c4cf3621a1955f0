// Menu items, choosing them, and the look of a bar and of a pull-down.
#include "platform/gui/XbpMenuBar.h"

#include <algorithm>

#include "platform/gui/Desktop.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Look.h"
#include "platform/gui/MenuTracker.h"
#include "platform/gui/ReportingErrors.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
#include "platform/gui/UiHooks.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpDialog.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/text/CaseMap.h"

namespace kad {

namespace {

// Null for a value that is no object and for an object of another class, which lets toItem go on
// to try the array form.
std::shared_ptr<XbpMenuBar> menuOf(const Value& v) {
    if (!v.isObject()) return nullptr;
    return std::dynamic_pointer_cast<XbpMenuBar>(v.asObject());
}

// Drops any fraction: 2.9 names item 2, and 0.5 becomes 0, which the range checks refuse.
int position(const Value& v) { return static_cast<int>(v.toNumber()); }

// Width in pixels at the screen's current dpi, so callers must not scale it again.
int widthOf(const std::string& text, const FontDesc& font) {
    return text.empty() ? 0 : Screen::textMetrics()->measure(text, font, Screen::dpi()).width;
}

// Measures a capital and a letter with a descender, so that rows have one height whatever their
// captions say.
int textHeight(const FontDesc& font) { return Screen::textMetrics()->measure("Ag", font, Screen::dpi()).height(); }

// Pull-down measures at 96 dpi: the frame and its padding, the column of check
// marks and pictures, the gap before a shortcut text, the submenu arrow's column.
constexpr int kPad = 3;
constexpr int kMarkColumn = 22;
constexpr int kShortcutGap = 24;
constexpr int kArrowColumn = 20;
// Height of a separator's row. Like the other measures here it goes through look::scaled before
// use.
constexpr int kSeparator = 7;


}  // namespace

std::shared_ptr<XbpPartHandler> XbpMenuBar::defaultParent() const { return Desktop::instance(); }

// Fills `out` from a menu or from an array, and leaves it untouched when it answers false, so
// callers can refuse the value without changing the list. An item made from a menu keeps style 0,
// attr 0 and no block.
bool XbpMenuBar::toItem(const Value& v, Item& out) {
    if (auto sub = menuOf(v)) {
        out.submenu = sub;
        // Only a snapshot: layout, drawing and getItem read the submenu's own title, so a later
        // change of title is what they show.
        out.caption = sub->title;
        return true;
    }
    if (!v.isArray()) return false;
    const Array& a = *v.asArray();
    out.caption = a.get(1);
    out.block = a.get(2);
    out.style = static_cast<int>(a.get(3).toNumber());
    out.attr = static_cast<int>(a.get(4).toNumber());
    return true;
}

// Splits at the first tab, then copies the label without its marks. "Save ~As", tab, "F12" gives
// the text "Save As", underline 5 and the shortcut "F12". Only the first mark sets the underline,
// though later ones are dropped as well. Since the byte after a mark is copied as it is, "~~"
// yields one "~", and a "~" at the very end stays in the text.
MenuCaption MenuCaption::of(const std::string& caption) {
    MenuCaption c;
    const std::size_t tab = caption.find('\t');
    const std::string label = caption.substr(0, tab);
    if (tab != std::string::npos) c.shortcut = caption.substr(tab + 1);
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '~' && i + 1 < label.size()) {
            // The index is taken before the letter is appended, so it is that letter's place in
            // the stripped text, not in the caption.
            if (c.underline < 0) c.underline = static_cast<int>(c.text.size());
            c.text += label[++i];
            continue;
        }
        c.text += label[i];
    }
    return c;
}

// The index is valid because of() sets it only when it appends the byte it points to. Case is
// folded by code page 852, one byte per letter, to match itemWithMnemonic.
unsigned char MenuCaption::mnemonic() const {
    if (underline < 0) return 0;
    return upper852(static_cast<unsigned char>(text[static_cast<std::size_t>(underline)]));
}

// Each method that alters items_ or an attribute ends with this call, and a new one must do the
// same, or the dialog's bar and an open pull-down would keep showing the old items. The dialog is
// told only when it is the direct parent; the tracker is told in either case.
void XbpMenuBar::itemsChanged() {
    if (auto d = std::dynamic_pointer_cast<XbpDialog>(parentPart())) d->menuBarChanged();
    MenuTracker::menuChanged(*this);
}

// A value that is neither a menu nor an array adds nothing and answers the unchanged count, so a
// caller detects refusal by comparing counts.
Value XbpMenuBar::addItem(const Value& v) {
    requireGuiLock();
    Item item;
    if (!toItem(v, item)) return Value(numItems());
    items_.push_back(std::move(item));
    itemsChanged();
    return Value(numItems());
}

// Position size + 1 is allowed and appends: with three items, 1 to 4 are accepted. Anything else
// answers false and leaves the list as it was.
Value XbpMenuBar::insItem(const Value& pos, const Value& v) {
    requireGuiLock();
    Item item;
    const int n = position(pos);
    if (!toItem(v, item) || n < 1 || n > static_cast<int>(items_.size()) + 1) return Value(false);
    items_.insert(items_.begin() + (n - 1), std::move(item));
    itemsChanged();
    return Value(true);
}

// The items behind the deleted one move down by one, so positions remembered from before no longer
// name the same items.
Value XbpMenuBar::delItem(const Value& pos) {
    requireGuiLock();
    const int n = position(pos);
    if (!inRange(n)) return Value(false);
    items_.erase(items_.begin() + (n - 1));
    itemsChanged();
    return Value(true);
}

// Answers {caption, block or submenu, style, attr}, the order toItem reads, or NIL for a position
// outside the menu.
Value XbpMenuBar::getItem(const Value& pos) const {
    requireGuiLock();
    const int n = position(pos);
    if (!inRange(n)) return {};
    const Item& i = items_[static_cast<std::size_t>(n - 1)];
    const Value what = i.submenu ? Value(i.submenu) : i.block;
    return Value(makeArray({i.submenu ? i.submenu->title : i.caption, what, i.style, i.attr}));
}

int XbpMenuBar::numItems() const {
    requireGuiLock();
    return static_cast<int>(items_.size());
}

// Touches only the check bit. A disabled item with attr 16384 becomes 24576 when checked and 16384
// again when unchecked, so it stays disabled throughout.
Value XbpMenuBar::checkItem(const Value& pos, const Value& on) {
    requireGuiLock();
    const int n = position(pos);
    if (!inRange(n)) return Value(false);
    int& attr = items_[static_cast<std::size_t>(n - 1)].attr;
    attr = on.toLogical(true) ? attr | kAttrChecked : attr & ~kAttrChecked;
    itemsChanged();
    return Value(true);
}

// The answer tells whether the position exists, not whether the state changed: an item already
// enabled also gives true.
Value XbpMenuBar::enableItem(const Value& pos) {
    requireGuiLock();
    const int n = position(pos);
    if (!inRange(n)) return Value(false);
    items_[static_cast<std::size_t>(n - 1)].attr &= ~kAttrDisabled;
    itemsChanged();
    return Value(true);
}

Value XbpMenuBar::disableItem(const Value& pos) {
    requireGuiLock();
    const int n = position(pos);
    if (!inRange(n)) return Value(false);
    items_[static_cast<std::size_t>(n - 1)].attr |= kAttrDisabled;
    itemsChanged();
    return Value(true);
}

// Looks only at the range and the disabled bit, so separators and submenus can count as enabled.
// Use choosable to learn whether an item can run.
bool XbpMenuBar::isItemEnabled(const Value& pos) const {
    requireGuiLock();
    const int n = position(pos);
    return inRange(n) && !(items_[static_cast<std::size_t>(n - 1)].attr & kAttrDisabled);
}

// Null both for a position outside the menu and for a plain item. Whether the submenu may open is
// a separate question, answered by isItemEnabled.
std::shared_ptr<XbpMenuBar> XbpMenuBar::submenuAt(int n) const {
    requireGuiLock();
    return inRange(n) ? items_[static_cast<std::size_t>(n - 1)].submenu : nullptr;
}

bool XbpMenuBar::choosable(int n) const {
    if (!inRange(n)) return false;
    const Item& i = items_[static_cast<std::size_t>(n - 1)];
    return i.style != kStyleSeparator && !(i.attr & kAttrDisabled) && !i.submenu;
}

void XbpMenuBar::itemSelected(const Value& mp1, const Value& mp2) {
    if (itemSelectedSlot.isBlock()) reportingErrors([&] { Eval(itemSelectedSlot, mp1, mp2, Value(self())); });
}

// True means the item could be chosen, even when it has no block. The item's block runs first and
// the menu-wide itemSelected second, both with the position as it was when chosen.
bool XbpMenuBar::choose(int n) {
    requireGuiLock();
    if (!choosable(n)) return false;
    // The block may drop the last outside reference to this menu. Holding one here keeps the
    // object valid for the itemSelected call that follows.
    ObjectRef keep = self();
    // Copied out of the list because the block may add or delete items, which would leave a
    // reference into items_ dangling.
    const Value block = items_[static_cast<std::size_t>(n - 1)].block;
    if (block.isBlock()) reportingErrors([&] { Eval(block, Value(n), Value(), Value(self())); });
    itemSelected(Value(n));
    return true;
}

bool XbpMenuBar::isSeparator(int n) const {
    return inRange(n) && items_[static_cast<std::size_t>(n - 1)].style == kStyleSeparator;
}

// The first match wins when two captions share a letter. Disabled items and submenus are found
// too, so the caller must still decide what the position allows.
int XbpMenuBar::itemWithMnemonic(unsigned char letter) const {
    const unsigned char wanted = upper852(letter);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (it.style == kStyleSeparator) continue;
        const Value caption = it.submenu ? it.submenu->title : it.caption;
        if (caption.isText() && MenuCaption::of(caption.asText()).mnemonic() == wanted) return static_cast<int>(i + 1);
    }
    return 0;
}

// Shared by measuring and drawing; using another font in just one of them would make the captions
// miss their places.
FontDesc XbpMenuBar::menuFont() { return FontDesc{}; }

int XbpMenuBar::barHeight() { return textHeight(menuFont()) + look::scaled(6); }

// Places titles from left to right, using the caption without its marks and shortcut. With scaling
// at 1 and a strip starting at 0, texts 30 and 40 wide take 2 to 46 and 46 to 100.
std::vector<Rect> XbpMenuBar::barLayout(const Rect& strip) const {
    const FontDesc font = menuFont();
    std::vector<Rect> out;
    int x = strip.left + look::scaled(2);
    for (const Item& it : items_) {
        const Value caption = it.submenu ? it.submenu->title : it.caption;
        if (it.style == kStyleSeparator || !caption.isText()) {
            // An empty rectangle holds the item's index, so places[i] keeps belonging to
            // items_[i]. It takes no width in the bar.
            out.push_back({});
            continue;
        }
        const int w = widthOf(MenuCaption::of(caption.asText()).text, font) + look::scaled(14);
        out.push_back({x, strip.bottom + 1, x + w, strip.top - 1});
        x += w;
    }
    return out;
}

// `highlight` is a position counted from 1, so 0 lights nothing.
void XbpMenuBar::drawBar(XbpPresSpace& ps, const Rect& strip, int highlight) const {
    look::fill(ps, strip, StyleRole::Face);
    look::line(ps, {strip.left, strip.bottom}, {strip.right - 1, strip.bottom}, StyleRole::Grid);
    const std::vector<Rect> places = barLayout(strip);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Rect& r = places[i];
        // Also protects the asText call below: barLayout gives an empty place to captions that are
        // not text.
        if (r.empty()) continue;
        const Item& it = items_[i];
        const bool lit = static_cast<int>(i + 1) == highlight;
        if (lit) look::fill(ps, r, StyleRole::Selection);
        const MenuCaption c = MenuCaption::of((it.submenu ? it.submenu->title : it.caption).asText());
        const Ink ink = it.attr & kAttrDisabled ? StyleRole::Disabled : lit ? StyleRole::SelectionText : StyleRole::Text;
        look::textUnderlined(ps, r, c.text, menuFont(), ink, look::kCentre | look::kMiddle, c.underline);
    }
}

// Stacks rows downwards from the top, as y grows upwards. With scaling at 1 and rows 20 high,
// item, separator, item makes a height of 53 and the places 30 to 50, 23 to 30 and 3 to 23. The
// row heights must stay equal to those in pullDownSize, or the last row misses the bottom padding.
std::vector<Rect> XbpMenuBar::pullDownLayout() const {
    const Size size = pullDownSize();
    const int itemH = textHeight(menuFont()) + look::scaled(6);
    const int pad = look::scaled(kPad);
    std::vector<Rect> out;
    int top = size.h - pad;
    for (const Item& it : items_) {
        const int h = it.style == kStyleSeparator ? look::scaled(kSeparator) : itemH;
        out.push_back({pad, top - h, size.w - pad, top});
        top -= h;
    }
    return out;
}

// Texts and shortcuts are measured as two columns, each as wide as its widest entry. With scaling
// at 1, text 60 and shortcut 40 give 22 + 60 + 24 + 40 + 20 = 166, plus 6 of padding. The gap is
// left out when no item has a shortcut, and the inner width is at least 80.
Size XbpMenuBar::pullDownSize() const {
    const FontDesc font = menuFont();
    const int itemH = textHeight(font) + look::scaled(6);
    int text = 0, shortcut = 0, h = 0;
    for (const Item& it : items_) {
        if (it.style == kStyleSeparator) {
            h += look::scaled(kSeparator);
            continue;
        }
        h += itemH;
        const Value caption = it.submenu ? it.submenu->title : it.caption;
        // A caption that is not text, such as a picture, still takes a full row but adds no width.
        if (!caption.isText()) continue;
        const MenuCaption c = MenuCaption::of(caption.asText());
        text = std::max(text, widthOf(c.text, font));
        shortcut = std::max(shortcut, widthOf(c.shortcut, font));
    }
    const int pad = look::scaled(kPad);
    const int w = look::scaled(kMarkColumn) + text + (shortcut ? look::scaled(kShortcutGap) + shortcut : 0) +
                  look::scaled(kArrowColumn);
    return {std::max(w, look::scaled(80)) + 2 * pad, h + 2 * pad};
}

// Draws in the menu's own coordinates from (0, 0), so the surface has to be pullDownSize large.
void XbpMenuBar::drawPullDown(XbpPresSpace& ps, int highlight) const {
    const Size size = pullDownSize();
    const Rect all{0, 0, size.w, size.h};
    look::fill(ps, all, StyleRole::Face);
    look::frame(ps, all, StyleRole::Border);
    const std::vector<Rect> places = pullDownLayout();
    const FontDesc font = menuFont();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Rect& r = places[i];
        const Item& it = items_[i];
        if (it.style == kStyleSeparator) {
            const int y = (r.bottom + r.top) / 2;
            look::line(ps, {r.left + look::scaled(2), y}, {r.right - look::scaled(2), y}, StyleRole::Shadow);
            // A light line directly under the shadow line makes the separator look engraved.
            look::line(ps, {r.left + look::scaled(2), y - 1}, {r.right - look::scaled(2), y - 1}, StyleRole::Light);
            continue;
        }
        const bool lit = static_cast<int>(i + 1) == highlight;
        const bool disabled = it.attr & kAttrDisabled;
        // A disabled item under the highlight gets a different fill, so the user sees where the
        // mark is without the item looking choosable.
        if (lit) look::fill(ps, r, disabled ? StyleRole::ButtonPressed : StyleRole::Selection);
        const Ink ink = disabled ? StyleRole::Disabled : lit ? StyleRole::SelectionText : StyleRole::Text;
        const Rect mark{r.left, r.bottom, r.left + look::scaled(kMarkColumn), r.top};
        const Value caption = it.submenu ? it.submenu->title : it.caption;
        // A picture caption uses the column of the check mark, so such an item shows no tick even
        // when it is checked.
        if (auto b = bitmapOf(caption)) {
            const Size s = b->shownSize();
            const int x = (mark.left + mark.right - s.w) / 2, y = (mark.bottom + mark.top - s.h) / 2;
            look::bitmap(ps, *b, {x, y, x + s.w, y + s.h});
        } else if (it.attr & kAttrChecked) {
            // A tick: a short stroke down to the right and a long one up.
            const int cx = (mark.left + mark.right) / 2, cy = (mark.bottom + mark.top) / 2, u = look::scaled(3);
            // With u = 3 the strokes run from (cx - 3, cy) to (cx - 1, cy - 3) and on to (cx + 4,
            // cy + 4).
            look::line(ps, {cx - u, cy}, {cx - u / 3, cy - u}, ink, look::scaled(2));
            look::line(ps, {cx - u / 3, cy - u}, {cx + u + u / 2, cy + u + u / 3}, ink, look::scaled(2));
        }
        if (!caption.isText()) continue;
        const MenuCaption c = MenuCaption::of(caption.asText());
        const Rect textBox{mark.right, r.bottom, r.right - look::scaled(kArrowColumn), r.top};
        look::textUnderlined(ps, textBox, c.text, font, ink, look::kMiddle, c.underline);
        // Shares the caption's box, aligned right. The two do not collide because pullDownSize
        // reserved both columns and the gap.
        if (!c.shortcut.empty()) look::text(ps, textBox, c.shortcut, font, ink, look::kRight | look::kMiddle);
        if (it.submenu)
            look::arrow(ps, {r.right - look::scaled(kArrowColumn), r.bottom, r.right, r.top}, look::Direction::Right, ink);
    }
}

// `items` and `enabled` run in parallel and include separators, so an index plus 1 is the position
// choose expects. Captions are passed with their marks and shortcut text still in them.
MenuRequest XbpMenuBar::request() const {
    requireGuiLock();
    MenuRequest r;
    r.title = title.toText();
    for (const Item& i : items_) {
        r.items.push_back(i.submenu ? i.submenu->title.toText() : i.caption.toText());
        r.enabled.push_back(!(i.attr & kAttrDisabled));
    }
    return r;
}

// itemSelected is registered both as a member, the slot holding a block, and as the method that
// evaluates it.
KAD_REGISTER(XbpMenuBar, "XbpMenuBar") {
    c.parents<XbpPartHandler>()
        .member("title", &XbpMenuBar::title)
        .member("itemSelected", &XbpMenuBar::itemSelectedSlot)
        .method("addItem", &XbpMenuBar::addItem)
        .method("insItem", &XbpMenuBar::insItem)
        .method("delItem", &XbpMenuBar::delItem)
        .method("getItem", &XbpMenuBar::getItem)
        .method("numItems", &XbpMenuBar::numItems)
        .method("checkItem", &XbpMenuBar::checkItem)
        .method("enableItem", &XbpMenuBar::enableItem)
        .method("disableItem", &XbpMenuBar::disableItem)
        .method("isItemEnabled", &XbpMenuBar::isItemEnabled)
        .method("itemSelected", &XbpMenuBar::itemSelected);
}

}  // namespace kad
