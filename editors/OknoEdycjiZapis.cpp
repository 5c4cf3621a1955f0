// OknoEdycji: saving and cancelling. The order of hooks and callbacks here is
// the contract with every host subclass: the key section is entered before the
// key check and left only after the write and bPoZapisie (for a new record
// also after the window was closed or reset), so no other workstation checks
// the same table's keys in between.
//
// A new record whose write failed stays appended and is reused by the next OK
// (and counts as the window's own in the key check), so retries do not pile
// up blank records; a window that ends without saving it deletes it.
#include "editors/OknoEdycji.h"

#include "platform/table/SelectedArea.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

bool wejdz(const Value& name) {
    return send(ClassObject("SekcjaSieciowa"), "wejdz", name, Value(true)).toLogical(false);
}
void opusc(const Value& name) { send(ClassObject("SekcjaSieciowa"), "opusc", name); }

bool nieUdane(const Value& v) { return exactEquals(v, Value(false)); }

double asked(const std::string& text) {
    return callFunction("ConfirmBox", Value(), Value(text), Value("Pytanie"), Value(3), Value(69664)).toNumber(0);
}

}  // namespace

Value OknoEdycji::Ok() { return isNumber0(Rekord) ? NowyOK() : EdycjaOK(); }
Value OknoEdycji::Anuluj() { return isNumber0(Rekord) ? NowyAnuluj() : EdycjaAnuluj(); }

Value OknoEdycji::IstniejeKluczSql() {
    Niepowodzenie("Nie zaimplementowany warunek sprawdzenia unikatowości klucza SQL"_cp);
    return {};
}

void OknoEdycji::recAppend() { RecAppend(false); }

Value OknoEdycji::wartoscKlucza() {
    if (!Pole.isArray()) return {};
    const Value pole = Pole.asArray()->get(static_cast<std::size_t>(PozycjaKlucza));
    return pole.isObject() ? send(pole, "pobierzDana") : Value();
}

bool OknoEdycji::zapisz() {
    if (czyMetoda("identyfikatorDostepny")) send(me(), "identyfikatorDostepny");
    if (!nieUdane(send(me(), "ZapiszZmiany"))) return true;
    // The attachments were moved under the record's identifier: back they go.
    if (czyMetoda("cofnijIdentyfikator")) send(me(), "cofnijIdentyfikator");
    return false;
}

void OknoEdycji::usunDopisany() {
    if (nDopisany == 0) return;
    const double rekord = nDopisany;
    nDopisany = 0;
    (void)guarded([&] {
        wybierz();
        areas::goTo(Value(rekord));
        if (!RecLock()) return;
        areas::inUse().deleteRecord();
        RecUnlock();
    });
}

bool OknoEdycji::kluczWolny(const Value& klucz) {
    if (!wejdz(klucz)) return false;
    if (KluczPowtarzalny || !IstniejeKlucz()) return true;
    opusc(klucz);
    if (!brakWarunku_) {
        Niepowodzenie(cKluczIstnieje.toText());
        ustawFocus(Value(PozycjaKlucza));
    }
    return false;
}

Value OknoEdycji::NowyOK() {
    wybierz();
    const Value klucz(nazwaSekcjiKlucza(areas::alias()));
    if (!kluczWolny(klucz)) return me();
    if (!send(me(), "PolaWypelnione").toLogical(false)) {
        opusc(klucz);
        return me();
    }
    if (nDopisany != 0) {
        areas::goTo(Value(nDopisany));
    } else {
        send(me(), "recAppend");
        nDopisany = areas::recNo();
    }
    if (!zapisz()) {
        opusc(klucz);
        return me();
    }
    nDopisany = 0;
    const Value wartosc = wartoscKlucza();
    if (!WorkSpace.isEmpty()) {
        wybierz();
        Rekord = Value(areas::recNo());
    }
    wybierz();
    if (bPoZapisie.isBlock()) Eval(bPoZapisie, wartosc);
    if (wprowadzKolejny()) {
        Rekord = Value(0);
        send(me(), "WypelnijPola", Value(true));
        ustawFocus(Value(PierwszePole));
    } else {
        destroy();
    }
    opusc(klucz);
    if (bNaOK.isBlock()) Eval(bNaOK, wartosc);
    return me();
}

