// PoleMiesiaca: as in the date field, the segments' blocks and the button's
// block hold the field weakly, and the container's own focus handlers never
// run the caller's blocks. The Shift+Tab the field posts to itself from the
// month segment is only taken off the queue when it arrives after the focus
// has moved on, so the focus moves back once.
#include "fields/datetime/PoleMiesiaca.h"

#include "fields/PolePojedyncze.h"
#include "outside/sibling/DateFunctions.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"
#include "scaling/Pomoc.h"

namespace kad {

namespace {

constexpr int64_t kKeyboardEvent = 1048580;
constexpr int kBitmap = 1;
constexpr int kStarColour = 3, kStarOffset = 12, kStarHeight = 20;

Value help(const Value& id) { return Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(id))); }

Value weakBlock(const std::shared_ptr<Object>& me, Value (*f)(PoleMiesiaca&)) {
    std::weak_ptr<Object> weak = me;
    return Value(makeBlock([weak, f](Args&) {
        if (auto p = std::dynamic_pointer_cast<PoleMiesiaca>(weak.lock())) return f(*p);
        return Value();
    }));
}

std::string separator() {
    const Value opcje = Publics::get("Opcje");
    const Value s = opcje.isObject() ? get(opcje, "separatorDaty") : Value();
    return s.isText() ? s.asText() : std::string("/");
}

std::pair<double, double> numbers(const Value& pair) {
    if (!pair.isArray()) return {0, 0};
    return {pair.asArray()->get(1).toNumber(0), pair.asArray()->get(2).toNumber(0)};
}

}  // namespace

std::shared_ptr<PolePojedyncze> PoleMiesiaca::segment(int n) const {
    return Pole.isArray() ? std::dynamic_pointer_cast<PolePojedyncze>(windowOf(Pole.asArray()->get(n))) : nullptr;
}

double PoleMiesiaca::number(int n) const {
    const auto s = segment(n);
    return s ? send(Value(s), "pobierzDana").toNumber(0) : 0;
}

Value PoleMiesiaca::init(Args& a) {
    Args base{arg(a, 0), Value(), arg(a, 1), pairOf(kSzerokosc, kPrzycisk)};
    XbpStaticScalable::init(base);
    tabStop = false;
    lIgnoreSetInputFocus = Value(false);
    const ArrayRef segments = makeArray();
    Pole = Value(segments);
    aSeparator = Value(makeArray({Value()}));
    const Value leave = weakBlock(self(), [](PoleMiesiaca& p) { return p.SprawdzPoprawnosc(); });
    const Value entry = weakBlock(self(), [](PoleMiesiaca& p) { return p.Wejscie(); });
    const struct {
        double x, width;
        int digits;
    } parts[] = {{0, 20, 2}, {30, 30, 4}};
    for (int i = 0; i < 2; ++i) {
        const Value s = send(ClassObject("PolePojedyncze"), "new", me(), pairOf(parts[i].x, 0),
                             pairOf(parts[i].width, kPrzycisk));
        send(s, "Ustaw", Value(parts[i].digits), Value(0), Value(false), Value(parts[i].digits));
        set(s, "nNumer", Value(i + 1));
        set(s, "nMax", Value(2));
        set(s, "oPole", me());
        set(s, "align", Value(3));
        set(s, "killInputFocus", leave);
        set(s, "setInputFocus", entry);
        segments->add(s);
    }
    return me();
}

// Each segment points back at its field (`oPole`) while the field holds the
// segments: the links go with the field, or neither would ever be freed.
Value PoleMiesiaca::destroy() {
    const Value done = XbpStaticScalable::destroy();
    if (Pole.isArray())
        for (const Value& s : Pole.asArray()->items())
            if (s.isObject()) set(s, "oPole", Value());
    return done;
}

