// XbpBrowse: row navigation (every move only records what is pending), the
// skip through the data source's blocks, and the stabilisation that moves the
// data source, scrolls, draws and marks the grid stable. The order of work
// inside ForceStable is the grid's contract with every browse built on it:
// the data source stands on the cursor row's record when it starts and when
// it ends. Also the invalid range and the refresh of rows.
#include <cassert>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "grid/XbpBrowse.h"
#include "grid/XbpBrowseHelpers.h"
#include "grid/XbpColumn.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/CallStack.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

constexpr int kBusyPointer = 3;
constexpr int kNormalPointer = 1;
constexpr int kSystemPointer = 2;

using browse::num;
using browse::pairValue;
using browse::widthOf;

// The column a value holds, through its class's own cast rather than a
// dynamic_cast, which climbs the virtual bases; null for another object.
XbpColumn* asColumn(const Value& col) {
    if (!col.isObject()) return nullptr;
    const SelfView v = col.asObject()->kadView();
    if (!v.self) return nullptr;
    const CastPath* path = v.cls->pathTo(XbpColumn::staticClass());
    return path ? static_cast<XbpColumn*>(path->apply(v.self)) : nullptr;
}

// The move's run of cells ends in the column's data area.
void endRunOf(const Value& col) {
    if (XbpColumn* c = asColumn(col); c && c->DataArea) c->DataArea->endRun();
}

// A move sends a few messages to every column; their lookup, argument array
// and call through the registered entry were much of the move. A column whose
// class answers `msg` with the column's own exported method is therefore
// called directly, as the send would run it: in the method's frame, with its
// rights, under the lock the grid already holds. Any other column, one whose
// class declares the name again included, is sent the message by name. The
// lock is held or not for the whole walk over the columns, and they are
// mostly of one class, so the entry is looked up once for each class met in
// a row.
class ToColumns {
public:
    explicit ToColumns(std::string_view msg) : msg_(msg), locked_(guiLockDepth() > 0) {}

    // Calls `call` on the column directly where a send would run XbpColumn's
    // own method, else sends the message with the arguments `args` gives.
    template <class Call, class MakeArgs>
    void operator()(const Value& col, Call&& call, MakeArgs&& args) {
        if (col.isObject() && locked_) {
            const SelfView v = col.asObject()->kadView();
            if (v.self && v.cls != cls_) {
                cls_ = v.cls;
                const Slot* s = cls_->lookup(msg_);
                slot_ = s && s->owner == &XbpColumn::staticClass() && s->method && s->method->vis == Vis::Exported
                            ? s
                            : nullptr;
            }
            if (v.self && slot_) {
                const FrameGuard frame(slot_->owner, cls_->name(), msg_);
                call(*static_cast<XbpColumn*>(slot_->methodPath.apply(v.self)));
                return;
            }
        }
        // Sent from a copy: what the send runs may change the columns.
        std::apply([&](auto&&... a) { send(Value(col), msg_, a...); }, args());
    }

private:
    std::string_view msg_;
    bool locked_;
    const ClassInfo* cls_ = nullptr;
    const Slot* slot_ = nullptr;
};

}  // namespace


// Row navigation ----------------------------------------------------------

Value XbpBrowse::RowSkip(int nSkip, bool lDehilite) {
    if (nState == 1 && lDehilite) DeHilite();
    nToSkip += nSkip;
    nState = 2;
    return Value(self());
}

Value XbpBrowse::Down(int nRows, bool lDehilite) { return RowSkip(nRows, lDehilite); }
Value XbpBrowse::Up(int nRows, bool lDehilite) { return RowSkip(-nRows, lDehilite); }
Value XbpBrowse::PageDown(bool lDehilite) { return RowSkip(RowCount, lDehilite); }
Value XbpBrowse::PageUp(bool lDehilite) { return RowSkip(-RowCount, lDehilite); }

// GoTop and GoBottom are absolute: a relative move still pending is dropped and
// every row is marked whatever the state, or the data source would end on a
// record other than the highlighted one.
void XbpBrowse::invalidateAllRows() {
    nToSkip = 0;
    lRedrawInvisible = true;
    if (RowCount <= 0) return;
    InValidate(1, RowCount);
    for (const Value& col : aColumns->items()) send(col, "RefreshRows", Value(1), Value(RowCount));
}

