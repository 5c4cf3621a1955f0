// Thread: runs execute() (or a code block) in a thread of its own, between the
// hooks atStart and atEnd, once or every `interval` hundredths of a second until
// quit or a stop request. The object can be started again after a run ends. A
// running thread keeps its object alive when the object is held by shared_ptr;
// Thread::stopAll stops and joins every run (test teardown, library unload), and
// so does the exit of the process, before the runtime's static state goes.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/runtime/Block.h"
#include "platform/runtime/Object.h"

namespace kad {

namespace detail {
struct ThreadRun;
}

class Thread : public virtual Object {
    KAD_CLASS(Thread)
public:
    Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    // Stops a run that is still going and waits for it, unless called from the
    // run itself. A subclass whose execute is running must stop it in its own
    // destructor, before its members go.
    ~Thread() override;

    // False (and nothing starts) while a run is active.
    bool start();
    bool start(BlockRef action, Args args = {});

    // NIL or 0: the action runs once per start; n: again every n hundredths.
    void setInterval(double hundredths);
    double interval() const;
    // Ends the run after the current action returns; a waiting interval ends now.
    void quit();
    bool active() const;
    Value cargo() const;
    void setCargo(const Value& v);

    // Waits for the run to end: true once it has. Called by the run itself it
    // answers false at once; the caller's stop request ends the wait too.
    bool synchronize();
    bool synchronize(double hundredths);

    // Asks the run to stop: its Sleep and Signal waits end and later ones return
    // at once. The run still ends through its own code and atEnd.
    void requestStop();
    // Requests stop of every running thread and joins them all (except the
    // caller's own run).
    static void stopAll();
    // How many exit hooks the process holds: at most two (one exit handler and
    // the main thread's guard), however many runs were started.
    static int exitHookCount();

    // Blocks that the default hooks run; NIL for none.
    BlockRef atStartBlock() const;
    void setAtStartBlock(BlockRef b);
    BlockRef atEndBlock() const;
    void setAtEndBlock(BlockRef b);

    // Hooks, all run in the new thread: atStart before the first action, atEnd
    // when the run ends (also after an error or a stop).
    virtual void atStart();
    virtual void execute() {}
    virtual void atEnd();

private:
    bool launch(BlockRef action, Args args);
    void run(std::shared_ptr<Object> keepAlive, detail::ThreadRun* me, BlockRef action, Args args);
    void repeat(const BlockRef& action, Args& args);
    void runAction(const BlockRef& action, Args& args);
    bool runsHere() const;

    mutable std::mutex lock_;
    std::condition_variable_any changed_;  // active_ or quit_ changed
    std::shared_ptr<detail::ThreadRun> run_;
    std::thread::id runner_;
    bool active_ = false;
    bool quit_ = false;
    double interval_ = 0;
    Value cargo_;
    BlockRef atStartBlock_;
    BlockRef atEndBlock_;
};

}  // namespace kad
