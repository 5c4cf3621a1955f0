// The library registry. One lock serialises loading and unloading (the
// libraries' own load and unload hooks and dlopen/dlclose included); calls run
// outside it, each holding the library alive, so an unload never pulls a
// library from under a running call.
#include "platform/os/DynLib.h"

#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/runtime/Error.h"
#include "platform/os/Files.h"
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

// A loaded library, a stand-in or a dlopen handle; its unload hook (or
// dlclose) runs when the last holder lets go.
struct Instance {
    std::shared_ptr<const DllStandIn> lib;
    void* dl = nullptr;

    explicit Instance(std::shared_ptr<const DllStandIn> l) : lib(std::move(l)) {}
    explicit Instance(void* handle) : dl(handle) {}
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    ~Instance() {
        if (dl) {
            std::lock_guard lk(loadLock());
            dlclose(dl);
            return;
        }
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
        if (ec || !(isInside(p, programFolder()) || isInside(p, packageFolder()))) return {};
        return p.string();
    } catch (const PathError&) {
        return {};
    }
}

// A real library file; null when it is not a regular file or does not load.
void* openShared(const std::string& osPath) {
    std::error_code ec;
    if (!fs::is_regular_file(osPath, ec)) return nullptr;
    return dlopen(osPath.c_str(), RTLD_NOW | RTLD_LOCAL);
}

// A C function is not told a buffer's size, so a caller who allots less than
// the function writes would be overrun: every buffer gets at least this much
// memory (the largest fixed size the outside libraries write), and only its
// capacity - 1 bytes come back.
constexpr std::size_t kNativeBufferFloor = 4096;

// The C form of each argument, kept alive for the call. A buffer's memory is
// NUL-filled behind its text.
struct NativeArgs {
    std::vector<std::vector<char>> memory;
    std::vector<std::uintptr_t> words;  // pointer or int32 bits, in order
    std::vector<bool> isInt;
};

NativeArgs nativeArgs(DllArgs& args) {
    NativeArgs n;
    n.memory.reserve(args.size());
    for (auto& a : args) {
        if (auto* i = std::get_if<std::int32_t>(&a)) {
            n.words.push_back(static_cast<std::uint32_t>(*i));
            n.isInt.push_back(true);
            continue;
        }
        n.isInt.push_back(false);
        if (auto* s = std::get_if<std::string>(&a)) {
            n.memory.emplace_back(s->begin(), s->end());
            n.memory.back().push_back('\0');
        } else if (auto* b = std::get_if<DllBuffer*>(&a)) {
            auto& m = n.memory.emplace_back(std::max((*b)->capacity(), kNativeBufferFloor), '\0');
            std::copy((*b)->text().begin(), (*b)->text().end(), m.begin());
        } else {
            n.words.push_back(reinterpret_cast<std::uintptr_t>(std::get<std::int32_t*>(a)));
            continue;
        }
        n.words.push_back(reinterpret_cast<std::uintptr_t>(n.memory.back().data()));
    }
    return n;
}

// Calls fn with the exact C parameter types, chosen per argument at run time:
// int32_t or a pointer. Every signature of up to kMaxDllCallArgs arguments is
// instantiated, so no call goes through a mismatched function type.
template <class... P>
std::int32_t callTyped(void* fn, const NativeArgs& n, P... done) {
    constexpr std::size_t i = sizeof...(P);
    if constexpr (i < kMaxDllCallArgs) {
        if (i < n.words.size()) {
            if (n.isInt[i]) return callTyped(fn, n, done..., static_cast<std::int32_t>(n.words[i]));
            return callTyped(fn, n, done..., reinterpret_cast<void*>(n.words[i]));
        }
    }
    return reinterpret_cast<std::int32_t (*)(P...)>(fn)(done...);
}

std::int32_t callShared(void* dl, std::string_view function, DllArgs& args) {
    if (args.size() > kMaxDllCallArgs) raiseError(EG_ARG, "Za dużo argumentów funkcji biblioteki"_cp, "DllCall");
    void* fn = dlsym(dl, std::string(function).c_str());
    if (!fn) raiseError(EG_NOFUNC, "Brak funkcji w bibliotece: "_cp + std::string(function), "DllCall");
    NativeArgs n = nativeArgs(args);
    const std::int32_t rc = callTyped(fn, n);
    std::size_t m = 0;
    for (auto& a : args) {
        if (std::holds_alternative<std::int32_t>(a) || std::holds_alternative<std::int32_t*>(a)) continue;
        auto& mem = n.memory[m++];
        if (auto* b = std::get_if<DllBuffer*>(&a)) (*b)->assign(std::string_view(mem.data(), mem.size()));
    }
    return rc;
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

void unregisterDllStandIn(std::string_view fileName) {
    std::lock_guard lk(loadLock());
    auto& s = registry().standIns;
    if (auto it = s.find(std::string(fileName)); it != s.end()) s.erase(it);
}

const fs::path& programFolder() {
    static const fs::path folder = [] {
        std::error_code ec;
        fs::path exe = fs::canonical("/proc/self/exe", ec);
        return ec ? fs::path() : exe.parent_path();
    }();
    return folder;
}

const fs::path& packageFolder() {
    static const char anchor = 0;  // any object of this library names its file
    static const fs::path folder = []() -> fs::path {
        Dl_info info{};
        if (!dladdr(&anchor, &info) || !info.dli_fname) return {};
        const fs::path library(info.dli_fname);
        if (!library.is_absolute()) return {};  // found through a relative search path: nothing loads from there
        std::error_code ec;
        fs::path folder = fs::weakly_canonical(library.parent_path() / "kadmoria", ec);
        return ec ? fs::path() : folder;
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
    std::shared_ptr<Instance> instance;
    if (auto found = r.standIns.find(fromOsName(fs::path(key).filename())); found != r.standIns.end()) {
        if (found->second->onLoad && !found->second->onLoad()) return 0;
        instance = std::make_shared<Instance>(found->second);
    } else if (void* dl = openShared(key)) {
        instance = std::make_shared<Instance>(dl);
    } else {
        return 0;
    }
    const int handle = r.nextHandle++;
    r.byHandle[handle] = Loaded{key, 1, std::move(instance)};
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
    for (auto& a : args)
        if (auto* s = std::get_if<std::string>(&a)) s->resize(std::min(s->size(), s->find('\0')));
    if (lib->dl) return callShared(lib->dl, function, args);
    auto fn = lib->lib->exports.find(std::string(function));
    if (fn == lib->lib->exports.end())
        raiseError(EG_NOFUNC, "Brak funkcji w bibliotece: "_cp + std::string(function), "DllCall");
    return fn->second(args);
}

}  // namespace kad
