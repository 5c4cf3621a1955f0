// PoleWyboruMiesiaca: the month names are read once, when the list is made; a
// later change of the host's names does not reach a field already made.
#include "fields/datetime/PoleWyboruMiesiaca.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MemVars.h"

namespace kad {

namespace {

// The caller's own array, changed in place, when it is a pair.
void shift(const Value& pair, double by) {
    if (!pair.isArray() || pair.asArray()->size() != 2) return;
    Value& second = pair.asArray()->at(2);
    second = Value(second.toNumber(0) + by);
}

}  // namespace

Value PoleWyboruMiesiaca::init(Args& a) {
    shift(arg(a, 1), -kLista);
    shift(arg(a, 2), kLista);
    return PoleZwijane::init(a);
}

Value PoleWyboruMiesiaca::create(Args& a) {
    Args help{arg(a, 0)};
    PoleZwijane::create(help);
    const Value names = Publics::get("MiesiacE");
    for (int m = 1; m <= 12; ++m)
        addItem(names.isArray() ? Value(names.asArray()->get(static_cast<std::size_t>(m)).toText()) : Value(""));
    return Value(self());
}

KAD_REGISTER(PoleWyboruMiesiaca, "PoleWyboruMiesiaca") {
    c.parents<PoleZwijane>()
        .method("init", &PoleWyboruMiesiaca::init)
        .method("create", &PoleWyboruMiesiaca::create);
}

}  // namespace kad
