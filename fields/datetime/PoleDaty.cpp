// PoleDaty: the segments' focus blocks and the button's block hold the field
// weakly, since the field owns its segments. The container's own focus
// handlers never run the caller's blocks: the container only passes the
// focus on to the day segment, and the caller's blocks belong to the user's
// entry into the field and to the accepted leave.
//
// A corrected date is offered only when it is a real date; a proposal built
// from an empty or impossible year goes on to the question that sends the
// user back, so no question proposes what the field cannot hold.
//
// Shift+Tab from the day segment moves the focus back once, as the dialog's
// Tab order gives it; the copy the field posts to itself to step off the
// container arrives when the focus is already outside and is only taken off
// the queue, so the focus never moves twice and the one-shot flag never
// outlives that key.
#include "fields/datetime/PoleDaty.h"

#include "fields/DateEditing.h"
#include "fields/PolePojedyncze.h"
#include "fields/SegmentedField.h"
#include "outside/sibling/DateFunctions.h"
#include "outside/sibling/EventLoop.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/FocusManager.h"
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
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

constexpr int kBitmap = 1;
const char* const kCrLf = "\r\n";

// Where a segment stands inside the field, how wide it is and how many digits it takes.
struct Czesc {
    double x;
    double width;
    int digits;
};
// Day, month and year, in the order the rest of the class relies on: entry i becomes segment i +
// 1. The gaps from 20 to 30 and from 50 to 60 hold the separators at 23 and 53, so these two
// tables have to change together.
constexpr Czesc kCzesci[] = {{0, 20, 2}, {30, 20, 2}, {60, 30, 4}};
constexpr double kSeparatorX[] = {23, 53};

Value help(const Value& id) { return Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(id))); }

std::string twoDigits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

std::pair<double, double> numbers(const Value& pair) {
    if (!pair.isArray()) return {0, 0};
    return {pair.asArray()->get(1).toNumber(0), pair.asArray()->get(2).toNumber(0)};
}

// The field's own day keys: tomorrow and yesterday, and a day on or back from the shown date.
Value dayKeyDate(const std::string& c, const Date& shown) {
    // "j" and "w" count from today whatever the field shows, the other keys from the shown date.
    // Any other key gives NIL, which tells `keyboard` that it is no date key.
    if (c == "j") return Value(Today().plusDays(1));
    if (c == "w") return Value(Today().plusDays(-1));
    if (c == "+" || c == "=") return Value(shown.plusDays(1));
    if (c == "-") return Value(shown.plusDays(-1));
    return {};
}

bool focused(const Value& part) {
    const auto w = windowOf(part);
    return w && FocusManager::hasFocus(*w);
}

}  // namespace

std::shared_ptr<PolePojedyncze> PoleDaty::segment(int n) const {
    return segmented::segment(Pole, n);
}

double PoleDaty::number(int n) const {
    return segmented::number(segment(n));
}

// The text as it stands in the segment, for the date check and its questions; a missing segment
// reads as empty.
std::string PoleDaty::text(int n) const {
    const auto s = segment(n);
    return s ? s->editBuffer().toText() : std::string();
}

// Builds the whole field: flags, container, three segments and the calendar button. The container
// is created here, while the segments only get their `create` message in `PoleDaty::create`.
Value PoleDaty::init(Args& a) {
    // The flags are set before the segments exist, since the segments' focus blocks lead to
    // methods that read them.
    lIgnoreSetInputFocus = Value(false);
    lSprawdzPoprawnosc = Value(true);
    Aktywny = Value(false);
    lMozeBycPuste = Value(false);
    Args base{arg(a, 0), Value(), arg(a, 1), pairOf(kSzerokosc, kPrzycisk)};
    XbpStaticScalable::init(base);
    Args none;
    XbpStaticScalable::create(none);
    // The container itself is no tab stop; the `tabStop` that callers read and set is registered
    // below to act on the segments.
    tabStop = false;
    const ArrayRef segments = makeArray();
    // `Pole` shares the array with `segments`, so what the loop adds shows up in it.
    Pole = Value(segments);
    aSeparator = Value(makeArray({Value(), Value()}));
    // One entry and one leave block serve all three segments. A move from day to month therefore
    // runs both, and the methods behind them have to tell it from a real entry or leave.
    const Value entry = segmented::weakBlock<PoleDaty>(self(), [](PoleDaty& p) { return p.Wejscie(); });
    const Value leave = segmented::weakBlock<PoleDaty>(self(), [](PoleDaty& p) { return p.SprawdzPoprawnosc(); });
    for (int i = 0; i < 3; ++i) {
        const Czesc& c = kCzesci[i];
        segments->add(
            segmented::makeSegment(me(), me(), {c.x, 0, c.width, kPrzycisk}, c.digits, i + 1, 3, entry, leave));
    }
    // The button takes the right end of the field's own width, and `disable` cuts off exactly this
    // strip.
    Przycisk = send(callFunction("PrzyciskPola"), "new", me(), pairOf(kSzerokosc - kPrzycisk, 0),
                    pairOf(kPrzycisk, kPrzycisk), Value(kBitmap));
    set(Przycisk, "TabStop", Value(false));
    std::weak_ptr<Object> weak = self();
    set(Przycisk, "activate", Value(makeBlock([weak](Args&) {
            if (const auto f = weak.lock()) send(ClassObject("Kalendarz"), "new", Value(f));
            return Value();
        })));
    set(Przycisk, "helpLink", help(Value("Naciśnij, jeśli chcesz wybrać datę z kalendarza."_cp)));
    return me();
}

