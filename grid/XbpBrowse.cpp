// XbpBrowse: construction (the scroll bars and the background areas, the
// columns created with the grid), the row count the columns report, showing
// and hiding, fonts, colours and presentation parameters, the edit buffer,
// and the class's registration. The column set and its layout are in
// XbpBrowseColumns.cpp, rows, stabilisation and refresh in XbpBrowseRows.cpp,
// keys, the mouse and the scroll bars in XbpBrowseInput.cpp.
#include "grid/XbpBrowse.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "grid/XbpBrowseHelpers.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/FontDesc.h"
#include "platform/gui/PresParams.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

namespace {

// Layout slots count from 1 and a parameter id is its base plus the slot. The height slot 6
// therefore gives 116 + 6 = 122 for headings and 123 + 6 = 129 for footings, the two ids
// createColumns hands to the columns.
constexpr int kDataBase = 100;
constexpr int kHeadBase = 116;
constexpr int kFootBase = 123;
constexpr int kHeightSlot = 6;
constexpr int kTypeContainer = 9;
constexpr int kTypeFilled = 7;
constexpr int kVertical = 2;
constexpr int64_t kGridBG = -53;
constexpr int64_t kGridFG = -27;

using browse::num;
using browse::pairValue;

// A size that keeps -1, the mark for the parent's size.
Size signedSize(const Value& v, Size fallback) {
    const Point p = pointOf(v, {fallback.w, fallback.h});
    return {p.x, p.y};
}

// Builds a new array per call. Slots are later overwritten in place, so an array shared between
// grids would carry one grid's fonts and colours into another.
Value layout(std::initializer_list<Value> init) { return Value(makeArray(init)); }

}  // namespace

// Construction ------------------------------------------------------------

Value XbpBrowse::init(Args& a) {
    // The defaults go into a copy, so the caller's argument list is left as it was. Growing it to
    // six entries makes the indexing below valid when fewer arguments came.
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
    // A -1 is kept here on purpose: the parent may still change before create, which replaces it
    // with the real measure.
    aSize = signedSize(args[3], {-1, -1});
    oParent = args[0];
    aPointerFlag = 0;
    aPointerControl = selfAs<XbpWindow>();
    // The three layouts have to exist before _SetPresParam runs further down, because it writes
    // into their slots.
    DataAreaLayout = layout({Value(), Value(-53), Value(-33), Value(-32), Value(), Value(-1), Value(-1), Value(-1),
                             Value(-1), Value(), Value(0), Value(0), Value(18), Value(18), Value(2), Value()});
    HeaderLayout = layout({Value(), Value(-53), Value(), Value(146), Value(0), Value(-1), Value()});
    FooterLayout = layout({Value(), Value(-53), Value(), Value(146), Value(0), Value(-1), Value()});
    buildParts();
    if (args[4].isArray()) _SetPresParam(args[4]);
    // createColumns takes this off the grid's height when it sizes the columns.
    nScrollHeight = GetSystemMetrics(3);
    return Value(self());
}

// Makes the scroll bars and background areas but runs just their init; create later creates the
// windows, and the bars among them depend on VSCroll and HSCroll.
void XbpBrowse::buildParts() {
    const Value me(self());
    // The blocks hold the grid weakly. The grid owns the bars and the bars own these blocks, so a
    // strong reference would close a cycle and the grid would never be freed.
    std::weak_ptr<Object> weak = self();
    // Keys that reach a scroll bar are passed on to the grid by name, so the grid still answers
    // the keyboard when a bar has the focus. Once the grid is gone the block does nothing.
    const Value toGridKeyboard(makeBlock([weak](Args& a) {
        if (auto g = weak.lock()) send(Value(g), "keyboard", arg(a, 0), arg(a, 1));
        return Value();
    }));
    // Pressing the left button on a bar gives the focus to the grid, unless the grid already has
    // it.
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
    // An areaType of 0 leaves the type that init gave the static, which is what the two corner
    // areas use.
    const auto area = [&](const Value& parent, int areaType) {
        auto s = std::make_shared<XbpStatic>();
        Args pa{parent, me};
        s->init(pa);
        if (areaType) s->type = areaType;
        s->clipChildren = true;
        return s;
    };
    // Order matters: oScrollBG takes oBG as its parent, so oBG must be made first. The columns are
    // in turn created inside oScrollBG.
    oBG = area(me, kTypeFilled);
    oScrollBG = area(Value(oBG), kTypeContainer);
    oBR_BG = area(me, 0);
    oBL_BG = area(me, 0);
}

