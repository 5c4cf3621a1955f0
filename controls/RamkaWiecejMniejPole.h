// RamkaWiecejMniejPole: a field registered with a level in a more/less frame,
// and the base of the frame's child entries. Its geometry methods forward to
// the control, except that a combo box, which reports its open list too, is
// presented as the 20-pixel box whose top edge is the combo box's top edge.
#pragma once

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class RamkaWiecejMniejPole : public virtual Object {
    KAD_CLASS(RamkaWiecejMniejPole)
public:
    RamkaWiecejMniejPole() = default;

    Value init(Args& a);
    Value setPos(const Value& aPos, const Value& lPaint = {});
    Value setSize(const Value& aSize, const Value& lPaint = {});
    Value currentPos() const;
    Value currentSize() const;

    Value oPole;
    Value oWidocznoscJakPole;
    Value nPoziom;

    // The box a combo box shows closed.
    static constexpr double kComboBoxHeight = 20;

private:
    // How much higher the control reports itself than the box it shows: h - 20
    // for a combo box of present height h, 0 for any other control.
    double comboLift() const;
};

}  // namespace kad
