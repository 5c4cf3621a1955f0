// XbpToolBarPushButton: the tool strip's owner-drawn picture button. It draws
// a normal, raised or pressed look (a box, or light and dark edges) with its
// caption bitmap over it; a left press shows it pressed and the release over
// the button runs the action: a block it evaluates, or an event number it
// posts to the holder of its parent. A press that ends elsewhere stays
// pressed, and the next release over the button acts.
#pragma once

#include "scaling/XbpStaticScalable.h"

namespace kad {

class XbpToolBarPushButton : public XbpStaticScalable {
    KAD_CLASS(XbpToolBarPushButton)
public:
    XbpToolBarPushButton() = default;

    static constexpr int kFace = -34;
    static constexpr int kStretch = 64;
    static constexpr int kDarkGrey = 8;
    static constexpr int kBackground = 0;  // the presentation space's background colour

    Value init(Args& a);
    // (parent, owner, position, size, presentation parameters, visible, lConfigure)
    Value create(Args& a) override;
    using XbpStaticScalable::create;
    Value configure(Args& a) override;
    void paint(const Value& rect, const Value& mp2 = {}) override;
    // 1 raised, 2 normal, 3 pressed.
    Value draw(const Value& nState);
    void lbDown(const Value& pos, const Value& mp2 = {}) override;
    void lbUp(const Value& pos, const Value& mp2 = {}) override;

    double align = 1;
    Value activate;
    // The member `lbDown`: the button is held down. By name it hides every
    // window's `lbDown` (the callback slot and the handler's name); the press
    // itself still arrives as the lbDown event above.
    bool lbDownFlag = false;
    bool lBorder = true;
    Value Parent;
    Value nWidth;
    Value aSize;  // hidden

protected:
    void drawLook(XbpPresSpace& ps) override;
    void onDestroy() override;

private:
    void act();
};

}  // namespace kad
