// The class-id registry behind XbpActiveXControl.
#include "platform/gui/ActiveXRegistry.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace kad {

namespace {

struct Registry {
    std::mutex lock;
    std::map<std::string, ActiveXRegistry::Factory> factories;
};

Registry& registry() {
    static Registry r;
    return r;
}

std::string keyOf(std::string id) {
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return id;
}

}  // namespace

void ActiveXRegistry::add(const std::string& clsid, Factory factory) {
    std::lock_guard g(registry().lock);
    registry().factories[keyOf(clsid)] = std::move(factory);
}

void ActiveXRegistry::remove(const std::string& clsid) {
    std::lock_guard g(registry().lock);
    registry().factories.erase(keyOf(clsid));
}

std::shared_ptr<ActiveXControl> ActiveXRegistry::make(const std::string& clsid) {
    Factory f;
    {
        std::lock_guard g(registry().lock);
        auto it = registry().factories.find(keyOf(clsid));
        if (it == registry().factories.end()) return nullptr;
        f = it->second;
    }
    return f ? f() : nullptr;
}

void ActiveXRegistry::clear() {
    std::lock_guard g(registry().lock);
    registry().factories.clear();
}

}  // namespace kad
