// XbpBrowse: the column set (adding, inserting, deleting, replacing) and its
// layout in the three areas (left-frozen, the scrolling panel, right-frozen),
// the grid's own size, and which columns are frozen, visible and navigable.
#include <algorithm>
#include <utility>

#include "grid/ColumnArrays.h"
#include "grid/XbpBrowse.h"
#include "grid/XbpBrowseHelpers.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

namespace {

using browse::indexOf;
using browse::num;
using browse::pairValue;
using browse::widthOf;

// The index is 1-based, as in the runtime's arrays, and must lie between 1 and the size. Callers
// pass a checked position or a non-zero indexOf result.
void removeAt(Array& a, std::size_t i) { a.items().erase(a.items().begin() + static_cast<long>(i - 1)); }

// The result is a new array holding copies of the numbers, so a later change to one of the parts
// does not reach it.
ArrayRef concat(std::initializer_list<const Array*> parts) {
    auto out = makeArray();
    for (const Array* p : parts) out->items().insert(out->items().end(), p->items().begin(), p->items().end());
    return out;
}

}  // namespace


// Column set and layout ---------------------------------------------------

Value XbpBrowse::setSize(Size s, bool lRedraw) {
    lockUpdate(Value(true));
    s.w = std::max(0, s.w);
    s.h = std::max(0, s.h);
    // The base class may raise the size notification while the layout still has the old measures.
    // The counter makes resize() store it, and runPendingResize() replays it once the counter is
    // back at zero and the update lock is released.
    ++deferResize_;
    const bool answer = XbpStatic::setSize(s, false);
    // A size with a zero side skips the layout and leaves aSize at its former value.
    if (aSize.w != 0 && aSize.h != 0 && s.w != 0 && s.h != 0) {
        // Rearrange() gets NIL below and so leaves this flag alone. Clearing it here is what makes
        // the areas be laid out for the new size.
        lArranged = false;
        aSize = s;
        Rearrange(Value(), false);
        PanHome();
        if (RowPos >= RowCount) RowPos = RowCount - 1;
        if (RowPos <= 0) RowPos = 1;
    }
    --deferResize_;
    lockUpdate(Value(false));
    if (lRedraw) invalidateRect();
    runPendingResize();
    return Value(answer);
}

// The size notification of the grid's own window: it re-reads every row. A
// notification raised while the grid changes its own size waits for the
// layout, as the event the window system posts would.
void XbpBrowse::resize(const Value& oldSize, const Value& newSize) {
    if (deferResize_ > 0) {
        // One notification is kept at most: a later one replaces an earlier one still waiting.
        pendingResize_ = Value(makeArray({oldSize, newSize}));
        return;
    }
    RefreshAll();
    const Size n = sizeOf(newSize);
    invalidateRect(rectValue({0, 0, n.w, n.h}));
    lRedrawInvisible = true;
    XbpStatic::resize(oldSize, newSize);
}

void XbpBrowse::runPendingResize() {
    if (deferResize_ > 0 || !pendingResize_.isArray()) return;
    // The stored pair is cleared before the replay, so the same notification cannot run twice if
    // resize() leads back here.
    const Value pending = std::exchange(pendingResize_, Value());
    resize(pending.asArray()->get(1), pending.asArray()->get(2));
}

// The position goes in front, so each argument of this method stands one place further on in
// InsColumn.
Value XbpBrowse::AddColumn(Args& a) {
    Args args{Value(ColCount + 1)};
    args.insert(args.end(), a.begin(), a.end());
    return InsColumn(args);
}

