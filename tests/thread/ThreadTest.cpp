// Thread: hooks and their threads, intervals, synchronize, restart, stop
// requests, errors in a run and the by-name interface.
#include "platform/thread/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/ThreadState.h"
#include "platform/thread/Signal.h"
#include "tests/thread/Bounded.h"

namespace kad {
namespace {

using test::eventually;
using test::finishesInTime;
using test::kLimit;

class ThreadTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves the test body early, perhaps with a thread still running; this ends
    // such runs before the next test.
    void TearDown() override { Thread::stopAll(); }
};

// What ran, in which thread, in order; any thread may write.
class Journal {
public:
    struct Entry {
        std::string what;
        // The number of the thread that called note, not of the one that reads the journal.
        int thread;
    };
    void note(std::string what) {
        std::lock_guard hold(lock_);
        entries_.push_back({std::move(what), ThreadID()});
    }
    std::vector<Entry> entries() const {
        // The answer is a copy made under the lock, so a caller can walk through it while other
        // threads go on writing.
        std::lock_guard hold(lock_);
        return entries_;
    }
    std::vector<std::string> whats() const {
        std::vector<std::string> out;
        // Goes through entries() and takes no lock here: lock_ is not recursive, and holding it
        // during that call would block the thread on itself.
        for (const auto& e : entries()) out.push_back(e.what);
        return out;
    }

private:
    mutable std::mutex lock_;
    std::vector<Entry> entries_;
};

class Probe : public Thread {
public:
    Journal journal;
    void atStart() override { journal.note("atStart"); }
    void execute() override { journal.note("execute"); }
    void atEnd() override { journal.note("atEnd"); }
};

// The text is copied into the block but the journal is only referred to, so the journal must
// outlive the last run of the block.
BlockRef noting(Journal& j, std::string what) {
    return makeBlock([&j, what](Args&) {
        j.note(what);
        return Value();
    });
}

TEST_F(ThreadTest, HooksRunInOrderInTheNewThread) {
    auto t = std::make_shared<Probe>();
    ASSERT_TRUE(t->start());
    ASSERT_TRUE(t->synchronize(kLimit));

    const auto entries = t->journal.entries();
    // ASSERT and not EXPECT, because the lines below index three entries and must not run with
    // fewer.
    ASSERT_EQ(t->journal.whats(), (std::vector<std::string>{"atStart", "execute", "atEnd"}));
    EXPECT_EQ(ThreadID(), 1);
    EXPECT_NE(entries[0].thread, ThreadID());
    EXPECT_EQ(entries[1].thread, entries[0].thread);
    EXPECT_EQ(entries[2].thread, entries[0].thread);
    EXPECT_FALSE(t->active());
}

TEST_F(ThreadTest, HookBlocksSetByNameFrameTheStartedBlock) {
    const ClassInfo* cls = ClassInfo::find("THREAD");
    ASSERT_NE(cls, nullptr);
    const ObjectRef t = cls->create();
    Journal j;
    set(Value(t), "atStart", Value(noting(j, "atStart")));
    set(Value(t), "atEnd", Value(noting(j, "atEnd")));
    EXPECT_TRUE(get(Value(t), "atEnd").isBlock());

    // The started block takes the place of execute, so "action" must appear between the two hook
    // entries.
    Args args{Value(noting(j, "action"))};
    EXPECT_TRUE(send(Value(t), "start", args).toLogical());
    EXPECT_TRUE(send(Value(t), "synchronize", kLimit).toLogical());
    EXPECT_EQ(j.whats(), (std::vector<std::string>{"atStart", "action", "atEnd"}));
    EXPECT_FALSE(get(Value(t), "active").toLogical());
}

TEST_F(ThreadTest, IntervalRepeatsTheActionUntilQuitFromInside) {
    struct Case {
        Value interval;
        int quitAfter;
        int expectedRuns;
    };
    // Without an interval, or with 0, the action runs once; its quitAfter of 0 is never met, since
    // the first ++runs already gives 1. With interval 2 the fifth run calls quit and no sixth may
    // follow.
    const Case cases[] = {{Value(), 0, 1}, {Value(0), 0, 1}, {Value(1), 3, 3}, {Value(2), 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quitAfter);
        auto t = std::make_shared<Thread>();
        send(Value(t), "setInterval", c.interval);
        std::atomic<int> runs{0};
        // A raw pointer, so that the block does not become an owner of the thread that runs it.
        Thread* self = t.get();
        ASSERT_TRUE(t->start(makeBlock([&, self](Args&) {
            if (++runs == c.quitAfter) self->quit();
            return Value();
        })));
        ASSERT_TRUE(t->synchronize(kLimit));
        EXPECT_EQ(runs, c.expectedRuns);
    }
}

TEST_F(ThreadTest, IntervalThreadRunsUntilStopped) {
    auto t = std::make_shared<Thread>();
    t->setInterval(1);
    std::atomic<int> runs{0};
    ASSERT_TRUE(t->start(makeBlock([&](Args&) {
        ++runs;
        return Value();
    })));
    // At least three and not exactly three, because the timer keeps counting while the condition
    // is polled.
    EXPECT_TRUE(eventually([&] { return runs >= 3; }));
    // Nothing in the block ends the repetition, so only this request lets synchronize succeed.
    t->requestStop();
    EXPECT_TRUE(t->synchronize(kLimit));
}

TEST_F(ThreadTest, SynchronizeFromTheThreadItselfReturnsAtOnce) {
    auto t = std::make_shared<Thread>();
    Thread* self = t.get();
    std::atomic<int> answers{0};
    std::atomic<bool> anyTrue{false};
    auto ask = [&, self] {
        // A thread waiting for its own end could never be answered, so both forms must give up at
        // once with false. If either really waited, the test's own synchronize below would run
        // into its limit.
        anyTrue = anyTrue || self->synchronize() || self->synchronize(100000);
        answers += 2;
    };
    t->setAtEndBlock(makeBlock([ask](Args&) {
        ask();
        return Value();
    }));
    ASSERT_TRUE(t->start(makeBlock([ask](Args&) {
        ask();
        return Value();
    })));
    ASSERT_TRUE(t->synchronize(kLimit));
    // ask runs twice, once in the action and once in the end block, and adds 2 each time. A total
    // of 4 shows that both calls came back.
    EXPECT_EQ(answers, 4);
    EXPECT_FALSE(anyTrue);
}

TEST_F(ThreadTest, EndedThreadStartsAgainAndRunningOneRefusesToStart) {
    auto t = std::make_shared<Probe>();
    ASSERT_TRUE(t->start());
    ASSERT_TRUE(t->synchronize(kLimit));
    ASSERT_TRUE(t->start());
    ASSERT_TRUE(t->synchronize(kLimit));
    EXPECT_EQ(t->journal.whats(),
              (std::vector<std::string>{"atStart", "execute", "atEnd", "atStart", "execute", "atEnd"}));

    auto held = std::make_shared<Thread>();
    Signal release;
    // The run stays open until release is signalled, so the checks on a running thread do not
    // depend on timing; the limit ends it even if no signal comes.
    ASSERT_TRUE(held->start(makeBlock([&](Args&) { return Value(release.wait(kLimit)); })));
    // active() must already be true when start returns, whether or not the block has begun.
    EXPECT_TRUE(held->active());
    EXPECT_FALSE(held->start());
    // It does not matter if the thread has not reached its wait yet, as a signal given early is
    // kept for the next wait.
    release.signal();
    ASSERT_TRUE(held->synchronize(kLimit));
    EXPECT_TRUE(held->start(makeBlock([](Args&) { return Value(); })));
    EXPECT_TRUE(held->synchronize(kLimit));
}

TEST_F(ThreadTest, RequestStopWakesALongSleep) {
    auto t = std::make_shared<Thread>();
    Signal sleeping;
    std::atomic<bool> wokeByStop{false};
    ASSERT_TRUE(t->start(makeBlock([&](Args&) {
        // Tells the test that the block has begun. The stop request may then arrive just before
        // the sleep or during it, and must end it in both cases.
        sleeping.signal();
        // Much longer than kLimit, so a sleep that ignored the request would make synchronize
        // below fail.
        Sleep(10000);
        wokeByStop = stopRequested();
        return Value();
    })));
    ASSERT_TRUE(sleeping.wait(kLimit));
    t->requestStop();
    ASSERT_TRUE(t->synchronize(kLimit));
    EXPECT_TRUE(wokeByStop);
}

TEST_F(ThreadTest, StopAllEndsThreadsThatNeverEndOnTheirOwn) {
    // A watcher polling without end, a timer repeating without end, and a
    // thread waiting for a signal nobody gives.
    auto watcher = std::make_shared<Thread>();
    auto timer = std::make_shared<Thread>();
    auto waiter = std::make_shared<Thread>();
    Signal never;
    ASSERT_TRUE(watcher->start(makeBlock([](Args&) {
        while (!stopRequested()) Sleep(10);
        return Value();
    })));
    timer->setInterval(250);
    // The block itself returns at once; it is the interval that would keep this run going for
    // ever.
    ASSERT_TRUE(timer->start(makeBlock([](Args&) { return Value(); })));
    ASSERT_TRUE(waiter->start(makeBlock([&](Args&) {
        while (!stopRequested()) never.wait();
        return Value();
    })));
    // Makes sure that stopAll meets a thread that is really inside its wait, not one still on its
    // way there.
    ASSERT_TRUE(eventually([&] { return never.waiters() == 1; }));

    // Called from a helper thread, so a stopAll that hangs fails the test after the limit instead
    // of blocking it.
    EXPECT_TRUE(finishesInTime([] { Thread::stopAll(); }));
    // The list holds pointers to the shared pointers, since copies would raise the use count
    // checked below.
    for (const auto* t : {&watcher, &timer, &waiter}) {
        EXPECT_FALSE((*t)->active());
        EXPECT_EQ(t->use_count(), 1) << "a finished run still holds its object";
    }
}

TEST_F(ThreadTest, StopAllRightAfterStartEndsRunsThatHaveNotBegun) {
    // A run stopped before its first step: the joiner must not hold anything
    // the run waits for as it begins. Many rounds, since the window is short.
    for (int round = 0; round < 300; ++round) {
        std::vector<std::shared_ptr<Thread>> threads;
        for (int i = 0; i < 4; ++i) {
            threads.push_back(std::make_shared<Thread>());
            ASSERT_TRUE(threads.back()->start(makeBlock([](Args&) {
                while (!stopRequested()) Sleep(1);
                return Value();
            })));
        }
        // ASSERT ends the test at the first round that gets stuck, as later rounds would call
        // stopAll with the same threads still there.
        ASSERT_TRUE(finishesInTime([] { Thread::stopAll(); })) << "round " << round;
        for (const auto& t : threads) EXPECT_FALSE(t->active());
    }
}

TEST_F(ThreadTest, StoppedThreadsLaterWaitsReturnAtOnce) {
    auto t = std::make_shared<Thread>();
    Signal never;
    // Starts as true, so the test also fails if the block never gets as far as its assignment.
    std::atomic<bool> anySignalled{true};
    ASSERT_TRUE(t->start(makeBlock([&](Args&) {
        const bool first = never.wait();
        Sleep(1000000);
        // With || the later waits are made only while the earlier ones answer false, so a correct
        // run goes through all of them. One true answer ends the chain and is kept as the failure.
        anySignalled = first || never.wait(1000000) || never.wait();
        return Value();
    })));
    ASSERT_TRUE(eventually([&] { return never.waiters() == 1; }));
    t->requestStop();
    ASSERT_TRUE(t->synchronize(kLimit));
    EXPECT_FALSE(anySignalled);
}

TEST_F(ThreadTest, DestroyingARunningThreadStopsAndJoinsIt) {
    auto t = std::make_unique<Thread>();
    Signal running;
    std::atomic<bool> ended{false};
    ASSERT_TRUE(t->start(makeBlock([&](Args&) {
        running.signal();
        while (!stopRequested()) Sleep(10000);
        ended = true;
        return Value();
    })));
    // Without this the thread could be destroyed before its block began, and ended would stay
    // false for another reason.
    ASSERT_TRUE(running.wait(kLimit));
    EXPECT_TRUE(finishesInTime([&] { t.reset(); }));
    // The block sets ended as its last step, so finding it true right after the reset shows that
    // the destructor waited for the run.
    EXPECT_TRUE(ended);
}

TEST_F(ThreadTest, ErrorInTheActionReachesTheSinkAndEndsTheRun) {
    std::mutex lock;
    std::vector<std::string> reported;
    setDefaultErrorSink([&](const Error& e) {
        // The sink is called from the thread that failed, not from the test's own, hence the lock
        // around the list.
        std::lock_guard hold(lock);
        reported.push_back(e.description);
    });
    auto t = std::make_shared<Thread>();
    // With an interval the action would repeat every hundredth, so a count of exactly 1 below
    // shows that the error ended the run.
    t->setInterval(1);
    std::atomic<int> runs{0};
    std::atomic<bool> endRan{false};
    t->setAtEndBlock(makeBlock([&](Args&) {
        endRan = true;
        return Value();
    }));
    // The return type is spelled out because the body has no return statement to deduce it from.
    ASSERT_TRUE(t->start(makeBlock([&](Args&) -> Value {
        ++runs;
        RaiseError("failure in a thread");
    })));
    ASSERT_TRUE(t->synchronize(kLimit));
    // The sink refers to lock and reported, which are locals, so it has to be taken out before
    // they go.
    setDefaultErrorSink(nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(endRan);
    EXPECT_EQ(reported, (std::vector<std::string>{"failure in a thread"}));
}

TEST_F(ThreadTest, CargoSetByNameReachesTheRunningThread) {
    auto t = std::make_shared<Thread>();
    Thread* self = t.get();
    ASSERT_TRUE(t->start(makeBlock([self](Args&) {
        while (!self->cargo().toLogical(false) && !stopRequested()) Sleep(1);
        // The same field carries both directions: the test's true ends the loop, and this text
        // replaces it for the test to read after the run.
        self->setCargo("seen");
        return Value();
    })));
    set(Value(t), "cargo", Value(true));
    ASSERT_TRUE(t->synchronize(kLimit));
    EXPECT_EQ(get(Value(t), "cargo").toText(), "seen");
}

TEST_F(ThreadTest, EachThreadHasItsOwnNumber) {
    // 0 is no thread's number here, so a block that never ran fails the checks for more than 1.
    std::atomic<int> a{0}, b{0};
    auto ta = std::make_shared<Thread>();
    auto tb = std::make_shared<Thread>();
    ASSERT_TRUE(ta->start(makeBlock([&](Args&) { a = ThreadID(); return Value(); })));
    ASSERT_TRUE(tb->start(makeBlock([&](Args&) { b = ThreadID(); return Value(); })));
    ASSERT_TRUE(ta->synchronize(kLimit));
    ASSERT_TRUE(tb->synchronize(kLimit));
    EXPECT_GT(a, 1);
    EXPECT_GT(b, 1);
    // The first run may be over before the second begins, so an ended run's number must not simply
    // pass to the next one.
    EXPECT_NE(a, b);
    EXPECT_EQ(callFunction("ThreadID").toNumber(), 1);
}

TEST_F(ThreadTest, ManyStartsLeaveTheExitHooksAsTheFirstStartLeftThem) {
    auto t = std::make_shared<Thread>();
    // A failed ASSERT in here leaves only this lambda, not the test around it.
    const auto once = [&] {
        ASSERT_TRUE(t->start(makeBlock([](Args&) { return Value(); })));
        ASSERT_TRUE(t->synchronize(kLimit));
    };
    once();
    // Measured after one start and not before it, since the first start may install hooks of its
    // own.
    const int afterFirst = Thread::exitHookCount();
    EXPECT_GE(afterFirst, 1);
    EXPECT_LE(afterFirst, 2);
    for (int i = 0; i < 300; ++i) once();
    // Starts from another thread than the main one too.
    auto outer = std::make_shared<Thread>();
    ASSERT_TRUE(outer->start(makeBlock([&](Args&) {
        for (int i = 0; i < 100; ++i) {
            auto inner = std::make_shared<Thread>();
            if (!inner->start(makeBlock([](Args&) { return Value(); }))) return Value(false);
            inner->synchronize(kLimit);
        }
        return Value(true);
    })));
    ASSERT_TRUE(outer->synchronize(kLimit));
    // By now there have been 300 more starts from the main thread, one for outer and 100 from
    // inside it. Even one hook left per start would show as 401 too many.
    EXPECT_EQ(Thread::exitHookCount(), afterFirst);
}

}  // namespace
}  // namespace kad
