// The loading, calling and result-code scheme shared by every operation of
// Quorvane. The operations themselves are registered in QuorvaneOperations.cpp.
// Loads and unloads are serialised with the calls: a call reads the handle and
// runs under a shared lock, a load or unload takes it alone, so a late load on
// one thread never unloads a handle another thread is calling into. Libraries
// load only by absolute path: without KatalogProgramu the base is the program
// folder itself, never the current folder.
#include "core/Quorvane.h"

#include "core/QuorvaneOperations.h"

#include <shared_mutex>

#include "outside/sibling/Messages.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"

namespace kad {

namespace {

std::shared_mutex& bridgeLock() {
    static std::shared_mutex m;
    return m;
}

Value& var(std::string_view name) { return Quorvane::staticClass().classVar(name); }

bool held(const Value& handle) { return handle.isNumber() && handle.asNumber() != 0; }

std::string baseFolder() {
    const Value k = Publics::get("KatalogProgramu");
    if (Publics::exists("KatalogProgramu") && k.isText()) return k.asText();
    return fromOsPath(programFolder());
}

void unloadAll() {
    if (held(var("nDll"))) {
        DllUnload(static_cast<int>(var("nDll").asNumber()));
        var("nDll") = Value(0);
    }
    if (held(var("nDllNet"))) {
        DllUnload(static_cast<int>(var("nDllNet").asNumber()));
        var("nDllNet") = Value(0);
    }
}

}  // namespace

void Quorvane::trace(const std::string& line) {
    const Value d = ClassObject("Diagnostyka");
    if (d.isNil()) return;
    if (auto e = guarded([&] { send(d, "trace", line); })) reportToDefaultSink(*e);
}

bool Quorvane::ensureLoaded() {
    {
        std::shared_lock lk(bridgeLock());
        if (held(var("nDll")) && held(var("nDllNet"))) return true;
    }
    return restart();
}

bool Quorvane::restart() {
    std::string failure;
    {
        std::unique_lock lk(bridgeLock());
        if (var("lFault").toLogical(false)) return false;
        unloadAll();
        const std::string base = baseFolder();
        const int net = DllLoad(base + "\\QuorvaneService.dll");
        var("nDllNet") = Value(net);
        if (net == 0) {
            failure = "Nie mogę załadować biblioteki \"QuorvaneService.dll\". Korzystanie z funkcjonalności będzie nie możliwe."_cp;
        } else {
            const int dll = DllLoad(base + "\\Biblioteki\\System\\Quorvane.dll");
            var("nDll") = Value(dll);
            if (dll != 0) return true;
            var("lFault") = Value(true);
        }
    }
    // The messages go out with the lock released: a dialog runs an event loop.
    if (!failure.empty()) {
        Niepowodzenie(failure);
        return false;
    }
    trace("Nie mogę załadować biblioteki \"Quorvane.dll\". Korzystanie z funkcjonalności będzie nie możliwe."_cp);
    return false;
}

void Quorvane::destroy() {
    std::unique_lock lk(bridgeLock());
    unloadAll();
}

std::int32_t Quorvane::call(std::string_view function, DllArgs& args) {
    std::shared_lock lk(bridgeLock());
    const Value h = var("nDll");
    if (!held(h)) raiseError(EG_ARG, "Biblioteka nie jest załadowana"_cp, std::string(function));
    return DllCall(static_cast<int>(h.asNumber()), function, args);
}

std::int32_t Quorvane::guardedCall(std::string_view function, DllArgs& args) {
    std::int32_t rc = 1;
    if (guarded([&] { rc = call(function, args); })) return 1;
    return rc;
}

DllBuffer Quorvane::buffer(std::size_t n) { return DllBuffer(n + 1, std::string(n, ' ')); }

std::string Quorvane::GetLastException() {
    if (!ensureLoaded()) return "Biblioteka nie jest załadowana"_cp;
    DllBuffer buf = buffer(1024);
    DllArgs args{&buf};
    const std::int32_t rc = guardedCall("GetLastException", args);
    if (rc == 0) return Trim(convert(buf.text(), CodePage::Cp1250, CodePage::Cp852));
    unhandledResult("GetLastException", rc);
    return {};
}

std::string Quorvane::resultText(std::int32_t code) {
    switch (code) {
        case 0: return "Brak błędu"_cp;
        case 1: return "Nieobsługiwany wyjątek"_cp;
        case 2: return "Brak danych do odczytu"_cp;
        case 3: return "Nieprawidłowe dane"_cp;
        case 4: return "Nie zalogowany"_cp;
        case 5: return "Nieprawidłowa ścieżka"_cp;
        default: return "<Nieznany błąd>"_cp;
    }
}

void Quorvane::unhandledResult(std::string_view function, std::int32_t code) {
    std::string text = resultText(code);
    if (code == 1 && function != "GetLastException") {
        std::string description;
        if (guarded([&] { description = GetLastException(); })) description = "<Nie można pobrać błędu>"_cp;
        text += description;
    }
    Niepowodzenie("Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji \""_cp + std::string(function) + "\":" +
                  text);
}

std::string Quorvane::Trim(std::string_view text) {
    auto strip = [](std::string_view s) {
        const auto b = s.find_first_not_of(' ');
        if (b == std::string_view::npos) return std::string_view();
        return s.substr(b, s.find_last_not_of(' ') - b + 1);
    };
    std::string_view s = strip(text);
    if (!s.empty() && s.back() == '\0') s.remove_suffix(1);
    s = s.substr(0, s.find('\0'));
    return std::string(strip(s));
}

}  // namespace kad

