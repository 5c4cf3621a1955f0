// XbpBrowse: construction, the column set and its layout, frozen and navigable
// columns, row navigation, refresh and stabilisation. The order of work inside
// ForceStable is the grid's contract with every browse built on it: the data
// source stands on the cursor row's record when it starts and when it ends.
#include "grid/XbpBrowse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "grid/ColumnArrays.h"
#include "grid/XbpBrowseHelpers.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/FontDesc.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/PresParams.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

constexpr int kDataBase = 100;
constexpr int kHeadBase = 116;
constexpr int kFootBase = 123;
constexpr int kHeightSlot = 6;
constexpr int kTypeContainer = 9;
constexpr int kTypeFilled = 7;
constexpr int kVertical = 2;
constexpr int64_t kGridBG = -53;
constexpr int64_t kGridFG = -27;
constexpr int kBusyPointer = 3;
constexpr int kNormalPointer = 1;
constexpr int kSystemPointer = 2;

using browse::indexOf;
using browse::num;
using browse::pairValue;
using browse::widthOf;

// A size that keeps -1, the mark for the parent's size.
Size signedSize(const Value& v, Size fallback) {
    const Point p = pointOf(v, {fallback.w, fallback.h});
    return {p.x, p.y};
}

Value layout(std::initializer_list<Value> init) { return Value(makeArray(init)); }

void removeAt(Array& a, std::size_t i) { a.items().erase(a.items().begin() + static_cast<long>(i - 1)); }

ArrayRef concat(std::initializer_list<const Array*> parts) {
    auto out = makeArray();
    for (const Array* p : parts) out->items().insert(out->items().end(), p->items().begin(), p->items().end());
    return out;
}

}  // namespace

// Construction ------------------------------------------------------------

Value XbpBrowse::init(Args& a) {
    Args args(a);
    if (args.size() < 6) args.resize(6);
    if (args[3].isNil()) args[3] = sizeValue({-1, -1});
    if (args[5].isNil()) args[5] = Value(true);
    if (args[0].isNil()) args[0] = FocusManager::appWindow();
    UseColors = true;
    trace = true;
    ColorBlock = Value();
    XbpStatic::init(args);
    type = kTypeContainer;
    clipChildren = true;
    aSize = signedSize(args[3], {-1, -1});
    oParent = args[0];
    aPointerFlag = 0;
    aPointerControl = selfAs<XbpWindow>();
    DataAreaLayout = layout({Value(), Value(-53), Value(-33), Value(-32), Value(), Value(-1), Value(-1), Value(-1),
                             Value(-1), Value(), Value(0), Value(0), Value(18), Value(18), Value(2), Value()});
    HeaderLayout = layout({Value(), Value(-53), Value(), Value(146), Value(0), Value(-1), Value()});
    FooterLayout = layout({Value(), Value(-53), Value(), Value(146), Value(0), Value(-1), Value()});
    buildParts();
    if (args[4].isArray()) _SetPresParam(args[4]);
    nScrollHeight = GetSystemMetrics(3);
    return Value(self());
}

void XbpBrowse::buildParts() {
    const Value me(self());
    std::weak_ptr<Object> weak = self();
    const Value toGridKeyboard(makeBlock([weak](Args& a) {
        if (auto g = weak.lock()) send(Value(g), "keyboard", arg(a, 0), arg(a, 1));
        return Value();
    }));
    const Value focusGrid(makeBlock([weak](Args&) {
        auto g = std::dynamic_pointer_cast<XbpWindow>(weak.lock());
        if (g && !g->hasInputFocus()) FocusManager::setFocus(g);
        return Value();
    }));
    const auto bar = [&](int barType) {
        auto b = std::make_shared<XbpScrollBar>();
        Args pa{me, me};
        b->init(pa);
        b->type = barType;
        b->keyboardSlot = toGridKeyboard;
        return b;
    };
    oVScroll = bar(kVertical);
    oHScroll = bar(1);
    oHScroll->autoTrack = true;
    oHScroll->lbDownSlot = focusGrid;
    oVScroll->lbDownSlot = focusGrid;
    const auto area = [&](const Value& parent, int areaType) {
        auto s = std::make_shared<XbpStatic>();
        Args pa{parent, me};
        s->init(pa);
        if (areaType) s->type = areaType;
        s->clipChildren = true;
        return s;
    };
    oBG = area(me, kTypeFilled);
    oScrollBG = area(Value(oBG), kTypeContainer);
    oBR_BG = area(me, 0);
    oBL_BG = area(me, 0);
}

