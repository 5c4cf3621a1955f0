// A tree view over XbpTreeViewItems hanging from `rootItem` (which is never
// shown itself). One item is marked: setData(item) marks it, getData answers
// it, and every change of the marking, by code or by the user, runs
// `itemMarked(item)`. The arrow keys move the marking through the rows shown
// (Right opens an item, Left closes it or goes to its parent); Enter and a
// double click run `itemSelected(item)`. Keys posted to the tree act as typed.
#pragma once

#include <memory>
#include <vector>

#include "platform/gui/XbpWindow.h"

namespace kad {

class XbpTreeViewItem;

class XbpTreeView : public XbpWindow {
    KAD_CLASS(XbpTreeView)
public:
    XbpTreeView();

    Value rootItem();
    Value setData(const Value& item);
    Value getData() const;
    virtual void itemMarked(const Value& mp1 = {}, const Value& mp2 = {});
    virtual void itemSelected(const Value& mp1 = {}, const Value& mp2 = {});

    void lbDown(const Value& pos, const Value& mp2 = {}) override;
    void lbDblClick(const Value& pos, const Value& mp2 = {}) override;
    bool takesFocusOnClick() const override { return true; }

    bool alwaysShowSelection = false;
    bool hasLines = false;
    bool hasButtons = false;
    Value itemMarkedSlot;
    Value itemSelectedSlot;

    // Layout shared with the renderer: the rows shown, top first, with their depth.
    struct Row {
        std::shared_ptr<XbpTreeViewItem> item;
        int depth;
    };
    std::vector<Row> rows() const;
    int rowHeight() const;
    std::shared_ptr<XbpTreeViewItem> marked() const { return marked_.lock(); }
    static constexpr int kIndent = 16;

    // Called by the items.
    void itemsChanged();
    void itemRemoved(const XbpTreeViewItem& item);

protected:
    void drawLook(XbpPresSpace& ps) override;
    bool handleKey(int64_t key) override;
    Value defaultColorBG() const override;

private:
    // The expand button of an item with children, in the indent cell before its caption.
    void drawButton(XbpPresSpace& ps, const Rect& cell, bool expanded);
    std::shared_ptr<XbpTreeViewItem> root();
    void mark(const std::shared_ptr<XbpTreeViewItem>& item);
    int rowAt(const Value& pos) const;
    int markedRow(const std::vector<Row>& rows) const;

    std::shared_ptr<XbpTreeViewItem> root_;
    std::weak_ptr<XbpTreeViewItem> marked_;
    int top_ = 0;  // 0-based index of the first row shown
};

}  // namespace kad
