// The sibling library's modal loops over the GUI layer's per-thread queues.
// Every event goes the way the host's main loop sends it: first to
// DragAndDrop:handle, then keys to SkrotyKlawiszowe:obsluz (which may swallow
// them), then to the target, so shortcuts work inside modal windows too. In a
// test thread the GUI's script stands in for the user whenever a queue runs
// dry, and raises Stalled when it has nothing left: a loop whose window never
// closes fails the test instead of hanging it.
#pragma once

#include "platform/gui/Event.h"
#include "platform/runtime/Value.h"

namespace kad {

// Hands one event on as the host loop does (shared with the default host).
void dispatchLikeHost(const AppEventResult& event);

// Runs until the window is destroyed.
void EventLoop(const Value& window);
// The same, but each event is offered first to window:handleEvent(nEvent, mp1)
// and passed on only when that answers false.
void EventLoopEx(const Value& window);
// Handles what the calling thread has queued now, never waiting; events posted
// meanwhile wait for the next loop, so re-posting handlers cannot livelock it.
int StableEvents();
// Drops the control's pending events (a burst of scanned keys, say).
void ConsumeEvents(const Value& control);

}  // namespace kad
