// OpcjeKadmoria: defaults, the members that forward to the display-scale, font and
// login classes (by name: they live in layers above this one),
// the interface font, the date format, and the options files read and written
// through one table of keys in the order the file is written.
#include "core/OpcjeKadmoria.h"

#include <functional>
#include <vector>

#include "core/ForeignClassVar.h"
#include "core/IniFile.h"
#include "core/SiblingBridge.h"
#include "core/SystemDateSeparator.h"
#include "core/Ustawienia.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// The class is looked up by name at each use, so no pointer to it is held between calls.
Value dpiScaleClass() { return ClassObject("DpiScale"); }

// The static is built at the first call and then lives until the program ends. Its starting value
// true counts while no class "Czcionka" is registered.
ForeignClassVar& antiAliasedVar() {
    static ForeignClassVar v("Czcionka", "AntiAliased", Value(true));
    return v;
}

ForeignClassVar& loginVar(const char* name) {
    static ForeignClassVar host("Logowanie", "cHost", Value(""));
    static ForeignClassVar hostRecent("Logowanie", "cHostRecent", Value(""));
    static ForeignClassVar userRecent("Logowanie", "cUserRecent", Value(""));
    const std::string n = name;
    // Any name other than the first two ends at `userRecent`, so callers must pass one of the
    // three names exactly.
    return n == "cHost" ? host : n == "cHostRecent" ? hostRecent : userRecent;
}

std::string textVar(const char* name) {
    Value v = memVarGet(name);
    // A variable that holds no text raises an error carrying its name, so a path is not built from
    // nothing.
    if (!v.isText()) raiseError(EG_NOVAR, "Zmienna nie jest ustawiona: "_cp + name, name);
    return v.asText();
}

// ---- The options file -------------------------------------------------------

enum class Form { L, L2, N, C, D, S };
// Set takes a value from the file when its text is not blank, and otherwise the member keeps what
// it has. Always takes even a missing key, which is decoded as "". WriteOnly is saved by zapisz
// but passed over by wczytaj.
enum class When { Set, Always, WriteOnly };

// One row ties a place in the file to a value in the program. wczytaj runs decode, `adjust` and
// `write`; zapisz runs `read` and encode, so `adjust` has no effect on what is saved.
struct Key {
    std::string section;
    std::string key;
    Form form;
    When when;
    std::function<Value(OpcjeKadmoria&)> read;          // the value to write
    std::function<void(OpcjeKadmoria&, const Value&)> write;  // takes the value read
    std::function<Value(const Value&)> adjust = {};      // NIL: leave the member as it is
};

// The blocks keep the bare pointer `name`, so it must outlive the table; the string literals
// passed below do. Going through get and set by name also runs the access and assign methods, as
// for "DpiScale" and "AntiAliased".
Key member(std::string section, std::string key, const char* name, Form form, When when = When::Set) {
    return Key{std::move(section), std::move(key), form, when,
               [name](OpcjeKadmoria& o) { return get(Value(o.self()), name); },
               [name](OpcjeKadmoria& o, const Value& v) { set(Value(o.self()), name, v); }};
}

// These values live with the login class, so the options object handed to the blocks is not used.
// `var` is kept as a pointer and must be a literal, as in member.
Key login(std::string key, const char* var, When when) {
    return Key{"Sieć"_cp, std::move(key), Form::C, when, [var](OpcjeKadmoria&) { return loginVar(var).get(); },
               [var](OpcjeKadmoria&, const Value& v) { loginVar(var).set(v); }};
}

// The sibling library's table pool; without one the key is neither read nor written.
Key tablePool() {
    // The pool is asked for again at each read and write, not once when the table is built. When
    // there is none the read gives NIL, and zapisz skips a number that is NIL.
    return Key{"Baza danych", "Pula zbiorów"_cp, Form::N, When::Set,
               [](OpcjeKadmoria&) {
                   Value pool = siblingTablePool();
                   return pool.isNil() ? Value() : get(pool, "nMax");
               },
               [](OpcjeKadmoria&, const Value& v) {
                   if (Value pool = siblingTablePool(); !pool.isNil()) set(pool, "nMax", v);
               }};
}

// The row comes in as a copy, so the change is made on it and the finished row is moved into the
// table.
Key adjusted(Key k, std::function<Value(const Value&)> adjust) {
    k.adjust = std::move(adjust);
    return k;
}