Value PoleMiesiaca::create(Args& a) {
    const Value helpId = arg(a, 0);
    Args none;
    XbpStaticScalable::create(none);
    send(Pole.asArray()->get(1), "create");
    aSeparator.asArray()->at(1) = send(ClassObject("Napis"), "new", me(), pairOf(23, 3), Value(separator()));
    send(Pole.asArray()->get(2), "create");
    Przycisk = send(callFunction("PrzyciskPola"), "new", me(), pairOf(kSzerokosc - kPrzycisk, 0),
                    pairOf(kPrzycisk, kPrzycisk), Value(kBitmap));
    send(Przycisk, "hide");
    set(Przycisk, "Tabstop", Value(false));
    std::weak_ptr<Object> weak = self();
    set(Przycisk, "activate", Value(makeBlock([weak](Args&) {
            if (const auto f = weak.lock()) send(ClassObject("KalendarzMiesiecy"), "new", Value(f));
            return Value();
        })));
    set(Przycisk, "helpLink", help(Value("Naciśnij, jeśli chcesz wybrać datę z kalendarza."_cp)));
    if (!send(Przycisk, "isVisible").toLogical(false)) send(Przycisk, "show");
    if (!helpId.isEmpty()) {
        const Value link = help(helpId);
        for (int i = 1; i <= 2; ++i) set(Pole.asArray()->get(i), "helpLink", link);
    }
    UstawDana();
    Aktywny = Value(false);
    return me();
}

Value PoleMiesiaca::PobierzDana() const {
    return Value(Date::fromYmd(static_cast<int>(number(2)), static_cast<int>(number(1)), 1));
}

Value PoleMiesiaca::UstawDana(const Value& date) {
    const Date d = date.isDate() ? date.asDate() : Today();
    const int parts[] = {d.isEmpty() ? 0 : d.month(), d.isEmpty() ? 0 : d.year()};
    for (int i = 1; i <= 2; ++i) {
        const Value s = Pole.asArray()->get(i);
        if (parts[i - 1] == 0)
            send(s, "setData", Value(""));
        else
            send(s, "ustawDana", Value(parts[i - 1]));
    }
    return me();
}

Value PoleMiesiaca::wyczysc() {
    for (int i = 1; i <= 2; ++i) send(Pole.asArray()->get(i), "setData", Value(""));
    return {};
}

// The required mark stands where the month segment's own would, 12 pixels left of it, but in the
// field's parent: inside the field's container it would fall outside the container and never show.
Value PoleMiesiaca::wymagane() {
    const auto [x, y] = numbers(currentPos());
    const Value star = send(ClassObject("XbpStaticScalable"), "new", send(me(), "setParent"), Value(),
                            pairOf(x - kStarOffset, y));
    set(star, "autoSize", Value(true));
    set(star, "type", Value(1));
    set(star, "caption", Value("*"));
    send(star, "setColorFG", Value(kStarColour));
    send(star, "setFont", Czcionka::stworz({}, DpiScale::Scale(Value(kStarHeight))));
    send(star, "create");
    return me();
}

void PoleMiesiaca::setInputFocus(const Value&, const Value&) {
    if (!lIgnoreSetInputFocus.toLogical(false))
        if (const auto month = segment(1)) FocusManager::setFocus(month);
    lIgnoreSetInputFocus = Value(false);
}

void PoleMiesiaca::killInputFocus(const Value&, const Value&) {}

bool PoleMiesiaca::hasFocusInside() const {
    for (int i = 1; i <= 2; ++i)
        if (const auto s = segment(i); s && FocusManager::hasFocus(*s)) return true;
    return false;
}

Value PoleMiesiaca::editable() const {
    const auto month = segment(1);
    return month ? get(Value(month), "editable") : Value(false);
}

Value PoleMiesiaca::tabStopAccess() const {
    const auto month = segment(1);
    return Value(month && month->tabStop);
}

Value PoleMiesiaca::tabStopAssign(const Value& on) {
    if (on.isLogical())
        for (int i = 1; i <= 2; ++i)
            if (const auto s = segment(i)) s->tabStop = on.asLogical();
    return tabStopAccess();
}

Value PoleMiesiaca::Wejscie() {
    if (Aktywny.toLogical(false)) return me();
    if (!setInputFocusSlot.isNil()) Eval(setInputFocusSlot, Value(), Value(), me());
    poprzedniaData = PobierzDana();
    Aktywny = Value(true);
    return me();
}

