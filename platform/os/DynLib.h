// Libraries loaded by path (DllLoad, DllCall, DllUnload). A library is an
// in-process stand-in registered here under its file name or, when none is
// registered, a real shared library file (dlopen); loading checks the path as
// the original would find the file: absolute, and inside the program folder,
// which comes from the executable's own location and never from the current
// folder, or inside the package folder an installed library keeps its
// auxiliary libraries in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kad {

// A text passed by reference: the caller states the buffer's capacity (its
// terminating NUL included), and whatever the library writes is cut to
// capacity - 1 bytes, so no output can run past what the caller allotted.
class DllBuffer {
public:
    explicit DllBuffer(std::size_t capacity, std::string_view initial = {}) : capacity_(capacity) {
        assign(initial);
    }
    std::size_t capacity() const { return capacity_; }
    const std::string& text() const { return text_; }
    void assign(std::string_view out) { text_.assign(out.substr(0, capacity_ ? capacity_ - 1 : 0)); }

private:
    std::size_t capacity_;
    std::string text_;
};

// An argument: a 32-bit integer, a NUL-terminated text (cut at its first NUL
// before the call), a text buffer or a 32-bit integer by reference, both
// borrowed for the duration of the call.
using DllArg = std::variant<std::int32_t, std::string, DllBuffer*, std::int32_t*>;
using DllArgs = std::vector<DllArg>;
using DllFunction = std::function<std::int32_t(DllArgs&)>;

struct DllStandIn {
    std::map<std::string, DllFunction> exports;  // names match exactly, as exports do
    std::function<bool()> onLoad;                // false: the load fails
    std::function<void()> onUnload;              // after the last unload and the last call
};
// The hooks run under the registry's lock: they must not load or unload.

// Registers the stand-in for a library file name ("Quorvane.dll"); names
// match without regard to case. A later registration replaces the earlier
// one for loads that follow.
void registerDllStandIn(std::string fileName, DllStandIn library);
// Later loads of that file name find the real file again (tests).
void unregisterDllStandIn(std::string_view fileName);

// The folder of the running executable (resolved through /proc/self/exe).
const std::filesystem::path& programFolder();
// "kadmoria" beside this library's own file (<libdir>/kadmoria), where an
// installed library keeps the auxiliary libraries and the program folder's
// resources: a host whose executable lies elsewhere names it as its program
// folder (KatalogProgramu). Found from where the library was loaded; empty
// when that is not an absolute path.
const std::filesystem::path& packageFolder();

// A handle (> 0), or 0 when the path is not absolute, lies outside both the
// program folder and the package folder, names neither a registered stand-in nor a shared library file that
// loads, or the library refused to load. Loading one library again gives the
// same handle and counts one more use.
int DllLoad(std::string_view path1250);
// Drops one use; the library is released after the last one, once every call
// into it has returned. False for an unknown handle.
bool DllUnload(int handle);
// Calls an exported function. An unknown handle or function raises the
// runtime's error. A real library's function is called as
// int32_t f(args...) with each argument as its C type (int32_t, const char*,
// char* to a buffer of at least its capacity and never less than 4096 bytes,
// int32_t*); at most
// kMaxDllCallArgs arguments. A buffer comes back cut to capacity - 1 bytes
// whatever the function did to its last byte.
constexpr std::size_t kMaxDllCallArgs = 6;
std::int32_t DllCall(int handle, std::string_view function, DllArgs& args);

}  // namespace kad
