// The default host's recording fakes: the classes and functions the library
// reaches by name, each answering deterministically. PomocZdalna and the
// classes that may be absent (PozycjaKolumnyPKPiR, PoleKolumnPKPiR) are left
// out on purpose, so their "missing" paths run.
#include <deque>
#include <mutex>

#include "outside/host/DefaultHost.h"
#include "outside/host/HostCalls.h"
#include "outside/host/HostFake.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/gui/Geometry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdText.h"
#include "platform/text/CaseMap.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

using M = HostFake::Method;

// Guards the queue of scripted answers, which may be filled on one thread while a mail window is
// shown on another. It is held only while the queue is touched.
std::mutex mailLock;
std::deque<bool>& mailAnswers() {
    static std::deque<bool> q;
    return q;
}

// The value is fixed when the class is defined. An answer that depends on the clock or on the
// options needs a function of its own, as "dataVat" and "ostatniRok" have.
HostFake::Answer constant(Value v) {
    return [v](HostFake*, Args&) { return v; };
}

// Echoes one argument, counted from zero: argument(1) answers the second, so a print setting comes
// back just as the caller passed it.
HostFake::Answer argument(std::size_t i) {
    return [i](HostFake*, Args& a) { return arg(a, i); };
}

// Constructors and "create" have to answer the object itself, because callers go on with what they
// return. Without an instance the answer is NIL.
HostFake::Answer initSelf() {
    return [](HostFake* self, Args&) { return self ? Value(self->self()) : Value(); };
}

// y - h: the row is printed and the pen moves down the page.
HostFake::Answer yMinusH(std::size_t yAt, std::size_t hAt) {
    // Both positions count from zero. With y = 2800 and h = 50 the answer is 2750, the place where
    // the next row begins.
    return [yAt, hAt](HostFake*, Args& a) { return Value(arg(a, yAt).toNumber() - arg(a, hAt).toNumber()); };
}

struct Rate {
    const char* currency;
    Date date;
    double rate;
    const char* table;
};

// Within a currency the rows must stay in ascending date order, because rateOn takes the last row
// that fits and does not compare the dates of the candidates.
const std::vector<Rate>& rates() {
    static const std::vector<Rate> r{
        {"EUR", Date::fromYmd(2024, 1, 2), 4.3480, "001/A/NBP/2024"},
        {"EUR", Date::fromYmd(2024, 1, 3), 4.3552, "002/A/NBP/2024"},
        {"USD", Date::fromYmd(2024, 1, 2), 3.9432, "001/A/NBP/2024"},
        {"USD", Date::fromYmd(2024, 1, 3), 3.9909, "002/A/NBP/2024"},
    };
    return r;
}

// {rate, table number, table date} of the last table on or before the date.
Value rateOn(const Value& currency, const Value& date) {
    // The scan goes on to the end, so a later fitting row replaces an earlier one. EUR on 5
    // January 2024 gives 4.3552 from table 002, on 2 January 4.3480 from table 001, and on 1
    // January NIL. The case of the currency code does not matter; a date argument that is no date
    // gives NIL.
    const Rate* best = nullptr;
    for (const Rate& r : rates())
        if (Upper(currency.toText()) == r.currency && date.isDate() && r.date <= date.asDate()) best = &r;
    if (!best) return {};
    return Value(makeArray({Value(best->rate), Value(best->table), Value(best->date)}));
}

std::string versionOf(const Value& v, int parts) {
    const auto pieces = ASplit(AllTrim(v.toText()), ".");
    std::string out;
    for (int i = 0; i < parts; ++i) {
        const std::string p = static_cast<std::size_t>(i) < pieces.size() ? pieces[static_cast<std::size_t>(i)] : "0";
        if (i) out += ".";
        // Going through a number drops leading zeros and anything after the digits: "07" gives 7,
        // "5b" gives 5, and a piece without leading digits gives 0.
        out += std::to_string(static_cast<long long>(std::atoll(p.c_str())));
    }
    return out;
}

Value yearsArray() {
    // A new array for each call, so a caller that changes its copy does not change the host's
    // years.
    auto a = makeArray();
    for (int y : DefaultHost::options().years) a->add(Value(y));
    return Value(a);
}

bool switchGiven(const Value& name) {
    // Case is ignored on both sides, but only the asked name is trimmed: " -F " finds the switch
    // "-f", while an entry in the options must carry no spaces of its own.
    const std::string wanted = Lower852(AllTrim(name.toText()));
    for (const std::string& s : DefaultHost::options().switches)
        if (Lower852(s) == wanted) return true;
    return false;
}

