// RibbonTab: one page of the ribbon strip, a row of sections laid edge to edge
// from the left. When the row is wider than the strip it compacts sections,
// the rightmost that still can be first, one per pass, until the row fits or
// nothing more can be compacted.
#pragma once

#include "menu/WeakLink.h"
#include "platform/gui/XbpStatic.h"

namespace kad {

class RibbonTab : public XbpStatic {
    KAD_CLASS(RibbonTab)
public:
    RibbonTab() = default;

    // (oRibbon): the strip is the tab's parent window and its container.
    Value Init(Args& a);
    Value create(Args& a) override;
    void AddSection(const Value& oSection);
    Value CurrentSize() const;
    void LayOut(const Value& nWidth);
    void Highlight(const Value& oPart, const Value& oFrom);
    void Evaluate(const Value& oFrom);

    Value aSection;
    WeakLink oRibbon;
    Value name;
};

}  // namespace kad
