// PrzegladarkaEdytowalna: the editor's life and the rows kept around it.
// The hooks are reached by name, so a host's subclass of either kind answers.
#include "arraybrowse/PrzegladarkaEdytowalna.h"

#include <algorithm>

#include "platform/gui/XbpPartHandler.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

namespace {

std::size_t count(const Value& rows) { return rows.isArray() ? rows.asArray()->size() : 0; }

bool created(const Value& part) {
    auto p = part.isObject() ? std::dynamic_pointer_cast<XbpPartHandler>(part.asObject()) : nullptr;
    return p ? p->status() == 1 : part.isObject() && send(part, "status") == Value(1);
}

}  // namespace

Value PrzegladarkaEdytowalna::init(Args& a) {
    lZmiennaIloscWierszy = true;
    Przegladarka::init(a);
    CursorMode = 2;
    std::weak_ptr<Object> weak = self();
    upDate = Value(makeBlock([weak](Args&) -> Value {
        if (auto me = weak.lock()) send(Value(me), "update");
        return {};
    }));
    aArray = Value(makeArray({hook("pustyWiersz")}));
    return Value(self());
}

Value PrzegladarkaEdytowalna::hook(const char* name, const Value& a) {
    return a.isNil() ? sendFrom(staticClass(), Value(self()), name) : sendFrom(staticClass(), Value(self()), name, a);
}

Value PrzegladarkaEdytowalna::create(Args& a) {
    Przegladarka::create(a);
    RefreshAll();
    return {};
}

Value PrzegladarkaEdytowalna::otworz(const Value& given, const char* name) {
    const Value keep(self());
    const bool outer = !opening_;
    opening_ = true;
    Value aRowCol = given;
    if (!aRowCol.isArray()) aRowCol = Value(makeArray({Value(RowPos), Value(ColPos)}));
    if (created(oXbp)) {
        send(oXbp, "destroy");
        oXbp = Value();
    }
    if (aRowCol.asArray()->size() < 1) aRowCol.asArray()->add(Value());
    aRowCol.asArray()->at(1) = nPos;
    if (nPos.toNumber(0) <= static_cast<double>(count(aArray)))
        oXbp = hook(name, Value(makeArray({nPos, aRowCol.asArray()->get(2)})));
    if (outer) opening_ = false;
    return {};
}

Value PrzegladarkaEdytowalna::itemMarked(const Value& aRowCol) { return otworz(aRowCol, "edytuj"); }
Value PrzegladarkaEdytowalna::itemSelected(const Value& aRowCol) { return otworz(aRowCol, "edytujSelected"); }

Value PrzegladarkaEdytowalna::ItemMarked(const Value& mp1, const Value&) {
    send(Value(self()), "itemMarked", mp1);
    return Value(self());
}
Value PrzegladarkaEdytowalna::ItemSelected(const Value& mp1, const Value&) {
    send(Value(self()), "itemSelected", mp1);
    return Value(self());
}

// The focus that comes back to the browse while an editor goes (the focus
// moves on from a dying control) is no request for a new editor: the one the
// browse opens meanwhile holds the focus by the time it arrives.
void PrzegladarkaEdytowalna::setInputFocus(const Value& mp1, const Value& mp2) {
    Przegladarka::setInputFocus(mp1, mp2);
    if (opening_ || !hasInputFocus()) return;
    send(Value(self()), "itemMarked");
}

