// AppEvent and friends. Waiting never holds the model lock. With a manual clock
// an empty wait jumps the clock to the next timer or the time-out instead of
// sleeping; in the thread that installed test hooks, a wait with nothing
// scripted, no timer and no time-out raises Stalled rather than hang.
#include "platform/gui/AppEvents.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiFunction.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/ReportingErrors.h"
#include "platform/gui/Screen.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/UiHooks.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/ThreadState.h"

namespace kad {

namespace {

// Real-time step of a thread without hooks that waits on a manual clock.
constexpr double kManualPollHundredths = 1;

// The keys held as the user gave the input event this thread fetched last, as
// long as that event is being handled: a quick Ctrl+F has let Ctrl go before
// its F is handled, and the F must still read as Ctrl+F. Null otherwise.
thread_local std::shared_ptr<const std::vector<int64_t>> keysOfHandledInput;

std::optional<AppEventResult> fetchDeliverable(ThreadQueue& q) {
    // Fetching the next event ends the handling of the one before.
    keysOfHandledInput.reset();
    while (auto e = q.pop()) {
        ObjectRef target = e->target.lock();
        if (!target) continue;
        GuiGuard g;
        auto part = std::dynamic_pointer_cast<XbpPartHandler>(target);
        if (part && !part->alive()) continue;
        if (e->userInput) {
            auto w = std::dynamic_pointer_cast<XbpWindow>(target);
            if (w && !InputRouter::deliverable(*w)) continue;
        }
        AppEventResult r{e->code, e->mp1, e->mp2, target};
        q.recordFetched(r);
        keysOfHandledInput = e->keysHeld;
        return r;
    }
    return std::nullopt;
}

bool runDueTimer(ThreadQueue& q) {
    auto block = q.takeDueTimer(Screen::nowMs());
    if (!block) return false;
    GuiGuard g;
    reportingErrors([&] { Eval(*block); });
    return true;
}

bool runIdleAction(UiHooks& hooks) {
    GuiGuard g;
    return hooks.idle();
}

std::optional<int64_t> earliest(std::optional<int64_t> a, std::optional<int64_t> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

}  // namespace

AppEventResult AppEvent(double timeout) {
    auto q = ThreadQueue::current();
    const std::optional<int64_t> deadline =
        timeout > 0 ? std::optional<int64_t>(Screen::nowMs() + std::llround(timeout * 10)) : std::nullopt;
    for (;;) {
        if (auto r = fetchDeliverable(*q)) return *r;
        if (runDueTimer(*q)) continue;
        auto hooks = UiHooks::forThisThread();
        if (hooks && runIdleAction(*hooks)) {
            // A wait without time-out hands control back once the script acted, so
            // the caller's loop sees what the action did (a dialog closed, say).
            if (!deadline && q->empty()) return {};
            continue;
        }
        const int64_t now = Screen::nowMs();
        if ((deadline && now >= *deadline) || stopRequested()) return {};
        const auto wake = earliest(deadline, q->timerDue());
        if (hooks && !wake) throw Stalled("the event loop is idle with nothing scripted, no timer and no time-out");
        GuiRelease unlocked;
        if (Screen::manualClock()) {
            if (hooks)
                Screen::advanceClockMs(*wake - now);
            else
                q->waitForEvent(kManualPollHundredths);
            continue;
        }
        q->waitForEvent(wake ? std::max<double>(1, static_cast<double>(*wake - now) / 10.0) : 0);
    }
}

std::optional<AppEventResult> NextAppEvent() {
    auto e = ThreadQueue::current()->peek();
    if (!e) return std::nullopt;
    return AppEventResult{e->code, e->mp1, e->mp2, e->target.lock()};
}

bool PostAppEvent(int64_t code, const Value& mp1, const Value& mp2, const Value& target, bool urgent) {
    GuiGuard g;
    const Value given = target.isNil() ? FocusManager::appWindow() : target;
    ObjectRef to = given.isObject() ? given.asObject() : nullptr;
    // The application window may be a dialog destroyed since (a modal window
    // closed over a main window that is not on the window stack leaves it
    // so): what is posted to the application window then goes to the
    // desktop, so that the loop still fetches it (the host's exit event among
    // them) instead of its being dropped with the window.
    if (target.isNil() && FocusManager::appWindowGone()) to = Desktop::instance();
    if (!to) return false;
    int thread = ThreadID();
    if (auto part = std::dynamic_pointer_cast<XbpPartHandler>(to)) {
        if (!part->alive()) return false;
        thread = part->ownerThread();
    }
    auto q = ThreadQueue::of(thread);
    if (!q) return false;
    return q->post(Event{code, mp1, mp2, to, false}, urgent);
}

AppEventResult LastAppEvent(int threadId) {
    auto q = ThreadQueue::of(threadId);
    return q ? q->lastFetched() : AppEventResult{};
}

bool SetTimerEvent(double interval, const Value& block) {
    ThreadQueue::current()->setTimer(std::llround(interval * 10), block, Screen::nowMs());
    return true;
}

int AppKeyState(int64_t key) {
    if (const auto& held = keysOfHandledInput) return std::find(held->begin(), held->end(), key) != held->end() ? 1 : 0;
    return InputRouter::isKeyDown(key) ? 1 : 0;
}

void dispatchEvent(const AppEventResult& r) {
    auto part = std::dynamic_pointer_cast<XbpPartHandler>(r.target);
    if (!part || !r.code) return;
    GuiGuard g;
    reportingErrors([&] { part->handleEvent(r.code, r.mp1, r.mp2); });
}

int processPendingEvents(int limit) {
    auto q = ThreadQueue::current();
    int n = 0;
    for (;;) {
        if (auto r = fetchDeliverable(*q)) {
            dispatchEvent(*r);
        } else if (!runDueTimer(*q)) {
            return n;
        }
        if (++n > limit) throw Stalled("events keep coming: the loop never becomes idle");
    }
}

namespace {

// The by-name forms write mp1, mp2 and the target back into arguments 1..3.
Value answerEvent(Args& a, const AppEventResult& r) {
    if (a.size() < 3) a.resize(3);
    a[0] = r.mp1;
    a[1] = r.mp2;
    a[2] = objectValue(r.target);
    return Value(r.code);
}

}  // namespace

}  // namespace kad

KAD_FUNCTION(AppEvent) { return kad::answerEvent(a, kad::AppEvent(kad::arg(a, 3).toNumber())); }

KAD_FUNCTION(NextAppEvent) {
    auto r = kad::NextAppEvent();
    return kad::answerEvent(a, r ? *r : kad::AppEventResult{});
}

KAD_FUNCTION(PostAppEvent) {
    return kad::Value(kad::PostAppEvent(static_cast<int64_t>(kad::arg(a, 0).toNumber()), kad::arg(a, 1),
                                        kad::arg(a, 2), kad::arg(a, 3), kad::arg(a, 4).toLogical()));
}

KAD_FUNCTION(LastAppEvent) {
    const int thread = kad::arg(a, 3).isNumber() ? static_cast<int>(kad::arg(a, 3).asNumber()) : kad::ThreadID();
    return kad::answerEvent(a, kad::LastAppEvent(thread));
}

KAD_FUNCTION(SetTimerEvent) { return kad::Value(kad::SetTimerEvent(kad::arg(a, 0).toNumber(), kad::arg(a, 1))); }

KAD_GUI_FUNCTION(AppKeyState) { return kad::Value(kad::AppKeyState(static_cast<int64_t>(kad::arg(a, 0).toNumber()))); }
