// XbpCustomColumn: construction with the shared font, and the row drawing with
// the browse's colours.
#include "browse/XbpCustomColumn.h"

#include <mutex>
#include <utility>

#include "platform/table/SelectedArea.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"

namespace kad {

namespace {

constexpr double kFrozenGrey = 15;
constexpr double kStripe = 32890569;  // RGB 201, 222, 245

Value colourPair(const Value& fg, const Value& bg) { return Value(makeArray({fg, bg})); }

}  // namespace

// Kept as it always was: true for the odd positions 1, 3, 5..., and the
// stripes rely on exactly that (true: plain background, false: the stripe).
// An unused area has no key number, so it answers true as no number does.
bool ISORDKEYNOEVEN() {
    WorkArea* area = areas::all().selected();
    return !area || area->orderKeyNo() % 2 != 0;
}

Value XbpCustomColumn::oFont() {
    std::lock_guard lk(staticClass().classVarLock());
    return staticClass().classVar("oFont");
}

Value XbpCustomColumn::init(Args& a) {
    Frozen = false;
    if (oFont().isNil()) {
        Value family;
        if (IsMemVar("Opcje")) {
            const Value font = send(Publics::get("Opcje"), "font");
            if (font.isObject()) {
                const Value name = get(font, "familyName");
                if (!name.isEmpty()) family = name;
            }
        }
        const Value made = Czcionka::stworz(family, DpiScale::Scale(Value(16)));
        std::lock_guard lk(staticClass().classVarLock());
        staticClass().classVar("oFont") = made;
    }
    if (DpiScale::useSystemSettings()) {
        XbpColumnScalable::init(a);
    } else {
        XbpColumn::init(a);
        nScale = 1;
    }
    if (const Value f = oFont(); f.isObject()) setFont(f);
    return {};
}

bool XbpCustomColumn::DrawRow(int nRow, bool lRedraw) { return DrawRow(nRow, lRedraw, Value()); }

bool XbpCustomColumn::DrawRow(int nRow, bool, const Value& given) {
    if (nRow > RowCount() || nRow < 1 || !DataArea) return false;
    if (!lOwnerIsXbpCustomBrowse) {
        const Value browse = owner();
        lOwnerIsXbpCustomBrowse = browse.isObject() && isDerivedFrom(browse, Value("XbpCustomBrowse"));
    }
    const auto row = static_cast<std::size_t>(nRow);
    const Value nil;
    const Value* held = DataArea->cellValue(nRow);
    if (keepsHeldRow(nRow, held ? *held : nil)) return true;
    Value xNew = readDataLink();
    // The held value is compared where it lies, not copied: looked up again
    // after the data link ran, as that may have changed the group.
    held = DataArea->cellValue(nRow);
    const Value& xOld = held ? *held : nil;
    bool result = true;
    // Values of two types are never compared: a data link may change what it answers.
    const bool otherType = xOld.typeLetter() != xNew.typeLetter();
    if (Type == Value(4)) {
        if (xOld.isEmpty() || xNew.isEmpty() || otherType || !exactEquals(xOld, xNew)) result = storeCell(nRow, xNew);
    } else if (xOld.isNil() || Type == Value(5) || Type == Value(6) || otherType || !plainEquals(xOld, xNew)) {
        if (xNew.isNil())
            send(ClassObject("Diagnostyka"), "trace",
                 Value("XbpCustomColumn:SetCell with null xCaption -> That could generate Exception"));
        else
            result = storeCell(nRow, xNew);
        Invalid->at(row) = Value(nRow);
    }
    Value colours = given;
    // Kept as it always was: Frozen is never cleared, and a frozen column is
    // grey whatever the browse passed, the invalid-character red included.
    if (Frozen) colours = colourPair(Value(), Value(kFrozenGrey));
    // The owner is looked up only when the browse gave no colours: a row
    // drawn by its browse comes with them.
    const Value browse = colours.isNil() && *lOwnerIsXbpCustomBrowse ? owner() : Value();
    if (browse.isObject() && get(browse, "UseColors").toLogical(false)) {
        const Value block = get(browse, "ColorBlock");
        if (block.isBlock()) colours = Eval(block, Value(), browse, Value(nRow));
        if (colours.isNil()) {
            const bool plain = get(browse, "HasWorkSpace").toLogical(true)
                                   ? ISORDKEYNOEVEN()
                                   : static_cast<long long>(get(browse, "nPos").toNumber(1)) % 2 != 0;
            colours = colourPair(Value(), Value(plain ? 0.0 : kStripe));
        }
    }
    // Kept as it always was: no HasCellColor bookkeeping; a cell keeps its
    // colours until a later pair replaces them.
    if (colours.isArray()) {
        DataArea->SetCellColor(Value(nRow), colours.asArray()->get(1), colours.asArray()->get(2), Value(false));
        Invalid->at(row) = Value(nRow);
    }
    EditBufferValue = std::move(xNew);
    return result;
}

KAD_REGISTER(XbpCustomColumn, "XbpCustomColumn") {
    using C = XbpCustomColumn;
    c.parents<XbpColumnScalable>()
        .computed(
            "lOwnerIsXbpCustomBrowse",
            [](C& col) { return col.lOwnerIsXbpCustomBrowse ? Value(*col.lOwnerIsXbpCustomBrowse) : Value(); },
            Vis::Hidden)
        .classVar("oFont", Value(), ClassVarScope::Shared, Vis::Exported)
        .member("Frozen", &C::Frozen)
        .method("Init", &C::init)
        .initClass([](const ClassInfo&) {})
        .method("DrawRow", [](C& col, Args& a) {
            return Value(col.DrawRow(static_cast<int>(arg(a, 0).toNumber(0)), arg(a, 1).toLogical(true), arg(a, 2)));
        });
}

}  // namespace kad

KAD_FUNCTION(ISORDKEYNOEVEN) { return kad::Value(kad::ISORDKEYNOEVEN()); }
