// A combo box: an entry part (the member `XbpSLE`) over a drop-down list. The
// size given and reported includes the open list; the closed box is only its
// entry at the top (20 pixels at 96 dpi; taller for a larger font, or as
// measureItem sets it for item 0), and only that part takes clicks while closed.
// Type 2 lets the user type into the entry; type 3 shows the chosen item only.
// `measureItem(nItem, aSize)` sets the item height in aSize[2] (item 0 is the
// entry part); with `drawMode` 2 the owner draws the entry (state bit 4096)
// and the open list's items (bit 1 marks the highlighted one) in `drawItem`.
// The class is registered as "XbpComboBox"; names are looked up without regard
// to case, so "XbpCombobox" finds it too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/XbpWindow.h"

namespace kad {

class XbpSLE;

class XbpComboBox : public XbpWindow {
    KAD_CLASS(XbpComboBox)
public:
    static constexpr int kMinEntryHeight = 20;
    static constexpr int kStateEntry = 4096;
    static constexpr int kStateHighlighted = 1;

    XbpComboBox();

    int addItem(const Value& text);
    Value getItem(const Value& n) const;
    int numItems() const;
    Value clear();
    Value getData() const;
    Value setData(const Value& n);
    Value entryPart() const;
    Value listBoxFocus(const Value& open);
    bool listOpen() const { return open_; }

    virtual void itemSelected(const Value& mp1 = {}, const Value& mp2 = {});
    virtual void measureItem(const Value& nItem, const Value& aSize);
    virtual void drawItem(const Value& ps, const Value& info);

    void lbDown(const Value& pos, const Value& mp2 = {}) override;
    // The second press of a double click acts as a press.
    void lbDblClick(const Value& pos, const Value& mp2 = {}) override;
    void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    bool takesFocusOnClick() const override { return true; }
    bool hits(Point local) const override;

    int type = 2;  // 2 drop-down with a typable entry, 3 drop-down list
    int drawMode = 1;
    Value itemSelectedSlot;
    Value measureItemSlot;
    Value drawItemSlot;

    // Layout.
    int itemHeight() const { return itemHeight_; }
    int entryHeight() const;
    int chosen() const { return chosen_; }
    std::vector<std::string> items() const;
    std::string entryText() const;
    Rect entryRect() const;
    Rect itemRect(int n) const;  // n from 1, while the list is open
    int visibleItems() const;

protected:
    void onCreate() override;
    bool handleKey(int64_t key) override;
    Value defaultColorBG() const override;
    void drawLook(XbpPresSpace& ps) override;

private:
    void drawItems(XbpPresSpace& ps, const Rect& entry);
    void drawOwnerItems(XbpPresSpace& ps, const Rect& entry);
    int measure(int n, int height);
    void choose(int n, bool byUser);
    void setOpen(bool on);
    void press(const Value& pos);
    int itemAt(const Value& pos) const;

    std::shared_ptr<XbpSLE> entry_;
    std::vector<std::string> items_;
    int chosen_ = 0;
    int top_ = 1;
    int itemHeight_ = 16;
    int entryHeight_ = 0;  // 0: from the font
    bool open_ = false;
};

}  // namespace kad
