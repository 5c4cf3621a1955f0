// Thread: the run loop (atStart, the action once or per interval, atEnd), the
// shared record of each run, and the list of live runs that stopAll works on.
#include "platform/thread/Thread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <system_error>
#include <vector>

#include <sys/syscall.h>
#include <unistd.h>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/ThreadState.h"

namespace kad {

namespace detail {

// One run: its OS thread and stop source. The Thread object and the list of
// live runs share it, so stopAll can still join a run whose object has gone.
struct ThreadRun {
    std::stop_source stop;
    // Held while start() records the worker and while anyone joins it.
    std::mutex joinLock;
    // Held while start() records the worker; the run waits for it before its
    // first step. Not joinLock: a joiner holds that while it waits for the run,
    // so a run still waiting to begin would never end.
    std::mutex recordLock;
    std::thread worker;
    // The worker's id, fixed before the run is published, so it can be read
    // without joinLock (the run itself must never wait for that lock: whoever
    // holds it may be joining the run).
    std::thread::id id;
    // Set by the run as its last step that touches anything shared.
    std::mutex doneLock;
    std::condition_variable doneChanged;
    bool done = false;

    void markDone() {
        std::lock_guard hold(doneLock);
        done = true;
        doneChanged.notify_all();
    }
    bool waitDone(std::chrono::steady_clock::time_point deadline) {
        std::unique_lock hold(doneLock);
        return doneChanged.wait_until(hold, deadline, [this] { return done; });
    }

    void join() {
        if (id == std::this_thread::get_id()) return;
        std::lock_guard hold(joinLock);
        if (worker.joinable()) worker.join();
    }

    ~ThreadRun() {
        if (!worker.joinable()) return;
        // Only the run itself can be the last owner of an unjoined run: its
        // object went with its final step, so nobody is left to join it, and it
        // touches nothing of ours any more.
        if (id == std::this_thread::get_id()) {
            worker.detach();
            return;
        }
        worker.join();
    }
};

}  // namespace detail

namespace {

using detail::ThreadRun;

struct LiveRuns {
    std::mutex lock;
    std::vector<std::shared_ptr<ThreadRun>> runs;
};

// Never destroyed: runs still ending at process exit may reach it.
LiveRuns& liveRuns() {
    static auto* live = new LiveRuns;
    return *live;
}

void enlist(std::shared_ptr<ThreadRun> run) {
    LiveRuns& live = liveRuns();
    std::lock_guard hold(live.lock);
    live.runs.push_back(std::move(run));
}

void delist(const ThreadRun* run) {
    LiveRuns& live = liveRuns();
    std::lock_guard hold(live.lock);
    std::erase_if(live.runs, [run](const auto& r) { return r.get() == run; });
}

std::vector<std::shared_ptr<ThreadRun>> othersRunning() {
    const auto self = std::this_thread::get_id();
    LiveRuns& live = liveRuns();
    std::lock_guard hold(live.lock);
    std::vector<std::shared_ptr<ThreadRun>> runs;
    for (const auto& r : live.runs)
        if (r->id != self) runs.push_back(r);
    return runs;
}

// At exit every run is stopped and joined before the static state it may use
// goes. The exit hook is a thread-local guard of the process's main thread:
// exit() runs the calling thread's thread-local destructors before any exit
// handler and before any static is destroyed, so the runs stop while every
// static still stands, also those built by a run after it started (the
// process clock). One ordinary exit handler, registered once, covers an exit
// called from another thread, where the guard does not run. A run that does
// not end in time (it waits for a lock the exiting thread holds) is left alone
// rather than hanging the exit.
void stopAllAtExit() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (auto runs = othersRunning(); !runs.empty(); runs = othersRunning()) {
        for (const auto& r : runs) r->stop.request_stop();
        for (const auto& r : runs) {
            if (!r->waitDone(deadline)) return;
            r->join();
        }
    }
}

bool onMainThread() { return static_cast<pid_t>(syscall(SYS_gettid)) == getpid(); }

struct MainThreadExitGuard {
    ~MainThreadExitGuard() { stopAllAtExit(); }
};

std::atomic<int> exitHooks{0};

// Arms the exit handler once per process and the guard once on the main
// thread; made there at its first start, the guard goes before the main
// thread's other thread-local state, which a run may still reach.
void armExitHooks() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::atexit(stopAllAtExit);
        ++exitHooks;
    });
    if (!onMainThread()) return;
    thread_local bool armed = false;
    if (armed) return;
    armed = true;
    thread_local MainThreadExitGuard guard;
    (void)guard;
    ++exitHooks;
}

// Runs one step of a run; an error goes to the error sink, because nothing may
// leave a thread's body. Answers whether the step finished normally.
template <class F>
bool guardedStep(F step) {
    try {
        step();
        return true;
    } catch (const Error& e) {
        reportToDefaultSink(e);
    } catch (const std::exception& e) {
        reportToDefaultSink(Error(e.what()));
    } catch (...) {
        reportToDefaultSink(Error("unknown exception in a thread"));
    }
    return false;
}

double hundredthsUntil(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::centi>(t - std::chrono::steady_clock::now()).count();
}

}  // namespace

Thread::~Thread() {
    std::shared_ptr<ThreadRun> run;
    {
        std::lock_guard hold(lock_);
        run = std::move(run_);
    }
    if (!run) return;
    run->stop.request_stop();
    run->join();
}

bool Thread::start() { return launch(nullptr, {}); }

bool Thread::start(BlockRef action, Args args) { return launch(std::move(action), std::move(args)); }

