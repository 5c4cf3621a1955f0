// XbpBrowse: the browse grid. It holds no data: it reaches its data source only
// through the navigation blocks a browse installs, shows it in columns laid out
// in three areas (left-frozen, a scrolling panel, right-frozen), and works
// lazily: every move, refresh and column change only records what is pending
// (nToSkip, the invalid range, the new cursor row, nState 2), and one
// stabilisation (ForceStable) moves the data source, scrolls, draws and marks
// the grid stable. Rows already on the display are scrolled, never read again.
// Columns are reached by name, so any object answering the column protocol
// (XbpColumn and its subclasses) can stand in a grid.
#pragma once

#include <memory>
#include <optional>

#include "platform/gui/DataRef.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Array.h"

namespace kad {

class XbpScrollBar;

class XbpBrowse : public XbpStatic, public DataRef {
    KAD_CLASS(XbpBrowse)
public:
    // The grid's own events.
    static constexpr int64_t kItemMarked = 1048976;
    static constexpr int64_t kItemSelected = 1048977;
    static constexpr int64_t kItemRbDown = 1048978;
    static constexpr int64_t kHeaderRbDown = 1048979;
    static constexpr int64_t kFooterRbDown = 1048980;
    static constexpr int64_t kNavigate = 1048981;
    static constexpr int64_t kPan = 1048982;
    static constexpr int64_t kStabilise = 1048984;

    XbpBrowse() = default;

    // Construction: (parent, owner, pos, size, aPP, lVisible), sizes in screen pixels.
    Value init(Args& a);
    Value create(Args& a) override;
    using XbpStatic::create;
    Value configure(Args& a) override;

    // Column set and layout.
    static constexpr bool kRepaint = true;
    Value setSize(Size size, bool lRedraw = kRepaint);
    void resize(const Value& oldSize, const Value& newSize) override;
    Value AddColumn(Args& a);
    Value InsColumn(Args& a);
    Value DelColumn(int nPos);
    Value GetColumn(int nPos, bool lAbsolute = true);
    Value SetColumn(Args& a);
    Value Rearrange(const Value& lFull = {}, bool lRepaint = false);

    // Frozen, visible and navigable columns.
    Value SetLeftFrozen(const Value& aCols = {});
    Value SetRightFrozen(const Value& aCols = {});
    Value FirstCol();
    Value LastCol();
    void SetNavigateCols();
    void SetVisibleCols();
    void RedrawInvisible();

    // Row navigation.
    static constexpr bool kDehilite = true;
    Value Down(int nRows = 1, bool lDehilite = kDehilite);
    Value Up(int nRows = 1, bool lDehilite = kDehilite);
    Value PageDown(bool lDehilite = kDehilite);
    Value PageUp(bool lDehilite = kDehilite);
    Value GoTop(bool lDehilite = kDehilite);
    Value GoBottom(bool lDehilite = kDehilite);
    Value RowSkip(int nSkip, bool lDehilite = kDehilite);
    int DoSkip(int nSkip);
    void ScrollUp(int nRows);
    void ScrollDown(int nRows);
    Value Hilite();
    Value DeHilite();
    bool GotoItem(int nRow, int nCol, bool lDehilite = false);
    Value ItemFromPos(const Value& aPos);
    Value VisibleRecords() const;

    // Stabilisation, refresh and redraw.
    bool ForceStable();
    Value HiliteColumns(int nRow, bool lHilite, bool lHiliteBorder);
    Value InValidate(int nFirst, int nLast);
    Value Validate();
    // Sent to itself for each stabilised row, so a subclass may draw its own.
    virtual Value DrawRow(int nRow, bool lRedraw = true);
    Value RefreshCurrent(bool lRedraw = true);
    Value RefreshAll(bool lRedraw = true);
    Value RefreshRows(int nStartRow, int nEndRow, bool lRedraw = true);
    Value _RefreshRows(int nStartRow, int nEndRow);

    // Events: the grid's own requests, filtered by the owner's blocks, and the
    // wheel; everything else goes to the static.
    Value handleEvent(int64_t code, const Value& mp1, const Value& mp2) override;
    virtual Value StaticHandleEvent(int64_t code, const Value& mp1, const Value& mp2);
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    // The key table: posts the key's request and answers true, or answers false.
    bool takeKey(int64_t key);
    Value Navigate(int nCode, const Value& mp2);
    Value Pan(int nCode, const Value& mp2);
    virtual Value ItemMarked(const Value& mp1 = {}, const Value& mp2 = {});
    virtual Value ItemSelected(const Value& mp1 = {}, const Value& mp2 = {});
    Value ItemLbDown(int nRow, const Value& oColumn);
    Value ItemLbDblClick(int nRow, const Value& oColumn);
    Value ItemRbDown(const Value& aPos, const Value& aItem);
    Value HeaderRbDown(const Value& aPos, const Value& aItem);
    Value FooterRbDown(const Value& aPos, const Value& aItem);
    int ColNum(const Value& oColumn) const;

    // Column panning.
    Value Right(bool lDehilite = kDehilite);
    Value Left(bool lDehilite = kDehilite);
    Value PanLeft(int nCols = -1);
    Value PanRight(int nCols = 1);
    Value PanHome();
    Value PanEnd();

    // The scroll bars and the panel.
    Value VScroll(const Value& mp1);
    Value HScroll(const Value& mp1);
    Value ScrollPanel(int nCol, bool lAlignRight = false);

