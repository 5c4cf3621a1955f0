// Quorvane: the bridge to the maker's auxiliary library Quorvane.dll and its
// loader QuorvaneService.dll. Used only through its class methods: the state
// (fault flag, the two handles, the FTP server of the last initialisation) is
// one per process. Every operation loads the libraries when needed, calls the
// export of its name and turns the result code into its value or a message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/os/DynLib.h"
#include "platform/runtime/Object.h"

namespace kad {

class Quorvane : public virtual Object {
    KAD_CLASS(Quorvane)
public:
    // Hidden class methods.
    static bool ensureLoaded();
    static bool restart();
    static std::string Trim(std::string_view text);
    static void unhandledResult(std::string_view function, std::int32_t code);

    static void destroy();
    static std::string GetLastException();

    // The library's export, with the handle read and the call made under the
    // bridge's lock, so no unload can come between them.
    static std::int32_t call(std::string_view function, DllArgs& args);
    // The same, with an error raised by the call counted as result 1.
    static std::int32_t guardedCall(std::string_view function, DllArgs& args);

    // The text of a result code, as the failure message shows it.
    static std::string resultText(std::int32_t code);
    // A buffer of n blanks the library may fill with at most n bytes, NUL included.
    static DllBuffer buffer(std::size_t n);

    static void trace(const std::string& line);
};

}  // namespace kad
