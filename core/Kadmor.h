// Kadmor, the module object of this core library. Creating it declares the public
// variables that keep the loaded archive libraries for the rest of the run.
#pragma once

#include "core/Modul.h"

namespace kad {

class Kadmor : public Modul {
    KAD_CLASS(Kadmor)
public:
    Kadmor() = default;
    void init() override;
};

}  // namespace kad
