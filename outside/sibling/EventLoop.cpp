// The modal loops, StableEvents and ConsumeEvents, and their registrations.
#include "outside/sibling/EventLoop.h"

#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/XbpPartHandler.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/ThreadState.h"

namespace kad {

namespace {

// More events than this in one StableEvents call means handlers keep posting.
constexpr int kStableLimit = 100000;
// The marker StableEvents posts behind what is queued; nobody handles it.
constexpr int64_t kDrainedMark = 134217727;

// Carries no data: StableEvents knows its own mark by the object's identity.
class DrainMark final : public Object {};

// Anything but a living part counts as gone, so a loop started on nil ends at once instead of
// waiting for events.
bool gone(const Value& window) {
    if (!window.isObject()) return true;
    auto part = std::dynamic_pointer_cast<XbpPartHandler>(window.asObject());
    return !part || !part->alive();
}

// Sends to a class the system may not have (the default host, a bare test).
Value sendIfClass(std::string_view cls, std::string_view msg, Args& args) {
    // A missing class answers nil, which the caller reads as "not handled". A handler that raises
    // is reported and answers nil too, so the event still travels on.
    if (!ClassInfo::find(cls)) return {};
    Value out;
    if (auto e = guarded([&] { out = send(ClassObject(cls), msg, args); })) reportToDefaultSink(*e);
    return out;
}

template <class Offer>
void runLoop(const Value& window, Offer offer) {
    // Tested before each wait, because the event just handled may have destroyed the window.
    while (!gone(window)) {
        const AppEventResult r = AppEvent(0);
        if (!r.code) continue;
        if (offer(r)) continue;
        dispatchLikeHost(r);
    }
}

}  // namespace

void dispatchLikeHost(const AppEventResult& r) {
    if (!r.code) return;
    const Value target = objectValue(r.target);
    Args dnd{Value(static_cast<double>(r.code)), r.mp1, r.mp2, target};
    // The answer is ignored: drag and drop sees the event but cannot swallow it. Only a key can
    // stop before its target, at the shortcuts below.
    sendIfClass("DragAndDrop", "handle", dnd);
    if (r.code == ev::Keyboard) {
        Args keys{r.mp1, r.mp2, target};
        if (sendIfClass("SkrotyKlawiszowe", "obsluz", keys).toLogical(false)) return;
    }
    dispatchEvent(r);
}

void EventLoop(const Value& window) {
    runLoop(window, [](const AppEventResult&) { return false; });
}

void EventLoopEx(const Value& window) {
    runLoop(window, [&](const AppEventResult& r) {
        Value answer;
        // An error in handleEvent leaves the answer nil, so the event takes the normal route and
        // the loop lives on.
        if (auto e = guarded([&] { answer = send(window, "handleEvent", static_cast<double>(r.code), r.mp1); }))
            reportToDefaultSink(*e);
        return answer.toLogical(false);
    });
}

int StableEvents() {
    auto mark = std::make_shared<DrainMark>();
    // Without a mark in the queue the loop below would have no end point, so the pending events
    // are handled under the same limit instead.
    if (!PostAppEvent(kDrainedMark, Value(), Value(), Value(ObjectRef(mark)))) return processPendingEvents(kStableLimit);
    int n = 0;
    while (n < kStableLimit) {
        // Looks before taking, so that AppEvent is not called on an empty queue, where it would
        // wait.
        const auto next = NextAppEvent();
        if (!next) break;  // the mark is always ahead of an empty queue
        const AppEventResult r = AppEvent(0);
        // Events behind the mark were posted during this call and stay queued. With two events
        // waiting and a handler posting a third, the result is 2.
        if (r.target == mark) break;
        dispatchLikeHost(r);
        ++n;
    }
    return n;
}

void ConsumeEvents(const Value& control) {
    if (!control.isObject()) return;
    auto part = std::dynamic_pointer_cast<XbpPartHandler>(control.asObject());
    auto q = ThreadQueue::of(part ? part->ownerThread() : ThreadID());
    // Purges the queue of the thread that owns the part, which need not be the calling one.
    if (q) q->purge(control.asObject().get());
}

KAD_FUNCTION(EventLoop) {
    EventLoop(arg(a, 0));
    return {};
}
KAD_FUNCTION(EventLoopEx) {
    EventLoopEx(arg(a, 0));
    return {};
}
KAD_FUNCTION(StableEvents) { return StableEvents(); }
KAD_FUNCTION(ConsumeEvents) {
    ConsumeEvents(arg(a, 0));
    return {};
}

}  // namespace kad