    // Mouse over headings and data, and sizing a column by its heading border.
    Value HFLbDown(const Value& aPos, const Value& aInfo);
    Value HFLbUp(const Value& aPos);
    Value HFMotion(const Value& aPos, const Value& aInfo);
    Value DALbDown();
    Value DALbUp();
    Value DAMotion();
    void motion(const Value& pos, const Value& mp2 = {}) override;
    void lbUp(const Value& pos, const Value& mp2 = {}) override;
    Value BeginSizeColumn(const Value& oColumn, const Value& aPos, int nMode);
    Value DoSizeColumn(const Value& aPos, bool lMove);
    Value EndSizeColumn(const Value& aPos);

    // Shown and hidden grid, fonts, colours, presentation parameters and the current row.
    Value show() override;
    Value hide() override;
    Value SetFontCompoundName(const Value& cFont);
    Value SetColorFG(const Value& nColor);
    Value SetColorBG(const Value& nColor);
    Value SetPresParam(const Value& aPP);
    Value _SetPresParam(const Value& aPP);
    Value _GetPresParam() const;
    Value EditBuffer() override;
    Value GetData() override;

    // Members, in the order the class declares them.
    std::shared_ptr<XbpScrollBar> oVScroll;
    std::shared_ptr<XbpScrollBar> oHScroll;
    std::shared_ptr<XbpStatic> oBG;
    std::shared_ptr<XbpStatic> oScrollBG;
    std::shared_ptr<XbpStatic> oBR_BG;
    std::shared_ptr<XbpStatic> oBL_BG;
    Size aSize{-1, -1};
    Value oParent;
    int nCurrentRow = 1;
    std::optional<int> nNewRowPos = 1;
    int nState = 2;
    int aInvalidRange[2] = {0, 0};
    int nToSkip = 0;
    int nVScrollPos = 0;
    ArrayRef aRecNo = makeArray();
    int nColumnSizeMode = 1;
    Value oColumnSize;
    int nColumnCol = 0;
    int nColumnColOld = 0;
    bool lArranged = false;
    std::optional<int> xLeftFrozen;
    std::optional<int> xRightFrozen;
    Size aViewSize;
    int nScrollHeight = 0;
    int nMinWidth = 10;
    std::optional<int> nMaxScroll;
    ArrayRef aNavigateCols = makeArray();
    ArrayRef aVisibleCols = makeArray();
    ArrayRef aInvisibleCols = makeArray();
    bool lRedrawInvisible = true;
    bool lStabilizeInvisible = false;
    // aPointer {flag, control}: flag 10 while the sizing pointer shows on control.
    int aPointerFlag{};
    std::weak_ptr<XbpWindow> aPointerControl;
    ArrayRef aColumns = makeArray();
    Value DataAreaLayout;
    Value HeaderLayout;
    Value FooterLayout;
    ArrayRef LeftFrozen = makeArray();
    ArrayRef RightFrozen = makeArray();
    ArrayRef Scrollable = makeArray();
    int LastScroll = 1;
    bool AdjustHeight = false;
    bool HSCroll = true;
    bool VSCroll = true;
    int CursorMode = 2;
    Value ColorBlock;
    bool UseColors{};
    int RowPos = 1;
    int ColPos = 1;
    int RowCount = -1;
    int ColCount = 0;
    bool SoftTrack = true;
    bool SizeCols = true;
    // The callback members; the methods of the same names are the grid's own.
    Value ItemMarkedSlot, ItemSelectedSlot, ItemRbDownSlot, HeaderRbDownSlot, FooterRbDownSlot;
    Value NavigateSlot, PanSlot, ForceStableSlot;
    Value SkipBlock, GoTopBlock, GoBottomBlock, FirstPosBlock, LastPosBlock, PosBlock, PhyPosBlock, GoPosBlock;
    Value HitTopBlock, HitBottomBlock, StableBlock;
    bool trace{};

protected:
    // The column at a number of aColumns (1-based).
    Value column(int n) const { return aColumns->get(static_cast<std::size_t>(n)); }
    // The same, where it is kept: good only while aColumns is not changed.
    const Value& columnAt(int n) const {
        static const Value none;
        const auto& items = aColumns->items();
        return n >= 1 && static_cast<std::size_t>(n) <= items.size() ? items[static_cast<std::size_t>(n) - 1] : none;
    }

private:
    enum class Side { Left, Right };
    // SetLeftFrozen and SetRightFrozen: the side's columns go back to the
    // scrollable ones at its end, then each of aCols moves to the side from the
    // scrollable ones or the other side. Answers the side's former columns.
    Value setFrozen(Side side, const Value& aCols);

    void buildParts();
    void createColumns();
    void takeRowCount(int rows);
    void fitInvalidRange(int before, int after);
    void clampLastScroll();
    void layOutAreas();
    Value evalNavigation(const Value& block, const char* member, Args& args);
    Value evalPosition(const Value& block);
    void invalidateAllRows();
    void runPendingResize();
    Size parentSize() const;
    Value filtered(const Value& slot, const Value& mp1, const Value& mp2);
    void post(int64_t code, int mp1, bool urgent = false);
    void stabiliseSoon(bool urgent);
    Value rightButton(const Value& slot, const Value& aPos, const Value& aItem, bool asItem);
    int scrollablePlace(const Value& col) const;
    void ordinaryPointer();
    int panelX(const Value& aPos) const;
    Value dataColour(std::size_t slot, const Value& nColor, const char* message);

    // Set while RefreshRows asks for its stabilisation: those post no item-marked event.
    bool refreshing_ = false;
    // The size notification waits while the grid changes its own size.
    int deferResize_ = 0;
    Value pendingResize_;
};

// Converts aPos in place from child's coordinates into ancestor's.
void ADJUSTPOS(const Value& ancestor, const Value& aPos, const Value& child);

}  // namespace kad
