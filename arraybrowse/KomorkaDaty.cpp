// KomorkaDaty: the parts' blocks and the button's block hold the editor
// weakly, since the editor owns its parts. The editor outlives its window:
// the parts keep their text once they are gone, so the date stays readable
// for the callbacks that run after the end (the accepted leave, the calendar).
// The cell gets only what the parts can stand for: a move key, Page Up or
// Down, or the browse ending the editor before the check leaves an
// impossible date unwritten, and the cell keeps its date.
#include "arraybrowse/KomorkaDaty.h"

#include <array>

#include "arraybrowse/KomorkaTabeli.h"
#include "fields/DateEditing.h"
#include "fields/PolePojedyncze.h"
#include "fields/SegmentedField.h"
#include "outside/sibling/DateFunctions.h"
#include "outside/sibling/EventLoop.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"

namespace kad {

namespace {

constexpr int64_t kKeyboardEvent = 1048580;
constexpr int kBitmap = 1;
constexpr double kPrzycisk = 20;

struct Czesc {
    double x;
    double width;
    int digits;
};
// Day, month and year side by side. Each x is the sum of the widths before it, and the year ends
// at 40 + 30 = 70, which is where create() puts the calendar button; a changed width must be
// carried through to both.
constexpr Czesc kCzesci[] = {{0, 20, 2}, {20, 20, 2}, {40, 30, 4}};

Value help(const Value& id) { return Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(id))); }

// Reads an {x, y} or {width, height} pair; anything but an array counts as {0, 0}.
std::pair<double, double> numbers(const Value& pair) {
    if (!pair.isArray()) return {0, 0};
    return {pair.asArray()->get(1).toNumber(0), pair.asArray()->get(2).toNumber(0)};
}

bool focusedPart(const Value& v) {
    const auto w = windowOf(v);
    return w && FocusManager::hasFocus(*w);
}

// A part of the editor. The numeric part takes Enter as Tab before its key
// callback sees it; in the year part Enter belongs to the editor's moves (to
// the next cell, or nothing at the last one), so it goes there instead.
class CzescDaty final : public PolePojedyncze {
public:
    explicit CzescDaty(std::weak_ptr<KomorkaDaty> owner) : owner_(std::move(owner)) {}
    void keyboard(const Value& key, const Value& mp2) override {
        // The part is known by nNumer, which the editor's init sets after the part is made; only
        // part 3, the year, diverts Enter. When the editor is already gone, the key takes the
        // ordinary way below.
        if (key.toNumber(0) == key::Enter && nNumer.toNumber(0) == 3)
            if (const auto o = owner_.lock()) {
                o->PoleKeyboard(key, nNumer);
                return;
            }
        PolePojedyncze::keyboard(key, mp2);
    }

private:
    std::weak_ptr<KomorkaDaty> owner_;
};

}  // namespace

// Parts are counted from 1. The result is null when Pole holds no array or the entry is no such
// field, so callers test it before use.
std::shared_ptr<PolePojedyncze> KomorkaDaty::part(int n) const {
    return Pole.isArray() ? std::dynamic_pointer_cast<PolePojedyncze>(windowOf(Pole.asArray()->get(n))) : nullptr;
}

// An empty or missing part reads as 0, which is why the checks below treat 0 as "not filled in".
double KomorkaDaty::number(int n) const {
    const auto s = part(n);
    return s ? Val(s->editBuffer().toText()) : 0;
}

bool KomorkaDaty::focused(int n) const {
    const auto s = part(n);
    return s && s->status() == 1 && FocusManager::hasFocus(*s);
}

