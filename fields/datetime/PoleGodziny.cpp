// PoleGodziny: the segments' blocks and the button's block hold the field
// weakly, as the segments point back at it through `oPole`. A refused time
// keeps the field active with the focus in the hour segment, also when only
// the minutes were wrong.
#include "fields/datetime/PoleGodziny.h"

#include "fields/PolePojedyncze.h"
#include "fields/SegmentedField.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/NumberFunctions.h"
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

namespace kad {

namespace {

// Builds two numeric segments and an optional button on a given parent, and treats them as one
// value. Focus events of the segments come back through weak blocks: entering runs Wejscie, which
// works with poprzedniaGodzina, and leaving runs SprawdzPoprawnosc, which validates and compares
// against it. Aktywny is shared by both steps. Call init before create, because create works on
// the segments that init made.
constexpr int kBitmap = 1;
constexpr double kSegment = 20;

std::string twoDigits(double n) { return StrZero(n, 2); }

}  // namespace

// Gives null for a number outside 1 to 2 and for a segment that no longer exists, so callers must
// expect null.
std::shared_ptr<PolePojedyncze> PoleGodziny::segment(int n) const {
    return n >= 1 && n <= 2 ? std::dynamic_pointer_cast<PolePojedyncze>(segments_[n - 1].lock()) : nullptr;
}

Value PoleGodziny::part(int n) const {
    const auto s = n >= 1 && n <= 2 ? segments_[n - 1].lock() : nullptr;
    return s ? Value(s) : Value();
}

// Built anew on each read. The array holds strong references, so storing it would keep the
// segments alive.
Value PoleGodziny::pole() const { return Value(makeArray({part(1), part(2)})); }

double PoleGodziny::number(int n) const {
    return segmented::number(segment(n));
}

// Makes a fresh block each time, because disable drops the button's block and enable has to put
// one back.
Value PoleGodziny::nowBlock() {
    return segmented::weakBlock<PoleGodziny>(self(), [](PoleGodziny& p) { return p.UstawDana(p.obecnaGodzina()); });
}

Value PoleGodziny::init(Args& a) {
    const Value parent = arg(a, 0);
    const double x = arg(a, 1).isArray() ? arg(a, 1).asArray()->get(1).toNumber(0) : 0;
    const double y = arg(a, 1).isArray() ? arg(a, 1).asArray()->get(2).toNumber(0) : 0;
    const bool withButton = arg(a, 2).toLogical(true);
    // One empty slot is reserved here because create writes the separator into element 1 in place.
    aSeparator = Value(makeArray({Value()}));
    const Value leave = segmented::weakBlock<PoleGodziny>(self(), [](PoleGodziny& p) { return p.SprawdzPoprawnosc(); });
    const Value entry = segmented::weakBlock<PoleGodziny>(self(), [](PoleGodziny& p) { return p.Wejscie(); });
    for (int i = 0; i < 2; ++i) {
        // With x = 100 the segments start at 100 and 130, each 20 wide, and the button at 153.
        const Value s =
            segmented::makeSegment(parent, me(), {x + 30 * i, y, kSegment, kSegment}, 2, i + 1, 2, entry, leave);
        segments_[i] = s.asObject();
        // Without this strong reference the weak one alone could not keep the segment alive until
        // create.
        uncreated_[i] = s.asObject();
    }
    if (withButton) {
        Przycisk = send(callFunction("PrzyciskPola"), "new", parent, pairOf(x + 53, y), pairOf(kSegment, kSegment),
                        Value(kBitmap));
        // Stays hidden until create, which shows it only if its activate block is still set. A
        // disable between init and create therefore keeps it hidden.
        send(Przycisk, "hide");
        set(Przycisk, "tabStop", Value(false));
        set(Przycisk, "activate", nowBlock());
        set(Przycisk, "helpLink",
            Value(std::static_pointer_cast<Object>(
                std::make_shared<Pomoc>(Value("Naciśnij, jeśli chcesz ustawić obecny czas."_cp)))));
    }
    return me();
}

Value PoleGodziny::create(Args& a) {
    const Value hours = part(1);
    send(hours, "create");
    const Value at = send(hours, "currentPos");
    const double x = at.isArray() ? at.asArray()->get(1).toNumber(0) : 0;
    const double y = at.isArray() ? at.asArray()->get(2).toNumber(0) : 0;
    // The hour segment ends at x + 20 and the minutes start at x + 30, so the colon at x + 23
    // stands in the gap. Its place is taken from the created hour segment, not from init's
    // arguments.
    aSeparator.asArray()->at(1) =
        send(ClassObject("Napis"), "new", send(hours, "setParent"), pairOf(x + 23, y + 3), Value(":"));
    send(part(2), "create");
    if (Przycisk.isObject() && !get(Przycisk, "activate").isNil()) send(Przycisk, "show");
    if (!arg(a, 0).isNil()) {
        const Value link = send(ClassObject("Pomoc"), "new", arg(a, 0));
        for (int i = 1; i <= 2; ++i) set(part(i), "helpLink", link);
    }
    // A new field starts with the current time, not blank, and counts as not entered.
    UstawDana(obecnaGodzina());
    Aktywny = Value(false);
    // Released only now that both segments have been created; from here on the field holds them
    // weakly.
    uncreated_[0].reset();
    uncreated_[1].reset();
    return me();
}

// For 9:05, "A" (the default) gives {9, 5}, "C" gives "09:05" and "N" gives 545 minutes since
// midnight. Another type gives an empty value. lEmpty matters only for "C", where it turns 00:00
// into an empty text.
Value PoleGodziny::PobierzDana(const Value& type, const Value& lEmpty) const {
    const std::string t = type.isNil() ? std::string("A") : type.toText();
    const double h = number(1), m = number(2);
    if (t == "C") {
        if (lEmpty.toLogical(false) && h == 0 && m == 0) return Value("");
        return Value(twoDigits(h) + ":" + twoDigits(m));
    }
    if (t == "A") return Value(makeArray({Value(h), Value(m)}));
    if (t == "N") return Value(h * 60 + m);
    return {};
}

// Takes the three forms that PobierzDana returns. Text is read by place, hours from characters 1
// and 2 and minutes from 4 and 5, so "9:05" without the leading zero would not be read properly.
// Anything else, an empty value included, leaves the segments as they are. The range is not
// checked here but when the focus leaves.
Value PoleGodziny::UstawDana(const Value& time) {
    Value h, m;
    if (time.isArray()) {
        h = time.asArray()->get(1);
        m = time.asArray()->get(2);
    } else if (time.isText()) {
        h = Value(Val(SubStr(time.asText(), 1, 2)));
        m = Value(Val(SubStr(time.asText(), 4, 2)));
    } else if (time.isNumber()) {
        // 545 / 60 rounds down to 9 hours, and 545 - 540 leaves 5 minutes.
        const double hours = ZaokraglijWDol(time.asNumber() / 60, 0);
        h = Value(hours);
        m = Value(time.asNumber() - 60 * hours);
    } else {
        return me();
    }
    send(part(1), "ustawDana", h);
    send(part(2), "ustawDana", m);
    return me();
}

Value PoleGodziny::obecnaGodzina() const {
    const std::string now = Time();
    return Value(makeArray({Value(Val(SubStr(now, 1, 2))), Value(Val(SubStr(now, 4, 2)))}));
}

Value PoleGodziny::wymagane() {
    send(part(1), "wymagane");
    return me();
}

bool PoleGodziny::hasInputFocus() const {
    return segmented::hasFocus({segment(1), segment(2)});
}

Value PoleGodziny::editable() const {
    return segmented::editable({segment(1), segment(2)});
}

// The reader calls PobierzDana without a type, so it yields the {hour, minute} array that
// SprawdzPoprawnosc expects in poprzedniaGodzina.
Value PoleGodziny::Wejscie() {
    segmented::enter(Aktywny, setInputFocus, me(), poprzedniaGodzina, [this] { return PobierzDana(); });
    return me();
}

// Runs whenever either segment loses the focus, so it first rules out that the focus is still
// within the field.
Value PoleGodziny::SprawdzPoprawnosc() {
    if (hasInputFocus()) return me();
    // The button counts as part of the field: going to it neither checks the time nor ends the
    // visit.
    if (const auto button = windowOf(Przycisk); button && FocusManager::hasFocus(*button)) return me();
    const double h = number(1), m = number(2);
    // 23:59 is the latest time accepted; 24:00 is refused. Returning here skips segmented::leave,
    // so a refused time does not reach the caller's blocks from this method.
    if (h >= 24 || m >= 60) {
        Niepowodzenie("Nieprawidłowa godzina"_cp);
        FocusManager::setFocus(segment(1));
        return me();
    }
    segmented::leave(Aktywny, killInputFocus, godzinaZmieniona, me(), [this, h, m] {
        // A missing earlier time counts as a change, and so does a missing element, because its
        // default of -1 differs from any valid hour or minute.
        const Value& before = poprzedniaGodzina;
        return segmented::Change{!before.isArray() || before.asArray()->get(1).toNumber(-1) != h ||
                                     before.asArray()->get(2).toNumber(-1) != m,
                                 {},
                                 {}};
    });
    return me();
}

// Clearing the block as well as hiding the button matters, as create looks at the block to decide
// whether to show it.
Value PoleGodziny::disable(const Value& lClear) {
    for (int i = 1; i <= 2; ++i) send(part(i), "disable", lClear);
    if (Przycisk.isObject()) {
        send(Przycisk, "hide");
        set(Przycisk, "activate", Value());
    }
    return me();
}

Value PoleGodziny::enable(const Value& value) {
    for (int i = 1; i <= 2; ++i) send(part(i), "enable", value);
    if (Przycisk.isObject()) {
        send(Przycisk, "show");
        set(Przycisk, "activate", nowBlock());
    }
    return me();
}

Value PoleGodziny::hide() {
    for (int i = 1; i <= 2; ++i) send(part(i), "hide");
    // Before create the slot is still empty, hence the check for an object.
    if (aSeparator.isArray() && aSeparator.asArray()->get(1).isObject()) send(aSeparator.asArray()->get(1), "hide");
    if (Przycisk.isObject()) send(Przycisk, "hide");
    return me();
}

KAD_REGISTER(PoleGodziny, "PoleGodziny") {
    using P = PoleGodziny;
    // Pole is computed rather than stored, so reading it by name locks the weak references afresh.
    c.member("poprzedniaGodzina", &P::poprzedniaGodzina, Vis::Hidden)
        .member("aSeparator", &P::aSeparator, Vis::Hidden)
        .member("Przycisk", &P::Przycisk)
        .computed("Pole", [](const P& p) { return p.pole(); })
        .member("Aktywny", &P::Aktywny)
        .member("killInputFocus", &P::killInputFocus)
        .member("setInputFocus", &P::setInputFocus)
        .member("godzinaZmieniona", &P::godzinaZmieniona)
        .method("init", &P::init)
        .method("create", &P::create)
        .method("disable", &P::disable)
        .method("enable", &P::enable)
        .method("hide", [](P& p, Args&) { return p.hide(); })
        .access("editable", &P::editable)
        .method("hasInputFocus", [](P& p, Args&) { return Value(p.hasInputFocus()); })
        .method("SprawdzPoprawnosc", [](P& p, Args&) { return p.SprawdzPoprawnosc(); })
        .method("Wejscie", [](P& p, Args&) { return p.Wejscie(); })
        .method("wymagane", [](P& p, Args&) { return p.wymagane(); })
        .assign("UstawDana", &P::UstawDana)
        .access("PobierzDana", &P::PobierzDana)
        .access("obecnaGodzina", &P::obecnaGodzina);
}

}  // namespace kad
