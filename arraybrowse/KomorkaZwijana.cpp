// KomorkaZwijana: the drop-down's protocol with the browse. The list box is
// the plain one, so the cell's rectangle is used unscaled.
#include "arraybrowse/KomorkaZwijana.h"

#include <string>

#include "arraybrowse/KomorkaTabeli.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpSLE.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

namespace {

// Edits a cell that holds a number by letting the user choose from a list. ustawDana turns the
// number into a list position by taking nShift away, and pobierzDana adds it again, so nShift must
// not change between loading and storing. Other methods choose or test an entry by its text or its
// first character. The end runs through destroy, which writes to the cell set by ustawZwrot, and
// ended_ lets that happen once.
constexpr int kListRoom = 280;  // the room of the opened list below the cell

// Strips spaces only, not tabs. For two spaces, "ab" and one space, the first hit is 2 and the
// last 3, so two characters are taken; a blank text gives an empty one.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

Value KomorkaZwijana::init(Args& a) {
    // Set here so that a caller can put in another shift after init and before ustawDana.
    nShift = Value(0);
    aRowCol = arg(a, 1);
    oTabela = arg(a, 0);
    Args base{komorka::obszarDanych(oTabela, aRowCol)};
    XbpComboBox::init(base);
    type = 3;
    tabStop = true;
    // A weak pointer, since the block is stored in the editor it points to.
    std::weak_ptr<Object> weak = self();
    killInputFocusSlot = Value(makeBlock([weak](Args&) -> Value {
        if (auto me = weak.lock()) send(Value(me), "destroy");
        return {};
    }));
    return me();
}

// Presentation parameter 10 of the platform has no counterpart here.
Value KomorkaZwijana::create(Args& a) {
    const Value keep = me();
    Args none;
    XbpComboBox::create(none);
    const Value rect = komorka::prostokat(oTabela, aRowCol);
    if (!arg(a, 0).isNil()) helpLink = send(ClassObject("Pomoc"), "new", arg(a, 0));
    if (rect.isArray()) {
        const ArrayRef r = rect.asArray();
        const int x1 = static_cast<int>(r->get(1).toNumber(0)), y1 = static_cast<int>(r->get(2).toNumber(0));
        const int x2 = static_cast<int>(r->get(3).toNumber(0)), y2 = static_cast<int>(r->get(4).toNumber(0));
        // The y axis runs upwards, so the origin drops by the list's room and the height grows by
        // as much. A cell {10, 300, 110, 320} gives position {10, 20} and size {100, 300}, with
        // the top edge still at 320.
        setPosAndSize({x1, y1 - kListRoom}, {x2 - x1, y2 - y1 + kListRoom});
    }
    setColorBG(komorka::kolorTla());
    FocusManager::setFocus(selfAs<XbpWindow>());
    return keep;
}

Value KomorkaZwijana::klawisz(const Value& nKey) {
    const Value keep = me();
    // The false leaves Up and Down to the combo box. A navigation key never gets to the box, even
    // when it moved nothing, and the status test stops a key that arrives after the box is gone.
    if (!komorka::nawigacja(oTabela, static_cast<int64_t>(nKey.toNumber(0)), false, [this] { reselect(); }) &&
        status() == 1)
        XbpComboBox::keyboard(nKey);
    // The callback this editor holds, also when the key has ended it.
    if (itemSelectedSlot.isBlock()) Eval(itemSelectedSlot);
    return keep;
}

void KomorkaZwijana::keyboard(const Value& key, const Value&) { klawisz(key); }

Value KomorkaZwijana::pobierzDana() {
    const Value chosen = getData();
    // With nothing chosen the answer is a plain 0, without the shift.
    if (!chosen.isArray() || chosen.asArray()->empty()) return Value(0);
    // With nShift at -1 the third entry is stored as 2.
    return Value(chosen.asArray()->get(1).toNumber(0) + nShift.toNumber(0));
}

Value KomorkaZwijana::ustawDana(const Value& nWartosc) {
    // The reverse of pobierzDana: a stored 2 with nShift at -1 selects position 3. A nil number
    // counts as 0.
    setData(Value(nWartosc.toNumber(0) - nShift.toNumber(0)));
    return nWartosc;
}

Value KomorkaZwijana::destroy() {
    const Value keep = me();
    if (ended_) return keep;
    ended_ = true;
    // Runs before the value is read, so a choice, shift or target changed by the block still takes
    // effect in the write below.
    if (bDestroy.isBlock()) Eval(bDestroy);
    // Any difference is stored, whether or not the user chose something; an empty choice therefore
    // puts 0 over a cell holding another value.
    const bool changed = komorka::zapisz(oTabela, xZwrot, [this] { return pobierzDana(); }, komorka::rozne);
    if (changed) komorka::poZmianie(oTabela);
    komorka::odswiez(oTabela);
    XbpComboBox::destroy();
    return keep;
}

Value KomorkaZwijana::ustawZwrot(const Value& nRow, const Value& nIdx) {
    xZwrot = Value(makeArray({nRow, nIdx}));
    return me();
}

// The cell named by xZwrot is written before itemMarked is sent, although the cursor may already
// stand elsewhere.
Value KomorkaZwijana::reselect() {
    const Value keep = me();
    send(keep, "destroy");
    if (oTabela.isObject()) send(oTabela, "itemMarked");
    return keep;
}

void KomorkaZwijana::setInputFocus(const Value& mp1, const Value& mp2) {
    if (status() != 1) return;
    // If the entry part is of another class the cast gives null; the marking is skipped and the
    // focus is still passed on.
    if (auto entry = std::dynamic_pointer_cast<XbpSLE>(entryPart().asObject())) {
        const double length = static_cast<double>(entry->editBuffer().toText().size());
        entry->setMarked(Value(makeArray({Value(1), Value(length + 1)})));
    }
    XbpComboBox::setInputFocus(mp1, mp2);
}

// Gives the text in the entry untrimmed, where pobierzDana gives the shifted position.
Value KomorkaZwijana::pobierzZawartosc() const { return Value(entryText()); }

// Both sides are trimmed, so padding does not matter, but case does. A blank text is found only if
// the list has a blank item.
bool KomorkaZwijana::naLiscie(const Value& cTekst) const {
    const std::string wanted = trimmed(cTekst.toText());
    for (const std::string& item : items())
        if (trimmed(item) == wanted) return true;
    return false;
}

Value KomorkaZwijana::ustawZawartosc(const Value& cTekst) {
    const std::string wanted = trimmed(cTekst.toText());
    const int n = numItems();
    // The loop does not stop at a match, so among equal items the last wins: "A", "B", "A" asked
    // for "A" ends on position 3. With no match the choice stays as it was.
    for (int i = 1; i <= n; ++i)
        if (trimmed(getItem(Value(i)).toText()) == wanted) setData(Value(i));
    return cTekst;
}

// An empty entry or shortcut has no first character: it never matches.
Value KomorkaZwijana::ustawSkrot(const Value& cSkrot) {
    const std::string key = cSkrot.toText();
    if (key.empty()) return cSkrot;
    const int n = numItems();
    for (int i = 1; i <= n; ++i) {
        const std::string item = getItem(Value(i)).toText();
        // Compares the first byte alone, untrimmed and with case. The last matching item wins:
        // "abc", "xyz", "add" with the key "a" ends on position 3.
        if (!item.empty() && item[0] == key[0]) setData(Value(i));
    }
    return cSkrot;
}

KAD_REGISTER(KomorkaZwijana, "KomorkaZwijana") {
    using K = KomorkaZwijana;
    // "Keyboard" goes straight to klawisz, so a caller by name gets the editor back, while the C++
    // keyboard returns nothing.
    c.parents<XbpComboBox>()
        .member("aRowCol", &K::aRowCol, Vis::Protected)
        .member("oTabela", &K::oTabela, Vis::Protected)
        .member("xZwrot", &K::xZwrot, Vis::Protected)
        .member("bDestroy", &K::bDestroy)
        .member("nShift", &K::nShift)
        .method("init", &K::init)
        .method("create", [](K& k, Args& a) { return k.create(a); })
        .method("Keyboard", [](K& k, Args& a) { return k.klawisz(arg(a, 0)); })
        .access("PobierzDana", [](K& k, Args&) { return k.pobierzDana(); })
        .assign("UstawDana", [](K& k, Args& a) { return k.ustawDana(arg(a, 0)); })
        .method("destroy", [](K& k, Args&) { return k.destroy(); })
        .method("ustawZwrot", &K::ustawZwrot)
        .method("reselect", &K::reselect)
        .method("SetInputFocus", [](K& k, Args& a) {
            k.setInputFocus(arg(a, 0), arg(a, 1));
            return Value(k.self());
        })
        .access("PobierzZawartosc", [](K& k, Args&) { return k.pobierzZawartosc(); })
        .method("naLiscie", [](K& k, Args& a) { return Value(k.naLiscie(arg(a, 0))); })
        .assign("ustawZawartosc", [](K& k, Args& a) { return k.ustawZawartosc(arg(a, 0)); })
        .assign("ustawSkrot", [](K& k, Args& a) { return k.ustawSkrot(arg(a, 0)); });
}

}  // namespace kad
