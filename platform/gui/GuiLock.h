// The one process-wide, recursive lock of the GUI model. Every public operation
// on a part, a queue's owner data or a presentation space takes it; event waits
// give it up entirely (GuiRelease) so that other threads can post and paint
// while this one sleeps in AppEvent.
#pragma once

#include <mutex>

namespace kad {

std::recursive_mutex& guiMutex();
// How often the calling thread holds the model lock right now.
int& guiLockDepth();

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

}  // namespace kad