Value XbpBrowse::GoTop(bool lDehilite) {
    if (nState == 1 && lDehilite) DeHilite();
    Args a{Value(self())};
    evalNavigation(GoTopBlock, "GoTopBlock", a);
    nNewRowPos = 1;
    nCurrentRow = 1;
    invalidateAllRows();
    return Value(self());
}

Value XbpBrowse::GoBottom(bool lDehilite) {
    if (nState == 1 && lDehilite) DeHilite();
    Args a{Value(self())};
    evalNavigation(GoBottomBlock, "GoBottomBlock", a);
    DoSkip(-(RowCount - 1 - LastScroll));
    nNewRowPos = RowCount - LastScroll;
    RowPos = 1;
    nCurrentRow = 1;
    invalidateAllRows();
    return Value(self());
}

Value XbpBrowse::evalNavigation(const Value& block, const char* member, Args& args) {
    if (!block.isBlock()) {
        Error e("Brak bloku nawigacji przeglądarki"_cp, EG_ARG, member);
        e.subSystem = "XbpBrowse";
        e.refresh();
        throw e;
    }
    return Eval(block, args);
}

// A long skip shows the busy state: the children disabled and the busy pointer.
// Whatever happens in the skip block, each child gets its earlier state back.
int XbpBrowse::DoSkip(int nSkip) {
    struct Busy {
        XbpBrowse& g;
        std::vector<std::pair<std::shared_ptr<XbpWindow>, bool>> children;
        Value pointer;
        bool on = false;
        void start() {
            on = true;
            pointer = g.pointer();
            for (const auto& c : g.children())
                if (auto w = std::dynamic_pointer_cast<XbpWindow>(c)) {
                    children.emplace_back(w, w->isEnabled());
                    w->disable();
                }
            g.setPointer(Value(), Value(kBusyPointer), Value(kSystemPointer));
        }
        ~Busy() {
            if (!on) return;
            for (const auto& [w, enabled] : children)
                if (enabled && w->status() == 1) w->enable();
            if (pointer.isArray())
                g.setPointer(pointer.asArray()->get(1), pointer.asArray()->get(2), pointer.asArray()->get(3));
            else
                g.setPointer(Value(), Value(kNormalPointer), Value(kSystemPointer));
        }
    } busy{*this, {}, {}};
    if (std::abs(nSkip) > 3 * RowCount) busy.start();
    Args a{Value(nSkip), Value(self())};
    const int k = num(evalNavigation(SkipBlock, "SkipBlock", a));
    nCurrentRow += k;
    if (k != nSkip) {
        if (nSkip < 0 && HitTopBlock.isBlock())
            Eval(HitTopBlock, Value(self()));
        else if (nSkip > 0 && HitBottomBlock.isBlock())
            Eval(HitBottomBlock, Value(self()));
    }
    return k;
}

void XbpBrowse::ScrollUp(int nRows) {
    ToColumns scroll("ScrollUp");
    const auto args = [&](bool inView) { return [&, inView] { return std::tuple{Value(nRows), Value(inView)}; }; };
    for (const Value& n : aVisibleCols->items())
        scroll(columnAt(num(n)), [&](XbpColumn& c) { c.ScrollUp(nRows, true); }, args(true));
    for (const Value& n : aInvisibleCols->items())
        scroll(columnAt(num(n)), [&](XbpColumn& c) { c.ScrollUp(nRows, false); }, args(false));
    auto& rec = aRecNo->items();
    const std::size_t by = static_cast<std::size_t>(std::max(0, nRows));
    for (std::size_t i = 0; i + by < rec.size(); ++i) rec[i] = rec[i + by];
    lRedrawInvisible = true;
}

void XbpBrowse::ScrollDown(int nRows) {
    ToColumns scroll("ScrollDown");
    const auto args = [&](bool inView) { return [&, inView] { return std::tuple{Value(nRows), Value(inView)}; }; };
    for (const Value& n : aVisibleCols->items())
        scroll(columnAt(num(n)), [&](XbpColumn& c) { c.ScrollDown(nRows, true); }, args(true));
    for (const Value& n : aInvisibleCols->items())
        scroll(columnAt(num(n)), [&](XbpColumn& c) { c.ScrollDown(nRows, false); }, args(false));
    auto& rec = aRecNo->items();
    const std::size_t by = static_cast<std::size_t>(std::max(0, nRows));
    for (std::size_t i = rec.size(); i > by; --i) rec[i - 1] = rec[i - 1 - by];
    lRedrawInvisible = true;
}

