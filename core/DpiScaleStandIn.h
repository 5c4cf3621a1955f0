// Stand-in for the display-scale class `DpiScale` while it is not registered:
// keeps the stored factor and the follow-the-system flag, and answers the
// effective factor (the system's while it is followed). The options object asks
// for the class by name first, so the real class replaces this one unchanged.
#pragma once

#include "platform/runtime/Value.h"

namespace kad {

class DpiScaleStandIn {
public:
    // DpiScale:nScale: reading gives the effective factor; assigning stores a number.
    static Value nScale();
    static void setNScale(const Value& v);
    // DpiScale:lUseSystemSettings, as stored.
    static Value lUseSystemSettings();
    static void setLUseSystemSettings(const Value& v);
    // The screen's dpi / 96, between 1 and 3.
    static double systemScale();
};

}  // namespace kad
