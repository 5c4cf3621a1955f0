// LayoutManager: the layout class of the options window, used only through
// its class methods: the place to the right of a control (the next control of
// a row, a unit label) and a window size that fits the desktop.
#pragma once

#include "platform/runtime/Object.h"

namespace kad {

class LayoutManager : public virtual Object {
    KAD_CLASS(LayoutManager)
public:
    LayoutManager() = default;

    // {x, y} 5 pixels right of the control's right edge at its y, moved by
    // aOffset {dx, dy} when that is an array.
    static Value flowPos(const Value& oControl, const Value& aOffset = {});
    // Per dimension aWanted where its scaled value is less than the desktop's,
    // else aFallback's; aFallback is changed in place and returned.
    static Value recommendedSize(const Value& aWanted, const Value& aFallback);
};

}  // namespace kad
