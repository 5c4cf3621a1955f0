// Rysunek: one bitmap of the icon libraries as a picture static, sized to the
// bitmap in logical pixels so that it shows at its own pixel size. A few
// resources, and every bitmap not drawn for the scale, are stretched on the
// button face instead. Created inside init; a NIL coordinate is centred.
#pragma once

#include "scaling/XbpStaticScalable.h"

namespace kad {

class Rysunek : public XbpStaticScalable {
    KAD_CLASS(Rysunek)
public:
    Rysunek() = default;

    // (parent, position, resource, multiplier = 1, from the program's own resources = false)
    Value init(Args& a);
    Value destroy() override;
    Value ustawDana(const Value& resource);
    void aktualizujSkale();

    Value nResource;
    Value nMultiplier;
    Value lForceLoadFromApp;

    static bool isSoftwareScaled(const Value& resource);

private:
    // The bitmap for the stored resource and the size the picture takes for it;
    // `stretched` tells whether the static stretches it.
    Value loadBitmap(Value& size, bool& stretched) const;
};

}  // namespace kad