// Tries the parent, then the application window, then the desktop, so that a grid made without a
// parent window still gets a size to replace its -1 marks.
Size XbpBrowse::parentSize() const {
    auto w = windowOf(oParent);
    if (!w) w = windowOf(FocusManager::appWindow());
    if (!w) w = Desktop::instance();
    return w->size();
}

// Arguments left out fall back to what init stored. Subclasses and callers can rely on aSize
// holding resolved measures and on the existing columns being created by the time this returns.
Value XbpBrowse::create(Args& a) {
    Args args(a);
    if (args.size() < 6) args.resize(6);
    if (args[3].isNil()) args[3] = sizeValue(aSize);
    if (args[5].isNil()) args[5] = Value(visible);
    if (args[0].isNil()) args[0] = oParent;
    aSize = signedSize(args[3], aSize);
    oParent = args[0];
    const Size ps = parentSize();
    // Width and height are resolved separately: {-1, 300} in a parent of 800 by 600 becomes {800,
    // 300}.
    if (aSize.w == -1) aSize.w = ps.w;
    if (aSize.h == -1) aSize.h = ps.h;
    if (args[4].isArray()) _SetPresParam(args[4]);
    // The base is told to stay hidden whatever the caller asked for, so the window does not appear
    // before its columns are laid out. The wish itself is stored in visible just below and acted
    // on at the end.
    Args base{oParent, args[1], args[2], sizeValue(aSize), args[4], Value(false)};
    XbpStatic::create(base);
    visible = args[5].toLogical(true);
    std::weak_ptr<Object> weak = self();
    // Scroll events are sent to the grid by name, and dropped if the object has no such method.
    // The block keeps the bare char pointer, so handler must be a string literal or otherwise
    // outlive the bar.
    const auto toHandler = [weak](const char* handler) {
        return Value(makeBlock([weak, handler](Args& b) {
            auto g = weak.lock();
            if (g && IsMethod(Value(g), handler)) send(Value(g), handler, arg(b, 0));
            return Value();
        }));
    };
    // The flags are read here, at creation: setting VSCroll or HSCroll has to come before create
    // to have an effect on this code. The oBR_BG area is created along with the horizontal bar.
    if (VSCroll) {
        oVScroll->create();
        oVScroll->scrollSlot = toHandler("VScroll");
    }
    if (HSCroll) {
        oHScroll->create();
        oHScroll->scrollSlot = toHandler("HScroll");
        oBR_BG->create();
    }
    // Sets the window colours directly. SetColorBG and SetColorFG would also write to
    // DataAreaLayout and send the colour on to the columns.
    XbpWindow::setColorBG(Colour{kGridBG});
    XbpWindow::setColorFG(Colour{kGridFG});
    for (const auto& s : {oBG, oScrollBG}) {
        s->create();
        s->setColorBG(Colour{kGridBG});
        s->setColorFG(Colour{kGridFG});
    }
    oBL_BG->create();
    if (!aColumns->empty()) createColumns();
    // Comes after createColumns because that is where RowCount may first get its value; the range
    // then covers the real rows.
    InValidate(1, RowCount);
    if (PhyPosBlock.isNil()) PhyPosBlock = PosBlock;
    // Calls the base version, since the grid's own show would lay out the columns again and start
    // stabilising.
    if (visible) XbpStatic::show();
    return Value(self());
}

// Two passes, because the common heading and footing heights must be known before the first column
// is created. Heading heights of 20, -1 and 34 give 34 for all of them, so the data cells start at
// the same level. If no column states a height, -1 is passed on.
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
        // The position here is provisional; Rearrange lays the columns out after the loop.
        send(col, "create", Value(oScrollBG), Value(self()), pairValue(0, 0), pairValue(-1, aSize.h - nScrollHeight), pp);
        // The first column that reports a count settles it. One that answers -1 is ignored by
        // takeRowCount, so the next column is asked in its turn.
        if (RowCount == -1) takeRowCount(num(send(col, "RowCount"), -1));
    }
    Rearrange();
}

