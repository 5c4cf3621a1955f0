// The factory registry behind CreateObject, and its by-name function.
#include "platform/os/ComObjects.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/runtime/Block.h"
#include "platform/runtime/Functions.h"
#include "platform/text/CaseMap.h"

namespace kad {

namespace {

// Keeps a process-wide map from lower-cased ProgID to factory, which CreateObject consults. The
// methods reach the map only while holding factoriesLock, and all of them fold the name the same
// way, so a lookup finds what a registration stored.
std::mutex factoriesLock;
std::map<std::string, ComObjects::Factory>& factories() {
    static std::map<std::string, ComObjects::Factory> f;
    return f;
}

}  // namespace

void ComObjects::registerFactory(std::string_view progId, Factory factory) {
    std::lock_guard lk(factoriesLock);
    factories()[Lower852(progId)] = std::move(factory);
}

void ComObjects::unregisterFactory(std::string_view progId) {
    std::lock_guard lk(factoriesLock);
    factories().erase(Lower852(progId));
}

void ComObjects::clear() {
    std::lock_guard lk(factoriesLock);
    factories().clear();
}

Value ComObjects::CreateObject(std::string_view progId) {
    Factory f;
    {
        std::lock_guard lk(factoriesLock);
        auto it = factories().find(Lower852(progId));
        if (it == factories().end()) return {};
        // Copied so that the factory runs after the lock is released: it may then use this
        // registry itself without deadlock, and a concurrent unregister cannot destroy it
        // mid-call.
        f = it->second;
    }
    ObjectRef o = f ? f() : nullptr;
    return o ? Value(std::move(o)) : Value();
}

KAD_FUNCTION(CreateObject) { return ComObjects::CreateObject(arg(a, 0).toText()); }

}  // namespace kad
