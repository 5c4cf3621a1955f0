// PoleDpiScale: a stored factor whose entry this field left out because it did
// not fit the desktop is listed and chosen like a custom one; otherwise nothing
// would be chosen, the field would read the system scale, and saving the
// options would replace the user's setting.
#include "fields/datetime/PoleDpiScale.h"

#include "outside/sibling/TextFunctions.h"
#include "platform/gui/Desktop.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/text/Literal.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpComboBoxScalable.h"

namespace kad {

namespace {

// The standard factors and the custom ones live in one class-wide list of text and factor pairs,
// while each field keeps listed_ to map its combo positions to entries of that list. Creation
// lists the entries that fit the desktop, setting a factor finds or adds its entry and selects it,
// and reading goes from the position through listed_ back to the factor.
constexpr double kReferenceW = 800, kReferenceH = 600;

Value entry(const std::string& text, double factor) { return Value(makeArray({Value(text), Value(factor)})); }

Value standardEntries() {
    return Value(makeArray({entry("Normalne 100%", 1.0), entry("Średnie 125%"_cp, 1.25),
                            entry("Większe 150%"_cp, 1.5), entry("Duże 200%"_cp, 2.0),
                            entry("Bardzo duże 250%"_cp, 2.5), entry("Olbrzymie 300%", 3.0)}));
}

// Hands out the shared array itself, so an entry added through it is at once visible to list() and
// other fields.
ArrayRef entries() {
    Value& items = PoleDpiScale::staticClass().classVar("aItems");
    if (!items.isArray()) items = standardEntries();
    return items.asArray();
}

double factorOf(const Value& e) { return e.isArray() ? e.asArray()->get(2).toNumber(0) : 0; }

Value offsetPair(const Value& v, std::size_t i, double by) {
    if (!v.isArray()) return v;
    const ArrayRef copy = makeArray(v.asArray()->items());
    if (copy->size() >= i) copy->at(i) = Value(copy->at(i).toNumber(0) + by);
    return Value(copy);
}

}  // namespace

// Moves the position down by kLista and adds as much height, so their sum stays: y 300 with height
// 20 becomes 120 with 200.
Value PoleDpiScale::init(Args& a) {
    Args base{arg(a, 0), offsetPair(arg(a, 1), 2, -kLista), offsetPair(arg(a, 2), 2, kLista)};
    return PoleZwijane::init(base);
}

// Items must be added only through here, as listed_ and the combo have to grow together.
Value PoleDpiScale::list(std::size_t e) {
    listed_.push_back(e);
    return addItem(entries()->get(e).asArray()->get(1));
}

Value PoleDpiScale::create(Args& a) {
    Args help{arg(a, 0)};
    PoleZwijane::create(help);
    const Size desk = Desktop::instance()->size();
    const ArrayRef all = entries();
    for (std::size_t e = 1; e <= all->size(); ++e) {
        const double f = factorOf(all->get(e));
        // The first entry is listed on any desktop. On 1920x1080 factor 1.5 needs 1200x900 and
        // fits, but 2.0 needs 1600x1200 and is skipped, so later positions differ from entry
        // numbers.
        if (e > 1 && (kReferenceW * f > desk.w || kReferenceH * f > desk.h)) continue;
        list(e);
    }
    return Value(self());
}

Value PoleDpiScale::ustawDana(const Value& factor) {
    const double wanted = factor.toNumber(0);
    const ArrayRef all = entries();
    std::size_t found = 0;
    for (std::size_t e = 1; e <= all->size() && found == 0; ++e)
        if (factor.isNumber() && factorOf(all->get(e)) == wanted) found = e;
    if (found != 0) {
        for (std::size_t p = 0; p < listed_.size(); ++p)
            if (listed_[p] == found) {
                PoleZwijane::ustawDana(Value(static_cast<double>(p + 1)));
                return {};
            }
        // The entry exists but has no item here: it was skipped in create or another field added
        // it since.
        list(found);
        ustawZawartosc(all->get(found).asArray()->get(1));
        return {};
    }
    // Zero or a non-number leaves the selection alone.
    if (!factor.isNumber() || wanted == 0) return {};
    const std::string text = "Niestandardowe " + StrTrim(Value(wanted * 100), std::nullopt, 0) + "%";
    // Add first, since list() reads the text back from the shared array. Factor 1.75 shows as
    // "Niestandardowe 175%".
    all->add(entry(text, wanted));
    list(all->size());
    ustawZawartosc(Value(text));
    return {};
}

// No valid position means nothing is chosen, which reads as the system scale.
Value PoleDpiScale::pobierzDana() {
    const int position = static_cast<int>(PoleZwijane::pobierzDana().toNumber(0));
    if (position < 1 || static_cast<std::size_t>(position) > listed_.size()) return Value(DpiScale::SystemScale());
    return Value(factorOf(entries()->get(listed_[static_cast<std::size_t>(position - 1)])));
}

// A system scale without an item gets one through ustawDana.
Value PoleDpiScale::disable() {
    XbpComboBoxScalable::disable();
    ustawDana(Value(DpiScale::SystemScale()));
    return Value(self());
}

KAD_REGISTER(PoleDpiScale, "PoleDpiScale") {
    using P = PoleDpiScale;
    c.parents<PoleZwijane>()
        .classVar("aItems", {}, ClassVarScope::Shared, Vis::Hidden)
        .initClass([](const ClassInfo& k) { k.classVar("aItems") = standardEntries(); })
        .classMethod("initClass", [](const ClassInfo& k, Args&) { k.classVar("aItems") = standardEntries(); })
        .method("init", &P::init)
        .method("create", &P::create)
        .assign("ustawDana", [](P& p, Args& a) { return p.ustawDana(arg(a, 0)); })
        .access("pobierzDana", [](P& p, Args&) { return p.pobierzDana(); })
        .method("disable", [](P& p, Args&) { return p.disable(); });
}

}  // namespace kad
