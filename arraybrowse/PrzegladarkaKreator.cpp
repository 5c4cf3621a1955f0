// The wizard grid: a cell cursor over a fixed number of rows, one editor at a
// time over the marked cell (closed, which writes its value back, before the
// next is asked for), and the row array as the grid's value.
#include "arraybrowse/PrzegladarkaKreator.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdArray.h"

namespace kad {

namespace {

// Any status other than 1 counts as gone, and a nil control is ruled out before anything is sent
// to it.
bool exists(const Value& control) { return control.isObject() && send(control, "status").toNumber(0) == 1; }

}  // namespace

Value PrzegladarkaKreator::init(Args& a) {
    Args base{arg(a, 0), arg(a, 1), arg(a, 2)};
    Przegladarka::init(base);
    CursorMode = 2;
    // One row from the start, so ustawDana keeps a single row until ustawIlosc sets another
    // number.
    aArray = Value(makeArray({pustyWiersz()}));
    return Value(self());
}

Value PrzegladarkaKreator::pustyWiersz() { return Value(makeArray({Value("")})); }

bool PrzegladarkaKreator::StworzKomorke(const Value&) { return false; }

std::size_t PrzegladarkaKreator::count() const { return aArray.isArray() ? aArray.asArray()->size() : 0; }

// Builds new empty rows, so what was entered before is dropped. Zero or a negative number leaves
// no rows, and 2.5 gives two.
void PrzegladarkaKreator::ustawIlosc(const Value& nIlosc) {
    const ArrayRef rows = makeArray();
    for (double i = 1; i <= nIlosc.toNumber(0); ++i) rows->add(pustyWiersz());
    aArray = Value(rows);
    RefreshAll();
}

// Fits the data to the present number of rows: with 3 rows, 5 given keep the first 3, and 1 given
// is followed by 2 empty ones. The clone keeps the cutting and padding out of the caller's array.
Value PrzegladarkaKreator::ustawDana(const Value& aDane) {
    const std::size_t n = count();
    const ArrayRef rows = aDane.isArray() ? AClone(aDane.asArray()) : makeArray();
    if (rows->size() > n) rows->items().resize(n);
    while (rows->size() < n) rows->add(pustyWiersz());
    aArray = Value(rows);
    return Value(self());
}

// The grid's own array, not a clone: a change made to it is a change in the grid.
Value PrzegladarkaKreator::pobierzDana() { return aArray; }

// False only when the hook refuses an existing row; beyond the last row the hook isn't asked and
// the result stays true.
bool PrzegladarkaKreator::marked(const Value& given) {
    const Value me(self());
    bool result = true;
    const Value aRowCol =
        given.isArray() ? given : Value(makeArray({Value(static_cast<double>(RowPos)), Value(static_cast<double>(ColPos))}));
    if (exists(oXbp)) send(oXbp, "destroy");
    // Emptied before the hook runs, so the check further down finds only an editor made for this
    // cell.
    oXbp = Value();
    // The caller's own array learns the row of the array.
    if (aRowCol.asArray()->empty()) aRowCol.asArray()->add(nPos);
    // With the list scrolled by 10, {3, 2} from the screen becomes {13, 2}.
    aRowCol.asArray()->at(1) = nPos;
    if (nPos.toNumber(0) <= static_cast<double>(count()) && !StworzKomorke(aRowCol)) {
        RefreshAll();
        result = false;
    }
    if (exists(oXbp)) {
        // The grid repaints first, then the editor lying over it.
        RefreshAll();
        send(oXbp, "invalidateRect");
    }
    return result;
}

Value PrzegladarkaKreator::ItemMarked(const Value& aRowCol, const Value&) { return Value(marked(aRowCol)); }

Value PrzegladarkaKreator::ItemSelected(const Value&, const Value&) { return {}; }

void PrzegladarkaKreator::setInputFocus(const Value& mp1, const Value& mp2) {
    Przegladarka::setInputFocus(mp1, mp2);
    // Nil makes marked build the cell from RowPos and ColPos.
    marked(Value());
}

KAD_REGISTER(PrzegladarkaKreator, "PrzegladarkaKreator") {
    using P = PrzegladarkaKreator;
    c.parents<Przegladarka>()
        .member("oXbp", &P::oXbp)
        .method("init", &P::init)
        .method("StworzKomorke", &P::StworzKomorke)
        .method("itemMarked", [](P& p, Args& a) { return p.ItemMarked(arg(a, 0), arg(a, 1)); })
        .method("itemSelected", [](P& p, Args& a) { return p.ItemSelected(arg(a, 0), arg(a, 1)); })
        .method("setInputFocus", [](P& p, Args& a) {
            p.setInputFocus(arg(a, 0), arg(a, 1));
            return Value(p.self());
        })
        .method("ustawIlosc", &P::ustawIlosc)
        .method("ustawDana", &P::ustawDana)
        .method("pobierzDana", &P::pobierzDana)
        .method("pustyWiersz", &P::pustyWiersz);
}

}  // namespace kad
