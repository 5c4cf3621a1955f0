// The library registry. One lock serialises loading and unloading (the
// libraries' own load and unload hooks included); calls run outside it, each
// holding the library alive, so an unload never pulls a library from under a
// running call.
#include "platform/runtime/DynLib.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/runtime/Error.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/NameMap.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"

namespace kad {

namespace fs = std::filesystem;

namespace {

std::mutex& loadLock() {
    static std::mutex m;
    return m;
}

// A loaded library; its unload hook runs when the last holder lets go.
struct Instance {
    std::shared_ptr<const DllStandIn> lib;

    explicit Instance(std::shared_ptr<const DllStandIn> l) : lib(std::move(l)) {}
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    ~Instance() {
        if (!lib->onUnload) return;
        std::lock_guard lk(loadLock());
        lib->onUnload();
    }
};

struct Loaded {
    std::string key;  // the library's OS path
    int uses = 0;
    std::shared_ptr<Instance> instance;
};

// Guarded by loadLock().
struct Registry {
    NameMap<std::shared_ptr<const DllStandIn>> standIns;
    std::map<int, Loaded> byHandle;
    NameMap<int> byKey;  // Windows finds a library's file without regard to case
    int nextHandle = 1;
};

Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

bool isInside(const fs::path& p, const fs::path& folder) {
    if (folder.empty()) return false;  // the executable could not be found: nothing loads
    auto [f, q] = std::mismatch(folder.begin(), folder.end(), p.begin(), p.end());
    return f == folder.end() && q != p.end();
}

// The OS path of an acceptable library path, or "".
std::string libraryKey(std::string_view path1250) {
    if (!isAbsolutePath(path1250)) return {};
    try {
        std::error_code ec;
        fs::path p = fs::weakly_canonical(toOsPath(path1250), ec);
        if (ec || !isInside(p, programFolder())) return {};
        return p.string();
    } catch (const PathError&) {
        return {};
    }
}

std::shared_ptr<Instance> instanceOf(int handle) {
    std::lock_guard lk(loadLock());
    auto& r = registry();
    auto it = r.byHandle.find(handle);
    return it == r.byHandle.end() ? nullptr : it->second.instance;
}

}  // namespace

void registerDllStandIn(std::string fileName, DllStandIn library) {
    auto lib = std::make_shared<const DllStandIn>(std::move(library));
    std::lock_guard lk(loadLock());
    registry().standIns[std::move(fileName)] = std::move(lib);
}

const fs::path& programFolder() {
    static const fs::path folder = [] {
        std::error_code ec;
        fs::path exe = fs::canonical("/proc/self/exe", ec);
        return ec ? fs::path() : exe.parent_path();
    }();
    return folder;
}

int DllLoad(std::string_view path1250) {
    const std::string key = libraryKey(path1250);
    if (key.empty()) return 0;
    std::lock_guard lk(loadLock());
    auto& r = registry();
    if (auto it = r.byKey.find(key); it != r.byKey.end()) {
        ++r.byHandle[it->second].uses;
        return it->second;
    }
    auto found = r.standIns.find(fromOsName(fs::path(key).filename()));
    if (found == r.standIns.end()) return 0;
    if (found->second->onLoad && !found->second->onLoad()) return 0;
    const int handle = r.nextHandle++;
    r.byHandle[handle] = Loaded{key, 1, std::make_shared<Instance>(found->second)};
    r.byKey[key] = handle;
    return handle;
}

bool DllUnload(int handle) {
    std::shared_ptr<Instance> released;  // let go of only after the lock is free
    {
        std::lock_guard lk(loadLock());
        auto& r = registry();
        auto it = r.byHandle.find(handle);
        if (it == r.byHandle.end()) return false;
        if (--it->second.uses > 0) return true;
        released = std::move(it->second.instance);
        r.byKey.erase(it->second.key);
        r.byHandle.erase(it);
    }
    return true;
}

std::int32_t DllCall(int handle, std::string_view function, DllArgs& args) {
    std::shared_ptr<Instance> lib = instanceOf(handle);
    if (!lib) raiseError(EG_ARG, "Nieprawidłowy uchwyt biblioteki"_cp, "DllCall");
    auto fn = lib->lib->exports.find(std::string(function));
    if (fn == lib->lib->exports.end())
        raiseError(EG_NOFUNC, "Brak funkcji w bibliotece: "_cp + std::string(function), "DllCall");
    for (auto& a : args)
        if (auto* s = std::get_if<std::string>(&a)) s->resize(std::min(s->size(), s->find('\0')));
    return fn->second(args);
}

}  // namespace kad
