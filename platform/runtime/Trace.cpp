// diag::trace: the by-name send to Diagnostyka with its one error policy.
#include "platform/runtime/Trace.h"

#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"

namespace kad::diag {

void trace(const Value& value) {
    const auto failed = guarded([&] {
        const Value diagnostics = ClassObject("Diagnostyka");
        if (!diagnostics.isNil()) send(diagnostics, "trace", value);
    });
    if (failed) reportToDefaultSink(*failed);
}

}  // namespace kad::diag
