// PoleRozwiniete: Enter posts a Tab to the field and still reaches the list
// box. Each required mark is a new label that the field never takes away.
#include "fields/datetime/PoleRozwiniete.h"

#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "scaling/XbpListBoxScalable.h"

namespace kad {

namespace {

constexpr int kTextColourParam = 10;
constexpr double kDisabledTextColour = -27.0;
constexpr double kStarOffset = 12, kStarDrop = 20;

double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

}  // namespace

// The second argument passed to the base is NIL, so the caller's position and size become its
// third and fourth.
Value PoleRozwiniete::init(Args& a) {
    Args base{arg(a, 0), Value(), arg(a, 1), arg(a, 2)};
    XbpListBoxScalable::init(base);
    tabStop = true;
    return Value(self());
}

// The text colour for the disabled state is given as a list of one parameter and value pair before
// the base creates the list box. The help link is optional and made only for an id that is not
// NIL.
Value PoleRozwiniete::create(Args& a) {
    Args pp{Value(makeArray({Value(makeArray({Value(kTextColourParam), Value(kDisabledTextColour)}))}))};
    setPresParam(pp);
    Args none;
    XbpListBoxScalable::create(none);
    const Value& helpId = arg(a, 0);
    if (!helpId.isNil()) helpLink = send(ClassObject("Pomoc"), "new", helpId);
    return Value(self());
}

void PoleRozwiniete::keyboard(const Value& key, const Value& mp2) {
    // The Tab is posted, not handled here, so it takes effect after the list box has dealt with
    // the Enter below.
    if (static_cast<int64_t>(key.toNumber(0)) == key::Enter)
        PostAppEvent(ev::Keyboard, Value(key::Tab), Value(), Value(self()));
    XbpListBoxScalable::keyboard(key, mp2);
}

// getData answers an array of chosen positions and the first one counts. Nothing chosen gives 0,
// which is no item, since positions start at 1.
Value PoleRozwiniete::PobierzDana() const {
    const Value chosen = getData();
    return Value(chosen.isArray() && chosen.asArray()->size() > 0 ? chosen.asArray()->get(1).toNumber(0) : 0.0);
}

Value PoleRozwiniete::PobierzZawartosc() const {
    const double n = PobierzDana().toNumber(0);
    // Position 0 must not reach getItem, so no choice reads as an empty text.
    return n > 0 ? Value(getItem(Value(n)).toText()) : Value("");
}

Value PoleRozwiniete::UstawDana(const Value& position) { return setData(position); }

// Both sides are trimmed but case matters. If no item matches, the choice stays as it was; if
// items 2 and 5 both match, each is set in turn, as the loop does not stop.
Value PoleRozwiniete::ustawZawartosc(const Value& text) {
    const std::string wanted = AllTrim(text.toText());
    for (int n = 1; n <= numItems(); ++n)
        if (AllTrim(getItem(Value(n)).toText()) == wanted) UstawDana(Value(n));
    return {};
}

// The label goes on the field's parent, left of the list and near its top, as y grows upwards. A
// list at (100, 50) that is 60 high gets its star at (88, 90).
Value PoleRozwiniete::Wymagane() {
    const Value pos = currentPos(), size = currentSize();
    const Value star = send(ClassObject("Napis"), "new", send(Value(self()), "setParent"),
                            pairOf(at(pos, 1) - kStarOffset, at(pos, 2) + at(size, 2) - kStarDrop), Value("*"),
                            Value(true));
    send(star, "show");
    return Value(self());
}

KAD_REGISTER(PoleRozwiniete, "PoleRozwiniete") {
    using P = PoleRozwiniete;
    c.parents<XbpListBoxScalable>()
        .method("init", &P::init)
        .method("create", &P::create)
        .method("SetInputFocus", [](P& p, Args& a) {
            // Named with its class so that the base's own handler runs directly.
            p.XbpListBoxScalable::setInputFocus(arg(a, 0), arg(a, 1));
            return Value();
        })
        .method("Keyboard", [](P& p, Args& a) {
            p.keyboard(arg(a, 0), arg(a, 1));
            return Value(p.self());
        })
        .access("PobierzDana", &P::PobierzDana)
        .access("PobierzZawartosc", &P::PobierzZawartosc)
        .assign("UstawDana", &P::UstawDana)
        .assign("ustawZawartosc", &P::ustawZawartosc)
        .method("Wymagane", &P::Wymagane);
}

}  // namespace kad