// Takes a position, then either a finished column object or a data block. The position is held
// within 1 to ColCount + 1: with three columns, 9 becomes 4 and 0 becomes 1. A new column starts
// out scrollable, never frozen.
Value XbpBrowse::InsColumn(Args& a) {
    const bool shown = isVisible();
    const bool created = status() == 1;
    int pos = std::max(1, num(arg(a, 0), 1));
    pos = std::min(pos, ColCount + 1);
    const bool locked = created && shown;
    if (locked) lockUpdate(Value(true));
    if (created && nState == 1) DeHilite();
    Value col = arg(a, 1);
    // A bare block becomes an XbpColumn with the block as its DataLink. The arguments after it are
    // width (-1 when omitted), two presentation values and the column type; they are ignored when
    // a column object is passed.
    if (col.isBlock()) {
        const Value width = arg(a, 2).isNil() ? Value(-1) : arg(a, 2);
        auto pp = makeArray();
        pp->add(arg(a, 3).isNil() ? pairValue(122, 0) : Value(makeArray({Value(123), arg(a, 3)})));
        pp->add(arg(a, 4).isNil() ? pairValue(129, 0) : Value(makeArray({Value(130), arg(a, 4)})));
        pp->add(Value(makeArray({Value(116), width})));
        const Value block = col;
        col = send(ClassObject("XbpColumn"), "new", Value(oScrollBG), Value(self()), pairValue(0, 0), Value(), Value(pp));
        set(col, "DataLink", block);
        if (!arg(a, 5).isNil()) set(col, "Type", arg(a, 5));
    }
    aColumns->items().insert(aColumns->items().begin() + (pos - 1), col);
    // The area arrays hold positions in aColumns, and the insertion has just moved the columns
    // from pos onwards up by one. Their numbers must follow before pos itself is entered:
    // inserting at 2 into {1, 2, 3} needs {1, 3, 4} first, or 2 would stand there twice.
    ADJUSTCOLUMNARRAYS(*this, pos, 1);
    if (pos <= static_cast<int>(Scrollable->size()))
        Scrollable->items().insert(Scrollable->items().begin() + (pos - 1), Value(pos));
    else
        Scrollable->add(Value(pos));
    ColCount = static_cast<int>(aColumns->size());
    SetNavigateCols();
    // ColPos is 0 after the only column was deleted; the first new column gets the cursor back.
    if (ColPos == 0) ColPos = 1;
    if (status() == 1) {
        const Value at = pairValue(0, 0);
        const Value size = pairValue(-1, aSize.h - nScrollHeight);
        if (num(send(col, "status")) == 0)
            send(col, "create", Value(oScrollBG), Value(self()), at, size);
        else
            send(col, "configure", Value(oScrollBG), Value(self()), at, size, Value(), Value(true));
        if (shown) {
            // Rearrange comes before RefreshRows because it may take a new RowCount from the first
            // column.
            Rearrange(Value(true), true);
            RefreshRows(1, RowCount, false);
            lRedrawInvisible = true;
            // If the request cannot be queued, the stabilisation runs at once.
            if (!PostAppEvent(kStabilise, Value(), Value(), Value(self()), true)) handleEvent(kStabilise, {}, {});
        }
    }
    if (locked) {
        lockUpdate(Value(false));
        invalidateRect();
    }
    return col;
}

// The cursor stays on the column it stood on: the test compares navigation
// places, before the arrays change, and an earlier place going lowers ColPos.
Value XbpBrowse::DelColumn(int nPos) {
    if (nPos <= 0 || nPos > static_cast<int>(aColumns->size())) return {};
    const std::size_t place = indexOf(*aNavigateCols, nPos);
    const bool onCursor = place != 0 && static_cast<int>(place) == ColPos;
    // The highlight goes while ColPos and the arrays still describe the column being deleted.
    if (onCursor) DeHilite();
    const Value col = column(nPos);
    send(col, "Destroy");
    removeAt(*aColumns, static_cast<std::size_t>(nPos));
    ColCount = static_cast<int>(aColumns->size());
    for (Array* area : {Scrollable.get(), LeftFrozen.get(), RightFrozen.get()}) {
        if (std::size_t i = indexOf(*area, nPos)) {
            removeAt(*area, i);
            break;
        }
    }
    ADJUSTCOLUMNARRAYS(*this, nPos);
    SetNavigateCols();
    // With navigation order {1, 2, 3, 4} and the cursor at place 4, deleting place 2 gives ColPos
    // 3, which is still the same column. Deleting the only column leaves ColPos 0.
    if (place != 0 && static_cast<int>(place) < ColPos) --ColPos;
    if (ColPos > ColCount) ColPos = ColCount;
    Rearrange(Value(true), true);
    if (onCursor) Hilite();
    return col;
}

// An absolute position counts in aColumns, any other in navigation order. With column 3 frozen
// left and 1 and 2 scrollable, navigation place 1 is column 3.
Value XbpBrowse::GetColumn(int nPos, bool lAbsolute) {
    if (lAbsolute) return column(nPos);
    return column(num(aNavigateCols->get(static_cast<std::size_t>(nPos))));
}

// The same arguments serve InsColumn, so the replacement takes the old number. An unknown position
// answers NIL before anything is deleted.
Value XbpBrowse::SetColumn(Args& a) {
    const int pos = num(arg(a, 0));
    const Value old = GetColumn(pos);
    if (old.isNil()) return old;
    DelColumn(pos);
    InsColumn(a);
    return old;
}

