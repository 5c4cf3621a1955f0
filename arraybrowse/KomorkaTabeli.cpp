// KomorkaTabeli: the key table, the placement and the write-back that every
// cell editor shares. The editor is reached through shared ownership while
// any of its methods runs: ending it releases the entry control only, so a
// callback that ends it (the browse opening the next editor) never pulls it
// from under the method that called the callback.
#include "arraybrowse/KomorkaTabeli.h"

#include "platform/gui/Colors.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

namespace komorka {

namespace {

// Ties a cell editor to the table it lies on, from its opening over a cell to the storing of its
// value. A key goes through klawisz to nawigacja, which moves the table's cursor and then runs the
// reselect callback; reselect ends the editor and tells the table that an item was marked. The end
// runs through destroy, where zapisz compares the value with the cell that xZwrot names and
// poZmianie and odswiez inform the table. The free functions keep no state, so editors built on
// other controls can use them with their own oTabela, aRowCol and xZwrot.
double num(const Value& v) { return v.toNumber(0); }

}  // namespace

Colour kolorTla() { return Colour{GraMakeRGBColor(250, 250, 150)}; }

// The column number is the second element of aRowCol. Anything but an array there, or a column
// that is not an object, gives nil, which prostokat tests before it asks for a rectangle.
Value obszarDanych(const Value& oTabela, const Value& aRowCol) {
    const Value column = aRowCol.isArray() ? send(oTabela, "getColumn", aRowCol.asArray()->get(2)) : Value();
    return column.isObject() ? get(column, "dataArea") : Value();
}

// The row comes from the table's rowPos at the moment of the call, not from the first element of
// aRowCol, so the cursor must already stand on the cell to be edited.
Value prostokat(const Value& oTabela, const Value& aRowCol) {
    const Value area = obszarDanych(oTabela, aRowCol);
    return area.isObject() ? send(area, "cellRect", get(oTabela, "rowPos")) : Value();
}

bool nawigacja(const Value& oTabela, int64_t k, bool upDown, const std::function<void()>& reselect) {
    const auto pos = [&] { return num(get(oTabela, "nPos")); };
    const auto rows = [&] { return num(get(oTabela, "rows")); };
    const auto col = [&] { return num(get(oTabela, "colPos")); };
    const auto cols = [&] { return num(get(oTabela, "colCount")); };
    // The count is worked out once, before the first move; zero or less moves nothing.
    const auto times = [&](const char* move, double n) {
        for (int i = 0; i < static_cast<int>(n); ++i) send(oTabela, move);
    };
    switch (k) {
        case key::Left:
            // Left in the first column wraps to the end of the row above: with 4 columns, column 1
            // of row 3 sends "up" once and "right" three times. In the very first cell nothing
            // moves and reselect is not run, so the editor stays open, yet the key still counts as
            // handled.
            if (col() > 1) {
                send(oTabela, "left");
                reselect();
            } else if (pos() > 1) {
                send(oTabela, "up");
                times("right", cols() - 1);
                reselect();
            }
            return true;
        case key::Right:
        case key::Enter:
            if (col() < cols()) {
                send(oTabela, "right");
                reselect();
            } else if (pos() < rows()) {
                send(oTabela, "down");
                times("left", cols() - 1);
                reselect();
            }
            return true;
        case key::Up:
        case key::Down:
            // Answering false hands the arrow back to the caller, which passes it to its own
            // control.
            if (!upDown) return false;
            if (k == key::Up ? pos() > 1 : pos() < rows()) {
                send(oTabela, k == key::Up ? "up" : "down");
                reselect();
            }
            return true;
        case key::PgDn:
            // The guard keeps the editor open on the last row, where paging on would end the edit
            // for no move.
            if (pos() < rows()) {
                send(oTabela, "pageDown");
                reselect();
            }
            return true;
        case key::PgUp:
            if (pos() > 1) {
                send(oTabela, "pageUp");
                reselect();
            }
            return true;
        default: return false;
    }
}

// A result of true means the cell was replaced, and the callers run the change callbacks only
// then. On a change `value` runs twice, otherwise at most once, so an override of pobierzDana has
// to give the same answer both times.
bool zapisz(const Value& oTabela, const Value& xZwrot, const std::function<Value()>& value,
            const std::function<bool(const Value&, const Value&)>& differs) {
    if (!xZwrot.isArray() || !oTabela.isObject()) return false;
    const Value rows = get(oTabela, "aArray");
    const double nRow = num(xZwrot.asArray()->get(1)), nIdx = num(xZwrot.asArray()->get(2));
    // Rows and elements count from 1. The range is tested on the doubles before the cast to an
    // unsigned index, so a negative number cannot wrap round, and a nil number reads as 0 and is
    // refused.
    if (!rows.isArray() || nRow < 1 || nRow > static_cast<double>(rows.asArray()->size())) return false;
    const Value row = rows.asArray()->get(static_cast<std::size_t>(nRow));
    if (!row.isArray() || nIdx < 1 || nIdx > static_cast<double>(row.asArray()->size())) return false;
    // A reference, so that the assignment below lands in the row's own element and not in a copy.
    Value& cell = row.asArray()->at(static_cast<std::size_t>(nIdx));
    if (!differs(cell, value())) return false;
    cell = value();
    return true;
}

void poZmianie(const Value& oTabela) {
    const Value update = get(oTabela, "upDate");
    if (update.isBlock()) Eval(update, oTabela);
}

void odswiez(const Value& oTabela) {
    // An object that is not an XbpPartHandler gives a null pointer here; it skips the life check
    // and is still sent refreshAll.
    auto part = oTabela.isObject() ? std::dynamic_pointer_cast<XbpPartHandler>(oTabela.asObject()) : nullptr;
    if (part && (!part->alive() || part->inDyingTree())) return;
    if (oTabela.isObject()) send(oTabela, "refreshAll");
}

bool rozne(const Value& cell, const Value& value) { return !(cell == value); }

}  // namespace komorka

