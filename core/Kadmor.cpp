// Kadmor: the archive-library publics, declared empty; the archive functions load
// a library into one when they find it empty.
#include "core/Kadmor.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MemVars.h"

namespace kad {

void Kadmor::init() {
    Modul::init();
    for (const char* name : {"oAddZip", "oAddUnZip", "o7Zip"}) Publics::declare(name);
}

KAD_REGISTER(Kadmor, "Kadmor") {
    c.parents<Modul>()
        .method("init",
                [](Kadmor& k, Args&) {
                    k.Kadmor::init();
                    return k.self();
                })
        .classMethod("initClass", [](const ClassInfo&, Args&) { Modul::staticClass().runInitClass(); });
}

}  // namespace kad
