// Push buttons: pressing and the look.
#include "platform/gui/XbpPushButton.h"

#include "platform/gui/Events.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

// Leads the Activate event, a click, a second press and Space into press, which tests the button's
// state and then runs the virtual activate. Calling activate directly skips that test. Drawing
// picks a bitmap or text from whatever value the caption holds.
XbpPushButton::XbpPushButton() { tabStop = true; }

Value XbpPushButton::setCaption(const Value& c) {
    requireGuiLock();
    caption = c;
    markDirty();
    return Value(true);
}

void XbpPushButton::activate(const Value& mp1, const Value& mp2) { callSlot(activateSlot, mp1, mp2); }

bool XbpPushButton::press() {
    requireGuiLock();
    if (!alive() || !effectivelyVisible() || !effectivelyEnabled()) return false;
    activate();
    return true;
}

Value XbpPushButton::handleEvent(int64_t code, const Value& mp1, const Value& mp2) {
    requireGuiLock();
    // The event's own parameters are not passed on: activate runs with its defaults.
    if (code == ev::Activate) {
        press();
        return {};
    }
    return XbpWindow::handleEvent(code, mp1, mp2);
}

void XbpPushButton::lbClick(const Value& pos, const Value& mp2) {
    XbpWindow::lbClick(pos, mp2);
    // Comes after the base's click handling, so press judges the state that handling left behind.
    press();
}

// The second press of a double click comes without a click of its own: a
// press after a message box answered quickly (the first press still counted
// as the last click) would else do nothing.
void XbpPushButton::lbDblClick(const Value& pos, const Value& mp2) {
    if (takeSecondPress(pos, mp2)) press();
}

bool XbpPushButton::handleKey(int64_t key) {
    if (key != key::Space) return false;
    // The result is ignored, so Space answers true even when the button refuses the press.
    press();
    return true;
}

void XbpPushButton::drawLook(XbpPresSpace& ps) {
    const Rect r = bounds();
    look::fill(ps, r, Ink::of(colorBG(), StyleRole::Button));
    look::frame(ps, r, isDefault || hasInputFocus() ? StyleRole::Focus : StyleRole::ControlBorder, isDefault ? 2 : 1);
    if (auto b = bitmapOf(caption)) {
        const Size s = b->shownSize();
        // Takes right and top as width and height: a bitmap 40 wide on a button 100 wide spans 30
        // to 70. One larger than the button gets a negative origin.
        const int x = (r.right - s.w) / 2, y = (r.top - s.h) / 2;
        look::bitmap(ps, *b, {x, y, x + s.w, y + s.h});
        return;
    }
    // A caption that is neither bitmap nor text leaves just the fill and frame.
    if (caption.isText())
        look::text(ps, look::inset(r, 2), caption.asText(), font(), textInk(), look::kCentre | look::kMiddle);
}

KAD_REGISTER(XbpPushButton, "XbpPushButton") {
    c.parents<XbpWindow>()
        .member("caption", &XbpPushButton::caption)
        .member("default", &XbpPushButton::isDefault)
        .member("activate", &XbpPushButton::activateSlot)
        .method("setCaption", &XbpPushButton::setCaption)
        .method("activate", &XbpPushButton::activate);
}

}  // namespace kad
