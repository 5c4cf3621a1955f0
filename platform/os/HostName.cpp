// The host name and its by-name function.
#include "platform/os/HostName.h"

#include <unistd.h>

#include <climits>
#include <mutex>

#include "platform/runtime/Block.h"
#include "platform/runtime/Functions.h"

namespace kad {

namespace {

std::mutex nameLock;
std::optional<std::string>& fixedName() {
    static std::optional<std::string> n;
    return n;
}

}  // namespace

std::string HostName::get() {
    {
        std::lock_guard lk(nameLock);
        if (fixedName()) return *fixedName();
    }
    char buf[HOST_NAME_MAX + 1] = {};
    if (gethostname(buf, sizeof buf - 1) != 0) return {};
    return buf;
}

void HostName::set(std::optional<std::string> name) {
    std::lock_guard lk(nameLock);
    fixedName() = std::move(name);
}

KAD_FUNCTION(SocketGetHostName) { return Value(HostName::get()); }

}  // namespace kad
