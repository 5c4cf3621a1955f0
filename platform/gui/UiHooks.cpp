// The one installed set of hooks and the thread that installed it.
#include "platform/gui/UiHooks.h"

#include <mutex>

#include "platform/runtime/ThreadState.h"

namespace kad {

namespace {

// One lock covers both fields, so a reader never pairs one installation's hooks with another's
// thread.
struct Installed {
    std::mutex lock;
    std::shared_ptr<UiHooks> hooks;
    int thread = 0;
};

Installed& slot() {
    static Installed s;
    return s;
}

}  // namespace

void UiHooks::install(std::shared_ptr<UiHooks> hooks) {
    Installed& s = slot();
    std::lock_guard g(s.lock);
    s.hooks = std::move(hooks);
    s.thread = ThreadID();
}

// The shared pointer keeps the hooks alive for the caller even if another install replaces them
// during use. After a null install it answers null too.
std::shared_ptr<UiHooks> UiHooks::forThisThread() {
    Installed& s = slot();
    std::lock_guard g(s.lock);
    return s.thread == ThreadID() ? s.hooks : nullptr;
}

std::shared_ptr<UiHooks> UiHooks::installed() {
    Installed& s = slot();
    std::lock_guard g(s.lock);
    return s.hooks;
}

}  // namespace kad
