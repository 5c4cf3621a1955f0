// The process-wide outside settings, copied out under a lock.
#include "outside/sibling/OutsideSettings.h"

#include <mutex>

namespace kad {

namespace {

std::mutex settingsLock;
OutsideSettings& slot() {
    static OutsideSettings s;
    return s;
}

}  // namespace

OutsideSettings OutsideSettings::get() {
    std::lock_guard lk(settingsLock);
    return slot();
}

void OutsideSettings::set(OutsideSettings s) {
    std::lock_guard lk(settingsLock);
    slot() = s;
}

}  // namespace kad