// The row the cursor is going to (a move waits for the repaint) is found
// again after the rows went, so the next editor opens where the user went.
Value PrzegladarkaEdytowalna::update() {
    Value target;
    if (lZmiennaIloscWierszy) {
        if (!aArray.isArray()) aArray = Value(makeArray());
        const ArrayRef rows = aArray.asArray();
        // A list emptied from outside gets its empty row back.
        if (rows->empty() || !(rows->get(rows->size()).isArray() && rows->get(rows->size()).asArray()->get(1).isEmpty()))
            rows->add(hook("pustyWiersz"));
        const double pos = nPos.toNumber(0);
        const double going = std::clamp(pos + nToSkip, 1.0, static_cast<double>(rows->size()));
        target = rows->get(static_cast<std::size_t>(going));
        int above = 0;
        for (std::size_t i = rows->size() - 1; i >= 1; --i) {
            if (hook("pelnyWiersz", Value(static_cast<double>(i))).toLogical(false)) continue;
            rows->items().erase(rows->items().begin() + static_cast<std::ptrdiff_t>(i - 1));
            if (static_cast<double>(i) < pos) ++above;
        }
        if (above > 0) {
            // The rows above the cursor went: the grid's cursor row and the
            // row it reads from move up with the cursor's row.
            nPos = Value(pos - above);
            RowPos = std::max(1, RowPos - above);
            nCurrentRow = std::max(1, nCurrentRow - above);
        } else {
            target = Value();
        }
    }
    // An editor that ends while the window closes leaves a browse on its way out.
    if (!alive() || inDyingTree()) return {};
    RefreshAll();
    if (!target.isArray()) return {};
    const auto& items = aArray.asArray()->items();
    const auto at = std::find_if(items.begin(), items.end(), [&](const Value& r) { return r == target; });
    const double k = at == items.end() ? 0 : static_cast<double>(at - items.begin() + 1);
    const double now = nPos.toNumber(0);
    if (k == 0 || k == now) return {};
    if (k > now) Down(static_cast<int>(k - now));
    else Up(static_cast<int>(now - k));
    RefreshAll();
    return {};
}

// The editor names its browse and the browse its editor: the browse lets go
// when it goes, so both are freed.
void PrzegladarkaEdytowalna::onDestroy() {
    Przegladarka::onDestroy();
    oXbp = Value();
}

Value PrzegladarkaEdytowalna::edytujSelected(const Value&) { return {}; }
Value PrzegladarkaEdytowalna::edytuj(const Value&) { return {}; }
Value PrzegladarkaEdytowalna::pustyWiersz() { return Value(makeArray({Value()})); }
Value PrzegladarkaEdytowalna::pelnyWiersz(const Value&) { return Value(true); }

Value PrzegladarkaEdytowalna::ustawObjekty(const Value& aObjekty) {
    const ArrayRef rows = makeArray();
    if (aObjekty.isArray())
        for (const Value& o : aObjekty.asArray()->items()) rows->add(send(o, "array"));
    aArray = Value(rows);
    if (rows->empty() && lZmiennaIloscWierszy) rows->add(hook("pustyWiersz"));
    send(Value(self()), "update");
    return {};
}

Value PrzegladarkaEdytowalna::pobierzObjekty(const Value& oKlasa) {
    const ArrayRef result = makeArray();
    const Value rows = aArray;
    for (std::size_t i = 1; i <= count(rows); ++i)
        if (hook("pelnyWiersz", Value(static_cast<double>(i))).toLogical(false))
            result->add(send(oKlasa, "new", rows.asArray()->get(i)));
    return Value(result);
}

KAD_REGISTER(PrzegladarkaEdytowalna, "PrzegladarkaEdytowalna") {
    using P = PrzegladarkaEdytowalna;
    c.parents<Przegladarka>()
        .member("oXbp", &P::oXbp, Vis::Hidden)
        .member("lZmiennaIloscWierszy", &P::lZmiennaIloscWierszy, Vis::Protected)
        .method("init", &P::init)
        .method("create", [](P& p, Args& a) { return p.create(a); })
        .method("itemMarked", [](P& p, Args& a) { return p.itemMarked(arg(a, 0)); })
        .method("itemSelected", [](P& p, Args& a) { return p.itemSelected(arg(a, 0)); })
        .method("setInputFocus", [](P& p, Args& a) {
            p.setInputFocus(arg(a, 0), arg(a, 1));
            return Value();
        })
        .method("update", [](P& p, Args&) { return p.update(); })
        .method("edytujSelected", [](P& p, Args& a) { return p.edytujSelected(arg(a, 0)); })
        .method("edytuj", [](P& p, Args& a) { return p.edytuj(arg(a, 0)); })
        .method("pustyWiersz", [](P& p, Args&) { return p.pustyWiersz(); })
        .method("pelnyWiersz", [](P& p, Args& a) { return p.pelnyWiersz(arg(a, 0)); })
        .method("ustawObjekty", &P::ustawObjekty)
        .method("pobierzObjekty", &P::pobierzObjekty);
}

}  // namespace kad
