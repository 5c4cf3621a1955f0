// One item of a tree view: a caption, a value of its own (setData/getData), the
// three pictures, the expanded flag and its child items. Items hold their
// children and refer to their parent item and their tree weakly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"

namespace kad {

class XbpTreeView;

class XbpTreeViewItem : public virtual Object {
    KAD_CLASS(XbpTreeViewItem)
public:
    XbpTreeViewItem() = default;

    Value init(Args& a);
    Value create(Args& a);
    void destroy();
    int status() const;
    // addItem(oItem) adds that item; addItem(cCaption) makes one. Answers the item.
    Value addItem(const Value& itemOrCaption);
    Value delItem(const Value& item);
    Value expand(const Value& on);
    bool isExpanded() const;
    Value setData(const Value& v);
    Value getData() const { return value_; }
    Value setCaption(const Value& c);
    Value getParentItem() const;
    Value getChildItems() const;

    Value caption;
    Value image;
    Value markedImage;
    Value expandedImage;

    // For the tree and the renderer.
    std::vector<std::shared_ptr<XbpTreeViewItem>> children() const;
    std::shared_ptr<XbpTreeViewItem> parentItem() const { return parent_.lock(); }
    void setTree(const std::shared_ptr<XbpTreeView>& tree);
    std::shared_ptr<XbpTreeView> tree() const { return tree_.lock(); }
    bool isAncestorOf(const XbpTreeViewItem& other) const;

private:
    void changed() const;

    Value value_;
    bool expanded_ = false;
    int status_ = 0;
    std::vector<std::shared_ptr<XbpTreeViewItem>> children_;
    std::weak_ptr<XbpTreeViewItem> parent_;
    std::weak_ptr<XbpTreeView> tree_;
};

std::shared_ptr<XbpTreeViewItem> treeItemOf(const Value& v);

}  // namespace kad
