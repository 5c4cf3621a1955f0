// XbpToolBarStatic: a plain static for the tool strip's items that are not
// buttons; it tells the strip its width, so the width it was made with is the
// room it takes on the strip.
#pragma once

#include "scaling/XbpStaticScalable.h"

namespace kad {

class XbpToolBarStatic : public XbpStaticScalable {
    KAD_CLASS(XbpToolBarStatic)
public:
    XbpToolBarStatic() = default;

    Value init(Args& a);
    Value nWidth() const;
};

}  // namespace kad