// The table and cell position are stored first, since the parent area for the base class is worked
// out from them. The three parts are only set up here; their windows are made in create().
Value KomorkaDaty::init(Args& a) {
    lHasInputFocus = Value(false);
    lIgnoreSetInputFocus = Value(false);
    Aktywny = Value(false);
    lMozeBycPuste = Value(true);
    oTabela = arg(a, 0);
    aRowCol = arg(a, 1);
    Args base{komorka::obszarDanych(oTabela, aRowCol)};
    XbpStatic::init(base);
    std::weak_ptr<Object> weak = self();
    // Wraps a function of the editor in a block that holds the editor weakly. Once the editor is
    // gone, the block does nothing and returns NIL.
    const auto onMe = [weak](auto f) {
        return Value(makeBlock([weak, f](Args& args) -> Value {
            if (auto p = std::dynamic_pointer_cast<KomorkaDaty>(weak.lock())) return f(*p, args);
            return {};
        }));
    };
    // One leave callback serves all three parts. It also runs when the focus only passes from one
    // part to the next, and SprawdzPoprawnosc sorts that case out.
    const Value leave = onMe([](KomorkaDaty& k, Args&) { return k.SprawdzPoprawnosc(); });
    const ArrayRef parts = makeArray();
    Pole = Value(parts);
    for (int i = 0; i < 3; ++i) {
        const Czesc& c = kCzesci[i];
        auto made = std::make_shared<CzescDaty>(std::dynamic_pointer_cast<KomorkaDaty>(self()));
        Args where{me(), pairOf(c.x, 0), pairOf(c.width, 20)};
        made->init(where);
        const Value s(made);
        send(s, "Ustaw", Value(c.digits), Value(0), Value(false), Value(c.digits));
        set(s, "nNumer", Value(i + 1));
        set(s, "nMax", Value(3));
        set(s, "align", Value(3));
        set(s, "oPole", me());
        const auto w = windowOf(s);
        const double n = i + 1;
        w->killInputFocusSlot = leave;
        w->setInputFocusSlot = onMe([](KomorkaDaty& k, Args&) { return k.Wejscie(); });
        // The part's number is bound into the block, so PoleKeyboard knows whether the key came
        // from the first or the last part.
        w->keyboardSlot = onMe([n](KomorkaDaty& k, Args& args) { return k.PoleKeyboard(arg(args, 0), Value(n)); });
        parts->add(s);
    }
    // The editor's own leave callback, which SprawdzPoprawnosc hands to segmented::leave. It ends
    // the editor, except while lHasInputFocus is true, as it is while the calendar is open.
    killInputFocusSlot = onMe([](KomorkaDaty& k, Args&) {
        if (!k.lHasInputFocus.toLogical(false)) k.destroy();
        return Value();
    });
    return me();
}

// The order matters: the parts must exist before UstawDana, which passes over a part whose status
// is not 1, and before the focus is set, which setInputFocus hands on to the day part.
Value KomorkaDaty::create(Args& a) {
    const Value keep = me();
    const Value helpId = arg(a, 0);
    Args none;
    XbpStatic::create(none);
    const Value rect = komorka::prostokat(oTabela, aRowCol);
    if (!helpId.isNil()) helpLink = help(helpId);
    // The rectangle holds two corners, so the size is their difference: {10, 40, 100, 60} gives
    // position 10, 40 and size 90 by 20.
    if (rect.isArray()) {
        const ArrayRef r = rect.asArray();
        const int x1 = static_cast<int>(r->get(1).toNumber(0)), y1 = static_cast<int>(r->get(2).toNumber(0));
        setPosAndSize({x1, y1}, {static_cast<int>(r->get(3).toNumber(0)) - x1, static_cast<int>(r->get(4).toNumber(0)) - y1});
    }
    for (int i = 1; i <= 3; ++i) send(Pole.asArray()->get(i), "create");
    Przycisk = send(callFunction("PrzyciskPola"), "new", keep, pairOf(70, 0), pairOf(kPrzycisk, kPrzycisk), Value(kBitmap));
    set(Przycisk, "TabStop", Value(false));
    std::weak_ptr<Object> weak = self();
    set(Przycisk, "activate", Value(makeBlock([weak](Args&) {
            if (auto p = std::dynamic_pointer_cast<KomorkaDaty>(weak.lock())) p->kalendarz();
            return Value();
        })));
    set(Przycisk, "helpLink", help(Value("Naciśnij, jeśli chcesz wybrać datę z kalendarza."_cp)));
    if (!helpId.isEmpty()) {
        const Value link = help(helpId);
        for (int i = 1; i <= 3; ++i) set(Pole.asArray()->get(i), "helpLink", link);
    }
    // The editor starts with today's date; the cell's own date has to be set after create().
    UstawDana(Value(Today()));
    FocusManager::setFocus(selfAs<XbpWindow>());
    return keep;
}

