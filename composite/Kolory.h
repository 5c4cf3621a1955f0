// Kolory: the two theme colours of the interface, kept once for the whole run
// in class variables, so that every control painting with the scheme reads the
// same value and the host changes it in one place. Nothing is repainted on a
// change: each reader takes the value when it builds its control.
#pragma once

#include "platform/runtime/Object.h"

namespace kad {

class Kolory : public virtual Object {
    KAD_CLASS(Kolory)
public:
    Kolory() = default;
};

}  // namespace kad