// The table is built once, at the first call, and shared by loading and saving. The order of rows
// is the order in which values are assigned and in which new keys are added to a file. A member
// without a row, such as `trybDiagnostycznyZewnetrznychNarzedzi`, is neither loaded nor saved
// through it.
const std::vector<Key>& keys() {
    static const std::vector<Key> table = [] {
        const std::string ust = "Ustawienia", arch = "Archiwum", db = "Baza danych", akt = "Aktualizacja";
        std::vector<Key> k;
        k.push_back(member("Raporty", "RaportBledow", "raportBledow", Form::L));
        k.push_back(member("Raporty", "RaportUrzadzeniaFiskalnego", "raportUrzadzeniaFiskalnego", Form::L));
        // init has already chosen a default for this member; a file without the key leaves that
        // choice in force.
        k.push_back(member(ust, ".NetFramework", "preferowanyNetFramework", Form::C));
        k.push_back(member(ust, "PodswietlaniePol", "podswietlaniePol", Form::L));
        k.push_back(member(ust, "WymuszajSeparatorDaty", "wymuszajSeparatorDaty", Form::L));
        k.push_back(member(ust, "StandardowyKod", "standardowyKod", Form::L));
        k.push_back(member(ust, "UkryjIkony", "ukryjIkony", Form::L));
        k.push_back(member(ust, "PowiekszoneIkonySkrotowKlawiszowych", "powiekszoneIkonySkrotowKlawiszowych", Form::L));
        k.push_back(member(ust, "UkryjWartoscZero", "UkryjWartoscZero", Form::L));
        k.push_back(member(ust, "CzasPokazywaniaOknaWyszukiwania", "czasPokazywaniaOknaWyszukiwania", Form::N));
        // The name in the file and the member's name may differ, as here; changing the first loses
        // the setting in existing files. A key with Polish letters needs `_cp`, since IniFile
        // compares names byte by byte in its own code page.
        k.push_back(member(ust, "TabelaBezKolorów"_cp, "tabelaBezKoloru", Form::L));
        k.push_back(member(ust, "WyszukujNieprawidloweZnaki", "wyszukujNieprawidloweZnaki", Form::L));
        k.push_back(member(ust, "Czcionka", "czcionka", Form::C));
        // This goes through setAntiAliased into the font class's variable, or into the copy kept
        // while that class is missing.
        k.push_back(member(ust, "AntiAliased", "AntiAliased", Form::L));
        k.push_back(member(ust, "UzywajStylowWizualnych", "uzywajStylowWizualnych", Form::L));
        k.push_back(member(ust, "UzywajSystemowegoKataloguPlikowTymczasowych",
                           "uzywajSystemowegoKataloguPlikowTymczasowych", Form::L));
        k.push_back(member(ust, "PokazSzczegolyDokumentowWTrybieSieciowym", "pokazSzczegolyDokumentowWTrybieSieciowym",
                           Form::L));
        k.push_back(member(ust, "WielkośćPaskaNarzędzi"_cp, "WielkoscPaskaNarzedzi", Form::N));
        k.push_back(member(ust, "SzukajPoZnakachPoczatkowych", "szukajPoZnakachPoczatkowych", Form::L));
        k.push_back(member(ust, "CzytnikKodowKreskowych", "czytnikKodowKreskowych", Form::L));
        k.push_back(member(ust, "CzytnikKodowKreskowych-EAN-13", "czytnikKodowKreskowychEAN13", Form::L));
        k.push_back(member(ust, "CzytnikKodowKreskowych-EAN-12", "czytnikKodowKreskowychEAN12", Form::L));
        k.push_back(member(ust, "CzytnikKodowKreskowych-EAN-8", "czytnikKodowKreskowychEAN8", Form::L));
        k.push_back(member(ust, "CzytnikKodowKreskowych-InterwalZnakow", "czytnikKodowKreskowychInterwalZnakow",
                           Form::N));
        k.push_back(member(ust, "CzytnikKodowKreskowych-MaksymalnyCzas", "czytnikKodowKreskowychMaksymalnyCzas",
                           Form::N));
        k.push_back(member(ust, "CzytnikKodowKreskowych-Przechwytuj", "czytnikKodowKreskowychPrzechwytuj", Form::L));
        k.push_back(member(ust, "CzytnikKodowKreskowych-ObslugujKodKreskowyZCena",
                           "czytnikKodowKreskowychObslugujKodKreskowyZCena", Form::L));
        k.push_back(member(ust, "AutomatycznaWalidacjaNIP", "AutomatycznaWalidacjaNIP", Form::L));
        k.push_back(member(ust, "ZapamietujPolozenieIRozmiarGlownegoOkna", "zapamietujPolozenieIRozmiarGlownegoOkna",
                           Form::L));
        k.push_back(member(ust, "ZapamietujPolozenieOkienModalnych", "zapamietujPolozenieOkienModalnych", Form::L));
        k.push_back(member(ust, "WymusProxy", "wymusProxy", Form::L));
        k.push_back(member(ust, "InformujONieaktualnymMiesiacuKsiegowym", "informujONieaktualnymMiesiacuKsiegowym",
                           Form::L));
        // A hand-edited factor of 0 or less would shrink every control to nothing.
        k.push_back(adjusted(member("Dpi", "Skala", "DpiScale", Form::N),
                             [](const Value& v) { return v.toNumber(0) > 0 ? v : Value(); }));
        // The flag is loaded after the factor and goes to the display-scale class, not to a field
        // of this object.
        k.push_back(member("Dpi", "UzywajUstawienSystemowych", "DpiScaleUseSystemSettings", Form::L));
        k.push_back(member(db, "OptymalizacjaRushmore", "optymalizacjaRushmore", Form::L));
        k.push_back(tablePool());
        k.push_back(member(db, "Leniwe-indeksy", "LeniweIndeksy", Form::L));
        k.push_back(member(db, "UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow",
                           "UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow", Form::L));
        k.push_back(member(arch, "Dzienne", "ArchiwumDzienne", Form::N));
        k.push_back(member(arch, "Miesięczne"_cp, "ArchiwumMiesieczne", Form::N));
        k.push_back(member(arch, "Interwał"_cp, "ArchiwumInterwal", Form::N));
        k.push_back(member(arch, "Chmura", "ArchiwumChmura", Form::L));
        k.push_back(member(arch, "ChmuraDostawca", "ArchiwumChmuraDostawca", Form::C));
        k.push_back(member(arch, "ChmuraPlik", "ArchiwumChmuraPlik", Form::C));
        k.push_back(member(arch, "NaKoncu", "ArchiwumNaKoncu", Form::L));
        k.push_back(member(arch, "Automatyczne", "ArchiwumAutomatyczne", Form::L));
        k.push_back(member(arch, "Zabezpiecz", "ArchiwumZabezpiecz", Form::L));
        k.push_back(member(arch, "Format", "ArchiwumFormat", Form::C));
        k.push_back(member(arch, "Ostatnie", "ArchiwumOstatnie", Form::D));
        // The server is written for the record of the file, but wczytaj does not assign it.
        k.push_back(login("Serwer", "cHost", When::WriteOnly));
        // Taken even when absent, so loading a file without the two recent lists empties them.
        k.push_back(login("OstatnieSerwery", "cHostRecent", When::Always));
        k.push_back(login("OstatniUżytkownicy"_cp, "cUserRecent", When::Always));
        k.push_back(member("Dsv", "Kodowanie", "DsvEncoding", Form::C));
        // Form S writes a tab as the word TAB and turns it back on loading; other separators, such
        // as ";", are written as they are.
        k.push_back(member("Dsv", "Separator", "DsvSeparator", Form::S));
        k.push_back(member("Dsv", "PosiadaNaglowek", "DsvHasHeader", Form::L));
        k.push_back(member("Dsv", "WymusKwalifikatorPola", "DsvForceQualifier", Form::L));
        k.push_back(member("MT940", "Kodowanie", "MT940Encoding", Form::C));
        // A missing key means true here: its text "" differs from "Nie", and When::Always assigns
        // the result.
        k.push_back(member(akt, "SprawdzajPrzyUruchomieniu", "AktualizacjaSprawdzajPrzyUruchomieniu", Form::L2,
                           When::Always));
        // A missing key, a text without a number and a plain 0 all read as 0, which becomes 30;
        // "14" stays 14.
        k.push_back(adjusted(member(akt, "Interwał"_cp, "AktualizacjaInterwal", Form::N, When::Always),
                             [](const Value& v) { return v.toNumber(0) == 0 ? Value(30) : v; }));
        k.push_back(member(akt, "Kursy", "AktualizacjaKursy", Form::L2, When::Always));
        k.push_back(adjusted(member(akt, "TypUaktualnienia", "AktualizacjaTypUaktualnienia", Form::C, When::Always),
                             [](const Value& v) {
                                 // Just the exact text "Spakowane pliki" is kept. Anything else, a
                                 // missing key included, becomes "Instalator".
                                 const std::string t = v.toText();
                                 return Value(t == "Spakowane pliki" ? t : std::string("Instalator"));
                             }));
        return k;
    }();
    return table;
}

