// Spin buttons: limits, stepping and the endSpin protocol.
#include "platform/gui/XbpSpinButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/gui/Screen.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {

// Keeps the value as text in the edit model rather than as a number: the setters write it through
// numberText, without decimals, and getData parses and clamps it on every read. Keys and arrow
// clicks meet in spin, which reads the value, steps it and writes it back. A key calls endSpin at
// once, while a click sets spinning_ and leaves endSpin to lbUp.
std::string numberText(double n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", n);
    return buf;
}

// Only what a number entry can hold reaches the edit model.
bool numberKey(int64_t k) { return k < 32 || k > 255 || (k >= '0' && k <= '9') || k == '-'; }

}  // namespace

XbpSpinButton::XbpSpinButton() { model_.setText("0"); }

// std::clamp needs low_ <= high_, which setNumLimits keeps by raising the upper limit.
double XbpSpinButton::clamp(double n) const { return std::clamp(n, low_, high_); }

Value XbpSpinButton::setNumLimits(const Value& low, const Value& high) {
    requireGuiLock();
    low_ = low.toNumber(low_);
    high_ = std::max(low_, high.toNumber(high_));
    // Read after the limits have changed, so the value comes back already clamped: "80" under new
    // limits 0 to 50 is rewritten as "50".
    const double now = getData();
    edit().setText(numberText(now));
    markDirty();
    return Value(true);
}

Value XbpSpinButton::setData(const Value& n) {
    requireGuiLock();
    if (!n.isNumber()) return Value(false);
    // Rounds halves away from zero, then clamps: 2.5 gives "3", and 250 gives "100" under the
    // initial limits.
    edit().setText(numberText(clamp(std::round(n.asNumber()))));
    // A value set by the program does not count as a user's edit.
    changed = false;
    markDirty();
    return Value(true);
}

// strtod reads the leading number and gives 0 when there is none, so an empty entry with limits 5
// to 10 reads as 5. The text itself stays as typed.
double XbpSpinButton::getData() const {
    requireGuiLock();
    return clamp(std::strtod(model_.text().c_str(), nullptr));
}

void XbpSpinButton::endSpin(const Value& mp1, const Value& mp2) { callSlot(endSpinSlot, mp1, mp2); }

void XbpSpinButton::spin(int delta) {
    if (!alive() || !effectivelyEnabled() || !editable) return;
    const double before = getData();
    const double after = clamp(before + delta);
    // Written back even when the step goes nowhere: with a limit of 100, a typed "250" reads as
    // 100, stays 100 on a step up, and the text becomes "100" while edited is told that nothing
    // moved.
    edit().setText(numberText(after));
    edited(after != before);
}

bool XbpSpinButton::handleKey(int64_t k) {
    if (k == key::Up || k == key::Down) {
        spin(k == key::Up ? 1 : -1);
        // Runs even when the value was already at its limit.
        endSpin();
        return true;
    }
    if (!numberKey(k)) return true;  // swallowed: a letter never reaches a number entry
    // Digits, the minus and codes outside 32 to 255 arrive here, so a text such as "1-2" is
    // possible; getData reads it as 1.
    return applyEditKey(k);
}

void XbpSpinButton::lbDown(const Value& pos, const Value& mp2) {
    requireGuiLock();
    TextEditPart::lbDown(pos, mp2);
    pressArrow(pos);
}

void XbpSpinButton::lbDblClick(const Value& pos, const Value& mp2) {
    requireGuiLock();
    TextEditPart::lbDblClick(pos, mp2);
    pressArrow(pos);
}

void XbpSpinButton::pressArrow(const Value& pos) {
    const Point p = pointOf(pos);
    if (p.x < size_.w - kArrowWidth) return;
    // Set before the step and whatever its outcome, so the release ends the spin even when spin
    // declined to act.
    spinning_ = true;
    // y grows upwards, so the upper half steps up, matching the arrows in drawLook.
    spin(p.y >= size_.h / 2 ? 1 : -1);
}

void XbpSpinButton::lbUp(const Value& pos, const Value& mp2) {
    requireGuiLock();
    TextEditPart::lbUp(pos, mp2);
    if (!spinning_) return;
    // Cleared first, so a release that arrives while the slot runs does not end the spin twice.
    spinning_ = false;
    endSpin();
}

void XbpSpinButton::drawLook(XbpPresSpace& ps) {
    const Rect r = bounds();
    drawEntryBox(ps, r, true);
    const int arrows = r.right - kArrowWidth * Screen::dpi() / 96;
    const int pad = look::scaled(4);
    // Shows the text as typed, not getData, so a number beyond the limits stays visible until
    // something rewrites it.
    look::text(ps, {pad, 0, arrows - pad, r.top}, model_.text(), font(), textInk(), look::kMiddle | look::kRight);
    const int mid = r.top / 2;
    const Rect up{arrows, mid, r.right, r.top}, down{arrows, 0, r.right, mid};
    look::button(ps, up);
    look::button(ps, down);
    look::arrow(ps, up, look::Direction::Up, StyleRole::Arrow);
    look::arrow(ps, down, look::Direction::Down, StyleRole::Arrow);
}

KAD_REGISTER(XbpSpinButton, "XbpSpinButton") {
    c.parents<XbpWindow>()
        .member("editable", &XbpSpinButton::editable)
        .member("changed", &XbpSpinButton::changed)
        .member("endSpin", &XbpSpinButton::endSpinSlot)
        .member("padWithZeros", &XbpSpinButton::padWithZeros)
        .member("master", &XbpSpinButton::master)
        .method("setNumLimits", &XbpSpinButton::setNumLimits)
        .method("setData", &XbpSpinButton::setData)
        .method("getData", &XbpSpinButton::getData)
        .method("editBuffer", &XbpSpinButton::editBuffer)
        .method("queryMarked", &XbpSpinButton::queryMarked)
        .method("setMarked", &XbpSpinButton::setMarked)
        .method("endSpin", &XbpSpinButton::endSpin);
}

}  // namespace kad
