// XbpColumn: one column of the browse grid, a static holding up to three cell
// groups (heading, data area, footing) laid out top to bottom. The column
// reads its cells through its data link while the grid stands the data source
// on each row, and keeps one re-read flag per display row; rows move with the
// data area when the grid scrolls, so rows already shown are never read again.
// This is the part of the column the grid relies on: layouts inherited from
// the grid, sizing, row reading, highlight and scrolling.
#pragma once

#include <memory>
#include <vector>

#include "platform/gui/DataRef.h"
#include "platform/gui/XbpStatic.h"

namespace kad {

class XbpCellGroup;

class XbpColumn : public XbpStatic, public DataRef {
    KAD_CLASS(XbpColumn)
public:
    XbpColumn();

    // (parent, owner, pos, size, aPP): the object only; no window yet.
    Value init(Args& a);
    // Creates the window and the cell groups; a grid owner lends its layouts.
    Value create(Args& a);
    Value create() {
        Args none;
        return create(none);
    }
    Value configure(Args& a);
    virtual Value Destroy();

    static constexpr bool kRedraw = true;
    virtual Value SetSize(const Value& size, bool lRedraw = kRedraw);
    virtual int RowCount() const { return rowCount_; }
    virtual Value RefreshRows(const Value& first = {}, const Value& last = {});
    virtual bool DrawRow(int nRow, bool lRedraw = kRedraw);
    virtual Value GetRow(int nRow) const;
    virtual Value HiliteRow(const Value& nRow, bool lHilite, bool lHiliteBorder, bool lPaint = kRedraw);
    virtual Value Redraw();
    virtual Value ScrollUp(int nRows, bool lRedraw = kRedraw);
    virtual Value ScrollDown(int nRows, bool lRedraw = kRedraw);

    // Whether row n waits to be read again (for the grid's tests and subclasses).
    bool needsReread(int nRow) const;

    Value DataAreaLayout;
    Value HeaderLayout;
    Value FooterLayout;
    std::shared_ptr<XbpCellGroup> Heading;
    std::shared_ptr<XbpCellGroup> DataArea;
    std::shared_ptr<XbpCellGroup> Footing;
    Value Type = Value(4);
    Value Picture = Value("");
    Value ColorBlock;
    bool AdjustHeight = false;

protected:
    // The value of the row the data source stands on.
    virtual Value readDataLink();
    // The width a column of width -1 takes.
    virtual int naturalWidth() const;

private:
    void takeLayouts(const Value& presParams);
    void inheritFromGrid();
    void buildCellGroups();
    std::shared_ptr<XbpCellGroup> cellGroup(const Value& layout, const int* ids, int slots, int height);
    void shiftFlags(int by);

    Value createPresParams_;
    std::vector<char> reread_;
    int rowCount_ = 0;
};

}  // namespace kad
