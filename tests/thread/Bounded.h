// Bounded waits for the thread tests: what should take microseconds gets five
// seconds, and the test fails instead of hanging when it does not happen.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace kad::test {

// Hundredths of a second that a thread test may wait for anything.
inline constexpr double kLimit = 500;

inline bool eventually(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Runs fn in a thread of its own; false when it has not returned within the limit
// (that thread is then left behind, since the test has failed anyway).
inline bool finishesInTime(std::function<void()> fn) {
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    std::thread runner([fn = std::move(fn), done] {
        fn();
        done->set_value();
    });
    if (finished.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        runner.detach();
        return false;
    }
    runner.join();
    return true;
}

}  // namespace kad::test
