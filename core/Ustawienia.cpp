// Ustawienia: the path rules, decided afresh at every call from the forced server
// names, the local folder and the public folder variables; and the default
// toolbar file, written only when it is missing and replaced atomically.
#include "core/Ustawienia.h"

#include <mutex>

#include "core/IniFile.h"
#include "core/Plik.h"
#include "outside/sibling/Messages.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/os/Files.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

const ClassInfo& cls() {
    const ClassInfo& c = Ustawienia::staticClass();
    c.classObject();  // builds the class and runs its initialiser once
    return c;
}

Value readVar(const char* name) {
    std::lock_guard lk(cls().classVarLock());
    return cls().classVar(name);
}

// A folder variable as text; an unset one is the runtime's error, as for any
// text operation on NIL.
std::string folderVar(const char* name) {
    Value v = memVarGet(name);
    if (!v.isText()) raiseError(EG_NOVAR, "Zmienna nie jest ustawiona: "_cp + name, name);
    return v.asText();
}

bool hasCompleteEnding(const std::string& name) {
    if (name.size() < 4) return false;
    const std::string ending = name.substr(name.size() - 4);
    return ending == ".xml" || ending == ".ini";
}

bool isForcedToServer(const std::string& name) {
    Value list = readVar("aForceServer");
    if (!list.isArray()) return false;
    for (const Value& v : list.asArray()->items())
        if (v.isText() && v.asText() == name) return true;
    return false;
}

}  // namespace

Value Ustawienia::kadmorLokalny() { return readVar("kadmorLokalny"); }

void Ustawienia::setKadmorLokalny(const Value& folder) {
    std::lock_guard lk(cls().classVarLock());
    cls().classVar("kadmorLokalny") = folder;
}

std::string Ustawienia::plik(const std::string& name, bool local) {
    Value base = local ? kadmorLokalny() : Value();
    if (isForcedToServer(name)) base = Value(folderVar("KatalogProgramu") + "\\Kadmor\\Serwer\\");
    if (base.isNil()) base = Value(folderVar("KatalogKadmoria"));
    const std::string file = hasCompleteEnding(name) ? name : name + ".ini";
    return fromValue<std::string>(base) + "Ustawienia\\" + file;
}

std::string Ustawienia::plikWskazany(const std::string& path) { return path; }

std::shared_ptr<IniFile> Ustawienia::ini(const std::string& name, bool local, bool fullPath) {
    const std::string path = fullPath ? name : plik(name, local);
    if (name == "Pasek Narzedzi" && !FExists(path)) writeDefaultToolbar(path);
    auto file = std::make_shared<IniFile>();
    file->load(Value(path));
    return file;
}

std::shared_ptr<IniFile> Ustawienia::iniWskazany(const std::string& path) {
    auto file = std::make_shared<IniFile>();
    file->load(Value(plikWskazany(path)));
    return file;
}

void Ustawienia::forceServer(const std::string& name) {
    if (isForcedToServer(name)) return;
    std::lock_guard lk(cls().classVarLock());
    Value& list = cls().classVar("aForceServer");
    if (!list.isArray()) list = Value(makeArray());
    list.asArray()->add(Value(name));
}

void Ustawienia::writeDefaultToolbar(const std::string& path) {
    static const std::string lines[] = {
        "[Pasek Narzędzi]"_cp,
        "Przycisk 1=Wprowadzanie dokumentów księgowych "_cp,
        "Przycisk 2=Dokumenty zaksięgowane"_cp,
        "Przycisk 3=Podatkowa Księga Przychodów i Rozchodów"_cp,
        "Przycisk 4=Ewidencja VAT zakupów"_cp,
        "Przycisk 5=Ewidencja VAT sprzedaży"_cp,
        "Przycisk 6=Jednolity Plik Kontrolny"_cp,
        "Przycisk 7=Separator"_cp,
        "Przycisk 8=Wprowadzanie dokumentów magazynowych"_cp,
        "Przycisk 9=Faktura"_cp,
        "Przycisk 10=Separator"_cp,
        "Przycisk 11=Zestawienie dokumentów magazynowych"_cp,
        "Przycisk 12=Zestawienie faktur"_cp,
        "Przycisk 13=Separator"_cp,
        "Przycisk 14=Kartoteka towarów"_cp,
        "Przycisk 15=Stany magazynowe"_cp,
        "Przycisk 16=Separator"_cp,
        "Przycisk 17=Kartoteka kontrahentów"_cp,
        "Przycisk 18=Firma"_cp,
        "Przycisk 19=Separator"_cp,
        "Przycisk 20=PIT-5"_cp,
        "Przycisk 21=VAT-7"_cp,
        "Przycisk 22=Separator"_cp,
        "Przycisk 23=Przelewy i wpłaty"_cp,
        "Przycisk 24=Przelewy do Urzędów Skarbowych"_cp,
        "Przycisk 25=Przelewy do Zakładów Ubezpieczeń Społecznych"_cp,
    };
    std::string bytes;
    for (const std::string& line : lines) bytes += ConvToAnsiCP(line) + "\r\n";
    if (!atomicWrite(path, bytes)) Niepowodzenie(Plik::openFailureText(path, FError()));
}

KAD_REGISTER(Ustawienia, "Ustawienia") {
    const auto text = [](const Args& a, std::size_t i) { return fromValue<std::string>(arg(a, i)); };
    c.classVar("aForceServer", Value(), ClassVarScope::Shared, Vis::Hidden)
        .classVar("kadmorLokalny", Value(), ClassVarScope::Shared, Vis::Exported)
        .initClass([](const ClassInfo& ci) { ci.classVar("aForceServer") = Value(makeArray()); })
        .method("init", [](Ustawienia& u, Args&) { return u.self(); })
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { ci.runInitClass(); })
        .classMethod("plik", [text](const ClassInfo&, Args& a) { return Ustawienia::plik(text(a, 0), arg(a, 1).toLogical(false)); })
        .classMethod("plikWskazany", [text](const ClassInfo&, Args& a) { return Ustawienia::plikWskazany(text(a, 0)); })
        .classMethod("ini",
                     [text](const ClassInfo&, Args& a) {
                         return Ustawienia::ini(text(a, 0), arg(a, 1).toLogical(false), arg(a, 2).toLogical(false));
                     })
        .classMethod("iniWskazany", [text](const ClassInfo&, Args& a) { return Ustawienia::iniWskazany(text(a, 0)); })
        .classMethod("forceServer", [text](const ClassInfo&, Args& a) { Ustawienia::forceServer(text(a, 0)); });
}

}  // namespace kad