Size XbpBrowse::parentSize() const {
    auto w = windowOf(oParent);
    if (!w) w = windowOf(FocusManager::appWindow());
    if (!w) w = Desktop::instance();
    return w->size();
}

Value XbpBrowse::create(Args& a) {
    Args args(a);
    if (args.size() < 6) args.resize(6);
    if (args[3].isNil()) args[3] = sizeValue(aSize);
    if (args[5].isNil()) args[5] = Value(visible);
    if (args[0].isNil()) args[0] = oParent;
    aSize = signedSize(args[3], aSize);
    oParent = args[0];
    const Size ps = parentSize();
    if (aSize.w == -1) aSize.w = ps.w;
    if (aSize.h == -1) aSize.h = ps.h;
    if (args[4].isArray()) _SetPresParam(args[4]);
    Args base{oParent, args[1], args[2], sizeValue(aSize), args[4], Value(false)};
    XbpStatic::create(base);
    visible = args[5].toLogical(true);
    std::weak_ptr<Object> weak = self();
    const auto toHandler = [weak](const char* handler) {
        return Value(makeBlock([weak, handler](Args& b) {
            auto g = weak.lock();
            if (g && IsMethod(Value(g), handler)) send(Value(g), handler, arg(b, 0));
            return Value();
        }));
    };
    if (VSCroll) {
        oVScroll->create();
        oVScroll->scrollSlot = toHandler("VScroll");
    }
    if (HSCroll) {
        oHScroll->create();
        oHScroll->scrollSlot = toHandler("HScroll");
        oBR_BG->create();
    }
    XbpWindow::setColorBG(Colour{kGridBG});
    XbpWindow::setColorFG(Colour{kGridFG});
    for (const auto& s : {oBG, oScrollBG}) {
        s->create();
        s->setColorBG(Colour{kGridBG});
        s->setColorFG(Colour{kGridFG});
    }
    oBL_BG->create();
    if (!aColumns->empty()) createColumns();
    InValidate(1, RowCount);
    if (PhyPosBlock.isNil()) PhyPosBlock = PosBlock;
    if (visible) XbpStatic::show();
    return Value(self());
}

void XbpBrowse::createColumns() {
    int footing = -1;
    int heading = -1;
    for (const Value& col : aColumns->items()) {
        const Value f = get(col, "FooterLayout").asArray()->get(kHeightSlot);
        const Value h = get(col, "HeaderLayout").asArray()->get(kHeightSlot);
        if (f.isNumber() && f.asNumber() > footing) footing = num(f);
        if (h.isNumber() && h.asNumber() > heading) heading = num(h);
    }
    for (const Value& col : aColumns->items()) {
        const Value pp(makeArray({pairValue(129, footing), pairValue(122, heading)}));
        send(col, "create", Value(oScrollBG), Value(self()), pairValue(0, 0), pairValue(-1, aSize.h - nScrollHeight), pp);
        if (RowCount == -1) takeRowCount(num(send(col, "RowCount"), -1));
    }
    Rearrange();
}

// A LastScroll as large as the display keeps one row; a negative one would put
// the cursor below the last row, so it counts as none.
void XbpBrowse::clampLastScroll() {
    if (std::abs(LastScroll) >= RowCount) LastScroll = RowCount - 1;
    if (LastScroll < 0) LastScroll = 0;
}

// A redraw still pending when the display gains or loses rows covers the rows
// it has now: a grid created before its first column marked rows 1 to -1 (or
// to the row count of its first sizing), and the rows that came with the
// columns would stay blank until the next refresh.
void XbpBrowse::fitInvalidRange(int before, int after) {
    if (nState == 1 || after < 1 || aInvalidRange[0] < 1) return;
    if (before < 1 || (aInvalidRange[0] <= aInvalidRange[1] && aInvalidRange[1] == before)) aInvalidRange[1] = after;
    aInvalidRange[0] = std::min(aInvalidRange[0], after);
    aInvalidRange[1] = std::min(aInvalidRange[1], after);
}

void XbpBrowse::takeRowCount(int rows) {
    if (rows == -1) return;
    fitInvalidRange(RowCount, rows);
    RowCount = rows;
    clampLastScroll();
}

