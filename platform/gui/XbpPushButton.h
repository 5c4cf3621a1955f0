// A push button. Event 1048609, a click and Space on the focused button run
// `activate`; a button that is disabled or hidden (itself or through an
// ancestor) ignores all three, so no route presses a button its window has
// switched off. Enter reaching the dialog presses the `default` button. Each
// click of a double click presses the button, as on the system's desktop.
#pragma once

#include "platform/gui/XbpWindow.h"

namespace kad {

class XbpPushButton : public XbpWindow {
    KAD_CLASS(XbpPushButton)
public:
    XbpPushButton();

    Value setCaption(const Value& caption);
    virtual void activate(const Value& mp1 = {}, const Value& mp2 = {});
    // Runs activate when the button may be pressed; answers whether it ran.
    bool press();

    Value handleEvent(int64_t code, const Value& mp1, const Value& mp2) override;
    void lbClick(const Value& pos, const Value& mp2 = {}) override;
    void lbDblClick(const Value& pos, const Value& mp2 = {}) override;
    bool takesFocusOnClick() const override { return true; }

    Value caption;
    bool isDefault = false;  // the member `default`
    Value activateSlot;

protected:
    bool handleKey(int64_t key) override;
    void drawLook(XbpPresSpace& ps) override;
};

}  // namespace kad
