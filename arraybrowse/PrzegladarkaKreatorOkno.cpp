// The wizard form: the OK and Anuluj buttons in a button frame, the key
// table its modal loop offers every event to, the Tab ring over the fields'
// controls and the two buttons (disabled members skipped, each position tried
// at most once), the arrow links and the save run. Blocks the form keeps hold
// it weakly.
#include "arraybrowse/PrzegladarkaKreatorOkno.h"

#include <algorithm>

#include "outside/sibling/EventLoop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpWindow.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Trace.h"

namespace kad {

namespace {

// A value that isn't an array gives a new, detached list: fine for reading, but an element added
// to it would be lost.
ArrayRef listOf(const Value& v) { return v.isArray() ? v.asArray() : makeArray(); }

// Compares identity, not content. Nil matches nothing, not even nil, so a field without a control
// is never taken for the focused one.
bool same(const Value& a, const Value& b) {
    return a.isObject() && b.isObject() && a.asObject().get() == b.asObject().get();
}

void focus(const Value& control) {
    if (!control.isObject()) return;
    if (auto w = std::dynamic_pointer_cast<XbpWindow>(control.asObject())) FocusManager::setFocus(w);
}

// The trace is the diagnostics' business: it never fails the form.

Value onForm(const std::shared_ptr<Object>& form, void (*f)(PrzegladarkaKreatorOkno&)) {
    // The form holds the buttons and they hold these blocks, so a strong reference would close a
    // ring. The lock keeps the form alive while f runs, even when f destroys it.
    std::weak_ptr<Object> weak = form;
    return Value(makeBlock([weak, f](Args&) -> Value {
        if (auto w = std::dynamic_pointer_cast<PrzegladarkaKreatorOkno>(weak.lock())) f(*w);
        return {};
    }));
}

}  // namespace

Value PrzegladarkaKreatorOkno::init(Args& a) {
    Args base{arg(a, 0), arg(a, 1)};
    OknoModalne::init(base);
    lPokazPomoc = false;
    // The window is created first because the button frame is placed in its drawing area.
    create();
    aPola = Value(makeArray());
    const Value frame = send(ClassObject("RamkaPrzyciskow"), "new", drawingArea());
    set(frame, "dlugoscPrzycisku", Value(100));
    aPrzyciski = Value(makeArray());
    aPrzyciski.asArray()->add(send(frame, "dodaj", Value("OK"), Value(9), Value(1679),
                                   onForm(self(), [](PrzegladarkaKreatorOkno& f) {
                                       // Saving comes before destroy, while the form and its
                                       // fields are still in place.
                                       f.Zapisz();
                                       f.destroy();
                                   })));
    // Closes without running any save block.
    aPrzyciski.asArray()->add(send(frame, "dodaj", Value("Anuluj"), Value(24), Value(1678),
                                   onForm(self(), [](PrzegladarkaKreatorOkno& f) { f.destroy(); })));
    send(frame, "rozmiesc", Value(2));
    return Value(self());
}

void PrzegladarkaKreatorOkno::activate() {
    const Value me(self());
    // The first field takes the focus, not the first control the dialog would choose.
    if (!listOf(aPola)->empty()) lFirstDisplay = false;
    show();
    // Asked again after show(), since the event handling there may have changed the list; fields
    // count from 1.
    if (!listOf(aPola)->empty()) focus(fieldControl(1));
    EventLoopEx(me);
}

Value PrzegladarkaKreatorOkno::fieldControl(std::size_t i) const { return get(listOf(aPola)->get(i), "oPole"); }

// True means the key was used up here; false leaves it to the caller. The strong reference taken
// first keeps the form alive through destroy().
bool PrzegladarkaKreatorOkno::handleEventByName(const Value& nEvent, const Value& mp1) {
    const Value me(self());
    diag::trace("PrzegladarkaKreatorOkno:handleEvent");
    if (nEvent.toNumber(0) != kKeyboardEvent) return false;
    const double key = mp1.toNumber(0);
    if (key == static_cast<double>(key::Esc)) {
        destroy();
        return true;
    }
    // Both keys do what the OK button does: save, then close.
    if (key == key::CtrlEnter || key == key::alt(key::Right)) {
        Zapisz();
        destroy();
        return true;
    }
    if (key == key::Tab || key == key::ShiftTab) {
        // The key counts as used even when the focus finds nowhere to go.
        tab(key == key::Tab);
        return true;
    }
    if (key == key::Right) return arrow("oPrawo");
    if (key == key::Left) return arrow("oLewo");
    if (key == key::Up) return arrow("oGora");
    if (key == key::Down) return arrow("oDol");
    return false;
}

// Positions run through the fields, then the buttons. With 3 fields and 2 buttons, OK is 4 and
// Anuluj 5: Tab from 5 steps to 6 and wraps to 1, Shift+Tab from 1 steps to 0 and wraps to 5. The
// last try comes back to the starting position itself.
void PrzegladarkaKreatorOkno::tab(bool forward) {
    const Value focused = FocusManager::focused();
    const ArrayRef buttons = listOf(aPrzyciski);
    const std::size_t nP = listOf(aPola)->size();
    const std::size_t nB = buttons->size();
    std::size_t pos = 0;
    for (std::size_t i = 1; i <= nP && pos == 0; ++i)
        if (same(fieldControl(i), focused)) pos = i;
    for (std::size_t i = 1; i <= nB && pos == 0; ++i)
        if (same(buttons->get(i), focused)) pos = nP + i;
    // The focus is on something outside the ring, so there is no position to step from.
    if (pos == 0) return;
    // Each position is tried once at most, so a form with nothing enabled
    // ends the search and the focus stays where it was.
    for (std::size_t tries = 0; tries < nP + nB; ++tries) {
        diag::trace("nPole:" + std::to_string(pos));
        Value target;
        if (forward) {
            diag::trace(" > nast");
            ++pos;
            if (pos > nP + nB) pos = nP > 0 ? 1 : nP + 1;  // with no field, the ring is the buttons
            target = pos <= nP ? fieldControl(pos) : buttons->get(pos - nP);
        } else {
            diag::trace(" < pop");
            // pos is at least 1 here, so the unsigned value reaches 0 but never passes below it.
            --pos;
            if (pos == 0) pos = nP + nB;
            target = pos <= nP ? fieldControl(pos) : buttons->get(pos - nP);
        }
        if (!target.isObject()) return;
        if (send(target, "isEnabled").toLogical(false)) {
            diag::trace(" ! focus");
            focus(target);
            return;
        }
    }
}

// Looks up the field whose control has the focus and follows its link to another field, then
// focuses that field's control. Unlike tab, it takes one step and doesn't ask whether the target
// is enabled.
bool PrzegladarkaKreatorOkno::arrow(const char* link) {
    diag::trace(" strzalka");
    const Value focused = FocusManager::focused();
    const ArrayRef pola = listOf(aPola);
    for (const Value& field : pola->items()) {
        if (!same(get(field, "oPole"), focused)) continue;
        const Value linked = get(field, link);
        // Without a link the key isn't used up, so it stays available to whatever handles it next.
        if (!linked.isObject()) return false;
        focus(get(linked, "oPole"));
        return true;
    }
    return false;
}

void PrzegladarkaKreatorOkno::Zapisz() {
    const Value me(self());
    // Runs over a copy of the list, so a save block that adds a field doesn't upset the loop; such
    // a field isn't saved in this run.
    for (const Value& field : std::vector<Value>(listOf(aPola)->items())) {
        const Value save = get(field, "bAutoZapis");
        // The block gets the form as its argument, and can reach the other fields through it.
        if (save.isBlock()) Eval(save, me);
    }
}

// The order of the calls is the Tab order, and the first field added gets the focus in activate.
// The field is returned so that the caller can set its arrow links (oPrawo, oLewo, oGora, oDol),
// which point to other fields, not to controls.
Value PrzegladarkaKreatorOkno::dodajPole(const Value& oPole, const Value& cNazwa, const Value& bAutoZapis) {
    const Value field = send(ClassObject("PrzegladarkaKreatorPole"), "new", oPole, cNazwa, bAutoZapis);
    if (!aPola.isArray()) aPola = Value(makeArray());
    aPola.asArray()->add(field);
    return field;
}

// An object key is matched against the fields' controls, a text key against their names. The first
// match wins when a name is repeated; no match, or a key of another kind, gives nil.
Value PrzegladarkaKreatorOkno::znajdzPole(const Value& xKlucz) const {
    const ArrayRef pola = listOf(aPola);
    for (const Value& field : pola->items()) {
        if (xKlucz.isObject() && same(get(field, "oPole"), xKlucz)) return field;
        if (!xKlucz.isText()) continue;
        const Value name = get(field, "cNazwa");
        if (name.isText() && name.asText() == xKlucz.asText()) return field;
    }
    return {};
}

KAD_REGISTER(PrzegladarkaKreatorOkno, "PrzegladarkaKreatorOkno") {
    using P = PrzegladarkaKreatorOkno;
    // Called by name, handleEvent runs handleEventByName.
    c.parents<OknoModalne>()
        .member("aPola", &P::aPola, Vis::Hidden)
        .member("aPrzyciski", &P::aPrzyciski, Vis::Hidden)
        .method("init", &P::init)
        .method("activate", &P::activate)
        .method("handleEvent", &P::handleEventByName)
        .method("Zapisz", &P::Zapisz)
        .method("dodajPole", &P::dodajPole)
        .method("znajdzPole", &P::znajdzPole);
}

}  // namespace kad
