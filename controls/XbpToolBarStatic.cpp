// XbpToolBarStatic: nWidth is read-only and computed, so the strip's attempt
// to give an item its default width leaves a static as wide as it is.
#include "controls/XbpToolBarStatic.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

Value XbpToolBarStatic::init(Args& a) {
    XbpStaticScalable::init(a);
    return Value(self());
}

Value XbpToolBarStatic::nWidth() const {
    const Value size = currentSize();
    return size.isArray() ? size.asArray()->get(1) : Value();
}

KAD_REGISTER(XbpToolBarStatic, "XbpToolBarStatic") {
    c.parents<XbpStaticScalable>().method("init", &XbpToolBarStatic::init).access("nWidth", &XbpToolBarStatic::nWidth);
}

}  // namespace kad
