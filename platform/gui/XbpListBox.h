// A list box: text items by position (from 1), one chosen item at a time, moved
// by Up/Down, Home/End and clicks. A change of choice by the user runs
// `itemMarked`; Enter and a double click run `itemSelected`. getData answers
// the array of chosen positions, empty when none is chosen.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/XbpWindow.h"

namespace kad {

class XbpListBox : public XbpWindow {
    KAD_CLASS(XbpListBox)
public:
    XbpListBox();

    int addItem(const Value& text);
    Value getItem(const Value& n) const;
    int numItems() const;
    Value clear();
    Value delItem(const Value& n);
    Value getData() const;
    Value setData(const Value& n);
    virtual void itemMarked(const Value& mp1 = {}, const Value& mp2 = {});
    virtual void itemSelected(const Value& mp1 = {}, const Value& mp2 = {});

    void lbClick(const Value& pos, const Value& mp2 = {}) override;
    void lbDblClick(const Value& pos, const Value& mp2 = {}) override;
    bool takesFocusOnClick() const override { return true; }

    Value itemMarkedSlot;
    Value itemSelectedSlot;

    // Layout shared with the renderer.
    int rowHeight() const;
    int chosen() const { return chosen_; }
    std::vector<std::string> items() const;

protected:
    void drawLook(XbpPresSpace& ps) override;
    bool handleKey(int64_t key) override;
    Value defaultColorBG() const override;

private:
    void choose(int n, bool byUser);
    int rowAt(const Value& pos) const;
    int visibleRows() const;

    std::vector<std::string> items_;
    int chosen_ = 0;
    int top_ = 1;
};

}  // namespace kad
