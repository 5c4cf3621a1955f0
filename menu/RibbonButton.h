// RibbonButton: the ribbon's concrete part: an image, an optional disabled
// image in the same place, an optional caption under it, and either an action
// or options offered in a drop-down menu. canActivate decides whether it is
// enabled; every evaluation swaps the images only when the state changes.
#pragma once

#include "menu/RibbonPart.h"

namespace kad {

class RibbonButton : public RibbonPart {
    KAD_CLASS(RibbonButton)
public:
    RibbonButton() = default;

    Value init(Args& a);
    Value create(Args& a) override;
    // The click: runs the action, or offers the options.
    void activate();
    Value partSize() const override;
    void layout() override;
    Value evaluate(const Value& oFrom) override;
    bool isEnabled() const { return lIsEnabled.toLogical(false); }
    void addOption(const Value& cCaption, const Value& bBlock);

    Value oButton;
    Value oButtonDisabled;
    Value oCaption;
    WeakLink oSection;
    Value lIsEnabled;
    Value aOptions;
    Value name;
    Value image;
    Value imageDisabled;
    Value activateBlock;  // the member "activate"
    Value canActivate;

private:
    bool mayAct() const;
    Value makeImage(const Value& resource, bool withPointer);
};

}  // namespace kad
