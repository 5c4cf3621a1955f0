// Recording launcher: the argument vectors a run would have started.
#include "platform/os/RecordingLauncher.h"

namespace kad {

bool RecordingLauncher::start(const std::vector<std::string>& argv) {
    std::lock_guard lk(lock_);
    started_.push_back(argv);
    return answer_;
}

std::vector<std::vector<std::string>> RecordingLauncher::started() const {
    std::lock_guard lk(lock_);
    return started_;
}

}  // namespace kad
