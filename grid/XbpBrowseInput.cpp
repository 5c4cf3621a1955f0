// XbpBrowse: how keys, the wheel, the two scroll bars and the mouse reach the
// grid. None of them moves the cursor directly: each becomes one of the grid's
// own events (navigate, pan, stabilise), which the owner's filter blocks may
// rewrite or cancel, and every navigation ends in one urgent stabilise
// request, so the display catches up once the queue gets there. Also panning
// by whole columns, sizing a column by its heading border, and ADJUSTPOS.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "grid/XbpBrowse.h"
#include "grid/XbpBrowseHelpers.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Gra.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Functions.h"

namespace kad {

namespace {

using browse::indexOf;
using browse::num;
using browse::pairValue;
using browse::widthOf;
using browse::xOf;

// The hot zone on each side of a heading border, in pixels.
constexpr int kHotZone = 4;
// The sizing pointer is a resource of the runtime's own library (pointer type
// 1); the ordinary arrow is system pointer 1 (type 2).
constexpr int kSizingPointer = 3;
constexpr int kResourcePointer = 1;
constexpr int kArrowPointer = 1;
constexpr int kSystemPointer = 2;
constexpr int kSizingFlag = 10;

// The scroll bars' commands.
enum BarCommand { kLineBack = 1, kLineForward, kPageBack, kPageForward, kTrack, kReleased, kEnded };

Value element(const Value& a, std::size_t i) { return a.isArray() ? a.asArray()->get(i) : Value(); }

}  // namespace

// Events ------------------------------------------------------------------

// The owner's block of a request answers the code to perform instead, or NIL
// to drop the request; its second parameter passes through unchanged.
Value XbpBrowse::filtered(const Value& slot, const Value& mp1, const Value& mp2) {
    if (!slot.isBlock()) return mp1;
    return Eval(slot, mp1, mp2, Value(self()));
}

void XbpBrowse::post(int64_t code, int mp1, bool urgent) { PostAppEvent(code, Value(mp1), Value(), Value(self()), urgent); }

void XbpBrowse::stabiliseSoon(bool urgent) {
    if (!PostAppEvent(kStabilise, Value(), Value(), Value(self()), urgent)) handleEvent(kStabilise, {}, {});
}

Value XbpBrowse::handleEvent(int64_t code, const Value& mp1, const Value& mp2) {
    const Value me(self());
    switch (code) {
        case kItemMarked:
            if (ItemMarkedSlot.isBlock()) Eval(ItemMarkedSlot, mp1, mp2, me);
            ItemMarked(mp1, mp2);
            return me;
        case kItemSelected:
            if (ItemSelectedSlot.isBlock()) Eval(ItemSelectedSlot, mp1, mp2, me);
            ItemSelected(mp1, mp2);
            return me;
        case kItemRbDown: return ItemRbDown(mp1, mp2);
        case kHeaderRbDown: return HeaderRbDown(mp1, mp2);
        case kFooterRbDown: return FooterRbDown(mp1, mp2);
        case kNavigate:
            if (const Value c = filtered(NavigateSlot, mp1, mp2); !c.isNil()) Navigate(num(c), mp2);
            return me;
        case kPan:
            if (const Value c = filtered(PanSlot, mp1, mp2); !c.isNil()) Pan(num(c), mp2);
            return me;
        case kStabilise: {
            const Value go = ForceStableSlot.isBlock() ? Eval(ForceStableSlot, Value(), Value(), me) : me;
            if (!go.isNil()) ForceStable();
            return me;
        }
        case ev::Wheel: {
            // A third of the rows per notch of 120, rounded down; a turn away
            // from the user (positive) moves up. No turn, no request.
            const double d = element(mp2, 2).toNumber(0);
            if (d == 0) return me;
            int n = static_cast<int>(std::max(0, RowCount) * std::fabs(d) / 360);
            if (d > 0) n = -n;
            PostAppEvent(kNavigate, Value(7), Value(n), me);
            return me;
        }
        default: return StaticHandleEvent(code, mp1, mp2);
    }
}

void XbpBrowse::keyboard(const Value& key, const Value& mp2) {
    if (!takeKey(static_cast<int64_t>(key.toNumber()))) XbpStatic::keyboard(key, mp2);
}

// The key table; false for a key that goes to the parent's handling.
bool XbpBrowse::takeKey(int64_t key) {
    if (ColCount == 0) return false;
    // Left, Right, Home and End move the cell cursor, or else pan the panel.
    const bool cells = CursorMode == 2;
    const auto sideways = [&](int navigate, int pan) { post(cells ? kNavigate : kPan, cells ? navigate : pan); };
    const auto navigate = [&](int code) { post(kNavigate, code); };
    switch (key) {
        case key::Down:
        case key::shift(key::Down): navigate(1); return true;
        case key::Up:
        case key::shift(key::Up): navigate(2); return true;
        case key::PgDn:
        case key::shift(key::PgDn): navigate(3); return true;
        case key::PgUp:
        case key::shift(key::PgUp): navigate(4); return true;
        case key::ctrl(key::PgUp): navigate(5); return true;
        case key::ctrl(key::PgDn): navigate(6); return true;
        case key::Left: sideways(9, 1); return true;
        case key::Right: sideways(8, 2); return true;
        case key::Home: sideways(10, 3); return true;
        case key::End: sideways(11, 4); return true;
        case key::Enter:
            if (ColPos >= 1 && ColPos <= static_cast<int>(aNavigateCols->size()))
                ItemLbDblClick(RowPos, column(num(aNavigateCols->get(static_cast<std::size_t>(ColPos)))));
            return true;
        default: return false;
    }
}

Value XbpBrowse::Navigate(int nCode, const Value& mp2) {
    if (RowCount <= 0) return {};
    const Value me(self());
    switch (nCode) {
        case 1: Down(1, true); break;
        case 2: Up(1, true); break;
        case 3: PageDown(true); break;
        case 4: PageUp(true); break;
        case 5: GoTop(true); break;
        case 6: GoBottom(true); break;
        case 7: RowSkip(num(mp2), true); break;
        case 8: Right(true); break;
        case 9: Left(true); break;
        case 10: FirstCol(); break;
        case 11: LastCol(); break;
        case 12:
            if (GoPosBlock.isBlock()) Eval(GoPosBlock, mp2, me);
            lRedrawInvisible = true;
            RefreshAll(false);
            break;
        case 13:
            for (int n = num(mp2); n > 0; --n) Right(true);
            for (int n = num(mp2); n < 0; ++n) Left(true);
            break;
        default: break;
    }
    stabiliseSoon(true);
    return me;
}

// Panning changes which columns are in view, never the cursor: no stabilisation.
Value XbpBrowse::Pan(int nCode, const Value& mp2) {
    switch (nCode) {
        case 1: PanLeft(mp2.isNil() ? -1 : num(mp2)); break;
        case 2: PanRight(mp2.isNil() ? 1 : num(mp2)); break;
        case 3: PanHome(); break;
        case 4: PanEnd(); break;
        case 5:
            oScrollBG->setPos({-num(mp2), oScrollBG->pos().y});
            oHScroll->setData(mp2);
            break;
        default: break;
    }
    return Value(self());
}

Value XbpBrowse::ItemMarked(const Value&, const Value&) { return Value(self()); }
Value XbpBrowse::ItemSelected(const Value&, const Value&) { return Value(self()); }

Value XbpBrowse::ItemLbDown(int nRow, const Value& oColumn) {
    const int c = ColNum(oColumn);
    if (!hasInputFocus()) FocusManager::setFocus(selfAs<XbpWindow>());
    GotoItem(nRow, c);
    return Value(self());
}

// Posted, so the selection is reported after what is queued already (the
// stabilisation the first click of a double click asked for).
Value XbpBrowse::ItemLbDblClick(int nRow, const Value& oColumn) {
    PostAppEvent(kItemSelected, pairValue(nRow, ColNum(oColumn)), Value(), Value(self()));
    return Value(self());
}

// A right click reports the cell under the pointer and leaves the cursor alone.
Value XbpBrowse::rightButton(const Value& slot, const Value& aPos, const Value& aItem, bool asItem) {
    const Value me(self());
    if (!aItem.isArray()) return me;
    const Value col = aItem.asArray()->get(1);
    const int c = ColNum(col);
    ADJUSTPOS(me, aPos, col);
    if (!slot.isBlock()) return me;
    if (asItem)
        Eval(slot, aPos, pairValue(num(aItem.asArray()->get(2)), c), me);
    else
        Eval(slot, aPos, Value(c), me);
    return me;
}

Value XbpBrowse::ItemRbDown(const Value& aPos, const Value& aItem) { return rightButton(ItemRbDownSlot, aPos, aItem, true); }
Value XbpBrowse::HeaderRbDown(const Value& aPos, const Value& aItem) {
    return rightButton(HeaderRbDownSlot, aPos, aItem, false);
}
Value XbpBrowse::FooterRbDown(const Value& aPos, const Value& aItem) {
    return rightButton(FooterRbDownSlot, aPos, aItem, false);
}

int XbpBrowse::ColNum(const Value& oColumn) const {
    const auto& cols = aColumns->items();
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (cols[i] == oColumn) return static_cast<int>(indexOf(*aNavigateCols, static_cast<int>(i + 1)));
    return 0;
}

// Column panning ----------------------------------------------------------

Value XbpBrowse::Right(bool lDehilite) {
    if (ColPos < static_cast<int>(aNavigateCols->size())) {
        if (nState == 1 && lDehilite) DeHilite();
        ++ColPos;
        const int n = num(aNavigateCols->get(static_cast<std::size_t>(ColPos)));
        const Value c = column(n);
        if (xOf(c) + widthOf(c) + oScrollBG->pos().x > oBG->size().w && indexOf(*Scrollable, n)) PanRight();
    }
    nState = 2;
    return Value(self());
}

// Frozen columns take the test too: their own x against the pan offset.
Value XbpBrowse::Left(bool lDehilite) {
    if (ColPos > 1) {
        if (nState == 1 && lDehilite) DeHilite();
        --ColPos;
        const Value c = column(num(aNavigateCols->get(static_cast<std::size_t>(ColPos))));
        if (xOf(c) < std::abs(oScrollBG->pos().x)) PanLeft();
    }
    nState = 2;
    return Value(self());
}

// The column at the left edge of the view is the one the offset falls in; a
// column that ends exactly at the offset is out of view already, so it does
// not count, or a pan from a column border would move two columns.
Value XbpBrowse::PanLeft(int nCols) {
    const int offset = std::abs(oScrollBG->pos().x);
    int p = 0;
    for (std::size_t i = 1; i <= Scrollable->size(); ++i) {
        const Value c = column(num(Scrollable->get(i)));
        const int x = xOf(c);
        if (x + widthOf(c) > offset && x <= offset) {
            p = static_cast<int>(i);
            break;
        }
    }
    p += nCols;
    if (p < 0) return Value(self());
    if (lRedrawInvisible) RedrawInvisible();
    return ScrollPanel(p);
}

Value XbpBrowse::PanRight(int nCols) {
    const int view = oBG->size().w;
    const int panelX = oScrollBG->pos().x;
    const auto at = [&](int p) { return column(num(Scrollable->get(static_cast<std::size_t>(p)))); };
    const int count = static_cast<int>(Scrollable->size());
    int p = 0;
    for (int i = 1; i <= count && p == 0; ++i) {
        const int x = xOf(at(i)) + panelX;
        if (x < view && x + widthOf(at(i)) > view) p = i - 1;
    }
    if (p == 0) {
        for (int i = 1; i <= count && p == 0; ++i) {
            const int x = xOf(at(i)) + panelX;
            if (x < view && x + widthOf(at(i)) == view) p = i;
        }
    }
    p += nCols;
    const int last = nMaxScroll.value_or(0);
    while (p >= 1 && p <= last && widthOf(at(p)) == 0) ++p;
    if (p < 1 || p > last) return Value(self());
    if (lRedrawInvisible) RedrawInvisible();
    // A column wider than the view is aligned at its left edge, so from there
    // the next pan goes on to the column after it.
    if (std::abs(oScrollBG->pos().x) == xOf(at(p)) && p < count) ++p;
    return ScrollPanel(p, true);
}

Value XbpBrowse::PanHome() {
    if (lRedrawInvisible) RedrawInvisible();
    return ScrollPanel(1);
}

Value XbpBrowse::PanEnd() {
    if (lRedrawInvisible) RedrawInvisible();
    return ScrollPanel(nMaxScroll.value_or(0));
}

// The scroll bars and the panel --------------------------------------------

Value XbpBrowse::VScroll(const Value& mp1) {
    const int pos = num(element(mp1, 1));
    const bool positioned = GoPosBlock.isBlock();
    switch (num(element(mp1, 2))) {
        case kLineBack: post(kNavigate, 2); break;
        case kLineForward: post(kNavigate, 1); break;
        case kPageBack: post(kNavigate, 4); break;
        case kPageForward: post(kNavigate, 3); break;
        case kTrack:
            if (SoftTrack) break;
            if (positioned) {
                handleEvent(kNavigate, Value(12), Value(pos));
            } else {
                // Row by row: the cost follows the distance the slider moved.
                if (nVScrollPos > 0) {
                    for (int v = nVScrollPos; v < pos; ++v) handleEvent(kNavigate, Value(1), Value());
                    for (int v = nVScrollPos; v > pos; --v) handleEvent(kNavigate, Value(2), Value());
                }
                nVScrollPos = pos;
            }
            stabiliseSoon(false);
            break;
        case kReleased:
            if (SoftTrack) {
                if (positioned) {
                    handleEvent(kNavigate, Value(12), Value(pos));
                } else {
                    if (nVScrollPos > 0) handleEvent(kNavigate, Value(7), Value(pos - nVScrollPos));
                    nVScrollPos = pos;
                }
            }
            stabiliseSoon(true);
            break;
        case kEnded: stabiliseSoon(true); break;
        default: break;
    }
    return Value(self());
}

// A line and a page both move one column.
Value XbpBrowse::HScroll(const Value& mp1) {
    const int pos = num(element(mp1, 1));
    switch (num(element(mp1, 2))) {
        case kLineBack:
        case kPageBack: post(kPan, 1, true); break;
        case kLineForward:
        case kPageForward: post(kPan, 2, true); break;
        case kTrack:
            if (SoftTrack) break;
            handleEvent(kPan, Value(5), Value(pos));
            if (lRedrawInvisible) RedrawInvisible();
            break;
        case kEnded:
            handleEvent(kPan, Value(5), Value(pos));
            if (SoftTrack && lRedrawInvisible) RedrawInvisible();
            SetVisibleCols();
            break;
        default: break;
    }
    return Value(self());
}

// The offset is never negative: a column that fits in the first view, asked
// to stand at the right edge, leaves the panel at its start.
Value XbpBrowse::ScrollPanel(int nCol, bool lAlignRight) {
    const Size panel = oScrollBG->size();
    const Size view = oBG->size();
    if (panel.w < view.w) return Value(self());
    int offset = 0;
    const int last = nMaxScroll.value_or(0);
    const int count = static_cast<int>(Scrollable->size());
    const auto at = [&](int p) { return column(num(Scrollable->get(static_cast<std::size_t>(p)))); };
    if (nCol > 0 && nCol != last) {
        if (nCol > count) return Value(self());
        if (!lAlignRight) {
            for (int i = 1; i < nCol; ++i) offset += widthOf(at(i));
        } else {
            offset = xOf(at(nCol));
            if (const int room = view.w - widthOf(at(nCol)); room > 0) offset -= room;
        }
    } else if (nCol != 0) {
        int total = 0;
        for (int i = 1; i <= count; ++i) total += widthOf(at(i));
        if (total < view.w || ColCount == 1) return Value(self());
        offset = total - aViewSize.w;
    }
    oScrollBG->setPos({-std::max(0, offset), 0});
    oHScroll->setData(Value(-oScrollBG->pos().x));
    if (status() == 1) SetVisibleCols();
    return Value(self());
}

// Mouse over headings and data, and column sizing -------------------------

int XbpBrowse::scrollablePlace(const Value& col) const {
    const auto& cols = aColumns->items();
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (cols[i] == col) return static_cast<int>(indexOf(*Scrollable, static_cast<int>(i + 1)));
    return 0;
}

// The pointer x in the scrolling panel's coordinates, from a point in the grid's.
int XbpBrowse::panelX(const Value& aPos) const {
    return pointOf(aPos).x - xLeftFrozen.value_or(0) + std::abs(oScrollBG->pos().x);
}

void XbpBrowse::ordinaryPointer() {
    if (aPointerFlag != 0)
        if (auto shown = aPointerControl.lock())
            shown->setPointer(Value(), Value(kArrowPointer), Value(kSystemPointer));
    aPointerFlag = 0;
    aPointerControl.reset();
}

// Only scrollable columns size; the left border of the first one is no border.
Value XbpBrowse::HFLbDown(const Value& aPos, const Value& aInfo) {
    const Value me(self());
    const Value col = element(aInfo, 1);
    if (!col.isObject()) return me;
    const int width = widthOf(col);
    if (!hasInputFocus()) FocusManager::setFocus(selfAs<XbpWindow>());
    const int n = scrollablePlace(col);
    const int x = pointOf(aPos).x;
    if (!SizeCols) return me;
    if (n > 1 && x <= kHotZone)
        BeginSizeColumn(col, aPos, 2);
    else if (n > 0 && x >= width - kHotZone)
        BeginSizeColumn(col, aPos, 3);
    return me;
}

Value XbpBrowse::HFLbUp(const Value& aPos) {
    if (nColumnSizeMode != 1) EndSizeColumn(aPos);
    return Value(self());
}

Value XbpBrowse::HFMotion(const Value& aPos, const Value& aInfo) {
    const Value me(self());
    const Value at(makeArray({element(aPos, 1), element(aPos, 2)}));
    if (nColumnSizeMode != 1) {
        DoSizeColumn(at, true);
        return me;
    }
    const Value col = element(aInfo, 1);
    if (!col.isObject()) return me;
    const int x = pointOf(at).x - xOf(col) - oBG->pos().x;
    const int width = widthOf(col);
    if (!SizeCols || (x > kHotZone && x < width - kHotZone)) {
        ordinaryPointer();
        return me;
    }
    auto group = std::dynamic_pointer_cast<XbpWindow>(element(aInfo, 3).isObject() ? element(aInfo, 3).asObject() : nullptr);
    if (group && aPointerControl.lock() == group) return me;
    ordinaryPointer();
    const int n = scrollablePlace(col);
    if (group && n > 0 && !(n == 1 && x <= kHotZone)) {
        group->setPointer(Value(), Value(kSizingPointer), Value(kResourcePointer));
        aPointerFlag = kSizingFlag;
        aPointerControl = group;
    }
    return me;
}

Value XbpBrowse::DALbDown() { return Value(self()); }
Value XbpBrowse::DALbUp() { return Value(self()); }

Value XbpBrowse::DAMotion() {
    ordinaryPointer();
    return Value(self());
}

// While a column is being sized the grid holds the mouse: its own motion and
// release follow the drag wherever the pointer goes.
void XbpBrowse::motion(const Value& pos, const Value&) {
    if (!oColumnSize.isNil()) HFMotion(pos, Value(makeArray({oColumnSize, Value(0)})));
}

void XbpBrowse::lbUp(const Value& pos, const Value&) {
    if (!oColumnSize.isNil()) HFLbUp(pos);
}

Value XbpBrowse::BeginSizeColumn(const Value& oColumn, const Value& aPos, int nMode) {
    const Value me(self());
    if (nColumnSizeMode != 1) return me;
    nColumnSizeMode = nMode;
    oColumnSize = oColumn;
    nColumnCol = pointOf(aPos).x + xOf(oColumn);
    nColumnColOld = nColumnCol;
    captureMouse(Value(true));
    DoSizeColumn(aPos, false);
    setPointer(Value(), Value(kSizingPointer), Value(kResourcePointer));
    return me;
}

// The line is drawn reversibly: drawing it again where it stands erases it.
Value XbpBrowse::DoSizeColumn(const Value& aPos, bool lMove) {
    const Value me(self());
    if (!oColumnSize.isObject()) return me;
    Args lock{Value(), Value(true)};
    auto ps = presSpaceOf(oScrollBG->lockPS(lock));
    if (!ps) return me;
    const Value kept = ps->setAttrLine(Value(makeArray({Value(0), Value(7), Value(2), Value()})));
    const int height = browse::heightOf(oColumnSize);
    GraLine(*ps, Point{nColumnCol, 0}, Point{nColumnCol, height});
    if (lMove) {
        nColumnCol = panelX(aPos);
        GraLine(*ps, Point{nColumnCol, 0}, Point{nColumnCol, height});
    }
    ps->setAttrLine(kept);
    oScrollBG->unlockPS();
    return me;
}

// A width of 0 or less becomes nMinWidth; a small positive one is kept.
Value XbpBrowse::EndSizeColumn(const Value& aPos) {
    const Value me(self());
    const Value col = oColumnSize;
    captureMouse(Value(false));
    if (!col.isObject()) {
        nColumnSizeMode = 1;
        return me;
    }
    nColumnCol = panelX(aPos);
    DoSizeColumn(aPos, false);
    const int change = nColumnCol - nColumnColOld;
    const auto resize = [&](const Value& c) {
        int width = widthOf(c) + change;
        if (width <= 0) width = nMinWidth;
        send(c, "SetSize", pairValue(width, browse::heightOf(c)), Value(true));
    };
    // From a left border it is the column to the left that changes.
    if (nColumnSizeMode == 3) resize(col);
    if (nColumnSizeMode == 2)
        if (const int n = scrollablePlace(col); n > 1) resize(column(num(Scrollable->get(static_cast<std::size_t>(n - 1)))));
    RedrawInvisible();
    Rearrange(Value(), true);
    nColumnSizeMode = 1;
    oColumnSize = Value();
    setPointer(Value(), Value(kArrowPointer), Value(kSystemPointer));
    return me;
}

// ADJUSTPOS -----------------------------------------------------------------

// Adds the positions up the parent chain until the ancestor; a chain that
// never meets it ends at the window without a parent.
void ADJUSTPOS(const Value& ancestor, const Value& aPos, const Value& child) {
    if (!aPos.isArray()) return;
    Array& pos = *aPos.asArray();
    if (pos.size() < 2) pos.items().resize(2, Value(0));
    for (Value w = child; w.isObject();) {
        const Point p = pointOf(send(w, "currentPos"));
        pos.at(1) = Value(pos.get(1).toNumber(0) + p.x);
        pos.at(2) = Value(pos.get(2).toNumber(0) + p.y);
        const Value parent = send(w, "setParent");
        if (parent == ancestor) break;
        w = parent;
    }
}

}  // namespace kad

KAD_FUNCTION(ADJUSTPOS) {
    kad::ADJUSTPOS(kad::arg(a, 0), kad::arg(a, 1), kad::arg(a, 2));
    return {};
}
