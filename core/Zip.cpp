// ZIP and UNZIP step by step. Both build their 7-Zip command from the parts the
// caller gave; a password with a double quotation mark never reaches a command.
// The command is handed over in UTF-8: texts inside are already code page 852,
// the OEM code page the original converted to first. An unZIP that raises an
// error is tried again at most three times, then counts as failed.
#include "core/Zip.h"

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/ForeignClassVar.h"
#include "core/SiblingBridge.h"
#include "outside/sibling/FileFunctions.h"
#include "outside/sibling/Messages.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/os/DynLib.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/ThreadState.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"

namespace kad {

namespace {

constexpr int kUnzipTries = 3;

std::string text(const Value& v) { return v.isText() ? v.asText() : std::string(); }
bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }
// A non-empty password trimmed; a password of blanks only is none.
std::string passwordOf(const Value& v) { return blank(text(v)) ? std::string() : AllTrim(text(v)); }

std::function<void()>& retryPause() {
    static std::function<void()> p = [] { Sleep(100); };
    return p;
}

ForeignClassVar& lastPassword() {
    static ForeignClassVar v("PoziomZabezpieczen", "ostatnieHaslo", Value(std::string()));
    return v;
}

// {archive name, password}, for the run only; never written anywhere.
struct PasswordMemory {
    std::mutex lock;
    std::vector<std::pair<std::string, std::string>> pairs;

    std::string find(const std::string& archive) {
        std::lock_guard lk(lock);
        for (const auto& [a, p] : pairs)
            if (a == archive) return p;
        return {};
    }
    void remove(const std::string& archive) {
        std::lock_guard lk(lock);
        std::erase_if(pairs, [&](const auto& p) { return p.first == archive; });
    }
    void learn(const std::string& archive, const std::string& password) {
        remove(archive);
        std::lock_guard lk(lock);
        pairs.emplace_back(archive, password);
    }
};

PasswordMemory& memory() {
    static PasswordMemory m;
    return m;
}

class WaitWindow {
public:
    WaitWindow(bool quiet, const std::string& message, const std::string& title) {
        const Value cls = ClassObject("OknoOczekiwania");
        if (quiet || cls.isNil()) return;
        if (auto e = guarded([&] { window_ = send(cls, "new", message, title, 25); })) reportToDefaultSink(*e);
    }
    ~WaitWindow() { close(); }
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;