namespace kad {

namespace {

using Q = QuorvaneOperations;

// A by-reference argument: the slot the caller passed, created when missing.
Value& byRef(Args& a, std::size_t i) {
    if (a.size() <= i) a.resize(i + 1);
    return a[i];
}

}  // namespace

KAD_REGISTER(Quorvane, "Quorvane") {
    c.classVar("lFault", Value(false), ClassVarScope::Shared, Vis::Hidden)
        .classVar("nDll", Value(0), ClassVarScope::Shared, Vis::Hidden)
        .classVar("nDllNet", Value(), ClassVarScope::Shared, Vis::Hidden)
        .classVar("cHost", Value(), ClassVarScope::Shared, Vis::Hidden)
        .classMethod("ensureLoaded", [](const ClassInfo&, Args&) { return Quorvane::ensureLoaded(); }, Vis::Hidden)
        .classMethod("restart", [](const ClassInfo&, Args&) { return Quorvane::restart(); }, Vis::Hidden)
        .classMethod("Trim", [](const ClassInfo&, Args& a) { return Quorvane::Trim(arg(a, 0).toText()); }, Vis::Hidden)
        .classMethod("unhandledResult",
                     [](const ClassInfo&, Args& a) {
                         Quorvane::unhandledResult(arg(a, 0).toText(), static_cast<std::int32_t>(arg(a, 1).toNumber()));
                     },
                     Vis::Hidden)
        .initClass([](const ClassInfo& cls) {
            cls.classVar("lFault") = Value(false);
            cls.classVar("nDll") = Value(0);
        })
        .classMethod("destroy", [](const ClassInfo&, Args&) { Quorvane::destroy(); })
        .classMethod("GetLastException", [](const ClassInfo&, Args&) { return Quorvane::GetLastException(); })
        .classMethod("XmlValidate", [](const ClassInfo&, Args& a) { return Q::XmlValidate(arg(a, 0), arg(a, 1)); })
        .classMethod("GetNextXmlValidationError", [](const ClassInfo&, Args&) { return Q::GetNextXmlValidationError(); })
        .classMethod("FtpClientInitialize",
                     [](const ClassInfo&, Args& a) {
                         byRef(a, 2);
                         return Q::FtpClientInitialize(a[0], a[1], a[2]);
                     })
        .classMethod("FtpClientConnectionStringParse",
                     [](const ClassInfo&, Args& a) {
                         byRef(a, 2);
                         return Q::FtpClientConnectionStringParse(a[0], a[1], a[2]);
                     })
        .classMethod("FtpClientList", [](const ClassInfo&, Args& a) { return Q::FtpClientList(arg(a, 0)); })
        .classMethod("GetNextFtpClientListItem", [](const ClassInfo&, Args&) { return Q::GetNextFtpClientListItem(); })
        .classMethod("FtpClientDownload",
                     [](const ClassInfo&, Args& a) { return Q::FtpClientDownload(arg(a, 0), arg(a, 1)); })
        .classMethod("FtpClientUpload", [](const ClassInfo&, Args& a) { return Q::FtpClientUpload(arg(a, 0), arg(a, 1)); })
        .classMethod("FtpClientDeleteFile", [](const ClassInfo&, Args& a) { return Q::FtpClientDeleteFile(arg(a, 0)); })
        .classMethod("FtpClientRemoveDirectory",
                     [](const ClassInfo&, Args& a) { return Q::FtpClientRemoveDirectory(arg(a, 0)); })
        .classMethod("FtpClientRename", [](const ClassInfo&, Args& a) { return Q::FtpClientRename(arg(a, 0), arg(a, 1)); })
        .classMethod("FtpClientCreateDirectory",
                     [](const ClassInfo&, Args& a) { return Q::FtpClientCreateDirectory(arg(a, 0)); })
        .classMethod("TcpClientConnect",
                     [](const ClassInfo&, Args& a) { return Q::TcpClientConnect(arg(a, 0), arg(a, 1)); })
        .classMethod("TcpClientDisconnect", [](const ClassInfo&, Args&) { return Q::TcpClientDisconnect(); })
        .classMethod("TcpClientSend", [](const ClassInfo&, Args& a) { return Q::TcpClientSend(arg(a, 0)); })
        .classMethod("TcpClientReceive", [](const ClassInfo&, Args& a) { return Q::TcpClientReceive(arg(a, 0)); })
        .classMethod("HttpPost",
                     [](const ClassInfo&, Args& a) { return Q::HttpPost(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)); })
        .classMethod("GetHttpResponseStatusCode", [](const ClassInfo&, Args&) { return Q::GetHttpResponseStatusCode(); })
        .classMethod("GetHttpResponseContent", [](const ClassInfo&, Args&) { return Q::GetHttpResponseContent(); })
        .classMethod("ZplPrint", [](const ClassInfo&, Args& a) { return Q::ZplPrint(arg(a, 0), arg(a, 1)); })
        .classMethod("EscPosPrint", [](const ClassInfo&, Args& a) { return Q::EscPosPrint(arg(a, 0), arg(a, 1)); })
        .classMethod("GetLongFileName", [](const ClassInfo&, Args& a) { return Q::GetLongFileName(arg(a, 0)); })
        .method("init", [](Quorvane& q, Args&) { return q.self(); });
}

}  // namespace kad
