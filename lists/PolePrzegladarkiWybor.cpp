// PolePrzegladarki's lookup: opening the pop-up over the field, ending it
// with or without a choice, the display-focus lock that keeps it open behind
// the record actions' edit windows, and the keys of the field, the search
// line and the pop-up browse.
#include <string>
#include <string_view>

#include "platform/table/SelectedArea.h"
#include "lists/PolePrzegladarki.h"
#include "lists/PolePrzegladarkiWspolne.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "scaling/DpiScale.h"
#include "windows/XbpDialogCommon.h"

namespace kad {

using namespace przegladarki;

namespace {

// Runs one lookup from the key that opens it to the choice or the cancel. keyboard saves the
// field's text and record, Przegladaj filters, places and shows the pop-up, and KlawiszPola and
// KlawiaturaPrzegladarki then share the keys between the search line and the list. Wyjdz ends it,
// writing the chosen row into the field or putting the saved text and record back, so the saving
// must come before the text is touched. Zablokowane decides whether the pop-up's loss of display
// focus counts as a cancel.
constexpr double kButtonRow = 25;
constexpr double kBottomGap = 20;

const std::string& typingSet() {
    static const std::string set =
        "aąbcćdeęfghijklłmnńoópqrsśtuvwxyzżź1234567890-=][';/.,\\|}{:?><AĄBCĆDEĘFGHIJKLŁMNŃOÓPQRSŚTUVWXYZŻŹ!@#$%^&*_()+"_cp;
    return set;
}

// The range test comes before the cast, which would cut a larger key code down to one byte: 321
// would pass for 65, the letter A.
bool typing(int64_t k) { return k > 0 && k < 255 && typingSet().find(static_cast<char>(k)) != std::string::npos; }

void focus(const Value& part) {
    if (const auto w = windowOf(part)) FocusManager::setFocus(w);
}

double textLength(const Value& v) { return static_cast<double>(v.toText().size()); }

}  // namespace

Value PolePrzegladarki::Przegladaj(const Value& lShow, const Value& lFresh, const Value& lFilter) {
    const bool pokaz = lShow.toLogical(true);
    const bool fresh = lFresh.toLogical(false);
    bool filtr = lFilter.toLogical(true);
    Zablokowane = Value(false);
    // An SQL source is opened with a single row, so its list needs the filter's run even when the
    // caller asked for none.
    if (IsSql()) filtr = true;
    if (!pokaz) send(me(), "hide");
    if (fresh) {
        send(me(), "setData", Value(""));
        if (filtr) UstawFiltr(Value(""));
    } else if (filtr) {
        UstawFiltr(send(me(), "editBuffer"), Value(pokaz));
    }
    if (!pokaz) return me();
    // A source that cannot be opened has been reported: there is nothing to show.
    if (Empty(Workspace()) && Okno.isNil()) return me();
    EnsureOpen();

    const Value origin = pairOf(0, Przycisk.isArray() && Przycisk.asArray()->size() > 0 ? kButtonRow : 0);
    if (get(Okno, "nScale").toNumber(1) != nScale) DpiScale::SetScaleRecursive(Okno, Value(nScale));
    send(Przegladarka, "setPos", origin, Value(false));
    const Value now = send(Okno, "currentSize");
    // aSize was taken when the window was made, before its columns could widen it; the width is
    // caught up here.
    if (first(aSize) < first(now)) aSize.asArray()->at(1) = Value(first(now));

    // Logical pixels throughout: the field's desktop place descaled, combined
    // with logical heights, and handed to the window once.
    const Point p = PrawdziwaPozycja(me());
    const double s = nScale > 0 ? nScale : 1;
    const double x = p.x / s;
    // This lines the window's top edge up with the field's, as y counts upwards from the bottom.
    double y = p.y / s - second(now) + second(currentSize());
    double h = second(aSize);
    // Raising the bottom edge shortens the window by the same amount, so the top stays put: y -30
    // with height 200 becomes y 20 with height 150, and both end at 170.
    if (y < kBottomGap) {
        h += y - kBottomGap;
        y = kBottomGap;
    }
    send(Okno, "setPosAndSize", pairOf(x * s, y * s), pairOf(first(aSize), h), Value(false));
    const Value area = send(Okno, "drawingAreaCurrentSize");
    const Value bpos = send(Przegladarka, "currentPos");
    // The window must have its final size by now. An area 200 high, with the browse at 25 and a
    // field 20 high, leaves the browse 155.
    send(Przegladarka, "setSize",
         pairOf(first(send(Przegladarka, "currentSize")), second(area) - second(bpos) - second(currentSize())));
    send(Pole, "setPos", pairOf(first(send(Pole, "currentPos")), h - second(send(Pole, "currentSize"))), Value(false));
    send(PrzyciskDezAktywuj, "setPos", pairOf(first(send(PrzyciskDezAktywuj, "currentPos")), 0), Value(false));
    send(Okno, "show");
    send(Pole, "setData", send(me(), "editBuffer"));
    send(Pole, "setMarked", send(me(), "queryMarked"));
    FocusManager::setAppWindow(Okno);
    focus(Przegladarka);
    return me();
}

Value PolePrzegladarki::Wyjdz(const Value& lChoose, const Value& lFocus) {
    const WorkAreaSet::Selection keep;
    const Value poprzedni = PobierzOstatni();
    bool changed = false;
    areas::select(Workspace());
    // With no source, or past the last row, a choice ends like a cancel.
    if (lChoose.toLogical(false) && !Empty(Workspace()) && !areas::eof()) {
        Rekord = Value(makeArray());
        if (aDataLink.isArray())
            for (const Value& b : aDataLink.asArray()->items()) Rekord.asArray()->add(Eval(b));
        const std::size_t empty = aPustyRekord.isArray() ? aPustyRekord.asArray()->size() : 0;
        // Places without a link block take the empty record's values: two links against an empty
        // record of four fill places 3 and 4 from it.
        while (Rekord.asArray()->size() < empty)
            Rekord.asArray()->add(aPustyRekord.asArray()->get(Rekord.asArray()->size() + 1));
        const double at = PozycjaPowrotu.toNumber(0);
        const auto n = static_cast<double>(Rekord.asArray()->size());
        Value value = at >= 1 && at <= n ? Rekord.asArray()->get(static_cast<std::size_t>(at)) : Value("");
        // A value equal to the empty record's at the same place means nothing was chosen, so the
        // field gets an empty text rather than, say, a 0.
        if (at >= 1 && at <= static_cast<double>(empty) &&
            value == aPustyRekord.asArray()->get(static_cast<std::size_t>(at)))
            value = Value("");
        Args u{value, Value(false)};
        changed = UstawDana(u).toLogical(false);
        const double len = textLength(send(me(), "editBuffer"));
        send(me(), "setMarked", pairOf(len + 1, len + 1));
    } else {
        send(me(), "setData", Ostatni);
        Rekord = copyOf(aOstatniRekord);
    }
    // The lock is set before the window is hidden: losing display focus unlocked would run Wyjdz
    // again as a cancel and put the old text back over the choice.
    Zablokowane = Value(true);
    if (const auto w = windowOf(Okno); w && w->isVisible()) {
        send(Okno, "hide");
        Value top = XbpDialogCommon::getTopVisibleWindow();
        if (!top.isObject()) top = Publics::get("GOkno");
        if (top.isObject()) FocusManager::setAppWindow(top);
    }
    send(me(), "show");
    if (lFocus.toLogical(true)) focus(me());
    // The callback runs last, with the pop-up down and the new data in place, and only if the data
    // changed; it gets the new value, the old one and the field.
    if (changed && itemSelected.isBlock()) Eval(itemSelected, PobierzDana(), poprzedni, me());
    return me();
}

Value PolePrzegladarki::OknoKillDisplayFocus() {
    if (!Zablokowane.toLogical(false)) Wyjdz();
    return me();
}

// Once the pop-up has display focus again, its next loss ends the lookup as usual.
Value PolePrzegladarki::OknoSetDisplayFocus() {
    Zablokowane = Value(false);
    return me();
}

void PolePrzegladarki::setInputFocus(const Value& mp1, const Value& mp2) {
    PoleNieedytowane::setInputFocus(mp1, mp2);
    if (oInner.isObject()) {
        focus(oInner);
        return;
    }
    send(me(), "setMarked", pairOf(1, textLength(send(me(), "editBuffer")) + 1));
}

void PolePrzegladarki::keyboard(const Value& key, const Value& mp2) {
    const int64_t k = static_cast<int64_t>(key.toNumber(0));
    if (k == key::Enter) {
        PostAppEvent(ev::Keyboard, Value(key::Tab), Value(), me());
        return;
    }
    if (k == key::Tab || k == key::ShiftTab || !isEnabled()) return PoleNieedytowane::keyboard(key, mp2);
    if (k == key::Up || k == key::Down) {
        // Saved first, because the fresh opening below empties the text and a cancel has to bring
        // it back.
        Ostatni = send(me(), "editBuffer");
        aOstatniRekord = copyOf(Rekord);
        PoleNieedytowane::keyboard(key, mp2);
        Przegladaj(Value(), Value(true));
        return;
    }
    if (Slownik()) return PoleNieedytowane::keyboard(key, mp2);
    if ((k == key::Del || k == key::Backspace) && ZaznaczonoCalosc()) {
        Args u{Value("")};
        UstawDana(u);
        return;
    }
    static const int64_t edits[] = {key::Home, key::End,   key::Del, key::ShiftDel, key::CtrlDel,
                                    589869,    196645,     key::Right,    key::Left, 196647, key::Backspace};
    bool opens = typing(k) || k == 34;
    for (const int64_t e : edits) opens = opens || k == e;
    if (!opens) return;
    EnsureOpen();
    if (Okno.isNil()) return;
    // While the pop-up is already open the saved text is left alone, so a cancel returns to the
    // state before the lookup and not to one in the middle of it.
    if (const auto w = windowOf(Okno); !w || !w->isVisible()) {
        Ostatni = send(me(), "editBuffer");
        aOstatniRekord = copyOf(Rekord);
        Przegladaj(Value(), Value(), Value(false));
    }
    // The search line filters the list by its text once it has applied the key.
    send(Pole, "keyboard", key);
}

// Climbs from the focused window through its parents, so a part inside the search line or the
// browse counts too. The pop-up's own key block asks this to avoid handling a key a second time;
// with no focused window the answer is false.
bool PolePrzegladarki::fokusWLiscieLubWierszu() const {
    const auto focused = FocusManager::focusedWindow();
    const auto is = [](const Value& v, const Object* o) { return v.isObject() && v.asObject().get() == o; };
    for (std::shared_ptr<XbpPartHandler> p = focused; p; p = p->parentPart()) {
        const Object* o = p.get();
        if (is(Pole, o) || is(Przegladarka, o)) return true;
        if (is(Okno, o)) break;
    }
    return false;
}

bool PolePrzegladarki::stronicuj(int64_t k) {
    if (!lPaging.toLogical(false) || !oPager.isObject()) return false;
    const char* move = k == key::PgUp   ? "PoprzedniaStrona"
                       : k == key::PgDn ? "NastepnaStrona"
                       : k == key::Home ? "PierwszaStrona"
                       : k == key::End  ? "OstatniaStrona"
                                        : nullptr;
    if (!move) return false;
    send(oPager, move);
    return true;
}

bool PolePrzegladarki::akcja(int64_t k) {
    const char* action = k == key::F2 ? "dodaj" : k == key::F4 ? "popraw" : k == key::F8 ? "usun" : nullptr;
    if (!action) return false;
    // The key counts as used even when the field has no such method, so it is not passed on as
    // typing.
    if (IsMethod(me(), action)) send(me(), action);
    return true;
}

Value PolePrzegladarki::KlawiaturaPola(const Value& key) {
    if (!KlawiszPola(key)) UstawFiltr(send(Pole, "editBuffer"));
    return me();
}

bool PolePrzegladarki::KlawiszPola(const Value& key) {
    const int64_t k = static_cast<int64_t>(key.toNumber(0));
    if (akcja(k) || stronicuj(k)) return true;
    if (k == key::PgDn || k == key::PgUp || k == key::Up || k == key::Down) {
        // The list gets the same key along with the focus, so the first press already moves the
        // row.
        focus(Przegladarka);
        send(Przegladarka, "keyboard", key);
    } else if (k == key::Enter) {
        Wyjdz(Value(true));
    } else if (k == key::Esc) {
        Wyjdz(Value(false));
    } else {
        // The line has not applied this key yet; the flag leaves the filtering to PoEdycjiPola,
        // which runs after the edit.
        filtrujPoEdycji_ = true;
        return false;
    }
    return true;
}

void PolePrzegladarki::PoEdycjiPola() {
    // Keys that KlawiszPola used up leave the flag down, so closing with Esc or moving a row does
    // not filter again.
    if (!filtrujPoEdycji_) return;
    filtrujPoEdycji_ = false;
    UstawFiltr(send(Pole, "editBuffer"));
}

Value PolePrzegladarki::KlawiaturaPrzegladarki(const Value& key) {
    const int64_t k = static_cast<int64_t>(key.toNumber(0));
    if (akcja(k) || stronicuj(k)) return me();
    if (typing(k) || k == key::Backspace || k == 32) {
        // The key is sent on after the focus moves, so the first character typed over the list is
        // not lost.
        focus(Pole);
        send(Pole, "keyboard", key);
    } else if (k == key::Esc) {
        Wyjdz(Value(false));
    }
    return me();
}

}  // namespace kad