Value XbpBrowse::Hilite() {
    HiliteColumns(RowPos, true, true);
    return Value(self());
}

Value XbpBrowse::DeHilite() {
    if (nState == 1) HiliteColumns(RowPos, false, false);
    return Value(self());
}

bool XbpBrowse::GotoItem(int nRow, int nCol, bool lDehilite) {
    if (CursorMode == 3 ? nRow == RowPos : nRow == RowPos && nCol == ColPos) return false;
    if (lDehilite) DeHilite();
    if (nRow != RowPos) handleEvent(kNavigate, Value(7), Value(nRow - RowPos));
    if (nCol != ColPos) handleEvent(kNavigate, Value(13), Value(nCol - ColPos));
    return true;
}

// A point on the border of two columns belongs to the right-hand one; a point
// over no column answers {0, 0}.
Value XbpBrowse::ItemFromPos(const Value& aPos) {
    const Point p = pointOf(aPos);
    const int sx = oScrollBG->pos().x;
    const Point bg = oBG->pos();
    const auto hit = [&](const Array& area, int offset, int base) {
        int c = 0;
        for (std::size_t i = 1; i <= area.size(); ++i) {
            const Value col = column(num(area.get(i)));
            const int px = pointOf(send(col, "currentPos")).x + offset;
            const int w = widthOf(col);
            if (p.x >= px && p.x <= px + w) c = static_cast<int>(i) + base;
        }
        return c;
    };
    const int nLeft = static_cast<int>(LeftFrozen->size());
    int c = hit(*LeftFrozen, 0, 0);
    if (c == 0) c = hit(*Scrollable, bg.x + sx, nLeft);
    if (c == 0) c = hit(*RightFrozen, 0, nLeft + static_cast<int>(Scrollable->size()));
    if (c == 0) return pairValue(0, 0);
    const Value area = get(column(num(aNavigateCols->get(static_cast<std::size_t>(c)))), "DataArea");
    const int dy = pointOf(send(area, "currentPos")).y;
    const int row = num(send(area, "CellFromPos", pairValue(1, p.y - bg.y - dy)));
    return pairValue(row, c);
}

Value XbpBrowse::VisibleRecords() const { return Value(makeArray(aRecNo->items())); }

// Stabilisation -----------------------------------------------------------

Value XbpBrowse::evalPosition(const Value& block) {
    if (!block.isBlock()) return {};
    return Eval(block, Value(self()));
}

