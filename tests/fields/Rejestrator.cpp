// The recording dependent's class, registered by name so that fields reach it
// as they reach any control.
#include "platform/runtime/ClassBuilder.h"
#include "tests/fields/FieldsFixture.h"

namespace kad {

KAD_REGISTER(Rejestrator, "Rejestrator") {
    c.method("enable", &Rejestrator::enable)
        .method("disable", &Rejestrator::disable)
        .method("ustawDana", &Rejestrator::ustawDana);
}

}  // namespace kad