Value XbpBrowse::configure(Args& a) {
    Args args(a);
    if (args.size() < 6) args.resize(6);
    if (args[3].isNil()) args[3] = sizeValue(aSize);
    if (args[5].isNil()) args[5] = Value(visible);
    if (args[0].isNil()) args[0] = oParent;
    aSize = signedSize(args[3], aSize);
    oParent = args[0];
    const Size ps = parentSize();
    if (aSize.w == -1) aSize.w = ps.w;
    if (aSize.h == -1) aSize.h = ps.h;
    if (args[4].isArray()) _SetPresParam(args[4]);
    Args base{oParent, args[1], args[2], sizeValue(aSize), args[4], Value(false)};
    ++deferResize_;
    XbpStatic::configure(base);
    --deferResize_;
    Rearrange(Value(true));
    if (args[5].toLogical(false)) show();
    runPendingResize();
    return Value(self());
}

// Column set and layout ---------------------------------------------------

Value XbpBrowse::setSize(Size s, bool lRedraw) {
    lockUpdate(Value(true));
    s.w = std::max(0, s.w);
    s.h = std::max(0, s.h);
    ++deferResize_;
    const bool answer = XbpStatic::setSize(s, false);
    if (aSize.w != 0 && aSize.h != 0 && s.w != 0 && s.h != 0) {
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
    const Value pending = std::exchange(pendingResize_, Value());
    resize(pending.asArray()->get(1), pending.asArray()->get(2));
}

Value XbpBrowse::AddColumn(Args& a) {
    Args args{Value(ColCount + 1)};
    args.insert(args.end(), a.begin(), a.end());
    return InsColumn(args);
}

Value XbpBrowse::InsColumn(Args& a) {
    const bool shown = isVisible();
    const bool created = status() == 1;
    int pos = std::max(1, num(arg(a, 0), 1));
    pos = std::min(pos, ColCount + 1);
    const bool locked = created && shown;
    if (locked) lockUpdate(Value(true));
    if (created && nState == 1) DeHilite();
    Value col = arg(a, 1);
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
    ADJUSTCOLUMNARRAYS(*this, pos, 1);
    if (pos <= static_cast<int>(Scrollable->size()))
        Scrollable->items().insert(Scrollable->items().begin() + (pos - 1), Value(pos));
    else
        Scrollable->add(Value(pos));
    ColCount = static_cast<int>(aColumns->size());
    SetNavigateCols();
    if (ColPos == 0) ColPos = 1;
    if (status() == 1) {
        const Value at = pairValue(0, 0);
        const Value size = pairValue(-1, aSize.h - nScrollHeight);
        if (num(send(col, "status")) == 0)
            send(col, "create", Value(oScrollBG), Value(self()), at, size);
        else
            send(col, "configure", Value(oScrollBG), Value(self()), at, size, Value(), Value(true));
        if (shown) {
            Rearrange(Value(true), true);
            RefreshRows(1, RowCount, false);
            lRedrawInvisible = true;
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
    if (place != 0 && static_cast<int>(place) < ColPos) --ColPos;
    if (ColPos > ColCount) ColPos = ColCount;
    Rearrange(Value(true), true);
    if (onCursor) Hilite();
    return col;
}

Value XbpBrowse::GetColumn(int nPos, bool lAbsolute) {
    if (lAbsolute) return column(nPos);
    return column(num(aNavigateCols->get(static_cast<std::size_t>(nPos))));
}

Value XbpBrowse::SetColumn(Args& a) {
    const int pos = num(arg(a, 0));
    const Value old = GetColumn(pos);
    if (old.isNil()) return old;
    DelColumn(pos);
    InsColumn(a);
    return old;
}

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
    if (lFull.isLogical()) lArranged = !lFull.asLogical();
    const int viewHeight = oBG->size().h;
    if (aColumns->empty()) {
        oScrollBG->setSize({0, viewHeight}, lRepaint);
        return Value(self());
    }
    if (!lArranged) layOutAreas();
    const int height = oBG->size().h;
    const Value panel(oScrollBG);
    int x = 0;
    for (const Value& n : Scrollable->items()) {
        const Value col = column(num(n));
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
    oHScroll->setRange(pairValue(0, x - viewport));
    oHScroll->setScrollBoxSize(Value(viewport));
    oHScroll->setData(Value(-oScrollBG->pos().x));
    if (const int rows = num(send(column(1), "RowCount"), -1); rows != -1) {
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

Value XbpBrowse::SetLeftFrozen(const Value& aCols) {
    const Value before(makeArray(LeftFrozen->items()));
    if (aCols.isArray()) {
        auto& scroll = Scrollable->items();
        scroll.insert(scroll.begin(), LeftFrozen->items().begin(), LeftFrozen->items().end());
        LeftFrozen->items().clear();
        for (const Value& v : aCols.asArray()->items()) {
            const int n = num(v, -1);
            if (std::size_t i = indexOf(*Scrollable, n)) {
                LeftFrozen->add(Value(n));
                removeAt(*Scrollable, i);
            } else if (std::size_t j = indexOf(*RightFrozen, n)) {
                LeftFrozen->add(Value(n));
                removeAt(*RightFrozen, j);
            }
        }
    }
    SetNavigateCols();
    Rearrange(Value(true), true);
    return before;
}

Value XbpBrowse::SetRightFrozen(const Value& aCols) {
    const Value before(makeArray(RightFrozen->items()));
    if (aCols.isArray()) {
        auto& scroll = Scrollable->items();
        scroll.insert(scroll.end(), RightFrozen->items().begin(), RightFrozen->items().end());
        RightFrozen->items().clear();
        for (const Value& v : aCols.asArray()->items()) {
            const int n = num(v, -1);
            if (std::size_t i = indexOf(*Scrollable, n)) {
                RightFrozen->add(Value(n));
                removeAt(*Scrollable, i);
            } else if (std::size_t j = indexOf(*LeftFrozen, n)) {
                RightFrozen->add(Value(n));
                removeAt(*LeftFrozen, j);
            }
        }
    }
    SetNavigateCols();
    Rearrange(Value(true), true);
    return before;
}

void XbpBrowse::SetNavigateCols() { aNavigateCols = concat({LeftFrozen.get(), Scrollable.get(), RightFrozen.get()}); }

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
    if (nToSkip != 0) handleEvent(kStabilise, {}, {});
    InValidate(1, RowCount);
    for (const Value& n : aInvisibleCols->items()) send(column(num(n)), "RefreshRows", Value(1), Value(RowCount));
    struct Restore {
        XbpBrowse& g;
        ArrayRef kept;
        ~Restore() {
            g.lStabilizeInvisible = false;
            g.aVisibleCols = kept;
        }
    } restore{*this, aVisibleCols};
    aVisibleCols = aInvisibleCols;
    lStabilizeInvisible = true;
    handleEvent(kStabilise, {}, {});
    lRedrawInvisible = false;
}

Value XbpBrowse::FirstCol() {
    if (CursorMode == 2) {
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
    ScrollPanel(nMaxScroll.value_or(0));
    InValidate(1, RowCount);
    return Value(self());
}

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
    for (const Value& n : aVisibleCols->items()) send(column(num(n)), "ScrollUp", Value(nRows), Value(true));
    for (const Value& n : aInvisibleCols->items()) send(column(num(n)), "ScrollUp", Value(nRows), Value(false));
    auto& rec = aRecNo->items();
    const std::size_t by = static_cast<std::size_t>(std::max(0, nRows));
    for (std::size_t i = 0; i + by < rec.size(); ++i) rec[i] = rec[i + by];
    lRedrawInvisible = true;
}

void XbpBrowse::ScrollDown(int nRows) {
    for (const Value& n : aVisibleCols->items()) send(column(num(n)), "ScrollDown", Value(nRows), Value(true));
    for (const Value& n : aInvisibleCols->items()) send(column(num(n)), "ScrollDown", Value(nRows), Value(false));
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
    for (const Value& n : aVisibleCols->items()) send(column(num(n)), "Redraw");
    HiliteColumns(RowPos, true, true);
    Validate();
    if (StableBlock.isBlock()) Eval(StableBlock, Value(self()));
    if (!silent) PostAppEvent(kItemMarked, pairValue(RowPos, ColPos), Value(), Value(self()));
    return true;
}

Value XbpBrowse::HiliteColumns(int nRow, bool lHilite, bool lHiliteBorder) {
    if (ColCount == 0 || RowCount <= 0) return Value(self());
    if (CursorMode == 3) {
        for (const Value& n : aVisibleCols->items())
            send(column(num(n)), "HiliteRow", Value(nRow), Value(lHilite), Value(lHiliteBorder), Value(true));
        for (const Value& n : aInvisibleCols->items())
            send(column(num(n)), "HiliteRow", Value(nRow), Value(lHilite), Value(lHiliteBorder), Value(false));
    } else if (CursorMode == 2 && ColPos >= 1 && ColPos <= static_cast<int>(aNavigateCols->size())) {
        send(column(num(aNavigateCols->get(static_cast<std::size_t>(ColPos)))), "HiliteRow", Value(nRow), Value(lHilite),
             Value(lHiliteBorder));
    }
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
    for (const Value& n : aVisibleCols->items()) send(column(num(n)), "DrawRow", Value(nRow), Value(lRedraw));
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

// Showing and hiding ---------------------------------------------------------

Value XbpBrowse::show() {
    lRedrawInvisible = true;
    visible = true;
    if (nState != 1) {
        Rearrange(Value(true));
        InValidate(1, RowCount);
        handleEvent(kStabilise, {}, {});
    } else {
        SetVisibleCols();
    }
    const Value answer = XbpStatic::show();
    invalidateRect();
    return answer;
}

Value XbpBrowse::hide() { return XbpStatic::hide(); }

// Presentation parameters ---------------------------------------------------

// The font goes to all three areas; the colours only to the data cells (the
// headings and footings keep theirs). The grid's window takes the colours
// before the columns, and the font after them.
Value XbpBrowse::SetFontCompoundName(const Value& cFont) {
    const Value previous = DataAreaLayout.asArray()->get(5);
    if (cFont.isNil()) return previous;
    const FontDesc font = ValueTraits<FontDesc>::from(cFont);
    DataAreaLayout.asArray()->at(5) = cFont;
    HeaderLayout.asArray()->at(3) = cFont;
    FooterLayout.asArray()->at(3) = cFont;
    for (const Value& col : aColumns->items()) send(col, "SetFontCompoundName", cFont);
    XbpStatic::setFontCompoundName(font);
    return previous;
}

Value XbpBrowse::dataColour(std::size_t slot, const Value& nColor, const char* message) {
    const Value previous = DataAreaLayout.asArray()->get(slot);
    if (nColor.isNil()) return previous;
    DataAreaLayout.asArray()->at(slot) = nColor;
    const Colour colour{static_cast<int64_t>(nColor.toNumber())};
    if (slot == 1)
        XbpStatic::setColorFG(colour);
    else
        XbpStatic::setColorBG(colour);
    for (const Value& col : aColumns->items()) send(col, message, nColor);
    return previous;
}

Value XbpBrowse::SetColorFG(const Value& nColor) { return dataColour(1, nColor, "SetColorFG"); }
Value XbpBrowse::SetColorBG(const Value& nColor) { return dataColour(2, nColor, "SetColorBG"); }

Value XbpBrowse::SetPresParam(const Value& aPP) {
    if (aPP.isNil()) return _GetPresParam();
    const Value result = _SetPresParam(aPP);
    // Each column appends to the array it is given: each gets its own copy,
    // so the caller's array does not grow by a few pairs per column.
    for (const Value& col : aColumns->items()) send(col, "SetPresParam", Value(makeArray(aPP.asArray()->items())));
    Rearrange();
    return result;
}

// Ids 101-116, 117-123 and 124-130 address the slots of the three layouts, and
// the plain colour and font ids 2, 4, 6, 8 and 15 the first five data-area
// slots; when an id comes more than once, its first pair counts.
Value XbpBrowse::_SetPresParam(const Value& aPP) {
    auto result = makeArray();
    if (!aPP.isArray()) return Value(result);
    std::vector<double> seen;
    auto firsts = makeArray();
    for (const Value& pair : aPP.asArray()->items()) {
        if (!pair.isArray() || !pair.asArray()->get(1).isNumber()) continue;
        const double id = pair.asArray()->get(1).asNumber();
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        firsts->add(pair);
    }
    const Value pp(firsts);
    // Held in a local: a range-for keeps only the outermost temporary alive.
    const Value dataBundle = XBPASSIGNPPBUNDLE(DataAreaLayout, pp, kDataBase);
    for (const Value& r : dataBundle.asArray()->items()) result->add(r);
    for (const auto& [lay, base] : {std::pair{HeaderLayout, kHeadBase}, std::pair{FooterLayout, kFootBase}})
        if (const Value r = XBPASSIGNPPBUNDLE(lay, pp, base); !r.asArray()->empty()) result->add(r);
    constexpr int kPlainIds[] = {2, 4, 6, 8, 15};
    for (std::size_t slot = 1; slot <= std::size(kPlainIds); ++slot)
        for (const Value& pair : firsts->items())
            if (pair.asArray()->get(1).asNumber() == kPlainIds[slot - 1]) {
                DataAreaLayout.asArray()->at(slot) = pair.asArray()->get(2);
                result->add(Value(makeArray({Value(kDataBase + static_cast<int>(slot)), pair.asArray()->get(2)})));
            }
    return Value(result);
}

Value XbpBrowse::_GetPresParam() const {
    auto result = makeArray(XBPGETPPBUNDLE(DataAreaLayout, kDataBase).asArray()->items());
    result->add(XBPGETPPBUNDLE(HeaderLayout, kHeadBase));
    result->add(XBPGETPPBUNDLE(FooterLayout, kFootBase));
    return Value(result);
}

Value XbpBrowse::EditBuffer() {
    auto buffer = makeArray();
    if (nState != 1) return Value(buffer);
    if (CursorMode == 3) {
        for (const Value& n : aNavigateCols->items()) {
            const Value col = column(num(n));
            Value v = send(col, "GetRow", Value(RowPos));
            if (v.isNil()) {
                DrawRow(RowPos, false);
                v = send(col, "GetRow", Value(RowPos));
            }
            buffer->add(v);
        }
    } else if (CursorMode == 2 && ColPos >= 1 && ColPos <= static_cast<int>(aNavigateCols->size())) {
        buffer->add(send(column(num(aNavigateCols->get(static_cast<std::size_t>(ColPos)))), "GetRow", Value(RowPos)));
    }
    return Value(buffer);
}

Value XbpBrowse::GetData() {
    const Value buffer = EditBuffer();
    editBuffer_ = buffer;
    DataRef::GetData();
    return buffer;
}

// Registration, in the order the class declares its members and methods ------

namespace {

Value sizeArgument(XbpBrowse& g, Args& a) {
    // Negative sizes are never handed on; the caller's array says so too.
    Value size = arg(a, 0);
    if (size.isArray())
        for (Value& v : size.asArray()->items())
            if (v.isNumber() && v.asNumber() < 0) v = Value(0);
    return g.setSize(sizeOf(size, g.size()), arg(a, 1).toLogical(XbpBrowse::kRepaint));
}

}  // namespace

KAD_REGISTER(XbpBrowse, "XbpBrowse") {
    using B = XbpBrowse;
    c.parents<XbpStatic, DataRef>()
        .member("oVScroll", &B::oVScroll, Vis::ReadOnly)
        .member("oHScroll", &B::oHScroll, Vis::ReadOnly)
        .member("oBG", &B::oBG, Vis::ReadOnly)
        .member("oScrollBG", &B::oScrollBG, Vis::ReadOnly)
        .member("oBR_BG", &B::oBR_BG, Vis::ReadOnly)
        .member("oBL_BG", &B::oBL_BG, Vis::ReadOnly)
        .member("aSize", &B::aSize, Vis::Protected)
        .member("oParent", &B::oParent, Vis::Protected)
        .member("nCurrentRow", &B::nCurrentRow, Vis::Protected)
        .member("nNewRowPos", &B::nNewRowPos, Vis::Protected)
        .member("nState", &B::nState, Vis::Protected)
        .computed("aInvalidRange", [](B& g) { return pairValue(g.aInvalidRange[0], g.aInvalidRange[1]); }, Vis::Protected)
        .member("nToSkip", &B::nToSkip, Vis::Protected)
        .member("nVScrollPos", &B::nVScrollPos, Vis::Protected)
        .member("aRecNo", &B::aRecNo, Vis::Protected)
        .member("nColumnSizeMode", &B::nColumnSizeMode, Vis::Protected)
        .member("oColumnSize", &B::oColumnSize, Vis::Protected)
        .member("nColumnCol", &B::nColumnCol, Vis::Protected)
        .member("nColumnColOld", &B::nColumnColOld, Vis::Protected)
        .member("lArranged", &B::lArranged, Vis::Protected)
        .member("xLeftFrozen", &B::xLeftFrozen, Vis::Protected)
        .member("xRightFrozen", &B::xRightFrozen, Vis::Protected)
        .member("aViewSize", &B::aViewSize, Vis::Protected)
        .member("nScrollHeight", &B::nScrollHeight, Vis::Protected)
        .member("nMinWidth", &B::nMinWidth, Vis::Protected)
        .member("nMaxScroll", &B::nMaxScroll, Vis::Protected)
        .member("aNavigateCols", &B::aNavigateCols, Vis::Protected)
        .member("aVisibleCols", &B::aVisibleCols, Vis::Protected)
        .member("aInvisibleCols", &B::aInvisibleCols, Vis::Protected)
        .member("lRedrawInvisible", &B::lRedrawInvisible, Vis::Protected)
        .member("lStabilizeInvisible", &B::lStabilizeInvisible, Vis::Protected)
        .computed("aPointer", [](B& g) {
            return Value(makeArray({Value(g.aPointerFlag), objectValue(g.aPointerControl.lock())}));
        }, Vis::Protected)
        .member("aColumns", &B::aColumns, Vis::ReadOnly)
        .member("DataAreaLayout", &B::DataAreaLayout, Vis::ReadOnly)
        .member("HeaderLayout", &B::HeaderLayout, Vis::ReadOnly)
        .member("FooterLayout", &B::FooterLayout, Vis::ReadOnly)
        .member("LeftFrozen", &B::LeftFrozen, Vis::ReadOnly)
        .member("RightFrozen", &B::RightFrozen, Vis::ReadOnly)
        .member("Scrollable", &B::Scrollable)
        .member("LastScroll", &B::LastScroll)
        .member("AdjustHeight", &B::AdjustHeight)
        .member("HSCroll", &B::HSCroll)
        .member("VSCroll", &B::VSCroll)
        .member("CursorMode", &B::CursorMode)
        .member("ColorBlock", &B::ColorBlock)
        .member("UseColors", &B::UseColors)
        .member("RowPos", &B::RowPos)
        .member("ColPos", &B::ColPos)
        .member("RowCount", &B::RowCount, Vis::ReadOnly)
        .member("ColCount", &B::ColCount, Vis::ReadOnly)
        .member("SoftTrack", &B::SoftTrack)
        .member("SizeCols", &B::SizeCols)
        .member("ItemMarked", &B::ItemMarkedSlot)
        .member("ItemSelected", &B::ItemSelectedSlot)
        .member("ItemRbDown", &B::ItemRbDownSlot)
        .member("HeaderRbDown", &B::HeaderRbDownSlot)
        .member("FooterRbDown", &B::FooterRbDownSlot)
        .member("Navigate", &B::NavigateSlot)
        .member("Pan", &B::PanSlot)
        .member("ForceStable", &B::ForceStableSlot)
        .member("SkipBlock", &B::SkipBlock)
        .member("GoTopBlock", &B::GoTopBlock)
        .member("GoBottomBlock", &B::GoBottomBlock)
        .member("FirstPosBlock", &B::FirstPosBlock)
        .member("LastPosBlock", &B::LastPosBlock)
        .member("PosBlock", &B::PosBlock)
        .member("PhyPosBlock", &B::PhyPosBlock)
        .member("GoPosBlock", &B::GoPosBlock)
        .member("HitTopBlock", &B::HitTopBlock)
        .member("HitBottomBlock", &B::HitBottomBlock)
        .member("StableBlock", &B::StableBlock)
        .member("trace", &B::trace)
        .method("Init", &B::init)
        .method("Create", [](B& g, Args& a) { return g.create(a); })
        .method("Configure", &B::configure)
        .method("SetSize", &sizeArgument)
        .method("HandleEvent", [](B& g, Args& a) {
            return g.handleEvent(static_cast<int64_t>(arg(a, 0).toNumber()), arg(a, 1), arg(a, 2));
        })
        .method("Keyboard", [](B& g, Args& a) {
            if (g.takeKey(static_cast<int64_t>(arg(a, 0).toNumber()))) return Value(g.self());
            g.XbpStatic::keyboard(arg(a, 0), arg(a, 1));
            return Value();
        })
        .method("Navigate", &B::Navigate)
        .method("Pan", &B::Pan)
        .method("ItemMarked", &B::ItemMarked)
        .method("ItemSelected", &B::ItemSelected)
        .method("ItemLbDown", &B::ItemLbDown)
        .method("ItemLbDblClick", &B::ItemLbDblClick)
        .method("ItemRbDown", &B::ItemRbDown)
        .method("HeaderRbDown", &B::HeaderRbDown)
        .method("FooterRbDown", &B::FooterRbDown)
        .method("Resize", &B::resize)
        .method("Show", &B::show)
        .method("Hide", &B::hide)
        .method("AddColumn", &B::AddColumn)
        .method("DelColumn", &B::DelColumn)
        .method("InsColumn", &B::InsColumn)
        .method("GetColumn", &B::GetColumn, defaults(true))
        .method("SetColumn", &B::SetColumn)
        .method("Down", &B::Down, defaults(1, B::kDehilite))
        .method("Up", &B::Up, defaults(1, B::kDehilite))
        .method("PageDown", &B::PageDown, defaults(B::kDehilite))
        .method("PageUp", &B::PageUp, defaults(B::kDehilite))
        .method("GoBottom", &B::GoBottom, defaults(B::kDehilite))
        .method("GoTop", &B::GoTop, defaults(B::kDehilite))
        .method("FirstCol", &B::FirstCol)
        .method("LastCol", &B::LastCol)
        .method("Right", &B::Right, defaults(B::kDehilite))
        .method("Left", &B::Left, defaults(B::kDehilite))
        .method("PanLeft", &B::PanLeft, defaults(-1))
        .method("PanRight", &B::PanRight, defaults(1))
        .method("PanHome", &B::PanHome)
        .method("PanEnd", &B::PanEnd)
        .method("ForceStable", &B::ForceStable)
        .method("RefreshCurrent", &B::RefreshCurrent, defaults(true))
        .method("RefreshAll", &B::RefreshAll, defaults(true))
        .method("Hilite", &B::Hilite)
        .method("DeHilite", &B::DeHilite)
        .method("GetData", &B::GetData)
        .method("EditBuffer", &B::EditBuffer)
        .method("SetLeftFrozen", &B::SetLeftFrozen)
        .method("SetRightFrozen", &B::SetRightFrozen)
        .method("VisibleRecords", &B::VisibleRecords)
        .method("VScroll", &B::VScroll)
        .method("HScroll", &B::HScroll)
        .method("ScrollPanel", &B::ScrollPanel, defaults(false))
        .method("GetBG", [](B& g, Args&) { return Value(g.oBG); })
        .method("GetScrollBG", [](B& g, Args&) { return Value(g.oScrollBG); })
        .method("HFLbDown", &B::HFLbDown)
        .method("HFLbUp", &B::HFLbUp)
        .method("HFMotion", &B::HFMotion)
        .method("DALbDown", [](B& g, Args&) { return g.DALbDown(); })
        .method("DALbUp", [](B& g, Args&) { return g.DALbUp(); })
        .method("DAMotion", [](B& g, Args&) { return g.DAMotion(); })
        .method("Motion", [](B& g, Args& a) {
            g.motion(arg(a, 0), arg(a, 1));
            return Value(g.self());
        })
        .method("LbUp", [](B& g, Args& a) {
            g.lbUp(arg(a, 0), arg(a, 1));
            return Value(g.self());
        })
        .method("BeginSizeColumn", &B::BeginSizeColumn)
        .method("DoSizeColumn", &B::DoSizeColumn)
        .method("EndSizeColumn", &B::EndSizeColumn)
        .method("SetFontCompoundName", &B::SetFontCompoundName)
        .method("SetColorFG", &B::SetColorFG)
        .method("SetColorBG", &B::SetColorBG)
        .method("SetPresParam", [](B& g, Args& a) { return g.SetPresParam(arg(a, 0)); })
        .method("InValidate", &B::InValidate, Vis::Protected)
        .method("Validate", &B::Validate, Vis::Protected)
        .method("RowSkip", &B::RowSkip, defaults(B::kDehilite), Vis::Protected)
        .method("Rearrange", &B::Rearrange, defaults(false))
        .method("SetNavigateCols", [](B& g, Args&) { g.SetNavigateCols(); return Value(g.self()); }, Vis::Protected)
        .method("SetVisibleCols", [](B& g, Args&) { g.SetVisibleCols(); return Value(g.self()); }, Vis::Protected)
        .method("HiliteColumns", &B::HiliteColumns, Vis::Protected)
        .method("DrawRow", &B::DrawRow, defaults(true), Vis::Protected)
        .method("DoSkip", &B::DoSkip, Vis::Protected)
        .method("RefreshRows", &B::RefreshRows, defaults(true), Vis::Protected)
        .method("_RefreshRows", &B::_RefreshRows, Vis::Protected)
        .method("RedrawInvisible", [](B& g, Args&) { g.RedrawInvisible(); return Value(g.self()); }, Vis::Protected)
        .method("ScrollUp", [](B& g, Args& a) { g.ScrollUp(num(arg(a, 0))); return Value(); }, Vis::Protected)
        .method("ScrollDown", [](B& g, Args& a) { g.ScrollDown(num(arg(a, 0))); return Value(); }, Vis::Protected)
        .method("GotoItem", &B::GotoItem, defaults(false), Vis::Protected)
        .method("ItemFromPos", &B::ItemFromPos, Vis::Protected)
        .method("_SetPresParam", &B::_SetPresParam, Vis::Protected)
        .method("_GetPresParam", &B::_GetPresParam, Vis::Protected)
        .method("ColNum", &B::ColNum, Vis::Protected)
        .method("StaticHandleEvent", [](B& g, Args& a) {
            return g.StaticHandleEvent(static_cast<int64_t>(arg(a, 0).toNumber()), arg(a, 1), arg(a, 2));
        }, Vis::Protected);
}

}  // namespace kad