// Works inwards from aSize: scroll bars first, then frozen widths, and the rest is the panel's
// view. For 400 x 300, bars of 20, 60 frozen left and 80 right, the view is 240 x 280 at (60, 20),
// and the corner piece beside the horizontal bar starts at x 300 and is 100 wide.
void XbpBrowse::layOutAreas() {
    xLeftFrozen = 0;
    xRightFrozen = 0;
    Size view = aSize;
    if (HSCroll) view.h -= nScrollHeight;
    if (VSCroll) view.w -= nScrollHeight;
    const int y0 = HSCroll ? nScrollHeight : 0;
    const Value me(self());
    for (const Value& n : LeftFrozen->items()) {
        const Value col = column(num(n));
        send(col, "setParent", me);
        send(col, "setPos", pairValue(*xLeftFrozen, y0), Value(false));
        *xLeftFrozen += widthOf(col);
    }
    // Right-frozen columns are placed from the outer edge inwards, so the last in the array stands
    // rightmost. Each width is added before its column is placed, since the sum gives the column's
    // left edge.
    for (auto it = RightFrozen->items().rbegin(); it != RightFrozen->items().rend(); ++it) {
        const Value col = column(num(*it));
        *xRightFrozen += widthOf(col);
        send(col, "setParent", me);
        send(col, "setPos", pairValue(view.w - *xRightFrozen, y0), Value(false));
    }
    view.w = std::max(0, view.w - *xLeftFrozen - *xRightFrozen);
    view.h = std::max(0, view.h);
    const int bottom = aSize.h - view.h;
    if (HSCroll) {
        oHScroll->setPosAndSize({*xLeftFrozen, 0}, {view.w, nScrollHeight}, false);
        oBR_BG->setPosAndSize({view.w + *xLeftFrozen, 0}, {aSize.w - view.w - *xLeftFrozen, bottom}, false);
    }
    if (VSCroll) oVScroll->setPosAndSize({aSize.w - nScrollHeight, bottom}, {nScrollHeight, view.h}, false);
    oBG->setPosAndSize({*xLeftFrozen, bottom}, view, false);
    oBL_BG->setSize({*xLeftFrozen, bottom}, false);
    lArranged = true;
    aViewSize = view;
}

Value XbpBrowse::Rearrange(const Value& lFull, bool lRepaint) {
    // True forces a new layout of the areas, false suppresses it, and NIL leaves the decision to
    // lArranged.
    if (lFull.isLogical()) lArranged = !lFull.asLogical();
    const int viewHeight = oBG->size().h;
    if (aColumns->empty()) {
        oScrollBG->setSize({0, viewHeight}, lRepaint);
        return Value(self());
    }
    if (!lArranged) layOutAreas();
    // Read again because layOutAreas() may just have resized oBG.
    const int height = oBG->size().h;
    const Value panel(oScrollBG);
    int x = 0;
    for (const Value& n : Scrollable->items()) {
        const Value col = column(num(n));
        // A column released from a frozen area still has the grid as its parent and must return to
        // the panel, where x counts from the panel's own left edge.
        if (!(send(col, "setParent") == panel)) send(col, "setParent", panel);
        send(col, "setPos", pairValue(x, 0), Value(false));
        const int w = widthOf(col);
        x += w;
        send(col, "SetSize", pairValue(w, height), Value(false));
    }
    oScrollBG->setSize({x, height}, false);
    for (const Array* area : {LeftFrozen.get(), RightFrozen.get()})
        for (const Value& n : area->items()) {
            const Value col = column(num(n));
            send(col, "SetSize", pairValue(widthOf(col), height), Value(false));
        }
    nMaxScroll = static_cast<int>(Scrollable->size());
    const int viewport = oBG->size().w;
    // The range is the hidden part of the panel: columns 500 wide in a view of 240 scroll from 0
    // to 260. The panel's x is zero or negative, hence the changed sign for the slider.
    oHScroll->setRange(pairValue(0, x - viewport));
    oHScroll->setScrollBoxSize(Value(viewport));
    oHScroll->setData(Value(-oScrollBG->pos().x));
    if (const int rows = num(send(column(1), "RowCount"), -1); rows != -1) {
        // Needs the old and the new row count, so it must run before RowCount is overwritten.
        fitInvalidRange(RowCount, rows);
        RowCount = rows;
        aRecNo->items().resize(static_cast<std::size_t>(std::max(0, RowCount)));
        if (RowPos > RowCount) {
            RowPos = RowCount;
            nCurrentRow = RowCount;
        } else if (RowPos == 0) {
            RowPos = 1;
            nCurrentRow = 1;
        }
        clampLastScroll();
    }
    if (status() == 1) SetVisibleCols();
    if (lRepaint) invalidateRect(rectValue({0, 0, size().w, size().h}));
    return Value(self());
}

