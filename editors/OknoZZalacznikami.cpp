// OknoZZalacznikami: folders and names, the identifier and its temporary
// stand-in, listing, adding, importing, deleting and moving the files, the
// attachments menu, opening in Word, Excel or the system's opener, the PDF
// preview and printing.
//
// A copy counts as made only when CopyFile says so and the target is there:
// a failed copy over an older same-named file must not pass. While the window
// edits a new record (Rekord 0) every file is made under the temporary
// identifier, so a Cancel erases all of them and none lands on an existing
// record whose key the user typed. The moves of the last save are kept, so a
// failed write puts back exactly those files; a file that cannot be moved
// keeps the temporary identifier in force, so the move is tried again.
#include "editors/OknoZZalacznikami.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "outside/sibling/FileFunctions.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/CallStack.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"

namespace kad {

namespace {

// The class's own sends to the window: its protected callbacks answer them,
// and a subclass's replacement of any of them is the one that runs.
Value wlasne(const Value& self, const std::string& name, const Value& a = {}, const Value& b = {}) {
    SenderScope as(OknoZZalacznikami::staticClass());
    return send(self, name, a, b);
}

Value help(const std::string& text) { return send(ClassObject("Pomoc"), "New", Value(text)); }

bool istnieje(const std::string& plik) { return callFunction("File", Value(plik)).toLogical(false); }

std::string trimmed(const std::string& s) { return AllTrim(s); }

// The names, without folder, of the files a pattern lists, in the listing's order.
std::vector<std::string> katalog(const std::string& wzorzec) {
    std::vector<std::string> out;
    const Value lista = callFunction("Directory", Value(wzorzec));
    if (!lista.isArray()) return out;
    for (const Value& e : lista.asArray()->items())
        if (e.isArray()) out.push_back(e.asArray()->get(1).toText());
    return out;
}

std::string folderOf(const std::string& prefiks) {
    const auto at = prefiks.find_last_of('\\');
    return at == std::string::npos ? std::string() : prefiks.substr(0, at + 1);
}

bool zawiera(const std::vector<std::string>& lista, const std::string& plik) {
    const std::string lower = Lower(plik);
    return std::any_of(lista.begin(), lista.end(), [&](const std::string& s) { return Lower(s) == lower; });
}

unsigned losowa() {
    static std::mt19937 gen{std::random_device{}()};
    return static_cast<unsigned>(gen() % 1000);
}

}  // namespace

Value OknoZZalacznikami::okno() { return oknoToJa_ ? me() : oOkno; }

Value OknoZZalacznikami::pobierzUstawienia() {
    return Value(makeArray({Value(makeArray({Value("Microsoft ~Word"), Value(""), Value(".docx")})),
                            Value(makeArray({Value("Microsoft ~Excel"), Value(""), Value(".xlsx")}))}));
}

std::string OknoZZalacznikami::nazwaKatalogu() {
    std::string katalog = Publics::get("KatalogKorzenia").toText();
    if (lRok && nRok >= 2021) {
        katalog += "\\" + StrTrim(Value(nRok)) + "\\";
    } else {
        katalog += "\\Dokumenty\\";
        if (!callFunction("DirExists", Value(katalog)).toLogical(false)) (void)callFunction("MakeDir", Value(katalog));
    }
    katalog += cObiekt;
    if (!callFunction("DirExists", Value(katalog)).toLogical(false)) (void)callFunction("MakeDir", Value(katalog));
    return katalog + "\\";
}

std::string OknoZZalacznikami::nazwaPliku(const Value& wiersz, const Value& identyfikator) {
    const std::string id = identyfikator.isNil() ? wlasne(me(), "identyfikator").toText() : identyfikator.toText();
    std::string nazwa = nazwaKatalogu() + safe(id);
    diag::trace(nazwa);
    if (wiersz.isArray()) {
        const std::string sufiks = wiersz.asArray()->get(2).toText();
        if (!sufiks.empty()) nazwa += "." + sufiks;
        nazwa += wiersz.asArray()->get(3).toText();
    }
    return nazwa;
}

void OknoZZalacznikami::zalacznikDodany(const std::string& plik) {
    if (Upper(Extension(plik)) == "PDF") wlasne(me(), "pokazPDF");
}

void OknoZZalacznikami::zalacznikUsuniety(const std::string& plik) {
    if (Upper(Extension(plik)) != "PDF") return;
    wlasne(me(), "ukryjPDF");
    wlasne(me(), "pokazPDF");
}

bool OknoZZalacznikami::isAcrobatReaderInstalled() {
    Value& zapamietane = staticClass().classVar("lIsAcrobatReaderInstalled");
    if (!zapamietane.isLogical())
        zapamietane = Value(!callFunction("QueryRegistry", Value("HKEY_LOCAL_MACHINE"),
                                          Value("SOFTWARE\\Classes\\AcroPDF.PDF.1\\CLSID"))
                                 .toText()
                                 .empty());
    return zapamietane.asLogical();
}

std::string OknoZZalacznikami::safe(const std::string& text) {
    std::string out = text;
    for (char& ch : out)
        if (std::string_view("\\/*?<>:\"|").find(ch) != std::string_view::npos) ch = '_';
    return out;
}

std::string OknoZZalacznikami::wlasnyIdentyfikator() {
    Value v = xIdentyfikator;
    if (v.isObject() && IsMethod(v, "pobierzDana")) v = send(v, "pobierzDana");
    if (v.isBlock()) v = Eval(v);
    if (v.isEmpty()) return {};
    if (v.isText()) return safe(trimmed(v.asText()));
    if (v.isNumber()) return safe(StrTrim(v));
    return safe(trimmed(Var2Char(v)));
}

bool OknoZZalacznikami::nowyRekord() {
    Value rekord;
    if (!IsMemberVar(me(), "Rekord")) return false;
    if (guarded([&] { rekord = get(me(), "Rekord"); })) return false;
    return rekord.isEmpty() || (rekord.isNumber() && rekord.asNumber() == 0);
}

void OknoZZalacznikami::nowyTymczasowy() {
    std::string czas = callFunction("Time").toText();
    czas.erase(std::remove(czas.begin(), czas.end(), ':'), czas.end());
    char numer[8];
    std::snprintf(numer, sizeof numer, "%04u", losowa());
    cIdentyfikatorTymczasowy = "TEMP-" + callFunction("DToS", callFunction("Date")).toText() + " " + czas + numer;
}

std::string OknoZZalacznikami::identyfikator() {
    const std::string wlasny = wlasnyIdentyfikator();
    if (!wlasny.empty() && !nowyRekord()) return wlasny;
    if (cIdentyfikatorTymczasowy.empty()) nowyTymczasowy();
    return safe(cIdentyfikatorTymczasowy);
}

Value OknoZZalacznikami::dodajZalaczniki(Args& a) {
    // The record window is as a rule the object itself: it is then held as
    // itself, not in a member, so the window does not keep itself alive.
    const Value okienko = arg(a, 0);
    oknoToJa_ = okienko.isObject() && okienko.asObject() == self();
    oOkno = oknoToJa_ ? Value() : okienko;
    cObiekt = arg(a, 1).isText() && !arg(a, 1).asText().empty() ? arg(a, 1).asText() : std::string("Dokument");
    lRok = arg(a, 2).toLogical(false);
    xIdentyfikator = arg(a, 3);
    const Value pozycja = arg(a, 4);
    cIdentyfikatorTymczasowy.clear();
    nRok = Publics::get("RokKsiegowy").toNumber(0);
    oPDF = Value();

    const Value obszar = get(okno(), "drawingArea");
    const std::weak_ptr<Object> weak = self();
    send(ClassObject("DragAndDrop"), "allowDrop", obszar, Value(15), Value(), Value(makeBlock([weak](Args& b) {
             if (auto w = weak.lock()) send(Value(w), "importujZalaczniki", arg(b, 0));
             return Value();
         })));
    auto przycisk = [&](int bitmapa, const char* metoda, const std::string& podpowiedz) {
        const Value b = send(ClassObject("ProstyPrzycisk"), "new", obszar, pozycja, pairOf(25, 25), Value(bitmapa));
        set(b, "tabStop", Value(false));
        set(b, "activate", Value(makeBlock([weak, metoda](Args&) {
                if (auto w = weak.lock()) send(Value(w), metoda);
                return Value();
            })));
        set(b, "helpLink", help(podpowiedz));
        send(okno(), "dodajMalyPrzycisk", b);
        return b;
    };
    oZalacznik = przycisk(166, "menuZalacznik", "Naciśnij jeśli chcesz dodać lub otworzyć załącznik"_cp);
    oDrukuj = przycisk(4, "drukujZalacznik", "Naciśnij jeśli chcesz wydrukować załącznik"_cp);
    return me();
}

Value OknoZZalacznikami::zalacznikPDF() {
    const Value pliki = pobierzZalaczniki(Value("PDF"));
    for (const Value& plik : pliki.asArray()->items())
        if (istnieje(plik.toText()) && Upper(Extension(plik.toText())) == "PDF") return plik;
    return {};
}

bool OknoZZalacznikami::skopiuj(const std::string& zrodlo, const std::string& cel) {
    if (CopyFile(zrodlo, cel) && istnieje(cel)) {
        wlasne(me(), "zalacznikDodany", Value(cel));
        return true;
    }
    Niepowodzenie("Załącznik \""_cp + cel + "\" nie może zostać utworzony"_cp);
    return false;
}

bool OknoZZalacznikami::dodajZalacznik(const std::string& zrodlo) {
    if (wlasne(me(), "identyfikator").toText().empty()) {
        Niepowodzenie("Nie określono klucza dla tej pozycji"_cp);
        return false;
    }
    if (zrodlo.empty()) return false;
    return skopiuj(zrodlo, nazwaPliku() + "-" + FileName(zrodlo));
}

std::vector<std::string> OknoZZalacznikami::lista(const std::string& prefiks, const std::string& rozszerzenie,
                                                  bool dokumenty) {
    std::vector<std::string> out;
    const std::string folder = folderOf(prefiks);
    const std::string wlasny = prefiks.substr(folder.size());
    // One read of the folder serves the documents and the attachments: every
    // name of either starts with the record's prefix. A prefix or extension
    // that would move the listing's folder takes the plain way.
    const bool jedenOdczyt = !folder.empty() && wlasny.find_first_of("\\/") == std::string::npos &&
                             rozszerzenie.find_first_of("\\/") == std::string::npos;
    const std::vector<std::string> nazwy = jedenOdczyt ? katalog(prefiks + "*") : std::vector<std::string>();
    const auto wymieniony = [&](const std::string& plik) {
        const std::string nazwa = plik.substr(folder.size());
        if (!jedenOdczyt || nazwa.find_first_of("\\/*?") != std::string::npos) return true;
        WildcardMatcher taSama(nazwa);
        return std::any_of(nazwy.begin(), nazwy.end(), [&](const std::string& n) { return taSama.matches(n); });
    };
    const Value rodzaje = pobierzUstawienia();
    if (dokumenty)
        for (const Value& wiersz : rodzaje.asArray()->items()) {
            std::string plik = prefiks;
            const std::string sufiks = wiersz.asArray()->get(2).toText();
            if (!sufiks.empty()) plik += "." + sufiks;
            plik += wiersz.asArray()->get(3).toText();
            // A document missing from the listing is not there; one listed is
            // still confirmed by the file test, whose case rules decide.
            if (wymieniony(plik) && istnieje(plik)) out.push_back(plik);
        }
    const std::string wzorzec = wlasny + "-*." + rozszerzenie;
    if (jedenOdczyt) {
        WildcardMatcher pasuje(wzorzec);
        for (const std::string& nazwa : nazwy)
            if (pasuje.matches(nazwa) && !zawiera(out, folder + nazwa)) out.push_back(folder + nazwa);
        return out;
    }
    for (const std::string& nazwa : katalog(prefiks + "-*." + rozszerzenie)) {
        const std::string plik = folder + nazwa;
        if (!zawiera(out, plik)) out.push_back(plik);
    }
    return out;
}

Value OknoZZalacznikami::pobierzZalaczniki(const Value& rozszerzenie) {
    const std::string ext = rozszerzenie.isText() && !rozszerzenie.asText().empty() ? rozszerzenie.asText() : "*";
    auto out = makeArray();
    for (const std::string& plik : lista(nazwaPliku(), ext, ext != "PDF")) out->add(Value(plik));
    return Value(out);
}

bool OknoZZalacznikami::saZalaczniki() { return pobierzZalaczniki().asArray()->size() > 0; }

bool OknoZZalacznikami::przenies(const std::string& stary, const std::string& nowy,
                                 std::vector<std::pair<std::string, std::string>>& ruchy) {
    const std::string folder = folderOf(stary);
    bool wszystkie = true;
    for (const char* wzorzec : {"-*.*", ".*"})
        for (const std::string& nazwa : katalog(stary + wzorzec)) {
            const std::string plik = folder + nazwa;
            const std::string cel = nowy + plik.substr(stary.size());
            diag::trace(plik + " -> " + cel);
            if (callFunction("FRename", Value(plik), Value(cel)).toNumber(-1) == 0) {
                ruchy.emplace_back(plik, cel);
                continue;
            }
            wszystkie = false;
            Niepowodzenie("Załącznik \""_cp + plik + "\" nie może zostać przeniesiony"_cp);
        }
    return wszystkie;
}

void OknoZZalacznikami::zmianaIdentyfikatora(const Value& stary) {
    diag::trace("OknoZZalacznikami:zmianaIdentyfikatora");
    const std::string id = trimmed(stary.toText());
    wlasne(me(), "ukryjPDF");
    std::vector<std::pair<std::string, std::string>> ruchy;
    (void)przenies(nazwaPliku(Value(), Value(safe(id))), nazwaPliku(), ruchy);
}

void OknoZZalacznikami::identyfikatorDostepny() {
    diag::trace("OknoZZalacznikami:identyfikatorDostepny");
    przeniesione_.clear();
    przeniesionyTymczasowy_.clear();
    if (cIdentyfikatorTymczasowy.empty()) return;
    const std::string wlasny = wlasnyIdentyfikator();
    if (wlasny.empty()) return;
    wlasne(me(), "ukryjPDF");
    const std::string tymczasowy = cIdentyfikatorTymczasowy;
    const bool wszystkie =
        przenies(nazwaPliku(Value(), Value(safe(tymczasowy))), nazwaPliku(Value(), Value(wlasny)), przeniesione_);
    przeniesionyTymczasowy_ = tymczasowy;
    zostawTymczasowe_ = !wszystkie;
    if (wszystkie) cIdentyfikatorTymczasowy.clear();
}

void OknoZZalacznikami::cofnijIdentyfikator() {
    if (przeniesionyTymczasowy_.empty()) return;
    for (auto it = przeniesione_.rbegin(); it != przeniesione_.rend(); ++it) {
        diag::trace(it->second + " -> " + it->first);
        if (callFunction("FRename", Value(it->second), Value(it->first)).toNumber(-1) != 0)
            Niepowodzenie("Załącznik \""_cp + it->second + "\" nie może zostać przeniesiony"_cp);
    }
    cIdentyfikatorTymczasowy = przeniesionyTymczasowy_;
    zostawTymczasowe_ = false;
    przeniesione_.clear();
    przeniesionyTymczasowy_.clear();
}

void OknoZZalacznikami::zakonczOknoZZalacznikami() {
    if (cIdentyfikatorTymczasowy.empty() || zostawTymczasowe_) return;
    wlasne(me(), "ukryjPDF");
    for (const std::string& plik : lista(nazwaPliku(Value(), Value(safe(cIdentyfikatorTymczasowy))), "*", true))
        if (callFunction("FErase", Value(plik)).toNumber(-1) != 0) diag::trace("Nie można usunąć pliku "_cp + plik);
}

void OknoZZalacznikami::importujZalacznik(const std::string& cel, const Value& rozszerzenie) {
    const std::string ext = rozszerzenie.toText();
    auto filtr = [](const std::string& opis, const char* wzorzec) {
        return Value(makeArray({Value(opis), Value(wzorzec)}));
    };
    auto filtry = makeArray();
    if (ext == ".docx") filtry->add(filtr("Dokument Microsoft Word (*.docx)", "*.docx"));
    if (ext == ".xlsx") filtry->add(filtr("Arkusz Microsoft Excel (*.xlsx)", "*.xlsx"));
    filtry->add(filtr("Wszystkie pliki (*.*)", "*.*"));
    const Value dialog = send(ClassObject("XbpFileDialog"), "new");
    set(dialog, "title", Value("Wybierz plik"));
    set(dialog, "restoreDir", Value(true));
    set(dialog, "fileFilters", Value(filtry));
    send(dialog, "create");
    const Value wybrany = send(dialog, "open", Value());
    send(dialog, "destroy");
    if (!wybrany.isText() || wybrany.asText().empty()) return;
    const std::string plik = wybrany.asText();
    (void)skopiuj(plik, ext.empty() ? cel + "-" + FileName(plik) : cel);
}

bool OknoZZalacznikami::importujZalaczniki(const Value& pliki) {
    if (!pliki.isArray()) return false;
    bool wszystkie = true;
    for (const Value& plik : pliki.asArray()->items())
        if (!skopiuj(plik.toText(), nazwaPliku() + "-" + FileName(plik.toText()))) wszystkie = false;
    return wszystkie;
}

void OknoZZalacznikami::usunZalacznik(const std::string& plik) {
    if (!Pytanie("Czy chcesz usunąć załącznik \""_cp + FileName(plik) + "\"?")) return;
    if (callFunction("FErase", Value(plik)).toNumber(-1) != 0) {
        Niepowodzenie("Załącznik \""_cp + plik + "\" nie może zostać usunięty"_cp);
        return;
    }
    wlasne(me(), "zalacznikUsuniety", Value(plik));
    Powiadomienie("Załącznik został usunięty"_cp);
}

KAD_REGISTER(OknoZZalacznikami, "OknoZZalacznikami") {
    using Z = OknoZZalacznikami;
    c.member("oZalacznik", &Z::oZalacznik, Vis::Hidden)
        .member("oDrukuj", &Z::oDrukuj, Vis::Hidden)
        .member("cObiekt", &Z::cObiekt, Vis::Hidden)
        .member("xIdentyfikator", &Z::xIdentyfikator, Vis::Hidden)
        .member("cIdentyfikatorTymczasowy", &Z::cIdentyfikatorTymczasowy, Vis::Hidden)
        .member("oOkno", &Z::oOkno, Vis::Hidden)
        .member("lRok", &Z::lRok, Vis::Hidden)
        .member("nRok", &Z::nRok, Vis::Hidden)
        .member("oPDF", &Z::oPDF, Vis::Hidden)
        .classVar("lPDFFirstTime", Value(true), ClassVarScope::Own, Vis::Hidden)
        .classVar("lIsAcrobatReaderInstalled", Value(), ClassVarScope::Shared, Vis::Hidden)
        .method("pobierzUstawienia", &Z::pobierzUstawienia, Vis::Hidden)
        .method("nazwaPliku", [](Z& z, Args& a) { return Value(z.nazwaPliku(arg(a, 0), arg(a, 1))); }, Vis::Hidden)
        .method("nazwaKatalogu", [](Z& z, Args&) { return Value(z.nazwaKatalogu()); }, Vis::Hidden)
        .method("zalacznikDodany", [](Z& z, Args& a) { z.zalacznikDodany(arg(a, 0).toText()); }, Vis::Protected)
        .method("zalacznikUsuniety", [](Z& z, Args& a) { z.zalacznikUsuniety(arg(a, 0).toText()); }, Vis::Protected)
        .method("isAcrobatReaderInstalled", [](Z& z, Args&) { return Value(z.isAcrobatReaderInstalled()); })
        .classMethod("safe", [](const ClassInfo&, Args& a) { return Value(Z::safe(arg(a, 0).toText())); })
        .method("identyfikator", [](Z& z, Args&) { return Value(z.identyfikator()); })
        .method("dodajZalaczniki", &Z::dodajZalaczniki)
        .method("zalacznikPDF", &Z::zalacznikPDF)
        .method("dodajZalacznik", [](Z& z, Args& a) { return Value(z.dodajZalacznik(arg(a, 0).toText())); })
        .method("pobierzZalaczniki", [](Z& z, Args& a) { return z.pobierzZalaczniki(arg(a, 0)); })
        .method("saZalaczniki", [](Z& z, Args&) { return Value(z.saZalaczniki()); })
        .method("identyfikatorDostepny", [](Z& z, Args&) { z.identyfikatorDostepny(); })
        .method("cofnijIdentyfikator", [](Z& z, Args&) { z.cofnijIdentyfikator(); })
        .method("zakonczOknoZZalacznikami", [](Z& z, Args&) { z.zakonczOknoZZalacznikami(); })
        .method("pokazPDF", [](Z& z, Args&) { return Value(z.pokazPDF()); })
        .method("ukryjPDF", [](Z& z, Args&) { return Value(z.ukryjPDF()); })
        .method("drukujZalacznik", [](Z& z, Args&) { z.drukujZalacznik(); })
        .method("menuZalacznik", &Z::menuZalacznik)
        .method("menuZalacznikItemSelected", [](Z& z, Args& a) { z.menuZalacznikItemSelected(arg(a, 0), arg(a, 1)); })
        .method("zmianaIdentyfikatora", [](Z& z, Args& a) { z.zmianaIdentyfikatora(arg(a, 0)); })
        .method("otworzWord", [](Z& z, Args& a) { z.otworzWord(arg(a, 0).toText()); })
        .method("otworzExcel", [](Z& z, Args& a) { z.otworzExcel(arg(a, 0).toText()); })
        .method("otworzZalacznik", [](Z& z, Args& a) { z.otworzZalacznik(arg(a, 0).toText()); })
        .method("importujZalacznik", [](Z& z, Args& a) { z.importujZalacznik(arg(a, 0).toText(), arg(a, 1)); })
        .method("importujZalaczniki", [](Z& z, Args& a) { return Value(z.importujZalaczniki(arg(a, 0))); })
        .method("usunZalacznik", [](Z& z, Args& a) { z.usunZalacznik(arg(a, 0).toText()); })
        .initClass([](const ClassInfo& cls) {
            cls.classVar("lPDFFirstTime") = Value(true);
            cls.classVar("lIsAcrobatReaderInstalled") = Value();
        })
        .method("INIT", [](Z& z, Args&) { return Value(z.self()); });
}

}  // namespace kad
