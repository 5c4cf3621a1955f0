// DpiScaleStandIn: two process-wide values under one lock; the screen model
// gives the system's dpi.
#include "core/DpiScaleStandIn.h"

#include <algorithm>
#include <mutex>

#include "platform/gui/Screen.h"

namespace kad {

namespace {

std::mutex lock;
double storedScale = 1;
Value useSystem = Value(true);

}  // namespace

// 144 dpi gives 1.5; 72 dpi gives 0.75, which is raised to 1; 384 dpi gives 4, which is cut to 3.
double DpiScaleStandIn::systemScale() { return std::clamp(Screen::dpi() / 96.0, 1.0, 3.0); }

Value DpiScaleStandIn::nScale() {
    std::unique_lock lk(lock);
    if (useSystem.toLogical(false)) {
        // The lock guards the two stored values, so it is released before the screen is asked for
        // its dpi.
        lk.unlock();
        return Value(systemScale());
    }
    return Value(storedScale);
}

void DpiScaleStandIn::setNScale(const Value& v) {
    // Any other type, NIL included, leaves the stored factor as it was. A number is kept even
    // while the system's factor is followed and shows once the flag is off.
    if (!v.isNumber()) return;
    std::lock_guard lk(lock);
    storedScale = v.asNumber();
}

Value DpiScaleStandIn::lUseSystemSettings() {
    std::lock_guard lk(lock);
    return useSystem;
}

void DpiScaleStandIn::setLUseSystemSettings(const Value& v) {
    std::lock_guard lk(lock);
    useSystem = v;
}

}  // namespace kad