    void close() {
        if (!window_.isObject()) return;
        const Value w = std::exchange(window_, Value());
        if (auto e = guarded([&] { send(w, "destroy"); })) reportToDefaultSink(*e);
    }

private:
    Value window_;
};

std::string archiveFolder() {
    const Value k = Publics::get("KatalogProgramu");
    const std::string base = k.isText() ? k.asText() : fromOsPath(programFolder());
    return base + "\\Biblioteki\\Archiwizacja\\";
}

// Step L: the object in its public variable, created and loaded on first use.
Value archiveObject(const char* variable, const char* cls, const char* file) {
    Value o = Publics::get(variable);
    if (o.isObject()) return o;
    const Value classObject = ClassObject(cls);
    if (classObject.isNil()) return {};
    o = send(classObject, "new");
    Publics::set(variable, o);
    send(o, "zaladuj", archiveFolder() + file);
    return o;
}

bool loaded(const Value& o) { return o.isObject() && get(o, "jestZaladowana").toLogical(false); }

void libraryFailure() {
    Niepowodzenie("Wystąpił błąd związany z bibliotekami programu. Przeinstaluj oprogramowanie."_cp);
}

double parentWindow() {
    const Value w = callFunction("SetAppWindow");
    if (!w.isObject()) return 0;
    Value h;
    if (guarded([&] { h = send(w, "getHwnd"); })) return 0;
    return h.toNumber(0);
}

int sevenZip(const std::string& command) {
    const Value o = Publics::get("o7Zip");
    return static_cast<int>(send(o, "SevenZip", oemToUtf8(command), parentWindow()).toNumber(-1));
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// --- ZIP -------------------------------------------------------------------

struct ZipCall {
    Value archive, source;
    bool span = false, quiet = false, noParent = false, indexes = false;
    Value password;
    double attempts = 30;

    static ZipCall of(const Args& a) {
        ZipCall z;
        z.archive = arg(a, 0);
        z.source = arg(a, 1);
        z.span = arg(a, 2).toLogical(false);
        z.quiet = arg(a, 3).toLogical(false);
        z.noParent = arg(a, 4).toLogical(false);
        z.indexes = arg(a, 5).toLogical(false);
        z.password = arg(a, 6);
        z.attempts = arg(a, 7).isNumber() ? arg(a, 7).asNumber() : 30;
        return z;
    }
    Args args() const {
        return {archive, source, Value(span), Value(quiet), Value(noParent), Value(indexes), password, Value(attempts)};
    }
};

std::string zipErrorText(int error) {
    switch (error) {
        case 1: return "Nie mogę utworzyć pliku archiwum"_cp;
        case 2: return "Plik archiwum lub napęd jest uszkodzony"_cp;
        case 4: return "Za mało pamięci"_cp;
        case 5: return "Błąd wewnętrzny"_cp;
        case 12: return "Nie znaleziono plików źródłowych"_cp;
        case 13: return "Nie można zlokalizować pliku archiwum lub jest on pusty"_cp;
        case 14: return "Dysk jest pełen"_cp;
        case 15: return "Dysk jest zabezpieczony przed zapisem"_cp;
        case 17: return "Za dużo zbiorów"_cp;
        case 18: return "Nie mogę otworzyć pliku. Ktoś może z niego korzystać"_cp;
        case 50: return "Inny błąd"_cp;
        case 255: return "Przerwa na życzenie użytkownika"_cp;
        default: return {};
    }
}

void zipCodeMessage(const ZipCall& z, int error, int warning) {
    if (auto t = zipErrorText(error); !t.empty()) return Niepowodzenie(t);
    const std::string names = AllTrim(text(z.source)) + "->" + AllTrim(text(z.archive));
    if (warning == 2) return Powiadomienie("Nie mogę otworzyć wyznaczonych plików do archiwizacji "_cp + names);
    if (warning == 3) return Powiadomienie("Nie mogę skasować wyznaczonych plików do archiwizacji "_cp + names);
    if (warning == 50) return Powiadomienie("Inne ostrzeżenie"_cp);
    Niepowodzenie("Nieznany błąd"_cp);
}

double retryR1(ZipCall z, WaitWindow& wait) {
    wait.close();
    retryPause()();
    send(Publics::get("oAddZip"), "zaladuj", archiveFolder() + "aZip32.dll");
    z.span = false;
    z.noParent = !z.noParent;
    z.attempts -= 1;
    return ZIP(z.args());
}

double retryR2(ZipCall z, WaitWindow& wait) {
    wait.close();
    z.span = false;
    z.attempts -= 1;
    return ZIP(z.args());
}

double zip7(const ZipCall& z, const std::string& password) {
    if (password.find('"') != std::string::npos) return 0;
    std::string command = "a " + quoted(text(z.archive)) + " " + quoted(text(z.source)) + " -r";
    if (!z.indexes) command += " -x!*.ntx -x!*.cdx";
    if (!password.empty()) command += " -p" + quoted(password);
    const int answer = sevenZip(command);
    if (answer != 0 && !z.quiet)
        Niepowodzenie("Podczas pakowania wystąpił nieobsługiwany błąd 7ZIP-"_cp + siblingStrTrim(answer));
    return answer == 0 ? 1 : 0;
}

double zipAdd(const ZipCall& z, const std::string& password, WaitWindow& wait) {
    const Value o = Publics::get("oAddZip");
    if (!z.noParent) send(o, "SetParentWindowHandle", parentWindow());
    if (!password.empty()) send(o, "encrypt", password);
    send(o, "Recurse", 1);
    send(o, "Overwrite", 11);
    send(o, "span", z.span ? 1 : 0);
    send(o, "SetCompressionLevel", "COMPRESSION_MAXIMUM");
    send(o, "SaveStructure", 1);
    send(o, "ArchiveName", z.archive);
    send(o, "Include", z.source);
    if (!z.indexes) send(o, "Exclude", "*.ntx|*.cdx");
    double result = 0;
    if (guarded([&] { result = send(o, "zip").toNumber(0); })) return retryR1(z, wait);

    int error = 0, warning = 0;
    auto read = [&] {
        error = static_cast<int>(send(o, "GetLastError").toNumber(0));
        warning = static_cast<int>(send(o, "GetLastWarning").toNumber(0));
    };
    if (z.quiet) {
        read();
    } else {
        if (result > 0) return result;
        if (guarded(read)) error = 16;
    }
    if (error == 16) return retryR1(z, wait);
    if (error == 27) return retryR2(z, wait);
    if (!z.quiet) zipCodeMessage(z, error, warning);
    return result;
}

// --- UNZIP -----------------------------------------------------------------

struct UnzipCall {
    Value archive, target, mask;
    bool quiet = false, noParent = false;
    Value password;

    static UnzipCall of(const Args& a) {
        UnzipCall u;
        u.archive = arg(a, 0);
        u.target = arg(a, 1);
        u.mask = arg(a, 2).isNil() ? Value("*.*") : arg(a, 2);
        u.quiet = arg(a, 3).toLogical(false);
        u.noParent = arg(a, 4).toLogical(false);
        u.password = arg(a, 5);
        return u;
    }
    Args args() const { return {archive, target, mask, Value(quiet), Value(noParent), password}; }
};

std::string unzipErrorText(const UnzipCall& u, int error) {
    switch (error) {
        case 1:
        case 2:
        case 3: return "Archiwum jest uszkodzone"_cp;
        case 4: return "Za mało pamięci"_cp;
        case 9: return "Nie można zlokalizować pliku archiwum "_cp + quoted(text(u.archive)) + " lub jest on pusty";
        case 10: return "Nie mogę otworzyć plików archiwum"_cp;
        case 17: return "Nieobsługiwane wieloczęściowe archiwum"_cp;
        case 50: return "Dysk jest pełen"_cp;
        case 51: return "Niespodziewany koniec pliku"_cp;
        case 255: return "Przerwa na życzenie użytkownika"_cp;
        default: return {};
    }
}

std::string unzipWarningText(int warning) {
    switch (warning) {
        case 1:
        case 3:
        case 19:
        case 21:
        case 23: return "Plik nie może być rozpakowany"_cp;
        case 4: return "Błąd w pliku archiwum"_cp;
        case 5: return "Brak pamięci"_cp;
        case 8: return "Nie może otworzyć pliku archiwum"_cp;
        case 9: return "Nie można przenieść rozpakowanych plików na dysk"_cp;
        case 10: return "Zła nazwa pliku"_cp;
        case 11: return "Nierozpoznawalna metoda kompresji"_cp;
        case 12: return "Archiwum zabezpieczone hasłem"_cp;
        case 13: return "Nieprawidłowy nagłówek archiwum"_cp;
        case 14: return "Nieprawidłowo podane hasło"_cp;
        case 15: return "Nieprawidłowa suma kontrolna"_cp;
        case 24: return "Błędna wersja oprogramowania archiwizującego"_cp;
        case 25: return "Za długie komentarze"_cp;
        case 26: return "Błąd"_cp;
        default: return {};
    }
}

void unzipCodeMessage(const UnzipCall& u, int error, int warning) {
    if (auto t = unzipErrorText(u, error); !t.empty()) return Niepowodzenie(t);
    if (auto t = unzipWarningText(warning); !t.empty()) Powiadomienie(t);
}

std::string askPassword() { return text(send(ClassObject("Haslo"), "poprosDoOdczytania")); }

// A call that opened the archive with its own password (a recovered call
// learns its password itself).
void succeeded(const UnzipCall& u, const std::string& password) {
    lastPassword().set(Value(password));
    if (!password.empty()) memory().learn(text(u.archive), password);
}

// Password recovery: ends the call, with a new call when a password is found.
double recover(UnzipCall u, std::string password, WaitWindow& wait) {
    wait.close();
    const std::string archive = text(u.archive);
    if (!password.empty()) {
        Niepowodzenie(
            "Błędnie podane hasło. Duże i małe litery są rozróżnialne przez system.\r\n\r\nUpewnij się czy wpisujesz odpowiednie hasło oraz czy nie jest wciśnięty CAPS LOCK"_cp);
        memory().remove(archive);
        password.clear();
    }
    password = memory().find(archive);
    if (password.empty()) password = askPassword();
    if (password.empty()) return 0;
    u.password = Value(password);
    return UNZIP(u.args());
}

double unzip7(const UnzipCall& u, const Value& given, const std::string& password, WaitWindow& wait) {
    // A password of blanks goes on the command as it was given.
    const std::string onCommand = password.empty() ? text(given) : password;
    if (onCommand.find('"') != std::string::npos) return 0;
    std::string command = "x " + quoted(text(u.archive)) + " -o" + quoted(text(u.target));
    if (!text(u.mask).empty()) command += " " + text(u.mask);
    command += " -r -p" + quoted(onCommand);
    const int answer = sevenZip(command);
    if (answer == 0) {
        succeeded(u, password);
        return 1;
    }
    if (answer == 32778) return recover(u, password, wait);
    if (!u.quiet) Niepowodzenie("Podczas rozpakowywania wystąpił nieobsługiwany błąd 7ZIP-"_cp + siblingStrTrim(answer));
    return 0;
}

double unzipAdd(const UnzipCall& u, const std::string& password, WaitWindow& wait) {
    const Value o = Publics::get("oAddUnZip");
    if (!u.noParent) send(o, "SetParentWindowHandle", parentWindow());
    if (!password.empty()) send(o, "decrypt", password);
    send(o, "RestoreStructure", 1);
    send(o, "Overwrite", 11);
    send(o, "ArchiveName", u.archive);
    send(o, "ExtractTo", u.target);
    send(o, "Include", u.mask);
    double result = 0;
    bool answered = false;
    for (int i = 0; i < kUnzipTries && !answered; ++i)
        answered = !guarded([&] { result = send(o, "unZIP").toNumber(0); });
    const int error = static_cast<int>(send(o, "GetLastError").toNumber(0));
    const int warning = static_cast<int>(send(o, "getLastWarning").toNumber(0));
    if (error == 11) return recover(u, password, wait);
    if (result > 0) {
        succeeded(u, password);
        return result;
    }
    if (!u.quiet) unzipCodeMessage(u, error, warning);
    return result;
}

}  // namespace

double ZIP(const Args& a) {
    const ZipCall z = ZipCall::of(a);
    if (z.attempts <= 0) {
        Niepowodzenie("Wystąpił błąd tworzenia kopii bezpieczeństwa. Kopia bezpieczeństwa nie została utworzona."_cp);
        return 0;
    }
    WaitWindow wait(z.quiet, "Trwa archiwizacja danych. Proszę poczekaj cierpliwie."_cp, "Archiwizacja danych"_cp);
    const std::string ext = Extension(text(z.archive));
    const Value o = ext == "7Z" ? archiveObject("o7Zip", "Biblioteka7Zip", "7-zip32.dll")
                                : archiveObject("oAddZip", "BibliotekaAddZip", "aZip32.dll");
    if (!loaded(o)) {
        wait.close();
        libraryFailure();
        return 0;
    }
    const std::string password = passwordOf(z.password);
    if (ext == "7Z") return zip7(z, password);
    if (ext == "ZIP") return zipAdd(z, password, wait);
    if (!z.quiet) Niepowodzenie("Nieobsługiwane rozszerzenie pliku"_cp);
    return 0;
}

double UNZIP(const Args& a) {
    lastPassword().set(Value(std::string()));
    const UnzipCall u = UnzipCall::of(a);
    WaitWindow wait(u.quiet, "Trwa odtwarzanie danych. Proszę poczekaj cierpliwie"_cp, "Odtwarzanie danych"_cp);
    const std::string ext = Extension(text(u.archive));
    const Value o = ext == "7Z" ? archiveObject("o7Zip", "Biblioteka7Zip", "7-zip32.dll")
                                : archiveObject("oAddUnZip", "BibliotekaAddUnZip", "aUnZip32.dll");
    if (!loaded(o)) {
        wait.close();
        libraryFailure();
        return 0;
    }
    const std::string password = passwordOf(u.password);
    if (ext == "7Z") return unzip7(u, u.password, password, wait);
    if (ext == "ZIP") return unzipAdd(u, password, wait);
    if (!u.quiet) Niepowodzenie("Nieobsługiwane rozszerzenie pliku"_cp);
    return 0;
}

Value zipLastPassword() { return lastPassword().get(); }

void setZipRetryPause(std::function<void()> pause) {
    retryPause() = pause ? std::move(pause) : [] { Sleep(100); };
}

void forgetUnzipPasswords() {
    std::lock_guard lk(memory().lock);
    memory().pairs.clear();
}

}  // namespace kad

KAD_FUNCTION(ZIP) { return kad::Value(kad::ZIP(a)); }
KAD_FUNCTION(UNZIP) { return kad::Value(kad::UNZIP(a)); }
