// Kalkulator: the operands' callbacks refer to the calculator weakly, so the
// calculator and its operands never keep each other alive. Closing may run
// twice (the second operand's focus-loss block closes it too): the emptied
// operand list, the cleared label and the status test make the second harmless.
// No rounding happens here: a running result is rounded where a number field
// shows it, and read back from there.
#include "fields/Kalkulator.h"

#include <memory>

#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

constexpr double kGap = 10;
constexpr double kInset = 4;

void focusOn(const Value& part) {
    if (auto w = windowOf(part)) FocusManager::setFocus(w);
}

}  // namespace

Value Kalkulator::operand(std::size_t n) const {
    if (!aArgument.isArray() || aArgument.asArray()->size() < n) return {};
    return aArgument.asArray()->get(n);
}

Value Kalkulator::calculate() {
    if (!aArgument.isArray() || aArgument.asArray()->size() == 0) return {};
    double result = send(operand(1), "pobierzDana").toNumber(0);
    const std::string op = cOperator.toText();
    for (std::size_t i = 2; i <= aArgument.asArray()->size(); ++i) {
        const double v = send(operand(i), "pobierzDana").toNumber(0);
        if (op == "+") result += v;
        if (op == "-") result -= v;
        if (op == "*") result *= v;
        if (op == "/" && v != 0) result /= v;
    }
    return Value(result);
}

Value Kalkulator::init(Args& a) {
    Value sign = arg(a, 1);
    if (sign.isNil() || sign.toText() == "=") sign = Value("+");
    oPole = arg(a, 0);
    cOperator = sign;
    nValue = send(oPole, "pobierzDana");
    aArgument = Value(makeArray({Value(), Value()}));

    const Value size = send(oPole, "currentSize");
    const double w = size.asArray()->get(1).toNumber();
    const double h = size.asArray()->get(2).toNumber();
    const double firstWidth = (w - kGap) / 2;
    const double secondWidth = w - (firstWidth + kGap) - kInset;
    const Value firstSize = pairOf(firstWidth - kInset, h - kInset);
    const Value secondSize = pairOf(secondWidth, h - kInset);

    Args static_{oPole, Value(), pairOf(0, 0), pairOf(w, h)};
    XbpStaticScalable::init(static_);
    Args none;
    XbpStaticScalable::create(none);

    const Value number = ClassObject("PoleLiczby");
    const Value first = send(number, "new", me(), pairOf(0, 0), firstSize);
    set(first, "border", Value(false));
    set(first, "Kalkulator", Value(false));
    send(first, "Ustaw", get(oPole, "IMPrzed"), get(oPole, "IMPo"), Value(true));
    send(first, "create");

    oOperator = send(ClassObject("Napis"), "new", me(), pairOf(firstWidth, 0), cOperator);

    const Value second = send(number, "new", me(), pairOf(w - secondWidth - kInset, 0), secondSize);
    set(second, "border", Value(false));
    set(second, "Kalkulator", Value(false));
    send(second, "Ustaw", get(oPole, "IMPrzed"), get(oPole, "IMPo"), Value(false));
    send(second, "create");
    const std::weak_ptr<Object> weak = self();
    set(second, "killInputFocus", Value(makeBlock([weak](Args&) {
            if (auto calc = weak.lock()) send(Value(calc), "destroy");
            return Value();
        })));
    set(second, "keyboard", Value(makeBlock([weak](Args& k) {
            if (auto calc = weak.lock()) send(Value(calc), "keyboard", arg(k, 0));
            return Value();
        })));

    aArgument = Value(makeArray({first, second}));
    send(first, "ustawDana", send(oPole, "pobierzDana"));
    focusOn(me());
    return me();
}

void Kalkulator::setInputFocus(const Value&, const Value&) {
    focusOn(operand(2));
    invalidateRect();
}

Value Kalkulator::destroy() {
    if (aArgument.isArray())
        for (const Value& field : aArgument.asArray()->items()) send(field, "destroy");
    aArgument = Value(makeArray());
    if (oOperator.isObject()) {
        send(oOperator, "destroy");
        oOperator = Value();
    }
    if (status() != 1) return me();
    XbpStaticScalable::destroy();
    return me();
}

void Kalkulator::carry() {
    const Value second = operand(2);
    if (!second.isObject()) return;
    send(operand(1), "ustawDana", calculate());
    send(second, "setData", Value(""));
    focusOn(second);
}

void Kalkulator::keyboard(const Value& key, const Value&) {
    const double k = key.toNumber(0);
    const std::string c = k > 0 && k < 255 ? Chr(static_cast<long>(k)) : std::string(" ");
    if (k == key::Enter || k == key::Tab) {
        if (status() != 1) return;
        const Value pole = oPole;
        send(pole, "ustawDana", calculate());
        const Value onLeave = get(pole, "killInputFocus");
        if (!Empty(onLeave)) Eval(onLeave);
        destroy();
        focusOn(pole);
        return;
    }
    if (k == key::Esc) {
        const Value pole = oPole;
        send(pole, "ustawDana", nValue);
        destroy();
        focusOn(pole);
        return;
    }
    if (c == "+" || c == "-" || c == "*" || c == "/") {
        carry();
        if (oOperator.isObject()) send(oOperator, "setCaption", Value(c));
        cOperator = Value(c);
        return;
    }
    if (c == "=") carry();
}

KAD_REGISTER(Kalkulator, "Kalkulator") {
    c.parents<XbpStaticScalable>()
        .member("oPole", &Kalkulator::oPole, Vis::Hidden)
        .member("nValue", &Kalkulator::nValue, Vis::Hidden)
        .member("aArgument", &Kalkulator::aArgument, Vis::Hidden)
        .member("oOperator", &Kalkulator::oOperator, Vis::Hidden)
        .member("cOperator", &Kalkulator::cOperator, Vis::Hidden)
        .method("calculate", &Kalkulator::calculate, Vis::Hidden)
        .method("init", &Kalkulator::init)
        .method("setInputFocus", [](Kalkulator& f, Args& a) {
            f.setInputFocus(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("destroy", &Kalkulator::destroy)
        .method("keyboard", [](Kalkulator& f, Args& a) {
            f.keyboard(arg(a, 0), arg(a, 1));
            return Value(f.self());
        });
}

}  // namespace kad
