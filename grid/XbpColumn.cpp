// XbpColumn: layouts, cell groups, row flags and row reading.
#include "grid/XbpColumn.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/PresParams.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"

namespace kad {

namespace {

// Bases of the three layouts in a presentation-parameter array: slot n of the
// data area is id 100 + n, of the heading 116 + n, of the footing 123 + n.
constexpr int kDataBase = 100;
constexpr int kHeadBase = 116;
constexpr int kFootBase = 123;
constexpr int kDataSlots = 16;
constexpr int kHeadSlots = 7;
constexpr int kHeightSlot = 6;
constexpr int kCaptionSlot = 7;
constexpr int kWidthTemplateSlot = 16;
constexpr int kDefaultLetters = 10;
constexpr int kTextPadding = 4;

// The cell-group parameter each layout slot stands for.
constexpr int kDataIds[] = {2, 4, 6, 8, 15, 100, 101, 102, 103, 104, 105, 106, 107, 109, 108};
constexpr int kHeadIds[] = {2, 4, 15, 107, 104, 101};

Value layoutOf(int slots, int heightSlot) {
    auto a = makeArrayOfSize(slots);
    a->at(heightSlot) = Value(-1);
    return Value(a);
}

int textWidth(const std::string& text, const FontDesc& font) {
    return Screen::textMetrics()->measure(text, font, Screen::dpi()).width + 2 * kTextPadding;
}

}  // namespace

XbpColumn::XbpColumn()
    : DataAreaLayout(layoutOf(kDataSlots, kWidthTemplateSlot)),
      HeaderLayout(layoutOf(kHeadSlots, kHeightSlot)),
      FooterLayout(layoutOf(kHeadSlots, kHeightSlot)) {}

void XbpColumn::takeLayouts(const Value& presParams) {
    if (!presParams.isArray()) return;
    XBPASSIGNPPBUNDLE(DataAreaLayout, presParams, kDataBase);
    XBPASSIGNPPBUNDLE(HeaderLayout, presParams, kHeadBase);
    XBPASSIGNPPBUNDLE(FooterLayout, presParams, kFootBase);
}

Value XbpColumn::init(Args& a) {
    Value parent = arg(a, 0).isObject() ? arg(a, 0) : FocusManager::appWindow();
    Value owner = arg(a, 1).isObject() ? arg(a, 1) : parent;
    Value size = arg(a, 3).isArray() ? arg(a, 3) : sizeValue({0, 0});
    Args base{parent, owner, arg(a, 2), size};
    XbpStatic::init(base);
    takeLayouts(arg(a, 4));
    return Value(self());
}

void XbpColumn::inheritFromGrid() {
    auto owner = ownerPart();
    if (!owner || !isDerivedFrom(Value(ObjectRef(owner)), Value("XbpBrowse"))) return;
    const Value grid{ObjectRef(owner)};
    XBPINHERITBUNDLE(DataAreaLayout, get(grid, "DataAreaLayout"));
    XBPINHERITBUNDLE(HeaderLayout, get(grid, "HeaderLayout"));
    XBPINHERITBUNDLE(FooterLayout, get(grid, "FooterLayout"));
    AdjustHeight = get(grid, "AdjustHeight").toLogical(false);
}

int XbpColumn::naturalWidth() const {
    const FontDesc f = font();
    const Value letters = DataAreaLayout.asArray()->get(kWidthTemplateSlot);
    if (letters.isNumber() && letters.asNumber() != -1)
        return textWidth(std::string(static_cast<std::size_t>(std::max(0.0, letters.asNumber())), 'W'), f);
    int widest = 0;
    for (const Value& layout : {HeaderLayout, FooterLayout}) {
        const Value caption = layout.asArray()->get(kCaptionSlot);
        if (caption.isText() && !caption.asText().empty()) widest = std::max(widest, textWidth(caption.asText(), f));
    }
    return widest > 0 ? widest : textWidth(std::string(kDefaultLetters, 'W'), f);
}

Value XbpColumn::create(Args& a) {
    requireGuiLock();
    if (alive()) return Value(self());
    createPresParams_ = arg(a, 4);
    Args base{arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)};
    XbpStatic::create(base);
    if (!alive()) return Value(self());
    inheritFromGrid();
    takeLayouts(createPresParams_);
    Size s = size();
    if (isPointValue(arg(a, 3)) && pointOf(arg(a, 3)).x == -1) s.w = naturalWidth();
    buildCellGroups();
    SetSize(sizeValue({std::max(0, s.w), std::max(0, s.h)}), false);
    return Value(self());
}

