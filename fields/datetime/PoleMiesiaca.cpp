// PoleMiesiaca: as in the date field, the segments' blocks and the button's
// block hold the field weakly, and the container's own focus handlers never
// run the caller's blocks. The Shift+Tab the field posts to itself from the
// month segment is only taken off the queue when it arrives after the focus
// has moved on, so the focus moves back once.
#include "fields/datetime/PoleMiesiaca.h"

#include "fields/PolePojedyncze.h"
#include "fields/SegmentedField.h"
#include "outside/sibling/DateFunctions.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/FocusManager.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

constexpr int kBitmap = 1;

Value help(const Value& id) { return Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(id))); }

}  // namespace

// Counts from 1: segment 1 is the month, segment 2 the year.
std::shared_ptr<PolePojedyncze> PoleMiesiaca::segment(int n) const {
    return segmented::segment(Pole, n);
}

double PoleMiesiaca::number(int n) const {
    return segmented::number(segment(n));
}

// The container is not a tab stop itself; the two segments take the focus. Each segment gets the
// same entry and leave blocks, so the field learns of focus changes from its segments.
Value PoleMiesiaca::init(Args& a) {
    Args base{arg(a, 0), Value(), arg(a, 1), pairOf(kSzerokosc, kPrzycisk)};
    XbpStaticScalable::init(base);
    tabStop = false;
    lIgnoreSetInputFocus = Value(false);
    const ArrayRef segments = makeArray();
    // Pole takes the array while it is still empty and shares it with segments, so the segments
    // added below appear in Pole too.
    Pole = Value(segments);
    aSeparator = Value(makeArray({Value()}));
    const Value leave =
        segmented::weakBlock<PoleMiesiaca>(self(), [](PoleMiesiaca& p) { return p.SprawdzPoprawnosc(); });
    const Value entry = segmented::weakBlock<PoleMiesiaca>(self(), [](PoleMiesiaca& p) { return p.Wejscie(); });
    const struct {
        double x, width;
        int digits;
    } parts[] = {{0, 20, 2}, {30, 30, 4}};
    for (int i = 0; i < 2; ++i)
        segments->add(segmented::makeSegment(me(), me(), {parts[i].x, 0, parts[i].width, kPrzycisk}, parts[i].digits,
                                             i + 1, 2, entry, leave));
    return me();
}

Value PoleMiesiaca::destroy() {
    const Value done = XbpStaticScalable::destroy();
    segmented::release(Pole);
    return done;
}

// The parts are created in the order month, separator, year, button. The container must exist
// first, as it is their parent.
Value PoleMiesiaca::create(Args& a) {
    const Value helpId = arg(a, 0);
    Args none;
    XbpStaticScalable::create(none);
    send(Pole.asArray()->get(1), "create");
    aSeparator.asArray()->at(1) =
        send(ClassObject("Napis"), "new", me(), pairOf(23, 3), Value(segmented::dateSeparator()));
    send(Pole.asArray()->get(2), "create");
    Przycisk = send(callFunction("PrzyciskPola"), "new", me(), pairOf(kSzerokosc - kPrzycisk, 0),
                    pairOf(kPrzycisk, kPrzycisk), Value(kBitmap));
    // Kept hidden while its properties are set, and shown once they are in place.
    send(Przycisk, "hide");
    set(Przycisk, "Tabstop", Value(false));
    // The field holds the button and the button holds this block, so the block must not hold the
    // field strongly.
    std::weak_ptr<Object> weak = self();
    set(Przycisk, "activate", Value(makeBlock([weak](Args&) {
            if (const auto f = weak.lock()) send(ClassObject("KalendarzMiesiecy"), "new", Value(f));
            return Value();
        })));
    set(Przycisk, "helpLink", help(Value("Naciśnij, jeśli chcesz wybrać datę z kalendarza."_cp)));
    if (!send(Przycisk, "isVisible").toLogical(false)) send(Przycisk, "show");
    // Both segments share one help object; with an empty id they get no link from here.
    if (!helpId.isEmpty()) {
        const Value link = help(helpId);
        for (int i = 1; i <= 2; ++i) set(Pole.asArray()->get(i), "helpLink", link);
    }
    // Without an argument this puts in today's month, so the field starts with a value. It runs
    // before Aktywny is set to false, so the field ends its creation as not entered.
    UstawDana();
    Aktywny = Value(false);
    return me();
}

// The day is always 1, so a date set as 17 May 2024 reads back as 1 May 2024.
Value PoleMiesiaca::PobierzDana() const {
    return Value(Date::fromYmd(static_cast<int>(number(2)), static_cast<int>(number(1)), 1));
}

// NIL and an empty date differ: anything that is not a date gives today's month, while an empty
// Date shows zero in both segments.
Value PoleMiesiaca::UstawDana(const Value& date) {
    const Date d = date.isDate() ? date.asDate() : Today();
    segmented::show(Pole, {d.isEmpty() ? 0 : d.month(), d.isEmpty() ? 0 : d.year()});
    return me();
}

Value PoleMiesiaca::wyczysc() {
    segmented::clear(Pole);
    return {};
}

// The required mark stands where the month segment's own would.
Value PoleMiesiaca::wymagane() {
    segmented::requiredMark(*this);
    return me();
}

