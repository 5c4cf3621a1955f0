// The spawning launcher and the process-wide slot that tests swap.
#include "platform/os/Launcher.h"

#include <mutex>

#include "platform/os/Process.h"

namespace kad {

namespace {

class SpawnLauncher final : public Launcher {
public:
    bool start(const std::vector<std::string>& argv) override {
        return !argv.empty() && runOsProcess(argv, false) == 0;
    }
};

std::mutex slotLock;
std::shared_ptr<Launcher>& slot() {
    static std::shared_ptr<Launcher> s = std::make_shared<SpawnLauncher>();
    return s;
}

}  // namespace

Launcher& Launcher::current() {
    std::lock_guard lk(slotLock);
    return *slot();
}

std::shared_ptr<Launcher> Launcher::install(std::shared_ptr<Launcher> launcher) {
    std::lock_guard lk(slotLock);
    auto previous = slot();
    slot() = launcher ? std::move(launcher) : std::make_shared<SpawnLauncher>();
    return previous;
}

}  // namespace kad
