// PoleOkresuKsiegowego: the settlement mode is read at every call, so the value
// follows the mode of the moment even while the list still shows the items of
// the mode it was filled in; only odswiez brings the list up to date.
#include "fields/identifiers/PoleOkresuKsiegowego.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MemVars.h"

namespace kad {

namespace {

// 1 month, 3 months a quarter, 6 a half-year.
int monthsPerItem() {
    const double mode = Publics::get("FormSposobRozliczaniaPodatkuDochodowego").toNumber(0);
    return mode == 0 ? 1 : mode == 1 ? 3 : 6;
}

int maxMonth() { return static_cast<int>(Publics::get("FormMaxMiesiac").toNumber(12)); }

Value moved(const Value& pair, double by) {
    if (!pair.isArray()) return pair;
    const ArrayRef copy = makeArray(pair.asArray()->items());
    if (copy->size() >= 2 && copy->at(2).isNumber()) copy->at(2) = Value(copy->at(2).asNumber() + by);
    return Value(copy);
}

}  // namespace

Value PoleOkresuKsiegowego::init(Args& a) {
    Args base{arg(a, 0), moved(arg(a, 1), -kLista), moved(arg(a, 2), kLista)};
    return PoleZwijane::init(base);
}

Value PoleOkresuKsiegowego::create(Args&) {
    Args help{Value("Wybierz okres dokumentu")};
    PoleZwijane::create(help);
    addItems();
    return Value(self());
}

Value PoleOkresuKsiegowego::addItems() {
    const int per = monthsPerItem();
    const char* names = per == 1 ? "MiesiacE" : per == 3 ? "Kwartaly" : "POLOWY_ROKU";
    const int count = per == 1 ? maxMonth() : 12 / per;
    const Value list = Publics::get(names);
    for (int n = 1; n <= count; ++n)
        PoleZwijane::addItem(list.isArray() ? Value(list.asArray()->get(static_cast<std::size_t>(n)).toText()) : Value(""));
    return Value(self());
}

Value PoleOkresuKsiegowego::ustawDana(const Value& nMiesiac) {
    const int per = monthsPerItem();
    const double month = nMiesiac.toNumber(0);
    // A month the monthly list does not hold leaves the choice as it was.
    if (per == 1 && (month < 1 || month > maxMonth())) return Value(self());
    const int item = per == 1 ? static_cast<int>(month) : static_cast<int>((month - 1) / per) + 1;
    PoleZwijane::ustawDana(Value(item));
    return Value(self());
}

Value PoleOkresuKsiegowego::pobierzDana() { return Value(PoleZwijane::pobierzDana().toNumber(0) * monthsPerItem()); }

Value PoleOkresuKsiegowego::odswiez(const Value& nMiesiac) {
    clear();
    addItems();
    return ustawDana(nMiesiac);
}

KAD_REGISTER(PoleOkresuKsiegowego, "PoleOkresuKsiegowego") {
    using P = PoleOkresuKsiegowego;
    c.parents<PoleZwijane>()
        .method("addItems", [](P& p, Args&) { return p.addItems(); }, Vis::Hidden)
        .method("init", &P::init)
        .method("create", &P::create)
        .assign("ustawDana", [](P& p, Args& a) { return p.ustawDana(arg(a, 0)); })
        .access("pobierzDana", &P::pobierzDana)
        .method("odswiez", [](P& p, Args& a) { return p.odswiez(arg(a, 0)); });
}

}  // namespace kad
