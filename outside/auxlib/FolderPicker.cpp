// The installed answerer, shared by every thread.
#include "outside/auxlib/FolderPicker.h"

#include <mutex>

namespace kad {

namespace {

std::mutex& lock() {
    static std::mutex m;
    return m;
}

FolderPicker::Answerer& answerer() {
    static FolderPicker::Answerer a;
    return a;
}

}  // namespace

void FolderPicker::install(Answerer a) {
    std::lock_guard lk(lock());
    answerer() = std::move(a);
}

std::optional<AnsiPath> FolderPicker::choose(std::int64_t hwnd) {
    // Copied under the lock but called after its release: an answerer may wait long for a person,
    // or call install itself, which would deadlock on this non-recursive mutex.
    Answerer a;
    {
        std::lock_guard lk(lock());
        a = answerer();
    }
    if (!a) return std::nullopt;
    return a(hwnd);
}

}  // namespace kad
