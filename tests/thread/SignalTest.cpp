// Signal: the kept signal, time-outs, waking every current waiter, the latched
// mode, stop requests, and the wait window's start/text/stop handshake.
#include "platform/thread/Signal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/ThreadState.h"
#include "platform/thread/Thread.h"
#include "tests/thread/Bounded.h"
#include "tests/support/Soak.h"

namespace kad {
namespace {

using test::eventually;
using test::kLimit;

class SignalTest : public ::testing::Test {
protected:
    void TearDown() override { Thread::stopAll(); }

    // Starts a thread that waits once on s and records the answer.
    std::shared_ptr<Thread> waitInThread(Signal& s, std::atomic<int>& answer) {
        auto t = std::make_shared<Thread>();
        EXPECT_TRUE(t->start(makeBlock([&s, &answer](Args&) {
            answer = s.wait(kLimit) ? 1 : 0;
            return Value();
        })));
        return t;
    }
};

TEST_F(SignalTest, SignalGivenBeforeTheWaitIsTakenByTheNextWaitOnly) {
    Signal s;
    s.signal();
    s.signal();
    EXPECT_TRUE(s.wait(10));
    EXPECT_FALSE(s.wait(1)) << "signals given while nobody waits are not counted";
}

TEST_F(SignalTest, WaitWithoutSignalAnswersFalse) {
    Signal s;
    EXPECT_FALSE(s.wait(10));
    EXPECT_FALSE(s.wait(0));
    EXPECT_FALSE(s.wait(-5));
}

TEST_F(SignalTest, OneSignalWakesEveryCurrentWaiterAndKeepsNothing) {
    Signal s;
    std::atomic<int> first{-1}, second{-1};
    auto a = waitInThread(s, first);
    auto b = waitInThread(s, second);
    ASSERT_TRUE(eventually([&] { return s.waiters() == 2; }));
    s.signal();
    ASSERT_TRUE(a->synchronize(kLimit));
    ASSERT_TRUE(b->synchronize(kLimit));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(s.wait(1));
}

TEST_F(SignalTest, LatchedSignalIsSeenByEveryWaitUntilReset) {
    Signal s(Signal::Latched);
    std::atomic<int> waiter{-1};
    auto t = waitInThread(s, waiter);
    ASSERT_TRUE(eventually([&] { return s.waiters() == 1; }));
    s.signal();
    ASSERT_TRUE(t->synchronize(kLimit));
    EXPECT_EQ(waiter, 1);
    EXPECT_TRUE(s.wait(1));
    EXPECT_TRUE(s.wait(1));
    EXPECT_TRUE(s.wait());
    s.reset();
    EXPECT_FALSE(s.wait(1));
}

TEST_F(SignalTest, ResetTakesBackAKeptSignal) {
    Signal s;
    s.signal();
    s.reset();
    EXPECT_FALSE(s.wait(1));
}

TEST_F(SignalTest, MessagesByName) {
    auto s = std::make_shared<Signal>();
    send(Value(s), "signal");
    EXPECT_TRUE(send(Value(s), "wait", 10).toLogical());
    EXPECT_FALSE(send(Value(s), "wait", 1).toLogical());
    send(Value(s), "signal");
    send(Value(s), "reset");
    EXPECT_FALSE(send(Value(s), "wait", 1).toLogical());
    EXPECT_TRUE(ClassInfo::find("signal") != nullptr);
}

TEST_F(SignalTest, StopRequestEndsAWaitWithoutLimit) {
    Signal never;
    std::atomic<int> answer{-1};
    auto t = std::make_shared<Thread>();
    ASSERT_TRUE(t->start(makeBlock([&](Args&) {
        answer = never.wait() ? 1 : 0;
        return Value();
    })));
    ASSERT_TRUE(eventually([&] { return never.waiters() == 1; }));
    t->requestStop();
    ASSERT_TRUE(t->synchronize(kLimit));
    EXPECT_EQ(answer, 0);
}

// The wait window's handshake: the window thread reports that it is up, shows
// each text handed to it and acknowledges it, and reports again when it is gone.
struct WaitWindowHandshake {
    Signal upOrGone;
    Signal textShown;
    Signal wake;  // stands for the window thread's event wait
    std::atomic<bool> active{false};
    std::mutex textLock;
    std::string handedText;
    bool textPending = false;
    std::vector<std::string> shown;  // written by the window thread only
    std::atomic<bool> lostWake{false};

    Value windowThread() {
        active = true;
        upOrGone.signal();
        while (active) {
            if (!wake.wait(kLimit)) {
                lostWake = true;
                break;
            }
            std::lock_guard hold(textLock);
            if (!textPending) continue;
            shown.push_back(handedText);
            textPending = false;
            textShown.signal();
        }
        upOrGone.signal();
        return {};
    }

    void handOver(std::string text) {
        {
            std::lock_guard hold(textLock);
            handedText = std::move(text);
            textPending = true;
        }
        wake.signal();
    }
};

// Each replay starts a thread and waits on four hand-overs, so its time is the
// scheduler's: 1 000 replays in the ordinary run, 10 000 in the soak.
TEST_F(SignalTest, ReplayedHandshakesNeverLoseASignal) {
    const int kReplays = test::rounds(1000, 10000);
    WaitWindowHandshake h;
    auto window = std::make_shared<Thread>();
    auto body = makeBlock([&h](Args&) { return h.windowThread(); });
    for (int i = 0; i < kReplays; ++i) {
        ASSERT_TRUE(window->start(body)) << "replay " << i;
        ASSERT_TRUE(h.upOrGone.wait(kLimit)) << "start lost in replay " << i;
        h.handOver("opis " + std::to_string(i));
        ASSERT_TRUE(h.textShown.wait(kLimit)) << "text lost in replay " << i;
        h.active = false;
        h.wake.signal();
        ASSERT_TRUE(h.upOrGone.wait(kLimit)) << "stop lost in replay " << i;
        ASSERT_TRUE(window->synchronize(kLimit)) << "replay " << i;
    }
    EXPECT_FALSE(h.lostWake);
    ASSERT_EQ(h.shown.size(), static_cast<std::size_t>(kReplays));
    for (int i = 0; i < kReplays; ++i) ASSERT_EQ(h.shown[i], "opis " + std::to_string(i));
}

}  // namespace
}  // namespace kad
