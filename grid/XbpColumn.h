// XbpColumn: one column of the browse grid, a static holding three stacked
// cell groups: the footing at y 0, the data area above it and the heading on
// top. Its look lives in three layout arrays (data area 16 slots, heading and
// footing 7) that it inherits from its grid at creation; it sizes itself from
// its captions and its "W" template, fetches a row through its data link only
// when the row is flagged or empty, stores a cell only on a real change with
// painting off, paints the recorded cells in one pass (Redraw) and hands the
// mouse to its grid in the coordinates the grid expects.
#pragma once

#include <memory>

#include "platform/gui/DataRef.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Array.h"

namespace kad {

class XbpCellGroup;

// The cell-group presentation list of a data-area layout, and of a heading or
// footing layout (which always ends with {109, 0} and {108, 0}).
Value XBPGETDABUNDLE(const Value& layout);
Value XBPGETHFABUNDLE(const Value& layout);

class XbpColumn : public XbpStatic, public DataRef {
    KAD_CLASS(XbpColumn)
public:
    XbpColumn();

    // (oParent, oOwner, aPos, aSize, aPP, lVisible)
    Value init(Args& a);
    Value create(Args& a) override;
    using XbpStatic::create;
    Value configure(Args& a) override;
    virtual Value Destroy();

    // Presentation parameters.
    Value SetPresParam(const Value& aPP);
    Value SetFontCompoundName(const Value& cFont);
    Value SetColorFG(const Value& nColor);
    Value SetColorBG(const Value& nColor);

    // Sizing and rearrangement.
    static constexpr bool kRedraw = true;
    Value setSize(Size size, bool lPaint = kRedraw);
    virtual Value SetSize(const Value& size, bool lPaint = kRedraw);
    virtual int RowCount() const { return rowCount_; }
    virtual bool hasHeading() const;
    bool hasFooting() const;
    Value RearrangeFooting();

    // Rows.
    Value EditBuffer() override { return EditBufferValue; }
    virtual Value ScrollUp(int nRows, bool lInView = kRedraw);
    virtual Value ScrollDown(int nRows, bool lInView = kRedraw);
    virtual bool DrawRow(int nRow, bool lRedraw = kRedraw);
    virtual Value HiliteRow(const Value& nRow, bool lHilite, bool lHiliteBorder, bool lInView = kRedraw);
    virtual Value RefreshRows(const Value& first = {}, const Value& last = {});
    Value RefreshRow(const Value& nRow);
    virtual Value GetRow(int nRow) const;
    // Answers the column; the work is redrawCells, the one to override, as
    // the grid's own walk over its columns calls it without the answer (a
    // move redraws every column, and that answer was made for nothing).
    Value Redraw();
    virtual void redrawCells();
    Value SetMark(const Value& lMark);
    void SetPicture(const Value& cPicture);

    // Mouse, from the cell groups to the grid.
    Value ItemLbDown(const Value& nRow);
    Value ItemLbDblClick(const Value& nRow);
    Value ItemRbDownAt(const Value& aPos, const Value& nCell);
    Value HeaderRbDownAt(const Value& aPos, const Value& nCell);
    Value FooterRbDownAt(const Value& aPos, const Value& nCell);
    Value RowLbDown(const Value& aPos, const Value& aCell);
    Value RowLbUp(const Value& aPos, const Value& aCell);
    Value RowMotion(const Value& aPos, const Value& aCell);

    // Whether row n waits to be read again (for the grid's tests and subclasses).
    bool needsReread(int nRow) const;

    // Members, in the order the class declares them.
    Value DataAreaLayout;
    Value HeaderLayout;
    Value FooterLayout;
    Value RowCountLimit;  // the member RowCount: the data area's MaxRow
    bool AdjustHeight{};
    std::shared_ptr<XbpCellGroup> Heading;
    std::shared_ptr<XbpCellGroup> Footing;
    std::shared_ptr<XbpCellGroup> DataArea;
    Value ValType;
    Value Type;
    Value ColorBlock;
    Value ItemMarkedSlot, ItemActivatedSlot, ItemRbDownSlot, HeaderRbDownSlot, FooterRbDownSlot;
    Value Picture;

    // Protected by name (the registration says so); open to C++ for the
    // registration and for subclasses.
    // The value of the row the data source stands on.
    virtual Value readDataLink();
    // The width the column takes at creation: the wider of its data area and its heading.
    virtual int naturalWidth() const;
    // Stores a row's value with painting off; the cell group's outcome.
    bool storeCell(int nRow, const Value& value);
    bool keepsHeldRow(int nRow, const Value& held);
    Value owner() const;
    void takeRowCount();
    Value _SetPresParam(const Value& aPP);
    Value _GetPresParam() const;
    Value Rearrange();
    Value Validate();
    void validate();

    Value SizeValue = sizeValue({0, 0});
    Value Owner;  // the column neither sets nor reads it
    int rowCount_{};
    Value EditBufferValue;
    ArrayRef HasCellColor;
    ArrayRef RefreshFlags;
    ArrayRef Invalid;
    Value Mark;

private:
    void installCallbacks();
    Value sendToOwner(const char* message, const Value& a, const Value& b);
    Value reportMoved(const Value& aPos, const Value& aCell, const char* heading, const char* data);
    Value rightButton(const std::shared_ptr<XbpCellGroup>& group, int64_t event, const Value& aPos, const Value& nCell);
    int groupHeight(const std::shared_ptr<XbpCellGroup>& group, bool present) const;
    void createFooting();
    Value restack(bool withHeading);
    static Size groupSize(const std::shared_ptr<XbpCellGroup>& group, int w, int layoutHeight);

    // Weak: the owner (the grid) holds its columns.
    std::weak_ptr<Object> ownerAtInit_;
};

}  // namespace kad
