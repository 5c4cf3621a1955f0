// PoleNieedytowane: the kept background colour is restored whenever one was
// kept, so switching the option off while a field has the focus cannot leave
// the highlight behind. Dependents are re-evaluated only after a real change
// at focus-out or a text written through setData, never on a bare focus pass.
#include "fields/PoleNieedytowane.h"

#include "platform/gui/Colors.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpSleScalable.h"

namespace kad {

namespace {

constexpr int kTextColourParam = 10;
constexpr double kDisabledTextColour = -27.0;
constexpr int kStarColour = 3;
constexpr int kStarOffset = 12;
constexpr int kStarHeight = 20;

bool equalValues(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) return false;
    if (a.isText()) return a.asText() == b.asText();
    return a == b;
}

}  // namespace

bool PoleNieedytowane::podswietlanie() {
    const Value opcje = Publics::get("Opcje");
    bool on = false;
    if (opcje.isObject()) guarded([&] { on = get(opcje, "podswietlaniePol").toLogical(false); });
    return on;
}

bool PoleNieedytowane::pusta(const Value& v) { return Empty(v); }

void PoleNieedytowane::sladBrakuZaleznosci() {
    send(evaluate("Diagnostyka()"), "trace", Value("Nie można ustawić zależności pól"_cp));
}

Value PoleNieedytowane::init(Args& a) {
    Args base{arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4)};
    XbpSleScalable::init(base);
    cPoprzedniaDana = Value("");
    oNapis = Value();
    aKontrola = Value(makeArray());
    return me();
}

Value PoleNieedytowane::create(Args& a) {
    Args pp{Value(makeArray({Value(makeArray({Value(kTextColourParam), Value(kDisabledTextColour)}))}))};
    setPresParam(pp);
    Args none;
    XbpSleScalable::create(none);
    const Value& helpId = arg(a, 0);
    if (!helpId.isNil()) helpLink = send(ClassObject("Pomoc"), "new", helpId);
    return me();
}

Value PoleNieedytowane::disable(const Value& lClear) {
    XbpSleScalable::disable();
    tabStop = false;
    if (lClear.toLogical(false)) send(me(), "ustawDana");
    return me();
}

Value PoleNieedytowane::enable() {
    tabStop = true;
    return XbpSleScalable::enable();
}

Value PoleNieedytowane::wymagane(const Value& nColor) { return gwiazdka(nColor); }

void PoleNieedytowane::setInputFocus(const Value& mp1, const Value& mp2) {
    cPoprzedniaDana = send(me(), "pobierzDana");
    if (podswietlanie()) {
        const std::optional<Colour> oBgColorGot = setColorBG(Colour{kPodswietlenie});
        oBgColor = oBgColorGot ? Value(oBgColorGot->number) : Value();
    }
    XbpSleScalable::setInputFocus(mp1, mp2);
}

void PoleNieedytowane::killInputFocus(const Value& mp1, const Value& mp2) { leaveFocus(mp1, mp2, true); }

void PoleNieedytowane::leaveFocus(const Value& mp1, const Value& mp2, bool runChangeBlock) {
    if (oBgColor.isNumber()) {
        setColorBG(Colour{static_cast<int64_t>(oBgColor.asNumber())});
    }
    if (!equalValues(cPoprzedniaDana, send(me(), "pobierzDana"))) {
        if (runChangeBlock && bZmiana.isBlock()) Eval(bZmiana, cPoprzedniaDana, send(me(), "pobierzDana"), me());
        kontrola();
    }
    XbpSleScalable::killInputFocus(mp1, mp2);
}

Value PoleNieedytowane::setPos(const Value& pos, const Value& lPaint) {
    if (oNapis.isObject() && pos.isArray()) {
        const Value at = send(oNapis, "currentPos");
        const Value x = at.isArray() ? at.asArray()->get(1) : Value(0);
        send(oNapis, "setPos", Value(makeArray({x, pos.asArray()->get(2)})), lPaint);
    }
    return XbpSleScalable::setPos(pos, lPaint);
}

void PoleNieedytowane::evaluatePair(const Value& pair) {
    const Value control = pair.asArray()->get(1);
    const bool clear = pair.asArray()->get(2).toLogical(false);
    if (!pusta(send(me(), "pobierzDana"))) {
        send(control, "enable");
        return;
    }
    send(control, "disable");
    if (!clear) return;
    if (isDerivedFrom(control, Value("PoleZaznaczenia")))
        send(control, "ustawDana", Value(false));
    else
        send(control, "ustawDana");
}

Value PoleNieedytowane::kontroluje(const Value& control, const Value& lClear) {
    const Value pair(makeArray({control, Value(lClear.toLogical(false))}));
    if (!aKontrola.isArray()) aKontrola = Value(makeArray());
    aKontrola.asArray()->add(pair);
    evaluatePair(pair);
    return me();
}