bool XbpBrowse::ForceStable() {
    if (nState == 1) {
        Validate();
        return true;
    }
    if (!visible) return true;
    if (RowCount <= 0 || ColCount == 0) {
        Validate();
        return true;
    }
    // The rows still to draw lie inside the display, or there are none.
    assert(aInvalidRange[0] >= 0 && aInvalidRange[0] <= RowCount);
    assert(aInvalidRange[1] >= 0 && aInvalidRange[1] <= RowCount);
    assert((aInvalidRange[0] == 0) == (aInvalidRange[1] == 0));
    if (PosBlock.isBlock() && !(FirstPosBlock.isBlock() && LastPosBlock.isBlock())) {
        Args none;
        evalNavigation(FirstPosBlock.isBlock() ? LastPosBlock : FirstPosBlock,
                       FirstPosBlock.isBlock() ? "LastPosBlock" : "FirstPosBlock", none);
    }
    const bool silent = std::exchange(refreshing_, false);
    const auto record = [&](int row) {
        if (row >= 1 && row <= static_cast<int>(aRecNo->size())) aRecNo->at(static_cast<std::size_t>(row)) = evalPosition(PhyPosBlock);
    };
    if (lStabilizeInvisible && nCurrentRow != 1) {
        const int skip = -(RowPos - 1);
        const int moved = DoSkip(skip);
        nCurrentRow = 1;
        nToSkip -= moved;
        if (std::abs(moved) < std::abs(skip)) nNewRowPos = aInvalidRange[0] != 0 ? aInvalidRange[0] : 1;
    }
    int scroll = 0;
    int moved = 0;
    int skip = 0;
    std::optional<Value> top;
    if (PhyPosBlock.isNil()) PhyPosBlock = PosBlock;
    if (nToSkip != 0) {
        const bool rowsInvalid = aInvalidRange[0] != 0;
        skip = nToSkip;
        moved = DoSkip(skip);
        const bool scrolls = nCurrentRow + LastScroll > RowCount || nCurrentRow < 1;
        if (nCurrentRow + LastScroll > RowCount) {
            scroll = std::min(nCurrentRow + LastScroll - RowCount, RowCount);
            ScrollUp(scroll);
            nCurrentRow = RowCount - LastScroll;
            if (nCurrentRow == 0) {
                nCurrentRow = 1;
                scroll = 0;
            }
            if (scroll == RowCount) scroll -= 1 + LastScroll;
            aInvalidRange[0] = nCurrentRow + LastScroll - scroll;
            aInvalidRange[1] = nCurrentRow + LastScroll;
        } else if (nCurrentRow < 1) {
            scroll = std::max(nCurrentRow - 1, -RowCount);
            ScrollDown(-scroll);
            nCurrentRow = 1;
            scroll += 1;
            aInvalidRange[0] = nCurrentRow - scroll;
            aInvalidRange[1] = nCurrentRow;
        } else if (aInvalidRange[0] != 0) {
            scroll = nCurrentRow - aInvalidRange[0];
        }
        // Rows marked before the move (GoTop, GoBottom, a refresh without
        // redraw) are not what a scroll assumes the display shows: then the
        // whole display is drawn from row 1.
        if (rowsInvalid && scrolls) {
            aInvalidRange[0] = 1;
            aInvalidRange[1] = RowCount;
            scroll = nCurrentRow - 1;
        }
        nNewRowPos = nCurrentRow;
        record(nCurrentRow);
    }
    // A scroll leaves the rows to draw and the data source's row on the display.
    assert(aInvalidRange[0] >= 0 && aInvalidRange[0] <= RowCount);
    assert(aInvalidRange[1] >= 0 && aInvalidRange[1] <= RowCount);
    if (scroll != 0) DoSkip(-scroll);
    if (nNewRowPos) RowPos = *nNewRowPos;
    skip = aInvalidRange[0] < aInvalidRange[1] ? 1 : aInvalidRange[0] > aInvalidRange[1] ? -1 : 0;
    if (aInvalidRange[0] == 1 && aInvalidRange[1] == RowCount && PosBlock.isBlock() && nCurrentRow == 1)
        top = evalPosition(PosBlock);
    if (aInvalidRange[0] > 0) {
        for (bool done = false; !done;) {
            record(nCurrentRow);
            DrawRow(nCurrentRow, true);
            if (nCurrentRow == aInvalidRange[1])
                done = true;
            else
                moved = DoSkip(skip);
            if (moved != 0) continue;
            done = true;
            if (RowCount > nCurrentRow && skip > 0)
                for (int r = nCurrentRow + 1; r <= RowCount; ++r)
                    for (const Value& col : aColumns->items()) send(get(col, "DataArea"), "setCell", Value(r), Value());
            if (skip > 0 && RowPos > nCurrentRow) RowPos = nCurrentRow;
        }
    }
    if (PosBlock.isBlock() && top && nCurrentRow >= RowCount) {
        const Value bottom = evalPosition(PosBlock);
        if (bottom.isNumber() && top->isNumber()) oVScroll->setScrollBoxSize(Value(bottom.asNumber() - top->asNumber() + 1));
    }
    if (RowPos != nCurrentRow) DoSkip(RowPos - nCurrentRow);
    // The contract: the cursor row is on the display and the data source
    // stands on its record.
    assert(RowPos >= 1 && RowPos <= RowCount);
    assert(nCurrentRow == RowPos);
    if (PosBlock.isBlock()) {
        oVScroll->setRange(Value(makeArray({evalPosition(FirstPosBlock), evalPosition(LastPosBlock)})));
        record(RowPos);
        const Value pos = evalPosition(PosBlock);
        nVScrollPos = num(pos);
        if (pos.isNumber())
            oVScroll->setData(pos);
        else
            nVScrollPos = 0;
    }
    ToColumns redraw("Redraw");
    for (const Value& n : aVisibleCols->items())
        redraw(columnAt(num(n)), [](XbpColumn& c) { c.redrawCells(); }, [] { return std::tuple{}; });
    HiliteColumns(RowPos, true, true);
    Validate();
    if (StableBlock.isBlock()) Eval(StableBlock, Value(self()));
    if (!silent) PostAppEvent(kItemMarked, pairValue(RowPos, ColPos), Value(), Value(self()));
    return true;
}

