// Fake host classes and functions, registered by name the way a host registers its
// own, so the system's texts find them through the function registry.
#include "tests/macro/FakeHost.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/NameMap.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/runtime/Var2Char.h"

namespace kad::test {

// The list is created on first use, so code that records during static initialisation finds it
// ready. Callers get the one shared list by reference and can read or clear it.
std::vector<std::string>& hostCalls() {
    static std::vector<std::string> calls;
    return calls;
}

namespace {

void record(std::string what) { hostCalls().push_back(std::move(what)); }

}  // namespace

// Areas are numbered from 1, so the second entry gives 2 and 0 is free to mean that no alias
// matched.
int FakeFields::aliasArea(std::string_view alias) {
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (namesEqual(areas[i].alias, alias)) return static_cast<int>(i + 1);
    return 0;
}

// kSelected is replaced by the current selection before the range check. Numbers outside 1 to the
// count of areas, 0 among them, give null, and a valid n points at entry n - 1 itself, so writes
// through it last.
FakeFields::Area* FakeFields::find(int area) {
    const int n = area == kSelected ? selected : area;
    if (n < 1 || n > static_cast<int>(areas.size())) return nullptr;
    return &areas[static_cast<std::size_t>(n - 1)];
}

// A missing area and a missing field both give 0; real positions start at 1.
int FakeFields::fieldPos(int area, std::string_view name) {
    Area* a = find(area);
    if (!a) return 0;
    for (std::size_t i = 0; i < a->fields.size(); ++i)
        if (namesEqual(a->fields[i].first, name)) return static_cast<int>(i + 1);
    return 0;
}

// The area must exist and pos must be a position that fieldPos found: position 1 reads entry 0.
// fieldPut has the same preconditions.
Value FakeFields::fieldGet(int area, int pos) { return find(area)->fields.at(static_cast<std::size_t>(pos - 1)).second; }

void FakeFields::fieldPut(int area, int pos, const Value& v) {
    find(area)->fields.at(static_cast<std::size_t>(pos - 1)).second = v;
}

// Returns the earlier selection so that a caller can restore it with a second call. The number is
// stored unchecked; find does the range check when the selection is used.
int FakeFields::select(int area) {
    const int previous = selected;
    selected = area;
    return previous;
}

// Gives a reference to the stored value, so a test can read a field or assign to it directly. The
// name must exist in the area.
Value& FakeFields::field(std::string_view name, int area) {
    return find(area)->fields.at(static_cast<std::size_t>(fieldPos(area, name) - 1)).second;
}

// ---- host classes ----

class TDiagnostyka : public virtual Object {
    KAD_CLASS(TDiagnostyka)
public:
    void trace(const Value& x) { record("trace:" + Var2Char(x)); }
    void raportujBlad(const Value& e) { record("raportujBlad:" + Var2Char(e)); }
};
KAD_REGISTER(TDiagnostyka, "TDiagnostyka") {
    c.method("trace", &TDiagnostyka::trace).method("raportujBlad", &TDiagnostyka::raportujBlad);
}

class ZmienMiesiac : public virtual Object {
    KAD_CLASS(ZmienMiesiac)
public:
    double nRok = 0;
    double nMiesiac = 0;
    // Both arguments are kept in members and written to the call list, so a test can check the
    // object or the record.
    void init(double rok, double miesiac) {
        nRok = rok;
        nMiesiac = miesiac;
        record("ZmienMiesiac:" + Var2Char(rok) + "/" + Var2Char(miesiac));
    }
};
KAD_REGISTER(ZmienMiesiac, "ZmienMiesiac") {
    c.member("nRok", &ZmienMiesiac::nRok).member("nMiesiac", &ZmienMiesiac::nMiesiac).method("init", &ZmienMiesiac::init);
}

class OknoEdycjiPaskaNarzedzi : public virtual Object {
    KAD_CLASS(OknoEdycjiPaskaNarzedzi)
public:
    void init() { record("OknoEdycjiPaskaNarzedzi:new"); }
};
KAD_REGISTER(OknoEdycjiPaskaNarzedzi, "OknoEdycjiPaskaNarzedzi") { c.method("init", &OknoEdycjiPaskaNarzedzi::init); }

// The rate table: field names by rate number and date.
class StawkiVAT : public virtual Object {
    KAD_CLASS(StawkiVAT)
};
KAD_REGISTER(StawkiVAT, "StawkiVAT") {
    // Only the year of the date enters the name: rate 22 with a day in 2024 gives NETTO22_2024.
    c.classMethod("FieldNetto", [](const ClassInfo&, Args& a) {
        return "NETTO" + Var2Char(arg(a, 0)) + "_" + Var2Char(Value(arg(a, 1).asDate().year()));
    });
    c.classMethod("FieldVat", [](const ClassInfo&, Args& a) {
        return "VAT" + Var2Char(arg(a, 0)) + "_" + Var2Char(Value(arg(a, 1).asDate().year()));
    });
}

class EwidencjaVat : public virtual Object {
    KAD_CLASS(EwidencjaVat)
};
KAD_REGISTER(EwidencjaVat, "EwidencjaVat") {
    // A fixed date, so that names built from its year do not change with the day the tests run.
    c.classMethod("dataVat", [](const ClassInfo&, Args&) { return Date::fromYmd(2024, 3, 5); });
}

class FunkcjeKsiegowe : public virtual Object {
    KAD_CLASS(FunkcjeKsiegowe)
};
KAD_REGISTER(FunkcjeKsiegowe, "FunkcjeKsiegowe") {
    // The condition is returned as text, with its inner quotes, and is not evaluated here.
    c.classMethod("warunekFP", [](const ClassInfo&, Args&) { return std::string("OZN_VAT#\"FP\""); });
}

class PoleKlienta : public virtual Object {
    KAD_CLASS(PoleKlienta)
};
KAD_REGISTER(PoleKlienta, "PoleKlienta") {
    c.classMethod("otworzWizytowke", [](const ClassInfo&, Args&) {
        record("otworzWizytowke");
        return true;
    });
}

// A class created from a menu attribute with the main window as its parent.
class TMenuOkno : public virtual Object {
    KAD_CLASS(TMenuOkno)
public:
    Value oParent;
    void init(const Value& parent) { oParent = parent; }
};
KAD_REGISTER(TMenuOkno, "TMenuOkno") { c.member("oParent", &TMenuOkno::oParent).method("init", &TMenuOkno::init); }

class TRecorded : public virtual Object {
    KAD_CLASS(TRecorded)
public:
    // The prefix comes from className() and not from a fixed string, because the classes derived
    // below share this init and register none of their own.
    void init() { record(className() + ":new"); }
};
KAD_REGISTER(TRecorded, "TRecorded") { c.method("init", &TRecorded::init); }

class DrukarkaTabela : public TRecorded {
    KAD_CLASS(DrukarkaTabela)
};
KAD_REGISTER(DrukarkaTabela, "DrukarkaTabela") { c.parents<TRecorded>(); }

class WyslijMail : public TRecorded {
    KAD_CLASS(WyslijMail)
};
KAD_REGISTER(WyslijMail, "WyslijMail") { c.parents<TRecorded>(); }

// The options object: declared members, one read-only.
class TOpcje : public virtual Object {
    KAD_CLASS(TOpcje)
public:
    bool podswietlaniePol = false;
    Value ref;
    std::string wersja = "1.0";
};
KAD_REGISTER(TOpcje, "TOpcje") {
    c.member("podswietlaniePol", &TOpcje::podswietlaniePol)
        .member("ref", &TOpcje::ref)
        .member("wersja", &TOpcje::wersja, Vis::ReadOnly);
}

// A decision-table matrix: undeclared members go to getNoIVar/setNoIVar.
class TMatryca : public virtual Object {
    KAD_CLASS(TMatryca)
public:
    std::vector<std::pair<std::string, Value>> vars;
    // A name never set gives an empty value and not an error.
    Value getNoIVar(const std::string& name) {
        for (auto& [n, v] : vars)
            if (namesEqual(n, name)) return v;
        return {};
    }
    // A name already present, compared with namesEqual, has its value replaced and keeps its first
    // spelling; only a new name adds an entry, so each name is held once.
    void setNoIVar(const std::string& name, const Value& v) {
        for (auto& [n, old] : vars)
            if (namesEqual(n, name)) {
                old = v;
                return;
            }
        vars.emplace_back(name, v);
    }
};
KAD_REGISTER(TMatryca, "TMatryca") {
    c.method("getNoIVar", &TMatryca::getNoIVar).method("setNoIVar", &TMatryca::setNoIVar);
}

class TImport : public virtual Object {
    KAD_CLASS(TImport)
public:
    ArrayRef wiersz = makeArray({Value("A1"), Value("B1"), Value(3)});
};
KAD_REGISTER(TImport, "TImport") { c.member("wiersz", &TImport::wiersz); }

class TOkno : public virtual Object {
    KAD_CLASS(TOkno)
};
// Nothing is registered beyond the class itself, so a call such as GOkno:brakMetody() ends in the
// missing-method error that ErrorCodesTest expects.
KAD_REGISTER(TOkno, "TOkno") {}

// ---- host functions ----

namespace {

// One recorder is created at the first call and handed out from then on; its methods write to the
// shared list, so it has no state to reset.
ObjectRef diagnostyka() {
    static ObjectRef d = TDiagnostyka::staticClass().create();
    return d;
}

// The library's own Diagnostyka answers trace and raportujBlad with a log file;
// these tests read what reached it, so the recording one stands in for the run.
const ScopedFunction kDiagnostyka("Diagnostyka", [](Args&) { return Value(diagnostyka()); });

// The lambda is called on the spot, and the constant exists only to make that happen during static
// initialisation, which registers the functions without any call from a test.
const bool kHostFunctions = [] {
    for (const char* name : {"PomocZdalna", "Aplikacja", "OdswiezSciezki", "AktualizatorInternetowy", "DaneRoczne",
                             "WybierzTaFirme", "Kursy", "RejestrKontrahentow", "Wydruk",
                             "ParametryWydruku", "PoleKEDU", "EdycjaFirmy"}) {
        // Each function owns a copy of its name, records it and returns true, whatever arguments
        // it was given.
        FunctionRegistry::add(name, [n = std::string(name)](Args&) {
            record(n);
            return Value(true);
        });
    }
    FunctionRegistry::add("PrintPdf", [](Args& a) {
        record("PrintPdf:" + Var2Char(arg(a, 0)));
        return Value(true);
    });
    return true;
}();

}  // namespace

// Replaces the host objects as well as clearing the list, so an option or matrix entry set by one
// test is gone after the next reset. The registered functions stay in place.
void resetHost() {
    hostCalls().clear();
    Publics::set("GOkno", Value(TOkno::staticClass().create()));
    Publics::set("Opcje", Value(TOpcje::staticClass().create()));
    Publics::set("oDsvImportPrzegladarka", Value(TImport::staticClass().create()));
    Publics::set("oDM", Value(TMatryca::staticClass().create()));
}

}  // namespace kad::test
