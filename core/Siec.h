// Siec, the module object of the network edition. Its flags are class variables,
// shared by the whole process with or without a Siec object: `wersjaSieciowa`
// (set by the host) and `zezwalajNaPlikiTymczasowe` (kept for the host).
#pragma once

#include "core/Modul.h"

namespace kad {

class Siec : public Modul {
    KAD_CLASS(Siec)
public:
    Siec() = default;

    static bool wersjaSieciowa();
};

}  // namespace kad
