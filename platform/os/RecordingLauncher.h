// A launcher that starts nothing and remembers every argument vector it was
// given, answering as told; installed by tests and by the default host.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/os/Launcher.h"

namespace kad {

class RecordingLauncher final : public Launcher {
public:
    explicit RecordingLauncher(bool answer = true) : answer_(answer) {}

    bool start(const std::vector<std::string>& argv) override;
    std::vector<std::vector<std::string>> started() const;

private:
    mutable std::mutex lock_;
    bool answer_;
    std::vector<std::vector<std::string>> started_;
};

}  // namespace kad
