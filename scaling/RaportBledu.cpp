// RaportBledu: the diagnostics class is reached by name, so this folder does not
// depend on the core folder's build order. A failing report is swallowed: the
// callers are recovery branches that must go on.
#include "scaling/RaportBledu.h"

#include <memory>

#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"

namespace kad {

void raportujBlad(const Error& e) {
    const Value diagnostyka = ClassObject("Diagnostyka");
    if (diagnostyka.isNil()) return;
    guarded([&] { send(diagnostyka, "raportujBlad", Value(std::make_shared<Error>(e))); });
}

}  // namespace kad