// Frozen, visible and navigable columns -----------------------------------

Value XbpBrowse::SetLeftFrozen(const Value& aCols) { return setFrozen(Side::Left, aCols); }

Value XbpBrowse::SetRightFrozen(const Value& aCols) { return setFrozen(Side::Right, aCols); }

Value XbpBrowse::setFrozen(Side side, const Value& aCols) {
    Array& frozen = side == Side::Left ? *LeftFrozen : *RightFrozen;
    Array& other = side == Side::Left ? *RightFrozen : *LeftFrozen;
    // A copy, because the side's array is cleared and refilled below. Without an array in aCols
    // the sets stay as they are and the call only answers them and lays out again.
    const Value before(makeArray(frozen.items()));
    if (aCols.isArray()) {
        auto& scroll = Scrollable->items();
        scroll.insert(side == Side::Left ? scroll.begin() : scroll.end(), frozen.items().begin(), frozen.items().end());
        frozen.items().clear();
        for (const Value& v : aCols.asArray()->items()) {
            const int n = num(v, -1);
            // With {1} frozen and {2, 3, 4} scrollable, asking for {3} on the left gives {3}
            // frozen and {1, 2, 4} scrollable. A number found in neither place, such as a repeated
            // one, is ignored.
            if (std::size_t i = indexOf(*Scrollable, n)) {
                frozen.add(Value(n));
                removeAt(*Scrollable, i);
            } else if (std::size_t j = indexOf(other, n)) {
                frozen.add(Value(n));
                removeAt(other, j);
            }
        }
    }
    SetNavigateCols();
    Rearrange(Value(true), true);
    return before;
}

// ColPos is a place in this array, not a column number. As it is a copy, it must be rebuilt after
// every change to one of the three areas.
void XbpBrowse::SetNavigateCols() { aNavigateCols = concat({LeftFrozen.get(), Scrollable.get(), RightFrozen.get()}); }

// Visibility is decided for the grid as a whole: a hidden grid counts all its columns as
// invisible, a shown one none, even those panned out of view.
void XbpBrowse::SetVisibleCols() {
    if (!visible) {
        aVisibleCols = makeArray();
        aInvisibleCols = makeArray(aNavigateCols->items());
        return;
    }
    aVisibleCols = concat({Scrollable.get(), LeftFrozen.get(), RightFrozen.get()});
    aInvisibleCols = makeArray();
}

void XbpBrowse::RedrawInvisible() {
    // A pending move is settled first, so that the rows are refreshed from the position the cursor
    // has really reached.
    if (nToSkip != 0) handleEvent(kStabilise, {}, {});
    InValidate(1, RowCount);
    for (const Value& n : aInvisibleCols->items()) send(column(num(n)), "RefreshRows", Value(1), Value(RowCount));
    // Puts the visible columns and the flag back on leaving the function, also when a block called
    // during the stabilisation throws.
    struct Restore {
        XbpBrowse& g;
        ArrayRef kept;
        ~Restore() {
            g.lStabilizeInvisible = false;
            g.aVisibleCols = kept;
        }
    } restore{*this, aVisibleCols};
    // The stabilisation works on aVisibleCols, so the invisible columns stand in for them during
    // this one pass.
    aVisibleCols = aInvisibleCols;
    lStabilizeInvisible = true;
    handleEvent(kStabilise, {}, {});
    lRedrawInvisible = false;
}

Value XbpBrowse::FirstCol() {
    if (CursorMode == 2) {
        // The highlight is removed before ColPos changes, while it still names the highlighted
        // cell. In other cursor modes only the panel scrolls.
        if (nState == 1) DeHilite();
        ColPos = 1;
    }
    if (lRedrawInvisible) RedrawInvisible();
    ScrollPanel(1);
    InValidate(1, RowCount);
    return Value(self());
}

Value XbpBrowse::LastCol() {
    if (CursorMode == 2) {
        if (nState == 1) DeHilite();
        ColPos = static_cast<int>(aNavigateCols->size());
    }
    if (lRedrawInvisible) RedrawInvisible();
    // Before the first Rearrange nMaxScroll is empty, and the 0 passed instead puts the panel at
    // its start.
    ScrollPanel(nMaxScroll.value_or(0));
    InValidate(1, RowCount);
    return Value(self());
}

}  // namespace kad
