// Check boxes: state, toggling, autoSize and the recorded look.
#include "platform/gui/XbpCheckBox.h"

#include <algorithm>

#include "platform/gui/Colors.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/ClassInfo.h"

namespace kad {

namespace {
constexpr int kBox = 13;
constexpr int kGap = 4;
constexpr int kLeftAligned = 0;
}  // namespace

XbpCheckBox::XbpCheckBox() { tabStop = true; }

bool XbpCheckBox::getData() const {
    GuiGuard g;
    return checked_;
}

Value XbpCheckBox::setData(const Value& checked) {
    GuiGuard g;
    checked_ = checked.toLogical();
    markDirty();
    return Value(true);
}

Value XbpCheckBox::setCaption(const Value& c) {
    GuiGuard g;
    caption = c;
    if (alive()) fitCaption();
    markDirty();
    return Value(true);
}

void XbpCheckBox::fitCaption() {
    if (!autoSize) return;
    const TextExtent e = Screen::textMetrics()->measure(caption.toText(), font(), Screen::dpi());
    setSize(sizeValue({kBox + kGap + e.width, std::max(kBox, e.height()) + 2}));
}

void XbpCheckBox::onCreate() {
    XbpWindow::onCreate();
    fitCaption();
}

void XbpCheckBox::selected(const Value& mp1, const Value& mp2) { callSlot(selectedSlot, mp1, mp2); }

void XbpCheckBox::toggle() {
    GuiGuard g;
    if (!alive() || !effectivelyEnabled()) return;
    checked_ = !checked_;
    markDirty();
    selected(Value(checked_));
}

void XbpCheckBox::lbClick(const Value& pos, const Value& mp2) {
    XbpWindow::lbClick(pos, mp2);
    toggle();
}

bool XbpCheckBox::handleKey(int64_t key) {
    if (key != key::Space) return false;
    toggle();
    return true;
}

Value XbpCheckBox::defaultColorBG() const { return Value(clr::SysButtonFace); }

void XbpCheckBox::drawLook(XbpPresSpace& ps) {
    XbpWindow::drawLook(ps);
    const int boxBottom = (size_.h - kBox) / 2;
    look::fill(ps, {0, boxBottom, kBox, boxBottom + kBox}, Value(clr::White));
    look::frame(ps, {0, boxBottom, kBox, boxBottom + kBox}, Value(clr::DarkGrey));
    if (checked_) look::fill(ps, {3, boxBottom + 3, kBox - 3, boxBottom + kBox - 3}, Value(clr::Black));
    const Value fg = colorFG().isNil() ? Value(clr::Black) : colorFG();
    if (caption.isText() && !caption.asText().empty())
        look::caption(ps, {kBox + kGap, 0, size_.w, size_.h}, caption.asText(),
                      isEnabled() ? fg : Value(clr::SysDisabledText), kLeftAligned);
}

KAD_REGISTER(XbpCheckBox, "XbpCheckBox") {
    c.parents<XbpWindow>()
        .member("caption", &XbpCheckBox::caption)
        .member("autoSize", &XbpCheckBox::autoSize)
        .member("selected", &XbpCheckBox::selectedSlot)
        .method("getData", &XbpCheckBox::getData)
        .method("setData", &XbpCheckBox::setData)
        .method("setCaption", &XbpCheckBox::setCaption)
        .method("selected", &XbpCheckBox::selected);
}

}  // namespace kad
