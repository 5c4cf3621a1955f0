// IsUtfFriendly over the fields of the current record.
#include "outside/sibling/IsUtfFriendly.h"

#include "platform/runtime/Functions.h"
#include "platform/text/SystemUtf8Table.h"

namespace kad {

// Checks the current record through runtime functions called by name, counting fields from 1, and
// stops at the first text with an unconvertible character. Values that are not text are passed
// over.
bool IsUtfFriendly() {
    if (!callFunction("Used").toLogical(false)) return true;
    const int fields = static_cast<int>(callFunction("FCount").toNumber(0));
    for (int i = 1; i <= fields; ++i) {
        const Value v = callFunction("FieldGet", Value(i));
        if (v.isText() && !allInSystemUtf8Table(v.asText())) return false;
    }
    return true;
}

}  // namespace kad

KAD_FUNCTION(IsUtfFriendly) { return kad::Value(kad::IsUtfFriendly()); }
