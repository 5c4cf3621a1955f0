// This computer's network name (SocketGetHostName, and the sibling library's
// NetName): gethostname unless a test or the host set a name in its place.
#pragma once

#include <optional>
#include <string>

namespace kad {

class HostName {
public:
    // "" when the name cannot be read.
    static std::string get();
    // A fixed name for tests; nullopt goes back to gethostname.
    static void set(std::optional<std::string> name);
};

}  // namespace kad
