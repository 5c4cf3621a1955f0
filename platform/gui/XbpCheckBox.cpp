// Check boxes: state, toggling, autoSize and the look (a box with a check mark).
#include "platform/gui/XbpCheckBox.h"

#include <algorithm>

#include "platform/gui/Colors.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {

// The box and the gap before the caption, at 96 dpi; the box sits one pixel in.
constexpr int kBox = 14;
// The gap counts twice: fitCaption adds it to the width, and drawLook starts the caption that far
// right of the box, so both must use the same scaled value.
constexpr int kGap = 6;

// Leaves a pixel above and below the box when the part is low, and never answers less than 1. At
// 96 dpi a height of 10 gives 8, a height of 30 gives 14.
int boxSide(int height) { return std::max(1, std::min(height - 2, look::scaled(kBox))); }

}  // namespace

XbpCheckBox::XbpCheckBox() { tabStop = true; }

bool XbpCheckBox::getData() const {
    requireGuiLock();
    return checked_;
}

Value XbpCheckBox::setData(const Value& checked) {
    requireGuiLock();
    checked_ = checked.toLogical();
    markDirty();
    return Value(true);
}

Value XbpCheckBox::setCaption(const Value& c) {
    requireGuiLock();
    caption = c;
    // Before creation the caption is only stored; onCreate does the fitting then.
    if (alive()) fitCaption();
    markDirty();
    return Value(true);
}

void XbpCheckBox::fitCaption() {
    if (!autoSize) return;
    const TextExtent e = Screen::textMetrics()->measure(caption.toText(), font(), Screen::dpi());
    // The 2 added to the height is what boxSide takes off again. At 96 dpi a text of 40 by 16
    // gives 1 + 14 + 6 + 40 = 61 wide and 16 + 2 = 18 high.
    setSize({1 + look::scaled(kBox) + look::scaled(kGap) + e.width, std::max(look::scaled(kBox), e.height()) + 2});
}

void XbpCheckBox::onCreate() {
    XbpWindow::onCreate();
    fitCaption();
}

void XbpCheckBox::selected(const Value& mp1, const Value& mp2) { callSlot(selectedSlot, mp1, mp2); }

void XbpCheckBox::toggle() {
    requireGuiLock();
    if (!alive() || !effectivelyEnabled()) return;
    checked_ = !checked_;
    markDirty();
    // Runs last, so a handler that calls getData already finds the new state.
    selected(Value(checked_));
}

void XbpCheckBox::lbClick(const Value& pos, const Value& mp2) {
    // The base class goes first; toggle then tests alive and enabled as that call left them.
    XbpWindow::lbClick(pos, mp2);
    toggle();
}

// The second press of a double click comes without a click of its own: two
// quick clicks toggle the box twice, as on the system's desktop, not once.
void XbpCheckBox::lbDblClick(const Value& pos, const Value& mp2) {
    if (takeSecondPress(pos, mp2)) toggle();
}

bool XbpCheckBox::handleKey(int64_t key) {
    // Space counts as handled even when toggle ignores it on a disabled box.
    if (key != key::Space) return false;
    toggle();
    return true;
}

Value XbpCheckBox::defaultColorBG() const { return Value(clr::SysButtonFace); }

void XbpCheckBox::drawLook(XbpPresSpace& ps) {
    XbpWindow::drawLook(ps);
    const int side = boxSide(size_.h);
    // Centres the box; y grows upwards. A height of 20 with a side of 14 puts it from 3 to 17.
    const int bottom = (size_.h - side) / 2;
    const Rect box{1, bottom, 1 + side, bottom + side};
    look::fill(ps, box, StyleRole::Light);
    look::frame(ps, box, hasInputFocus() ? StyleRole::Focus : StyleRole::Shadow);
    if (checked_) {
        const int w = std::max(2, side / 6);
        // The mark is two strokes meeting at its lowest point. With side 14 and bottom 3 they run
        // from (3, 10) to (6, 6) and on to (12, 13), 2 pixels wide.
        const Point corner{box.left + side * 2 / 5, bottom + side / 4};
        look::line(ps, {box.left + side / 5, bottom + side / 2}, corner, StyleRole::Focus, w);
        look::line(ps, corner, {box.left + side * 4 / 5, bottom + side * 3 / 4}, StyleRole::Focus, w);
    }
    if (caption.isText())
        look::text(ps, {box.right + look::scaled(kGap), 0, size_.w, size_.h}, caption.asText(), font(), textInk(),
                   look::kMiddle);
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
