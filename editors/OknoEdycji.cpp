// OknoEdycji: construction, layout, moving between records, focus and the end
// of the window. The saving handlers are in OknoEdycjiZapis.cpp.
//
// A record section is entered and left by name, so the name is kept in
// cSekcjaRekordu from entry to exit; every way the window leaves a record
// (a move, destroy) leaves exactly the name it entered.
#include "editors/OknoEdycji.h"

#include <algorithm>
#include <memory>

#include "platform/table/SelectedArea.h"
#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Trace.h"
#include "platform/text/Literal.h"
#include "scaling/DpiScale.h"

namespace kad {

namespace {

constexpr double kButtonWidth = 100;
constexpr double kButtonHeight = 25;
constexpr double kEdge = 10;
constexpr double kGap = 10;
constexpr double kNavButton = 25;

double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

Value help(const std::string& text) { return send(ClassObject("Pomoc"), "New", Value(text)); }

bool isNumber(const Value& v, double n) { return v.isEmpty() ? n == 0 : v.isNumber() && v.asNumber() == n; }

}  // namespace

bool OknoEdycji::stworzony() const { return const_cast<OknoEdycji*>(this)->status() == 1; }

bool OknoEdycji::czyMetoda(const char* name) { return IsMethod(me(), name); }

void OknoEdycji::wybierz() {
    if (!WorkSpace.isEmpty()) areas::select(WorkSpace);
}

std::string OknoEdycji::nazwaSekcjiKlucza(const std::string& alias) {
    return "Edycja klucza głównego tabeli \""_cp + alias + "\"";
}

std::string OknoEdycji::nazwaSekcjiRekordu(const Value& klucz, const std::string& alias) {
    std::string tekst;
    if (klucz.isText()) tekst = klucz.asText();
    else if (klucz.isDate()) tekst = callFunction("DToC", klucz).toText();
    else if (klucz.isNumber()) tekst = StrTrim(klucz);
    else if (klucz.isLogical()) tekst = klucz.asLogical() ? "TAK" : "NIE";
    else tekst = "<Brak>";
    return "Edycja rekordu \"" + AllTrim(tekst) + "\" tabeli \"" + alias + "\"";
}

bool OknoEdycji::wejdzDoSekcjiRekordu() {
    wybierz();
    const std::string name = nazwaSekcjiRekordu(indeks(), areas::alias());
    cSekcjaRekordu = Value(name);
    if (send(ClassObject("SekcjaSieciowa"), "wejdz", Value(name), Value(true)).toLogical(false)) return true;
    cSekcjaRekordu = Value();
    return false;
}

void OknoEdycji::opuscSekcjeRekordu() {
    if (!cSekcjaRekordu.isText() || cSekcjaRekordu.asText().empty()) return;
    const Value name = cSekcjaRekordu;
    cSekcjaRekordu = Value();
    send(ClassObject("SekcjaSieciowa"), "opusc", name);
}

void OknoEdycji::przypnijPrzyciski(bool edycja) {
    if (!Przycisk.isArray()) return;
    const std::weak_ptr<Object> weak = self();
    auto calling = [weak](const char* method) {
        return Value(makeBlock([weak, method](Args&) {
            if (auto w = weak.lock()) send(Value(w), method);
            return Value();
        }));
    };
    const ArrayRef& b = Przycisk.asArray();
    if (b->size() >= 1) set(b->get(1), "activate", calling(edycja ? "EdycjaOK" : "NowyOK"));
    if (b->size() >= 2) set(b->get(2), "activate", calling(edycja ? "EdycjaAnuluj" : "NowyAnuluj"));
}

void OknoEdycji::zbudujPrzyciskiPoruszania() {
    struct Nav {
        double x;
        int bitmap;
        std::string tip;
    } const nav[] = {
        {10, 32, "Naciśnij jeśli chcesz przejść do pierwszej pozycji"_cp},
        {35, 30, "Naciśnij jeśli chcesz przejść do poprzedniej pozycji"_cp},
        {60, 29, "Naciśnij jeśli chcesz przejść do następnej pozycji"_cp},
        {85, 31, "Naciśnij jeśli chcesz przejść do ostatniej pozycji"_cp},
    };
    const std::weak_ptr<Object> weak = self();
    std::vector<Value> made;
    int kierunek = 1;
    for (const Nav& n : nav) {
        const Value b = send(ClassObject("ProstyPrzycisk"), "new", drawingArea(), pairOf(n.x, 10),
                             pairOf(kNavButton, kNavButton), Value(n.bitmap));
        set(b, "tabStop", Value(false));
        set(b, "helpLink", help(n.tip));
        set(b, "activate", Value(makeBlock([weak, kierunek](Args&) {
                if (auto w = weak.lock()) send(Value(w), "wp", Value(kierunek));
                return Value();
            })));
        made.push_back(b);
        ++kierunek;
    }
    aPrzyciskiPoruszania = Value(makeArray(std::move(made)));
}

// For an SQL table opened from a browse: the row written is remembered after
// the write and the browse is reloaded onto it at the end of OK.
void OknoEdycji::ustawOdswiezanieSql() {
    auto pozycja = std::make_shared<Value>();
    const std::weak_ptr<Object> weak = self();
    const bool istniejacy = !isNumber(Rekord, 0);
    bPoZapisie = Value(makeBlock([weak, pozycja, istniejacy](Args&) {
        auto w = std::dynamic_pointer_cast<OknoEdycji>(weak.lock());
        if (!w) return Value();
        w->wybierz();
        *pozycja = istniejacy ? send(w->Zrodlo, "pozycja") : callFunction("XqlRecNo", Value(true));
        return Value();
    }));
    bNaOK = Value(makeBlock([weak, pozycja, istniejacy](Args&) {
        auto w = std::dynamic_pointer_cast<OknoEdycji>(weak.lock());
        const Value at = *pozycja;
        *pozycja = Value();
        if (!w || at.isEmpty()) return Value();
        const Value zrodlo = w->Zrodlo;
        send(zrodlo, "RefreshAll", Value(), Value(), Value(true), Value(), at);
        areas::select(get(zrodlo, "WorkSpace"));
        if (istniejacy) send(zrodlo, "idzDoPozycji", at);
        else callFunction("XqlDbGoTo", at);
        return Value();
    }));
}

Value OknoEdycji::init(Args& a) {
    diag::trace("+OknoEdycji():init()");
    const Value tytul = arg(a, 0);
    Value obszar = arg(a, 1);
    const Value rekord = arg(a, 2).isEmpty() ? Value(0) : arg(a, 2);
    if (!obszar.isEmpty()) {
        areas::select(obszar);
        std::string plik;
        (void)guarded([&] { plik = callFunction("DbInfo", Value(1)).toText(); });
        if (plik.find("SELECT TBL.* FROM ") != std::string::npos) obszar = Value();
    }
    Zrodlo = arg(a, 3);
    Rekord = rekord;
    WorkSpace = obszar;
    KluczPowtarzalny = false;
    PozycjaKlucza = 1;
    NumerIndeksu = 1;
    Poruszanie = true;
    MoznaWprowadzicKolejny = false;
    PierwszePole = 1;
    cKluczIstnieje = Value("Pozycja o takim kluczu już istnieje!"_cp);
    if (!WewnetrznyZbior.isText()) WewnetrznyZbior = Value("");
    Pole = Value(makeArray());

    Args base{Value(), tytul.isEmpty() ? Value("") : tytul};
    OknoModalne::init(base);
    OknoModalne::create();
    const std::weak_ptr<Object> weak = self();
    const Value anuluj(makeBlock([weak](Args&) {
        if (auto w = weak.lock()) send(Value(w), "Anuluj");
        return Value();
    }));
    closeSlot = anuluj;

    if (!WorkSpace.isEmpty()) {
        wybierz();
        const double n = Rekord.toNumber(0);
        if (n != 0 && n > areas::lastRec()) {
            destroy();
            return me();
        }
    }

    const Value ok = send(ClassObject("PrzyciskZIkona"), "new", drawingArea(), Value(),
                          pairOf(kButtonWidth, kButtonHeight), Value("OK"), Value(9));
    set(ok, "helpLink", help("Naciśnij jeśli chcesz zaakceptować wprowadzone zmiany."_cp));
    const Value cancel = send(ClassObject("PrzyciskZIkona"), "new", drawingArea(), Value(),
                              pairOf(kButtonWidth, kButtonHeight), Value("Anuluj"), Value(24));
    set(cancel, "helpLink", help("Naciśnij jeśli chcesz porzucić wprowadzone zmiany."_cp));
    Przycisk = Value(makeArray({ok, cancel}));
    przypnijPrzyciski(!isNumber(Rekord, 0));

    send(me(), "TworzPola");
    if (!stworzony()) return me();

    if (Rozmiar.isArray() && Rozmiar.asArray()->size() >= 2) {
        const double ramka = nth(currentSize(), 2) - nth(drawingAreaCurrentSize(), 2);
        Rozmiar = pairOf(nth(Rozmiar, 1), nth(Rozmiar, 2) + ramka);
        centruj(Rozmiar);
        minSize = DpiScale::Scale(Rozmiar);
    }
    organizujPrzyciski();

    cTabela = WewnetrznyZbior;
    if (WorkSpace.isEmpty() && WewnetrznyZbior.isText() && !WewnetrznyZbior.asText().empty()) {
        const Value n = callFunction("OtworzZbior", WewnetrznyZbior);
        if (!n.isNumber() || n.asNumber() < 0) {
            // A window without its table would read and write whatever area is selected.
            const std::string nazwa = WewnetrznyZbior.asText();
            WewnetrznyZbior = Value("");
            Niepowodzenie("Nie można otworzyć tabeli \""_cp + nazwa + "\".");
            destroy();
            return me();
        }
        WorkSpace = n;
        if (!isNumber(Rekord, 0)) areas::goTo(Rekord);
    } else {
        WewnetrznyZbior = Value("");
    }

    if (Zrodlo.isObject() && callFunction("XdlIsSqlTable").toLogical(false)) ustawOdswiezanieSql();

    send(me(), "WypelnijPola");
    wybierz();

    const bool nowy = isNumber(Rekord, 0);
    if (nowy && MoznaWprowadzicKolejny) {
        oWprowadzKolejny = send(ClassObject("PoleZaznaczenia"), "new", drawingArea(), pairOf(10, 10),
                                Value("Wprowadź kolejny"_cp));
        set(oWprowadzKolejny, "tabStop", Value(false));
        send(oWprowadzKolejny, "create", Value("Zaznacz jeżeli chcesz po zapisaniu zmian szybko wprowadzić kolejny zapis"_cp));
    } else if (!nowy && Poruszanie && !callFunction("XdlIsSqlTable").toLogical(false)) {
        zbudujPrzyciskiPoruszania();
    }
    if (aPrzyciskiPoruszania.isArray() || oWprowadzKolejny.isObject()) {
        widenForBottomRow();
        organizujPrzyciski();
    }

    BylaWartoscPolaKluczowego = indeks();

    if (!WorkSpace.isEmpty() && !nowy && !wejdzDoSekcjiRekordu()) {
        destroy();
        return me();
    }

    if (!lUkryj) show();
    closeSlot = anuluj;
    ustawFocus(Value(PierwszePole));
    diag::trace("-OknoEdycji():init()");
    return me();
}

// The right edge of the bottom-left controls still shown (the navigation
// buttons or "Wprowadź kolejny"); 0 when there are none.
double OknoEdycji::bottomLeftEdge() {
    std::vector<Value> left;
    if (aPrzyciskiPoruszania.isArray()) left = aPrzyciskiPoruszania.asArray()->items();
    if (oWprowadzKolejny.isObject()) left.push_back(oWprowadzKolejny);
    double edge = 0;
    for (const Value& c : left) {
        auto part = windowOf(c);
        if (!part || !part->isVisible()) continue;
        edge = std::max(edge, nth(send(c, "currentPos"), 1) + nth(send(c, "currentSize"), 1));
    }
    return edge;
}

double OknoEdycji::buttonRowWidth() {
    if (!Przycisk.isArray()) return 0;
    const std::vector<Value> buttons = Przycisk.asArray()->items();
    double total = 0;
    for (const Value& b : buttons) total += nth(send(b, "currentSize"), 1);
    if (!buttons.empty()) total += kGap * static_cast<double>(buttons.size() - 1);
    return total;
}

// A window too narrow for its bottom row (the bottom-left controls, OK and
// Cancel, the small buttons at the right) is widened until the row fits
// without one control over another; the width wanted stays wherever it fits.
void OknoEdycji::widenForBottomRow() {
    const double left = bottomLeftEdge();
    if (left <= 0) return;
    const double small = aMalePrzyciski.isArray() ? kNavButton * static_cast<double>(aMalePrzyciski.asArray()->size()) : 0;
    const double need = left + kGap + buttonRowWidth() + kGap + small + kEdge;
    const double width = nth(drawingAreaCurrentSize(), 1);
    if (width >= need) return;
    const Value outer = currentSize();
    const Value wider = pairOf(nth(outer, 1) + need - width, nth(outer, 2));
    centruj(wider);
    minSize = DpiScale::Scale(wider);
}

void OknoEdycji::organizujPrzyciski() {
    if (Przycisk.isArray()) {
        const double w = nth(drawingAreaCurrentSize(), 1);
        const double total = buttonRowWidth();
        const std::vector<Value> buttons = Przycisk.asArray()->items();
        // Centred, unless a narrow window would lay OK over the bottom-left
        // controls: then the row starts just right of them.
        const double left = bottomLeftEdge();
        double x = (w - total) / 2;
        if (left > 0) x = std::max(x, left + kGap);
        for (const Value& b : buttons) {
            send(b, "setPos", pairOf(x, kEdge));
            x += nth(send(b, "currentSize"), 1) + kGap;
        }
    }
    organizujMalePrzyciski();
}

void OknoEdycji::wylaczPrzyciskAnuluj() {
    if (!Przycisk.isArray() || Przycisk.asArray()->size() != 2) return;
    send(Przycisk.asArray()->get(2), "destroy");
    AErase(Przycisk.asArray(), 2);
    organizujPrzyciski();
}

void OknoEdycji::WylaczPrzyciskiPoruszania() {
    if (!aPrzyciskiPoruszania.isArray()) return;
    for (const Value& b : aPrzyciskiPoruszania.asArray()->items()) send(b, "hide");
    organizujPrzyciski();
}

void OknoEdycji::ustawWprowadzKolejny() {
    if (oWprowadzKolejny.isObject()) send(oWprowadzKolejny, "ustawDana", Value(true));
}

bool OknoEdycji::wprowadzKolejny() {
    if (!oWprowadzKolejny.isObject()) return false;
    const Value v = send(oWprowadzKolejny, "pobierzDana");
    return v.isLogical() ? v.asLogical() : !v.isEmpty();
}

Value OknoEdycji::indeks() {
    if (bIndeks.isBlock()) return Eval(bIndeks, Value(), Value(), me());
    if (KluczPowtarzalny) return Value("Rekord " + StrTrim(Rekord));
    if (!Pole.isArray()) return {};
    const Value pole = Pole.asArray()->get(static_cast<std::size_t>(PozycjaKlucza));
    return pole.isObject() ? send(pole, "pobierzDana") : Value();
}

void OknoEdycji::ustawFocus(const Value& n) {
    if (!Pole.isArray() || !n.isNumber()) return;
    const Value pole = Pole.asArray()->get(static_cast<std::size_t>(n.asNumber()));
    if (!pole.isObject()) return;
    if (!isDerivedFrom(pole, Value("XbpSLE")) && !isDerivedFrom(pole, Value("PoleDaty"))) return;
    FocusManager::setFocus(windowOf(pole));
    oFocus = pole;
}

void OknoEdycji::nieprawidlowePole(const Value& komunikat, const Value& pole) {
    Value cel = pole;
    if (pole.isNumber()) {
        const double n = pole.asNumber();
        const std::size_t count = Pole.isArray() ? Pole.asArray()->size() : 0;
        cel = n > 0 && n <= static_cast<double>(count) ? Pole.asArray()->get(static_cast<std::size_t>(n)) : Value();
    }
    if (cel.isObject() && isDerivedFrom(cel, Value("PoleDaty"))) {
        const Value segmenty = get(cel, "Pole");
        cel = segmenty.isArray() ? segmenty.asArray()->get(1) : Value();
    } else if (cel.isObject() && !isDerivedFrom(cel, Value("XbpSLE"))) {
        cel = Value();
    }
    OknoModalne::nieprawidlowePole(komunikat, cel);
}

void OknoEdycji::setInputFocus(const Value& mp1, const Value& mp2) {
    wybierz();
    OknoModalne::setInputFocus(mp1, mp2);
}

Value OknoEdycji::wp(const Value& kierunek) {
    wybierz();
    if (send(me(), "SaZmiany").toLogical(false) && send(me(), "PolaWypelnione").toLogical(false)) {
        wybierz();
        const Value klucz(nazwaSekcjiKlucza(areas::alias()));
        if (!send(ClassObject("SekcjaSieciowa"), "wejdz", klucz, Value(true)).toLogical(false)) return me();
        if (!KluczPowtarzalny && IstniejeKlucz()) {
            send(ClassObject("SekcjaSieciowa"), "opusc", klucz);
            if (!brakWarunku_) {
                Niepowodzenie(cKluczIstnieje.toText());
                ustawFocus(Value(PozycjaKlucza));
            }
            return me();
        }
        const double answer = callFunction("ConfirmBox", Value(), Value("Czy chcesz zapisać wprowadzone zmiany?"_cp),
                                           Value("Pytanie"), Value(3), Value(69664))
                                  .toNumber(0);
        if (answer == 2) {
            send(ClassObject("SekcjaSieciowa"), "opusc", klucz);
            return me();
        }
        if (answer == 6) {
            // A failed write stays on the record with its edits, as OK does.
            if (!zapisz()) {
                send(ClassObject("SekcjaSieciowa"), "opusc", klucz);
                return me();
            }
            wybierz();
            if (bPoZapisie.isBlock()) Eval(bPoZapisie);
        }
        send(ClassObject("SekcjaSieciowa"), "opusc", klucz);
    }
    opuscSekcjeRekordu();
    switch (static_cast<int>(kierunek.toNumber(0))) {
        case 1: areas::inUse().goTop(); break;
        case 2: areas::inUse().skip(-1); break;
        case 3:
            areas::inUse().skip(1);
            if (areas::eof()) areas::inUse().goBottom();
            break;
        case 4: areas::inUse().goBottom(); break;
        default: break;
    }
    send(me(), "WypelnijPola");
    wybierz();
    if (!wejdzDoSekcjiRekordu()) {
        destroy();
        return me();
    }
    ustawFocus(Value(PierwszePole));
    Rekord = Value(areas::recNo());
    return me();
}

// The window of a record saved as new stays, with a delayed destroy, as the
// editor of that record: it takes the record's section as an editor opened on
// it would, so that no other workstation edits the record meanwhile.
Value OknoEdycji::destroy() {
    if (delayDestroy) {
        delayDestroy = false;
        przypnijPrzyciski(true);
        if (!WorkSpace.isEmpty() && !isNumber(Rekord, 0) && cSekcjaRekordu.isEmpty() && !wejdzDoSekcjiRekordu())
            return destroy();
        return me();
    }
    usunDopisany();
    OknoModalne::destroy();
    if (WewnetrznyZbior.isText() && !WewnetrznyZbior.asText().empty()) {
        wybierz();
        ZamknijZbior(false);
    }
    opuscSekcjeRekordu();
    if (bNaKoniec.isBlock()) Eval(bNaKoniec);
    if (czyMetoda("zakonczOknoZZalacznikami") && isDerivedFrom(me(), Value("OknoZZalacznikami")))
        send(me(), "zakonczOknoZZalacznikami");
    return me();
}

KAD_REGISTER(OknoEdycji, "OknoEdycji") {
    using W = OknoEdycji;
    c.parents<OknoModalne>()
        .member("delayDestroy", &W::delayDestroy, Vis::Hidden)
        .member("aPrzyciskiPoruszania", &W::aPrzyciskiPoruszania, Vis::Hidden)
        .member("cTabela", &W::cTabela, Vis::Hidden)
        .member("oWprowadzKolejny", &W::oWprowadzKolejny, Vis::Hidden)
        .member("Zrodlo", &W::Zrodlo, Vis::Protected)
        .member("Poruszanie", &W::Poruszanie, Vis::Protected)
        .member("MoznaWprowadzicKolejny", &W::MoznaWprowadzicKolejny, Vis::Protected)
        .member("PozycjaKlucza", &W::PozycjaKlucza, Vis::Protected)
        .member("NumerIndeksu", &W::NumerIndeksu, Vis::Protected)
        .member("KluczPowtarzalny", &W::KluczPowtarzalny, Vis::Protected)
        .member("PierwszePole", &W::PierwszePole, Vis::Protected)
        .member("bIndeks", &W::bIndeks, Vis::Protected)
        .member("cKluczIstnieje", &W::cKluczIstnieje, Vis::Protected)
        .member("lUkryj", &W::lUkryj)
        .member("bNaKoniec", &W::bNaKoniec)
        .member("bNaOK", &W::bNaOK)
        .member("bNaAnuluj", &W::bNaAnuluj)
        .member("bPoZapisie", &W::bPoZapisie)
        .member("WorkSpace", &W::WorkSpace)
        .member("Rekord", &W::Rekord)
        .member("Pole", &W::Pole)
        .member("Dodatek", &W::Dodatek)
        .member("Przycisk", &W::Przycisk)
        .member("Rozmiar", &W::Rozmiar)
        .member("WewnetrznyZbior", &W::WewnetrznyZbior)
        .member("BylaWartoscPolaKluczowego", &W::BylaWartoscPolaKluczowego)
        .member("cSekcjaRekordu", &W::cSekcjaRekordu)
        .method("ustawFocus", [](W& w, Args& a) { w.ustawFocus(arg(a, 0)); }, Vis::Hidden)
        .method("organizujPrzyciski", &W::organizujPrzyciski, Vis::Protected)
        .method("delayDestroy", [](W& w, Args& a) { w.delayDestroy = a.empty() || arg(a, 0).isNil() || arg(a, 0).toLogical(true); })
        .method("ustawWprowadzKolejny", &W::ustawWprowadzKolejny)
        .access("wprowadzKolejny", &W::wprowadzKolejny)
        .method("init", &W::init)
        .method("destroy", &W::destroy)
        .method("setInputFocus", [](W& w, Args& a) { w.setInputFocus(arg(a, 0), arg(a, 1)); })
        .method("ZapiszZmiany", [](W& w, Args&) { return w.ZapiszZmiany(); })
        .method("SaZmiany", [](W& w, Args&) { return w.SaZmiany(); })
        .method("TworzPola", [](W& w, Args&) { return w.TworzPola(); })
        .method("PolaWypelnione", [](W& w, Args&) { return w.PolaWypelnione(); })
        .method("WypelnijPola", [](W& w, Args& a) { return w.WypelnijPola(arg(a, 0)); })
        .method("wp", [](W& w, Args& a) { return w.wp(arg(a, 0)); })
        .method("naKoniec", [](W& w, Args& a) { w.bNaKoniec = arg(a, 0); return Value(w.self()); })
        .method("naOK", [](W& w, Args& a) { w.bNaOK = arg(a, 0); return Value(w.self()); })
        .method("naAnuluj", [](W& w, Args& a) { w.bNaAnuluj = arg(a, 0); return Value(w.self()); })
        .method("Ok", &W::Ok)
        .method("Anuluj", &W::Anuluj)
        .method("NowyOK", &W::NowyOK)
        .method("NowyAnuluj", &W::NowyAnuluj)
        .method("EdycjaOK", &W::EdycjaOK)
        .method("EdycjaAnuluj", &W::EdycjaAnuluj)
        .method("IstniejeKlucz", [](W& w, Args& a) { return w.IstniejeKlucz(arg(a, 0)); })
        .method("IstniejeKluczSql", [](W& w, Args&) { return w.IstniejeKluczSql(); })
        .method("WylaczPrzyciskiPoruszania", &W::WylaczPrzyciskiPoruszania)
        .method("wylaczPrzyciskAnuluj", &W::wylaczPrzyciskAnuluj)
        .access("indeks", &W::indeks)
        .method("recAppend", [](W& w, Args&) { w.recAppend(); })
        .method("nieprawidlowePole", [](W& w, Args& a) { w.nieprawidlowePole(arg(a, 0), arg(a, 1)); });
}

}  // namespace kad