// Hides the button and gives up its width, so a 90 wide editor with a 20 wide button shrinks to
// 70. The isEnabled test keeps a second call from shrinking it again.
Value KomorkaDaty::disable() {
    const auto [w, h] = numbers(currentSize());
    for (int i = 1; i <= 3; ++i) send(Pole.asArray()->get(i), "disable");
    if (Przycisk.isObject() && send(Przycisk, "isEnabled").toLogical(false)) {
        const double bw = numbers(send(Przycisk, "currentSize")).first;
        send(Przycisk, "disable");
        send(Przycisk, "hide");
        setSize(Size{static_cast<int>(w - bw), static_cast<int>(h)});
    }
    return me();
}

// The reverse of disable(): the width grows back by the button's width, and only when the button
// was disabled. A button that gives no clear answer counts as enabled, so the editor is not
// widened by mistake. A day part reading 0 is filled with a date first.
Value KomorkaDaty::enable() {
    const auto [w, h] = numbers(currentSize());
    for (int i = 1; i <= 3; ++i) send(Pole.asArray()->get(i), "enable");
    if (number(1) == 0) UstawDana();
    const auto day = part(1);
    if (day && day->isVisible() && Przycisk.isObject() && !send(Przycisk, "isEnabled").toLogical(true)) {
        const double bw = numbers(send(Przycisk, "currentSize")).first;
        setSize(Size{static_cast<int>(w + bw), static_cast<int>(h)});
        send(Przycisk, "enable");
        send(Przycisk, "show");
    }
    return me();
}

// Tells an empty date from an impossible one, as both read back as an empty date. Three zeros mean
// the user cleared the cell, which may be written; 31, 2, 2024 gives no date but has numbers in
// it, so it is not.
bool KomorkaDaty::doZapisu() const {
    if (!PobierzDana().asDate().isEmpty()) return true;
    return number(1) == 0 && number(2) == 0 && number(3) == 0;
}

// Ends the editor once. The flag is set before anything else because the steps below can set off
// callbacks that lead back here, and PoleKeyboard and SprawdzPoprawnosc also stop at it. The cell
// is written before the table is told of the change and refreshed, and `keep` holds the object
// alive to the end.
Value KomorkaDaty::destroy() {
    const Value keep = me();
    if (ended_) return {};
    ended_ = true;
    if (bDestroy.isBlock()) Eval(bDestroy);
    bool changed = false;
    if (doZapisu())
        changed = komorka::zapisz(
            oTabela, xZwrot, [this] { return PobierzDana(); },
            [](const Value& cell, const Value& value) {
                // Two empty values are no change, whatever type the cell has. Otherwise a cell
                // that holds no date counts as changed, as does a different date.
                if (cell.isEmpty() && value.asDate().isEmpty()) return false;
                return !cell.isDate() || cell.asDate() != value.asDate();
            });
    if (changed) komorka::poZmianie(oTabela);
    komorka::odswiez(oTabela);
    XbpStatic::destroy();
    segmented::release(Pole);
    return {};
}

