// Loading and calling Tessaly.dll. As with Quorvane, a call reads the handle
// and runs under a shared lock and a load or unload takes the lock alone, so
// the wait and progress windows' threads never call into a library another
// thread is unloading; the library loads only by absolute path (without
// KatalogProgramu from the program folder, never from the current folder).
#include "core/Tessaly.h"

#include <shared_mutex>

#include "outside/sibling/TextFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/os/DynLib.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Trace.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"

namespace kad {

namespace {

std::shared_mutex& bridgeLock() {
    static std::shared_mutex m;
    return m;
}

Value& var(std::string_view name) { return Tessaly::staticClass().classVar(name); }

int handle() { return static_cast<int>(var("nDll").toNumber()); }

// The handle check every operation makes first: loaded, or loaded now.
bool loaded() {
    {
        std::shared_lock lk(bridgeLock());
        if (handle() != 0) return true;
    }
    return Tessaly::restart();
}

DllArg argOf(const Value& v) {
    if (v.isNumber()) return static_cast<std::int32_t>(v.asNumber());
    if (v.isLogical()) return static_cast<std::int32_t>(v.asLogical() ? 1 : 0);
    return v.isText() ? v.asText() : std::string();
}

// Runs an export; an error raised by the call (no such export) reaches the
// caller, as the library's own failures would.
std::int32_t call(const char* function, DllArgs& args) {
    std::shared_lock lk(bridgeLock());
    if (handle() == 0) raiseError(EG_ARG, "Biblioteka nie jest załadowana"_cp, function);
    return DllCall(handle(), function, args);
}

std::string bufferText(const DllBuffer& b) { return TrimEx(b.text()); }

DllBuffer blanks(std::size_t n) { return DllBuffer(n + 1, std::string(n, ' ')); }

Value hwndOf(const Value& window) {
    if (!window.isObject()) return {};
    Value h;
    if (guarded([&] { h = send(window, "getHwnd"); })) return {};
    return h.isNumber() ? h : Value();
}

}  // namespace

bool Tessaly::restart() {
    {
        std::unique_lock lk(bridgeLock());
        if (var("lFault").toLogical(false)) return false;
        if (handle() != 0) {
            DllUnload(handle());
            var("nDll") = Value(0);
        }
        const Value k = Publics::get("KatalogProgramu");
        const std::string base = k.isText() ? k.asText() : fromOsPath(programFolder());
        const int h = DllLoad(base + "\\Biblioteki\\System\\Tessaly.dll");
        var("nDll") = Value(h);
        if (h != 0) return true;
        var("lFault") = Value(true);
    }
    diag::trace("Nie mogę załadować biblioteki \"Tessaly.dll\". Korzystanie z funkcjonalności będzie nie możliwe."_cp);
    return false;
}

void Tessaly::destroy() {
    std::unique_lock lk(bridgeLock());
    if (handle() == 0) return;
    DllUnload(handle());
    var("nDll") = Value(0);
}

double Tessaly::getHwnd() {
    const Value main = Publics::get("GOkno");
    if (Publics::exists("GOkno") && main.isObject()) {
        if (Value h = hwndOf(main); h.isNumber()) return h.asNumber();
    }
    if (const Value focused = callFunction("SetAppFocus"); focused.isObject()) {
        if (Value h = hwndOf(XbpClosest(focused, ClassObject("XbpDialog"))); h.isNumber()) return h.asNumber();
    }
    if (Value h = hwndOf(callFunction("SetAppWindow")); h.isNumber()) return h.asNumber();
    if (Value h = hwndOf(callFunction("AppDesktop")); h.isNumber()) return h.asNumber();
    return 0;
}

Value Tessaly::dllCall(const std::string& function, const Value& first, const Value& second, bool withSecond) {
    if (!loaded()) return {};
    DllArgs args{argOf(first)};
    if (withSecond) args.push_back(argOf(second));
    return Value(call(function.c_str(), args));
}

void Tessaly::StartProgress() { dllCall("XbpStartProgress", Value(getHwnd())); }
void Tessaly::NotifyProgress(const Value& progress) {
    dllCall("XbpNotifyProgress", Value(getHwnd()), progress, true);
}
void Tessaly::StopProgress() { dllCall("XbpStopProgress", Value(getHwnd())); }
void Tessaly::StartError() { dllCall("XbpStartError", Value(getHwnd())); }
void Tessaly::StopError() { dllCall("XbpStopError", Value(getHwnd())); }

std::string Tessaly::BrowseForFolder() {
    if (!loaded()) return {};
    DllBuffer folder = blanks(400);
    DllArgs args{static_cast<std::int32_t>(getHwnd()), &folder};
    call("XbpBrowseForFolder", args);
    return bufferText(folder);
}

bool Tessaly::IsUserInteractive() {
    if (!loaded()) return false;
    DllArgs none;
    return call("IsUserInteractive", none) == 1;
}

std::string Tessaly::GetFileVersion(const Value& file) {
    if (!loaded()) return {};
    DllBuffer version = blanks(256);
    DllArgs args{argOf(file), &version};
    return call("GetFileVersion", args) == 0 ? std::string() : bufferText(version);
}

bool Tessaly::CreateLink(const Value& a, const Value& b, const Value& c) {
    if (!loaded()) return false;
    DllArgs args{argOf(a), argOf(b), argOf(c)};
    return call("CreateLink", args) != 0;
}

std::string Tessaly::ResolveLink(const Value& link) {
    if (!loaded()) return {};
    DllBuffer target = blanks(260);
    DllArgs args{static_cast<std::int32_t>(getHwnd()), argOf(link), &target};
    return call("ResolveLink", args) == 0 ? std::string() : bufferText(target);
}

KAD_REGISTER(Tessaly, "Tessaly") {
    c.classVar("lFault", Value(false), ClassVarScope::Shared, Vis::Hidden)
        .classVar("nDll", Value(0), ClassVarScope::Shared, Vis::Hidden)
        .classMethod("dllCall",
                     [](const ClassInfo&, Args& a) {
                         return Tessaly::dllCall(arg(a, 0).toText(), arg(a, 1), arg(a, 2), a.size() > 2);
                     },
                     Vis::Hidden)
        .classMethod("restart", [](const ClassInfo&, Args&) { return Tessaly::restart(); }, Vis::Hidden)
        .classMethod("getHwnd", [](const ClassInfo&, Args&) { return Tessaly::getHwnd(); }, Vis::Hidden)
        .initClass([](const ClassInfo& cls) {
            cls.classVar("lFault") = Value(false);
            cls.classVar("nDll") = Value(0);
        })
        .classMethod("destroy", [](const ClassInfo&, Args&) { Tessaly::destroy(); })
        .classMethod("StartProgress", [](const ClassInfo&, Args&) { Tessaly::StartProgress(); })
        .classMethod("NotifyProgress", [](const ClassInfo&, Args& a) { Tessaly::NotifyProgress(arg(a, 0)); })
        .classMethod("StopProgress", [](const ClassInfo&, Args&) { Tessaly::StopProgress(); })
        .classMethod("StartError", [](const ClassInfo&, Args&) { Tessaly::StartError(); })
        .classMethod("StopError", [](const ClassInfo&, Args&) { Tessaly::StopError(); })
        .classMethod("BrowseForFolder", [](const ClassInfo&, Args&) { return Tessaly::BrowseForFolder(); })
        .classMethod("IsUserInteractive", [](const ClassInfo&, Args&) { return Tessaly::IsUserInteractive(); })
        .classMethod("GetFileVersion", [](const ClassInfo&, Args& a) { return Tessaly::GetFileVersion(arg(a, 0)); })
        .classMethod("CreateLink",
                     [](const ClassInfo&, Args& a) { return Tessaly::CreateLink(arg(a, 0), arg(a, 1), arg(a, 2)); })
        .classMethod("ResolveLink", [](const ClassInfo&, Args& a) { return Tessaly::ResolveLink(arg(a, 0)); })
        .method("init", [](Tessaly& t, Args&) { return t.self(); });
}

}  // namespace kad
