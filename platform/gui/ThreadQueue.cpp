// Per-thread queues and their registry. Lock order: registry, then a queue; the
// model lock may be held around either, never taken inside them.
#include "platform/gui/ThreadQueue.h"

#include <algorithm>
#include <map>

#include "platform/gui/Events.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/ThreadState.h"

namespace kad {

namespace {

std::mutex& registryLock() {
    static std::mutex m;
    return m;
}

// Allocated once and never freed, so a thread that ends late in the program's shutdown still finds
// a live map. Use it only with registryLock held.
std::map<int, std::shared_ptr<ThreadQueue>>& registry() {
    static auto* r = new std::map<int, std::shared_ptr<ThreadQueue>>();
    return *r;
}

// Lives as long as its thread; its end closes and unregisters the queue.
struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    ~QueueHolder() {
        if (!queue) return;
        // Closing comes first, so another thread that still holds this queue gets false from post
        // instead of filling a queue nobody reads. close() has let go of the queue's lock before
        // the registry lock is taken, which keeps the lock order.
        queue->close();
        std::lock_guard g(registryLock());
        auto it = registry().find(queue->threadId());
        // The entry goes only if it is still this queue; another queue registered under the same
        // number stays.
        if (it != registry().end() && it->second == queue) registry().erase(it);
    }
};

}  // namespace

std::shared_ptr<ThreadQueue> ThreadQueue::current() {
    // The holder is per thread, so after the first call the queue is found without the registry
    // lock.
    thread_local QueueHolder holder;
    if (holder.queue) return holder.queue;
    holder.queue = std::make_shared<ThreadQueue>(ThreadID());
    std::lock_guard g(registryLock());
    registry()[holder.queue->threadId()] = holder.queue;
    return holder.queue;
}

// The shared pointer keeps the queue object valid even if its thread ends meanwhile; post then
// answers false.
std::shared_ptr<ThreadQueue> ThreadQueue::of(int threadId) {
    std::lock_guard g(registryLock());
    auto it = registry().find(threadId);
    return it == registry().end() ? nullptr : it->second;
}

// A copy, so callers can walk the queues without holding the registry lock.
std::vector<std::shared_ptr<ThreadQueue>> ThreadQueue::all() {
    std::lock_guard g(registryLock());
    std::vector<std::shared_ptr<ThreadQueue>> out;
    for (auto& [id, q] : registry()) out.push_back(q);
    return out;
}

bool ThreadQueue::post(Event e, bool urgent) {
    {
        std::lock_guard g(lock_);
        // The capacity covers both lists together: 9,990 normal and 10 urgent events fill the
        // queue, and then even an urgent one is turned away.
        if (closed_ || urgent_.size() + normal_.size() >= kCapacity) return false;
        (urgent ? urgent_ : normal_).push_back(std::move(e));
    }
    // Notified after the lock is released, so a woken thread does not at once block on it.
    arrived_.notify_all();
    return true;
}

std::optional<Event> ThreadQueue::pop() {
    std::lock_guard g(lock_);
    auto& from = urgent_.empty() ? normal_ : urgent_;
    if (from.empty()) return std::nullopt;
    Event e = std::move(from.front());
    from.pop_front();
    return e;
}

// Hands out a copy and leaves the event queued. An urgent event posted in between can make the
// next pop return a different one.
std::optional<Event> ThreadQueue::peek() const {
    std::lock_guard g(lock_);
    if (!urgent_.empty()) return urgent_.front();
    if (!normal_.empty()) return normal_.front();
    return std::nullopt;
}

bool ThreadQueue::empty() const {
    std::lock_guard g(lock_);
    return urgent_.empty() && normal_.empty();
}

void ThreadQueue::purge(const Object* target) {
    std::lock_guard g(lock_);
    auto doomed = [target](const Event& e) {
        auto t = e.target.lock();
        return !t || t.get() == target;
    };
    std::erase_if(urgent_, doomed);
    std::erase_if(normal_, doomed);
}

void ThreadQueue::clear() {
    // Declared before the guard and so destroyed after it: if one of these is the last reference
    // to a window, its destructor runs with the queue's lock already free.
    std::vector<std::shared_ptr<Object>> unpainted;
    std::lock_guard g(lock_);
    for (const auto* q : {&urgent_, &normal_})
        for (const Event& e : *q)
            if (e.code == ev::Paint)
                if (auto t = e.target.lock()) unpainted.push_back(std::move(t));
    // A window whose posted paint is dropped posts the next one itself.
    for (const auto& t : unpainted)
        if (auto w = std::dynamic_pointer_cast<XbpWindow>(t)) w->paintDropped();
    urgent_.clear();
    normal_.clear();
    timerInterval_ = 0;
    timerBlock_ = Value();
    lastCode_ = 0;
    lastMp1_ = lastMp2_ = Value();
    lastTarget_.reset();
}

// Closing is final, as nothing sets closed_ back. The record of the last fetched event stays
// readable.
void ThreadQueue::close() {
    std::lock_guard g(lock_);
    closed_ = true;
    urgent_.clear();
    normal_.clear();
    timerBlock_ = Value();
}

void ThreadQueue::waitForEvent(double hundredths) {
    std::unique_lock g(lock_);
    // Tested before sleeping and after each wake-up, so an event posted before the wait is not
    // missed. Returning does not promise an event, because the time may be up or a stop requested.
    auto ready = [this] { return !urgent_.empty() || !normal_.empty(); };
    if (hundredths > 0)
        waitUntilStopped(arrived_, g, hundredths, ready);
    else
        waitUntilStopped(arrived_, g, ready);
}

void ThreadQueue::recordFetched(const AppEventResult& r) {
    std::lock_guard g(lock_);
    lastCode_ = r.code;
    lastMp1_ = r.mp1;
    lastMp2_ = r.mp2;
    // Held weakly, so the record does not keep a closed window alive; lastFetched answers a null
    // target once it is gone.
    lastTarget_ = r.target;
}

AppEventResult ThreadQueue::lastFetched() const {
    std::lock_guard g(lock_);
    return {lastCode_, lastMp1_, lastMp2_, lastTarget_.lock()};
}

void ThreadQueue::setTimer(int64_t intervalMs, Value block, int64_t nowMs) {
    std::lock_guard g(lock_);
    // An interval of 0 is the mark for "no timer", also used when the block is not a block. It
    // must be worked out before the next line moves the block away.
    timerInterval_ = intervalMs > 0 && block.isBlock() ? intervalMs : 0;
    timerBlock_ = timerInterval_ ? std::move(block) : Value();
    timerDue_ = nowMs + timerInterval_;
}

std::optional<int64_t> ThreadQueue::timerDue() const {
    std::lock_guard g(lock_);
    if (!timerInterval_) return std::nullopt;
    return timerDue_;
}

std::optional<Value> ThreadQueue::takeDueTimer(int64_t nowMs) {
    std::lock_guard g(lock_);
    if (!timerInterval_ || nowMs < timerDue_) return std::nullopt;
    // A loop that fell behind runs the block once, not once per missed tick.
    timerDue_ += timerInterval_;
    // With interval 100 and due time 1000, a call at 1030 sets 1100 and keeps the rhythm. A call
    // at 1350 finds 1100 already past and sets 1450.
    if (timerDue_ <= nowMs) timerDue_ = nowMs + timerInterval_;
    // Handed back, not run here: the lock is not recursive, and a block that calls setTimer would
    // need it again.
    return timerBlock_;
}

}  // namespace kad
