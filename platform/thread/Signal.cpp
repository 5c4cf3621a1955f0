// Signal: a mutex and condition variable with a generation counter for the
// threads waiting now and a pending flag for the next wait.
#include "platform/thread/Signal.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ThreadState.h"

namespace kad {

void Signal::signal() {
    std::lock_guard guard(lock_);
    if (latched_ || waiters_ == 0) pending_ = true;
    if (waiters_ == 0) return;
    ++generation_;
    wake_.notify_all();
}

template <class Wait>
bool Signal::waitWith(Wait wait) {
    std::unique_lock lock(lock_);
    if (pending_) {
        if (!latched_) pending_ = false;
        return true;
    }
    const uint64_t started = generation_;
    ++waiters_;
    // pending_ can turn true during the wait only for a latched signal: a pulse
    // given while someone waits moves the generation instead.
    const bool given = wait(lock, [&] { return generation_ != started || pending_; });
    --waiters_;
    return given;
}

bool Signal::wait() {
    return waitWith([this](auto& lock, auto pred) { return waitUntilStopped(wake_, lock, pred); });
}

bool Signal::wait(double hundredths) {
    return waitWith([&](auto& lock, auto pred) { return waitUntilStopped(wake_, lock, hundredths, pred); });
}

void Signal::reset() {
    std::lock_guard guard(lock_);
    pending_ = false;
}

int Signal::waiters() const {
    std::lock_guard guard(lock_);
    return waiters_;
}

KAD_REGISTER(Signal, "Signal") {
    c.method("signal", &Signal::signal)
        .method("wait", [](Signal& s, Args& a) { return arg(a, 0).isNil() ? s.wait() : s.wait(fromValue<double>(arg(a, 0))); })
        .method("reset", &Signal::reset);
}

}  // namespace kad