Value OknoEdycji::EdycjaOK() {
    wybierz();
    if (!send(me(), "SaZmiany").toLogical(false)) {
        destroy();
        return me();
    }
    if (!send(me(), "PolaWypelnione").toLogical(false)) return me();
    wybierz();
    const Value klucz(nazwaSekcjiKlucza(areas::alias()));
    if (!kluczWolny(klucz)) return me();
    const Value wartosc = wartoscKlucza();
    const double answer = asked("Czy chcesz zapisać wprowadzone zmiany?"_cp);
    if (answer == 6) {
        if (!zapisz()) {
            opusc(klucz);
            return me();
        }
        wybierz();
        if (bPoZapisie.isBlock()) Eval(bPoZapisie, wartosc);
    } else if (answer == 2) {
        opusc(klucz);
        return me();
    }
    opusc(klucz);
    destroy();
    if (bNaOK.isBlock()) Eval(bNaOK, wartosc);
    return me();
}

Value OknoEdycji::NowyAnuluj() {
    wybierz();
    if (!Pytanie("Czy chcesz porzucić wprowadzone zmiany?"_cp)) return me();
    destroy();
    if (bNaAnuluj.isBlock()) Eval(bNaAnuluj);
    return me();
}

Value OknoEdycji::EdycjaAnuluj() {
    wybierz();
    if (send(me(), "SaZmiany").toLogical(false) && !Pytanie("Czy chcesz porzucić wprowadzone zmiany?"_cp)) return me();
    destroy();
    if (bNaAnuluj.isBlock()) Eval(bNaAnuluj);
    return me();
}

// Only the first record found with the key is looked at. A key that cannot be
// padded, or an SQL condition the host does not give, counts as used: a check
// that could not be made must not let a duplicate through.
bool OknoEdycji::IstniejeKlucz(const Value& rekord) {
    brakWarunku_ = false;
    Value klucz = indeks();
    wybierz();
    const double wrocNa = rekord.isNumber() ? rekord.asNumber() : areas::recNo();
    const double wlasny = isNumber0(Rekord) ? nDopisany : Rekord.toNumber(0);

    if (callFunction("XdlIsSqlTable").toLogical(false)) {
        const Value warunek = send(me(), "IstniejeKluczSql");
        // The host's hook has told the user why; no key message follows it.
        brakWarunku_ = !warunek.isText() || AllTrimmedEmpty(warunek.asText());
        if (brakWarunku_) return true;
        std::string query = "@SELECT COUNT(*) FROM " + cTabela.toText() + " WHERE (" + warunek.asText() + ")";
        if (wlasny != 0)
            query += " AND [ID]!=" + StrTrim(callFunction("FieldGet", callFunction("FieldPos", Value("ID"))));
        Value count;
        if (guarded([&] { count = callFunction("Xql", Value(query)); })) return true;
        return count.toNumber(0) > 0;
    }

    const int order = areas::inUse().orderFocus();
    areas::inUse().setOrderFocus(static_cast<int>(NumerIndeksu));
    const std::string filtr = areas::inUse().filterText();
    areas::inUse().clearFilter();
    areas::inUse().goTo(1);
    bool uzyty = false;
    if (guarded([&] {
            const std::string wyrazenie = callFunction("OrdKey", Value(NumerIndeksu)).toText();
            if (klucz.isText() && !AllTrimmedEmpty(wyrazenie)) {
                const std::size_t width = evaluate(wyrazenie).toText().size();
                std::string padded = klucz.asText();
                if (padded.size() < width) padded.append(width - padded.size(), ' ');
                klucz = Value(padded);
            }
        }))
        uzyty = true;
    if (!uzyty)
        (void)guarded([&] {
            if (areas::inUse().seek(klucz, false, false) && static_cast<double>(areas::inUse().recNo()) != wlasny)
                uzyty = true;
        });
    if (!filtr.empty())
        (void)guarded([&] { areas::inUse().setFilter(Value(compileBlock("{||" + filtr + "}")), filtr); });
    areas::inUse().setOrderFocus(order);
    areas::goTo(Value(wrocNa));
    return uzyty;
}

}  // namespace kad
