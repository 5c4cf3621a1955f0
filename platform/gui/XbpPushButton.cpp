// Push buttons: pressing and the recorded look.
#include "platform/gui/XbpPushButton.h"

#include "platform/gui/Colors.h"
#include "platform/gui/Events.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/ClassInfo.h"

namespace kad {

namespace {
constexpr int kCentred = 5;
}

XbpPushButton::XbpPushButton() { tabStop = true; }

Value XbpPushButton::setCaption(const Value& c) {
    GuiGuard g;
    caption = c;
    markDirty();
    return Value(true);
}

void XbpPushButton::activate(const Value& mp1, const Value& mp2) { callSlot(activateSlot, mp1, mp2); }

bool XbpPushButton::press() {
    GuiGuard g;
    if (!alive() || !effectivelyVisible() || !effectivelyEnabled()) return false;
    activate();
    return true;
}

Value XbpPushButton::handleEvent(int64_t code, const Value& mp1, const Value& mp2) {
    GuiGuard g;
    if (code == ev::Activate) {
        press();
        return {};
    }
    return XbpWindow::handleEvent(code, mp1, mp2);
}

void XbpPushButton::lbClick(const Value& pos, const Value& mp2) {
    XbpWindow::lbClick(pos, mp2);
    press();
}

bool XbpPushButton::handleKey(int64_t key) {
    if (key != key::Space) return false;
    press();
    return true;
}

void XbpPushButton::drawLook(XbpPresSpace& ps) {
    const Rect all{0, 0, size_.w, size_.h};
    look::fill(ps, all, colorBG().isNil() ? Value(clr::SysButtonFace) : colorBG());
    look::frame(ps, all, Value(isDefault ? clr::Black : clr::DarkGrey));
    if (auto b = bitmapOf(caption)) {
        if (b->alive()) b->drawInto(ps, all, false);
        return;
    }
    const Value fg = colorFG().isNil() ? Value(clr::Black) : colorFG();
    if (caption.isText() && !caption.asText().empty())
        look::caption(ps, all, caption.asText(), isEnabled() ? fg : Value(clr::SysDisabledText), kCentred);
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