bool Thread::launch(BlockRef action, Args args) {
    std::lock_guard hold(lock_);
    if (active_) return false;
    // A previous run is past its end; only its last few steps may remain.
    if (run_) run_->join();
    auto run = std::make_shared<ThreadRun>();
    std::lock_guard recording(run->recordLock);
    std::lock_guard joining(run->joinLock);
    try {
        run->worker = std::thread(&Thread::run, this, weak_from_this().lock(), run.get(), std::move(action),
                                  std::move(args));
    } catch (const std::system_error& e) {
        raiseError(EG_CREATE, std::string("cannot start a thread: ") + e.what(), "start");
    }
    run->id = run->worker.get_id();
    runner_ = run->id;
    enlist(run);
    armExitHooks();
    run_ = std::move(run);
    active_ = true;
    quit_ = false;
    return true;
}

void Thread::run(std::shared_ptr<Object> keepAlive, ThreadRun* me, BlockRef action, Args args) {
    // Wait until start() has recorded this run.
    { std::lock_guard recorded(me->recordLock); }
    bindStopSource(me->stop);
    if (guardedStep([this] { atStart(); })) repeat(action, args);
    guardedStep([this] { atEnd(); });
    {
        std::lock_guard hold(lock_);
        active_ = false;
        changed_.notify_all();
    }
    me->markDone();
    delist(me);
    // May destroy this object: nothing of it is touched after.
    keepAlive.reset();
}

void Thread::repeat(const BlockRef& action, Args& args) {
    auto next = std::chrono::steady_clock::now();
    for (;;) {
        if (!guardedStep([&] { runAction(action, args); })) return;
        std::unique_lock hold(lock_);
        if (quit_ || interval_ <= 0 || stopRequested()) return;
        next = std::max(next + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double, std::centi>(interval_)),
                        std::chrono::steady_clock::now());
        if (waitUntilStopped(changed_, hold, hundredthsUntil(next), [this] { return quit_; })) return;
        if (stopRequested()) return;
    }
}

void Thread::runAction(const BlockRef& action, Args& args) {
    if (action) {
        action->call(args);
        return;
    }
    execute();
}

bool Thread::runsHere() const { return active_ && runner_ == std::this_thread::get_id(); }

void Thread::setInterval(double hundredths) {
    std::lock_guard hold(lock_);
    interval_ = hundredths > 0 ? hundredths : 0;
}

double Thread::interval() const {
    std::lock_guard hold(lock_);
    return interval_;
}

void Thread::quit() {
    std::lock_guard hold(lock_);
    quit_ = true;
    changed_.notify_all();
}

bool Thread::active() const {
    std::lock_guard hold(lock_);
    return active_;
}

Value Thread::cargo() const {
    std::lock_guard hold(lock_);
    return cargo_;
}

void Thread::setCargo(const Value& v) {
    std::lock_guard hold(lock_);
    cargo_ = v;
}

bool Thread::synchronize() {
    std::unique_lock hold(lock_);
    if (!active_) return true;
    if (runsHere()) return false;
    return waitUntilStopped(changed_, hold, [this] { return !active_; });
}

bool Thread::synchronize(double hundredths) {
    std::unique_lock hold(lock_);
    if (!active_) return true;
    if (runsHere()) return false;
    return waitUntilStopped(changed_, hold, hundredths, [this] { return !active_; });
}

void Thread::requestStop() {
    std::lock_guard hold(lock_);
    if (run_) run_->stop.request_stop();
}

void Thread::stopAll() {
    // Stopped runs may start others on their way out; repeat until none is left.
    for (auto runs = othersRunning(); !runs.empty(); runs = othersRunning()) {
        for (const auto& r : runs) r->stop.request_stop();
        for (const auto& r : runs) r->join();
    }
}

int Thread::exitHookCount() { return exitHooks; }

BlockRef Thread::atStartBlock() const {
    std::lock_guard hold(lock_);
    return atStartBlock_;
}

void Thread::setAtStartBlock(BlockRef b) {
    std::lock_guard hold(lock_);
    atStartBlock_ = std::move(b);
}

BlockRef Thread::atEndBlock() const {
    std::lock_guard hold(lock_);
    return atEndBlock_;
}

void Thread::setAtEndBlock(BlockRef b) {
    std::lock_guard hold(lock_);
    atEndBlock_ = std::move(b);
}

void Thread::atStart() {
    if (BlockRef b = atStartBlock()) (*b)();
}

void Thread::atEnd() {
    if (BlockRef b = atEndBlock()) (*b)();
}

namespace {

Value startByName(Thread& t, Args& a) {
    const Value& what = arg(a, 0);
    if (what.isNil()) return t.start();
    if (!what.isBlock()) raiseArgumentType(what, "B");
    Args rest(a.begin() + 1, a.end());
    return t.start(what.asBlock(), std::move(rest));
}

Value synchronizeByName(Thread& t, Args& a) {
    const Value& limit = arg(a, 0);
    return limit.isNil() ? t.synchronize() : t.synchronize(fromValue<double>(limit));
}

}  // namespace

KAD_REGISTER(Thread, "Thread") {
    c.method("start", &startByName)
        .method("quit", &Thread::quit)
        .computed("active", [](Thread& t) { return t.active(); })
        .access("cargo", &Thread::cargo)
        .assign("cargo", &Thread::setCargo)
        .method("synchronize", &synchronizeByName)
        .computed("interval", [](Thread& t) { return t.interval() > 0 ? Value(t.interval()) : Value(); })
        .method("setInterval", &Thread::setInterval)
        .method("requestStop", &Thread::requestStop)
        .access("atStart", &Thread::atStartBlock)
        .assign("atStart", &Thread::setAtStartBlock)
        .access("atEnd", &Thread::atEndBlock)
        .assign("atEnd", &Thread::setAtEndBlock)
        .method("atStart", &Thread::atStart)
        .method("execute", &Thread::execute)
        .method("atEnd", &Thread::atEnd);
}

}  // namespace kad