void PoleMiesiaca::setInputFocus(const Value&, const Value&) {
    segmented::enterContainer(lIgnoreSetInputFocus, segments());
}

// Empty on purpose of the design: leaving is judged by SprawdzPoprawnosc, which the segments'
// leave blocks run.
void PoleMiesiaca::killInputFocus(const Value&, const Value&) {}

bool PoleMiesiaca::hasFocusInside() const {
    return segmented::hasFocus(segments());
}

Value PoleMiesiaca::editable() const {
    return segmented::editable(segments());
}

Value PoleMiesiaca::tabStopAccess() const {
    return segmented::tabStop(segments());
}

// Setting or reading tabStop goes to the segments, as the container's own flag was turned off in
// init.
Value PoleMiesiaca::tabStopAssign(const Value& on) {
    return segmented::setTabStop(segments(), on);
}

// Hands over poprzedniaData together with a reader of the present value; SprawdzPoprawnosc
// compares with poprzedniaData when the field is left.
Value PoleMiesiaca::Wejscie() {
    segmented::enter(Aktywny, setInputFocusSlot, me(), poprzedniaData, [this] { return PobierzDana(); });
    return me();
}

// Runs whenever a segment is left. Each early return skips segmented::leave, so the field does not
// count as left and no change is reported until the checks pass.
Value PoleMiesiaca::SprawdzPoprawnosc() {
    const auto button = windowOf(Przycisk);
    // Moving between month and year, or onto the calendar button, is not leaving the field.
    // Without a button window there is no check at all.
    if (hasFocusInside() || !button || FocusManager::hasFocus(*button)) return me();
    const auto month = segment(1), year = segment(2);
    // Built from the raw edit buffers, so what was typed is judged and not a number made from it.
    // Month 13 and year 2024 give "01/13/2024", which has no such month, and the focus returns to
    // the month.
    const std::string typed = "01/" + month->editBuffer().toText() + "/" + year->editBuffer().toText();
    if (!CzyToJestData(typed)) {
        Niepowodzenie("Nieprawidłowa data"_cp);
        FocusManager::setFocus(month);
        return me();
    }
    const double y = number(2);
    // Only a question, not a ban: in 2024 the years 1900 to 2034 pass silently and 2035 asks. If
    // the user declines to correct it, the date is accepted.
    if (y < 1900 || y > Today().year() + 10) {
        if (Pytanie("Wprowadzona data "_cp + DToC(PobierzDana().asDate()) +
                    " wydaje się nieprawidłowa. Czy chcesz ją poprawić?"_cp)) {
            FocusManager::setFocus(year);
            return me();
        }
    }
    segmented::leave(Aktywny, killInputFocusSlot, dataZmieniona, me(), [this] {
        const Value now = PobierzDana();
        // Reported as changed if there was no date on entry or it differs: 1 March on entry and 1
        // April now is a change, the same month typed again is not.
        return segmented::Change{!poprzedniaData.isDate() || poprzedniaData.asDate() != now.asDate(), {}, {}};
    });
    return me();
}

void PoleMiesiaca::keyboard(const Value& key, const Value& mp2) {
    const int64_t k = static_cast<int64_t>(key.toNumber(0));
    // A late Shift+Tab goes to the caller's keyboard slot and stops here; passing it to the base
    // or posting it again would move the focus a second time.
    if (segmented::lateShiftTab(*this, lIgnoreSetInputFocus, k, segments())) {
        callSlot(keyboardSlot, key, mp2);
        return;
    }
    // The D key in either case sets today's month. Other keys may need the Shift+Tab posted, and
    // in both cases the base handles the key afterwards.
    if (Lower(Chr(static_cast<long>(k))) == "d")
        UstawDana(Value(Today()));
    else
        segmented::postShiftTab(*this, lIgnoreSetInputFocus, k, segments());
    XbpStaticScalable::keyboard(key, mp2);
}

// The segments get lClear and stay in place, but the button is hidden, not just disabled; show and
// enable depend on this.
Value PoleMiesiaca::disable(const Value& lClear) {
    segmented::sendAll(Pole, "disable", lClear);
    if (Przycisk.isObject()) send(Przycisk, "hide");
    return XbpStaticScalable::disable();
}

Value PoleMiesiaca::enable(const Value& value) {
    segmented::sendAll(Pole, "enable", value);
    // A month of 0, as an empty date leaves, is replaced with today's month, so an enabled field
    // has a value to start from.
    if (number(1) == 0) UstawDana();
    // A field can be enabled while it is hidden; the month segment's visibility then keeps the
    // button from appearing alone.
    if (send(Pole.asArray()->get(1), "isVisible").toLogical(false) && Przycisk.isObject()) send(Przycisk, "show");
    return XbpStaticScalable::enable();
}

Value PoleMiesiaca::hide() {
    if (Przycisk.isObject()) send(Przycisk, "hide");
    return XbpStaticScalable::hide();
}

// On a disabled field the button stays hidden, as disable left it; enable brings it back.
Value PoleMiesiaca::show() {
    if (isEnabled() && Przycisk.isObject()) send(Przycisk, "show");
    return XbpStaticScalable::show();
}

KAD_REGISTER(PoleMiesiaca, "PoleMiesiaca") {
    using P = PoleMiesiaca;
    // PobierzDana and UstawDana are registered as a read and an assignment, so callers use get and
    // set with them rather than send.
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
