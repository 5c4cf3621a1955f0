// The process-wide network settings, copied out under a lock.
#include "platform/net/NetSettings.h"

#include <mutex>

namespace kad {

namespace {

std::mutex settingsLock;
NetSettings& slot() {
    static NetSettings s;
    return s;
}

}  // namespace

NetSettings NetSettings::get() {
    std::lock_guard lk(settingsLock);
    return slot();
}

void NetSettings::set(NetSettings s) {
    std::lock_guard lk(settingsLock);
    slot() = std::move(s);
}

}  // namespace kad
