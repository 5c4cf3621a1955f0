// Linia: the separator line, a raised line static made and shown in one step
// from parent, position and size in logical pixels.
#pragma once

#include "scaling/XbpStaticScalable.h"

namespace kad {

class Linia : public XbpStaticScalable {
    KAD_CLASS(Linia)
public:
    Linia() = default;

    // (parent, position, size)
    Value init(Args& a);
};

}  // namespace kad
