// The event queue of one GUI thread: urgent events ahead of normal ones, FIFO
// within each, a fixed capacity, the snapshot of the last fetched event that
// other threads may read, and the thread's one timer. Queues are found by
// thread number; a thread's queue closes when the thread ends, and posting to
// parts of that thread then fails.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/gui/Event.h"

namespace kad {

class ThreadQueue {
public:
    static constexpr std::size_t kCapacity = 10000;

    explicit ThreadQueue(int threadId) : threadId_(threadId) {}

    // The calling thread's queue, made on first use.
    static std::shared_ptr<ThreadQueue> current();
    // The live queue of a thread, or null.
    static std::shared_ptr<ThreadQueue> of(int threadId);
    static std::vector<std::shared_ptr<ThreadQueue>> all();

    int threadId() const { return threadId_; }

    // False when the queue is full or closed.
    bool post(Event e, bool urgent);
    std::optional<Event> pop();
    std::optional<Event> peek() const;
    bool empty() const;
    // Drops every pending event whose target is `target` (or is gone).
    void purge(const Object* target);
    void clear();
    void close();

    // Waits, with no model lock held, until an event is queued, the time is up
    // (hundredths; <= 0 means no limit) or the thread is asked to stop.
    void waitForEvent(double hundredths);

    void recordFetched(const AppEventResult& r);
    AppEventResult lastFetched() const;

    // The thread's timer: every intervalMs the block runs; 0 stops it.
    void setTimer(int64_t intervalMs, Value block, int64_t nowMs);
    std::optional<int64_t> timerDue() const;
    // The block, when the timer is due at nowMs; the next due time moves on.
    std::optional<Value> takeDueTimer(int64_t nowMs);

private:
    const int threadId_;
    mutable std::mutex lock_;
    std::condition_variable_any arrived_;
    std::deque<Event> urgent_;
    std::deque<Event> normal_;
    bool closed_ = false;

    int64_t lastCode_ = 0;
    Value lastMp1_;
    Value lastMp2_;
    std::weak_ptr<Object> lastTarget_;

    int64_t timerInterval_ = 0;
    int64_t timerDue_ = 0;
    Value timerBlock_;
};

}  // namespace kad
