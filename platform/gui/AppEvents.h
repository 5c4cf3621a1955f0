// The application's event functions in their C++ form. AppEvent takes the next
// event of the calling thread (urgent ones first), running the thread's timer
// and the test hooks while it waits; PostAppEvent queues an event to the
// thread that owns the target. The by-name forms (with @mp1, @mp2, @oTarget
// written back) are registered in AppEvents.cpp.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gui/Event.h"

namespace kad {

// Waits up to timeout hundredths of a second (0 or less: no limit); code 0 on time-out.
AppEventResult AppEvent(double timeoutHundredths = 0);
std::optional<AppEventResult> NextAppEvent();
// False when the target is not created or destroyed, its thread has no live
// queue, or the queue is full. A NIL target means the application window.
bool PostAppEvent(int64_t code, const Value& mp1, const Value& mp2, const Value& target, bool urgent = false);
// The last event the thread fetched; code 0 before its first.
AppEventResult LastAppEvent(int threadId);
// One timer per thread: the block runs every interval hundredths; 0 stops it.
bool SetTimerEvent(double intervalHundredths, const Value& block);
// 1 when the key is down, 0 when up: as of the user's input being handled,
// while one is, else as the keyboard stands now.
int AppKeyState(int64_t key);

// Hands an event to its target's handleEvent; errors are reported, not thrown.
void dispatchEvent(const AppEventResult& r);
// Dispatches what the calling thread has queued now (and a timer already due),
// never waiting; answers how many events ran. Raises Stalled when events keep
// coming past `limit`.
int processPendingEvents(int limit = 100000);

}  // namespace kad
