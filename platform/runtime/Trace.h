// diag::trace, the one way library code writes a line to the diagnostic trace.
// The trace log is core's Diagnostyka, which most folders cannot include (xml/
// and fields/ stand below core/), so the line goes to the class by name. A
// trace is never worth a failure: what the send raises goes to the error sink.
#pragma once

#include "platform/runtime/Value.h"

namespace kad::diag {

// Diagnostyka's trace of value (written only while the diagnostic mode is on);
// nothing when no Diagnostyka class is registered. Never raises.
void trace(const Value& value);

}  // namespace kad::diag
