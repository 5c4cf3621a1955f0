// Modul, the common base of the module objects: one object stands for one library
// of the program. The host may derive its own module objects from it.
#pragma once

#include "platform/runtime/Object.h"

namespace kad {

class Modul : public virtual Object {
    KAD_CLASS(Modul)
public:
    Modul() = default;
    virtual void init() {}
};

}  // namespace kad
