// A menu bar and the base of every menu: items by position (from 1, separators
// and submenus counted), each {caption, block, style, attr}. Style 4 is a
// separator; attr 16384 disables an item. Choosing an item evaluates its block
// with (position, NIL, menu) and then runs `itemSelected(position)`, the
// method whose default evaluates the slot. Separators, submenus and disabled
// items cannot be chosen.
#pragma once

#include <memory>
#include <vector>

#include "platform/gui/XbpPartHandler.h"

namespace kad {

struct MenuRequest;

class XbpMenuBar : public XbpPartHandler {
    KAD_CLASS(XbpMenuBar)
public:
    static constexpr int kStyleSeparator = 4;
    static constexpr int kAttrDisabled = 16384;
    static constexpr int kAttrChecked = 8192;

    XbpMenuBar() = default;

    // addItem({caption, block[, style, attr]}) or addItem(oSubmenu); answers the count.
    Value addItem(const Value& item);
    Value insItem(const Value& pos, const Value& item);
    Value delItem(const Value& pos);
    Value getItem(const Value& pos) const;
    int numItems() const;
    Value checkItem(const Value& pos, const Value& on);
    Value enableItem(const Value& pos);
    Value disableItem(const Value& pos);
    bool isItemEnabled(const Value& pos) const;
    virtual void itemSelected(const Value& mp1 = {}, const Value& mp2 = {});

    // The user picks item n: runs it when it can be chosen; answers whether it ran.
    bool choose(int n);
    // What a scripted answer sees of the menu.
    MenuRequest request() const;
    std::shared_ptr<XbpMenuBar> submenuAt(int n) const;

    Value title;
    Value itemSelectedSlot;

protected:
    std::shared_ptr<XbpPartHandler> defaultParent() const override;

    struct Item {
        Value caption;
        Value block;
        int style = 0;
        int attr = 0;
        std::shared_ptr<XbpMenuBar> submenu;
    };
    static bool toItem(const Value& v, Item& out);
    bool choosable(int n) const;
    bool inRange(int n) const { return n >= 1 && n <= static_cast<int>(items_.size()); }

    std::vector<Item> items_;
};

}  // namespace kad
