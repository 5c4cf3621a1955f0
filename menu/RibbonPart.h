// RibbonPart: the base of every element a ribbon section holds: a plain static
// standing one pixel inside a border static, which carries the part's outer
// position, size and visibility. It registers with its section when made and
// answers the part's end of the ribbon's highlight and evaluate relays.
#pragma once

#include "menu/WeakLink.h"
#include "platform/gui/XbpStatic.h"

namespace kad {

class RibbonPart : public XbpStatic {
    KAD_CLASS(RibbonPart)
public:
    RibbonPart() = default;

    // (oSection): the section must exist with its drawingArea.
    Value init(Args& a);
    Value create(Args& a) override;
    void enter(const Value& pos = {}, const Value& mp2 = {}) override;
    void leave(const Value& pos = {}, const Value& mp2 = {}) override;
    void highlight(const Value& oPart);
    virtual Value evaluate(const Value& oFrom);
    void dehighlight();
    // Device pixels, for the border; the part itself is 2 smaller, at (1, 1) in it.
    void setPos(const Value& aPos, const Value& lPaint);
    Value setSize(const Value& aSize, const Value& lPaint);
    void setPosAndSize(const Value& aPos, const Value& aSize, const Value& lPaint);
    Value hide() override;
    Value show() override;
    // The size the section lays the part out by: a bare part's own window
    // size, 2 less than its border's each way (a button says its wanted size).
    virtual Value partSize() const;
    virtual void layout() {}

    WeakLink oSection;
    bool lHighLight{};
    Value oBorder;

protected:
    std::shared_ptr<XbpWindow> border() const { return windowOf(oBorder); }
};

}  // namespace kad
