// PolePrzegladarki's value protocol: the mode, the value read from the record
// or the text, the change notification with the stored previous value, and
// the field's creation with its opening button. Every operation that selects
// another work area selects the caller's again before it returns, since edit
// windows read and write their own areas around these calls.
#include "platform/table/SelectedArea.h"
#include "lists/PolePrzegladarki.h"

#include <memory>
#include <string>

#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "lists/PolePrzegladarkiWspolne.h"

namespace kad {

using namespace przegladarki;

bool PolePrzegladarki::Slownik() const {
    if (WymuszajWybor.toLogical(false)) return false;
    if (WymuszajSlownik.toLogical(false)) return true;
    return Rekord.isArray() && Rekord.asArray()->size() == 1;
}

Value PolePrzegladarki::PobierzDana() {
    if (Slownik()) return getData();
    const double n = PozycjaPowrotu.toNumber(0);
    if (!Rekord.isArray() || n < 1 || n > static_cast<double>(Rekord.asArray()->size())) return Value("");
    const auto i = static_cast<std::size_t>(n);
    const Value e = Rekord.asArray()->get(i);
    if (!e.isText()) return e;
    std::string s = AllTrim(e.asText());
    const double width = Dlugosc.isArray() ? Dlugosc.asArray()->get(i).toNumber(0) : 0;
    if (width > static_cast<double>(s.size())) s.append(static_cast<std::size_t>(width) - s.size(), ' ');
    return Value(s);
}

bool PolePrzegladarki::BrakWartosci() { return Empty(PobierzDana()); }

void PolePrzegladarki::powiadom() {
    if (itemSelected.isBlock()) Eval(itemSelected, PobierzDana(), PobierzOstatni(), me());
}

void PolePrzegladarki::wybierzPierwszy() {
    // The lookup's steps (narrowing the source, taking its first row) come
    // with the lookup itself; a class without them only keeps the text.
    if (!IsMethod(me(), "Przegladaj") || !IsMethod(me(), "Wyjdz")) return;
    send(me(), "Przegladaj", Value(false));
    send(me(), "Wyjdz", Value(true), Value(false));
}

Value PolePrzegladarki::UstawDana(Args& a) {
    const WorkAreaSet::Selection keep;
    const bool notify = arg(a, 1).toLogical(true);
    const bool notifyAlways = arg(a, 2).toLogical(false);
    Value value = arg(a, 0);
    if (value.isNumber())
        value = Value(StrTrim(value));
    else if (value.isText())
        value = Value(AllTrim(value.asText()));

    const Value previous = PobierzDana();
    const Value shown = getData();
    if (shown.isText() && value.isText() && shown.asText() == value.asText()) {
        if (notifyAlways) powiadom();
        return Value(false);
    }
    setData(value);
    if (Empty(value)) {
        Rekord = copyOf(aPustyRekord);
        setData(Value(""));
    } else {
        if (!Slownik() && !Empty(editBuffer())) {
            const WorkAreaSet::Selection back;
            wybierzPierwszy();
        }
        if (bWyswietlJako.isBlock() && !Empty(Workspace())) {
            Value text;
            {
                const WorkAreaSet::Selection in(Workspace());
                text = Eval(bWyswietlJako, Rekord);
            }
            setData(text);
        }
    }
    if (notify || notifyAlways) powiadom();
    xOstatni = previous;
    return Value(true);
}

Value PolePrzegladarki::UstawPierwszy(Args&) {
    const WorkAreaSet::Selection keep;
    wybierzPierwszy();
    return me();
}

Value PolePrzegladarki::create(Args& a) {
    const std::size_t columns = Pola.isArray() ? Pola.asArray()->size() : 0;
    if (!aBrowsable.isArray()) {
        aBrowsable = Value(makeArrayOfSize(columns));
        for (std::size_t i = 1; i <= columns; ++i) aBrowsable.asArray()->at(i) = Value(true);
    }
    aPustyRekord = copyOf(Rekord);
    aOstatniRekord = copyOf(Rekord);
    aDataLink = Value(makeArray());
    aAlign = Value(makeArray());
    const double n = PozycjaPowrotu.toNumber(0);
    if (Dlugosc.isArray() && n >= 1 && n <= static_cast<double>(Dlugosc.asArray()->size()))
        bufferLength = static_cast<int>(Dlugosc.asArray()->get(static_cast<std::size_t>(n)).toNumber(0));
    else if (Slownik())
        bufferLength = 0;
    if (oInner.isObject()) set(oInner, "bufferLength", Value(bufferLength));

    Args none;
    PoleNieedytowane::create(none);  // it sets the disabled text colour itself
    if (status() == 2) return me();
    if (oInner.isObject()) send(oInner, "create");
    if (!arg(a, 0).isNil()) helpLink = send(ClassObject("Pomoc"), "new", arg(a, 0));

    PrzyciskAktywuj = send(ClassObject("PrzyciskGraficzny"), "new", me(), pairOf(first(currentSize()), 0),
                           pairOf(kPasek, kPasek), Value(kBitmapaOtwarcia));
    const std::string tip = Slownik() ? "Naciśnij jeśli chcesz wybrać pozycję ze słownika"_cp
                                      : "Naciśnij jeśli chcesz przeglądnąć listę dostępnych pozycji"_cp;
    set(PrzyciskAktywuj, "helpLink", send(ClassObject("Pomoc"), "new", Value(tip)));
    set(PrzyciskAktywuj, "TabStop", Value(false));
    std::weak_ptr<Object> weak = self();
    set(PrzyciskAktywuj, "activate", Value(makeBlock([weak](Args&) {
            const auto f = std::dynamic_pointer_cast<PolePrzegladarki>(weak.lock());
            if (!f) return Value();
            f->Ostatni = f->editBuffer();
            f->aOstatniRekord = copyOf(f->Rekord);
            f->setData(Value(""));
            if (IsMethod(Value(f), "Przegladaj")) send(Value(f), "Przegladaj");
            return Value();
        })));
    return me();
}

Value PolePrzegladarki::enable(const Value& on) {
    if (!on.toLogical(true)) return disable();
    PoleNieedytowane::enable();
    if (PrzyciskAktywuj.isObject()) send(PrzyciskAktywuj, "enable");
    if (oInner.isObject()) send(oInner, "enable");
    return me();
}

Value PolePrzegladarki::disable() {
    PoleNieedytowane::disable();
    if (PrzyciskAktywuj.isObject()) send(PrzyciskAktywuj, "disable");
    if (oInner.isObject()) send(oInner, "disable");
    return me();
}

Value PolePrzegladarki::show() {
    if (PrzyciskAktywuj.isObject()) send(PrzyciskAktywuj, "show");
    return PoleNieedytowane::show();
}

Value PolePrzegladarki::hide() {
    if (PrzyciskAktywuj.isObject()) send(PrzyciskAktywuj, "hide");
    return PoleNieedytowane::hide();
}

KAD_REGISTER(PolePrzegladarki, "PolePrzegladarki") {
    using P = PolePrzegladarki;
    c.parents<PoleNieedytowane>()
        .member("oInner", &P::oInner, Vis::ReadOnly)
        .member("aSize", &P::aSize, Vis::Hidden)
        .member("aPustyRekord", &P::aPustyRekord, Vis::Hidden)
        .member("oPager", &P::oPager, Vis::Hidden)
        .member("lPozwalajZawszeSzukacPoWszystkichZnakach", &P::lPozwalajZawszeSzukacPoWszystkichZnakach, Vis::Hidden)
        .member("nWorkSpace", &P::nWorkSpace, Vis::Protected)
        .member("xOstatni", &P::xOstatni, Vis::Protected)
        .member("Filtr", &P::Filtr)
        .member("aBrowsable", &P::aBrowsable)
        .member("aDataLink", &P::aDataLink)
        .member("aAlign", &P::aAlign)
        .member("lPaging", &P::lPaging)
        .member("oBgColor", &P::oBgColorPola)
        .member("WymuszajSlownik", &P::WymuszajSlownik)
        .member("WymuszajWybor", &P::WymuszajWybor)
        .member("Zablokowane", &P::Zablokowane)
        .member("Przycisk", &P::Przycisk)
        .member("Ostatni", &P::Ostatni)
        .member("aOstatniRekord", &P::aOstatniRekord)
        .member("PrzyciskAktywuj", &P::PrzyciskAktywuj)
        .member("PrzyciskDezAktywuj", &P::PrzyciskDezAktywuj)
        .member("itemSelected", &P::itemSelected)
        .member("bPoUsunieciu", &P::bPoUsunieciu)
        .member("Plik", &P::Plik)
        .member("Pola", &P::Pola)
        .member("Opis", &P::Opis)
        .member("Dlugosc", &P::Dlugosc)
        .member("PozycjaPowrotu", &P::PozycjaPowrotu)
        .member("bWyswietlJako", &P::bWyswietlJako)
        .member("bNowy", &P::bNowy)
        .member("bKlonuj", &P::bKlonuj)
        .member("bEdytuj", &P::bEdytuj)
        .member("bUsun", &P::bUsun)
        .member("Rekord", &P::Rekord)
        .member("Okno", &P::Okno)
        .member("Panel", &P::Panel)
        .member("Pole", &P::Pole)
        .member("Przegladarka", &P::Przegladarka)
        .method("PrzeskalujProporcjonalnie", &P::PrzeskalujProporcjonalnie, Vis::Hidden)
        .method("EnsureOpen", &P::EnsureOpen, Vis::Hidden)
        .method("Open", &P::Open, Vis::Hidden)
        .method("ensureWorkspace", &P::ensureWorkspace, Vis::Hidden)
        .access("Workspace", [](P& f, Args&) { return f.Workspace(); }, Vis::Protected)
        .assign("Workspace", [](P& f, Args& a) { return f.setWorkspace(arg(a, 0)); }, Vis::Protected)
        .access("Slownik", [](P& f, Args&) { return Value(f.Slownik()); })
        .method("init", &P::init)
        .method("create", &P::create)
        .method("destroy", &P::destroy)
        .method("disable", &P::disable)
        .method("enable", &P::enable)
        .method("setPos", &P::setPos)
        .method("setSize", &P::setSize)
        .method("setPosAndSize", &P::setPosAndSize)
        .method("currentSize", &P::currentSize)
        .method("Wymagane", &P::Wymagane)
        .method("PozwalajZawszeSzukacPoWszystkichZnakach", &P::PozwalajZawszeSzukacPoWszystkichZnakach)
        .access("PobierzDana", [](P& f, Args&) { return f.PobierzDana(); })
        .access("PobierzOstatni", [](P& f, Args&) { return f.PobierzOstatni(); })
        .assign("UstawDana", [](P& f, Args& a) { return f.UstawDana(a); })
        .assign("UstawPierwszy", [](P& f, Args& a) { return f.UstawPierwszy(a); })
        .access("BrakWartosci", [](P& f, Args&) { return Value(f.BrakWartosci()); })
        .access("inner", [](P& f, Args&) { return f.innerRead(); })
        .assign("inner", [](P& f, Args& a) { return f.inner(arg(a, 0)); })
        .method("OknoSetInputFocus", &P::OknoSetInputFocus)
        .method("PrzegladarkaSetInputFocus", &P::PrzegladarkaSetInputFocus)
        .method("Przegladaj", [](P& f, Args& a) { return f.Przegladaj(arg(a, 0), arg(a, 1), arg(a, 2)); })
        .method("Wyjdz", [](P& f, Args& a) { return f.Wyjdz(arg(a, 0), arg(a, 1)); })
        .method("OknoKillDisplayFocus", [](P& f, Args&) { return f.OknoKillDisplayFocus(); })
        .method("OknoSetDisplayFocus", [](P& f, Args&) { return f.OknoSetDisplayFocus(); })
        .method("KlawiaturaPola", [](P& f, Args& a) { return f.KlawiaturaPola(arg(a, 0)); })
        .method("KlawiaturaPrzegladarki", [](P& f, Args& a) { return f.KlawiaturaPrzegladarki(arg(a, 0)); })
        .method("setInputFocus", [](P& f, Args& a) {
            f.setInputFocus(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("keyboard", [](P& f, Args& a) {
            f.keyboard(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("dodaj", &P::dodaj)
        .method("popraw", &P::popraw)
        .method("usun", &P::usun)
        .method("klonuj", &P::klonuj)
        .method("UstawFiltr", [](P& f, Args& a) { return f.UstawFiltr(arg(a, 0), arg(a, 1)); })
        .method("show", &P::show)
        .method("hide", &P::hide)
        .method("getData", &P::getData)
        .method("setData", &P::setData)
        .method("editBuffer", &P::editBuffer)
        .method("queryMarked", &P::queryMarked)
        .method("setMarked", &P::setMarked)
        .access("IsSql", [](P& f, Args&) { return Value(f.IsSql()); });
}

}  // namespace kad