Value PoleMiesiaca::SprawdzPoprawnosc() {
    const auto button = windowOf(Przycisk);
    if (hasFocusInside() || !button || FocusManager::hasFocus(*button)) return me();
    const auto month = segment(1), year = segment(2);
    const std::string typed = "01/" + month->editBuffer().toText() + "/" + year->editBuffer().toText();
    if (!CzyToJestData(typed)) {
        Niepowodzenie("Nieprawidłowa data"_cp);
        FocusManager::setFocus(month);
        return me();
    }
    const double y = number(2);
    if (y < 1900 || y > Today().year() + 10) {
        if (Pytanie("Wprowadzona data "_cp + DToC(PobierzDana().asDate()) +
                    " wydaje się nieprawidłowa. Czy chcesz ją poprawić?"_cp)) {
            FocusManager::setFocus(year);
            return me();
        }
    }
    if (killInputFocusSlot.isBlock()) Eval(killInputFocusSlot, Value(), Value(), me());
    const Value now = PobierzDana();
    const bool changed = !poprzedniaData.isDate() || poprzedniaData.asDate() != now.asDate();
    if (changed && dataZmieniona.isBlock()) Eval(dataZmieniona, Value(), Value(), me());
    Aktywny = Value(false);
    return me();
}

void PoleMiesiaca::keyboard(const Value& key, const Value& mp2) {
    const int64_t k = static_cast<int64_t>(key.toNumber(0));
    if (k == key::ShiftTab && lIgnoreSetInputFocus.toLogical(false) && !hasFocusInside() &&
        !FocusManager::hasFocus(*this)) {
        lIgnoreSetInputFocus = Value(false);
        callSlot(keyboardSlot, key, mp2);
        return;
    }
    if (Lower(Chr(static_cast<long>(k))) == "d") {
        UstawDana(Value(Today()));
    } else if (k == key::ShiftTab) {
        if (const auto month = segment(1); month && FocusManager::hasFocus(*month)) {
            lIgnoreSetInputFocus = Value(true);
            PostAppEvent(kKeyboardEvent, Value(static_cast<double>(key::ShiftTab)), Value(), me());
        }
    }
    XbpStaticScalable::keyboard(key, mp2);
}

Value PoleMiesiaca::disable(const Value& lClear) {
    for (int i = 1; i <= 2; ++i) send(Pole.asArray()->get(i), "disable", lClear);
    if (Przycisk.isObject()) send(Przycisk, "hide");
    return XbpStaticScalable::disable();
}

Value PoleMiesiaca::enable(const Value& value) {
    for (int i = 1; i <= 2; ++i) send(Pole.asArray()->get(i), "enable", value);
    if (number(1) == 0) UstawDana();
    if (send(Pole.asArray()->get(1), "isVisible").toLogical(false) && Przycisk.isObject()) send(Przycisk, "show");
    return XbpStaticScalable::enable();
}

Value PoleMiesiaca::hide() {
    if (Przycisk.isObject()) send(Przycisk, "hide");
    return XbpStaticScalable::hide();
}

Value PoleMiesiaca::show() {
    if (isEnabled() && Przycisk.isObject()) send(Przycisk, "show");
    return XbpStaticScalable::show();
}

KAD_REGISTER(PoleMiesiaca, "PoleMiesiaca") {
    using P = PoleMiesiaca;
    c.parents<XbpStaticScalable>()
        .member("poprzedniaData", &P::poprzedniaData, Vis::Hidden)
        .member("aSeparator", &P::aSeparator, Vis::Hidden)
        .member("lIgnoreSetInputFocus", &P::lIgnoreSetInputFocus, Vis::Hidden)
        .member("Przycisk", &P::Przycisk)
        .member("Pole", &P::Pole)
        .member("Aktywny", &P::Aktywny)
        .member("dataZmieniona", &P::dataZmieniona)
        .method("init", &P::init)
        .method("create", &P::create)
        .method("disable", &P::disable)
        .method("enable", &P::enable)
        .method("hide", &P::hide)
        .method("show", &P::show)
        .access("editable", &P::editable)
        .method("hasInputFocus", [](P& p, Args&) { return Value(p.hasFocusInside()); })
        .access("tabStop", &P::tabStopAccess)
        .assign("tabStop", &P::tabStopAssign)
        .method("SprawdzPoprawnosc", &P::SprawdzPoprawnosc)
        .method("Wejscie", [](P& p, Args&) { return p.Wejscie(); })
        .method("wymagane", &P::wymagane)
        .assign("UstawDana", &P::UstawDana)
        .access("PobierzDana", &P::PobierzDana)
        .method("wyczysc", &P::wyczysc);
}

}  // namespace kad