// The loading window: a dialog with one line of text, made on the first ask
// while loading lasts and kept in the application object until loading ends.
Value loadingWindow(HostFake* self) {
    // Outside loading there is no window to give, so the answer is NIL and none is made.
    if (!self || !self->member("trwaLadowanie").toLogical(false)) return {};
    // A window made earlier is reused, so repeated asks during loading do not stack up dialogs.
    if (Value w = self->member("oknoLadowania"); w.isObject()) return w;
    const Value dialog = send(ClassObject("XbpDialog"), "new", Value(), Value(), pointValue({300, 300}), sizeValue({480, 200}));
    set(dialog, "title", self->member("cNazwaProgramu"));
    send(dialog, "create");
    // The text is a child of the dialog's drawing area, so the dialog has to be created first. The
    // caption is set before the dialog is shown, so the window appears with its text in place.
    const Value text = send(ClassObject("XbpStatic"), "new", get(dialog, "drawingArea"), Value(), pointValue({20, 130}),
                            sizeValue({440, 24}));
    send(text, "create");
    send(text, "setCaption", self->member("napisLadowania"));
    send(dialog, "show");
    // The text control is kept beside the dialog, so that "ustawNapisLadowania" can change the
    // line without searching the window for it.
    self->setMember("oknoLadowania", dialog);
    self->setMember("oknoLadowaniaNapis", text);
    return dialog;
}

void endLoadingOf(HostFake* self) {
    if (!self) return;
    // The flag falls and both references are cleared before the dialog is destroyed. Code that
    // asks for the loading window during the destruction then gets NIL, neither the dying dialog
    // nor a new one.
    self->setMember("trwaLadowanie", Value(false));
    const Value w = self->member("oknoLadowania");
    self->setMember("oknoLadowania", Value());
    self->setMember("oknoLadowaniaNapis", Value());
    if (w.isObject()) send(w, "destroy");
}

