// Storage of the GUI model lock, each thread's hold count on it, the entry
// lock the GUI classes register, and the record of failed lock checks.
#include "platform/gui/GuiLock.h"

#include <atomic>
#include <cassert>
#include <cstdio>

#include "platform/runtime/ClassInfo.h"

namespace kad {

// Pairs the mutex with a count per thread, because a std::recursive_mutex cannot be asked who
// holds it. requireGuiLock reads the count and GuiRelease unlocks that many levels, so any code
// that takes the mutex must also adjust the count. Failed checks arrive in violated, which records
// them.
std::recursive_mutex& guiMutex() {
    static std::recursive_mutex m;
    return m;
}

int& guiLockDepth() {
    thread_local int depth = 0;
    return depth;
}

// Does by hand what GuiGuard does, as two separate calls. The function-local static is built on
// first use, so classes may register it during static initialisation.
const EntryLock& guiEntryLock() {
    static const EntryLock lock{[] {
                                    guiMutex().lock();
                                    ++guiLockDepth();
                                },
                                [] {
                                    --guiLockDepth();
                                    guiMutex().unlock();
                                }};
    return lock;
}

namespace guilock {

namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

std::atomic<bool> testChecking{false};
std::atomic<int> failed{0};

std::mutex& placeLock() {
    static std::mutex m;
    return m;
}

std::string& firstPlace() {
    static std::string place;
    return place;
}

}  // namespace

void setChecking(bool on) { testChecking = on; }
// In a debug build setChecking(false) does not switch the checks off.
bool checking() { return kDebugBuild || testChecking; }
int violations() { return failed; }

std::string firstViolation() {
    std::lock_guard g(placeLock());
    return firstPlace();
}

void resetViolations() {
    std::lock_guard g(placeLock());
    failed = 0;
    firstPlace().clear();
}

void violated(const std::source_location& where) {
    const std::string place =
        std::string(where.function_name()) + " (" + where.file_name() + ":" + std::to_string(where.line()) + ")";
    {
        std::lock_guard g(placeLock());
        // Only the first failure since a reset stores its place; later ones just raise the count.
        if (failed++ == 0) firstPlace() = place;
    }
    // Under test the program goes on, so that the test can read the count afterwards.
    if (testChecking) return;
    std::fprintf(stderr, "GUI model used without its lock: %s\n", place.c_str());
    assert(!"GUI model used without its lock");
}

}  // namespace guilock

}  // namespace kad
