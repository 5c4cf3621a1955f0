// A grid of maxRow x maxCol text cells (rows from the top, columns from the
// left, both from 1), as the calendars use it. Columns share the width evenly
// unless setColWidth sets one; with no width given, `referenceArray` (one text
// per column) measures them. One cell is marked: a click or an arrow key that
// moves the mark runs `itemMarked({row, col})`; a double click or Enter runs
// `itemSelected({row, col})`.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/XbpWindow.h"

namespace kad {

class XbpMultiCellGroup : public XbpWindow {
    KAD_CLASS(XbpMultiCellGroup)
public:
    struct Cell {
        std::string text;
        Value fg;
        Value bg;
    };

    XbpMultiCellGroup();

    Value setCell(const Value& row, const Value& col, const Value& text);
    Value getCell(const Value& row, const Value& col) const;
    Value setCellColor(const Value& row, const Value& col, const Value& fg, const Value& bg);
    Value setAlignment(const Value& col, const Value& code);
    Value setColWidth(const Value& width, const Value& col);
    virtual void itemMarked(const Value& mp1 = {}, const Value& mp2 = {});
    virtual void itemSelected(const Value& mp1 = {}, const Value& mp2 = {});

    void lbClick(const Value& pos, const Value& mp2 = {}) override;
    void lbDblClick(const Value& pos, const Value& mp2 = {}) override;
    bool takesFocusOnClick() const override { return true; }

    int maxCol = 1;
    int maxRow = 1;
    Value referenceArray;
    Value itemMarkedSlot;
    Value itemSelectedSlot;

    // For the renderer.
    Rect cellRect(int row, int col) const;
    std::map<std::pair<int, int>, Cell> cells() const;
    std::pair<int, int> marked() const { return mark_; }
    int alignmentOf(int col) const;
    // {row, col} under a point, or {0, 0}.
    std::pair<int, int> cellAt(Point p) const;

protected:
    void drawLook(XbpPresSpace& ps) override;
    void onCreate() override;
    bool handleKey(int64_t key) override;
    Value defaultColorBG() const override;

private:
    std::vector<int> columnWidths() const;
    void moveMark(int row, int col);
    bool inGrid(int row, int col) const { return row >= 1 && row <= maxRow && col >= 1 && col <= maxCol; }

    std::map<std::pair<int, int>, Cell> cells_;
    std::map<int, int> widths_;
    std::map<int, int> align_;
    std::pair<int, int> mark_{0, 0};
};

}  // namespace kad