// A LastScroll as large as the display keeps one row; a negative one would put
// the cursor below the last row, so it counts as none.
void XbpBrowse::clampLastScroll() {
    // The two steps must stay in this order: with a RowCount of 0 the first turns a LastScroll of
    // 0 into -1, and the second brings it back to 0. With ten rows, a LastScroll of 10 becomes 9.
    if (std::abs(LastScroll) >= RowCount) LastScroll = RowCount - 1;
    if (LastScroll < 0) LastScroll = 0;
}

// A redraw still pending when the display gains or loses rows covers the rows
// it has now: a grid created before its first column marked rows 1 to -1 (or
// to the row count of its first sizing), and the rows that came with the
// columns would stay blank until the next refresh.
void XbpBrowse::fitInvalidRange(int before, int after) {
    // State 1 means that no redraw is pending, so there is no range to fit; a display without
    // rows, or a range with no valid start, is left alone too.
    if (nState == 1 || after < 1 || aInvalidRange[0] < 1) return;
    // A range that reached the old last row is stretched to the new one: {1, -1} with before = -1
    // and after = 12 becomes {1, 12}, and so does {1, 8} with before = 8. A partial range such as
    // {3, 5} out of 8 rows is not stretched.
    if (before < 1 || (aInvalidRange[0] <= aInvalidRange[1] && aInvalidRange[1] == before)) aInvalidRange[1] = after;
    // Both ends are then cut to the rows that remain: {3, 5} becomes {3, 4} when the display
    // shrinks to four rows.
    aInvalidRange[0] = std::min(aInvalidRange[0], after);
    aInvalidRange[1] = std::min(aInvalidRange[1], after);
}

// A count of -1 means unknown and changes nothing. The range is fitted first because it needs the
// old RowCount for comparison, while clampLastScroll needs the new one.
void XbpBrowse::takeRowCount(int rows) {
    if (rows == -1) return;
    fitInvalidRange(RowCount, rows);
    RowCount = rows;
    clampLastScroll();
}

// Follows create in filling in arguments and resolving -1, but the defaults are the grid's present
// size, parent and visibility, so a call without arguments keeps them.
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
    // The counter is above zero just while the base configure runs. runPendingResize comes last,
    // after the new layout and the showing, so keep the raise and the drop paired around the base
    // call.
    ++deferResize_;
    XbpStatic::configure(base);
    --deferResize_;
    Rearrange(Value(true));
    // Uses the grid's own show, unlike create, so an unstable grid is also marked for redraw and
    // stabilised. A visible grid gets here without being asked, since args[5] defaults to visible.
    if (args[5].toLogical(false)) show();
    runPendingResize();
    return Value(self());
}

// Showing and hiding ---------------------------------------------------------

Value XbpBrowse::show() {
    lRedrawInvisible = true;
    visible = true;
    // An unstable grid is laid out afresh, has its rows marked and gets a stabilise event before
    // the base shows the window. A stable one keeps its rows and needs just its set of visible
    // columns worked out.
    if (nState != 1) {
        Rearrange(Value(true));
        InValidate(1, RowCount);
        handleEvent(kStabilise, {}, {});
    } else {
        SetVisibleCols();
    }
    const Value answer = XbpStatic::show();
    // Requests a repaint even if the window was already showing, when the base call alone might
    // draw nothing.
    invalidateRect();
    return answer;
}

Value XbpBrowse::hide() { return XbpStatic::hide(); }

// Presentation parameters ---------------------------------------------------

