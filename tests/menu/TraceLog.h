// The diagnostic mode switched on for one test, with its trace log in a
// report folder of the test's own: "Raporty\TraceK.log" below a program
// folder named by KatalogProgramu while this lives. The first trace starts
// the trace window's thread, which waits for the model lock the test holds;
// so the log is closed and that thread joined with the lock given up.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/Diagnostyka.h"
#include "platform/gui/GuiLock.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/WinPath.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace kad::test {

class TraceLog {
public:
    TraceLog() : program_("trace") {
        std::filesystem::create_directories(program_ / "Raporty");
        Publics::set("KatalogProgramu", Value(fromOsPath(program_.path())));
        Publics::set("NazwaProgramu", Value("Kadmoria"));
        stop();
        Diagnostyka::setWlaczona(true);
    }
    ~TraceLog() {
        stop();
        folder_.restore();
        name_.restore();
    }
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    // The texts traced since the last look, in order. A log line is the time
    // stamp and the interval (18 columns), the text padded to column 200, then
    // the call stack. The next trace starts a new log.
    std::vector<std::string> lines() {
        stop();
        const std::filesystem::path file = program_ / "Raporty" / "TraceK.log";
        const std::string log = std::filesystem::exists(file) ? testfiles::readOs(file) : std::string();
        std::filesystem::remove(file);
        Diagnostyka::setWlaczona(true);
        std::vector<std::string> out;
        for (std::size_t from = 0, at = log.find("\r\n"); at != std::string::npos;
             from = at + 2, at = log.find("\r\n", from)) {
            const std::string line = log.substr(from, at - from);
            std::string text = line.size() > 18 ? line.substr(18, 200 - 18) : std::string();
            text.erase(text.find_last_not_of(' ') + 1);
            out.push_back(text);
        }
        return out;
    }

private:
    static void stop() {
        GuiRelease release;
        Diagnostyka::resetForTests();
    }

    // A public as it was before: its value, or not there at all.
    struct Saved {
        explicit Saved(const char* n) : name(n), existed(Publics::exists(n)), value(Publics::get(n)) {}
        void restore() const {
            if (existed) Publics::set(name, value);
            else Publics::release(name);
        }
        const char* name;
        bool existed;
        Value value;
    };

    TempFolder program_;
    Saved folder_{"KatalogProgramu"};
    Saved name_{"NazwaProgramu"};
};

}  // namespace kad::test
