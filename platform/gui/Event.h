// One queued GUI event and what AppEvent hands back for it. A queued event holds
// its target weakly: a part that goes away takes its pending events with it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/runtime/Value.h"

namespace kad {

struct Event {
    int64_t code = 0;
    Value mp1;
    Value mp2;
    std::weak_ptr<Object> target;
    bool userInput = false;  // typed or pointed by the user: subject to modality and enabled state
};

struct AppEventResult {
    int64_t code = 0;  // 0: nothing (time-out)
    Value mp1;
    Value mp2;
    ObjectRef target;
};

}  // namespace kad
