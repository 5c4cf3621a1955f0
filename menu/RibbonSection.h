// RibbonSection: a labelled group of parts in a ribbon tab: an inner panel
// holding the parts in one row over a grey footer with the section's name. A
// compactable section can be folded to one compacted button whose menu offers
// the section's buttons and their options.
#pragma once

#include "menu/WeakLink.h"
#include "platform/gui/XbpStatic.h"

namespace kad {

class RibbonSection : public XbpStatic {
    KAD_CLASS(RibbonSection)
public:
    RibbonSection() = default;

    // (oTab): the tab is the section's parent window and its container.
    Value Init(Args& a);
    Value create(Args& a) override;
    void AddPart(const Value& oPart);
    Value CurrentSize() const;
    Value UncompactedSize() const;
    Value CompactedSize() const;
    void Layout();
    void Highlight(const Value& oPart, const Value& oFrom);
    void Evaluate(const Value& oFrom);
    void Motion();
    void motion(const Value& pos, const Value& mp2 = {}) override;
    void CompactedMenu();
    bool CompactedMenuCanActivate();
    bool IsCompactedPart(const Value& oPart) const;
    bool Compact();
    bool Uncompact();
    // The write-only dressings of the panel and of the footer.
    void setBitmap(const Value& v);
    void setFooter(const Value& v);

    WeakLink oTab;
    Value aParts;
    Value oCaption;
    Value oSeparator;
    Value aCompactedParts;
    Value oBackground;
    Value oFooter;
    Value name;
    bool compactable{};
    bool isCompacted{};
    Value drawingArea;

private:
    Value sizeOver(bool compacted) const;
    bool shown(const Value& oPart) const;
    void makeCompactedButton();
};

}  // namespace kad
