// Tab pages: the tab's place, activation and the minimized state.
#include "platform/gui/XbpTabPage.h"

#include <algorithm>

#include "platform/gui/GuiLock.h"
#include "platform/gui/Look.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

// Switches a page between a full view and a bare tab through the single flag minimized, which hit
// testing and painting both read. tabRect and bodyRect split the page at the same clamped height,
// so the two parts meet without gap or overlap. A click on the tab does not change the state
// itself: it runs tabActivate, and the state changes when maximize or minimize is called.
XbpTabPage::XbpTabPage() { tabStop = true; }

Rect XbpTabPage::tabRect() const {
    requireGuiLock();
    const double pre = std::clamp(preOffset, 0.0, 100.0);
    // The right margin gets at most what the left one leaves, so the tab's edges cannot cross: 80
    // and 50 become 80 and 20, a tab of no width. The initial 0 and 80 give 0 to 80 on a page 400
    // wide.
    const double post = std::clamp(postOffset, 0.0, 100.0 - pre);
    const int h = std::clamp(tabHeight, 0, size_.h);
    return {static_cast<int>(size_.w * pre / 100), size_.h - h, static_cast<int>(size_.w * (100 - post) / 100), size_.h};
}

// y grows upwards, so the body starts at 0: a page 200 high with a tab of 20 has its body from 0
// to 180. A tab height beyond the page leaves an empty body.
Rect XbpTabPage::bodyRect() const {
    requireGuiLock();
    return {0, 0, size_.w, std::max(0, size_.h - std::clamp(tabHeight, 0, size_.h))};
}

bool XbpTabPage::hits(Point local) const {
    requireGuiLock();
    return !minimized || tabRect().contains(local);
}

Value XbpTabPage::maximize() {
    requireGuiLock();
    const bool was = minimized;
    minimized = false;
    toFront();
    // The children are painted again from now on, so the whole tree has to be redrawn, not just
    // the page.
    markTreeDirty();
    return Value(was);
}

Value XbpTabPage::minimize() {
    requireGuiLock();
    const bool was = minimized;
    minimized = true;
    markDirty();
    return Value(was);
}

Value XbpTabPage::setCaption(const Value& c) {
    requireGuiLock();
    caption = c;
    markDirty();
    return Value(true);
}

void XbpTabPage::tabActivate(const Value& mp1, const Value& mp2) { callSlot(tabActivateSlot, mp1, mp2); }

void XbpTabPage::lbClick(const Value& pos, const Value& mp2) {
    requireGuiLock();
    XbpWindow::lbClick(pos, mp2);
    // Checked after the base class has handled the click, since its handlers may have destroyed or
    // disabled the page.
    if (alive() && effectivelyEnabled() && tabRect().contains(pointOf(pos))) tabActivate();
}

void XbpTabPage::drawLook(XbpPresSpace& ps) {
    const Rect tab = tabRect();
    const Rect body = bodyRect();
    const Ink face = Ink::of(colorBG(), StyleRole::Face);
    if (!minimized) {
        look::fill(ps, body, face);
        look::frame(ps, body, StyleRole::ControlBorder);
    }
    look::fill(ps, tab, minimized ? Ink(StyleRole::ButtonPressed) : face);
    // The front tab's frame reaches one pixel down onto the body's top border; the fill that
    // follows then removes the line between them, leaving the side borders.
    look::frame(ps, {tab.left, tab.bottom - (minimized ? 0 : 1), tab.right, tab.top}, StyleRole::ControlBorder);
    // The front tab opens into its body.
    if (!minimized) look::fill(ps, {tab.left + 1, tab.bottom - 1, tab.right - 1, tab.bottom + 1}, face);
    if (caption.isText()) look::text(ps, tab, caption.asText(), font(), textInk(), look::kCentre | look::kMiddle);
}

KAD_REGISTER(XbpTabPage, "XbpTabPage") {
    c.parents<XbpWindow>()
        .member("caption", &XbpTabPage::caption)
        .member("minimized", &XbpTabPage::minimized)
        .member("preOffset", &XbpTabPage::preOffset)
        .member("postOffset", &XbpTabPage::postOffset)
        .member("tabHeight", &XbpTabPage::tabHeight)
        .member("tabActivate", &XbpTabPage::tabActivateSlot)
        .method("maximize", &XbpTabPage::maximize)
        .method("minimize", &XbpTabPage::minimize)
        .method("setCaption", &XbpTabPage::setCaption)
        .method("tabActivate", &XbpTabPage::tabActivate);
}

}  // namespace kad
