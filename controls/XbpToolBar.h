// XbpToolBar: the host's horizontal tool strip. Items go into a left group
// (kept at the x they were created at) or a right group (laid out from the
// right edge at every resize), with thin recessed separators where the host
// asks for them, a one-pixel dark line along the bottom and a context menu
// that opens the host's toolbar editor. Buttons are 24 pixels times the
// toolbar option. XbpToolBarScalable is the same strip wrapped once more, so
// it scales at both levels.
#pragma once

#include "scaling/XbpStaticScalable.h"

namespace kad {

class XbpToolBar : public XbpStaticScalable {
    KAD_CLASS(XbpToolBar)
public:
    XbpToolBar() = default;

    static constexpr int kDarkGrey = 8;
    static constexpr int kSeparatorType = 13;
    static constexpr int kSeparatorWidth = 2;
    static constexpr int kOutOfSight = 10000;

    Value init(Args& a);
    Value create(Args& a) override;
    using XbpStaticScalable::create;
    void resize(const Value& oldSize, const Value& newSize) override;
    static double buttonSize();
    Value setLength(const Value& length);
    double getHeight() const;
    Value createButton(const Value& oButton, const Value& nAlign = {});
    void rbClick(const Value& pos, const Value& mp2 = {}) override;

    // Hidden by name.
    Value oUpperLine;
    double nLength = 0;
    double nLeftXPos = 0;
    double nRightXPos = 0;
    Value aRightAlignButtons;
    Value aLeftAlignButtons;
    double nLeftMargin = 0;
    double nTopMargin = 1;
    double nBottomMargin = 1;
    Value oLeftButtons;
    Value oRightButtons;

private:
    Value separator(const Value& group, double x);
};

}  // namespace kad

KAD_SCALABLE(XbpToolBar, XbpToolBarScalable)