Value PoleDaty::destroy() {
    const Value done = XbpStaticScalable::destroy();
    segmented::release(Pole);
    return done;
}

Value PoleDaty::create(Args& a) {
    const Value helpId = arg(a, 0);
    const std::string sep = segmented::dateSeparator();
    for (int i = 1; i <= 3; ++i) {
        send(Pole.asArray()->get(i), "create");
        // Two separators for three segments: one after the day and one after the month.
        if (i < 3)
            aSeparator.asArray()->at(i) = (send(ClassObject("Napis"), "new", me(), pairOf(kSeparatorX[i - 1], 3),
                                              Value(sep)));
    }
    if (!helpId.isEmpty()) {
        // One help object is shared by the three segments.
        const Value link = help(helpId);
        for (int i = 1; i <= 3; ++i) set(Pole.asArray()->get(i), "helpLink", link);
    }
    // Without an argument this shows today, so a new field never starts empty; a caller who wants
    // it empty has to say so after `create`.
    UstawDana();
    return me();
}

// The date is put together from the segments at each call and not stored, so it follows whatever
// is typed at that moment.
Value PoleDaty::PobierzDana() const {
    return dateediting::fromSegments(number(1), number(2), number(3));
}

Value PoleDaty::UstawDana(const Value& date) {
    // Only a value that is no date becomes today. An empty `Date` still is one and passes through,
    // which is what `UstawPustaDana` relies on.
    const Date d = date.isDate() ? date.asDate() : Today();
    const auto [day, month, year] = dateediting::dayMonthYear(d);
    segmented::show(Pole, {day, month, year});
    return me();
}

Value PoleDaty::UstawPustaDana() { return UstawDana(Value(Date())); }

Value PoleDaty::wyczysc() {
    segmented::clear(Pole);
    return {};
}

Value PoleDaty::mozeBycPuste(const Value& on) {
    // A call without an argument turns the permission on; only a false turns it off.
    lMozeBycPuste = Value(on.isNil() ? true : on.toLogical(true));
    return me();
}

// The required mark stands where the day segment's own would.
Value PoleDaty::wymagane() {
    segmented::requiredMark(*this);
    return me();
}

void PoleDaty::setInputFocus(const Value&, const Value&) {
    segmented::enterContainer(lIgnoreSetInputFocus, segments());
}

// Nothing happens here because the leave is judged in `SprawdzPoprawnosc`, which the segments'
// leave block runs.
void PoleDaty::killInputFocus(const Value&, const Value&) {}

bool PoleDaty::hasFocusInside() const {
    return segmented::hasFocus(segments());
}

Value PoleDaty::editable() const {
    return segmented::editable(segments());
}

Value PoleDaty::tabStopAccess() const {
    return segmented::tabStop(segments());
}

Value PoleDaty::tabStopAssign(const Value& on) {
    return segmented::setTabStop(segments(), on);
}

// Every segment's entry block ends up here. `Aktywny` lets the first one through and holds back
// the rest, so the date kept for the later comparison is the one from the user's arrival, not from
// the last step between segments.
Value PoleDaty::Wejscie() {
    segmented::enter(Aktywny, setInputFocusSlot, me(), PoprzedniaData, [this] { return PobierzDana(); });
    return me();
}

