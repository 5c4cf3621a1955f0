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
    // Asked at every right check: the variable's slot, which stays where it
    // is once the class is built, is looked up once.
    static const Value* const slot = [] {
        const ClassInfo& c = staticClass();
        c.classObject();
        return &c.classVar("wersjaSieciowa");
    }();
    std::lock_guard lk(ClassInfo::classVarLock());
    return slot->toLogical(false);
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
