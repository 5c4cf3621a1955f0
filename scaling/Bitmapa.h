// Bitmapa: a bitmap that loads itself, by resource number, from the icon
// library that matches the display scale (Emblara075 ... Emblara400 in the
// program folder's Biblioteki\Grafika), or from the program's own resources.
// SoftwareScaled tells its user that the picture was not drawn for the scale.
#pragma once

#include "platform/gui/XbpBitmap.h"

namespace kad {

class Bitmapa : public XbpBitmap {
    KAD_CLASS(Bitmapa)
public:
    Bitmapa() = default;

    // (resource number, multiplier = 1, from the program's own resources = false)
    Value init(Args& a);

    // The library step for a wanted percentage; `exact` tells whether it is one.
    static int step(double wanted, bool& exact);

    bool SoftwareScaled{};
};

}  // namespace kad
