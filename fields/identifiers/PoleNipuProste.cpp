// PoleNipuProste: the text shown is always the code followed by the number,
// set from the two stored parts; what the user types changes neither part.
#include "fields/identifiers/PoleNipuProste.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

Value PoleNipuProste::init(Args& a) {
    cKod = Value("");
    cNIP = Value("");
    const Value pos = arg(a, 1);
    const Value at = pos.isArray() ? Value(makeArray({pos.asArray()->get(1), pos.asArray()->get(2)})) : Value();
    Args base{arg(a, 0), at, Value(makeArray({Value(100), Value(20)}))};
    return PoleTekstowe::init(base);
}

Value PoleNipuProste::pokaz() {
    Args base{Value(cKod.toText() + cNIP.toText())};
    return PoleTekstowe::ustawDana(base);
}

Value PoleNipuProste::ustawKod(const Value& kod) {
    cKod = kod;
    return pokaz();
}

Value PoleNipuProste::ustawNIP(const Value& nip) {
    cNIP = nip;
    return pokaz();
}

Value PoleNipuProste::ustawDana(Args& a) {
    cNIP = arg(a, 0);
    cKod = arg(a, 1).isNil() ? Value("  ") : arg(a, 1);
    return pokaz();
}

KAD_REGISTER(PoleNipuProste, "PoleNipuProste") {
    using P = PoleNipuProste;
    c.parents<PoleTekstowe>()
        .member("cKod", &P::cKod, Vis::Hidden)
        .member("cNIP", &P::cNIP, Vis::Hidden)
        .method("init", &P::init)
        .method("ustawKod", &P::ustawKod)
        .method("ustawNIP", &P::ustawNIP)
        .access("pobierzKod", [](P& f, Args&) { return f.pobierzKod(); })
        .access("pobierzNIP", [](P& f, Args&) { return f.pobierzNIP(); })
        .method("ustawDana", [](P& f, Args& a) { return f.ustawDana(a); })
        // The text field keeps nothing at class level, so its class initialisation has nothing to run.
        .classMethod("INITCLASS", [](const ClassInfo&, Args&) { return Value(ClassObject("PoleNipuProste")); });
}

}  // namespace kad
