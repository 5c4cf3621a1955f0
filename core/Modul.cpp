// Modul: nothing to set up, in the object or in the class.
#include "core/Modul.h"

#include "platform/runtime/ClassBuilder.h"

namespace kad {

KAD_REGISTER(Modul, "Modul") {
    c.method("init",
             [](Modul& m, Args&) {
                 m.Modul::init();
                 return m.self();
             })
        .classMethod("initClass", [](const ClassInfo&, Args&) {});
}

}  // namespace kad