// Dates are written in the date format in force; read back in day-month-year
// order whatever separates the parts, so a change of separator between two runs
// keeps the date.
Value decode(Form form, const std::string& text) {
    switch (form) {
        // Must match the spelling that encode writes: "tak" is true, while "Tak" or "1" reads as
        // false.
        case Form::L: return Value(text == "tak");
        // The reverse default of L: everything except the exact "Nie" is true, even "nie".
        case Form::L2: return Value(text != "Nie");
        // Val reads the number at the start of the text, so a text without one gives 0, not NIL.
        case Form::N: return Value(Val(text));
        case Form::C: return Value(text);
        // The format here sets the order of the parts. "05/03/2024" and "05.03.2024" both give 5
        // March 2024.
        case Form::D: return Value(CToD(text, "dd.mm.yyyy"));
        case Form::S: return Value(text == "TAB" ? std::string("\t") : text);
    }
    return {};
}

// The counterpart of decode. A new form needs a case in both, and each written text must read back
// as the same value.
std::string encode(Form form, const Value& v) {
    switch (form) {
        // L is written in lower case and L2 below with a capital; decode compares exactly, so the
        // two spellings cannot be exchanged.
        case Form::L: return v.toLogical(false) ? "tak" : "nie";
        case Form::L2: return v.toLogical(false) ? "Tak" : "Nie";
        case Form::N: return siblingStrTrim(v.toNumber(0));
        case Form::C: return v.toText();
        // A value that is no date is written as an empty one. DToC uses the format that aktualizuj
        // last set.
        case Form::D: return DToC(v.isDate() ? v.asDate() : Date());
        case Form::S: return v.toText() == "\t" ? std::string("TAB") : v.toText();
    }
    return {};
}

}  // namespace

