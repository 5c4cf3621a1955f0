// ExtendedThread: the countdown of a browse's type-to-search window. One run
// counts one period of nTimeout seconds in tenths, and one more for every
// request (cargo) made while a period runs; terminate ends the run within a
// tenth. The browse's GUI thread writes the two flags and the countdown reads
// them, so both are atomics; nothing else is shared.
#pragma once

#include <atomic>

#include "platform/thread/Thread.h"

namespace kad {

class ExtendedThread : public Thread {
    KAD_CLASS(ExtendedThread)
public:
    ExtendedThread() = default;
    ~ExtendedThread() override;

    // (nTimeout = 15 seconds)
    Value init(const Value& timeout = {});
    // A new run starts with no stop request pending, so one made just after
    // the start is never undone by the run's first step.
    bool start();
    // Asks the run to stop and waits for its end; from the run itself it only asks.
    Value terminate();
    void execute() override;

    double nTimeout = 15;
    // A request for one more period.
    std::atomic<bool> cargo{false};
    std::atomic<bool> terminated{};
};

}  // namespace kad
