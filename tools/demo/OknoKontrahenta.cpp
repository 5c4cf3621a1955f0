// The contractor dialog: its fields, filled from the record and written back
// under the record's lock.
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

namespace kad {

namespace {

constexpr int kIkonaOk = 9;
constexpr int kIkonaAnuluj = 24;

Value pole(const char* name) { return callFunction("FieldGet", callFunction("FieldPos", Value(name))); }

void wpisz(const char* name, const Value& v) { callFunction("FieldPut", callFunction("FieldPos", Value(name)), v); }

std::string bezSpacji(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

Value OknoKontrahenta::przegladarka() const {
    auto b = browse_.lock();
    return b ? Value(b) : Value();
}

Value OknoKontrahenta::init(Args& a) {
    if (arg(a, 0).isObject()) browse_ = arg(a, 0).asObject();
    Args base{pairOf(460, 250), Value("Kontrahent")};
    OknoModalne::init(base);
    return Value(self());
}

Value OknoKontrahenta::create(Args& a) {
    OknoModalne::create(a);
    const Value browse = przegladarka();
    if (browse.isObject()) callFunction("DbSelectArea", get(browse, "WorkSpace"));
    nRekord = callFunction("RecNo").toNumber(0);
    const Value in = drawingArea();
    auto napis = [&](double y, const std::string& text) {
        send(ClassObject("Napis"), "new", in, pairOf(20, y + 3), Value(text));
    };
    napis(200, "Nazwa:");
    oNazwa = send(ClassObject("PoleTekstowe"), "new", in, pairOf(130, 200), pairOf(310, 22), Value(40));
    send(oNazwa, "create");
    napis(168, "NIP:");
    send(ClassObject("Napis"), "new", in, pairOf(130, 171), pole("NIP"));
    napis(136, "Miasto:");
    oMiasto = send(ClassObject("PoleTekstowe"), "new", in, pairOf(130, 136), pairOf(220, 22), Value(30));
    send(oMiasto, "create");
    napis(104, "Saldo:");
    oSaldo = send(ClassObject("PoleLiczby"), "new", in, pairOf(130, 104), pairOf(120, 22));
    send(oSaldo, "create");
    oVat = send(ClassObject("PoleZaznaczenia"), "new", in, pairOf(130, 74), Value("Płatnik VAT"_cp));
    send(oVat, "create");

    send(oNazwa, "ustawDana", Value(bezSpacji(pole("NAZWA").toText())));
    send(oMiasto, "ustawDana", Value(bezSpacji(pole("MIASTO").toText())));
    send(oSaldo, "UstawDana", pole("SALDO"));
    send(oVat, "UstawDana", pole("VAT"));

    // The buttons' blocks hold the dialog weakly: the dialog holds its buttons.
    std::weak_ptr<Object> me = self();
    auto action = [me](const char* name) {
        return Value(makeBlock([me, name](Args&) -> Value {
            auto w = me.lock();
            return w ? send(Value(w), name) : Value();
        }));
    };
    oPrzyciski = send(ClassObject("RamkaPrzyciskow"), "new", in);
    send(oPrzyciski, "dodaj", Value("OK"), Value(kIkonaOk), Value(), action("zapisz"));
    send(oPrzyciski, "dodaj", Value(" Anuluj "), Value(kIkonaAnuluj), Value(), action("anuluj"));
    send(oPrzyciski, "rozmiesc");
    return Value(self());
}

Value OknoKontrahenta::zapisz() {
    const std::string nazwa = bezSpacji(send(oNazwa, "PobierzDana").toText());
    if (nazwa.empty()) {
        nieprawidlowePole(Value("Nazwa kontrahenta nie może być pusta."_cp), oNazwa);
        return {};
    }
    const Value browse = przegladarka();
    if (browse.isObject()) callFunction("DbSelectArea", get(browse, "WorkSpace"));
    callFunction("DbGoto", Value(nRekord));
    // Another workstation may hold the record: the user hears of it and the
    // dialog stays open with what was typed.
    if (!RecLock()) {
        Niepowodzenie("Rekord jest zablokowany przez innego użytkownika. Spróbuj ponownie za chwilę."_cp);
        return {};
    }
    const std::string before = bezSpacji(pole("NAZWA").toText());
    wpisz("NAZWA", Value(nazwa));
    wpisz("MIASTO", Value(bezSpacji(send(oMiasto, "PobierzDana").toText())));
    wpisz("SALDO", send(oSaldo, "PobierzDana"));
    wpisz("VAT", send(oVat, "PobierzDana"));
    callFunction("DbCommit");
    RecUnlock();
    lZapisano = true;
    if (browse.isObject()) {
        // A new name moves the record in the name order: the whole page is read again.
        if (before == nazwa) send(browse, "RefreshCurrent");
        else send(browse, "RefreshAll");
    }
    destroy();
    return {};
}

Value OknoKontrahenta::anuluj() {
    destroy();
    return {};
}

bool OknoKontrahenta::edytuj(const Value& browse) {
    const Value w = send(ClassObject("OknoKontrahenta"), "new", browse);
    send(w, "create");
    send(w, "show");
    EventLoop(w);
    // The user goes on in the browse, where Enter opened the dialog.
    if (auto part = windowOf(browse); part && part->status() == 1) FocusManager::setFocus(part);
    return get(w, "lZapisano").toLogical(false);
}

KAD_REGISTER(OknoKontrahenta, "OknoKontrahenta") {
    using W = OknoKontrahenta;
    c.parents<OknoModalne>()
        .member("oNazwa", &W::oNazwa)
        .member("oMiasto", &W::oMiasto)
        .member("oSaldo", &W::oSaldo)
        .member("oVat", &W::oVat)
        .member("oPrzyciski", &W::oPrzyciski)
        .member("nRekord", &W::nRekord)
        .member("lZapisano", &W::lZapisano)
        .method("init", &W::init)
        .method("zapisz", &W::zapisz)
        .method("anuluj", &W::anuluj);
}

}  // namespace kad