// ---- Access and assign members ------------------------------------------------

Value OpcjeKadmoria::DpiScale() { return send(dpiScaleClass(), "nScale"); }

void OpcjeKadmoria::setDpiScale(const Value& v) {
    // NIL leaves the class as it is, so assigning an unset value does not wipe the factor.
    if (v.isNil()) return;
    // The same message reads when sent without an argument and assigns when sent with one.
    send(dpiScaleClass(), "nScale", v);
}

Value OpcjeKadmoria::DpiScaleUseSystemSettings() { return send(dpiScaleClass(), "lUseSystemSettings"); }

void OpcjeKadmoria::setDpiScaleUseSystemSettings(const Value& v) {
    if (v.isNil()) return;
    send(dpiScaleClass(), "lUseSystemSettings", v);
}

Value OpcjeKadmoria::AntiAliased() { return antiAliasedVar().get(); }

void OpcjeKadmoria::setAntiAliased(const Value& v) {
    // Stricter than the scale setters: a number or a text is ignored as well as NIL.
    if (v.isLogical()) antiAliasedVar().set(v);
}

// ---- Construction, font, date format ------------------------------------------

void OpcjeKadmoria::init() {
    // These values depend on the running system, so they are set here and not as plain field
    // defaults.
    separatorDaty = systemDateSeparator();
    // The factor and the flag belong to the display-scale class, so creating a further options
    // object sets them back for the whole program. While the flag is true the stored 1 waits
    // behind the system's factor.
    setDpiScale(Value(1));
    setDpiScaleUseSystemSettings(Value(true));
    preferowanyNetFramework = siblingIsNetFramework4Supported() ? "v4.0" : "v2.0";
}

