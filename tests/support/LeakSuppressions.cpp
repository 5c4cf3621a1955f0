// Leak checking for every test program: windows are painted to PNGs and the
// live display runs a toolkit, whose process-wide caches are passed over as
// in every program of the sanitizer build.
#include "tests/support/LeakSuppressions.h"

#include "platform/render/ToolkitLeaks.h"

extern "C" const char* __lsan_default_suppressions() { return kad::kToolkitLeakSuppressions; }

namespace kad::test {

void keepLeakSuppressions() {}

}  // namespace kad::test
