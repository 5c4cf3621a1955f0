// The one process-wide, recursive lock of the GUI model. It is taken where
// control enters the model: a send or member access by name to a GUI object
// (through the classes' entry lock), event dispatch and the event loop, posts
// from other threads, the GUI's by-name functions, snapshots, and host code
// that works on parts from C++ (GuiGuard). Operations inside the model only
// check that it is held (requireGuiLock). Event waits give it up entirely
// (GuiRelease) so that other threads can post and paint while this one sleeps
// in AppEvent.
#pragma once

#include <mutex>
#include <source_location>
#include <string>

namespace kad {

struct EntryLock;

std::recursive_mutex& guiMutex();
// How often the calling thread holds the model lock right now.
int& guiLockDepth();
// The entry lock the GUI classes register: every by-name entry into one holds the model lock.
const EntryLock& guiEntryLock();

class GuiGuard {
public:
    GuiGuard() {
        guiMutex().lock();
        ++guiLockDepth();
    }
    ~GuiGuard() {
        --guiLockDepth();
        guiMutex().unlock();
    }
    GuiGuard(const GuiGuard&) = delete;
    GuiGuard& operator=(const GuiGuard&) = delete;
};

// Releases every level the calling thread holds and takes them back at the end.
class GuiRelease {
public:
    GuiRelease() : held_(guiLockDepth()) {
        guiLockDepth() = 0;
        for (int i = 0; i < held_; ++i) guiMutex().unlock();
    }
    ~GuiRelease() {
        for (int i = 0; i < held_; ++i) guiMutex().lock();
        guiLockDepth() = held_;
    }
    GuiRelease(const GuiRelease&) = delete;
    GuiRelease& operator=(const GuiRelease&) = delete;

private:
    int held_;
};

// The check every operation on the model makes: the calling thread holds the
// lock. It is on in debug builds, where a failure stops the program, and while
// a test turns it on, where failures are counted with the first place named.
namespace guilock {
void setChecking(bool on);
bool checking();
int violations();
// "function (file:line)" of the first failed check since the last reset.
std::string firstViolation();
void resetViolations();
void violated(const std::source_location& where);
}  // namespace guilock

// Whether the check is on is asked first: off, as in a release build, it
// costs no look at the thread's hold count, and a grid's move makes
// thousands of checks.
inline void requireGuiLock(const std::source_location& where = std::source_location::current()) {
    if (guilock::checking() && guiLockDepth() == 0) guilock::violated(where);
}

}  // namespace kad