// The font goes to all three areas; the colours only to the data cells (the
// headings and footings keep theirs). The grid's window takes the colours
// before the columns, and the font after them.
Value XbpBrowse::SetFontCompoundName(const Value& cFont) {
    // The data area's font stands for the whole grid: it is the answer given back, and a nil
    // argument makes the call a pure query. It is read before the slot is overwritten.
    const Value previous = DataAreaLayout.asArray()->get(5);
    if (cFont.isNil()) return previous;
    const FontDesc font = ValueTraits<FontDesc>::from(cFont);
    // The font sits in slot 5 of the data area but in slot 3 of the other two layouts, which
    // correspond to ids 105, 119 and 126.
    DataAreaLayout.asArray()->at(5) = cFont;
    HeaderLayout.asArray()->at(3) = cFont;
    FooterLayout.asArray()->at(3) = cFont;
    for (const Value& col : aColumns->items()) send(col, "SetFontCompoundName", cFont);
    XbpStatic::setFontCompoundName(font);
    return previous;
}

// Shared by SetColorFG (slot 1) and SetColorBG (slot 2). The message must match the slot, as it is
// what the columns receive. Answers the colour held before the call; a nil colour just queries.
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
    // The grid's own layouts are updated before the columns get the parameters, and Rearrange runs
    // last so that the layout is worked out with the columns' new values. The answer describes the
    // grid's changes, not those of the columns.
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
    // Updates the grid's layouts without touching the columns, which lets init use it before there
    // are any. An argument that is not an array changes nothing and yields an empty array.
    auto result = makeArray();
    if (!aPP.isArray()) return Value(result);
    std::vector<double> seen;
    auto firsts = makeArray();
    for (const Value& pair : aPP.asArray()->items()) {
        // Entries that are not arrays, or whose first element is not a number, are skipped rather
        // than treated as errors.
        if (!pair.isArray() || !pair.asArray()->get(1).isNumber()) continue;
        const double id = pair.asArray()->get(1).asNumber();
        // With {{2, 5}, {2, 7}} the value 5 is kept and 7 is dropped. Filtering once up front
        // applies the same rule to the bundles and to the plain ids.
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        firsts->add(pair);
    }
    const Value pp(firsts);
    // Held in a local: a range-for keeps only the outermost temporary alive.
    const Value dataBundle = XBPASSIGNPPBUNDLE(DataAreaLayout, pp, kDataBase);
    // Data-area results are added one by one, while the heading and footing results go in as one
    // nested array apiece, and are left out when empty.
    for (const Value& r : dataBundle.asArray()->items()) result->add(r);
    for (const auto& [lay, base] : {std::pair{HeaderLayout, kHeadBase}, std::pair{FooterLayout, kFootBase}})
        if (const Value r = XBPASSIGNPPBUNDLE(lay, pp, base); !r.asArray()->empty()) result->add(r);
    // Handled after the bundles, so a plain id overrides the numbered one for the same slot:
    // {{102, 5}, {4, 9}} leaves 9 in slot 2, whatever the order of the pairs.
    constexpr int kPlainIds[] = {2, 4, 6, 8, 15};
    for (std::size_t slot = 1; slot <= std::size(kPlainIds); ++slot)
        for (const Value& pair : firsts->items())
            if (pair.asArray()->get(1).asNumber() == kPlainIds[slot - 1]) {
                DataAreaLayout.asArray()->at(slot) = pair.asArray()->get(2);
                // Reported under the data-area id, not the one given: a pair with id 15 lands in
                // slot 5 and comes back as 105.
                result->add(Value(makeArray({Value(kDataBase + static_cast<int>(slot)), pair.asArray()->get(2)})));
            }
    return Value(result);
}

// The result has the data pairs at the top level, followed by two nested arrays for headings and
// footings. Copying the items first keeps the two additions out of the array the bundle call
// returned.
Value XbpBrowse::_GetPresParam() const {
    auto result = makeArray(XBPGETPPBUNDLE(DataAreaLayout, kDataBase).asArray()->items());
    result->add(XBPGETPPBUNDLE(HeaderLayout, kHeadBase));
    result->add(XBPGETPPBUNDLE(FooterLayout, kFootBase));
    return Value(result);
}

