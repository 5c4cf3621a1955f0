// The wizard step's moves: Next and Back with the history of the path (its
// entries are {identifier, building callback, value}), the history query,
// and the keys and focus of the step now shown. The host's callbacks run
// under an error handler, so a failing one never leaves the window hidden.
#include <algorithm>
#include <cmath>

#include "arraybrowse/Krok.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/gui/Keys.h"

namespace kad {

namespace {

// Back, Next and Cancel, the tail of the Tab ring in handleEvent.
constexpr int kButtons = 3;
// The keys that move between steps wait this long after a step appeared, in
// hundredths, so an Enter that closed the previous step does not skip this one.
constexpr long kSettle = 10;

ArrayRef listOf(const Value& v) { return v.isArray() ? v.asArray() : makeArray(); }

bool same(const Value& a, const Value& b) {
    // Compares identity, not content; two empty values are not the same, so a lost focus matches
    // no field.
    return a.isObject() && b.isObject() && a.asObject().get() == b.asObject().get();
}

Value entry(const Value& id, const Value& building, const Value& v) { return Value(makeArray({id, building, v})); }

void focus(const Value& control) {
    if (!control.isObject()) return;
    if (auto w = std::dynamic_pointer_cast<XbpWindow>(control.asObject())) FocusManager::setFocus(w);
}

void cut(const ArrayRef& history, double n) {
    // Keeps the first n entries: 5 entries cut to 2 leave 1 and 2. A negative n counts as 0, and a
    // shorter history is left as it is.
    const auto keep = static_cast<std::size_t>(std::max(0.0, n));
    if (history->size() > keep) history->items().resize(keep);
}

}  // namespace

// Next and Back ------------------------------------------------------------------

Value Krok::dalej() {
    const Value me(self());
    if (bPrzedDalej.isBlock()) {
        Value answer;
        if (!guardedRun([&] { answer = Eval(bPrzedDalej); })) return me;
        // Only a logical false holds the user on the step; an empty answer or one of another kind
        // lets the move go on.
        if (answer.isLogical() && !answer.asLogical()) return me;
    }
    if (!bDalej.isBlock()) return me;
    // Read before zniszcz below, which destroys the boxes the value comes from.
    const Value v = wartosc();
    if (!aHistoria.isArray()) aHistoria = Value(makeArray());
    const ArrayRef history = aHistoria.asArray();
    const auto n = static_cast<std::size_t>(nHistoriaKrok);
    Value expected;
    if (history->size() < n) {
        history->add(entry(cID, bObecny, v));
    } else {
        history->at(n) = entry(cID, bObecny, v);
    }
    nHistoriaKrok += 1;
    // With history kept, entries beyond the current one remain after Back. At position 2 of 3,
    // entry 2 is replaced above and entry 3 is expected to be the next step.
    if (history->size() >= n + 1) expected = history->get(n + 1);
    zniszcz();
    // A copy, because the callback normally calls ustawDalej, which overwrites bDalej while the
    // block is still running.
    const Value next = bDalej;
    if (!guardedRun([&] { Eval(next, v); })) return me;
    if (!expected.isArray()) return me;
    const ArrayRef recorded = expected.asArray();
    // The callback has set cID by now. A different identifier means the path has branched, so the
    // recorded steps from this position on no longer apply and are dropped.
    if (!exactEquals(recorded->get(1), cID)) {
        cut(history, nHistoriaKrok - 1);
        return me;
    }
    przywroc(recorded->get(3));
    if (bGdyOtwarty.isBlock()) guardedRun([&] { Eval(bGdyOtwarty); });
    return me;
}

Value Krok::wstecz() {
    const Value back = button(1);
    // The button's state is the one gate for both a click and Alt+Left.
    if (!back.isObject() || !send(back, "isEnabled").toLogical(false)) return {};
    const Value me(self());
    const ArrayRef history = listOf(aHistoria);
    // Position 1 has no step before it, whatever the button says.
    if (history->empty() || nHistoriaKrok < 2) return me;
    const auto n = static_cast<std::size_t>(nHistoriaKrok);
    if (bZachowujHistorie) {
        const Value v = wartosc();
        if (history->size() < n)
            history->add(entry(cID, bObecny, v));
        else
            history->at(n) = entry(cID, bObecny, v);
    }
    // Taken before the cut, which removes this entry too: going back from position 3 sets the
    // position to 2 and leaves 1 entry. dalej then records step 2 afresh.
    const Value p = history->get(n - 1);
    nHistoriaKrok -= 1;
    if (!bZachowujHistorie) cut(history, nHistoriaKrok - 1);
    const ArrayRef previous = listOf(p);
    zniszcz();
    // Restores the identifier and hides the window behind the placeholder before the step is
    // rebuilt.
    ustawID(previous->get(1));
    const Value building = previous->get(2);
    if (!guardedRun([&] { Eval(building); })) return me;
    przywroc(previous->get(3));
    if (bGdyOtwarty.isBlock()) guardedRun([&] { Eval(bGdyOtwarty); });
    return me;
}

void Krok::usunHistorie() {
    aHistoria = Value(makeArray());
    nHistoriaKrok = 1;
}

Value Krok::dozor(const Value& id, const Value& cNazwa) const {
    Value result;
    const ArrayRef historia = listOf(aHistoria);
    for (const Value& e : historia->items()) {
        const ArrayRef recorded = listOf(e);
        // The scan runs on after a match, so the latest entry with this identifier wins.
        if (!exactEquals(recorded->get(1), id)) continue;
        const Value v = recorded->get(3);
        if (!v.isArray() || !cNazwa.isText()) {
            result = v;
            continue;
        }
        const std::string& prefix = cNazwa.asText();
        for (const Value& pair : v.asArray()->items()) {
            const ArrayRef p = listOf(pair);
            const Value name = p->get(1);
            // cNazwa is matched as a prefix: "Adres" also finds "AdresMiasto". The last matching
            // pair gives the result.
            if (name.isText() && name.asText().compare(0, prefix.size(), prefix) == 0) result = p->get(2);
        }
    }
    return result;
}

// Keys and focus -----------------------------------------------------------------

bool Krok::handleEvent(const Value& nEvent, const Value& xParametr) {
    // Esc destroys the window that owns the step, so this reference keeps the step alive until the
    // method returns.
    const Value me(self());
    const Value w = okno();
    // While a step is being built the window is hidden, and its keys are left alone.
    if (!w.isObject() || !send(w, "isVisible").toLogical(false)) return false;
    if (nEvent.toNumber(0) != kKeyboardEvent) return false;
    double k = xParametr.toNumber(0);
    if (k == key::Esc) {
        if (!lBezAnulacji && !lKoniec) send(w, "destroy");
        return false;
    }
    auto upper = [](double code) { return code >= 97 && code <= 122 ? code - 32 : code; };
    if (tak.isObject() && nie.isObject()) {
        k = upper(k);
        if (nTakKeyCode.isNumber() && k == nTakKeyCode.asNumber()) {
            ustawTak();
            return true;
        }
        if (nNieKeyCode.isNumber() && k == nNieKeyCode.asNumber()) {
            ustawNie();
            return true;
        }
    }
    if (aOpcjeKeyCode.isArray()) {
        k = upper(k);
        const auto& keys = aOpcjeKeyCode.asArray()->items();
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i].isNumber() && keys[i].asNumber() == k) WybierzOpcje(Value(static_cast<double>(i + 1)));
    }
    if (k == key::Tab || k == key::ShiftTab) {
        const Value focused = FocusManager::focused();
        const ArrayRef fields = listOf(aPola);
        const auto f = static_cast<int>(fields->size());
        auto field = [&](int i) { return listOf(fields->get(static_cast<std::size_t>(i)))->get(2); };
        // p is a place in one ring: 1 to f are the fields, f + 1 to f + 3 the buttons. With two
        // fields, Next is 4; Tab from 2 goes to Back, and from 5 round to field 1.
        int p = 0;
        for (int i = 1; i <= f && p == 0; ++i)
            if (same(field(i), focused)) p = i;
        for (int i = 1; i <= kButtons && p == 0; ++i)
            if (same(button(i), focused)) p = f + i;
        if (p == 0) return true;
        if (k == key::Tab) {
            if (p < f)
                focus(field(p + 1));
            else if (p < f + kButtons)
                focus(button(p + 1 - f));
            else
                focus(f > 0 ? field(1) : button(2));
            return true;
        }
        // From Back, p = f + 1, this leads to the last field. Without fields, Back falls to the
        // last branch and gives Next.
        if (p > 1 && p <= f + 1)
            focus(field(p - 1));
        else if (p > f + 1)
            focus(button(p - 1 - f));
        else
            focus(f > 0 ? button(kButtons) : button(2));
        return true;
    }
    const double now = Seconds();
    const double stamp = nKrokAktywowany.toNumber(0);
    // The difference is rounded to hundredths and must exceed the limit: 0.10 s is still too
    // early, 0.11 s passes.
    if (std::lround((now - stamp) * 100) > kSettle) {
        if (k == key::Enter) {
            const Value focused = FocusManager::focused();
            // These controls get Enter for themselves; Ctrl+Enter still moves on from them.
            if (isDerivedFrom(focused, Value("PrzegladarkaKreator")) || isDerivedFrom(focused, Value("KomorkaTabeli")) ||
                isDerivedFrom(focused, Value("XbpCellGroup")))
                return false;
            dalej();
            return true;
        }
        if (k == key::CtrlEnter || k == key::alt(key::Right)) {
            dalej();
            return true;
        }
        if (k == key::alt(key::Left)) {
            wstecz();
            return true;
        }
        return false;
    }
    // Midnight passed since the step was drawn: the keys work again shortly.
    if (now < stamp) nKrokAktywowany = Value(now);
    return false;
}

void Krok::setInputFocus() {
    // The order is the single field, then the first of aPola, then Next. A field that is no
    // XbpWindow cannot take the focus and is passed over.
    if (isDerivedFrom(oPole, Value("XbpWindow"))) {
        focus(oPole);
        return;
    }
    const ArrayRef fields = listOf(aPola);
    if (!fields->empty()) {
        const Value first = listOf(fields->get(1))->get(2);
        if (isDerivedFrom(first, Value("XbpWindow"))) {
            focus(first);
            return;
        }
    }
    focus(button(2));
}

}  // namespace kad
