// Per-thread number, stop source, the interruptible Sleep and the thread-end hooks.
#include "platform/runtime/ThreadState.h"

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/runtime/CallStack.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"

namespace kad {

namespace {

std::atomic<int> nextThreadId{1};

struct ThreadState {
    int id = 0;
    std::stop_source stop{std::nostopstate};
    // Sleep waits here; only stop requests ever notify it.
    std::mutex sleepLock;
    std::condition_variable_any sleepWake;
};

ThreadState& state() {
    thread_local ThreadState s;
    if (s.id == 0) s.id = nextThreadId.fetch_add(1);
    if (!s.stop.stop_possible()) s.stop = std::stop_source();
    return s;
}

// Per-thread objects are destroyed in the reverse order of their making, so
// the hooks' holder makes the runtime's own per-thread state first.
struct EndHooks {
    EndHooks() {
        (void)callFrames();
        (void)findPrivate("");
        (void)state();
    }
    ~EndHooks() {
        while (!hooks.empty()) {
            std::function<void()> fn = std::move(hooks.back());
            hooks.pop_back();
            fn();
        }
    }
    std::vector<std::function<void()>> hooks;
};

// The thread that loads the library numbers itself first, so it is thread 1
// whichever thread happens to ask first later.
[[maybe_unused]] const int loaderThreadId = ThreadID();

}  // namespace

int ThreadID() { return state().id; }

std::stop_token currentStopToken() { return state().stop.get_token(); }

bool stopRequested() { return state().stop.stop_requested(); }

void requestStop() { state().stop.request_stop(); }

void bindStopSource(std::stop_source source) {
    if (!source.stop_possible()) return;
    state().stop = std::move(source);
}

void atThreadEnd(std::function<void()> fn) {
    thread_local EndHooks ends;
    ends.hooks.push_back(std::move(fn));
}

void waitRealTime(double hundredths) {
    if (!(hundredths > 0)) {
        std::this_thread::yield();
        return;
    }
    ThreadState& s = state();
    std::unique_lock lock(s.sleepLock);
    waitUntilStopped(s.sleepWake, lock, hundredths, [] { return false; });
}

void Sleep(double hundredths) {
    // The clock is held for the whole sleep: a test may install another one
    // meanwhile, and the one it replaces must outlive this advance.
    if (const auto fake = std::dynamic_pointer_cast<FakeClock>(currentClock())) {
        if (hundredths > 0) fake->advance(static_cast<int64_t>(std::llround(hundredths)));
        std::this_thread::yield();
        return;
    }
    waitRealTime(hundredths);
}

KAD_FUNCTION(ThreadID) { return ThreadID(); }
KAD_FUNCTION(Sleep) {
    Sleep(fromValue<double>(arg(a, 0)));
    return {};
}

}  // namespace kad
