// Task-bar states in one map under a lock: the wait and progress windows change
// them from threads of their own.
#include "outside/auxlib/TaskbarState.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace kad {

namespace {

struct States {
    std::mutex lock;
    std::map<std::int64_t, TaskbarButton> buttons;
};

States& states() {
    static States s;
    return s;
}

// Creates a zeroed entry for a handle not seen before. f runs while the lock is held, so it must
// not call back into TaskbarState.
template <class F>
void change(std::int64_t hwnd, F f) {
    auto& s = states();
    std::lock_guard lk(s.lock);
    f(s.buttons[hwnd]);
}

}  // namespace

void TaskbarState::startProgress(std::int64_t hwnd) {
    change(hwnd, [](TaskbarButton& b) {
        // Only the first user resets the share; a second bar starting at 40 per cent leaves 40
        // standing.
        if (b.progressUsers++ == 0) b.percent = 0;
    });
}

void TaskbarState::notifyProgress(std::int64_t hwnd, int percent) {
    change(hwnd, [percent](TaskbarButton& b) { b.percent = std::clamp(percent, 0, 100); });
}

void TaskbarState::stopProgress(std::int64_t hwnd) {
    // The floor at zero keeps a surplus stop from cancelling the next start: from -1, that start
    // would only reach 0.
    change(hwnd, [](TaskbarButton& b) { b.progressUsers = std::max(0, b.progressUsers - 1); });
}

void TaskbarState::startError(std::int64_t hwnd) {
    change(hwnd, [](TaskbarButton& b) { ++b.errorUsers; });
}

void TaskbarState::stopError(std::int64_t hwnd) {
    change(hwnd, [](TaskbarButton& b) { b.errorUsers = std::max(0, b.errorUsers - 1); });
}

TaskbarButton TaskbarState::of(std::int64_t hwnd) {
    auto& s = states();
    std::lock_guard lk(s.lock);
    // Looks up with find, since operator[] would add an entry for each handle merely asked about.
    auto it = s.buttons.find(hwnd);
    return it == s.buttons.end() ? TaskbarButton{} : it->second;
}

void TaskbarState::reset() {
    auto& s = states();
    std::lock_guard lk(s.lock);
    s.buttons.clear();
}

}  // namespace kad