std::shared_ptr<XbpCellGroup> XbpColumn::cellGroup(const Value& layout, const int* ids, int slots, int height) {
    auto pp = makeArray();
    const Array& l = *layout.asArray();
    for (int i = 1; i <= slots; ++i)
        if (!l.get(i).isNil()) pp->add(Value(makeArray({Value(ids[i - 1]), l.get(i)})));
    auto g = std::make_shared<XbpCellGroup>();
    Args args{Value(self()), Value(self()), pointValue({0, 0}), sizeValue({size().w, height}), Value(pp)};
    g->init(args);
    g->AdjustHeight = AdjustHeight;
    g->create();
    return g;
}

void XbpColumn::buildCellGroups() {
    const auto heightOf = [](const Value& layout) { return layout.asArray()->get(kHeightSlot).toNumber(-1); };
    Heading = Footing = nullptr;
    const int slots = static_cast<int>(std::size(kHeadIds));
    if (double h = heightOf(FooterLayout); h != 0) {
        Footing = cellGroup(FooterLayout, kHeadIds, slots, h > 0 ? static_cast<int>(h) : -1);
        Footing->SetCell(Value(1), FooterLayout.asArray()->get(kCaptionSlot), Value(), Value(false));
    }
    DataArea = cellGroup(DataAreaLayout, kDataIds, static_cast<int>(std::size(kDataIds)), 0);
    if (double h = heightOf(HeaderLayout); h != 0) {
        Heading = cellGroup(HeaderLayout, kHeadIds, slots, h > 0 ? static_cast<int>(h) : -1);
        Heading->SetCell(Value(1), HeaderLayout.asArray()->get(kCaptionSlot), Value(), Value(false));
    }
}

Value XbpColumn::configure(Args& a) {
    Destroy();
    return create(a);
}

Value XbpColumn::Destroy() {
    std::fill(reread_.begin(), reread_.end(), 1);
    if (status() == 1) guarded([&] { destroy(); });
    return Value(self());
}

Value XbpColumn::SetSize(const Value& aSize, bool lRedraw) {
    requireGuiLock();
    const Size s = sizeOf(aSize, size());
    if (DataArea) {
        lockUpdate(Value(true));
        const int fh = Footing ? Footing->size().h : 0;
        const int hh = Heading ? Heading->size().h : 0;
        const int dh = std::max(0, s.h - fh - hh);
        if (Footing) Footing->setPosAndSize({0, 0}, {s.w, fh}, false);
        DataArea->setPosAndSize({0, fh}, {s.w, dh}, false);
        if (Heading) Heading->setPosAndSize({0, fh + dh}, {s.w, hh}, false);
        rowCount_ = DataArea->RowCount();
        reread_.resize(static_cast<std::size_t>(rowCount_), 1);
        lockUpdate(Value(false));
    }
    return Value(XbpStatic::setSize(s, lRedraw));
}

Value XbpColumn::RefreshRows(const Value& first, const Value& last) {
    int from = static_cast<int>(first.toNumber(1));
    int to = static_cast<int>(last.toNumber(rowCount_));
    if (from < 1 || from > rowCount_) from = 1;
    if (to < 1 || to > rowCount_) to = rowCount_;
    for (int r = from; r <= to; ++r) reread_[static_cast<std::size_t>(r - 1)] = 1;
    return Value(self());
}

bool XbpColumn::needsReread(int nRow) const {
    return nRow >= 1 && nRow <= rowCount_ && reread_[static_cast<std::size_t>(nRow - 1)];
}

Value XbpColumn::readDataLink() { return Eval(DataLink); }

