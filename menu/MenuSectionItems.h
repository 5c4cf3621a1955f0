// MenuSectionItems: the item tree of a menu section. It turns the menu model
// into tree items (folders with nothing to run left out), handles Enter, Tab
// and Shift+Tab, and runs a menu item after the access check: an action text
// compiled when it runs, a code block, or an options page opened in the
// options editor.
#pragma once

#include "menu/WeakLink.h"
#include "scaling/XbpTreeViewScalable.h"

namespace kad {

class MenuSectionItems : public XbpTreeViewScalable {
    KAD_CLASS(MenuSectionItems)
public:
    MenuSectionItems() = default;

    // ([parent tree item], model item): true when something in it can be run.
    bool AddItem(const Value& parent, const Value& item);
    Value Init(Args& a);
    void itemMarked(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void ItemSelected(const Value& item = {});
    void itemSelected(const Value& mp1 = {}, const Value& = {}) override { ItemSelected(mp1); }
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value Create(const Value& item = {});
    bool IsAny();
    bool SelectFirstItem(const Value& from = {});
    bool Select(const Value& caption, const Value& from = {});

    WeakLink oMenu;

private:
    Value startOf(const Value& from);
};

}  // namespace kad
