// A menu bar and the base of every menu: items by position (from 1, separators
// and submenus counted), each {caption, block, style, attr}. Style 4 is a
// separator; attr 16384 disables an item. Choosing an item evaluates its block
// with (position, NIL, menu) and then runs `itemSelected(position)`, the
// method whose default evaluates the slot. Separators, submenus and disabled
// items cannot be chosen. Each menu draws its own look: a bar as a strip of
// titles in its dialog's frame, any menu as an open pull-down; a "~" marks the
// letter underlined and typed to pick, and a tab starts the shortcut text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/FontDesc.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/XbpPartHandler.h"

namespace kad {

struct MenuRequest;
class XbpPresSpace;

// A caption as shown: without its "~", the byte underlined (-1: none), the
// shortcut text after a tab.
struct MenuCaption {
    std::string text;
    int underline = -1;
    std::string shortcut;
    static MenuCaption of(const std::string& caption);
    // The letter that picks it, upper case, or 0.
    unsigned char mnemonic() const;
};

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

    // Look and layout (own coordinates, origin bottom-left, sizes scaled to the screen).
    static FontDesc menuFont();
    static int barHeight();
    // The titles' places in a bar strip, one per item (separators get an empty rectangle).
    std::vector<Rect> barLayout(const Rect& strip) const;
    // An open pull-down: its size and each item's place in it.
    Size pullDownSize() const;
    std::vector<Rect> pullDownLayout() const;
    void drawBar(XbpPresSpace& ps, const Rect& strip, int highlight) const;
    void drawPullDown(XbpPresSpace& ps, int highlight) const;
    // The item whose caption's "~" letter is `letter` (any case), or 0.
    int itemWithMnemonic(unsigned char letter) const;
    bool isSeparator(int n) const;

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
    // Items changed: the dialog holding the bar and an open pull-down show it.
    void itemsChanged();
    bool inRange(int n) const { return n >= 1 && n <= static_cast<int>(items_.size()); }

    std::vector<Item> items_;
};

}  // namespace kad
