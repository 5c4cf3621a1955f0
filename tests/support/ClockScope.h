// Installs a clock for one scope and puts the previous one back on every way
// out, a failed ASSERT's early return included, so that no later test of the
// program reads a stopped clock.
#pragma once

#include <memory>
#include <utility>

#include "platform/runtime/Clock.h"

namespace kad::test {

class ClockScope {
public:
    explicit ClockScope(std::shared_ptr<Clock> clock) : previous_(setCurrentClock(std::move(clock))) {}
    ~ClockScope() { setCurrentClock(previous_); }
    ClockScope(const ClockScope&) = delete;
    ClockScope& operator=(const ClockScope&) = delete;

private:
    std::shared_ptr<Clock> previous_;
};

}  // namespace kad::test
