// PoleRegonu: the buttons are the field's parent's children, made by the field
// and never destroyed by it. Automatic validation is copied from the options
// once, so a later change of the option reaches only fields built afterwards.
#include "fields/identifiers/PoleRegonu.h"

#include "fields/identifiers/NumerKontrolny.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

const numer::Rodzaj& rodzaj() {
    static const numer::Rodzaj r{"REGON", 14,
                                 "Naciśnij jeśli chcesz sprawdzić poprawność wprowadzonego numeru REGON."_cp,
                                 &numer::regon};
    return r;
}

}  // namespace

Value PoleRegonu::init(Args& a) {
    const Value& pos = arg(a, 1);
    const Value at = pos.isArray() ? Value(makeArray({pos.asArray()->get(1), pos.asArray()->get(2)})) : pos;
    Args base{arg(a, 0), at, numer::rozmiarPola(arg(a, 2)), Value(rodzaj().dlugosc), Value("0123456789")};
    PoleWybiorcze::init(base);
    const Value opcje = Publics::get("Opcje");
    bAutoWalidacja = Value(opcje.isObject() && get(opcje, "AutomatycznaWalidacjaNIP").toLogical(false));
    aButton = Value(makeArray({numer::przyciskSprawdzania(*this, arg(a, 0), pos, arg(a, 2), rodzaj())}));
    return Value(self());
}

Value PoleRegonu::create(Args& a) {
    Args help{arg(a, 0)};
    return PoleWybiorcze::create(help);
}

void PoleRegonu::killInputFocus(const Value& mp1, const Value& mp2) {
    if (bAutoWalidacja.toLogical(false)) waliduj(Value(true));
    PoleWybiorcze::killInputFocus(mp1, mp2);
}

Value PoleRegonu::waliduj(const Value& lPytaj) { return Value(numer::waliduj(*this, rodzaj(), lPytaj.toLogical(false))); }

Value PoleRegonu::disable() {
    for (const Value& b : aButton.asArray()->items()) send(b, "disable");
    return XbpWindow::disable();
}

Value PoleRegonu::enable() {
    for (const Value& b : aButton.asArray()->items()) send(b, "enable");
    return XbpWindow::enable();
}

Value PoleRegonu::hide() {
    send(aButton.asArray()->get(1), "hide");
    return PoleWybiorcze::hide();
}

Value PoleRegonu::show() {
    send(aButton.asArray()->get(1), "show");
    return PoleWybiorcze::show();
}

Value PoleRegonu::rejestrKontrahentow(const Value& bBlock) {
    aButton.asArray()->add(numer::przyciskRejestru(*this, rodzaj(), bBlock));
    return {};
}

KAD_REGISTER(PoleRegonu, "PoleRegonu") {
    using P = PoleRegonu;
    c.parents<PoleWybiorcze>()
        .member("aButton", &P::aButton, Vis::Hidden)
        .member("bAutoWalidacja", &P::bAutoWalidacja, Vis::Hidden)
        .method("init", &P::init)
        .method("create", &P::create)
        .method("killInputFocus", [](P& p, Args& a) {
            p.killInputFocus(arg(a, 0), arg(a, 1));
            return Value(p.self());
        })
        .method("waliduj", [](P& p, Args& a) { return p.waliduj(arg(a, 0)); })
        .method("disable", [](P& p, Args&) { return p.disable(); })
        .method("enable", [](P& p, Args&) { return p.enable(); })
        .method("hide", [](P& p, Args&) { return p.hide(); })
        .method("show", [](P& p, Args&) { return p.show(); })
        .method("rejestrKontrahentow", [](P& p, Args& a) { return p.rejestrKontrahentow(arg(a, 0)); });
}

}  // namespace kad