Value PoleDaty::przyWyjsciu() {
    segmented::leave(Aktywny, killInputFocusSlot, dataZmieniona, me(), [this] {
        const Value now = PobierzDana();
        // A field with no remembered date counts as changed. The change block gets the new date
        // first and the earlier one second.
        return segmented::Change{!PoprzedniaData.isDate() || PoprzedniaData.asDate() != now.asDate(), now,
                                 PoprzedniaData};
    });
    return me();
}

// Puts the focus back into segment n after a refused date. The check is switched off for the whole
// move, including both `StableEvents` calls: a leave block that runs meanwhile returns at once
// from `SprawdzPoprawnosc` instead of asking the user again. Switching it on before the second
// call would let such a question through.
Value PoleDaty::wroc(int n) {
    lSprawdzPoprawnosc = Value(false);
    StableEvents();
    if (const auto s = segment(n)) FocusManager::setFocus(s);
    StableEvents();
    lSprawdzPoprawnosc = Value(true);
    return me();
}

// Decides what a segment's focus loss means. It ends early when the check is switched off or the
// focus is still in the field; otherwise it tests the typed texts as a date, offers a correction,
// and either sends the user back through `wroc` or accepts the leave through `przyWyjsciu`.
Value PoleDaty::SprawdzPoprawnosc() {
    if (!lSprawdzPoprawnosc.toLogical(true)) return {};
    // A step to another segment or to the calendar button is no leave, so nothing is checked and
    // the caller's blocks do not run.
    if (hasFocusInside() || focused(Przycisk)) return me();
    const std::string dt = text(1), mt = text(2), yt = text(3);
    if (lMozeBycPuste.toLogical(false) && Val(dt) == 0 && Val(mt) == 0 && Val(yt) == 0) return UstawPustaDana();
    const std::string wrong = std::string("Nieprawidłowa data."_cp) + kCrLf + kCrLf;
    const std::string correct = wrong + "Czy chcesz ją poprawić?"_cp + kCrLf + kCrLf +
                                "Jeżeli nie poprawisz daty wpiszemy obecną datę."_cp;
    if (!CzyToJestData(dt + "/" + mt + "/" + yt)) {
        const int day = static_cast<int>(number(1)), month = static_cast<int>(number(2));
        const int year = static_cast<int>(number(3));
        // `offered` is only worked out for a real month; with any other the code goes straight to
        // the general question.
        if (month >= 1 && month <= 12) {
            // A year and month without a last day give 0 here. A typed day is then past `last`,
            // `offered` becomes 0 and no proposal is made.
            const int last = OstatniDzienMiesiaca(year, month).isEmpty() ? 0 : OstatniDzienMiesiaca(year, month).day();
            // The day the question offers: the 1st for an empty day, the last for one past the month's end.
            const int offered = day == 0 ? 1 : day > last ? last : 0;
            // 31/02/2023 has the last day 28 and is offered as 28/02/2023. Only the day is rebuilt
            // with two digits; month and year are repeated as typed.
            const std::string proposal = twoDigits(offered) + "/" + mt + "/" + yt;
            // The order of the tests matters: the proposal is checked as a date before `Pytanie`
            // shows it.
            if (offered != 0 && CzyToJestData(proposal) &&
                Pytanie(wrong + "Czy chodziło o "_cp + proposal + "?")) {
                UstawDana(Value(GotowaData(year, month, offered)));
                return przyWyjsciu();
            }
        }
        // A yes leads back to the day segment with the typed text untouched and the leave not
        // accepted. A no replaces the date and accepts the leave.
        if (Pytanie(correct)) return wroc(1);
        if (lMozeBycPuste.toLogical(false))
            UstawPustaDana();
        else
            UstawDana(Value(Today()));
        return przyWyjsciu();
    }
    // The date is real here and only its year looks odd. A yes goes to the year segment, where the
    // correction is due; a no accepts the date as typed.
    if (dateediting::unlikelyYear(number(3))) {
        const std::string question =
            dateediting::unlikelyDate(PobierzDana().asDate()) + kCrLf + kCrLf + "Czy chcesz ją poprawić?"_cp;
        if (Pytanie(question)) return wroc(3);
    }
    return przyWyjsciu();
}

