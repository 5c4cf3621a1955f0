// Panel: a vertically scrolling area for forms taller than the room they get.
// The caller's controls are children of the panel, the content area, laid out
// as if height had no limit; the panel sits in an outer container, the visible
// area, with a vertical scroll bar at its right edge, and moves the content in
// 30-pixel steps as the bar's position changes. Only setSize acts on the
// visible area; every other window operation acts on the content area.
// Sizes are logical pixels, y upward.
#pragma once

#include "scaling/XbpStaticScalable.h"

namespace kad {

class Panel : public XbpStaticScalable {
    KAD_CLASS(Panel)
public:
    Panel() = default;

    // (parent, position, size): the visible area.
    Value init(Args& a);
    Value arrange();
    // Places the content for the bar's position; answers the content height,
    // or 0 when not forced and the position is the one last placed.
    Value scrollArea(const Value& lForce = {});
    Value setSize(const Value& size, const Value& lPaint = {});

    Value oContainer;
    Value oScroll;
    double nScroll = 1;

    static constexpr double kStep = 30;
    static constexpr double kBarWidth = 16;
    static constexpr double kMargin = 10;
};

}  // namespace kad