// Acts only on keys that lead out of the editor: Left in the day, Right or Enter in the year, Page
// Up and Page Down in any part. Right in the month, for instance, does nothing here. reselect is
// handed along as the step that ends the editor and marks the table's item again.
Value KomorkaDaty::PoleKeyboard(const Value& nKey, const Value& nPole) {
    const Value keep = me();
    if (ended_) return {};
    const int64_t k = static_cast<int64_t>(nKey.toNumber(0));
    const int n = static_cast<int>(nPole.toNumber(0));
    const bool edge = (k == key::Left && n == 1) || ((k == key::Right || k == key::Enter) && n == 3) ||
                      k == key::PgUp || k == key::PgDn;
    if (edge) komorka::nawigacja(oTabela, k, false, [this] { reselect(); });
    return {};
}

// Tries the letter as a date key first, then as a key that moves the shown date, and only then
// looks at the navigation keys. `keep` is needed because a move can end the editor while this
// method still runs.
void KomorkaDaty::keyboard(const Value& key, const Value& mp2) {
    const Value keep = me();
    const int64_t k = static_cast<int64_t>(key.toNumber(0));
    const std::string c = Lower(Chr(static_cast<long>(k)));
    const Date shown = PobierzDana().asDate();
    Value date = dateediting::keyDate(c);
    // The keys that move the shown date do nothing while the parts make no date.
    if (date.isNil() && !shown.isEmpty()) date = dateediting::weekKeyDate(c, shown);
    // With 15 March shown, j gives 16 March and w gives 14 March.
    if (date.isNil() && !shown.isEmpty() && (c == "j" || c == "w")) date = Value(shown.plusDays(c == "j" ? 1 : -1));
    if (date.isDate()) {
        UstawDana(date);
    } else if (k == key::ShiftTab && focused(1)) {
        // Shift+Tab in the day part is posted to the editor itself, so that the step back starts
        // from the editor. Without the flag, setInputFocus would send the focus straight back into
        // the day part.
        lIgnoreSetInputFocus = Value(true);
        PostAppEvent(kKeyboardEvent, Value(static_cast<double>(key::ShiftTab)), Value(), keep);
    } else if (k == key::PgUp || k == key::PgDn) {
        // The parts hand Page Up and Page Down on to the editor, not to their key callback.
        for (int n = 1; n <= 3; ++n)
            if (focused(n)) return void(PoleKeyboard(key, Value(n)));
    }
    // The moves are the parts' key callback's alone: handed on, the column's
    // data area would move the browse's cursor under the editor.
    const bool move = k == key::Up || k == key::Down || k == key::Left || k == key::Right || k == key::Enter ||
                      k == key::PgUp || k == key::PgDn;
    // The status is asked again here, so the base class gets the key only while the window still
    // exists.
    if (status() == 1 && !move) XbpStatic::keyboard(key, mp2);
}

// Focus given to the editor goes on to the day part. The ignore flag holds for one call: it is
// cleared whether or not it was set.
void KomorkaDaty::setInputFocus(const Value&, const Value&) {
    if (!lIgnoreSetInputFocus.toLogical(false))
        if (const auto day = part(1); day && day->status() == 1) FocusManager::setFocus(day);
    lIgnoreSetInputFocus = Value(false);
}

// Does nothing, since the editor losing the focus to its own part is not a leave. The parts' leave
// callback decides when the editor is really left.
void KomorkaDaty::killInputFocus(const Value&, const Value&) {}

Value KomorkaDaty::editable() const {
    return segmented::editable({part(1)});
}

// The three parts, the button and an open calendar together count as the editor, so moving among
// them does not set off the check of the date.
bool KomorkaDaty::hasInputFocus() const {
    if (lHasInputFocus.toLogical(false)) return true;
    for (int n = 1; n <= 3; ++n)
        if (focused(n)) return true;
    return Przycisk.isObject() && focusedPart(Przycisk);
}

// Stores the place that destroy() passes to komorka::zapisz for writing the date back.
Value KomorkaDaty::ustawZwrot(const Value& nRow, const Value& nIdx) {
    xZwrot = Value(makeArray({nRow, nIdx}));
    return me();
}