// Handles a key in three steps: the field's own late Shift+Tab, then the keys that set a date,
// then the base class, which gets the date keys too.
void PoleDaty::keyboard(const Value& key, const Value& mp2) {
    const int64_t k = static_cast<int64_t>(key.toNumber(0));
    if (segmented::lateShiftTab(*this, lIgnoreSetInputFocus, k, segments())) {
        // The caller's key block still sees the key, but the base class does not, so it cannot act
        // on it a second time.
        callSlot(keyboardSlot, key, mp2);
        return;
    }
    // Lower case makes "J" and "j" the same key for the comparisons that follow.
    const std::string c = Lower(Chr(static_cast<long>(k)));
    const Date shown = PobierzDana().asDate();
    // The first of the three lookups that knows the key wins; the later ones are asked only while
    // the answer is NIL.
    Value date = dateediting::keyDate(c);
    if (date.isNil()) date = dateediting::weekKeyDate(c, shown);
    if (date.isNil()) date = dayKeyDate(c, shown);
    if (date.isDate())
        UstawDana(date);
    else
        segmented::postShiftTab(*this, lIgnoreSetInputFocus, k, segments());
    XbpStaticScalable::keyboard(key, mp2);
}

Value PoleDaty::disable(const Value& lClear) {
    const Value size = currentSize();
    segmented::sendAll(Pole, "disable", lClear);
    // The button's state also records whether the width was cut, so a second `disable` does not
    // narrow the field again. An answer that is no logical counts as already disabled.
    if (send(Przycisk, "isEnabled").toLogical(false)) {
        send(Przycisk, "disable");
        send(Przycisk, "hide");
        const auto [w, h] = numbers(size);
        setSize(pairOf(w - kPrzycisk, h), Value());
    }
    return me();
}

Value PoleDaty::enable(const Value& value) {
    segmented::sendAll(Pole, "enable", value);
    // An empty day segment brings in today's date on enabling, whatever month and year show.
    if (number(1) == 0) UstawDana();
    // The mirror of `disable`: the strip for the button comes back only when the button was off,
    // so repeated calls do not widen the field.
    if (!send(Przycisk, "isEnabled").toLogical(true)) {
        const auto [w, h] = numbers(currentSize());
        setSize(pairOf(w + kPrzycisk, h), Value());
        send(Przycisk, "enable");
        send(Przycisk, "show");
    }
    return me();
}

KAD_REGISTER(PoleDaty, "PoleDaty") {
    using P = PoleDaty;
    // `isVisible` and `isEnabled` ask the day segment, which stands for the whole field.
    // `UstawDana` is registered as an assignment and `PobierzDana` as an access, so callers write
    // and read them like variables.
    c.parents<XbpStaticScalable>()
        .member("aSeparator", &P::aSeparator, Vis::Hidden)
        .member("PoprzedniaData", &P::PoprzedniaData, Vis::Hidden)
        .member("lMozeBycPuste", &P::lMozeBycPuste, Vis::Hidden)
        .member("lIgnoreSetInputFocus", &P::lIgnoreSetInputFocus, Vis::Hidden)
        .member("lSprawdzPoprawnosc", &P::lSprawdzPoprawnosc, Vis::Hidden)
        .member("Przycisk", &P::Przycisk)
        .member("Pole", &P::Pole)
        .member("Aktywny", &P::Aktywny)
        .member("dataZmieniona", &P::dataZmieniona)
        .method("przyWyjsciu", &P::przyWyjsciu, Vis::Hidden)
        .method("init", &P::init)
        .method("create", &P::create)
        .method("disable", &P::disable)
        .method("enable", &P::enable)
        .access("editable", &P::editable)
        .access("tabStop", &P::tabStopAccess)
        .assign("tabStop", &P::tabStopAssign)
        .method("hasInputFocus", [](P& p, Args&) { return Value(p.hasFocusInside()); })
        .method("isVisible", [](P& p, Args&) { return send(p.Pole.asArray()->get(1), "isVisible"); })
        .method("isEnabled", [](P& p, Args&) { return send(p.Pole.asArray()->get(1), "isEnabled"); })
        .method("SprawdzPoprawnosc", &P::SprawdzPoprawnosc)
        .method("Wejscie", [](P& p, Args&) { return p.Wejscie(); })
        .method("wymagane", &P::wymagane)
        .method("mozeBycPuste", &P::mozeBycPuste)
        .assign("UstawDana", &P::UstawDana)
        .method("UstawPustaDana", &P::UstawPustaDana)
        .access("PobierzDana", &P::PobierzDana)
        .method("wyczysc", &P::wyczysc);
}

}  // namespace kad
