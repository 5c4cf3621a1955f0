// Menu items and choosing them.
#include "platform/gui/XbpMenuBar.h"

#include "platform/gui/Desktop.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/ReportingErrors.h"
#include "platform/gui/UiHooks.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"

namespace kad {

namespace {

std::shared_ptr<XbpMenuBar> menuOf(const Value& v) {
    if (!v.isObject()) return nullptr;
    return std::dynamic_pointer_cast<XbpMenuBar>(v.asObject());
}

int position(const Value& v) { return static_cast<int>(v.toNumber()); }


}  // namespace

std::shared_ptr<XbpPartHandler> XbpMenuBar::defaultParent() const { return Desktop::instance(); }

bool XbpMenuBar::toItem(const Value& v, Item& out) {
    if (auto sub = menuOf(v)) {
        out.submenu = sub;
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

Value XbpMenuBar::addItem(const Value& v) {
    requireGuiLock();
    Item item;
    if (!toItem(v, item)) return Value(numItems());
    items_.push_back(std::move(item));
    return Value(numItems());
}

Value XbpMenuBar::insItem(const Value& pos, const Value& v) {
    requireGuiLock();
    Item item;
    const int n = position(pos);
    if (!toItem(v, item) || n < 1 || n > static_cast<int>(items_.size()) + 1) return Value(false);
    items_.insert(items_.begin() + (n - 1), std::move(item));
    return Value(true);
}

Value XbpMenuBar::delItem(const Value& pos) {
    requireGuiLock();
    const int n = position(pos);
    if (!inRange(n)) return Value(false);
    items_.erase(items_.begin() + (n - 1));
    return Value(true);
}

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

Value XbpMenuBar::checkItem(const Value& pos, const Value& on) {
    requireGuiLock();
    const int n = position(pos);
    if (!inRange(n)) return Value(false);
    int& attr = items_[static_cast<std::size_t>(n - 1)].attr;
    attr = on.toLogical(true) ? attr | kAttrChecked : attr & ~kAttrChecked;
    return Value(true);
}

Value XbpMenuBar::enableItem(const Value& pos) {
    requireGuiLock();
    const int n = position(pos);
    if (!inRange(n)) return Value(false);
    items_[static_cast<std::size_t>(n - 1)].attr &= ~kAttrDisabled;
    return Value(true);
}

Value XbpMenuBar::disableItem(const Value& pos) {
    requireGuiLock();
    const int n = position(pos);
    if (!inRange(n)) return Value(false);
    items_[static_cast<std::size_t>(n - 1)].attr |= kAttrDisabled;
    return Value(true);
}

bool XbpMenuBar::isItemEnabled(const Value& pos) const {
    requireGuiLock();
    const int n = position(pos);
    return inRange(n) && !(items_[static_cast<std::size_t>(n - 1)].attr & kAttrDisabled);
}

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

bool XbpMenuBar::choose(int n) {
    requireGuiLock();
    if (!choosable(n)) return false;
    ObjectRef keep = self();
    const Value block = items_[static_cast<std::size_t>(n - 1)].block;
    if (block.isBlock()) reportingErrors([&] { Eval(block, Value(n), Value(), Value(self())); });
    itemSelected(Value(n));
    return true;
}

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
