// RamkaWiecejMniejRamkaGrupujaca: a group frame that the more/less frame has
// unpacked: the group frame, its former children and the insets kept between
// its edges and its content. After the preparation the first two hold the
// frame's child entries of those controls.
#pragma once

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class RamkaWiecejMniejRamkaGrupujaca : public virtual Object {
    KAD_CLASS(RamkaWiecejMniejRamkaGrupujaca)
public:
    RamkaWiecejMniejRamkaGrupujaca() = default;

    Value init(Args& a);

    Value oPole;
    Value aDzieci;
    Value aOdsuniecia;  // {top, right, bottom, left}

    // The child entries of the group frame's own decoration (its lines and
    // caption labels), wherever they sit: they go and come with the group frame.
    Value aOzdoby;
    // The group frame's size at the preparation: its decoration keeps its
    // distance from the nearer edge of that box.
    Value aRozmiarPodstawowy;
};

}  // namespace kad
