// Siec: the class initialiser gives the flags their start values once; later
// assignments by the host stay for the rest of the process.
#include "core/Siec.h"

#include <mutex>

#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {

void initFlags(const ClassInfo& c) {
    c.classVar("wersjaSieciowa") = Value(false);
    c.classVar("zezwalajNaPlikiTymczasowe") = Value(true);
}

}  // namespace

bool Siec::wersjaSieciowa() {
    const ClassInfo& c = staticClass();
    c.classObject();
    std::lock_guard lk(c.classVarLock());
    return c.classVar("wersjaSieciowa").toLogical(false);
}

KAD_REGISTER(Siec, "Siec") {
    c.parents<Modul>()
        .classVar("wersjaSieciowa", Value(false))
        .classVar("zezwalajNaPlikiTymczasowe", Value(true))
        .initClass(initFlags)
        .method("init",
                [](Siec& s, Args&) {
                    s.Modul::init();
                    return s.self();
                })
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { initFlags(ci); });
}

}  // namespace kad
