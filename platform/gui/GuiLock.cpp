// Storage of the GUI model lock and of each thread's hold count on it.
#include "platform/gui/GuiLock.h"

namespace kad {

std::recursive_mutex& guiMutex() {
    static std::recursive_mutex m;
    return m;
}

int& guiLockDepth() {
    thread_local int depth = 0;
    return depth;
}

}  // namespace kad
