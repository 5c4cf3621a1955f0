// The network contractor window: its fields, filled from the record and
// written back under the record's lock, through the record edit window's hooks.
#include "tools/demo/KartaKontrahenta.h"

#include <memory>

#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "tools/demo/Kontrahenci.h"
#include "tools/demo/Wspolne.h"

namespace kad {

using demo::bezSpacji;
using demo::pole;
using demo::tekst;

namespace {

Value tablica(std::initializer_list<Value> v) { return Value(makeArray(v)); }

// The tax number field holds the digits; the register keeps "ddd-ddd-dd-dd".
std::string zKreskami(const std::string& nip) {
    // Dashes and spaces are dropped before counting, so "5260001246" and "526 000 12 46" both give
    // "526-000-12-46". With other than ten characters left the text goes back as it came, so an
    // unfinished number stays as typed for the caller to judge. Nothing here tests that the
    // characters are digits.
    std::string cyfry;
    for (char ch : nip)
        if (ch != '-' && ch != ' ') cyfry += ch;
    if (cyfry.size() != 10) return nip;
    return cyfry.substr(0, 3) + "-" + cyfry.substr(3, 3) + "-" + cyfry.substr(6, 2) + "-" + cyfry.substr(8, 2);
}

// The way back for the field: "526-000-12-46" gives "5260001246". Only dashes go, whatever the
// length.
std::string bezKresek(const std::string& nip) {
    std::string out;
    for (char ch : nip)
        if (ch != '-') out += ch;
    return out;
}

}  // namespace

// The base window gets the fixed text "Kontrahent" ahead of three of the caller's arguments. The
// answer is always the window itself.
Value KartaKontrahenta::init(Args& a) {
    Args base{Value("Kontrahent"), arg(a, 1), arg(a, 2), arg(a, 3)};
    OknoEdycji::init(base);
    return Value(self());
}

Value KartaKontrahenta::TworzPola() {
    // The tax number identifies the contractor: it is the key, unique in the
    // tax-number order, and it names the record's network section.
    KluczPowtarzalny = false;
    NumerIndeksu = 2;
    PozycjaKlucza = 2;
    Poruszanie = false;
    // The key as the tax-number order holds it.
    std::weak_ptr<Object> me = self();
    // The block reads the field each time it is evaluated, so it gives the number as typed at that
    // moment, with the dashes the register stores. It holds the window weakly because the window
    // owns the block, and yields an empty value once the window is gone.
    bIndeks = Value(makeBlock([me](Args&) -> Value {
        auto w = std::dynamic_pointer_cast<KartaKontrahenta>(me.lock());
        return w ? Value(zKreskami(tekst(w->oNip))) : Value();
    }));
    const Value in = drawingArea();
    // The label sits 3 above the field's own y, which centres it roughly on a field 22 high;
    // callers therefore pass the same y for both.
    auto napis = [&](double y, const char* text) {
        send(ClassObject("Napis"), "new", in, pairOf(20, y + 3), Value(demo::cp852(text)));
    };
    // Makes and creates a text field in the common column at x = 130; only the row, the width and
    // the length differ.
    auto tekstowe = [&](double y, double w, int length) {
        const Value f = send(ClassObject("PoleTekstowe"), "new", in, pairOf(130, y), pairOf(w, 22), Value(length));
        send(f, "create");
        return f;
    };
    napis(296, "Nazwa:");
    oNazwa = tekstowe(296, 310, Kontrahenci::kDlugoscNazwy);
    // The tax number with its country code in front and its check button behind.
    napis(264, "NIP:");
    oNip = send(ClassObject("PoleNipu"), "new", in, pairOf(130, 264));
    send(oNip, "create");
    napis(232, "Kraj:");
    // The lookup field is told its table and columns before create. The arrays run in parallel,
    // one entry a column: KRAJ is headed "Kod" and 2 wide, NAZWA is headed "Kraj" and 30 wide. A
    // column added to one must be added to the others.
    oKraj = send(ClassObject("PolePrzegladarki"), "new", in, pairOf(130, 232), pairOf(220, 22));
    set(oKraj, "Plik", Value("KRAJ"));
    set(oKraj, "Pola", tablica({Value("KRAJ"), Value("NAZWA")}));
    set(oKraj, "Opis", tablica({Value("Kod"), Value("Kraj")}));
    set(oKraj, "Dlugosc", tablica({Value(2), Value(30)}));
    set(oKraj, "Rekord", tablica({Value(""), Value("")}));
    send(oKraj, "create");
    napis(200, "Miasto:");
    oMiasto = tekstowe(200, 220, 30);
    napis(168, "Wprowadzono:");
    oDodano = send(ClassObject("PoleDaty"), "new", in, pairOf(130, 168));
    send(oDodano, "create");
    napis(136, "Saldo:");
    oSaldo = send(ClassObject("PoleLiczby"), "new", in, pairOf(130, 136), pairOf(120, 22));
    send(oSaldo, "create");
    oVat = send(ClassObject("PoleZaznaczenia"), "new", in, pairOf(130, 106), Value("Płatnik VAT"_cp));
    send(oVat, "create");
    // The fields are listed in the order they stand on the window, from the top down. The tax
    // number is second, the same number as PozycjaKlucza above, so check that setting when the
    // order changes.
    Pole = tablica({oNazwa, oNip, oKraj, oMiasto, oDodano, oSaldo, oVat});
    Rozmiar = pairOf(476, 380);
    return {};
}

// A record number of 0 means a new contractor, who starts with empty texts, the country code PL
// before the tax number, today's date, a zero balance and the VAT flag set. Otherwise the fields
// are read from the current record; this method does not move to Rekord itself.
Value KartaKontrahenta::WypelnijPola(const Value&) {
    if (isNumber0(Rekord)) {
        send(oNazwa, "ustawDana", Value(""));
        send(oNip, "ustawDana", Value(""), Value("PL"));
        send(oKraj, "UstawDana", Value(""));
        send(oMiasto, "ustawDana", Value(""));
        send(oDodano, "UstawDana", callFunction("Date"));
        send(oSaldo, "UstawDana", Value(0));
        send(oVat, "UstawDana", Value(true));
        return {};
    }
    // The texts pass through bezSpacji here and again in SaZmiany, so a field nobody touched
    // compares equal to the record.
    send(oNazwa, "ustawDana", Value(bezSpacji(pole("NAZWA").toText())));
    send(oNip, "ustawDana", Value(bezKresek(bezSpacji(pole("NIP").toText()))), Value("PL"));
    send(oKraj, "UstawDana", Value(bezSpacji(pole("KRAJ").toText())));
    send(oMiasto, "ustawDana", Value(bezSpacji(pole("MIASTO").toText())));
    send(oDodano, "UstawDana", pole("DODANO"));
    send(oSaldo, "UstawDana", pole("SALDO"));
    send(oVat, "UstawDana", pole("VAT"));
    return {};
}

// The checks run in order and stop at the first failure, so the user gets one message at a time.
// The name comes first; a missing name hides a wrong tax number until it is filled in.
Value KartaKontrahenta::PolaWypelnione() {
    if (tekst(oNazwa).empty()) {
        nieprawidlowePole(Value("Nazwa kontrahenta nie może być pusta."_cp), oNazwa);
        return Value(false);
    }
    if (!Kontrahenci::poprawnyNip(zKreskami(tekst(oNip)))) {
        nieprawidlowePole(Value("Numer NIP jest niepoprawny (wzór: 526-000-12-46)."_cp), oNip);
        return Value(false);
    }
    return Value(true);
}

// A new contractor always counts as changed. For an existing one the fields are compared with the
// record as the file holds it now, not with a copy taken when the window opened.
Value KartaKontrahenta::SaZmiany() {
    if (isNumber0(Rekord)) return Value(true);
    // Another window may have selected its own work area or moved the record pointer since the
    // fields were filled; without these two steps the comparison could read another contractor.
    if (!WorkSpace.isEmpty()) callFunction("DbSelectArea", WorkSpace);
    callFunction("DbGoto", Rekord);
    const Value dodano = send(oDodano, "PobierzDana");
    // Each side is brought to one form first: the number gets its dashes back, an empty balance
    // counts as 0 and an empty flag as false. Otherwise a mere difference of form would pass for a
    // change.
    return Value(tekst(oNazwa) != bezSpacji(pole("NAZWA").toText()) || zKreskami(tekst(oNip)) != bezSpacji(pole("NIP").toText()) ||
                 tekst(oKraj) != bezSpacji(pole("KRAJ").toText()) ||
                 tekst(oMiasto) != bezSpacji(pole("MIASTO").toText()) ||
                 !exactEquals(dodano, pole("DODANO")) ||
                 send(oSaldo, "PobierzDana").toNumber(0) != pole("SALDO").toNumber(0) ||
                 send(oVat, "PobierzDana").toLogical(false) != pole("VAT").toLogical(false));
}

Value KartaKontrahenta::ZapiszZmiany() {
    // All seven fields go in one callback, so they are written under a single lock. The number is
    // stored with its dashes, the form that bIndeks gives and SaZmiany compares.
    const bool zapisano = demo::zapiszPodBlokada(WorkSpace, Rekord, [this] {
        demo::wpisz("NAZWA", Value(tekst(oNazwa)));
        demo::wpisz("NIP", Value(zKreskami(tekst(oNip))));
        demo::wpisz("KRAJ", Value(tekst(oKraj)));
        demo::wpisz("MIASTO", Value(tekst(oMiasto)));
        demo::wpisz("DODANO", send(oDodano, "PobierzDana"));
        demo::wpisz("SALDO", send(oSaldo, "PobierzDana"));
        demo::wpisz("VAT", send(oVat, "PobierzDana"));
    });
    // The flag is raised only by a successful write and not lowered by a later refusal, so it
    // tells that this window has saved at least once.
    if (zapisano) lZapisano = true;
    return Value(zapisano);
}

// The hooks are virtual: the record edit window's registered hooks reach them.
KAD_REGISTER(KartaKontrahenta, "KartaKontrahenta") {
    using W = KartaKontrahenta;
    c.parents<OknoEdycji>()
        .member("oNazwa", &W::oNazwa)
        .member("oNip", &W::oNip)
        .member("oKraj", &W::oKraj)
        .member("oMiasto", &W::oMiasto)
        .member("oDodano", &W::oDodano)
        .member("oSaldo", &W::oSaldo)
        .member("oVat", &W::oVat)
        .member("lZapisano", &W::lZapisano)
        .method("init", &W::init);
}

}  // namespace kad
