// The record list with a detail browse: the tab made over the two browses,
// the switch between shown and hidden (keeping a paged SQL list's row by its
// identifier), the refresh of the detail browse, and the layout of both
// browses and the tab before Plan lays out the rest.
#include "lists/PlanPodwojny.h"

#include <memory>

#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"

namespace kad {

namespace {

Value pairValue(double a, double b) { return Value(makeArray({Value(a), Value(b)})); }
double first(const Value& pair) { return pair.isArray() ? pair.asArray()->get(1).toNumber(0) : 0; }
double second(const Value& pair) { return pair.isArray() ? pair.asArray()->get(2).toNumber(0) : 0; }

bool isSql(const Value& b) { return b.isObject() && send(b, "IsSql").toLogical(false); }

bool detailShownByOption() {
    const Value opcje = Publics::get("Opcje");
    return opcje.isObject() && get(opcje, "pokazSzczegolyDokumentowWTrybieSieciowym").toLogical(false);
}

}  // namespace

Value PlanPodwojny::init(Args& a) { return Plan::init(a); }

Value PlanPodwojny::utworzZakladke(const Value& parent, const Value& detail) {
    PrzegladarkaDodatkowa = detail;
    PrzegladarkaDodatkowaAktywna = Value(true);
    Zakladka = send(ClassObject("ProstyPrzycisk"), "new", parent, Value(), Value(), Value(kPokazana));
    std::weak_ptr<Object> me = self();
    set(Zakladka, "activate", Value(makeBlock([me](Args&) -> Value {
            if (auto w = me.lock()) send(Value(w), "zmienAktywacjePrzegladarkiDodatkowej");
            return {};
        })));
    bool network = false;
    guarded([&] { network = get(ClassObject("Siec"), "wersjaSieciowa").toLogical(false); });
    if ((network || isSql(Przegladarka)) && !detailShownByOption())
        send(Value(self()), "zmienAktywacjePrzegladarkiDodatkowej", Value(false));
    return Value(self());
}

Value PlanPodwojny::zmienAktywacjePrzegladarkiDodatkowej(const Value& lRefresh) {
    const bool shown = !PrzegladarkaDodatkowaAktywna.toLogical(false);
    PrzegladarkaDodatkowaAktywna = Value(shown);
    if (PrzegladarkaDodatkowa.isObject()) send(PrzegladarkaDodatkowa, shown ? "show" : "hide");
    if (Zakladka.isObject()) send(Zakladka, "setCaption", Value(shown ? kPokazana : kUkryta));
    const bool sql = isSql(Przegladarka);
    Value id;
    if (sql) {
        selectWorkSpace();
        id = send(Publics::get("oSqlManager"), "getCurrentID");
    }
    send(Value(self()), "drawingAreaResize");
    if (sql) send(Przegladarka, "MaintainPosition", id);
    if ((lRefresh.isLogical() ? lRefresh.asLogical() : true) && Przegladarka.isObject())
        send(Przegladarka, "RefreshAll");
    return Value(self());
}

Value PlanPodwojny::aktualizujPrzegladarkeDodatkowa() {
    if (!PrzegladarkaDodatkowaAktywna.toLogical(false)) return Value(self());
    selectWorkSpace();
    if (AktualizujPrzegladarkeDodatkowa.isBlock()) Eval(AktualizujPrzegladarkeDodatkowa);
    if (PrzegladarkaDodatkowa.isObject()) send(PrzegladarkaDodatkowa, "RefreshAll");
    return Value(self());
}

Value PlanPodwojny::drawingAreaResize(const Value& oldSize, const Value& newSize) {
    if (!Przegladarka.isObject() || !PrzegladarkaDodatkowa.isObject() || !Zakladka.isObject())
        return Plan::drawingAreaResize(oldSize, newSize);
    const Value size = drawingAreaCurrentSize();
    const double W = first(size), H = second(size);
    const double R = Ramka.isObject() ? second(send(Ramka, "currentSize")) : 0;
    const Value detailPos = send(PrzegladarkaDodatkowa, "currentPos");
    const double dx = first(detailPos), dy = second(detailPos);
    if (PrzegladarkaDodatkowaAktywna.toLogical(false)) {
        // Not rounded here: the GUI layer rounds half up when it makes device pixels.
        const double my = (H + R - Odleglosc) / 2;
        send(Przegladarka, "setPos", pairValue(5, my), Value(false));
        send(PrzegladarkaDodatkowa, "setSize", pairValue(W - 2 * dx, my - dy - kZakladka), Value(false));
    } else {
        send(Przegladarka, "setPos", pairValue(5, dy + kZakladka), Value(false));
    }
    const double my = second(send(Przegladarka, "currentPos"));
    send(Zakladka, "setPos", pairValue(5, my - kZakladka), Value(false));
    Plan::drawingAreaResize(oldSize, newSize);
    send(Zakladka, "setSize", pairValue(first(send(Przegladarka, "currentSize")), kZakladka), Value(false));
    return Value(self());
}

KAD_REGISTER(PlanPodwojny, "PlanPodwojny") {
    using P = PlanPodwojny;
    c.parents<Plan>()
        .member("Zakladka", &P::Zakladka)
        .member("PrzegladarkaDodatkowaAktywna", &P::PrzegladarkaDodatkowaAktywna)
        .member("PrzegladarkaDodatkowa", &P::PrzegladarkaDodatkowa)
        .member("AktualizujPrzegladarkeDodatkowa", &P::AktualizujPrzegladarkeDodatkowa)
        .method("utworzZakladke", &P::utworzZakladke)
        .method("drawingAreaResize", &P::drawingAreaResize)
        .method("zmienAktywacjePrzegladarkiDodatkowej", &P::zmienAktywacjePrzegladarkiDodatkowej)
        .method("aktualizujPrzegladarkeDodatkowa", &P::aktualizujPrzegladarkeDodatkowa)
        .method("init", &P::init);
}

}  // namespace kad
