// PrzyciskGraficzny: the small owner-drawn bitmap button beside fields. It
// takes a 20 x 20 logical slot, sits 18 x 18 one pixel inside it and reports
// the slot as its place; it draws its own focus frame and runs `activate` on a
// click, Enter or Space. PrzyciskPola (PRZYCISKPOLA) chooses between it and
// ProstyPrzycisk by the visual theme.
#pragma once

#include "scaling/XbpStaticScalable.h"

namespace kad {

class PrzyciskGraficzny : public XbpStaticScalable {
    KAD_CLASS(PrzyciskGraficzny)
public:
    PrzyciskGraficzny() = default;

    // (parent, position, size (ignored), caption, size multiplier = 1)
    Value init(Args& a);
    void lbClick(const Value& pos, const Value& mp2 = {}) override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value setPos(const Value& pos, const Value& lPaint = {});
    Value setSize(const Value& size, const Value& lPaint = {});
    Value currentPos() const override;
    Value currentSize() const override;
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value setCaption(const Value& caption, const Value& multiplier = {});

    Value activate;

    bool takesFocusOnClick() const override { return true; }

protected:
    void drawLook(XbpPresSpace& ps) override;

private:
    void run();
};

}  // namespace kad
