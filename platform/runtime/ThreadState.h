// What the runtime keeps for each thread itself: its small number (ThreadID) and
// its stop source. Every wait of the platform (Sleep, Signal::wait, the GUI's
// event waits) watches the calling thread's stop token, so one stop request
// wakes it; once stop is requested, later waits of that thread return at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>

namespace kad {

// The calling thread's number: 1 for the thread that loaded the library, then
// 2, 3 ... in the order threads first ask. Numbers are never reused.
int ThreadID();

std::stop_token currentStopToken();
bool stopRequested();
// Requests stop of the calling thread (its later waits return at once).
void requestStop();

// Makes `source` the calling thread's stop source; Thread does it at the start
// of each run so that Thread::requestStop and Thread::stopAll reach the run.
void bindStopSource(std::stop_source source);

// Waits on cv (lock held) until pred holds or the calling thread's stop is
// requested; the timed form also gives up after n hundredths of a second (none
// for n <= 0; spans of years count as no limit). Answers pred().
template <class Pred>
bool waitUntilStopped(std::condition_variable_any& cv, std::unique_lock<std::mutex>& lock, Pred pred) {
    return cv.wait(lock, currentStopToken(), pred);
}

template <class Pred>
bool waitUntilStopped(std::condition_variable_any& cv, std::unique_lock<std::mutex>& lock, double hundredths,
                      Pred pred) {
    constexpr double kYears = 1e10;
    if (!(hundredths > 0)) return pred();
    if (hundredths > kYears) return waitUntilStopped(cv, lock, pred);
    const auto span = std::chrono::duration<double, std::centi>(hundredths);
    return cv.wait_for(lock, currentStopToken(), std::chrono::duration_cast<std::chrono::nanoseconds>(span), pred);
}

// Runs fn when the calling thread ends (the main thread: when the program
// ends), before the runtime's own per-thread state (call frames, private
// variables) goes, so fn may still evaluate code. Newest first; fn must not throw.
void atThreadEnd(std::function<void()> fn);

// Suspends the calling thread for n hundredths of a second; a stop request
// ends the sleep at once. Under a fake clock (tests) the clock moves on by n
// and the call returns, as the time the program sees is the clock's.
void Sleep(double hundredths);
// Waits n hundredths of real time whatever clock is installed: for waits a
// person sees (a countdown on the screen, the pause that lets typed keys queue).
void waitRealTime(double hundredths);

}  // namespace kad