Value PoleNieedytowane::kontrola() {
    if (!aKontrola.isArray()) return me();
    // A copy: a dependent's reaction may register further dependents.
    const std::vector<Value> pairs = aKontrola.asArray()->items();
    for (const Value& pair : pairs) evaluatePair(pair);
    return me();
}

Value PoleNieedytowane::setData(const Value& data) {
    if (!data.isText()) return Value(false);
    const Value result = XbpSleScalable::setData(data);
    kontrola();
    return result;
}

Value PoleNieedytowane::zalezyOd(const Value& master, const Value& lClear) {
    if (master.isObject() && IsMethod(master, "kontroluje"))
        send(master, "kontroluje", me(), lClear);
    else
        sladBrakuZaleznosci();
    return me();
}

Value PoleNieedytowane::ustawDana(Args&) { return me(); }

Value PoleNieedytowane::pobierzDana() { return {}; }

Value PoleNieedytowane::link(const Value& companion) {
    if (!aLink.isArray()) aLink = Value(makeArray());
    aLink.asArray()->add(companion);
    return me();
}

Value PoleNieedytowane::show() {
    if (aLink.isArray())
        for (const Value& c : aLink.asArray()->items()) send(c, "show");
    if (oNapis.isObject()) send(oNapis, "show");
    if (oGwiazdka.isObject()) send(oGwiazdka, "show");
    return XbpSleScalable::show();
}

Value PoleNieedytowane::hide() {
    if (aLink.isArray())
        for (const Value& c : aLink.asArray()->items()) send(c, "hide");
    if (oNapis.isObject()) send(oNapis, "hide");
    if (oGwiazdka.isObject()) send(oGwiazdka, "hide");
    return XbpSleScalable::hide();
}

bool PoleNieedytowane::ZaznaczonoCalosc() const {
    const Value marked = queryMarked();
    const double start = marked.asArray()->get(1).toNumber();
    const double end = marked.asArray()->get(2).toNumber();
    return static_cast<double>(Len(editBuffer())) == end - start;
}

Value PoleNieedytowane::gwiazdka(const Value& nColor) {
    const Value colour = nColor.isNil() ? Value(kStarColour) : nColor;
    const Value at = currentPos();
    const double x = at.asArray()->get(1).toNumber();
    const double y = at.asArray()->get(2).toNumber();
    const Value parent = send(me(), "setParent");
    oGwiazdka = send(ClassObject("XbpStaticScalable"), "new", parent, Value(),
                     Value(makeArray({Value(x - kStarOffset), Value(y)})));
    set(oGwiazdka, "autoSize", Value(true));
    set(oGwiazdka, "type", Value(1));
    set(oGwiazdka, "caption", Value("*"));
    send(oGwiazdka, "setColorFG", colour);
    send(oGwiazdka, "setFont", Czcionka::stworz({}, DpiScale::Scale(Value(kStarHeight))));
    send(oGwiazdka, "create");
    return me();
}

KAD_REGISTER(PoleNieedytowane, "PoleNieedytowane") {
    c.parents<XbpSleScalable>()
        .member("oBgColor", &PoleNieedytowane::oBgColor, Vis::Hidden)
        .member("aLink", &PoleNieedytowane::aLink, Vis::Hidden)
        .member("aKontrola", &PoleNieedytowane::aKontrola, Vis::Hidden)
        .member("oGwiazdka", &PoleNieedytowane::oGwiazdka, Vis::Hidden)
        .member("cPoprzedniaDana", &PoleNieedytowane::cPoprzedniaDana, Vis::Hidden)
        .member("skrotKlawiszowy", &PoleNieedytowane::skrotKlawiszowy)
        .member("bZmiana", &PoleNieedytowane::bZmiana)
        .member("oNapis", &PoleNieedytowane::oNapis)
        .method("kontrola", &PoleNieedytowane::kontrola, Vis::Hidden)
        .method("gwiazdka", &PoleNieedytowane::gwiazdka, Vis::Protected)
        .method("init", &PoleNieedytowane::init)
        .method("disable", &PoleNieedytowane::disable)
        .method("enable", &PoleNieedytowane::enable)
        .method("wymagane", &PoleNieedytowane::wymagane)
        .method("create", &PoleNieedytowane::create)
        .method("setInputFocus", &PoleNieedytowane::setInputFocus)
        .method("killInputFocus", &PoleNieedytowane::killInputFocus)
        .method("setPos", &PoleNieedytowane::setPos)
        .method("kontroluje", &PoleNieedytowane::kontroluje)
        .method("setData", &PoleNieedytowane::setData)
        .method("zalezyOd", &PoleNieedytowane::zalezyOd)
        .method("ustawDana", &PoleNieedytowane::ustawDana)
        .method("pobierzDana", &PoleNieedytowane::pobierzDana)
        .method("link", &PoleNieedytowane::link)
        .method("show", &PoleNieedytowane::show)
        .method("hide", &PoleNieedytowane::hide)
        .method("ZaznaczonoCalosc", &PoleNieedytowane::ZaznaczonoCalosc);
}

}  // namespace kad
