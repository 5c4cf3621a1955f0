// PoleDefinicji: choosing by code selects through the combo box itself, so no
// change handling of the drop-down runs; every matching item is selected in
// turn and the last one stays, as the empty code of a file without a code
// length matches them all.
#include "fields/datetime/PoleDefinicji.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"

namespace kad {

Value PoleDefinicji::create(Args& a) {
    const Value doc = send(ClassObject("XMLDocument"), "new");
    Args help{arg(a, 0)};
    PoleZwijane::create(help);
    send(doc, "load", Value(Publics::get("KatalogKadmoria").toText() + "Definicje\\" + arg(a, 1).toText() + ".xml"));
    const Value top = send(send(doc, "getRootElement"), "getChildList");
    if (!top.isArray() || top.asArray()->size() == 0) {
        nDlugoscKodu = Value(0);
        return Value(self());
    }
    const Value list = top.asArray()->get(1);
    nDlugoscKodu = Value(Val(send(list, "getAtribute", Value("długośćKodu"_cp)).toText()));
    const Value children = send(list, "getChildList");
    if (!children.isArray()) return Value(self());
    for (const Value& child : children.asArray()->items()) {
        if (send(child, "getName").toText() != "element") continue;
        addItem(Value(send(child, "getAtribute", Value("kod")).toText()), Value(send(child, "getValue").toText()));
    }
    return Value(self());
}

Value PoleDefinicji::addItem(const Value& kod, const Value& nazwa) {
    return PoleZwijane::addItem(Value(kod.toText() + " - " + nazwa.toText()));
}

Value PoleDefinicji::PobierzDana() const { return Value(Left(pobierzZawartosc().toText(), length())); }

Value PoleDefinicji::UstawDana(const Value& kod) {
    const int n = length();
    const std::string wanted = PadR(Left(kod.toText(), n), n);
    for (int i = 1; i <= numItems(); ++i)
        if (Left(getItem(Value(i)).toText(), n) == wanted) setData(Value(i));
    return {};
}

KAD_REGISTER(PoleDefinicji, "PoleDefinicji") {
    using P = PoleDefinicji;
    c.parents<PoleZwijane>()
        .member("nDlugoscKodu", &P::nDlugoscKodu, Vis::Hidden)
        .method("create", &P::create)
        .method("addItem", [](P& p, Args& a) { return p.addItem(arg(a, 0), arg(a, 1)); })
        .access("PobierzDana", &P::PobierzDana)
        .assign("UstawDana", &P::UstawDana);
}

}  // namespace kad