Value KomorkaTabeli::init(Args& a) {
    oTabela = arg(a, 0);
    aRowCol = arg(a, 1);
    Args base{komorka::obszarDanych(oTabela, aRowCol)};
    XbpSLE::init(base);
    // The block is held by the editor itself. A shared pointer in it would make a cycle that keeps
    // the editor alive for good.
    std::weak_ptr<Object> weak = self();
    killInputFocusSlot = Value(makeBlock([weak](Args&) -> Value {
        if (auto me = weak.lock()) send(Value(me), "destroy");
        return {};
    }));
    return me();
}

Value KomorkaTabeli::create(Args& a) {
    const Value keep = me();
    Args none;
    // The base gets an empty argument list because the argument of this method is the help id.
    XbpSLE::create(none);
    const Value rect = komorka::prostokat(oTabela, aRowCol);
    if (!arg(a, 0).isNil()) helpLink = send(ClassObject("Pomoc"), "new", arg(a, 0));
    if (rect.isArray()) {
        const ArrayRef r = rect.asArray();
        const int x1 = static_cast<int>(r->get(1).toNumber(0)), y1 = static_cast<int>(r->get(2).toNumber(0));
        // The rectangle holds two corners, so the size is their difference: {10, 20, 110, 40}
        // gives position {10, 20} and size {100, 20}.
        setPosAndSize({x1, y1}, {static_cast<int>(r->get(3).toNumber(0)) - x1, static_cast<int>(r->get(4).toNumber(0)) - y1});
    }
    setColorBG(komorka::kolorTla());
    // Focus comes last, when the entry is placed and coloured; from here on losing it ends the
    // edit.
    FocusManager::setFocus(selfAs<XbpWindow>());
    return keep;
}

bool KomorkaTabeli::zmieniona(const Value& cell, const Value& value) { return komorka::rozne(cell, value); }

// Ends once: the loss of the focus while the control goes, or a second call,
// finds the edit already stored.
Value KomorkaTabeli::destroy() {
    const Value keep = me();
    if (ended_) return keep;
    // Set before the first call out, since upDate or bZmiana may lead back into destroy; set any
    // later, the write and the callbacks could run again.
    ended_ = true;
    const bool changed = komorka::zapisz(
        oTabela, xZwrot, [this] { return pobierzDana(); },
        [this](const Value& cell, const Value& value) { return zmieniona(cell, value); });
    if (changed) {
        komorka::poZmianie(oTabela);
        // The block receives the editor as its third argument, after two nils, while the entry
        // control has not yet been destroyed.
        if (bZmiana.isBlock()) Eval(bZmiana, Value(), Value(), keep);
    }
    komorka::odswiez(oTabela);
    // The control goes last because pobierzDana and zmieniona read their data from it.
    return XbpSLE::destroy();
}

void KomorkaTabeli::wlasnyKlawisz(const Value& key, const Value& mp2) {
    if (status() == 1) XbpSLE::keyboard(key, mp2);
}

// The local reference keeps the editor alive through the reselect callback, which ends it in the
// middle of the key's handling.
bool KomorkaTabeli::klawisz(const Value& nKey) {
    const Value keep = me();
    if (komorka::nawigacja(oTabela, static_cast<int64_t>(nKey.toNumber(0)), true, [this] { reselect(); })) return true;
    wlasnyKlawisz(nKey);
    return false;
}

void KomorkaTabeli::keyboard(const Value& key, const Value&) { klawisz(key); }

// Fixes the row of aArray and the element in it that the value goes back to. Until this is called
// xZwrot is no array and destroy writes nothing.
Value KomorkaTabeli::ustawZwrot(const Value& nRow, const Value& nIdx) {
    xZwrot = Value(makeArray({nRow, nIdx}));
    return me();
}

Value KomorkaTabeli::pobierzDana() { return getData(); }

// By now nawigacja has moved the cursor, but the value still goes to the old cell, because xZwrot
// was fixed beforehand. destroy must precede itemMarked, so that the table reacts to the mark with
// the value already stored.
Value KomorkaTabeli::reselect() {
    const Value keep = me();
    send(keep, "destroy");
    if (oTabela.isObject()) send(oTabela, "itemMarked");
    return keep;
}

KAD_REGISTER(KomorkaTabeli, "KomorkaTabeli") {
    using K = KomorkaTabeli;
    // "destroy" is sent by name from the focus block and from reselect, so the registered name has
    // to stay. The pobierzDana entry makes a virtual call and so reaches a subclass's override.
    c.parents<XbpSLE>()
        .member("aRowCol", &K::aRowCol, Vis::Hidden)
        .member("oTabela", &K::oTabela, Vis::Hidden)
        .member("xZwrot", &K::xZwrot, Vis::Hidden)
        .member("bZmiana", &K::bZmiana)
        .method("init", &K::init)
        .method("create", [](K& k, Args& a) { return k.create(a); })
        .method("destroy", [](K& k, Args&) { return k.destroy(); })
        .method("keyboard", [](K& k, Args& a) { return Value(k.klawisz(arg(a, 0))); })
        .method("ustawZwrot", &K::ustawZwrot)
        .method("pobierzDana", [](K& k, Args&) { return k.pobierzDana(); })
        .method("reselect", &K::reselect);
}

}  // namespace kad
