// Tree items: their children, expansion and values. A change that shows
// repaints the tree; removing an item that holds the marking clears it.
#include "platform/gui/XbpTreeViewItem.h"

#include <algorithm>

#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpTreeView.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

// Keeps a tree of items linked three ways: a parent holds its children strongly, a child refers
// back to its parent weakly, and a weak link to the view is copied down a whole branch by setTree.
// addItem and delItem are where children come and go, and they change the three links together.
// Changes of structure, expansion or caption end in changed(), which reaches the view through the
// tree link and does nothing while the item hangs in no tree. Values from the program are turned
// into items by treeItemOf, which answers null for anything else.
std::shared_ptr<XbpTreeViewItem> treeItemOf(const Value& v) {
    if (!v.isObject()) return nullptr;
    return std::dynamic_pointer_cast<XbpTreeViewItem>(v.asObject());
}

Value XbpTreeViewItem::init(Args& a) {
    requireGuiLock();
    if (arg(a, 0).isText()) caption = arg(a, 0);
    return Value(self());
}

Value XbpTreeViewItem::create(Args&) {
    requireGuiLock();
    status_ = 1;
    return Value(self());
}

void XbpTreeViewItem::destroy() {
    requireGuiLock();
    status_ = 0;
}

int XbpTreeViewItem::status() const {
    requireGuiLock();
    return status_;
}

void XbpTreeViewItem::changed() const {
    if (auto t = tree_.lock()) t->itemsChanged();
}

void XbpTreeViewItem::setTree(const std::shared_ptr<XbpTreeView>& tree) {
    tree_ = tree;
    // Goes down the branch, so items added to a parent before it joined a tree learn of the tree
    // too.
    for (auto& c : children_) c->setTree(tree);
}

// The walk starts at the parent of `other`, so an item is not its own ancestor; addItem tests for
// that case separately.
bool XbpTreeViewItem::isAncestorOf(const XbpTreeViewItem& other) const {
    for (auto p = other.parent_.lock(); p; p = p->parent_.lock())
        if (p.get() == this) return true;
    return false;
}

Value XbpTreeViewItem::addItem(const Value& itemOrCaption) {
    requireGuiLock();
    auto item = treeItemOf(itemOrCaption);
    if (!item) {
        item = std::make_shared<XbpTreeViewItem>();
        item->caption = itemOrCaption;
        item->status_ = 1;
    }
    // An item placed below itself would make a ring of strong references and send setTree round
    // without end, so nothing is changed and NIL is answered.
    if (item.get() == this || item->isAncestorOf(*this)) return {};
    // An item has one parent at a time. Adding a child again to the same parent moves it to the
    // end: A, B, C becomes B, C, A after addItem(A).
    if (auto old = item->parent_.lock()) old->delItem(Value(item));
    item->parent_ = selfAs<XbpTreeViewItem>();
    item->setTree(tree_.lock());
    if (item->status_ == 0) item->status_ = 1;
    children_.push_back(item);
    changed();
    return Value(item);
}

Value XbpTreeViewItem::delItem(const Value& v) {
    requireGuiLock();
    auto item = treeItemOf(v);
    auto it = std::find(children_.begin(), children_.end(), item);
    if (!item || it == children_.end()) return Value(false);
    // The tree is told while the parent links still stand, so it can still find out whether its
    // marked item lies below this one.
    if (auto t = tree_.lock()) t->itemRemoved(*item);
    children_.erase(it);
    item->parent_.reset();
    item->setTree(nullptr);
    // Runs on the parent, which still has its tree; the removed item has just lost its own.
    changed();
    return Value(true);
}

Value XbpTreeViewItem::expand(const Value& on) {
    requireGuiLock();
    const bool was = expanded_;
    expanded_ = on.toLogical(true);
    // Setting the state it already has asks for no repaint.
    if (was != expanded_) changed();
    return Value(was);
}

bool XbpTreeViewItem::isExpanded() const {
    requireGuiLock();
    return expanded_;
}

// Answers the value held before and, unlike setCaption, asks for no repaint.
Value XbpTreeViewItem::setData(const Value& v) {
    requireGuiLock();
    const Value previous = value_;
    value_ = v;
    return previous;
}

Value XbpTreeViewItem::setCaption(const Value& c) {
    requireGuiLock();
    caption = c;
    changed();
    return Value(true);
}

Value XbpTreeViewItem::getParentItem() const {
    requireGuiLock();
    auto p = parent_.lock();
    return p ? Value(p) : Value();
}

// Fills a new array, so adding to or removing from the answer does not change the item's own
// children.
Value XbpTreeViewItem::getChildItems() const {
    requireGuiLock();
    auto out = makeArray();
    for (const auto& c : children_) out->add(Value(c));
    return Value(out);
}

std::vector<std::shared_ptr<XbpTreeViewItem>> XbpTreeViewItem::children() const {
    requireGuiLock();
    return children_;
}

KAD_REGISTER(XbpTreeViewItem, "XbpTreeViewItem") {
    c.entryLock(guiEntryLock())
        .member("caption", &XbpTreeViewItem::caption)
        .member("image", &XbpTreeViewItem::image)
        .member("markedImage", &XbpTreeViewItem::markedImage)
        .member("expandedImage", &XbpTreeViewItem::expandedImage)
        .method("init", &XbpTreeViewItem::init)
        .method("create", &XbpTreeViewItem::create)
        .method("destroy", &XbpTreeViewItem::destroy)
        .method("status", &XbpTreeViewItem::status)
        .method("addItem", &XbpTreeViewItem::addItem)
        .method("delItem", &XbpTreeViewItem::delItem)
        .method("expand", &XbpTreeViewItem::expand)
        .method("isExpanded", &XbpTreeViewItem::isExpanded)
        .method("setData", &XbpTreeViewItem::setData)
        .method("getData", &XbpTreeViewItem::getData)
        .method("setCaption", &XbpTreeViewItem::setCaption)
        .method("getParentItem", &XbpTreeViewItem::getParentItem)
        .method("getChildItems", &XbpTreeViewItem::getChildItems)
        .method("childList", &XbpTreeViewItem::getChildItems);
}

}  // namespace kad
