// The one way the outside layer starts other programs: an argument vector in OS
// form, handed to the runtime's posix_spawn launcher without a shell and without
// waiting. Tests put a RecordingLauncher in its place to see what would start.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kad {

class Launcher {
public:
    virtual ~Launcher() = default;
    // argv[0] is an absolute OS path; true once the program has started.
    virtual bool start(const std::vector<std::string>& argv) = 0;

    // The launcher in force: the spawning one unless a test installed another.
    static Launcher& current();
    // Installs a launcher (null restores the spawning one); gives back the previous.
    static std::shared_ptr<Launcher> install(std::shared_ptr<Launcher> launcher);
};

}  // namespace kad
