// Mail: the request holds the login and the scrambled password, so both files
// live in the process's private folder, are created exclusively with mode
// 0600, and go on every path by a scope guard (in diagnostic mode only after
// the notice that names them). The "failed" text is taken as the XML library
// gives it: already in 852 with its entities decoded, so no second pass.
#include "integration/Mail.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "integration/SendMailRezultatWysylki.h"
#include "integration/SendMailUstawienia.h"
#include "integration/ZamienZmienne.h"
#include "outside/sibling/FileFunctions.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/SystemFunctions.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/os/Process.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "xml/XMLDocument.h"
#include "xml/XMLObject.h"

namespace kad {

namespace {

using R = SendMailRezultatWysylki;

// Sends one e-mail by way of an external tool: the account and the message become an XML request
// file, the tool runs, and its XML result file is turned into a code and a message. Wyslij drives
// it all and checks the cheap conditions first (framework, account, recipient), so a refused mail
// touches no file. requestXml builds the request from the settings and the object's own fields,
// writeExclusive puts it on disk, and FilesGuard removes both files at the end. The host fills the
// fields, and adds attachments with Zalacznik, before it calls Wyslij.
std::string trimBlanks(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// True for an empty text as well as one of spaces alone, since the search finds nothing in either;
// a tab counts as content.
bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

const char* trueFalse(bool b) { return b ? "true" : "false"; }

// Without an options object the mode is off, so mail can be sent before the options exist.
bool diagnosticMode() {
    const Value opcje = Publics::get("Opcje");
    if (!opcje.isObject()) return false;
    return get(opcje, "trybDiagnostycznyZewnetrznychNarzedzi").toLogical(false);
}

// Removes its files when it goes, whatever path left the function.
class FilesGuard {
public:
    void add(std::filesystem::path p) { files_.push_back(std::move(p)); }
    void removeNow(const std::filesystem::path& p) {
        // The error code overload reports instead of throwing, which matters because the
        // destructor calls this. A file already removed, or never made, is no error.
        std::error_code ec;
        std::filesystem::remove(p, ec);
    }
    ~FilesGuard() {
        for (const auto& p : files_) removeNow(p);
    }

private:
    std::vector<std::filesystem::path> files_;
};

// The whole text in a new file only its owner may read; false when it cannot.
bool writeExclusive(const std::filesystem::path& p, const std::string& bytes) {
    // O_EXCL makes the open fail when the name already exists, even as a symbolic link, so the
    // request never goes into a file someone else made.
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    // A write may take fewer bytes than asked: if 4096 of 10000 go first, the next one starts at
    // byte 4096. An error or a zero leaves `done` short, and the function returns false.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = done == bytes.size() && ::fsync(fd) == 0;
    // The close stands first in the condition so that the descriptor is released even when `ok` is
    // already false; a failing close also counts as a failed write.
    return ::close(fd) == 0 && ok;
}

// Makes a child and appends it to the parent, so the order of calls is the order in the file. The
// child is returned for callers that add attributes or children to it.
std::shared_ptr<XMLObject> element(const std::shared_ptr<XMLObject>& parent, const char* name, const std::string& text = {}) {
    auto e = XMLObject::make(parent, name, Value(text));
    parent->appendChild(e);
    return e;
}

std::string missingResultMessage() {
    return "Nie udało się wysłać dokumentu."_cp + "\r\r" + "Upewnij się, że:"_cp + "\r\r" +
           " - masz zainstalowany Framework .NET 4.0."_cp + "\r\r" +
           " - program antywirusowy nie blokuje programu Dorvelin.exe"_cp;
}

}  // namespace

void Mail::init() {
    cTemat.clear();
    cTresc.clear();
    aZalaczniki = Value(makeArray({}));
    cAdresDo.clear();
    cAdresDoOpis.clear();
}

void Mail::Zalacznik(const std::string& path) {
    // The field is public and the host may have put something else in it; such a value is replaced
    // by a new array before the path is added.
    if (!aZalaczniki.isArray()) aZalaczniki = Value(makeArray({}));
    aZalaczniki.asArray()->add(Value(path));
}

std::string Mail::requestXml(const SendMailUstawienia& s) const {
    auto doc = std::make_shared<XMLDocument>();
    doc->init();
    const auto& root = doc->getRootElement();
    auto m = element(root, "sendMail");
    m->setAtribute(Value("diagnostics"), Value(trueFalse(diagnosticMode())));
    m->setAtribute(Value("serverAddr"), Value(s.cAdresSerwera));
    m->setAtribute(Value("serverPort"), Value(StrTrim(Value(s.nPortSerwera))));
    m->setAtribute(Value("login"), Value(s.cLogin));
    m->setAtribute(Value("encodedPassword"), Value(s.cZakodowaneHaslo));
    m->setAtribute(Value("useTlsSsl"), Value(trueFalse(s.lKorzystajZTlsSsl)));
    m->setAtribute(Value("forceProtocol"), Value(s.cWymusProtokol));
    m->setAtribute(Value("validateSsl"), Value(trueFalse(s.lSprawdzajSsl)));
    m->setAtribute(Value("requestDeliveryNotification"), Value(trueFalse(s.lZadajPotwierdzeniaDostarczenia)));
    m->setAtribute(Value("timeout"), Value(StrTrim(Value(s.nTimeout))));

    const std::string own = trimBlanks(s.cAdresEMail);
    const std::string name = trimBlanks(s.cNazwaNadawcy);
    // One test decides for all the sender's display names, so "from", "cc", "bcc" and a "to"
    // addressed to the sender agree on whether they carry one.
    const bool named = !s.cNazwaNadawcy.empty();
    element(m, "from", own);
    if (named) element(m, "fromDisplay", name);
    // In the test setting the mail goes to the account's own address and cAdresDo is ignored,
    // which is why Wyslij accepts an empty recipient in that case.
    if (s.lTestWysylajTylkoDoSiebie) {
        element(m, "to", s.cAdresEMail);
        if (named) element(m, "toDisplay", name);
    } else {
        element(m, "to", trimBlanks(cAdresDo));
        if (!cAdresDoOpis.empty()) element(m, "toDisplay", trimBlanks(cAdresDoOpis));
    }
    if (s.lWysylajKopieDoSiebie) {
        element(m, "cc", own);
        if (named) element(m, "ccDisplay", name);
    }
    if (s.lWysylajKopieDoSiebieUkryta) {
        element(m, "bcc", own);
        if (named) element(m, "bccDisplay", name);
    }
    element(m, "subject", cTemat);
    auto zmienne = std::make_shared<ZamienZmienne>();
    // The signature replaces its mark in the body only; the subject goes out as it was written.
    zmienne->Zmieniaj("%podpis%", Value(s.cPodpis));
    element(m, "body", zmienne->ZmienTekst(cTresc));
    if (aZalaczniki.isArray())
        for (const Value& file : aZalaczniki.asArray()->items())
            element(m, "attach")->setAtribute(Value("filename"), Value(file.toText()));
    return doc->save();
}

// Returns a code of SendMailRezultatWysylki and fills `message` on each return, so a caller can
// show the text without knowing the cause. The steps run from checks to request, files, tool and
// result, and each step relies on the ones before it.
int Mail::Wyslij(std::string& message, const Value& account) {
    if (!IsNetFramework4Supported() &&
        !Pytanie("Wysłanie poczty e-mail wymaga zainstalowanego Microsoft .NET Framework 4.0, którego nie wykryto."_cp +
                 "\r\r" + "Czy pomimo tego chcesz spróbować wysłać teraz?"_cp)) {
        message = "Brak .NET Framework 4.0."_cp;
        return R::Blad;
    }
    Value settings = account;
    if (settings.isNil()) {
        const Value sendMail = ClassObject("SendMail");
        // Without the SendMail class the settings stay NIL, and the check below reports the
        // account as not configured.
        if (!sendMail.isNil()) settings = get(sendMail, "oUstawienia");
    }
    // `s` is a plain pointer into the object that `settings` holds, so `settings` must live as
    // long as `s` is used. An object of another class gives null here and is refused like a
    // missing account.
    auto* s = settings.isObject() ? dynamic_cast<SendMailUstawienia*>(settings.asObject().get()) : nullptr;
    if (!s || blank(s->cAdresSerwera) || blank(s->cLogin)) {
        message = "Konto pocztowe nie zostało skonfigurowane."_cp;
        return R::NieskonfigurowaneKontoPocztowe;
    }
    if (cAdresDo.empty() && !s->lTestWysylajTylkoDoSiebie) {
        message = "Nie udało się wysłać dokumentu."_cp + "\r\r" + "Brak adresu e-mail";
        return R::BrakAdresuEMail;
    }
    const bool diagnostics = diagnosticMode();
    // The request is built before any file is made, so an exception thrown while building it
    // leaves nothing on disk.
    const std::string request = requestXml(*s);

    const std::string base = GetTempFileName();
    // Both names grow from one base: "t1" gives the request "t1.xml" and the result "t1Out.xml".
    const std::string resultName = base + "Out.xml";
    const std::string requestName = base + ".xml";
    std::filesystem::path requestPath, resultPath;
    try {
        if (base.empty()) throw std::runtime_error("no private folder");
        requestPath = toOsPath(requestName);
        resultPath = toOsPath(resultName);
    } catch (const std::exception&) {
        // No private folder for the exchange files: nothing is written and the tool does not run.
        message = missingResultMessage();
        return R::Blad;
    }
    // Both paths are handed over before the write, so a partly written request is removed too, and
    // so is a result the tool made before a later step failed.
    FilesGuard files;
    files.add(requestPath);
    files.add(resultPath);
    if (!writeExclusive(requestPath, request)) {
        message = missingResultMessage();
        return R::Blad;
    }
    const std::string tool = memVarGet("KatalogProgramu").toText() + "\\Biblioteki\\Narzedzia\\v4.0\\Dorvelin.exe";
    // The return value is not used: the outcome is judged by the result file alone.
    RunShell({tool, requestName, resultName}, true);
    // The request holds the login, so outside diagnostic mode it goes as soon as the tool has been
    // run and does not wait for the result to be read.
    if (!diagnostics) files.removeNow(requestPath);

    // Starts as the failure code; only "success" and "interrupted" change it, so a missing file, a
    // wrong structure, "failed" and an unknown status all return Blad.
    int code = R::Blad;
    std::error_code ec;
    // With the error code overload, a path that cannot be examined counts as a missing file
    // instead of throwing.
    if (!std::filesystem::exists(resultPath, ec)) {
        message = missingResultMessage();
        return code;
    }
    auto result = std::make_shared<XMLDocument>();
    result->init();
    result->load(Value(resultName));
    const Value top = result->getRootElement()->getChild("result");
    auto* r = XMLObject::cast(top);
    const std::string processing = "Błąd w trakcie przetwarzania rezultatu wysyłki."_cp + "\r\r";
    // Null means that the root has no usable "result" child, so there is no status to read.
    if (!r) {
        message = processing + "Nieprawidłowa struktura pliku."_cp;
    } else if (const std::string status = r->getAtribute("status").toText(); status == "success") {
        code = R::Wyslany;
        message = "OK";
    } else if (status == "failed") {
        message = "Nie udało się wysłać dokumentu."_cp + "\r\r" + r->getValue().toText();
    } else if (status == "interrupted") {
        code = R::Przerwany;
        message = "Przerwany";
    } else {
        message = processing + "Nie rozpoznano statusu.";
    }
    // The notice must come before the return, because leaving the function destroys the guard and
    // removes the files it names.
    if (diagnostics)
        Powiadomienie("Tryb diagnostyczny\r\n\r\n" + "Pliki z informacjami o wysyłce znajdują się w:"_cp + "\r\n" +
                      requestName + "\r\n" + resultName + "\r\n\r\n" + "Po kliknięciu OK oba pliki zostaną usunięte"_cp);
    return code;
}

KAD_REGISTER(Mail, "Mail") {
    c.member("cTemat", &Mail::cTemat)
        .member("cTresc", &Mail::cTresc)
        .member("aZalaczniki", &Mail::aZalaczniki)
        .member("cAdresDo", &Mail::cAdresDo)
        .member("cAdresDoOpis", &Mail::cAdresDoOpis)
        .method("init",
                [](Mail& m, Args&) {
                    m.init();
                    return m.self();
                })
        .method("Zalacznik",
                [](Mail& m, Args& a) {
                    m.Zalacznik(arg(a, 0).toText());
                    return m.self();
                })
        .method("Wyslij", [](Mail& m, Args& a) {
            // The first argument carries the message back to the caller, so there must be a slot
            // for it even when the call had no arguments. The account is the second one.
            if (a.empty()) a.resize(1);
            std::string message;
            const int code = m.Wyslij(message, arg(a, 1));
            a[0] = Value(message);
            return code;
        });
}

}  // namespace kad
