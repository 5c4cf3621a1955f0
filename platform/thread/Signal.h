// Signal: one thread tells others that something happened. A plain signal wakes
// every thread waiting at that moment and, when none waits, is kept for the next
// wait (one, not counted); a latched signal stays given until reset(). A stop
// request of the waiting thread ends its wait, unsignalled.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/runtime/Object.h"

namespace kad {

class Signal : public virtual Object {
    KAD_CLASS(Signal)
public:
    enum Mode { Pulse, Latched };

    Signal() = default;
    explicit Signal(Mode mode) : latched_(mode == Latched) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void signal();
    // True when the signal came; false when the time ran out or the calling
    // thread was asked to stop. Time in hundredths of a second.
    bool wait();
    bool wait(double hundredths);
    // Takes back a latched signal, or the one kept for the next wait.
    void reset();

    bool latched() const { return latched_; }
    // How many threads wait right now (diagnostics and tests).
    int waiters() const;

private:
    template <class Wait>
    bool waitWith(Wait wait);

    mutable std::mutex lock_;
    std::condition_variable_any wake_;
    // Each signal() that finds waiters starts a new generation; a waiter
    // returns when the generation it began in has passed.
    uint64_t generation_ = 0;
    bool pending_ = false;  // given with nobody waiting, or latched and not reset
    int waiters_ = 0;
    const bool latched_ = false;
};

}  // namespace kad
