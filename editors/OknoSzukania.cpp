// OknoSzukania: the dialog, the search over the rows of a work area and the
// search over the pages of a paged SQL browse.
//
// Both searches end after one full pass whatever the start row: the row scan
// after as many steps as the table has records or at a second arrival at the
// top row, so a start row the pass never meets again (end of file, hidden by
// the filter or the deleted setting) cannot keep it going. The paged search
// leaves the SQL manager counting again and closes its progress window on
// every way out, also when a criterion raises.
#include "editors/OknoSzukania.h"

#include <memory>

#include "platform/table/SelectedArea.h"
#include "outside/sibling/EventLoop.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpWindow.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "windows/OknoPostepu.h"

namespace kad {

namespace {

Value help(const std::string& text) { return send(ClassObject("Pomoc"), "New", Value(text)); }

std::string nieZnaleziono() { return "Nie znaleziono żadnych pasujących pozycji."_cp; }

// The progress window of one search, closed when the search ends in any way.
class Postep {
public:
    explicit Postep(double kroki) {
        okno_ = send(ClassObject("OknoPostepu"), "new", Value(kroki), Value(), Value(),
                     Value("Proszę poczekać trwa wyszukiwanie."_cp));
        okno = okno_.isObject() ? std::dynamic_pointer_cast<OknoPostepu>(okno_.asObject()) : nullptr;
    }
    ~Postep() {
        if (okno_.isObject()) (void)guarded([&] { send(okno_, "destroy"); });
    }
    Postep(const Postep&) = delete;
    Postep& operator=(const Postep&) = delete;
    void krok() {
        if (okno) okno->Zrob();
        else if (okno_.isObject()) send(okno_, "Zrob");
    }

private:
    Value okno_;
    std::shared_ptr<OknoPostepu> okno;
};

// The SQL manager skips its count on page reloads while this stands.
class BezLiczenia {
public:
    BezLiczenia() { ustaw(true); }
    ~BezLiczenia() { (void)guarded([] { ustaw(false); }); }
    BezLiczenia(const BezLiczenia&) = delete;
    BezLiczenia& operator=(const BezLiczenia&) = delete;

private:
    static void ustaw(bool on) {
        const Value manager = Publics::get("oSqlManager");
        if (manager.isObject()) set(manager, "ignoreCountOnRequery", Value(on));
    }
};

Value& klasowa(const char* name) { return OknoSzukania::staticClass().classVar(name); }

}  // namespace

Value OknoSzukania::init(Args& a) {
    Kryterium = arg(a, 0);
    aNazwa = arg(a, 1);
    nWorkSpace = arg(a, 2);
    Args base{pairOf(480, 110), Value("Wyszukiwanie")};
    OknoModalne::init(base);
    OknoModalne::create();
    const Value area = drawingArea();

    send(ClassObject("Napis"), "new", area, pairOf(10, 80), Value("Tekst wyszukiwany"));
    const Value tekst = send(ClassObject("PoleTekstowe"), "new", area, pairOf(150, 80), pairOf(320, 20), Value(255));
    send(tekst, "create", Value("Wpisz tutaj tekst, który chcesz wyszukać"_cp));
    send(ClassObject("Napis"), "new", area, pairOf(10, 50), Value("Kryterium wyszukiwania"));
    const Value lista = send(ClassObject("PoleZwijane"), "new", area, pairOf(150, -140), pairOf(320, 210));
    send(lista, "create", Value("Wybierz kategorię według której chcesz wyszukiwać elementy"_cp));
    if (aNazwa.isArray())
        for (const Value& nazwa : aNazwa.asArray()->items()) send(lista, "addItem", nazwa);
    Pole = Value(makeArray({tekst, lista}));
    send(tekst, "ustawDana", klasowa("OstatniTekst"));
    send(lista, "ustawDana", klasowa("OstatnieKryterium"));

    const std::weak_ptr<Object> weak = self();
    const Value szukaj = send(ClassObject("PrzyciskZIkona"), "new", area, pairOf(135, 10), pairOf(100, 25),
                              Value("Szukaj"), Value(5));
    send(szukaj, "ustawSkrotKlawiszowy", Value(65656));
    set(szukaj, "helpLink", help("Naciśnij, aby rozpocząć przeszukiwanie bazy danych."_cp));
    set(szukaj, "activate", Value(makeBlock([weak](Args&) {
            if (auto w = std::dynamic_pointer_cast<OknoSzukania>(weak.lock()); w && w->Znajdz()) w->destroy();
            return Value();
        })));
    const Value anuluj = send(ClassObject("PrzyciskZIkona"), "new", area, pairOf(245, 10), pairOf(100, 25),
                              Value("Anuluj"), Value(24));
    set(anuluj, "helpLink", help("Naciśnij jeśli chcesz anulować wyszukiwanie."_cp));
    set(anuluj, "activate", Value(makeBlock([weak](Args&) {
            if (auto w = std::dynamic_pointer_cast<OknoSzukania>(weak.lock())) w->destroy();
            return Value();
        })));
    show();
    return me();
}

bool OknoSzukania::Znajdz() {
    const ArrayRef& pola = Pole.asArray();
    const Value lista = pola->get(2);
    const Value wybrane = send(lista, "pobierzDana");
    if (wybrane.isEmpty()) {
        Niepowodzenie("Proszę podać kryterium wyszukiwania."_cp);
        if (lista.isObject())
            if (auto w = std::dynamic_pointer_cast<XbpWindow>(lista.asObject())) FocusManager::setFocus(w);
        return false;
    }
    const Value wpisany = send(pola->get(1), "pobierzDana");
    klasowa("OstatnieKryterium") = wybrane;
    klasowa("OstatniTekst") = wpisany;

    const std::string tekst = Lower(AllTrim(wpisany.toText()));
    const std::string kryterium =
        Kryterium.isArray() ? Kryterium.asArray()->get(static_cast<std::size_t>(wybrane.toNumber(0))).toText() : "";
    areas::select(nWorkSpace);

    Value przegladarka;
    const Value przegladarki = get(ClassObject("ProstaPrzegladarka"), "aPrzegladarki");
    if (przegladarki.isArray())
        for (const Value& p : przegladarki.asArray()->items())
            if (p.isObject() && get(p, "Workspace") == nWorkSpace) {
                przegladarka = p;
                break;
            }
    if (przegladarka.isObject() && send(przegladarka, "IsPaging").toLogical(false))
        przeszukajStrony(przegladarka, tekst, kryterium);
    else
        przeszukajWiersze(tekst, kryterium);
    return true;
}

bool OknoSzukania::ZnajdzWWierszu(const std::string& tekst, const std::string& kryterium) {
    return pasuje(tekst, kryterium, *compile(kryterium));
}

bool OknoSzukania::pasuje(const std::string& tekst, const std::string& kryterium, const Compiled& wyrazenie) {
    if (Lower(Var2Char(wyrazenie.evaluate())).find(tekst) != std::string::npos) return true;
    if (kryterium != "NAZWA_SKR") return false;
    const int pelna = areas::inUse().fieldPos("NAZWA_PEL");
    if (pelna <= 0 || !ClassInfo::find("Kontrahent")) return false;
    const Value skrot = areas::fieldValue("NAZWA_SKR");
    if (!send(ClassObject("Kontrahent"), "czyIncydentalny", skrot).toLogical(false)) return false;
    return Lower(Var2Char(areas::inUse().fieldGet(pelna))).find(tekst) != std::string::npos;
}

void OknoSzukania::przeszukajWiersze(const std::string& tekst, const std::string& kryterium) {
    const auto wyrazenie = compile(kryterium);
    const double start = areas::recNo();
    const double ile = areas::lastRec();
    Postep postep(ile);
    int naGorze = 0;
    for (double krok = 0;; ++krok) {
        areas::inUse().skip(1);
        postep.krok();
        if (areas::eof()) {
            areas::inUse().goTop();
            ++naGorze;
        }
        if (!areas::eof() && pasuje(tekst, kryterium, *wyrazenie)) return;
        const bool zPowrotem = areas::recNo() == start;
        if (zPowrotem || areas::eof() || naGorze > 1 || krok >= ile) {
            Niepowodzenie(nieZnaleziono());
            if (!zPowrotem) areas::goTo(Value(start));
            return;
        }
    }
}

void OknoSzukania::przeszukajStrony(const Value& przegladarka, const std::string& tekst, const std::string& kryterium) {
    const auto wyrazenie = compile(kryterium);
    const Value pager = get(przegladarka, "Pager");
    auto id = [] { return areas::fieldValue("ID"); };
    auto strona = [&] { return get(pager, "nStrona").toNumber(0); };
    const double stronaStartu = strona();
    const Value kluczStartu = id();
    bool zawinieto = false;
    const double nMax = get(pager, "nMaxStrona").toNumber(0);
    {
        BezLiczenia bezLiczenia;
        Postep postep(nMax * areas::lastRec());
        for (;;) {
            if (zawinieto && id() == kluczStartu) {
                Niepowodzenie(nieZnaleziono());
                break;
            }
            areas::inUse().skip(1);
            if (areas::eof()) {
                send(pager, strona() >= get(pager, "nMaxStrona").toNumber(0) ? "PierwszaStrona" : "NastepnaStrona");
                areas::select(nWorkSpace);
                if (strona() == stronaStartu) {
                    if (zawinieto) {
                        Niepowodzenie(nieZnaleziono());
                        break;
                    }
                    zawinieto = true;
                }
            }
            postep.krok();
            if (pasuje(tekst, kryterium, *wyrazenie)) break;
        }
    }
    StableEvents();
    areas::select(get(przegladarka, "Workspace"));
    const double wstecz = send(przegladarka, "PageSize").toNumber(0);
    int k = 0;
    while (k < wstecz) {
        areas::inUse().skip(-1);
        if (areas::bof()) break;
        ++k;
    }
    if (k) areas::inUse().skip(k);
    StableEvents();
    if (k == 0) return;
    send(przegladarka, "Up", Value(k + 1));
    send(przegladarka, "ForceStable");
    send(przegladarka, "Down", Value(k));
    send(przegladarka, "ForceStable");
}

KAD_REGISTER(OknoSzukania, "OknoSzukania") {
    using W = OknoSzukania;
    c.parents<OknoModalne>()
        .member("nWorkSpace", &W::nWorkSpace, Vis::Hidden)
        .member("aNazwa", &W::aNazwa, Vis::Hidden)
        .classVar("OstatniTekst", Value(""), ClassVarScope::Shared, Vis::Hidden)
        .classVar("OstatnieKryterium", Value(1), ClassVarScope::Shared, Vis::Hidden)
        .member("Pole", &W::Pole)
        .member("Kryterium", &W::Kryterium)
        .method("ZnajdzWWierszu",
                [](W& w, Args& a) { return w.ZnajdzWWierszu(arg(a, 0).toText(), arg(a, 1).toText()); }, Vis::Hidden)
        .initClass([](const ClassInfo& cls) {
            cls.classVar("OstatniTekst") = Value("");
            cls.classVar("OstatnieKryterium") = Value(1);
        })
        .method("init", &W::init)
        .method("Znajdz", &W::Znajdz);
}

}  // namespace kad
