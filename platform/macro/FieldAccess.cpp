// The per-thread field hook. The pointer is borrowed: whoever installs a hook keeps
// it alive until it is removed or replaced on that thread.
#include "platform/macro/FieldAccess.h"

#include <string>

#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

thread_local FieldAccess* tAccess = nullptr;

}  // namespace

int FieldAccess::select(int area) {
    raiseError(EG_UNSUPPORTED, "Nie można wybrać obszaru roboczego"_cp, "Select", Value(area));
}

FieldAccess* FieldAccess::current() { return tAccess; }

FieldAccess* FieldAccess::install(FieldAccess* access) {
    FieldAccess* previous = tAccess;
    tAccess = access;
    return previous;
}

}  // namespace kad