Value OpcjeKadmoria::font() {
    const std::string& t = czcionka;
    // A blank font name gives NIL and leaves `oFont` untouched.
    if (AllTrim(t).empty()) return {};
    if (oFont.isObject()) {
        // The cached font is described in the same form as the setting, for example "Arial, 10".
        // If both texts agree the font is reused; after a change of `czcionka` they differ and a
        // new one is built.
        const std::string built =
            get(oFont, "familyName").toText() + ", " + siblingStrTrim(get(oFont, "nominalPointSize").toNumber(0));
        if (built == t) return oFont;
    }
    // Kept as the system reads it: the size is what follows the last comma less
    // one character, so "Arial,10" reads 0 and applies neither family nor size.
    std::string family = t;
    double size = 0;
    if (const auto comma = t.rfind(','); comma != std::string::npos) {
        // For "Arial, 10" the comma is at 5, so the text from 7 on is "10". The length test
        // matters for "Arial,": there 7 lies beyond the 6 characters and substr would throw.
        size = Val(comma + 2 <= t.size() ? t.substr(comma + 2) : std::string());
        // The family ends at the first comma and the size starts after the last: "Arial, Bold, 10"
        // gives the family "Arial" and the size 10.
        family = t.substr(0, t.find(','));
    }
    Value desktop = callFunction("AppDesktop");
    // The font is made for the desktop's presentation space, which stays locked until the font is
    // created. Each lock needs its unlock below.
    Value ps = send(desktop, "lockPS");
    Value f = send(ClassObject("XbpFont"), "new", ps);
    // With size 0 the family is not applied either, so the new font keeps its own defaults for
    // both.
    if (size != 0) {
        set(f, "familyName", Value(family));
        set(f, "nominalPointSize", Value(size));
    }
    set(f, "codePage", Value(1));
    set(f, "antiAliased", Value(AntiAliased().toLogical(true)));
    send(f, "create");
    send(desktop, "unlockPS");
    // Stored after the create, so an error on the way leaves the earlier font in `oFont`.
    oFont = f;
    return oFont;
}

// Puts the separator options into force. It has to run again after `wymuszajSeparatorDaty`
// changes, which is why wczytaj calls it once the table has been read.
void OpcjeKadmoria::aktualizuj() {
    separatorDaty = wymuszajSeparatorDaty ? std::string("/") : systemDateSeparator();
    // A forced "/" gives "dd/mm/yyyy"; a system separator "." gives "dd.mm.yyyy". The format also
    // decides how zapisz writes dates.
    SetDateFormat("dd" + separatorDaty + "mm" + separatorDaty + "yyyy");
}

// ---- The options files ----------------------------------------------------------

std::shared_ptr<IniFile> OpcjeKadmoria::otworz(const Value& folder) {
    // For the program folder "C:\Program" a NIL argument gives "C:\Program\Kadmor\Qv\". A folder
    // passed in should end with a separator too, since the file name is appended directly.
    const std::string dir = folder.isNil() ? textVar("KatalogProgramu") + "\\Kadmor\\Qv\\" : fromValue<std::string>(folder);
    const Value previous = Ustawienia::kadmorLokalny();
    // Ustawienia::ini gets no folder argument, so the folder is switched here for the length of
    // this call.
    Ustawienia::setKadmorLokalny(Value(dir));
    struct Restore {
        Value previous;
        // The destructor puts the earlier folder back on both returns and also when loading raises
        // an error.
        ~Restore() { Ustawienia::setKadmorLokalny(previous); }
    } restore{previous};
    const Value root = memVarGet("KatalogKorzenia");
    // The root folder's file is read straight from disk into a new object, which belongs to the
    // caller alone. The comparison is by exact text, so another spelling of the same folder takes
    // the path through Ustawienia::ini.
    if (root.isText() && root.asText() == dir) {
        auto file = std::make_shared<IniFile>();
        file->load(Value(dir + "Ustawienia.ini"));
        return file;
    }
    return Ustawienia::ini("Ustawienia", true);
}