// The editor is ended first, so the cell is already written when the table handles itemMarked.
Value KomorkaDaty::reselect() {
    const Value keep = me();
    destroy();
    if (oTabela.isObject()) send(oTabela, "itemMarked");
    return keep;
}

// lHasInputFocus stays true while the calendar is open, so the focus going there neither checks
// the date nor ends the editor. The calendar's bDestroy block clears it, and it is cleared at once
// when no calendar could be made.
Value KomorkaDaty::kalendarz() {
    const Value keep = me();
    lHasInputFocus = Value(true);
    // Opened without its own wait, so that the close callback is in place
    // before the nested loop runs; the loop below is the waiting mode.
    const Value cal = send(ClassObject("Kalendarz"), "new", keep, Value(), Value(false));
    std::weak_ptr<Object> weak = self();
    const Value closed = Value(makeBlock([weak](Args&) {
        if (auto p = std::dynamic_pointer_cast<KomorkaDaty>(weak.lock())) p->lHasInputFocus = Value(false);
        return Value();
    }));
    if (!cal.isObject()) {
        lHasInputFocus = Value(false);
        return keep;
    }
    set(cal, "bDestroy", closed);
    const auto w = windowOf(cal);
    if (w && w->status() == 1) EventLoop(cal);
    return keep;
}

// Runs when any part gets the focus. Aktywny and PoprzedniaData are the state shared with
// SprawdzPoprawnosc, which compares the date at leaving with PoprzedniaData.
Value KomorkaDaty::Wejscie() {
    segmented::enter(Aktywny, setInputFocusSlot, me(), PoprzedniaData, [this] { return PobierzDana(); });
    return me();
}

// Runs at each part's loss of focus and goes on only when the focus is outside the whole editor. A
// wrong date is reported, mended and the focus brought back; an unlikely year is asked about;
// otherwise segmented::leave completes the leave.
Value KomorkaDaty::SprawdzPoprawnosc() {
    const Value keep = me();
    if (hasInputFocus() || ended_) return keep;
    const auto text = [this](int n) {
        const auto s = part(n);
        return s ? s->editBuffer().toText() : std::string();
    };
    // Where an empty date is allowed, three zeros are not an error.
    if (lMozeBycPuste.toLogical(true) && number(1) == 0 && number(2) == 0 && number(3) == 0) return UstawPustaDana();
    if (!CzyToJestData(text(1) + "/" + text(2) + "/" + text(3))) {
        Niepowodzenie("Nieprawidłowa data"_cp);
        const auto put = [this](int n, double v) { send(Pole.asArray()->get(n), "ustawDana", Value(v)); };
        // The month is mended before the day, because the day's upper limit depends on it, and
        // number() reads the part again each time, so later lines see the mended values. Thus
        // 31/2/2023 becomes 28/2/2023, and 5/13/2023 becomes 5/12/2023. The year is left as typed.
        if (number(1) == 0) put(1, 1);
        if (number(2) == 0) put(2, 1);
        if (number(2) < 0) put(2, 1);
        if (number(2) > 12) put(2, 12);
        if (number(1) < 0) put(1, 1);
        const Date last = OstatniDzienMiesiaca(static_cast<int>(number(3)), static_cast<int>(number(2)));
        if (!last.isEmpty() && number(1) > last.day()) put(1, last.day());
        if (const auto day = part(1); day && day->status() == 1) FocusManager::setFocus(day);
        return keep;
    }
    // The date is valid here, so the user may keep it: yes puts the focus in the year part, no
    // goes on to the leave below.
    if (dateediting::unlikelyYear(number(3))) {
        if (Pytanie(dateediting::unlikelyDate(PobierzDana().asDate()) + " Czy chcesz ją poprawić?"_cp)) {
            if (const auto y = part(3); y && y->status() == 1) FocusManager::setFocus(y);
            return keep;
        }
    }
    // With no earlier date to compare, the date counts as changed.
    segmented::leave(Aktywny, killInputFocusSlot, dataZmieniona, keep, [this] {
        const Value now = PobierzDana();
        return segmented::Change{!PoprzedniaData.isDate() || PoprzedniaData.asDate() != now.asDate(), now,
                                 PoprzedniaData};
    });
    return keep;
}

