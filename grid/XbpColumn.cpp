// XbpColumn: construction, sizing and rearrangement, presentation parameters,
// row drawing and the mouse, with the two bundle functions of the column.
#include "grid/XbpColumn.h"

#include <algorithm>
#include <mutex>

#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/PresParams.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdNumber.h"

namespace kad {

namespace {

// Bases of the three layouts in a presentation-parameter array: slot n of the
// data area is id 100 + n, of the heading 116 + n, of the footing 123 + n.
constexpr int kDataBase = 100;
// The three id ranges lie end to end: data slots 1 to 16 are ids 101 to 116, heading slots 1 to 7
// are 117 to 123, and footing slots 1 to 7 are 124 to 130. Adding a slot to one layout means
// moving the bases after it, or two slots share an id.
constexpr int kHeadBase = 116;
constexpr int kFootBase = 123;
constexpr std::size_t kDataSlots = 16;
constexpr std::size_t kHeadSlots = 7;
// Slot numbers count from 1, as the arrays do, while the id tables below are indexed from 0.
// Height, caption and alignment here belong to the heading and footing layouts; the data area has
// its own width, alignment and letters slots.
constexpr std::size_t kHeightSlot = 6;
constexpr std::size_t kCaptionSlot = 7;
constexpr std::size_t kAlignSlot = 5;
constexpr std::size_t kDataWidthSlot = 6;
constexpr std::size_t kDataAlignSlot = 10;
constexpr std::size_t kLettersSlot = 16;

// The cell-group parameter each layout slot stands for; 0 where a slot is
// never forwarded (the letters of the width, the caption). Slots 14 and 15 of
// the data area go to 109 and 108 in that crossed order.
constexpr int kDataIds[kDataSlots] = {2, 4, 6, 8, 15, 100, 101, 102, 103, 104, 105, 106, 107, 109, 108, 0};
// Heading and footing share this table. Slot 3 goes to 15 and slot 5 to 104, the same parameters
// that slots 5 and 10 of the data area reach, so one font or alignment value sits at different
// slots in the two kinds of layout.
constexpr int kHeadIds[kHeadSlots] = {2, 4, 15, 107, 104, 101, 0};

// The general ids that reach data-area slots 1 to 5.
constexpr int kGeneralIds[] = {pp::Foreground, pp::Background, pp::HiliteForeground, pp::HiliteBackground,
                               pp::CompoundName};

constexpr int64_t kItemRbDownEvent = 1048978;
constexpr int64_t kHeaderRbDownEvent = 1048979;
constexpr int64_t kFooterRbDownEvent = 1048980;

// The footing's own colour, also the mark of a summary row.
constexpr double kFooterBackground = 91 + 256.0 * 192 + 65536.0 * 222 + 16777216;

// A table as the class variables hold it: NIL where a slot is not forwarded.
Value bundleMap(const int* ids, std::size_t count) {
    auto a = makeArray();
    for (std::size_t i = 0; i < count; ++i) a->add(ids[i] != 0 ? Value(ids[i]) : Value());
    return Value(a);
}

// Every slot starts as NIL, meaning not given, except the one passed as heightSlot. Its -1 means
// "measure it"; for the data area that slot is the letters count, not a height.
Value layoutOf(std::size_t slots, std::size_t heightSlot) {
    auto a = makeArrayOfSize(slots);
    a->at(heightSlot) = Value(-1);
    return Value(a);
}

// Gives the layout's own array, not a copy, so a write through it changes the column. The layout
// must be an array; there is no check here.
Array& slots(const Value& layout) { return *layout.asArray(); }

// Extra slots of a longer layout have no table entry and are never forwarded.
Value bundle(const Value& layout, const int* ids, std::size_t count) {
    // Each slot that is neither NIL nor unmapped becomes one {id, value} pair: a data layout with
    // 6 in slot 10 yields {104, 6}. A value that is no array gives an empty list, so callers can
    // add to the result without testing it.
    auto out = makeArray();
    if (!layout.isArray()) return Value(out);
    const Array& l = *layout.asArray();
    for (std::size_t i = 1; i <= std::min(count, l.size()); ++i)
        if (!l.get(i).isNil() && ids[i - 1] != 0) out->add(Value(makeArray({Value(ids[i - 1]), l.get(i)})));
    return Value(out);
}

// The value of the first row as the data area measures it; the type letter goes to valType.
Value block2String(Value& valType, const Value& block) {
    // Evaluates the data link once, so the source must already stand on the row to be measured.
    // Types without a case of their own come back unchanged and may not be text; create tests for
    // that.
    const Value v = Eval(block);
    const char t = v.typeLetter();
    valType = Value(std::string(1, t));
    switch (t) {
        case 'N': return Value(Str(v.asNumber()));
        case 'D': return Value(DToC(v.asDate()));
        case 'L': return Value(v.asLogical() ? ".T." : ".F.");
        case 'M': return Value("Memo");
        default: return v;
    }
}

// Entries that stay keep their values, and rows added at the end start as NIL, which means
// unmarked in all the arrays sized this way. A negative count is taken as 0.
void resizeTo(const ArrayRef& a, int n) { a->items().resize(static_cast<std::size_t>(std::max(0, n))); }

Point pointOr(const Value& v, Point fallback) { return isPointValue(v) ? pointOf(v) : fallback; }

}  // namespace

Value XBPGETDABUNDLE(const Value& layout) { return bundle(layout, kDataIds, kDataSlots); }

Value XBPGETHFABUNDLE(const Value& layout) {
    // The heading table maps nothing to 108 or 109, so the two zero pairs added below never repeat
    // an id from the layout. They are present even when the layout is empty or no array.
    Value out = bundle(layout, kHeadIds, kHeadSlots);
    out.asArray()->add(pairOf(109, 0));
    out.asArray()->add(pairOf(108, 0));
    return out;
}

XbpColumn::XbpColumn()
    : DataAreaLayout(layoutOf(kDataSlots, kLettersSlot)),
      HeaderLayout(layoutOf(kHeadSlots, kHeightSlot)),
      FooterLayout(layoutOf(kHeadSlots, kHeightSlot)) {}

// Construction ----------------------------------------------------------------

Value XbpColumn::init(Args& a) {
    rowCount_ = 0;
    RowCountLimit = Value(-1);
    Type = Value(4);
    RefreshFlags = makeArray();
    HasCellColor = makeArray();
    Invalid = makeArray();
    AdjustHeight = false;
    Picture = Value("");
    // Without a parent the application window is used, and without an owner the parent, so one
    // object argument is enough to place the column.
    const Value parent = arg(a, 0).isObject() ? arg(a, 0) : FocusManager::appWindow();
    const Value owner = arg(a, 1).isObject() ? arg(a, 1) : parent;
    const Value size = arg(a, 3).isArray() ? arg(a, 3) : sizeValue({0, 0});
    // The base starts hidden and without the presentation parameters. The wish to be visible is
    // kept in visible until create has built everything, and the parameters go into the layouts.
    Args base{parent, owner, arg(a, 2), size, Value(), Value(false)};
    XbpStatic::init(base);
    type = 9;
    clipChildren = true;
    // Held weakly: create locks it to find an owner when none is passed, and the column does not
    // keep its grid alive.
    ownerAtInit_ = owner.isObject() ? owner.asObject() : ObjectRef();
    SizeValue = Value(makeArray(size.asArray()->items()));
    visible = arg(a, 5).toLogical(true);
    // The three layouts are made with the object (slots 16 and 6 at -1), so a
    // subclass may preset slots before Init.
    if (arg(a, 4).isArray()) _SetPresParam(arg(a, 4));
    const Value me(self());
    for (auto* g : {&Heading, &Footing, &DataArea}) {
        *g = std::make_shared<XbpCellGroup>();
        // Each group has the column as both parent and owner. Here they are only initialised;
        // create makes the heading and the data area, and a rearrangement makes the footing once
        // it has a caption.
        Args ga{me, me};
        (*g)->init(ga);
        (*g)->ReferenceString = "W";
    }
    return Value(self());
}

Value XbpColumn::owner() const {
    auto o = ownerPart();
    return o ? Value(ObjectRef(o)) : Value();
}

// The heading counts only if it has a caption and a live window. The footing has no say in the
// width; it is later stretched to whatever the data area gets.
int XbpColumn::naturalWidth() const {
    const int heading = hasHeading() && Heading->alive() ? Heading->size().w : 0;
    return std::max(DataArea->size().w, heading);
}

Value XbpColumn::create(Args& a) {
    requireGuiLock();
    // A live column is left as it is, whatever the arguments. To apply new ones it must go through
    // configure, which destroys it first.
    if (alive()) return Value(self());
    if (arg(a, 3).isArray()) SizeValue = Value(makeArray(arg(a, 3).asArray()->items()));
    const bool show = arg(a, 5).isLogical() ? arg(a, 5).asLogical() : visible;
    const ObjectRef initOwner = ownerAtInit_.lock();
    const Value ownerArg = arg(a, 1).isObject() ? arg(a, 1) : initOwner ? Value(initOwner) : Value();
    if (ownerArg.isObject() && isDerivedFrom(ownerArg, Value("XbpBrowse"))) {
        // The grid's layouts are taken in before the parameters given to create are assigned
        // below, so those given here have the last word. AdjustHeight is simply replaced by the
        // grid's value, also when the column had been set otherwise.
        XBPINHERITBUNDLE(DataAreaLayout, get(ownerArg, "DataAreaLayout"));
        XBPINHERITBUNDLE(HeaderLayout, get(ownerArg, "HeaderLayout"));
        XBPINHERITBUNDLE(FooterLayout, get(ownerArg, "FooterLayout"));
        AdjustHeight = get(ownerArg, "AdjustHeight").toLogical(false);
    }
    if (arg(a, 4).isArray()) _SetPresParam(arg(a, 4));
    Args base{arg(a, 0), ownerArg, arg(a, 2), SizeValue, arg(a, 4), Value(false)};
    XbpStatic::create(base);
    // If the window could not be made, the groups must not be created inside it; the caller sees
    // the failure only through the column's status.
    if (!alive()) return Value(self());
    const Value me(self());

    // This also fills ValType, which the choice of alignment below depends on, so it has to run
    // first.
    Value reference = block2String(ValType, DataLink);
    Array& da = slots(DataAreaLayout);
    Array& hl = slots(HeaderLayout);
    Array& fl = slots(FooterLayout);
    // An alignment already given or inherited is kept. Otherwise the type of the first value
    // decides: a number or date gets 6, text or memo 4, a logical 5, and any other type leaves the
    // slot NIL, so that no alignment is forwarded.
    if (da.get(kDataAlignSlot).isNil()) {
        const std::string t = ValType.isText() ? ValType.asText() : "";
        if (t == "L") da.at(kDataAlignSlot) = Value(5);
        if (t == "C" || t == "M") da.at(kDataAlignSlot) = Value(4);
        if (t == "D" || t == "N") da.at(kDataAlignSlot) = Value(6);
    }
    // Kept as the column always did: a footing is made only by the
    // rearrangements, so a caption given before creation is dropped here.
    fl.at(kCaptionSlot) = Value();
    // The footing follows the alignment just settled for the data, so this must come after it.
    // Slots 2 and 4 are set on each creation and replace whatever was given or inherited for them.
    fl.at(kAlignSlot) = da.get(kDataAlignSlot);
    fl.at(2) = Value(kFooterBackground);
    fl.at(4) = Value(2);

    // A first value that is no text (NIL, an array, an object) measures as the
    // empty text: a cell group measures text only.
    std::string refText = reference.isText() ? reference.asText() : std::string();
    // The text that sets the width is chosen here. A letters count other than -1 wins: 12 gives
    // twelve W. Otherwise the longer of first value and caption is used, counted in characters:
    // "Smith" under "Customer" measures as "Customer". At equal length the value stays.
    const Value letters = da.get(kLettersSlot);
    const Value caption = hl.get(kCaptionSlot);
    if (letters.isNumber() && letters.asNumber() != -1)
        refText = std::string(static_cast<std::size_t>(std::max(0.0, letters.asNumber())), 'W');
    else if (caption.isText() && caption.asText().size() > refText.size())
        refText = caption.asText();
    DataArea->ReferenceString = refText;

    Footing->MaxRow = 1;
    Heading->MaxRow = 1;
    int headH = 0;
    if (hasHeading()) {
        // The heading is made before the data area because its real height is needed for the
        // split. With -1 it measures itself from the caption, or from "W" when the caption is
        // empty or no text; any other height is passed on as it is.
        const int h = static_cast<int>(hl.get(kHeightSlot).toNumber(-1));
        if (h == -1) Heading->ReferenceString = caption.isText() && !caption.asText().empty() ? caption.asText() : "W";
        Args ha{me, me, pointValue({0, 0}), pairOf(-1, h), XBPGETHFABUNDLE(HeaderLayout)};
        Heading->create(ha);
        headH = Heading->size().h;
    }
    // Only the heading is subtracted, since the footing's caption was cleared above: a column 200
    // high with a heading of 20 leaves 180 for the data area.
    const int dataH = size().h - headH;
    DataArea->MaxRow = static_cast<int>(RowCountLimit.toNumber(-1));
    DataArea->AdjustHeight = AdjustHeight;
    const Value dataWidth = da.get(kDataWidthSlot);
    // A width of -1 leaves the data area to measure its reference text; a number in slot 6 fixes
    // the width instead.
    Args daArgs{me, me, pointValue({0, 0}), pairOf(dataWidth.isNumber() ? static_cast<int>(dataWidth.asNumber()) : -1, dataH),
                XBPGETDABUNDLE(DataAreaLayout)};
    DataArea->create(daArgs);
    // Both groups exist by now, so their measured widths can be compared. The setSize below then
    // gives them this common width and puts the heading on top.
    const int width = naturalWidth();
    // Sent by name so that a wrapper's setSize runs; a scalable column gets its
    // screen measurements back in its own logical units, or they would be
    // scaled a second time.
    const double factor = IsMemberVar(me, "nScale") ? get(me, "nScale").toNumber(1) : 1;
    const int height = pointOr(SizeValue, {0, size().h}).y;
    send(me, "setSize", Value(makeArray({Value(width / factor), Value(height / factor)})), Value(false));
    if (hasHeading() && !caption.isNil()) Heading->SetCell(Value(1), caption, Value(), Value(false));
    // Counted after the last resizing, because the number of rows follows from the data area's
    // final height. Showing the column comes last, when cells and callbacks are in place.
    takeRowCount();
    installCallbacks();
    if (show) XbpStatic::show();
    return Value(self());
}

// Each cell group reports to its column; the column adds itself and tells the grid.
void XbpColumn::installCallbacks() {
    // The blocks are stored in groups that the column itself holds, so a strong reference would
    // form a cycle and neither would be freed. If the column is gone when a block runs, the event
    // is dropped and NIL returned.
    std::weak_ptr<Object> weak = self();
    auto to = [weak](const char* method, bool withGroup) {
        return Value(makeBlock([weak, method, withGroup](Args& b) -> Value {
            auto me = weak.lock();
            if (!me) return {};
            // The block receives the position first and the group third. The cell is looked up
            // now, while the position still counts from the group's own corner; the handlers later
            // shift that position, after which the lookup would hit the wrong cell.
            const Value group = arg(b, 2);
            const Value cell = group.isObject() ? send(group, "CellFromPos", arg(b, 0)) : Value();
            if (withGroup) return send(Value(me), method, arg(b, 0), Value(makeArray({group, cell})));
            return send(Value(me), method, arg(b, 0), cell);
        }));
    };
    // Left button and motion handlers serve all three groups and therefore get {group, cell}. Each
    // right button handler belongs to one group and gets just the cell.
    for (const auto& g : {Heading, Footing, DataArea}) {
        g->lbDownSlot = to("RowLbDown", true);
        g->lbUpSlot = to("RowLbUp", true);
        g->motionSlot = to("RowMotion", true);
    }
    DataArea->rbDownSlot = to("ItemRbDown", false);
    Heading->rbDownSlot = to("HeaderRbDown", false);
    Footing->rbDownSlot = to("FooterRbDown", false);
    // Marking and selecting are wired for the data area alone, so a click on a heading or footing
    // does not reach ItemLbDown or ItemLbDblClick.
    DataArea->itemMarkedSlot = Value(makeBlock([weak](Args& b) -> Value {
        auto me = weak.lock();
        return me ? send(Value(me), "ItemLbDown", arg(b, 0), arg(b, 1)) : Value();
    }));
    DataArea->itemSelectedSlot = Value(makeBlock([weak](Args& b) -> Value {
        auto me = weak.lock();
        return me ? send(Value(me), "ItemLbDblClick", arg(b, 0), arg(b, 1)) : Value();
    }));
}

Value XbpColumn::configure(Args& a) {
    const Value me(self());
    // Destroy must come first, as create returns at once for a live column. Both are sent by name,
    // so a subclass's versions run. Arguments left out fall back to what the column holds: the
    // last size, the first owner and the visible setting.
    send(me, "Destroy");
    Args copy(a);
    return send(me, "create", arg(copy, 0), arg(copy, 1), arg(copy, 2), arg(copy, 3), arg(copy, 4), arg(copy, 5));
}

Value XbpColumn::Destroy() {
    // Flags every row before the window goes, even if there is no window to destroy, so held cell
    // contents are not taken for current when the column is drawn again. With no rows this does
    // nothing.
    RefreshRows(Value(1), Value(RowCount()));
    if (status() != 1) return Value(self());
    // Whatever goes wrong while the window goes is of no further interest.
    guarded([&] { destroy(); });
    return Value(self());
}

// Sizing and rearrangement ----------------------------------------------------

bool XbpColumn::hasHeading() const { return !slots(HeaderLayout).get(kCaptionSlot).isNil(); }
// The caption slot alone decides whether there is a footing, and likewise a heading. An empty text
// counts as a caption and keeps the space; only NIL means none. The group object exists either
// way.
bool XbpColumn::hasFooting() const { return !slots(FooterLayout).get(kCaptionSlot).isNil(); }

int XbpColumn::groupHeight(const std::shared_ptr<XbpCellGroup>& group, bool present) const {
    return present && group ? group->size().h : 0;
}

// Keeps the three per-row arrays as long as the data area has rows; DrawRow indexes them by row
// number and relies on this. Going from 10 to 12 rows leaves entries 11 and 12 unflagged, yet
// those rows are still read, because their cells hold NIL.
void XbpColumn::takeRowCount() {
    rowCount_ = DataArea && DataArea->alive() ? DataArea->RowCount() : 0;
    for (const auto& a : {RefreshFlags, HasCellColor, Invalid}) resizeTo(a, rowCount_);
}

Value XbpColumn::setSize(Size s, bool lPaint) {
    requireGuiLock();
    lockUpdate(Value(true));
    // Heading and footing keep their heights and the data area takes the rest: at height 300 with
    // a footing of 20 and a heading of 30 it gets 250. The vertical origin is at the bottom, so
    // the heading goes to 20 + 250 = 270.
    const int fh = groupHeight(Footing, hasFooting());
    const int hh = groupHeight(Heading, hasHeading());
    if (hasFooting()) Footing->setSize({s.w, fh}, false);
    if (hasHeading()) Heading->setSize({s.w, hh}, false);
    const int dh = s.h - (fh + hh);
    // In a column lower than heading and footing together the rest would be negative, so it is cut
    // to 0.
    DataArea->setSize({s.w, std::max(0, dh)}, false);
    if (hasHeading()) Heading->setPos({0, fh + std::max(0, dh)}, false);
    SizeValue = sizeValue(s);
    takeRowCount();
    // The groups were resized without painting under the lock. It is released before the column's
    // own window is sized, where lPaint decides about the repaint.
    lockUpdate(Value(false));
    return Value(XbpStatic::setSize(s, lPaint));
}

Value XbpColumn::SetSize(const Value& aSize, bool lPaint) { return setSize(sizeOf(aSize, size()), lPaint); }

// A heading or footing height of -1 is one row of the group's own font.
Size XbpColumn::groupSize(const std::shared_ptr<XbpCellGroup>& group, int w, int layoutHeight) {
    return {w, layoutHeight >= 0 ? layoutHeight : group->rowHeight()};
}

void XbpColumn::createFooting() {
    const Value me(self());
    // Neither position nor size is given, so each caller must size the footing right afterwards.
    // Its limit of one row was set in create.
    Args fa{me, me, Value(), Value(), XBPGETHFABUNDLE(FooterLayout)};
    Footing->create(fa);
}

Value XbpColumn::Rearrange() {
    requireGuiLock();
    // This lock is not released here: restack does that at its end, so every path has to reach it.
    lockUpdate(Value(true));
    const int footH = static_cast<int>(slots(FooterLayout).get(kHeightSlot).toNumber(-1));
    const int headH = static_cast<int>(slots(HeaderLayout).get(kHeightSlot).toNumber(-1));
    if (hasFooting()) {
        if (Footing->status() == 0) createFooting();
        // The width of 1 is only a placeholder. What counts is the height, which restack reads
        // back from the group before it stretches it to the data area's width.
        Footing->setSize(groupSize(Footing, 1, footH), false);
    } else if (Footing->status() != 0) {
        Footing->destroy();
    }
    if (hasHeading()) {
        if (Heading->status() == 0) Heading->create();
        Heading->setSize(groupSize(Heading, 1, headH), false);
    } else if (Heading->status() != 0) {
        Heading->destroy();
    }
    return restack(true);
}

Value XbpColumn::RearrangeFooting() {
    requireGuiLock();
    lockUpdate(Value(true));
    const int footH = static_cast<int>(slots(FooterLayout).get(kHeightSlot).toNumber(-1));
    if (hasFooting()) {
        if (Footing->status() == 0) createFooting();
        Footing->show();
        // Unlike Rearrange, this leaves the heading alone and merely hides a footing that lost its
        // caption. The hidden window keeps its status, so a later caption shows it again without
        // creating it anew.
        Footing->setSize(groupSize(Footing, DataArea->size().w, footH), false);
    } else if (Footing->status() != 0) {
        Footing->hide();
    }
    return restack(false);
}

// The end of both rearrangements: the data area takes the height the heading
// and footing leave, every group the data area's width; painting resumes.
Value XbpColumn::restack(bool withHeading) {
    // The column's height is fixed and the parts are fitted into it. With 300 in all, a footing of
    // 20 and a heading of 30, the data area starts at 20 with height 250 and the heading sits at
    // 270.
    const int columnH = pointOr(SizeValue, {0, size().h}).y;
    const int fh = groupHeight(Footing, hasFooting());
    const int hh = groupHeight(Heading, hasHeading());
    const int dh = columnH - (fh + hh);
    // The row limit must be set before the data area is resized below, so that the rows counted
    // afterwards respect it.
    DataArea->MaxRow = static_cast<int>(RowCountLimit.toNumber(-1));
    DataArea->setPos({0, fh}, false);
    const int w = DataArea->size().w;
    if (withHeading && hasHeading()) {
        Heading->setSize({w, hh}, false);
        Heading->setPos({0, fh + dh}, false);
        Heading->SetCell(Value(1), slots(HeaderLayout).get(kCaptionSlot), Value(), Value(false));
    }
    if (hasFooting()) {
        Footing->setSize({w, fh}, false);
        Footing->SetCell(Value(1), slots(FooterLayout).get(kCaptionSlot), Value(), Value(false));
    }
    // Calls the base directly: the column's own setSize would lay out the three groups a second
    // time.
    XbpStatic::setSize({w, columnH}, false);
    DataArea->setSize({w, std::max(0, dh)}, false);
    takeRowCount();
    // Ends the lock taken by the calling rearrangement. The column is shown afterwards in every
    // case, even if it was created hidden.
    lockUpdate(Value(false));
    XbpStatic::show();
    return Value(self());
}

// Presentation parameters -----------------------------------------------------

Value XbpColumn::_SetPresParam(const Value& aPP) {
    // Splits one list over the three layouts by id range and returns the former values. Those of
    // heading and footing are added as nested arrays, one element per part, and not merged into
    // the data area's pairs. Nothing is painted or sent to the groups here.
    if (!aPP.isArray()) return Value(makeArray());
    Value old = XBPASSIGNPPBUNDLE(DataAreaLayout, aPP, kDataBase);
    if (!old.isArray()) old = Value(makeArray());
    for (auto [layout, base] : {std::pair{HeaderLayout, kHeadBase}, std::pair{FooterLayout, kFootBase}}) {
        const Value part = XBPASSIGNPPBUNDLE(layout, aPP, base);
        if (part.isArray() && !part.asArray()->empty()) old.asArray()->add(part);
    }
    // The general ids come last, so they win over the column's own id of the
    // same slot; each leaves its slot's own pair in the caller's array too.
    Array& given = *aPP.asArray();
    // Position in the table is also the slot number: a pair with the background id and value 5
    // puts 5 in slot 2 and appends {102, 5} to the caller's list. The length is taken beforehand
    // because the list grows, and only the first pair with an id counts.
    for (std::size_t slot = 1; slot <= std::size(kGeneralIds); ++slot) {
        const int id = kGeneralIds[slot - 1];
        const std::size_t n = given.size();
        for (std::size_t i = 1; i <= n; ++i) {
            const Value p = given.get(i);
            if (!p.isArray() || !(p.asArray()->get(1) == Value(id))) continue;
            const Value v = p.asArray()->get(2);
            slots(DataAreaLayout).at(slot) = v;
            given.add(Value(makeArray({Value(kDataBase + static_cast<int>(slot)), v})));
            break;
        }
    }
    return old;
}

Value XbpColumn::_GetPresParam() const {
    Value out = XBPGETPPBUNDLE(DataAreaLayout, kDataBase);
    if (!out.isArray()) out = Value(makeArray());
    out.asArray()->add(XBPGETPPBUNDLE(HeaderLayout, kHeadBase));
    out.asArray()->add(XBPGETPPBUNDLE(FooterLayout, kFootBase));
    return out;
}

Value XbpColumn::SetPresParam(const Value& aPP) {
    // NIL only asks for the current settings and changes nothing.
    if (aPP.isNil()) return _GetPresParam();
    const Value old = _SetPresParam(aPP);
    auto apply = [](const std::shared_ptr<XbpCellGroup>& g, const Value& list) {
        Args a{list};
        g->setPresParam(a);
    };
    // Each group gets its whole layout, not just what changed. Heading and footing are addressed
    // only if they have a caption; without one the values wait in the layout until the group is
    // made.
    apply(DataArea, XBPGETDABUNDLE(DataAreaLayout));
    if (hasHeading()) apply(Heading, XBPGETHFABUNDLE(HeaderLayout));
    if (hasFooting()) apply(Footing, XBPGETHFABUNDLE(FooterLayout));
    // New fonts, heights or captions can shift the division of the column, so a live one is laid
    // out again. Before creation the stored layouts are enough.
    if (alive()) Rearrange();
    return old;
}

Value XbpColumn::SetFontCompoundName(const Value& cFont) {
    const Value previous = slots(DataAreaLayout).get(5);
    if (cFont.isNil()) return previous;
    // The font is slot 5 of the data area but slot 3 of heading and footing. All three layouts are
    // updated even without a caption, so a footing created later has the same font. The value
    // returned is the data area's former font.
    slots(DataAreaLayout).at(5) = cFont;
    slots(HeaderLayout).at(3) = cFont;
    slots(FooterLayout).at(3) = cFont;
    send(Value(DataArea), "setFontCompoundName", cFont);
    if (hasHeading()) send(Value(Heading), "setFontCompoundName", cFont);
    if (hasFooting()) send(Value(Footing), "setFontCompoundName", cFont);
    return previous;
}

Value XbpColumn::SetColorFG(const Value& nColor) {
    // Colours apply to the data area alone; heading and footing keep theirs. As with the font, NIL
    // just returns the present value.
    const Value previous = slots(DataAreaLayout).get(1);
    if (nColor.isNil()) return previous;
    slots(DataAreaLayout).at(1) = nColor;
    send(Value(DataArea), "setColorFG", nColor);
    return previous;
}

Value XbpColumn::SetColorBG(const Value& nColor) {
    const Value previous = slots(DataAreaLayout).get(2);
    if (nColor.isNil()) return previous;
    slots(DataAreaLayout).at(2) = nColor;
    send(Value(DataArea), "setColorBG", nColor);
    return previous;
}

// Rows ----------------------------------------------------------------------

bool XbpColumn::needsReread(int nRow) const {
    const auto& flags = RefreshFlags->items();
    // Any value that is not NIL counts as a flag. Rows outside the present range are never
    // flagged, so callers may ask about any number.
    return nRow >= 1 && nRow <= rowCount_ && static_cast<std::size_t>(nRow) <= flags.size() &&
           !flags[static_cast<std::size_t>(nRow) - 1].isNil();
}

Value XbpColumn::readDataLink() { return Eval(DataLink); }

// A filled row that is not flagged is neither read nor coloured: it only
// waits to be painted. Any other row has its flag cleared, to be read now.
bool XbpColumn::keepsHeldRow(int nRow, const Value& held) {
    const auto row = static_cast<std::size_t>(nRow);
    if (!held.isNil() && !needsReread(nRow)) {
        Invalid->at(row) = Value(nRow);
        // The edit buffer follows the row just visited even when nothing is read, so it holds this
        // row's content and not that of the row drawn before.
        EditBufferValue = held;
        return true;
    }
    RefreshFlags->at(row) = Value();
    return false;
}

bool XbpColumn::storeCell(int nRow, const Value& value) {
    // Stores without painting and marks the row in Invalid, so a series of rows can be filled
    // first and painted together by Redraw. An answer that is no logical value counts as success.
    const bool stored = DataArea->SetCell(Value(nRow), value, Type, Value(false)).toLogical(true);
    Invalid->at(static_cast<std::size_t>(nRow)) = Value(nRow);
    return stored;
}

// Fills one row and leaves the painting to Redraw. The data link is evaluated without a row
// number, so its source must already stand on the record for this row. False means a row out of
// range, no data area, or a cell that refused the value.
bool XbpColumn::DrawRow(int nRow, bool) {
    if (nRow > RowCount() || nRow < 1 || !DataArea) return false;
    const auto row = static_cast<std::size_t>(nRow);
    const Value xOld = DataArea->GetCell(Value(nRow));
    if (keepsHeldRow(nRow, xOld)) return true;
    Value xNew = readDataLink();
    bool result = true;
    const bool text = Type == Value(4);
    if (text) {
        // The picture is applied before the comparison, since the cell holds formatted text;
        // comparing it with the raw value would find a difference each time.
        if (Picture.isText() && !Picture.asText().empty()) xNew = Value(Transform(xNew, Picture.asText()));
        // Equal text is not stored again, which saves painting the row. Empty values are always
        // stored, so that a cell still holding NIL becomes a filled one and later passes
        // keepsHeldRow.
        if (xOld.isEmpty() || xNew.isEmpty() || !exactEquals(xOld, xNew)) result = storeCell(nRow, xNew);
    } else if (xOld.isNil() || Type == Value(5) || Type == Value(6) || !plainEquals(xOld, xNew)) {
        result = storeCell(nRow, xNew);
    }
    if (ColorBlock.isBlock()) {
        // The block gets the value as displayed, after the picture, then the column and the row.
        // It may change the colours although the value stayed the same, so the row is marked for
        // painting here as well.
        const Value colours = Eval(ColorBlock, xNew, Value(self()), Value(nRow));
        if (colours.isArray()) {
            DataArea->SetCellColor(Value(nRow), colours.asArray()->get(1), colours.asArray()->get(2), Value(false));
            Invalid->at(row) = Value(nRow);
            HasCellColor->at(row) = Value(true);
        }
    } else if (!HasCellColor->get(row).isNil()) {
        // Storing the same value again drops the colours the block gave the cell.
        if (!xOld.isNil() && exactEquals(xOld, xNew)) {
            DataArea->SetCell(Value(nRow), xNew, Type, Value(false));
            Invalid->at(row) = Value(nRow);
        }
        HasCellColor->at(row) = Value();
    }
    // With a picture set, this is the formatted text and not the raw value from the data link.
    EditBufferValue = xNew;
    return result;
}

Value XbpColumn::HiliteRow(const Value& nRow, bool lHilite, bool lHiliteBorder, bool lInView) {
    if (nRow.isEmpty()) return Value(false);
    const int row = static_cast<int>(nRow.toNumber(0));
    if (row > RowCount() || row < 1 || !DataArea) return Value(false);
    // A flagged row is read before it is highlighted, or the highlight would lie over outdated
    // content. DrawRow is sent by name so that a subclass's version is used.
    if (needsReread(row)) send(Value(self()), "DrawRow", Value(row), Value(false));
    return DataArea->HiliteCell(Value(row), Value(lHilite), Value(lHiliteBorder), Value(lInView));
}

Value XbpColumn::GetRow(int nRow) const {
    // Answers from the cell the data area holds, without evaluating the data link, so a row
    // flagged for refresh still gives its old value. Rows out of range give NIL.
    if (nRow < 1 || nRow > RowCount() || !DataArea) return {};
    return DataArea->GetCell(Value(nRow));
}

Value XbpColumn::RefreshRows(const Value& first, const Value& last) {
    const int n = RowCount();
    int from = first.isNil() ? 1 : static_cast<int>(first.toNumber(1));
    int to = last.isNil() ? n : static_cast<int>(last.toNumber(n));
    // A bound outside the rows falls back to the end of the whole range, not to the nearest row.
    // With 10 rows, 3 to 25 flags 3 to 10, but 12 to 15 flags all ten. Rows are only flagged;
    // DrawRow reads them.
    if (from > n || from < 1) from = 1;
    if (to > n || to < 1) to = n;
    if (static_cast<int>(RefreshFlags->size()) < n) resizeTo(RefreshFlags, n);
    for (int r = from; r <= to; ++r) RefreshFlags->at(static_cast<std::size_t>(r)) = Value(true);
    return Value(self());
}

Value XbpColumn::RefreshRow(const Value& nRow) {
    const int row = static_cast<int>(nRow.toNumber(0));
    // Here a row out of range is ignored, whereas RefreshRows would widen it to the full range.
    if (row >= 1 && row <= RowCount() && row <= static_cast<int>(RefreshFlags->size()))
        RefreshFlags->at(static_cast<std::size_t>(row)) = Value(true);
    return Value(self());
}

Value XbpColumn::ScrollUp(int nRows, bool lInView) {
    if (!DataArea) return Value(false);
    const Value r = DataArea->ScrollUp(Value(nRows), Value(lInView));
    // Paint marks set before the scroll are dropped, so the next Redraw covers only rows drawn
    // after it. ScrollDown does the same.
    validate();
    return r;
}

Value XbpColumn::ScrollDown(int nRows, bool lInView) {
    if (!DataArea) return Value(false);
    const Value r = DataArea->ScrollDown(Value(nRows), Value(lInView));
    validate();
    return r;
}

Value XbpColumn::Redraw() {
    redrawCells();
    return Value(self());
}

void XbpColumn::redrawCells() {
    // The array holds a row's own number where it needs painting and NIL elsewhere, such as {NIL,
    // 2, NIL, 4}, and goes over as a whole. It is cleared only after drawing, as clearing first
    // would leave nothing to paint.
    if (DataArea) DataArea->DrawCell(Value(Invalid));
    validate();
}

Value XbpColumn::Validate() {
    validate();
    return Value(self());
}

void XbpColumn::validate() {
    // Most rows are valid already; only the marked ones are cleared.
    for (Value& v : Invalid->items())
        if (!v.isNil()) v = Value();
}

// Kept as the column always had it: the mark can be set, never cleared.
Value XbpColumn::SetMark(const Value& lMark) {
    const Value previous = Mark;
    if (lMark.isLogical() && lMark.asLogical()) Mark = lMark;
    return previous;
}

void XbpColumn::SetPicture(const Value& cPicture) {
    // Anything but text is rejected before the picture is touched, so the old one survives the
    // error. An empty text is accepted and switches formatting off in DrawRow.
    if (!cPicture.isText()) {
        Error e("Parameter has a wrong data type", EG_ARG, "SetPicture");
        e.subSystem = "XbpColumn";
        e.args = Value(makeArray({cPicture}));
        e.refresh();
        throw e;
    }
    Picture = cPicture;
}

// Mouse ---------------------------------------------------------------------

Value XbpColumn::sendToOwner(const char* message, const Value& a, const Value& b) {
    // The owner is looked up at each event, and without one the message is dropped. The result is
    // the column itself, whatever the owner answered.
    const Value o = owner();
    if (o.isObject()) send(o, message, a, b);
    return Value(self());
}

Value XbpColumn::ItemLbDown(const Value& nRow) { return sendToOwner("ItemLbDown", nRow, Value(self())); }
Value XbpColumn::ItemLbDblClick(const Value& nRow) { return sendToOwner("ItemLbDblClick", nRow, Value(self())); }

Value XbpColumn::rightButton(const std::shared_ptr<XbpCellGroup>& group, int64_t event, const Value& aPos,
                             const Value& nCell) {
    // Turns the group's coordinates into the column's by changing the caller's array in place: (5,
    // 7) in a data area at (0, 20) becomes (5, 27). The owner then receives the event number, this
    // position and {column, cell}.
    if (aPos.isArray() && group) {
        const Point at = group->pos();
        Array& p = *aPos.asArray();
        p.at(1) = Value(p.get(1).toNumber(0) + at.x);
        p.at(2) = Value(p.get(2).toNumber(0) + at.y);
    }
    const Value o = owner();
    if (o.isObject())
        send(o, "HandleEvent", Value(static_cast<double>(event)), aPos, Value(makeArray({Value(self()), nCell})));
    return Value(self());
}

Value XbpColumn::ItemRbDownAt(const Value& aPos, const Value& nCell) {
    return rightButton(DataArea, kItemRbDownEvent, aPos, nCell);
}
Value XbpColumn::HeaderRbDownAt(const Value& aPos, const Value& nCell) {
    return rightButton(Heading, kHeaderRbDownEvent, aPos, nCell);
}
Value XbpColumn::FooterRbDownAt(const Value& aPos, const Value& nCell) {
    return rightButton(Footing, kFooterRbDownEvent, aPos, nCell);
}

namespace {

// {group, cell} becomes {column, cell, group}, in the caller's array.
Value takeGroup(const Value& aCell, const Value& column) {
    // For example {DataArea, 3} ends as {column, 3, DataArea}. The group must be read before slot
    // 1 is overwritten, and calling this twice on one array would take the column for the group.
    if (!aCell.isArray() || aCell.asArray()->empty()) return {};
    Array& c = *aCell.asArray();
    const Value group = c.get(1);
    c.add(group);
    c.at(1) = column;
    return group;
}

Point groupPos(const Value& group) {
    return group.isObject() ? pointOr(send(group, "currentPos"), {0, 0}) : Point{0, 0};
}

}  // namespace

Value XbpColumn::RowLbDown(const Value& aPos, const Value& aCell) {
    // The group is read before takeGroup puts the column in its place, since both the shift of the
    // position and the choice of message below need it.
    const Value group = aCell.isArray() ? aCell.asArray()->get(1) : Value();
    const Point at = groupPos(group);
    if (aPos.isArray()) {
        Array& p = *aPos.asArray();
        p.at(1) = Value(p.get(1).toNumber(0) + at.x);
        p.at(2) = Value(p.get(2).toNumber(0) + at.y);
    }
    takeGroup(aCell, Value(self()));
    // Heading and footing share one message; everything else, an unknown group included, is
    // reported as the data area.
    const bool hf = group == Value(Heading) || group == Value(Footing);
    return sendToOwner(hf ? "HFLbDown" : "DALbDown", aPos, aCell);
}

Value XbpColumn::reportMoved(const Value& aPos, const Value& aCell, const char* heading, const char* data) {
    const Value group = aCell.isArray() ? aCell.asArray()->get(1) : Value();
    const Point at = groupPos(group);
    // Goes further than RowLbDown: the position is also moved by the column's place and the
    // horizontal offset of the owner's getBg. A point (5, 7) in a group at (0, 20), with the
    // column at (100, 0) and an offset of -50, is reported as (55, 27).
    const Point me = pointOr(send(Value(self()), "currentPos"), {0, 0});
    const Value o = owner();
    int bgX = 0;
    // The owner need not be a grid; without getBg the offset stays 0.
    if (o.isObject() && IsMethod(o, "getBg")) bgX = groupPos(send(o, "getBg")).x;
    Point p = pointOr(aPos, {0, 0});
    p.x += at.x + me.x + bgX;
    p.y += at.y + me.y;
    takeGroup(aCell, Value(self()));
    const bool hf = group == Value(Heading) || group == Value(Footing);
    // A new point is sent and the caller's position array stays as it was, while the cell array is
    // still rewritten by takeGroup.
    return sendToOwner(hf ? heading : data, pointValue(p), aCell);
}

Value XbpColumn::RowLbUp(const Value& aPos, const Value& aCell) { return reportMoved(aPos, aCell, "HFLbUp", "DALbUp"); }
Value XbpColumn::RowMotion(const Value& aPos, const Value& aCell) {
    return reportMoved(aPos, aCell, "HFMotion", "DAMotion");
}

KAD_REGISTER(XbpColumn, "XbpColumn") {
    using C = XbpColumn;
    // Some names stand for two things: as a member RowCount is the limit, as a method the number
    // of rows present; as a member RefreshRows is the flag array, as a method it sets the flags.
    // Renaming a C++ field does no harm, but the quoted names are what send and get look up.
    c.parents<XbpStatic, DataRef>()
        .member("DataAreaLayout", &C::DataAreaLayout)
        .member("HeaderLayout", &C::HeaderLayout)
        .member("FooterLayout", &C::FooterLayout)
        .member("RowCount", &C::RowCountLimit)
        .member("AdjustHeight", &C::AdjustHeight)
        .member("Heading", &C::Heading)
        .member("Footing", &C::Footing)
        .member("DataArea", &C::DataArea)
        .member("ValType", &C::ValType)
        .member("Type", &C::Type)
        .member("ColorBlock", &C::ColorBlock)
        .member("ItemMarked", &C::ItemMarkedSlot)
        .member("ItemActivated", &C::ItemActivatedSlot)
        .member("ItemRbDown", &C::ItemRbDownSlot)
        .member("HeaderRbDown", &C::HeaderRbDownSlot)
        .member("FooterRbDown", &C::FooterRbDownSlot)
        .member("Size", &C::SizeValue, Vis::Protected)
        .member("Owner", &C::Owner, Vis::Protected)
        .member("_RowCount", &C::rowCount_, Vis::Protected)
        .member("EditBuffer", &C::EditBufferValue, Vis::Protected)
        .member("HasCellColor", &C::HasCellColor, Vis::Protected)
        .member("RefreshRows", &C::RefreshFlags, Vis::Protected)
        .member("Invalid", &C::Invalid, Vis::Protected)
        .member("Mark", &C::Mark, Vis::Protected)
        .member("Picture", &C::Picture)
        .method("Init", &C::init)
        .method("Create", [](C& col, Args& a) { return col.create(a); })
        .method("Configure", &C::configure)
        .method("Destroy", &C::Destroy)
        .method("SetFontCompoundName", &C::SetFontCompoundName)
        .method("SetColorFG", &C::SetColorFG)
        .method("SetColorBG", &C::SetColorBG)
        .method("SetPresParam", &C::SetPresParam)
        .method("SetSize", &C::SetSize, defaults(C::kRedraw))
        .method("EditBuffer", &C::EditBuffer)
        .method("ScrollUp", &C::ScrollUp, defaults(C::kRedraw))
        .method("ScrollDown", &C::ScrollDown, defaults(C::kRedraw))
        .method("DrawRow", &C::DrawRow, defaults(C::kRedraw))
        .method("HiliteRow", &C::HiliteRow, defaults(C::kRedraw))
        .method("RefreshRows", &C::RefreshRows)
        .method("RefreshRow", &C::RefreshRow)
        .method("GetRow", &C::GetRow)
        .method("RowCount", &C::RowCount)
        .method("Redraw", &C::Redraw)
        .method("ItemLbDown", &C::ItemLbDown)
        .method("ItemLbDblClick", &C::ItemLbDblClick)
        .method("ItemRbDown", &C::ItemRbDownAt)
        .method("HeaderRbDown", &C::HeaderRbDownAt)
        .method("FooterRbDown", &C::FooterRbDownAt)
        .method("RowLbDown", &C::RowLbDown)
        .method("RowLbUp", &C::RowLbUp)
        .method("RowMotion", &C::RowMotion)
        .method("SetMark", &C::SetMark)
        .method("hasFooting", &C::hasFooting)
        .method("hasHeading", &C::hasHeading)
        .assign("SetPicture", &C::SetPicture)
        .method("_SetPresParam", &C::_SetPresParam, Vis::Protected)
        .method("_GetPresParam", &C::_GetPresParam, Vis::Protected)
        .method("Rearrange", &C::Rearrange, Vis::Protected)
        .method("Validate", &C::Validate, Vis::Protected)
        .method("RearrangeFooting", &C::RearrangeFooting)
        // The tables the bundle functions read, built once for every column; the
        // functions themselves work from the same constants.
        .classVar("aHFABundleMap", Value(), ClassVarScope::Shared, Vis::ReadOnly)
        .classVar("aDABundleMap", Value(), ClassVarScope::Shared, Vis::ReadOnly)
        .initClass([](const ClassInfo& ci) {
            // The class variables are shared by all columns, so both tables are filled under their
            // lock.
            std::lock_guard lk(ClassInfo::classVarLock());
            ci.classVar("aHFABundleMap") = bundleMap(kHeadIds, kHeadSlots);
            ci.classVar("aDABundleMap") = bundleMap(kDataIds, kDataSlots);
        });
}

}  // namespace kad

// These make the two bundle functions callable by name with a layout as the first argument. A
// value that is no array gives an empty list from this one and just the two fixed pairs from the
// next.
KAD_FUNCTION(XBPGETDABUNDLE) { return kad::XBPGETDABUNDLE(kad::arg(a, 0)); }
KAD_FUNCTION(XBPGETHFABUNDLE) { return kad::XBPGETHFABUNDLE(kad::arg(a, 0)); }
