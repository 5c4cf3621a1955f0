// The contractor window: its fields, filled from the record and written back
// under the record's lock, through the record edit window's hooks.
#include "tools/demo/OknoKontrahenta.h"

#include "outside/sibling/EventLoop.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"
#include "tools/demo/Kontrahenci.h"
#include "tools/demo/Wspolne.h"

namespace kad {

using demo::bezSpacji;
using demo::pole;
using demo::tekst;

Value OknoKontrahenta::przegladarka() const {
    auto b = browse_.lock();
    return b ? Value(b) : Value();
}

Value OknoKontrahenta::init(Args& a) {
    Value browse = arg(a, 3), area = arg(a, 1), record = arg(a, 2);
    if (!browse.isObject() && arg(a, 0).isObject() && isDerivedFrom(arg(a, 0), Value("ProstaPrzegladarka"))) {
        browse = arg(a, 0);
        area = get(browse, "WorkSpace");
        callFunction("DbSelectArea", area);
        record = callFunction("RecNo");
    }
    if (browse.isObject()) browse_ = browse.asObject();
    Args base{Value("Kontrahent"), area, record, browse};
    OknoEdycji::init(base);
    // A new name moves the record in the name order: the whole page is read again.
    std::weak_ptr<Object> me = self();
    bNaOK = Value(makeBlock([me](Args&) -> Value {
        auto w = std::dynamic_pointer_cast<OknoKontrahenta>(me.lock());
        if (!w || !w->lZapisano) return {};
        const Value b = w->przegladarka();
        if (!b.isObject()) return {};
        callFunction("DbSelectArea", get(b, "WorkSpace"));
        if (w->nazwaPrzed_ == bezSpacji(pole("NAZWA").toText())) send(b, "RefreshCurrent");
        else send(b, "RefreshAll");
        return {};
    }));
    return Value(self());
}

Value OknoKontrahenta::create(Args& a) {
    if (status() == 1) return Value(self());
    return OknoEdycji::create(a);
}

Value OknoKontrahenta::TworzPola() {
    // The contractors' names repeat (branches, namesakes): no unique key is
    // checked, and the record section is named by the record number.
    KluczPowtarzalny = true;
    // One contractor per window: the browse behind it is where the user moves.
    Poruszanie = false;
    const Value in = drawingArea();
    auto napis = [&](double y, const Value& text) { send(ClassObject("Napis"), "new", in, pairOf(20, y + 3), text); };
    napis(200, Value("Nazwa:"));
    oNazwa = send(ClassObject("PoleTekstowe"), "new", in, pairOf(130, 200), pairOf(310, 22), Value(40));
    send(oNazwa, "create");
    napis(168, Value("NIP:"));
    // The tax number identifies the contractor: it is typed once, for a new one.
    if (isNumber0(Rekord)) {
        oNip = send(ClassObject("PoleTekstowe"), "new", in, pairOf(130, 168), pairOf(130, 22), Value(13));
        send(oNip, "create");
    } else {
        send(ClassObject("Napis"), "new", in, pairOf(130, 171), pole("NIP"));
    }
    napis(136, Value("Miasto:"));
    oMiasto = send(ClassObject("PoleTekstowe"), "new", in, pairOf(130, 136), pairOf(220, 22), Value(30));
    send(oMiasto, "create");
    napis(104, Value("Saldo:"));
    oSaldo = send(ClassObject("PoleLiczby"), "new", in, pairOf(130, 104), pairOf(120, 22));
    send(oSaldo, "create");
    oVat = send(ClassObject("PoleZaznaczenia"), "new", in, pairOf(130, 74), Value("Płatnik VAT"_cp));
    send(oVat, "create");
    Pole = oNip.isObject() ? Value(makeArray({oNazwa, oNip, oMiasto, oSaldo, oVat}))
                           : Value(makeArray({oNazwa, oMiasto, oSaldo, oVat}));
    Rozmiar = pairOf(476, 280);
    return {};
}

Value OknoKontrahenta::WypelnijPola(const Value&) {
    if (isNumber0(Rekord)) {
        nazwaPrzed_.clear();
        send(oNazwa, "ustawDana", Value(""));
        send(oNip, "ustawDana", Value(""));
        send(oMiasto, "ustawDana", Value(""));
        send(oSaldo, "UstawDana", Value(0));
        send(oVat, "UstawDana", Value(true));
        return {};
    }
    nazwaPrzed_ = bezSpacji(pole("NAZWA").toText());
    send(oNazwa, "ustawDana", Value(nazwaPrzed_));
    send(oMiasto, "ustawDana", Value(bezSpacji(pole("MIASTO").toText())));
    send(oSaldo, "UstawDana", pole("SALDO"));
    send(oVat, "UstawDana", pole("VAT"));
    return {};
}

Value OknoKontrahenta::PolaWypelnione() {
    if (tekst(oNazwa).empty()) {
        nieprawidlowePole(Value("Nazwa kontrahenta nie może być pusta."_cp), oNazwa);
        return Value(false);
    }
    if (oNip.isObject() && !Kontrahenci::poprawnyNip(tekst(oNip))) {
        nieprawidlowePole(Value("Numer NIP jest niepoprawny (wzór: 526-000-12-46)."_cp), oNip);
        return Value(false);
    }
    return Value(true);
}

Value OknoKontrahenta::SaZmiany() {
    if (isNumber0(Rekord)) return Value(true);
    if (!WorkSpace.isEmpty()) callFunction("DbSelectArea", WorkSpace);
    callFunction("DbGoto", Rekord);
    return Value(tekst(oNazwa) != bezSpacji(pole("NAZWA").toText()) ||
                 tekst(oMiasto) != bezSpacji(pole("MIASTO").toText()) ||
                 send(oSaldo, "PobierzDana").toNumber(0) != pole("SALDO").toNumber(0) ||
                 send(oVat, "PobierzDana").toLogical(false) != pole("VAT").toLogical(false));
}

Value OknoKontrahenta::ZapiszZmiany() {
    const bool zapisano = demo::zapiszPodBlokada(WorkSpace, Rekord, [this] {
        demo::wpisz("NAZWA", Value(tekst(oNazwa)));
        if (oNip.isObject()) demo::wpisz("NIP", Value(tekst(oNip)));
        demo::wpisz("MIASTO", Value(tekst(oMiasto)));
        demo::wpisz("SALDO", send(oSaldo, "PobierzDana"));
        demo::wpisz("VAT", send(oVat, "PobierzDana"));
    });
    if (zapisano) lZapisano = true;
    return Value(zapisano);
}

bool OknoKontrahenta::edytuj(const Value& browse) {
    Value area, record;
    if (browse.isObject()) {
        area = get(browse, "WorkSpace");
        callFunction("DbSelectArea", area);
        record = callFunction("RecNo");
    }
    const Value w = send(ClassObject("OknoKontrahenta"), "new", Value(), area, record, browse);
    // A refused record section (another workstation edits the contractor) or
    // a record gone from the table: the window did not open.
    if (auto part = windowOf(w); part && part->status() == 1) EventLoop(w);
    // The user goes on in the browse, where Enter opened the window.
    if (auto part = windowOf(browse); part && part->status() == 1) FocusManager::setFocus(part);
    return get(w, "lZapisano").toLogical(false);
}

// The hooks are virtual: the record edit window's registered hooks reach them.
KAD_REGISTER(OknoKontrahenta, "OknoKontrahenta") {
    using W = OknoKontrahenta;
    c.parents<OknoEdycji>()
        .member("oNazwa", &W::oNazwa)
        .member("oNip", &W::oNip)
        .member("oMiasto", &W::oMiasto)
        .member("oSaldo", &W::oSaldo)
        .member("oVat", &W::oVat)
        .member("lZapisano", &W::lZapisano)
        .method("init", &W::init);
}

}  // namespace kad