bool XbpColumn::DrawRow(int nRow, bool lRedraw) {
    if (nRow < 1 || nRow > rowCount_ || !DataArea) return false;
    if (!needsReread(nRow) && !DataArea->GetCell(Value(nRow)).isNil()) return true;
    reread_[static_cast<std::size_t>(nRow - 1)] = 0;
    Value v = readDataLink();
    if (Picture.isText() && !Picture.asText().empty() && IsFunction("Transform"))
        v = callFunction("Transform", v, Picture);
    DataArea->SetCell(Value(nRow), v, Type, Value(lRedraw));
    if (ColorBlock.isBlock()) {
        const Value colours = Eval(ColorBlock, v);
        if (colours.isArray())
            DataArea->SetCellColor(Value(nRow), colours.asArray()->get(1), colours.asArray()->get(2), Value(lRedraw));
    }
    return true;
}

Value XbpColumn::GetRow(int nRow) const {
    if (nRow < 1 || nRow > rowCount_ || !DataArea) return {};
    return DataArea->GetCell(Value(nRow));
}

Value XbpColumn::HiliteRow(const Value& nRow, bool lHilite, bool lHiliteBorder, bool lPaint) {
    const int row = static_cast<int>(nRow.toNumber(0));
    if (row < 1 || row > rowCount_ || !DataArea) return Value(false);
    if (needsReread(row)) DrawRow(row, lPaint);
    return DataArea->HiliteCell(Value(row), Value(lHilite), Value(lHiliteBorder), Value(lPaint));
}

Value XbpColumn::Redraw() {
    if (DataArea && DataArea->alive()) DataArea->invalidateRect();
    return Value(self());
}

// The flags move with their rows; the rows scrolled in are to be read.
void XbpColumn::shiftFlags(int by) {
    const auto n = static_cast<long>(reread_.size());
    const long k = std::min<long>(std::labs(by), n);
    if (by > 0) {
        std::move(reread_.begin() + k, reread_.end(), reread_.begin());
        std::fill(reread_.end() - k, reread_.end(), 1);
    } else if (by < 0) {
        std::move_backward(reread_.begin(), reread_.end() - k, reread_.end());
        std::fill(reread_.begin(), reread_.begin() + k, 1);
    }
}

Value XbpColumn::ScrollUp(int nRows, bool lRedraw) {
    if (!DataArea) return Value(false);
    shiftFlags(nRows);
    return DataArea->ScrollUp(Value(nRows), Value(lRedraw));
}

Value XbpColumn::ScrollDown(int nRows, bool lRedraw) {
    if (!DataArea) return Value(false);
    shiftFlags(-nRows);
    return DataArea->ScrollDown(Value(nRows), Value(lRedraw));
}

KAD_REGISTER(XbpColumn, "XbpColumn") {
    c.parents<XbpStatic, DataRef>()
        .member("DataAreaLayout", &XbpColumn::DataAreaLayout, Vis::ReadOnly)
        .member("HeaderLayout", &XbpColumn::HeaderLayout, Vis::ReadOnly)
        .member("FooterLayout", &XbpColumn::FooterLayout, Vis::ReadOnly)
        .member("Heading", &XbpColumn::Heading, Vis::ReadOnly)
        .member("DataArea", &XbpColumn::DataArea, Vis::ReadOnly)
        .member("Footing", &XbpColumn::Footing, Vis::ReadOnly)
        .member("Type", &XbpColumn::Type)
        .member("Picture", &XbpColumn::Picture)
        .member("ColorBlock", &XbpColumn::ColorBlock)
        .member("AdjustHeight", &XbpColumn::AdjustHeight)
        .method("init", &XbpColumn::init)
        .method("create", [](XbpColumn& c, Args& a) { return c.create(a); })
        .method("configure", &XbpColumn::configure)
        .method("Destroy", &XbpColumn::Destroy)
        .method("SetSize", &XbpColumn::SetSize, defaults(XbpColumn::kRedraw))
        .method("RowCount", &XbpColumn::RowCount)
        .method("RefreshRows", &XbpColumn::RefreshRows)
        .method("DrawRow", &XbpColumn::DrawRow, defaults(XbpColumn::kRedraw))
        .method("GetRow", &XbpColumn::GetRow)
        .method("HiliteRow", &XbpColumn::HiliteRow, defaults(XbpColumn::kRedraw))
        .method("Redraw", &XbpColumn::Redraw)
        .method("ScrollUp", &XbpColumn::ScrollUp, defaults(XbpColumn::kRedraw))
        .method("ScrollDown", &XbpColumn::ScrollDown, defaults(XbpColumn::kRedraw));
}

}  // namespace kad
