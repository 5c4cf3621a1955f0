// What the browse benchmarks do between two moves, as the event loop would:
// the paints a move posted are run (their time is given apart, never as the
// move's) and the other posted events are dropped.
#pragma once

#include <chrono>
#include <memory>

#include "platform/gui/Events.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/XbpWindow.h"

namespace kad::benchpaint {

// Runs the posted paints of this thread; answers their time in microseconds.
inline double runPostedPaints() {
    const auto start = std::chrono::steady_clock::now();
    const auto queue = ThreadQueue::current();
    while (auto e = queue->pop()) {
        if (e->code != ev::Paint) continue;
        if (auto w = std::dynamic_pointer_cast<XbpWindow>(e->target.lock())) w->handleEvent(e->code, e->mp1, e->mp2);
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace kad::benchpaint
