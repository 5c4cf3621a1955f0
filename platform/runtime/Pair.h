// The two-number array {a, b} that positions, sizes and ranges take by name.
// System code builds it here; typed geometry (platform/gui) stays typed.
#pragma once

#include "platform/runtime/Array.h"
#include "platform/runtime/Value.h"

namespace kad {

inline Value pairOf(double a, double b) { return Value(makeArray({Value(a), Value(b)})); }

}  // namespace kad
