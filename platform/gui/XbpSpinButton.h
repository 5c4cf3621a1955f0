// A spin button: a number entry between two limits with up and down arrows.
// The arrows (Up and Down keys, or a click on the arrow half) step the value by
// one within the limits and then call `endSpin`, the method whose default runs
// the slot. Typed text is kept as typed; getData reads it as a number clamped
// to the limits.
#pragma once

#include "platform/gui/TextEditPart.h"

namespace kad {

class XbpSpinButton : public TextEditPart {
    KAD_CLASS(XbpSpinButton)
public:
    XbpSpinButton();

    Value setNumLimits(const Value& low, const Value& high);
    Value setData(const Value& n);
    double getData() const;
    double editBuffer() const { return getData(); }
    virtual void endSpin(const Value& mp1 = {}, const Value& mp2 = {});

    void lbDown(const Value& pos, const Value& mp2 = {}) override;
    void lbUp(const Value& pos, const Value& mp2 = {}) override;
    // The second press of a double click spins again.
    void lbDblClick(const Value& pos, const Value& mp2 = {}) override;

    Value endSpinSlot;
    bool padWithZeros = false;
    bool master = false;

    // The width of the arrow column at the right (renderer and hit tests).
    static constexpr int kArrowWidth = 16;

protected:
    void drawLook(XbpPresSpace& ps) override;
    bool handleKey(int64_t key) override;

private:
    void spin(int delta);
    void pressArrow(const Value& pos);
    double clamp(double n) const;

    double low_ = 0;
    double high_ = 100;
    bool spinning_ = false;
};

}  // namespace kad
