// KomorkaZaznaczenia: the box is centred as a square of its own height, and
// half pixels go down.
#include "arraybrowse/KomorkaZaznaczenia.h"

#include <cctype>
#include <cmath>

#include "arraybrowse/KomorkaTabeli.h"
#include "platform/gui/FocusManager.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

// Edits a cell with a check box and follows the same course as the entry-based editors: placed on
// create, ended by navigation, focus loss or the user's own click, and stored on destroy. The
// class derives from the check box and not from KomorkaTabeli, so it keeps its own oTabela,
// aRowCol, xZwrot and ended_ and calls the shared functions with them. ustawZwrot has to name the
// target cell before the editor ends, or nothing is stored.
Value KomorkaZaznaczenia::init(Args& a) {
    aRowCol = arg(a, 1);
    oTabela = arg(a, 0);
    Args base{komorka::obszarDanych(oTabela, aRowCol)};
    XbpCheckBox::init(base);
    tabStop = true;
    autoSize = true;
    // Held weakly because the block lives in the editor's own slot and would otherwise keep it
    // alive.
    std::weak_ptr<Object> weak = self();
    killInputFocusSlot = Value(makeBlock([weak](Args&) -> Value {
        if (auto me = weak.lock()) send(Value(me), "destroy");
        return {};
    }));
    return me();
}

Value KomorkaZaznaczenia::create(Args& a) {
    const Value keep = me();
    Args none;
    XbpCheckBox::create(none);
    const Value rect = komorka::prostokat(oTabela, aRowCol);
    if (!arg(a, 0).isNil()) helpLink = send(ClassObject("Pomoc"), "new", arg(a, 0));
    if (rect.isArray()) {
        const ArrayRef r = rect.asArray();
        const double x1 = r->get(1).toNumber(0), y1 = r->get(2).toNumber(0);
        const double w = r->get(3).toNumber(0) - x1, h = r->get(4).toNumber(0) - y1;
        // The height is read after the base's create, and the one figure serves for both
        // directions.
        const double box = static_cast<double>(size().h);
        // A cell {0, 0, 50, 21} with a box 16 high gives offsets 17 and 2, the latter from 2.5. In
        // a cell only 13 high the offset is -1.5, which floor takes to -2, where a plain cast
        // would give -1.
        setPos({static_cast<int>(x1 + std::floor((w - box) / 2)), static_cast<int>(y1 + std::floor((h - box) / 2))});
    }
    setColorBG(komorka::kolorTla());
    FocusManager::setFocus(selfAs<XbpWindow>());
    return keep;
}

void KomorkaZaznaczenia::keyboard(const Value& key, const Value& mp2) {
    const Value keep = me();
    const double n = key.toNumber(0);
    // Codes outside 1 to 254 become a space, so they match neither letter. Cast to eight bits
    // unchecked, code 372 would turn into 116, the letter t.
    const char ch = n > 0 && n < 255 ? static_cast<char>(static_cast<unsigned char>(n)) : ' ';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower == 't') {
        // The letter sets the box and skips the navigation table; the write to the row is left to
        // destroy.
        ustawDana(Value(true));
        return;
    }
    if (lower == 'n') {
        ustawDana(Value(false));
        return;
    }
    if (komorka::nawigacja(oTabela, static_cast<int64_t>(n), true, [this] { reselect(); })) return;
    // Reached only by keys the navigation refused; the status test keeps them from a control that
    // is gone.
    if (status() == 1) XbpCheckBox::keyboard(key, mp2);
}

Value KomorkaZaznaczenia::pobierzDana() const { return Value(getData()); }

Value KomorkaZaznaczenia::ustawDana(const Value& lWartosc) { return setData(lWartosc); }

Value KomorkaZaznaczenia::destroy() {
    const Value keep = me();
    if (ended_) return keep;
    ended_ = true;
    // There is no test for an edit by the user, unlike in the text editor: whatever differs from
    // the cell is written, so a nil cell is replaced as soon as the box answers something else.
    const bool changed = komorka::zapisz(oTabela, xZwrot, [this] { return pobierzDana(); }, komorka::rozne);
    if (changed) komorka::poZmianie(oTabela);
    komorka::odswiez(oTabela);
    // Comes after the write because pobierzDana asks the box for its state.
    return XbpCheckBox::destroy();
}

Value KomorkaZaznaczenia::ustawZwrot(const Value& nRow, const Value& nIdx) {
    xZwrot = Value(makeArray({nRow, nIdx}));
    return me();
}

// Storing comes before the mark, so that the table's reaction to itemMarked finds the new value in
// the row. The local reference carries the editor past its own end.
Value KomorkaZaznaczenia::reselect() {
    const Value keep = me();
    send(keep, "destroy");
    if (oTabela.isObject()) send(oTabela, "itemMarked");
    return keep;
}

// The user's own change ends the edit; the box's slot is not run.
void KomorkaZaznaczenia::selected(const Value&, const Value&) { reselect(); }

KAD_REGISTER(KomorkaZaznaczenia, "KomorkaZaznaczenia") {
    using K = KomorkaZaznaczenia;
    // The members hold the link to the table. "destroy" must stay registered under this name,
    // since the focus block and reselect both send it.
    c.parents<XbpCheckBox>()
        .member("aRowCol", &K::aRowCol, Vis::Hidden)
        .member("oTabela", &K::oTabela, Vis::Hidden)
        .member("xZwrot", &K::xZwrot, Vis::Hidden)
        .method("init", &K::init)
        .method("create", [](K& k, Args& a) { return k.create(a); })
        .method("Keyboard", [](K& k, Args& a) {
            k.keyboard(arg(a, 0), arg(a, 1));
            return Value();
        })
        .access("PobierzDana", [](K& k, Args&) { return k.pobierzDana(); })
        .assign("UstawDana", [](K& k, Args& a) { return k.ustawDana(arg(a, 0)); })
        .method("destroy", [](K& k, Args&) { return k.destroy(); })
        .method("ustawZwrot", &K::ustawZwrot)
        .method("reselect", &K::reselect)
        .method("selected", [](K& k, Args& a) {
            k.selected(arg(a, 0));
            return Value(k.self());
        });
}

}  // namespace kad