// Answers the values under the cursor: a value per navigable column in CursorMode 3, a single cell
// in mode 2, and an empty array otherwise. While the grid is not in state 1 the answer is empty
// too, so callers must check the size before indexing.
Value XbpBrowse::EditBuffer() {
    auto buffer = makeArray();
    if (nState != 1) return Value(buffer);
    if (CursorMode == 3) {
        for (const Value& n : aNavigateCols->items()) {
            const Value col = column(num(n));
            Value v = send(col, "GetRow", Value(RowPos));
            // A nil from GetRow is taken as a row the column has not filled yet, so the row is
            // drawn once and read again. If it is still nil, nil goes into the buffer, which keeps
            // the positions in step with aNavigateCols.
            if (v.isNil()) {
                DrawRow(RowPos, false);
                v = send(col, "GetRow", Value(RowPos));
            }
            buffer->add(v);
        }
    } else if (CursorMode == 2 && ColPos >= 1 && ColPos <= static_cast<int>(aNavigateCols->size())) {
        // ColPos counts within aNavigateCols and is not itself a column number: with {2, 5, 7} and
        // a ColPos of 2, the cell comes from column 5. The range check above guards the lookup
        // when there are no navigable columns.
        buffer->add(send(column(num(aNavigateCols->get(static_cast<std::size_t>(ColPos)))), "GetRow", Value(RowPos)));
    }
    return Value(buffer);
}

// The buffer is stored before the base method runs, so anything that call reads from editBuffer_
// is current. The caller gets the same array that the grid keeps, so changes to it show in both.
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
    // Here a -1 is not the mark for the parent's size as it is in init and create: {-1, 30}
    // becomes {0, 30}.
    if (size.isArray())
        for (Value& v : size.asArray()->items())
            if (v.isNumber() && v.asNumber() < 0) v = Value(0);
    return g.setSize(sizeOf(size, g.size()), arg(a, 1).toLogical(XbpBrowse::kRepaint));
}

}  // namespace

// These names are the interface for calls made by name, including the grid's own: the scroll bar
// blocks look up "VScroll" and "HScroll" here, and a name they cannot find makes them ignore the
// event silently. Some names, such as "Navigate" and "Pan", stand for both a slot and a method.
// Values in defaults(...) fill in arguments left out of calls by name.
KAD_REGISTER(XbpBrowse, "XbpBrowse") {
    using B = XbpBrowse;
    c.parents<XbpStatic, DataRef>()
        .member("oVScroll", &B::oVScroll, Vis::Protected)
        .member("oHScroll", &B::oHScroll, Vis::Protected)
        .member("oBG", &B::oBG, Vis::Protected)
        .member("oScrollBG", &B::oScrollBG, Vis::Protected)
        .member("oBR_BG", &B::oBR_BG, Vis::Protected)
        .member("oBL_BG", &B::oBL_BG, Vis::Protected)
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
            // Builds a new pair on each read, so changing the returned array does not move the
            // grid's pointer state. The control is held weakly and may have gone by the time it is
            // asked for.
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
            // Events arrive by name as plain numbers and are converted to the integer that the C++
            // method takes.
            return g.handleEvent(static_cast<int64_t>(arg(a, 0).toNumber()), arg(a, 1), arg(a, 2));
        })
        .method("Keyboard", [](B& g, Args& a) {
            // The grid has first refusal of a key and answers itself when it took it. Other keys
            // go to the base version, called with its class name so that the call does not come
            // back to the grid's own override; the answer is then nil.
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
            // The C++ method's result is not used, so the wrapper answers the grid itself. LbUp
            // below does the same.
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
            // Takes the same three arguments as HandleEvent, with the same conversion of the event
            // number.
            return g.StaticHandleEvent(static_cast<int64_t>(arg(a, 0).toNumber()), arg(a, 1), arg(a, 2));
        }, Vis::Protected)
        // The grid has no class initialisation of its own: by name it runs its
        // two parents' and answers the class.
        .classMethod("INITCLASS", [](const ClassInfo& ci, Args&) {
            // The parents run in the order in which parents<> lists them. The answer is taken from
            // ci, the class the call was made with.
            XbpStatic::staticClass().runInitClass();
            DataRef::staticClass().runInitClass();
            return Value(ci.classObject());
        });
}

}  // namespace kad
