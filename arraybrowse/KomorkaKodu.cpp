// KomorkaKodu: codes are read the way the runtime reads a number from text.
#include "arraybrowse/KomorkaKodu.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"

namespace kad {

double KomorkaKodu::kod(const Value& text) {
    return callFunction("Val", Value(text.toText().substr(0, 3))).toNumber(0);
}

Value KomorkaKodu::pobierzDana() {
    const Value chosen = getData();
    if (!chosen.isArray() || chosen.asArray()->empty()) return Value(0);
    return Value(kod(pobierzZawartosc()));
}

Value KomorkaKodu::ustawDana(const Value& nKod) {
    const int n = numItems();
    for (int i = 1; i <= n; ++i)
        if (kod(getItem(Value(i))) == nKod.toNumber(0)) setData(Value(i));
    return {};
}

// The choice goes into the cell at once: the browse ends this editor and
// opens the next on the same cell before the list box's own handling runs.
void KomorkaKodu::itemSelected(const Value& mp1, const Value& mp2) {
    const Value keep = me();
    if (oTabela.isObject()) send(oTabela, "itemMarked");
    KomorkaZwijana::itemSelected(mp1, mp2);
}

KAD_REGISTER(KomorkaKodu, "KomorkaKodu") {
    using K = KomorkaKodu;
    c.parents<KomorkaZwijana>()
        .method("PobierzDana", [](K& k, Args&) { return k.pobierzDana(); })
        .method("UstawDana", [](K& k, Args& a) { return k.ustawDana(arg(a, 0)); })
        .method("itemSelected", [](K& k, Args&) {
            k.itemSelected();
            return Value(k.self());
        });
}

}  // namespace kad