void OpcjeKadmoria::wczytaj() {
    auto file = otworz();
    for (const Key& k : keys()) {
        const std::string text = file->get(k.section, k.key);
        // With When::Set a missing or blank key is passed over: "Dzienne=" leaves
        // `ArchiwumDzienne` alone, where decoding would have made it 0.
        const bool used = k.when == When::Always || (k.when == When::Set && !AllTrim(text).empty());
        if (used) {
            Value v = decode(k.form, text);
            if (k.adjust) v = k.adjust(v);
            // An `adjust` that answers NIL rejects the text: "Skala=-1" gives NIL, and the factor
            // in force stays.
            if (!v.isNil()) k.write(*this, v);
        }
        // Visual styles are applied before the display-scale keys, present or not.
        if (k.key == "UzywajStylowWizualnych") siblingXbpThemeAppProperties(uzywajStylowWizualnych);
    }
    // Comes after the loop, as the separator option has been loaded by then.
    aktualizuj();
    // `CompoundDBE` is kept in the root folder's file, apart from the table, so that file is
    // opened as a second step.
    auto root = otworz(memVarGet("KatalogKorzenia"));
    const std::string dbe = root->get("Baza danych", "CompoundDBE");
    // A missing or blank entry means "DBFNTX"; any other text is taken as it stands.
    CompoundDBE = AllTrim(dbe).empty() ? std::string("DBFNTX") : dbe;
}

void OpcjeKadmoria::zapisz() {
    auto file = otworz();
    for (const Key& k : keys()) {
        const Value v = k.read(*this);
        if (v.isNil() && k.form == Form::N) continue;  // a value with no owner (no table pool)
        // upDate refuses a value with a line break by raising an error. As the save comes after
        // the loop, the file on disk is then still the old one.
        file->upDate(k.section, k.key, encode(k.form, v));
    }
    // NIL means the name kept in the file object, so the options go back where they were read.
    file->save(Value());
    const Value rootFolder = memVarGet("KatalogKorzenia");
    // Nothing is written to a root folder on FTP, so `CompoundDBE` is not saved in that case.
    if (siblingIsFtp(rootFolder)) return;
    // Opened after the first save on purpose of order: if both calls read the same file from disk,
    // an earlier open would hold the old text and the save below would put it back.
    auto root = otworz(rootFolder);
    // One key is changed and the whole file rewritten, so the other settings loaded from the root
    // folder's file are kept.
    root->upDate("Baza danych", "CompoundDBE", CompoundDBE);
    root->save(Value());
}

