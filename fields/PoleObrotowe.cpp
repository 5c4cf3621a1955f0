// PoleObrotowe: the change callback takes no arguments (it reads the value
// itself). A spin back to the entry value runs it at each spin's end but not
// again on leaving, because leaving compares with the value at entry.
#include "fields/PoleObrotowe.h"

#include "fields/PoleNieedytowane.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Events.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"
#include "scaling/XbpSpinButtonScalable.h"

namespace kad {

namespace {
// Connects a numeric spin control to the form's conventions for focus, change callbacks and help.
// Focus gain and focus loss work as a pair: the first records the entry value and the replaced
// background, the second compares with that value and puts the colour back. `endSpin` evaluates
// the same callback between them without touching the recorded value. `init` has to run before
// `create`, and `wymagane` needs a field whose position is already set.
constexpr int kTextColourParam = 10;
constexpr double kDisabledTextColour = -27.0;
constexpr int kStarOffset = 12;
}  // namespace

Value PoleObrotowe::init(Args& a) {
    // The empty second argument fills the owner slot of the base's (parent, owner, position, size)
    // order.
    Args base{arg(a, 0), Value(), arg(a, 1), arg(a, 2)};
    XbpSpinButtonScalable::init(base);
    tabStop = true;
    return Value(self());
}

void PoleObrotowe::setInputFocus(const Value& mp1, const Value& mp2) {
    // The entry value is read before the base handles the focus, so `killInputFocus` compares with
    // what the user found on arrival.
    nPoprzedniaWartosc = Value(PobierzDana());
    // The mark ends one past the last character: "125" gives {1, 4}, and an empty buffer gives {1,
    // 1}.
    const double width = static_cast<double>(Len(Str(editBuffer())));
    // Sent by name, as every message of the field: a subclass may mark otherwise.
    send(Value(self()), "setMarked", Value(makeArray({Value(1), Value(width + 1)})));
    if (PoleNieedytowane::podswietlanie()) {
        // `setColorBG` hands back the colour it replaced. Without one `oBgColor` becomes NIL, and
        // `killInputFocus` then leaves the background as it is.
        const std::optional<Colour> oBgColorGot = setColorBG(Colour{PoleNieedytowane::kPodswietlenie});
        oBgColor = oBgColorGot ? Value(oBgColorGot->number) : Value();
    }
    XbpSpinButtonScalable::setInputFocus(mp1, mp2);
}

void PoleObrotowe::killInputFocus(const Value& mp1, const Value& mp2) {
    // The callback runs while the highlight is still on and before the base learns of the focus
    // loss.
    if (nPoprzedniaWartosc.toNumber() != PobierzDana() && bZmiana.isBlock()) Eval(bZmiana);
    if (oBgColor.isNumber()) {
        setColorBG(Colour{static_cast<int64_t>(oBgColor.asNumber())});
    }
    XbpSpinButtonScalable::killInputFocus(mp1, mp2);
}

void PoleObrotowe::endSpin(const Value& mp1, const Value& mp2) {
    // The entry value is not moved here. A spin from 5 to 7 runs the callback now, and leaving
    // with 7 runs it again because 7 still differs from 5.
    if (bZmiana.isBlock()) Eval(bZmiana);
    XbpSpinButtonScalable::endSpin(mp1, mp2);
}

Value PoleObrotowe::create(Args& a) {
    Args pp{Value(makeArray({Value(makeArray({Value(kTextColourParam), Value(kDisabledTextColour)}))}))};
    setPresParam(pp);
    // The base gets an empty list because this method's own argument is a help text id, which must
    // not be taken for a creation argument.
    Args none;
    XbpSpinButtonScalable::create(none);
    const Value& helpId = arg(a, 0);
    if (!helpId.isNil()) helpLink = send(ClassObject("Pomoc"), "new", helpId);
    return Value(self());
}

void PoleObrotowe::keyboard(const Value& key, const Value& mp2) {
    if (key.isNumber() && key.asNumber() == key::Enter) {
        // Enter is swallowed and a Tab is queued to the same field. The Tab comes back through
        // this method, fails the Enter test and reaches the base.
        PostAppEvent(ev::Keyboard, Value(key::Tab), Value(), Value(self()));
        return;
    }
    XbpSpinButtonScalable::keyboard(key, mp2);
}

Value PoleObrotowe::wymagane() {
    const Value at = currentPos();
    const double x = at.asArray()->get(1).toNumber();
    const double y = at.asArray()->get(2).toNumber();
    Args none;
    // The star is a sibling of the field, made on the same parent 12 units to its left: a field at
    // x = 100 gets its star at x = 88.
    const Value star = send(ClassObject("Napis"), "new", setParent(none), Value(makeArray({Value(x - kStarOffset), Value(y)})),
                            Value("*"), Value(true));
    send(star, "show");
    return Value(self());
}

Value PoleObrotowe::UstawDana(const Value& n) {
    // The recorded entry value stays as it was, so a number set by code while the field has the
    // focus also counts as a change on leaving.
    setData(n);
    return Value(self());
}

Value PoleObrotowe::Ustaw(const Value& low, const Value& high) {
    setNumLimits(low, high);
    return Value(self());
}

KAD_REGISTER(PoleObrotowe, "PoleObrotowe") {
    c.parents<XbpSpinButtonScalable>()
        .member("oBgColor", &PoleObrotowe::oBgColor, Vis::Hidden)
        .member("nPoprzedniaWartosc", &PoleObrotowe::nPoprzedniaWartosc, Vis::Hidden)
        .member("bZmiana", &PoleObrotowe::bZmiana)
        .method("init", &PoleObrotowe::init)
        .method("setInputFocus", &PoleObrotowe::setInputFocus)
        .method("killInputFocus", &PoleObrotowe::killInputFocus)
        .method("endSpin", &PoleObrotowe::endSpin)
        .method("create", &PoleObrotowe::create)
        .method("keyboard", [](PoleObrotowe& f, Args& a) {
            f.keyboard(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("wymagane", &PoleObrotowe::wymagane)
        .access("PobierzDana", &PoleObrotowe::PobierzDana)
        .assign("UstawDana", &PoleObrotowe::UstawDana)
        .assign("Ustaw", &PoleObrotowe::Ustaw);
}

}  // namespace kad
