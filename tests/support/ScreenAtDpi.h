// A screen of a chosen dpi for tests of anything that scales. DpiScale measures
// the system factor once per process, so the measurement is dropped and the
// class initialisation run again for the new screen (following the system
// factor); fixedFactor instead sets a factor of the user's choosing.
#pragma once

#include "platform/gui/Screen.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "scaling/DpiScale.h"

namespace kad {

inline void screenAt(int dpi) {
    Screen::setDpi(dpi);
    DpiScale::forgetSystemScale();
    DpiScale::staticClass().classObject();
    DpiScale::staticClass().runInitClass();
}

// The system factor is no longer followed; `factor` is.
inline void fixedFactor(double factor) {
    const Value cls = ClassObject("DpiScale");
    send(cls, "lUseSystemSettings", Value(false));
    send(cls, "nScale", Value(factor));
}

// Back to a fresh run on whatever screen the next test sets.
inline void forgetScreenScale() {
    DpiScale::forgetSystemScale();
    DpiScale::staticClass().runInitClass();
}

}  // namespace kad
