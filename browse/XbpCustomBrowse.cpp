// XbpCustomBrowse: navigation over the browse's work area, row colours, the
// per-column arrays and the table engine's change notifications.
#include "browse/XbpCustomBrowse.h"

#include <algorithm>

#include "platform/gui/AppEvents.h"
#include "platform/gui/Colors.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"

namespace kad {

namespace {

constexpr int kClosed = 1;
const Value kBadCharacters(static_cast<double>(GraMakeRGBColor(217, 83, 79)));

bool option(const char* name) {
    const Value opcje = Publics::get("Opcje");
    return opcje.isObject() && get(opcje, name).toLogical(false);
}

Value colourPair(const Value& fg, const Value& bg) { return Value(makeArray({fg, bg})); }

int selectedArea() { return static_cast<int>(callFunction("Select").toNumber(0)); }

}  // namespace

void XbpCustomBrowse::selectWorkSpace() const { callFunction("DbSelectArea", WorkSpace); }

Value XbpCustomBrowse::init(Args& a) {
    XbpBrowseScalable::init(a);
    UseColors = !option("tabelaBezKoloru");
    HasWorkSpace = true;
    nIndeks = 0;
    aIndeks = makeArray();
    colType = makeArray();
    lFiltering = false;
    aNaglowek = makeArray();
    aOryginalnaSzerokosc = makeArray();
    aKolumnaSumowana = makeArray();
    aKolumnaSumowanaNazwa = makeArray();
    aKolumnaWyliczeniowa = makeArray();
    oFooterButton = Value();
    isRegistered = false;
    lScanOnEnterOnly = false;
    lLastColumnAdded = false;
    lNotifyEnabled = true;
    if (nPos.isNil()) nPos = Value(1);

    // Each block selects the work area as WorkSpace names it when the block
    // runs, so a concrete browse may set it after init.
    std::weak_ptr<Object> weak = self();
    auto block = [weak](auto body) {
        return Value(makeBlock([weak, body](Args& b) -> Value {
            auto me = std::dynamic_pointer_cast<XbpCustomBrowse>(weak.lock());
            if (!me) return {};
            me->selectWorkSpace();
            return body(*me, b);
        }));
    };
    SkipBlock = block([](XbpCustomBrowse& me, Args& b) { return Value(me.skipBlockIt(static_cast<int>(arg(b, 0).toNumber(0)))); });
    GoTopBlock = block([](XbpCustomBrowse&, Args&) { return callFunction("DbGoTop"); });
    GoBottomBlock = block([](XbpCustomBrowse&, Args&) { return callFunction("DbGoBottom"); });
    PhyPosBlock = block([](XbpCustomBrowse&, Args&) { return callFunction("RecNo"); });
    PosBlock = block([](XbpCustomBrowse&, Args&) { return callFunction("SafeOrdKeyNo"); });
    GoPosBlock = block([](XbpCustomBrowse&, Args& b) {
        return callFunction("DbSkipper", Value(arg(b, 0).toNumber(0) - callFunction("SafeOrdKeyNo").toNumber(0)));
    });
    LastPosBlock = block([](XbpCustomBrowse&, Args&) { return callFunction("LastRec"); });
    FirstPosBlock = Value(makeBlock([](Args&) { return Value(1); }));
    return {};
}

int XbpCustomBrowse::skipBlockIt(int n) {
    selectWorkSpace();
    const Value before = callFunction("RecNo");
    const int moved = static_cast<int>(callFunction("DbSkipper", Value(n)).toNumber(0));
    const Value after = callFunction("RecNo");
    if (n < 0 && moved > n) callFunction("DbGoTop");
    if (n > 0 && moved < n) callFunction("DbGoBottom");
    if (moved == 0 && !(after == before)) {
        callFunction("DbGoto", before);
        callFunction("DbSkip", Value(0));
        // Kept as the browse always did: nothing handles this event.
        PostAppEvent(kRestabilise, Value(), Value(), Value(self()), true);
    }
    return moved;
}

// Rows -------------------------------------------------------------------------

Value XbpCustomBrowse::stripes() {
    std::weak_ptr<Object> weak = self();
    return Value(makeBlock([weak](Args&) -> Value {
        auto me = std::dynamic_pointer_cast<XbpCustomBrowse>(weak.lock());
        if (!me) return {};
        const double pos = me->HasWorkSpace ? callFunction("SafeOrdKeyNo").toNumber(0) : me->nPos.toNumber(1);
        const bool odd = static_cast<long long>(pos) % 2 != 0;
        return colourPair(Value(), Value(odd ? 0.0 : kStripe));
    }));
}

Value XbpCustomBrowse::colorBlock() { return bColorBlock.isBlock() ? bColorBlock : stripes(); }

void XbpCustomBrowse::setColorBlock(const Value& block) {
    if (block.isBlock()) bColorBlock = block;
}

RowColourBlock& RowColourBlock::operator=(const RowColourBlock& given) {
    if (browse) browse->setColorBlock(given.assigned);
    return *this;
}

Value ValueTraits<RowColourBlock>::to(const RowColourBlock& r) { return r.browse ? r.browse->colorBlock() : Value(); }

Value XbpCustomBrowse::DrawRow(int nRow, bool lRedraw) {
    const Value me(self());
    Value rowColours;
    if (UseColors) {
        const Value block = send(me, "ColorBlock");
        if (block.isBlock()) rowColours = Eval(block, Value(), me, Value(nRow));
    }
    const bool testCharacters = HasWorkSpace && option("wyszukujNieprawidloweZnaki");
    for (const Value& col : aColumns->items()) {
        const Value own = get(col, "ColorBlock");
        Value colours = own.isBlock() ? Eval(own, Value(), me, Value(nRow)) : rowColours;
        if (testCharacters && !callFunction("IsUtfFriendly").toLogical(true))
            colours = colourPair(Value(), kBadCharacters);
        send(col, "DrawRow", Value(nRow), Value(lRedraw), colours);
    }
    return me;
}

Value XbpCustomBrowse::GetData() {
    const int before = selectedArea();
    if (HasWorkSpace) selectWorkSpace();
    const Value v = XbpBrowse::GetData();
    if (HasWorkSpace) callFunction("DbSelectArea", Value(before));
    return v;
}

Value XbpCustomBrowse::indeks() const {
    if (nIndeks < 1 || nIndeks > static_cast<int>(aIndeks->size())) return {};
    return aIndeks->get(static_cast<std::size_t>(nIndeks));
}

// Columns ----------------------------------------------------------------------

Value XbpCustomBrowse::addColumn(Args& a) {
    const Value col = XbpBrowse::AddColumn(a);
    attachDrag(col);
    return col;
}

Value XbpCustomBrowse::insColumn(Args& a) {
    const Value col = XbpBrowse::InsColumn(a);
    attachDrag(col);
    return col;
}

// Notifications ------------------------------------------------------------------

void XbpCustomBrowse::registerWorkArea(int area) {
    if (std::find(registeredAreas_.begin(), registeredAreas_.end(), area) != registeredAreas_.end()) return;
    const int before = selectedArea();
    callFunction("DbSelectArea", Value(area));
    callFunction("DbRegisterClient", Value(self()));
    callFunction("DbSelectArea", Value(before));
    registeredAreas_.push_back(area);
}

Value XbpCustomBrowse::notify(const Value& nEvent, const Value& nMessage) {
    if (!(nEvent == Value(static_cast<double>(kChangeEvent)))) return {};
    const int msg = static_cast<int>(nMessage.toNumber(0));
    const Value me(self());
    const bool changed = msg == 5 || msg == 6 || msg == 7;
    if (lNotifyEnabled && changed && oFooterButton.isObject() && ColCount > 0 &&
        send(send(me, "getColumn", Value(1)), "hasFooting").toLogical(false)) {
        send(me, "sumToFooter");
        for (int i = 1; i <= ColCount; ++i) {
            const auto n = static_cast<std::size_t>(i);
            if (!aKolumnaSumowana->get(n).toLogical(false) && aKolumnaWyliczeniowa->get(n).isEmpty()) continue;
            const Value col = send(me, "getColumn", Value(i));
            const Value footing = get(col, "Footing");
            send(footing, "SetCell", Value(1), get(col, "FooterLayout").asArray()->get(7));
            send(footing, "invalidateRect");
        }
    }
    if (msg == kClosed) {
        // Kept as the browse always did: isRegistered stays true.
        callFunction("DbDeregisterClient", me);
        std::erase(registeredAreas_, selectedArea());
    }
    return {};
}

Value XbpCustomBrowse::notifyEnabled(const Value& lEnabled) {
    if (lEnabled.isLogical() && lEnabled.asLogical() != lNotifyEnabled) {
        lNotifyEnabled = lEnabled.asLogical();
        if (lNotifyEnabled) notify(Value(static_cast<double>(kChangeEvent)), Value(5));
    }
    return Value(lNotifyEnabled);
}

Value XbpCustomBrowse::footerChanged() {
    notify(Value(static_cast<double>(kChangeEvent)), Value(5));
    return {};
}

// A destroyed browse hears nothing more: every registration it made ends here.
void XbpCustomBrowse::onDestroy() {
    send(Value(self()), "zniszczOknoWyszukiwania", Value(false));
    const int before = selectedArea();
    for (int area : registeredAreas_) {
        callFunction("DbSelectArea", Value(area));
        if (callFunction("Used").toLogical(false)) callFunction("DbDeregisterClient", Value(self()));
    }
    registeredAreas_.clear();
    callFunction("DbSelectArea", Value(before));
    XbpBrowseScalable::onDestroy();
}

// Hooks --------------------------------------------------------------------------

Value XbpCustomBrowse::szukaj(Args&) { return {}; }
Value XbpCustomBrowse::zniszczOknoWyszukiwania(const Value&) { return {}; }
Value XbpCustomBrowse::toggleFooter() { return Value(self()); }
Value XbpCustomBrowse::sumToFooter() { return {}; }
Value XbpCustomBrowse::kolumnaSumowana(Args&) { return {}; }
Value XbpCustomBrowse::attachDrag(const Value&) { return Value(self()); }
Value XbpCustomBrowse::headerLbDown(Args&) { return {}; }
Value XbpCustomBrowse::iterateRows(const Value&) { return {}; }
Value XbpCustomBrowse::scan() { return {}; }
Value XbpCustomBrowse::IsPaging() { return Value(false); }

KAD_REGISTER(XbpCustomBrowse, "XbpCustomBrowse") {
    using B = XbpCustomBrowse;
    c.parents<XbpBrowseScalable>()
        .member("oFooterButton", &B::oFooterButton, Vis::Hidden)
        .member("lNotifyEnabled", &B::lNotifyEnabled, Vis::Hidden)
        .member("bColorBlock", &B::bColorBlock)
        .member("isRegistered", &B::isRegistered)
        .member("lLastColumnAdded", &B::lLastColumnAdded, Vis::Protected)
        .member("aPoczatkowaKolejnosc", &B::aPoczatkowaKolejnosc)
        .member("aOryginalnaSzerokosc", &B::aOryginalnaSzerokosc)
        .member("aNaglowek", &B::aNaglowek, Vis::ReadOnly)
        .member("aKolumnaSumowana", &B::aKolumnaSumowana)
        .member("aKolumnaSumowanaNazwa", &B::aKolumnaSumowanaNazwa)
        .member("aKolumnaWyliczeniowa", &B::aKolumnaWyliczeniowa)
        .member("UseColors", &B::UseColors)
        .member("HasWorkSpace", &B::HasWorkSpace)
        .member("nPos", &B::nPos)
        .member("WorkSpace", &B::WorkSpace)
        .member("nIndeks", &B::nIndeks)
        .member("aIndeks", &B::aIndeks)
        .member("colType", &B::colType)
        .member("oknoWyszukiwania", &B::oknoWyszukiwaniaValue, Vis::Protected)
        .member("szukaj", &B::szukajValue, Vis::Protected)
        .member("cScan", &B::cScan)
        .member("lScanOnEnterOnly", &B::lScanOnEnterOnly)
        .member("lFiltering", &B::lFiltering)
        .member("oThread", &B::oThread, Vis::Hidden)
        .method("attachDrag", &B::attachDrag, Vis::Hidden)
        .member("ColorBlock", &B::ColorBlockSlot)
        .method("init", &B::init)
        .method("addColumn", &B::addColumn)
        .method("insColumn", &B::insColumn)
        .method("drawRow", &B::DrawRow, defaults(true))
        .method("toggleFooter", &B::toggleFooter)
        .method("GetData", &B::GetData)
        .method("skipBlockIt", &B::skipBlockIt)
        .method("headerLbDown", &B::headerLbDown)
        .method("iterateRows", &B::iterateRows)
        .access("indeks", [](B& b, Args&) { return b.indeks(); })
        .method("zniszczOknoWyszukiwania", &B::zniszczOknoWyszukiwania)
        .access("WTrakcieWyszukiwania", [](B& b, Args&) { return Value(b.oknoWyszukiwaniaValue.isObject()); })
        .method("scan", &B::scan)
        .method("sumToFooter", &B::sumToFooter)
        .method("szukaj", &B::szukaj)
        .method("IsPaging", &B::IsPaging)
        .method("kolumnaSumowana", &B::kolumnaSumowana)
        .method("notify", &B::notify)
        .method("notifyEnabled", &B::notifyEnabled)
        .method("footerChanged", &B::footerChanged);
}

}  // namespace kad