Value XbpBrowse::HiliteColumns(int nRow, bool lHilite, bool lHiliteBorder) {
    if (ColCount == 0 || RowCount <= 0) return Value(self());
    if (CursorMode == 3) {
        const Value row(nRow);
        const auto args = [&](bool inView) {
            return [&, inView] { return std::tuple{row, Value(lHilite), Value(lHiliteBorder), Value(inView)}; };
        };
        ToColumns hilite("HiliteRow");
        for (const Value& n : aVisibleCols->items()) {
            hilite(columnAt(num(n)), [&](XbpColumn& c) { c.HiliteRow(row, lHilite, lHiliteBorder, true); }, args(true));
            // The cursor stands: the move's run of cells (the row left, the
            // rows read, the cursor's row) ends here; each is drawn once, when
            // the picture is read.
            if (lHilite) endRunOf(columnAt(num(n)));
        }
        for (const Value& n : aInvisibleCols->items())
            hilite(columnAt(num(n)), [&](XbpColumn& c) { c.HiliteRow(row, lHilite, lHiliteBorder, false); }, args(false));
        return Value(self());
    }
    if (CursorMode == 2 && ColPos >= 1 && ColPos <= static_cast<int>(aNavigateCols->size())) {
        send(column(num(aNavigateCols->get(static_cast<std::size_t>(ColPos)))), "HiliteRow", Value(nRow), Value(lHilite),
             Value(lHiliteBorder));
    }
    if (lHilite)
        for (const Value& n : aVisibleCols->items()) endRunOf(columnAt(num(n)));
    return Value(self());
}

// Refresh and redraw --------------------------------------------------------

Value XbpBrowse::InValidate(int nFirst, int nLast) {
    aInvalidRange[0] = nFirst;
    aInvalidRange[1] = nLast;
    nState = 2;
    return Value(self());
}

Value XbpBrowse::Validate() {
    aInvalidRange[0] = aInvalidRange[1] = 0;
    nState = 1;
    nToSkip = 0;
    nNewRowPos.reset();
    nCurrentRow = RowPos;
    return Value(self());
}

Value XbpBrowse::DrawRow(int nRow, bool lRedraw) {
    ToColumns draw("DrawRow");
    for (const Value& n : aVisibleCols->items())
        draw(columnAt(num(n)), [&](XbpColumn& c) { c.DrawRow(nRow, lRedraw); },
             [&] { return std::tuple{Value(nRow), Value(lRedraw)}; });
    return Value(self());
}

Value XbpBrowse::RefreshCurrent(bool lRedraw) { return RefreshRows(RowPos, RowPos, lRedraw); }
Value XbpBrowse::RefreshAll(bool lRedraw) { return RefreshRows(1, RowCount, lRedraw); }

Value XbpBrowse::RefreshRows(int nStartRow, int nEndRow, bool lRedraw) {
    if (RowCount <= 0) return Value(self());
    if (nState == 1) {
        DeHilite();
        InValidate(nStartRow, nEndRow);
        const int distance = nStartRow - RowPos;
        const int moved = DoSkip(distance);
        nCurrentRow = nStartRow;
        if (std::abs(moved) < std::abs(distance)) nNewRowPos = nStartRow;
        for (const Value& col : aColumns->items()) send(col, "RefreshRows", Value(nStartRow), Value(nEndRow));
    }
    if (lRedraw) {
        struct Flag {
            bool& f;
            ~Flag() { f = false; }
        } reset{refreshing_};
        refreshing_ = true;
        handleEvent(kStabilise, {}, {});
    }
    return Value(self());
}

Value XbpBrowse::_RefreshRows(int nStartRow, int nEndRow) {
    if (RowCount <= 0 || nState != 1) return Value(self());
    InValidate(nStartRow, nEndRow);
    for (const Value& col : aColumns->items()) send(col, "RefreshRows", Value(nStartRow), Value(nEndRow));
    return Value(self());
}

Value XbpBrowse::StaticHandleEvent(int64_t code, const Value& mp1, const Value& mp2) {
    return XbpStatic::handleEvent(code, mp1, mp2);
}

}  // namespace kad
