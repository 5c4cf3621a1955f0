// MenuItem: one item of a menu tree: the model item's caption, its action as
// the item's data, and one picture of the toolbar and menu icon library used
// as the normal, marked and expanded image.
#pragma once

#include "platform/gui/XbpTreeViewItem.h"

namespace kad {

class MenuItem : public XbpTreeViewItem {
    KAD_CLASS(MenuItem)
public:
    MenuItem() = default;

    // (caption, data, icon): a created item, ready to be added to a parent.
    Value Init(Args& a);

    static constexpr const char* kIconLibrary = "Biblioteki\\Grafika\\Tabrelo.dll";
};

}  // namespace kad
