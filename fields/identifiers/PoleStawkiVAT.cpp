// PoleStawkiVAT: only create hands the transaction type and the technical-zero
// switch to the rate object; a refill after a date change passes neither, so
// an item such as "0% techniczne" may not come back. The rate object is made
// once for the class and shared by every rate field.
#include "fields/identifiers/PoleStawkiVAT.h"

#include "outside/sibling/TextFunctions.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

namespace {

// This text serves as the key of the technical zero rate in both directions: ustawDana shows it
// for 99 and pobierzDana turns it back into 99. The two must go on sharing it, or a 99 put in
// would not come out again.
const char* const kZeroText = "0% techniczne";
const char* const kRates = "oStawkiVat";

}  // namespace

// The expression text "StawkiVAT()" is evaluated only after the class is found by name, so a
// program without that class still registers this one; the class variable then keeps its initial
// NIL.
void PoleStawkiVAT::initClass(const ClassInfo& c) {
    // A host that has not defined its rate object leaves the class without one.
    if (!ClassInfo::find("StawkiVAT")) return;
    sendFrom(c, Value(c.classObject()), kRates, evaluate("StawkiVAT()"));
}

// The variable is registered as hidden, so it is read with this class as the sender.
Value PoleStawkiVAT::rates() {
    const ClassInfo& c = staticClass();
    return sendFrom(c, Value(c.classObject()), kRates);
}

Value PoleStawkiVAT::init(Args& a) {
    // Only a real date is accepted as the fourth argument; NIL or a value of another kind gives
    // today. The first three arguments go on to the base field.
    const Value& date = arg(a, 3);
    dData = date.isDate() ? date : Value(Today());
    lUwzglednijOkresPrzejsciowy = Value(true);
    nTypTransakcji = Value(0);
    Args base{arg(a, 0), arg(a, 1), arg(a, 2)};
    return PoleZwijane::init(base);
}

Value PoleStawkiVAT::create(Args& a) {
    Args help{arg(a, 0)};
    PoleZwijane::create(help);
    // The rate object adds the items to this field itself, so the base create has to come first.
    // The type and the technical-zero switch are used nowhere else, so they count only when set
    // before this call; the type must also be set after init, which puts it back to 0.
    send(rates(), "wypelnijPole", Value(self()), dData, lUwzglednijOkresPrzejsciowy, nTypTransakcji,
         lUwzglednijZeroTechniczne);
    return Value(self());
}

Value PoleStawkiVAT::ustawDana(const Value& nStawka, const Value& lNotify) {
    // 99 never reaches the rate object: it is set by its text, while any other rate is first
    // translated into a list item.
    if (nStawka.isNumber() && nStawka.asNumber() == kZeroTechniczne)
        return PoleZwijane::ustawZawartosc(Value(kZeroText), lNotify);
    const Value item = send(rates(), "wPoluZwijanym", nStawka, dData, Value(), lUwzglednijOkresPrzejsciowy);
    return PoleZwijane::ustawDana(item, lNotify);
}

Value PoleStawkiVAT::pobierzDana() {
    const Value shown = PoleZwijane::pobierzZawartosc();
    // The text is tested before the item is translated back, because the rate object is not asked
    // about 99.
    if (shown.isText() && shown.asText() == kZeroText) return Value(kZeroTechniczne);
    return send(rates(), "zPolaZwijanego", PoleZwijane::pobierzDana(), dData, Value(), lUwzglednijOkresPrzejsciowy);
}

Value PoleStawkiVAT::ustawNiePodlega(const Value& lNotify) {
    ustawDana(Value(-2), lNotify);
    return {};
}

Value PoleStawkiVAT::ustawZwolnione(const Value& lNotify) {
    ustawDana(Value(-1), lNotify);
    return {};
}

Value PoleStawkiVAT::ustawPierwszaWartosc(const Value& lNotify) {
    ustawDana(Value(1), lNotify);
    return {};
}

Value PoleStawkiVAT::data(Args& a) {
    if (a.empty()) return dData;
    const Value& date = a[0];
    // Assigning the date already held, or a value that is no date, leaves list and selection alone
    // and just answers the current date.
    if (!date.isDate() || (dData.isDate() && date.asDate() == dData.asDate())) return dData;
    dData = date;
    // The shown text is taken before clear, since the refill starts from an empty list.
    const Value shown = PoleZwijane::pobierzZawartosc();
    clear();
    send(rates(), "wypelnijPole", Value(self()), dData, lUwzglednijOkresPrzejsciowy);
    ustawPierwszaWartosc();
    // The old text is put back last, so that it follows the default chosen one line above and the
    // user's choice is kept across the change of date.
    PoleZwijane::ustawZawartosc(shown);
    return dData;
}

KAD_REGISTER(PoleStawkiVAT, "PoleStawkiVAT") {
    using P = PoleStawkiVAT;
    // A switch or the type takes only a value of its own kind.
    auto typed = [&c](const char* name, Value P::*member, bool number) {
        // One function serves reading and assigning: without an argument it only reads, and a
        // value of the wrong kind is dropped while the current one is returned. Nothing is
        // refilled here.
        auto both = [member, number](P& p, Args& a) {
            if (!a.empty() && (number ? a[0].isNumber() : a[0].isLogical())) p.*member = a[0];
            return p.*member;
        };
        c.access(name, both).assign(name, both);
    };
    c.parents<PoleZwijane>()
        .initClass(P::initClass)
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { P::initClass(ci); })
        .classVar(kRates, Value(), ClassVarScope::Shared, Vis::Hidden)
        .member("dData", &P::dData, Vis::Hidden)
        .member("lUwzglednijOkresPrzejsciowy", &P::lUwzglednijOkresPrzejsciowy, Vis::Hidden)
        .member("lUwzglednijZeroTechniczne", &P::lUwzglednijZeroTechniczne, Vis::Hidden)
        .member("nTypTransakcji", &P::nTypTransakcji, Vis::Hidden);
    typed("UwzglednijOkresPrzejsciowy", &P::lUwzglednijOkresPrzejsciowy, false);
    typed("UwzglednijZeroTechniczne", &P::lUwzglednijZeroTechniczne, false);
    // The same method handles both directions and tells them apart by whether an argument came.
    c.access("Data", &P::data).assign("Data", &P::data);
    typed("TypTransakcji", &P::nTypTransakcji, true);
    c.method("init", &P::init)
        .method("create", &P::create)
        .assign("ustawDana", [](P& p, Args& a) { return p.ustawDana(arg(a, 0), arg(a, 1)); })
        .method("ustawNiePodlega", [](P& p, Args& a) { return p.ustawNiePodlega(arg(a, 0)); })
        .method("ustawZwolnione", [](P& p, Args& a) { return p.ustawZwolnione(arg(a, 0)); })
        .method("ustawPierwszaWartosc", [](P& p, Args& a) { return p.ustawPierwszaWartosc(arg(a, 0)); })
        .access("pobierzDana", &P::pobierzDana);
}

}  // namespace kad
