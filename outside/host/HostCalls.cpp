// The host call log, process-wide and locked.
#include "outside/host/HostCalls.h"

#include <mutex>

#include "platform/text/CaseMap.h"

namespace kad {

namespace {

std::mutex logLock;
std::vector<HostCall>& log() {
    static std::vector<HostCall> l;
    return l;
}

}  // namespace

void HostCalls::record(std::string owner, std::string method, const Args& args) {
    std::lock_guard lk(logLock);
    log().push_back({std::move(owner), std::move(method), args});
}

std::vector<HostCall> HostCalls::all() {
    std::lock_guard lk(logLock);
    return log();
}

std::size_t HostCalls::count(std::string_view owner, std::string_view method) {
    std::lock_guard lk(logLock);
    std::size_t n = 0;
    for (const auto& c : log())
        if (Lower852(c.owner) == Lower852(owner) && Lower852(c.method) == Lower852(method)) ++n;
    return n;
}

void HostCalls::clear() {
    std::lock_guard lk(logLock);
    log().clear();
}

}  // namespace kad
