// PoleOpisu: the leave callback runs before the background is restored, on
// every focus loss, changed or not. Enter as a new line comes back as key 10
// posted to the field, which the edit's own handling turns into a line break.
#include "fields/PoleOpisu.h"

#include "fields/PoleNieedytowane.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Events.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdText.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpMleScalable.h"

namespace kad {

namespace {
// Adapts a multi-line edit to the same focus, help and Enter conventions as the single-line
// fields, while taking only the highlight rule and colour from `PoleNieedytowane`. Focus gain
// marks the text and keeps the replaced background in `oBgColor`; focus loss evaluates `bOpusc`
// and restores that colour. Enter never reaches the base edit as itself but is posted back as
// another key. `init` sets the flags before `create` builds the control, and the required star is
// placed from the field's current position and size.
constexpr int kTextColourParam = 10;
constexpr double kDisabledTextColour = -27.0;
constexpr int kStarColour = 3;
constexpr int kStarOffset = 12;
constexpr int kStarHeight = 20;
}  // namespace

Value PoleOpisu::init(Args& a) {
    // The second slot is the owner, left empty; the scroll and Enter flags are not passed on but
    // set as members below.
    Args base{arg(a, 0), Value(), arg(a, 1), arg(a, 2)};
    XbpMleScalable::init(base);
    tabStop = true;
    // Flags that are left out count as false, so a field made with three arguments has no scroll
    // bars and Enter moves on.
    horizScroll = arg(a, 3).toLogical(false);
    vertScroll = arg(a, 4).toLogical(false);
    // The edit leaves Tab to the dialog's navigation. The Tab that `keyboard` posts for Enter
    // relies on this to move the focus.
    ignoreTab = true;
    enterNewLine = Value(arg(a, 5).toLogical(false));
    return Value(self());
}

Value PoleOpisu::UstawDana(const Value& text) {
    // NIL or any other non-text value clears the field instead of reaching `setData`.
    setData(text.isText() ? text : Value(""));
    return Value(self());
}

Value PoleOpisu::WstawDana(const Value& text, const Value& pos) {
    // The order turns round here: the base's `insert` takes the position first. A position left
    // out is passed on as NIL.
    insert(pos, text.isText() ? text : Value(""));
    return Value(self());
}

// `Empty` also counts text made of blanks and line breaks alone as empty, so a memo holding just
// spaces has no value.
bool PoleOpisu::BrakWartosci() const { return Empty(PobierzDana()); }

void PoleOpisu::setInputFocus(const Value& mp1, const Value& mp2) {
    // The end of the mark is one past the text, so ten characters give {1, 11}.
    setMarked(Value(makeArray({Value(1), Value(static_cast<double>(Len(editBuffer())) + 1)})));
    if (PoleNieedytowane::podswietlanie()) {
        const std::optional<Colour> oBgColorGot = setColorBG(Colour{PoleNieedytowane::kPodswietlenie});
        oBgColor = oBgColorGot ? Value(oBgColorGot->number) : Value();
    }
    XbpMleScalable::setInputFocus(mp1, mp2);
}

void PoleOpisu::killInputFocus(const Value& mp1, const Value& mp2) {
    // The field comes third, where the text field's change block also receives it; the first two
    // arguments stay NIL because no old or new value is tracked here.
    if (bOpusc.isBlock()) Eval(bOpusc, Value(), Value(), Value(self()));
    if (oBgColor.isNumber()) {
        setColorBG(Colour{static_cast<int64_t>(oBgColor.asNumber())});
    }
    XbpMleScalable::killInputFocus(mp1, mp2);
}

Value PoleOpisu::create(Args& a) {
    // The outer array is a list of {parameter, value} pairs, here with one pair, set before the
    // control is created.
    Args pp{Value(makeArray({Value(makeArray({Value(kTextColourParam), Value(kDisabledTextColour)}))}))};
    setPresParam(pp);
    Args none;
    XbpMleScalable::create(none);
    const Value& helpId = arg(a, 0);
    if (!helpId.isNil()) helpLink = send(ClassObject("Pomoc"), "new", helpId);
    return Value(self());
}

void PoleOpisu::keyboard(const Value& key, const Value& mp2) {
    if (key.isNumber() && key.asNumber() == key::Enter) {
        // `enterNewLine` is read at each press, so changing the member takes effect at once.
        // Neither posted key equals Enter, so the posted event passes on to the base and cannot
        // loop.
        const int64_t posted = enterNewLine.toLogical(false) ? key::CtrlEnter : key::Tab;
        PostAppEvent(ev::Keyboard, Value(posted), Value(), Value(self()));
        return;
    }
    XbpMleScalable::keyboard(key, mp2);
}

// Passing no colour selects the default star colour.
Value PoleOpisu::wymagane() { return gwiazdka(); }

Value PoleOpisu::gwiazdka(const Value& nColor) {
    const Value colour = nColor.isNil() ? Value(kStarColour) : nColor;
    const Value at = currentPos();
    const Value size = currentSize();
    const double x = at.asArray()->get(1).toNumber();
    // Coordinates grow upwards from the bottom left, so the star is lined up with the field's top
    // edge: y = 50 and height 100 give 50 + 100 - 20 = 130, and the 20 units of the star end at
    // 150.
    const double y = at.asArray()->get(2).toNumber() + size.asArray()->get(2).toNumber() - kStarHeight;
    Args none;
    // No size is given because `autoSize` fits the control to its caption. Type, caption, colour
    // and font are all set before `create`.
    const Value star = send(ClassObject("XbpStaticScalable"), "new", setParent(none), Value(),
                            Value(makeArray({Value(x - kStarOffset), Value(y)})));
    set(star, "type", Value(1));
    set(star, "autoSize", Value(true));
    set(star, "caption", Value("*"));
    send(star, "setColorFG", colour);
    send(star, "setFont", Czcionka::stworz({}, DpiScale::Scale(Value(kStarHeight))));
    send(star, "create");
    return Value(self());
}

KAD_REGISTER(PoleOpisu, "PoleOpisu") {
    c.parents<XbpMleScalable>()
        .member("oBgColor", &PoleOpisu::oBgColor, Vis::Hidden)
        .member("bOpusc", &PoleOpisu::bOpusc)
        .member("enterNewLine", &PoleOpisu::enterNewLine)
        .method("gwiazdka", &PoleOpisu::gwiazdka, Vis::Hidden)
        .method("init", &PoleOpisu::init)
        .assign("UstawDana", &PoleOpisu::UstawDana)
        .access("PobierzDana", &PoleOpisu::PobierzDana)
        .assign("WstawDana", &PoleOpisu::WstawDana)
        .access("BrakWartosci", &PoleOpisu::BrakWartosci)
        .method("setInputFocus", &PoleOpisu::setInputFocus)
        .method("killInputFocus", &PoleOpisu::killInputFocus)
        .method("create", &PoleOpisu::create)
        .method("keyboard", &PoleOpisu::keyboard)
        .method("wymagane", &PoleOpisu::wymagane);
}

}  // namespace kad
