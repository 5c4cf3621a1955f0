// PoleAlfanumeryczne: its class initialisation is the restricted-character
// field's, so its first use stores a new, identical edit menu in the shared
// member.
#include "fields/PoleAlfanumeryczne.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

Value PoleAlfanumeryczne::init(Args& a) {
    Args base{arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), Value(kDozwolone)};
    return PoleWybiorcze::init(base);
}

KAD_REGISTER(PoleAlfanumeryczne, "PoleAlfanumeryczne") {
    c.parents<PoleWybiorcze>()
        .initClass(PoleWybiorcze::initClass)
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { PoleWybiorcze::initClass(ci); })
        .method("init", &PoleAlfanumeryczne::init);
}

}  // namespace kad
