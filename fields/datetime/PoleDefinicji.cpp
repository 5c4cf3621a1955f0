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
    const std::string text = kod.toText() + " - " + nazwa.toText();
    const Value done = PoleZwijane::addItem(Value(text));
    if (codesLength_ == length() && codedItems_ + 1 == static_cast<std::size_t>(numItems()))
        lastOfCode_[Left(text, codesLength_)] = static_cast<int>(++codedItems_);
    return done;
}

const std::unordered_map<std::string, int>& PoleDefinicji::codes() {
    const int n = length();
    if (codesLength_ != n || codedItems_ != static_cast<std::size_t>(numItems())) {
        lastOfCode_.clear();
        codedItems_ = static_cast<std::size_t>(numItems());
        for (int i = 1; i <= numItems(); ++i) lastOfCode_[Left(getItem(Value(i)).toText(), n)] = i;
        codesLength_ = n;
    }
    return lastOfCode_;
}

Value PoleDefinicji::PobierzDana() const { return Value(Left(pobierzZawartosc().toText(), length())); }

Value PoleDefinicji::UstawDana(const Value& kod) {
    const int n = length();
    const std::string wanted = PadR(Left(kod.toText(), n), n);
    // Every match is selected in turn and the last stays: selecting only that one ends the same.
    const auto& all = codes();
    if (const auto found = all.find(wanted); found != all.end()) setData(Value(found->second));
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
