// RamkaWiecejMniejRamkaGrupujaca: a plain record; the frame fills it.
#include "controls/RamkaWiecejMniejRamkaGrupujaca.h"

#include "platform/runtime/ClassBuilder.h"

namespace kad {

// Registers the record so that the runtime reaches its members and init by name, with aOzdoby and
// aRozmiarPodstawowy marked hidden; init ignores its arguments, sets no field and returns the
// object itself.
Value RamkaWiecejMniejRamkaGrupujaca::init(Args&) { return Value(self()); }

KAD_REGISTER(RamkaWiecejMniejRamkaGrupujaca, "RamkaWiecejMniejRamkaGrupujaca") {
    using G = RamkaWiecejMniejRamkaGrupujaca;
    c.member("oPole", &G::oPole)
        .member("aDzieci", &G::aDzieci)
        .member("aOdsuniecia", &G::aOdsuniecia)
        .member("aOzdoby", &G::aOzdoby, Vis::Hidden)
        .member("aRozmiarPodstawowy", &G::aRozmiarPodstawowy, Vis::Hidden)
        .method("init", &G::init);
}

}  // namespace kad