KAD_REGISTER(OpcjeKadmoria, "OpcjeKadmoria") {
    using O = OpcjeKadmoria;
    // The table in keys() reaches members by the names registered here, so a renamed member has to
    // be changed in both places. The scale and smoothing entries further down are access and
    // assign pairs, because their values are held outside this object.
    c.member("oFont", &O::oFont, Vis::Hidden)
        .member("separatorDaty", &O::separatorDaty)
        .member("preferowanyNetFramework", &O::preferowanyNetFramework)
        .member("podswietlaniePol", &O::podswietlaniePol)
        .member("wymuszajSeparatorDaty", &O::wymuszajSeparatorDaty)
        .member("standardowyKod", &O::standardowyKod)
        .member("ukryjIkony", &O::ukryjIkony)
        .member("UkryjWartoscZero", &O::UkryjWartoscZero)
        .member("powiekszoneIkonySkrotowKlawiszowych", &O::powiekszoneIkonySkrotowKlawiszowych)
        .member("czasPokazywaniaOknaWyszukiwania", &O::czasPokazywaniaOknaWyszukiwania)
        .member("tabelaBezKoloru", &O::tabelaBezKoloru)
        .member("wyszukujNieprawidloweZnaki", &O::wyszukujNieprawidloweZnaki)
        .member("czcionka", &O::czcionka)
        .member("optymalizacjaRushmore", &O::optymalizacjaRushmore)
        .member("uzywajSystemowegoKataloguPlikowTymczasowych", &O::uzywajSystemowegoKataloguPlikowTymczasowych)
        .member("UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow",
                &O::UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow)
        .member("uzywajStylowWizualnych", &O::uzywajStylowWizualnych)
        .member("pokazSzczegolyDokumentowWTrybieSieciowym", &O::pokazSzczegolyDokumentowWTrybieSieciowym)
        .member("WielkoscPaskaNarzedzi", &O::WielkoscPaskaNarzedzi)
        .member("CompoundDBE", &O::CompoundDBE)
        .member("LeniweIndeksy", &O::LeniweIndeksy)
        .member("AutomatycznaWalidacjaNIP", &O::AutomatycznaWalidacjaNIP)
        .member("szukajPoZnakachPoczatkowych", &O::szukajPoZnakachPoczatkowych)
        .member("czytnikKodowKreskowych", &O::czytnikKodowKreskowych)
        .member("czytnikKodowKreskowychEAN13", &O::czytnikKodowKreskowychEAN13)
        .member("czytnikKodowKreskowychEAN12", &O::czytnikKodowKreskowychEAN12)
        .member("czytnikKodowKreskowychEAN8", &O::czytnikKodowKreskowychEAN8)
        .member("czytnikKodowKreskowychInterwalZnakow", &O::czytnikKodowKreskowychInterwalZnakow)
        .member("czytnikKodowKreskowychMaksymalnyCzas", &O::czytnikKodowKreskowychMaksymalnyCzas)
        .member("czytnikKodowKreskowychPrzechwytuj", &O::czytnikKodowKreskowychPrzechwytuj)
        .member("czytnikKodowKreskowychObslugujKodKreskowyZCena", &O::czytnikKodowKreskowychObslugujKodKreskowyZCena)
        .member("wymusProxy", &O::wymusProxy)
        .member("informujONieaktualnymMiesiacuKsiegowym", &O::informujONieaktualnymMiesiacuKsiegowym)
        .member("zapamietujPolozenieIRozmiarGlownegoOkna", &O::zapamietujPolozenieIRozmiarGlownegoOkna)
        .member("zapamietujPolozenieOkienModalnych", &O::zapamietujPolozenieOkienModalnych)
        .member("trybDiagnostycznyZewnetrznychNarzedzi", &O::trybDiagnostycznyZewnetrznychNarzedzi)
        .member("raportBledow", &O::raportBledow)
        .member("raportUrzadzeniaFiskalnego", &O::raportUrzadzeniaFiskalnego)
        .member("ArchiwumDzienne", &O::ArchiwumDzienne)
        .member("ArchiwumMiesieczne", &O::ArchiwumMiesieczne)
        .member("ArchiwumInterwal", &O::ArchiwumInterwal)
        .member("ArchiwumChmura", &O::ArchiwumChmura)
        .member("ArchiwumChmuraDostawca", &O::ArchiwumChmuraDostawca)
        .member("ArchiwumChmuraPlik", &O::ArchiwumChmuraPlik)
        .member("ArchiwumNaKoncu", &O::ArchiwumNaKoncu)
        .member("ArchiwumAutomatyczne", &O::ArchiwumAutomatyczne)
        .member("ArchiwumZabezpiecz", &O::ArchiwumZabezpiecz)
        .member("ArchiwumFormat", &O::ArchiwumFormat)
        .member("ArchiwumOstatnie", &O::ArchiwumOstatnie)
        .member("AktualizacjaInterwal", &O::AktualizacjaInterwal)
        .member("AktualizacjaKursy", &O::AktualizacjaKursy)
        .member("AktualizacjaSprawdzajPrzyUruchomieniu", &O::AktualizacjaSprawdzajPrzyUruchomieniu)
        .member("AktualizacjaTypUaktualnienia", &O::AktualizacjaTypUaktualnienia)
        .member("DsvEncoding", &O::DsvEncoding)
        .member("DsvSeparator", &O::DsvSeparator)
        .member("DsvHasHeader", &O::DsvHasHeader)
        .member("DsvForceQualifier", &O::DsvForceQualifier)
        .member("MT940Encoding", &O::MT940Encoding)
        .method("otworz", [](O& o, Args& a) { return o.otworz(arg(a, 0)); }, Vis::Hidden)
        .access("DpiScale", [](O& o, Args&) { return o.DpiScale(); })
        .assign("DpiScale", [](O& o, Args& a) { o.setDpiScale(arg(a, 0)); })
        .access("DpiScaleUseSystemSettings", [](O& o, Args&) { return o.DpiScaleUseSystemSettings(); })
        .assign("DpiScaleUseSystemSettings", [](O& o, Args& a) { o.setDpiScaleUseSystemSettings(arg(a, 0)); })
        .access("AntiAliased", [](O& o, Args&) { return o.AntiAliased(); })
        .assign("AntiAliased", [](O& o, Args& a) { o.setAntiAliased(arg(a, 0)); })
        .method("init",
                [](O& o, Args&) {
                    o.init();
                    return o.self();
                })
        .method("font", [](O& o, Args&) { return o.font(); })
        .method("wczytaj", [](O& o, Args&) { o.wczytaj(); })
        .method("zapisz", [](O& o, Args&) { o.zapisz(); })
        .method("aktualizuj", [](O& o, Args&) {
            o.aktualizuj();
            return o.self();
        });
}

}  // namespace kad
