// One queued GUI event and what AppEvent hands back for it. A queued event holds
// its target weakly: a part that goes away takes its pending events with it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad {

struct Event {
    Event(int64_t c = 0, Value p1 = {}, Value p2 = {}, std::weak_ptr<Object> to = {}, bool input = false,
          std::shared_ptr<const std::vector<int64_t>> held = {})
        : code(c), mp1(std::move(p1)), mp2(std::move(p2)), target(std::move(to)), userInput(input),
          keysHeld(std::move(held)) {}

    int64_t code = 0;
    Value mp1;
    Value mp2;
    std::weak_ptr<Object> target;
    bool userInput = false;  // typed or pointed by the user: subject to modality and enabled state
    // The keys held (Ctrl, Shift, Alt) as the user typed or pointed, for
    // AppKeyState while the event is handled; none on events the program posts.
    std::shared_ptr<const std::vector<int64_t>> keysHeld;
};

struct AppEventResult {
    int64_t code = 0;  // 0: nothing (time-out)
    Value mp1;
    Value mp2;
    ObjectRef target;
};

}  // namespace kad