void defineClasses() {
    // A definition lists the class name, its methods with their answers, and its members with
    // their first values. A printout starts with Aktywny true, and "Koniec" makes it false, which
    // ends a caller's loop that prints while the job is active. "Naglowek" answers 2800 less its
    // second argument: 300 gives 2500.
    HostFake::define({"Wydruk",
                      {{"init", initSelf()}, {"Rozpocznij", constant(true)},
                       {"Poczatek", constant(true)}, {"NastepnaStrona", {}}, {"UstawNieDrukujFirmy", {}},
                       {"Naglowek", [](HostFake*, Args& a) { return Value(2800.0 - arg(a, 1).toNumber()); }},
                       // One pass makes the document: the job is finished once it ends.
                       {"Koniec",
                        [](HostFake* self, Args&) {
                            if (self) self->setMember("Aktywny", Value(false));
                            return Value();
                        }}},
                      {{"Aktywny", Value(true)}}});
    HostFake::define({"ParametryWydruku",
                      {{"WezOrientacja", argument(1)}, {"WezWysokoscCzcionki", argument(1)},
                       {"WezWartosciWWieluLiniach", argument(1)}},
                      {}});
    // "NaglowekDodaj" counts the headings in the instance, so each call answers one more than the
    // call before. The two printing methods take y and height at different positions, hence the
    // different indexes given to yMinusH.
    HostFake::define({"DrukarkaTabela",
                      {{"NaglowekDodaj",
                        [](HostFake* self, Args&) {
                            if (!self) return Value();
                            const double n = self->member("nNaglowki").toNumber() + 1;
                            self->setMember("nNaglowki", Value(n));
                            return Value(n);
                        }},
                       {"Przygotuj", {}}, {"NastepnyWiersz", {}}, {"Dodaj", {}},
                       {"DrukujNaglowek", yMinusH(1, 2)}, {"DrukujWiersz", yMinusH(2, 3)}},
                      {{"aTabela", Value(makeArray())}}});
    // One list serves both the aStawki member and "wypelnijPole", so the two start out with the
    // same rates.
    const Value stawki(makeArray({"23", "8", "5", "0", "zw"}));
    // Field names are the prefix and the trimmed rate: rate "23" gives "NETTO23" and "VAT23".
    HostFake::define({"StawkiVAT",
                      {{"FieldNettoNazwa", [](HostFake*, Args& a) { return Value("NETTO" + StrTrim(arg(a, 0))); }},
                       {"FieldVatNazwa", [](HostFake*, Args& a) { return Value("VAT" + StrTrim(arg(a, 0))); }},
                       {"FieldNetto", [](HostFake*, Args& a) { return Value("NETTO" + StrTrim(arg(a, 0))); }},
                       {"FieldVat", [](HostFake*, Args& a) { return Value("VAT" + StrTrim(arg(a, 0))); }},
                       {"wypelnijPole", constant(stawki)}, {"wPoluZwijanym", argument(0)},
                       {"zPolaZwijanego", argument(0)}},
                      {{"aStawki", stawki}}});
    HostFake::define({"FunkcjeKsiegowe", {{"warunekFP", constant(".T.")}}, {}});
    HostFake::define({"EwidencjaVat",
                      {{"dataVat", [](HostFake*, Args&) { return Value(Today()); }}},
                      {{"EwidencjaSprzedazy", Value(true)}, {"EwidencjaZakupow", Value(true)}}});
    HostFake::define({"FunkcjeMagazynu", {{"OdwrotneObciazenie", constant(false)}}, {}});
    HostFake::define({"DochodRocznyObliczenia",
                      {{"init", initSelf()}, {"przygotuj", {}}},
                      {{"nPrzychod", Value(120000.0)}}});
    HostFake::define({"IBAN", {{"format", constant("61 1090 1014 0000 0712 1981 2874")}}, {}});
    HostFake::define({"Mikrorachunek", {{"generuj", constant("45101000712221000000000000")}}, {}});
    // The three answers follow the years of the options at the time of the call. {2023, 2024}
    // gives 2024 as the last year; an empty list gives NIL, an empty array and false.
    HostFake::define({"DaneRoczne",
                      {{"ostatniRok",
                        [](HostFake*, Args&) {
                            const auto& y = DefaultHost::options().years;
                            return y.empty() ? Value() : Value(y.back());
                        }},
                       {"dostepneLata", [](HostFake*, Args&) { return yearsArray(); }},
                       {"istniejaJakiekolwiekDane",
                        [](HostFake*, Args&) { return Value(!DefaultHost::options().years.empty()); }}},
                      {}});
    HostFake::define({"RejestrKontrahentow", {{"wybierz", constant(false)}}, {}});
    HostFake::define({"Kursy",
                      {{"AktualizujZInternetu", constant(false)},
                       {"pobierz", [](HostFake*, Args& a) { return rateOn(arg(a, 0), arg(a, 1)); }}},
                      {}});
    HostFake::define({"WyslijMail",
                      {{"init", initSelf()}, {"create", initSelf()},
                       {"show",
                        [](HostFake* self, Args&) {
                            bool confirm = false;
                            {
                                // The lock ends with this block, before bOk runs below. The mutex
                                // is not recursive, so a block that queued another answer or
                                // showed another mail window under the lock would hang.
                                std::lock_guard lk(mailLock);
                                if (!mailAnswers().empty()) {
                                    confirm = mailAnswers().front();
                                    mailAnswers().pop_front();
                                }
                            }
                            // Only a confirmed window runs its bOk block. The block receives the
                            // window object, so it can read the address, subject and text that
                            // were put into its members.
                            if (self && confirm) Eval(self->member("bOk"), Value(self->self()));
                            return Value(confirm);
                        }}},
                      {{"cAdresDo", Value("")}, {"cTemat", Value("")}, {"cTresc", Value("")},
                       {"cZalacznik", Value("")}, {"cAdresDoOpis", Value("")}}});
    HostFake::define({"DrukarkaExt",
                      {{"ListPrinters", [](HostFake*, Args&) {
                            return Value(makeArray({"Drukarka biurowa", "Zebra ZD420"}));
                        }}},
                      {}});
    HostFake::define({"PlanSkryptowZpl", {{"init", initSelf()}}, {}});
    // The class behind oApp. Its loading members work together: the flag permits a window,
    // napisLadowania holds the text, and the two references, set by loadingWindow, point at the
    // window and its line.
    HostFake::define({"Aplikacja",
                      {{"normalizujNumerWersji",
                        [](HostFake*, Args& a) {
                            // The third argument is the number of parts, 3 when it is absent:
                            // "1.5" alone gives "1.5.0", and with 2 it stays "1.5".
                            return Value(versionOf(arg(a, 0), arg(a, 2).isNumber() ? static_cast<int>(arg(a, 2).asNumber()) : 3));
                        }},
                       {"parametr", [](HostFake*, Args& a) { return Value(switchGiven(arg(a, 0))); }},
                       {"oknoLadowania", [](HostFake* self, Args&) { return loadingWindow(self); }},
                       {"ustawNapisLadowania",
                        [](HostFake* self, Args& a) {
                            if (!self) return Value();
                            // The text is kept even when no window stands, so a window made later
                            // opens with it. A standing window is updated at once.
                            self->setMember("napisLadowania", arg(a, 0));
                            if (Value t = self->member("oknoLadowaniaNapis"); t.isObject()) send(t, "setCaption", arg(a, 0));
                            return Value();
                        }},
                       {"restart", {}}},
                      {{"tallivo", Value(false)}, {"fiscorra", Value(false)}, {"cNumerWersji", Value("1.0.0")},
                       {"trwaLadowanie", Value(false)}, {"napisLadowania", Value("")},
                       {"cNazwaProgramu", Value("Kadmoria")}}});
    HostFake::define({"AktualizatorInternetowy", {{"init", initSelf()}}, {}});
    HostFake::define({"EdycjaFirmy", {{"init", initSelf()}}, {}});
    // What "ustawDana" stores in xDana is what "pobierzDana" gives back, so a field keeps its
    // value for as long as its object lives.
    HostFake::define({"PoleKEDU",
                      {{"init", initSelf()}, {"create", initSelf()},
                       {"ustawDana",
                        [](HostFake* self, Args& a) {
                            if (self) self->setMember("xDana", arg(a, 0));
                            return Value();
                        }},
                       {"pobierzDana", [](HostFake* self, Args&) { return self ? self->member("xDana") : Value(); }}},
                      {}});
    HostFake::define({"Kontrahent", {{"czyIncydentalny", constant(false)}}, {}});
    HostFake::define({"ZmienMiesiac", {{"init", initSelf()}}, {}});
    HostFake::define({"PoleKlienta", {{"otworzWizytowke", {}}}, {}});
    HostFake::define({"OknoEdycjiPaskaNarzedzi", {{"init", initSelf()}}, {}});
    HostFake::define({"PlanKlientow", {{"EdytujKontrahenta", {}}}, {}});
    HostFake::define({"PlanTowarow", {{"EdytujTowar", {}}}, {}});
    HostFake::define({"RaportObrotowSkrocony", {{"init", initSelf()}}, {}});
    for (const char* cls : {"PozycjaStawkiVAT", "PozycjaStawkiVATBezOdliczen"})
        HostFake::define({cls, {{"pobierzDana", constant("23")}}, {{"opis", Value("23%")}}});
    HostFake::define({"PrzyciskOznaczenSpecjalnychVat", {{"init", initSelf()}}, {}});
    // The objects behind oFirma, oUzytkownik, oUstawieniaFirmy, oDruk and oInstrukcja.
    HostFake::define({"HostFirma",
                      {{"CzyWVAT", constant(true)}},
                      {{"sprzedazZwolniona", Value(false)}, {"IloscWspolnikow", Value(1)}, {"nip", Value("5260250274")}}});
    HostFake::define({"HostUzytkownik", {}, {{"Rola", Value("Administrator")}}});
    HostFake::define({"HostUstawieniaFirmy", {}, {{"EDEKPODK", Value(false)}, {"EDEKPODR", Value(0)}}});
    HostFake::define({"HostDruk", {{"Image", {}}}, {}});
    HostFake::define({"HostInstrukcja", {{"show", {}}}, {}});
}

