// MenuItem: a picture that cannot be loaded leaves the item without one.
#include "menu/MenuItem.h"

#include "platform/gui/XbpBitmap.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

Value MenuItem::Init(Args& a) {
    const Value caption = arg(a, 0);
    const Value data = arg(a, 1);
    // An empty icon argument selects picture 1 of the library.
    const Value icon = arg(a, 2).isEmpty() ? Value(1) : arg(a, 2);
    auto bitmap = std::make_shared<XbpBitmap>();
    Args none;
    bitmap->create(none);
    Args load{Value(kIconLibrary), icon};
    const bool loaded = bitmap->load(load);
    bitmap->transparentClr = 4;
    XbpTreeViewItem::init(none);
    setCaption(caption);
    setData(data);
    // One bitmap serves all three states and is assigned before create. When loading fails the
    // three fields are left untouched, and the caption and data still make a usable item.
    if (loaded) image = markedImage = expandedImage = Value(bitmap);
    XbpTreeViewItem::create(none);
    return Value(self());
}

KAD_REGISTER(MenuItem, "MenuItem") {
    c.parents<XbpTreeViewItem>().method("Init", &MenuItem::Init);
}

}  // namespace kad