// A value that is not a date means today. Only parts with status 1 are filled, so a call before
// create() has made them changes nothing.
Value KomorkaDaty::UstawDana(const Value& dDate) {
    const Date d = dDate.isDate() ? dDate.asDate() : Today();
    const std::array<int, 3> values = dateediting::dayMonthYear(d);
    for (int i = 1; i <= 3; ++i) {
        const auto s = part(i);
        if (!s || s->status() != 1) continue;
        // A zero is shown as empty text, so an empty date leaves the parts blank; number() still
        // reads them as 0.
        if (values[i - 1] == 0)
            s->setData(Value(""));
        else
            send(Value(s), "ustawDana", Value(values[i - 1]));
    }
    return me();
}

// An empty date is still a date value, so UstawDana blanks the parts instead of putting in today.
Value KomorkaDaty::UstawPustaDana() { return UstawDana(Value(Date())); }

// The date is worked out from the parts' texts at every call and not stored, so it is empty while
// the user is halfway through typing an incomplete one.
Value KomorkaDaty::PobierzDana() const {
    return dateediting::fromSegments(number(1), number(2), number(3));
}

KAD_REGISTER(KomorkaDaty, "KomorkaDaty") {
    using K = KomorkaDaty;
    // By name, isVisible and isEnabled are answered by the day part for the whole editor, and are
    // false when that part is missing.
    c.parents<XbpStatic>()
        .member("PoprzedniaData", &K::PoprzedniaData, Vis::Hidden)
        .member("lMozeBycPuste", &K::lMozeBycPuste, Vis::Hidden)
        .member("aRowCol", &K::aRowCol, Vis::Protected)
        .member("oTabela", &K::oTabela, Vis::Protected)
        .member("xZwrot", &K::xZwrot, Vis::Protected)
        .member("lHasInputFocus", &K::lHasInputFocus)
        .member("lIgnoreSetInputFocus", &K::lIgnoreSetInputFocus)
        .member("bDestroy", &K::bDestroy)
        .member("Przycisk", &K::Przycisk)
        .member("Pole", &K::Pole)
        .member("Aktywny", &K::Aktywny)
        .member("dataZmieniona", &K::dataZmieniona)
        .method("init", &K::init)
        .method("create", [](K& k, Args& a) { return k.create(a); })
        .method("disable", [](K& k, Args&) { return k.disable(); })
        .method("enable", [](K& k, Args&) { return k.enable(); })
        .method("destroy", [](K& k, Args&) { return k.destroy(); })
        .access("editable", [](K& k, Args&) { return k.editable(); })
        .method("hasInputFocus", [](K& k, Args&) { return Value(k.hasInputFocus()); })
        .method("isVisible", [](K& k, Args&) { return k.part(1) ? Value(k.part(1)->isVisible()) : Value(false); })
        .method("isEnabled", [](K& k, Args&) { return k.part(1) ? send(Value(k.part(1)), "isEnabled") : Value(false); })
        .method("ustawZwrot", &K::ustawZwrot)
        .method("reselect", &K::reselect)
        .method("kalendarz", &K::kalendarz)
        .method("SprawdzPoprawnosc", &K::SprawdzPoprawnosc)
        .method("Wejscie", [](K& k, Args&) { return k.Wejscie(); })
        .assign("UstawDana", [](K& k, Args& a) { return k.UstawDana(arg(a, 0)); })
        .method("UstawPustaDana", &K::UstawPustaDana)
        .access("PobierzDana", [](K& k, Args&) { return k.PobierzDana(); })
        .method("PoleKeyboard", &K::PoleKeyboard);
}

}  // namespace kad