// The function keeps the pointer and not a copy of the name, so the text must outlive the registry
// entry. The string literals passed below do; the characters of a temporary string would not.
void defineFunction(const char* name) {
    FunctionRegistry::add(name, [name](Args& a) {
        HostCalls::record("", name, a);
        return Value();
    });
}

}  // namespace

void DefaultHost::scriptWyslijMail(bool confirm) {
    std::lock_guard lk(mailLock);
    // Answers are used in the order they were queued. After true and then false, the first window
    // confirms, the second cancels, and a third cancels because the queue is empty.
    mailAnswers().push_back(confirm);
}

void DefaultHost::endLoading() {
    const Value app = Publics::get("oApp");
    // Only the fake application keeps its loading window in members that can be cleared here. For
    // an oApp of another class just the flag is taken back.
    if (auto* fake = app.isObject() ? dynamic_cast<HostFake*>(app.asObject().get()) : nullptr) {
        endLoadingOf(fake);
        return;
    }
    if (app.isObject()) set(app, "trwaLadowanie", Value(false));
}

void DefaultHost::registerFakes() {
    // The classes are defined without a test for an earlier definition, while the functions below
    // are added only where the name is still free.
    defineClasses();
    for (const char* f : {"OdswiezSciezki", "PrintPdf"})
        if (!FunctionRegistry::find(f)) defineFunction(f);
    // Cannot go through defineFunction, because after recording the call it must also bring the
    // label printer's flag up to date. The refresh reports its own errors, so the caller gets NIL
    // in either case.
    if (!FunctionRegistry::find("WybierzTaFirme"))
        FunctionRegistry::add("WybierzTaFirme", [](Args& a) {
            HostCalls::record("", "WybierzTaFirme", a);
            refreshLabelPrinter();
            return Value();
        });
}

}  // namespace kad
