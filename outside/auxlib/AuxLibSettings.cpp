// One process-wide copy under a lock: the libraries read it from any thread.
#include "outside/auxlib/AuxLibSettings.h"

#include <mutex>

namespace kad {

namespace {

std::mutex& lock() {
    static std::mutex m;
    return m;
}

AuxLibSettings& current() {
    static AuxLibSettings s;
    return s;
}

}  // namespace

AuxLibSettings AuxLibSettings::get() {
    std::lock_guard lk(lock());
    return current();
}

void AuxLibSettings::set(AuxLibSettings s) {
    std::lock_guard lk(lock());
    current() = s;
}

}  // namespace kad
