// The signing tool calls. The Part of the system that runs the tool builds one
// command text with quoted names; here every switch and name is one element of
// an argument vector instead, and a name that holds a quotation mark or a
// control character is refused before anything runs (in one command text such
// a name would add switches or move the result file); a certificate given as
// such a text goes through a file instead. The command text is still
// built, for the trace line. Inputs are created new and owner-only inside the
// private temporary folder, since the documents to be signed are private.
#include "xml/XmlSigning.h"

#include <mutex>
#include <utility>

#include "outside/sibling/FileFunctions.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/SystemFunctions.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "platform/runtime/Base64.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Trace.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "xml/XMLDocument.h"

namespace kad::xmlsign {
namespace {

std::mutex runnerLock;
ToolRunner& runnerSlot() {
    static ToolRunner r;
    return r;
}

int runTool(std::vector<std::string> argv) {
    ToolRunner r;
    {
        std::lock_guard lk(runnerLock);
        r = runnerSlot();
    }
    return r ? r(std::move(argv)) : RunShell(std::move(argv), true, false);
}

bool diagnosticMode() {
    const Value opcje = Publics::get("Opcje");
    if (!opcje.isObject()) return false;
    Value on;
    if (auto e = guarded([&] { on = get(opcje, "trybDiagnostycznyZewnetrznychNarzedzi"); })) return false;
    return on.toLogical(false);
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// A name that could not stand between quotation marks in the tool's command text.
bool unsafe(const std::string& s) {
    for (unsigned char c : s)
        if (c == '"' || c < 0x20 || c == 0x7F) return true;
    return false;
}

std::string programFolder() {
    const Value k = Publics::get("KatalogProgramu");
    return k.isText() ? k.asText() : std::string();
}

// The wait window of a signing, reached by name: without the class the signing
// goes on without a window. Closed on every way out.
class WaitWindow {
public:
    explicit WaitWindow(const std::string& text) {
        const Value cls = ClassObject("OknoOczekiwania");
        if (cls.isNil()) return;
        if (auto e = guarded([&] { window_ = send(cls, "new", text); })) reportToDefaultSink(*e);
    }
    ~WaitWindow() {
        if (!window_.isObject()) return;
        if (auto e = guarded([&] { send(window_, "destroy"); })) reportToDefaultSink(*e);
    }
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;

private:
    Value window_;
};

bool writeNew(const std::string& path, const std::string& bytes) {
    const int h = FCreate(path, Exclusive | OwnerOnly);
    if (h == -1) return false;  // not reported: the tool runs all the same
    FWrite(h, bytes);
    FClose(h);
    return true;
}

Value loadResult(const std::string& result) {
    const Value doc = send(ClassObject("XMLDocument"), "new");
    send(doc, "load", result);
    return doc;
}

// One call of the tool: the trace line from the command text, then the vector.
void call(const std::string& commandText, std::vector<std::string> argv) {
    const std::string program = programFolder() + SignSubPath();
    diag::trace(program + " " + commandText);
    argv.insert(argv.begin(), program);
    runTool(std::move(argv));
}

}  // namespace

ToolRunner installRunner(ToolRunner runner) {
    std::lock_guard lk(runnerLock);
    return std::exchange(runnerSlot(), std::move(runner));
}

std::string SignSubPath() {
    return std::string("\\Biblioteki\\Narzedzia\\") + (IsNetFramework46Supported() ? "v4.6" : "v4.0") + "\\Ostrel.exe";
}

Value signWithXades(XMLDocument& document, const Value& mode, const Value& name, const Value& content) {
    const std::string m = mode.isText() ? mode.asText() : std::string("qualified");
    (void)name;  // "Dokument-0" by default; the tool's command line has no place for it
    const bool diag = diagnosticMode();
    WaitWindow wait("Trwa podpisywanie dokumentu"_cp);

    const std::string base = GetTempFileName();
    const std::string result = base + "Out.xml";
    const bool ownText = content.isText() && !content.isMemo();
    const std::string input = base + (ownText ? ".b64" : ".xml");
    if (base.empty() || unsafe(input) || unsafe(result)) return {};
    if (ownText) writeNew(input, content.asText());
    else send(document.self(), "save", Value(), input);

    if (!IsNetFramework4Supported() &&
        !Pytanie("Podpisanie dokumentu wymaga zainstalowanego Microsoft .NET Framework 4.0, którego nie wykryto."_cp +
                 "\r\rCzy pomimo tego chcesz spróbować podpisać teraz?"_cp)) {
        if (!diag) FErase(input);
        return {};
    }

    std::string text = diag ? "-diag " : "";
    std::vector<std::string> argv;
    if (diag) argv.push_back("-diag");
    for (const char* known : {"qualified", "external", "pureExternal"})
        if (m == known) {
            text += std::string(" -") + known;
            argv.push_back(std::string("-") + known);
        }
    text += " " + quoted(input) + " " + quoted(result);
    argv.push_back(input);
    argv.push_back(result);
    call(text, std::move(argv));

    Value out;
    if (FExists(result)) {
        const Value doc = loadResult(result);
        out = Value(ToBase64(send(doc, "save").toText()));
        if (!diag) FErase(result);
    }
    if (!diag) FErase(input);
    return out;
}

// The certificate is a file name or the certificate itself. A text that
// cannot stand between quotation marks (PEM text with its line breaks) goes
// to the tool in an owner-only file of its own, which the tool reads as it
// reads any certificate file.
Value getInfoFromCertificate(const Value& certificate) {
    const std::string cert = certificate.isText() ? certificate.asText() : std::string();
    const std::string base = GetTempFileName();
    const std::string result = base + "Out.xml";
    const bool viaFile = unsafe(cert);
    const std::string input = viaFile ? base + ".cer" : std::string();
    if (base.empty() || unsafe(result) || unsafe(input)) return {};
    if (viaFile && !writeNew(input, cert)) return {};
    const bool diag = diagnosticMode();
    const std::string shown = viaFile ? input : cert;
    const std::string text = std::string(diag ? "-diag " : "") + "-extract " + quoted(shown) + " " + quoted(result);
    std::vector<std::string> argv;
    if (diag) argv.push_back("-diag");
    argv.insert(argv.end(), {"-extract", viaFile ? input : ConvToAnsiCP(cert), result});
    call(text, std::move(argv));
    Value doc;
    if (FExists(result)) {
        doc = loadResult(result);
        if (!diag) FErase(result);
    }
    if (viaFile && !diag) FErase(input);
    return doc;
}

std::string calculateHashForB64(const Value& content) {
    const std::string base = GetTempFileName();
    const std::string result = base + "Out.xml";
    const std::string input = base + ".b64";
    if (base.empty() || unsafe(input) || unsafe(result)) return {};
    writeNew(input, content.isText() ? content.asText() : std::string());
    const bool diag = diagnosticMode();
    const std::string text = std::string(diag ? "-diag " : "") + "-getHashSHA2 " + quoted(input) + " " + quoted(result);
    std::vector<std::string> argv;
    if (diag) argv.push_back("-diag");
    argv.insert(argv.end(), {"-getHashSHA2", input, result});
    call(text, std::move(argv));
    std::string hash;
    if (FExists(result)) {
        hash = send(loadResult(result), "selectTextValue", "/hash").toText();
        if (!diag) FErase(result);
    }
    if (!diag) FErase(input);
    return hash;
}

}  // namespace kad::xmlsign
