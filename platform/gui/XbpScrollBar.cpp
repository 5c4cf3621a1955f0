// Scroll bars: range, thumb geometry, commands and the recorded look.
#include "platform/gui/XbpScrollBar.h"

#include <algorithm>

#include "platform/gui/Colors.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {
// Holds a position inside a range and turns presses, drags and keys into new positions, reported
// through the scroll slot. The pointer and the renderer both work from thumbSpan, so what is drawn
// is also what is hit. along first turns a point into a distance from the start end, after which
// both orientations share the same arithmetic. A press leaves either tracking_ or scrolled_ set,
// and lbUp reads these to choose the closing notifications.
constexpr int kMinThumb = 8;
}

// Answers the range as it was before the call. An argument that is not an array changes nothing,
// which makes such a call a plain query.
Value XbpScrollBar::setRange(const Value& range) {
    requireGuiLock();
    const Value previous(makeArray({low_, high_}));
    if (!range.isArray()) return previous;
    const Array& a = *range.asArray();
    low_ = static_cast<int>(a.get(1).toNumber(low_));
    // low_ is already the new one here, so {10, 5} becomes 10 to 10. std::clamp in clamp needs
    // low_ <= high_.
    high_ = std::max(low_, static_cast<int>(a.get(2).toNumber(high_)));
    // A position outside the new range is pulled in without a notification: 80 becomes 50 under
    // {0, 50}.
    pos_ = clamp(pos_);
    markDirty();
    return previous;
}

// Moves the thumb without running the slot and answers the old position. The cast drops fractions,
// so 7.9 sets 7, and a value that is not a number leaves the position alone.
Value XbpScrollBar::setData(const Value& pos) {
    requireGuiLock();
    const int previous = pos_;
    if (pos.isNumber()) pos_ = clamp(static_cast<int>(pos.asNumber()));
    markDirty();
    return Value(previous);
}

int XbpScrollBar::getData() const {
    requireGuiLock();
    return pos_;
}

Value XbpScrollBar::setScrollBoxSize(const Value& n) {
    requireGuiLock();
    const int previous = boxSize_;
    // Zero may be stored; thumbSpan and step both count it as one.
    if (n.isNumber()) boxSize_ = std::max(0, static_cast<int>(n.asNumber()));
    markDirty();
    return Value(previous);
}

int XbpScrollBar::clamp(int pos) const { return std::clamp(pos, low_, high_); }

// An arrow box is square until the bar gets short, then takes a third of it, so some track
// remains: a bar 30 long and 17 across has arrows of 10 and a track of 10.
int XbpScrollBar::arrowLength() const {
    const int length = vertical() ? size_.h : size_.w;
    const int cross = vertical() ? size_.w : size_.h;
    return std::min(cross, length / 3);
}

// The thumb takes the box's share of span plus box. A horizontal bar of 200 by 16 with range 0 to
// 100, box 25 and position 50 has arrows of 16 and a track of 168; the thumb is 168 * 25 / 125 =
// 33, its offset 135 * 50 / 100 = 67, and the result {83, 33}.
std::pair<int, int> XbpScrollBar::thumbSpan() const {
    requireGuiLock();
    const int length = vertical() ? size_.h : size_.w;
    const int track = std::max(0, length - 2 * arrowLength());
    const int span = high_ - low_;
    const int box = std::max(1, boxSize_);
    // As on the system's desktop, a thumb is never shorter than an arrow box.
    const int shortest = std::min(std::max(kMinThumb, arrowLength()), track);
    const int thumb = std::clamp(static_cast<int>(int64_t(track) * box / (span + box)), shortest, track);
    // A range of a single value has no span to divide by, so the thumb stays at the start. The
    // 64-bit product keeps long ranges from overflowing.
    const int offset = span == 0 ? 0 : static_cast<int>(int64_t(track - thumb) * (pos_ - low_) / span);
    return {arrowLength() + offset, thumb};
}

int XbpScrollBar::along(const Value& pos) const {
    const Point p = pointOf(pos);
    // y grows upwards while a vertical range starts at the top: in a bar 100 high, y = 99 gives 0.
    return vertical() ? size_.h - 1 - p.y : p.x;
}

// The inverse of thumbSpan. It depends on the thumb's length but not on pos_, so a drag follows
// the pointer even while pos_ stands still.
int XbpScrollBar::positionAt(int offset) const {
    const auto [start, thumb] = thumbSpan();
    const int length = vertical() ? size_.h : size_.w;
    const int free = length - 2 * arrowLength() - thumb;
    // The thumb fills the track and cannot travel; this also keeps the division below from a zero
    // divisor.
    if (free <= 0) return low_;
    const int from = std::clamp(offset - arrowLength(), 0, free);
    // Adding half of free rounds to the nearest position. With 135 pixels free, offset 67 gives
    // 6767 / 135 = 50, where plain truncation would give 49 and a thumb grabbed at 50 would slip
    // back.
    return clamp(low_ + static_cast<int>((int64_t(from) * (high_ - low_) + free / 2) / free));
}

void XbpScrollBar::scroll(const Value& mp1, const Value& mp2) { callSlot(scrollSlot, mp1, mp2); }

// The position moves before the slot runs, so a handler that calls getData sees the new value. At
// the end of the range the notification still goes out, with the position unchanged.
void XbpScrollBar::step(Command c) {
    const int page = std::max(1, boxSize_);
    switch (c) {
        case LineUp: pos_ = clamp(pos_ - 1); break;
        case LineDown: pos_ = clamp(pos_ + 1); break;
        case PageUp: pos_ = clamp(pos_ - page); break;
        case PageDown: pos_ = clamp(pos_ + page); break;
        default: break;
    }
    markDirty();
    scroll(Value(makeArray({pos_, static_cast<int>(c)})));
}

void XbpScrollBar::lbDown(const Value& pos, const Value& mp2) {
    requireGuiLock();
    XbpWindow::lbDown(pos, mp2);
    press(pos);
}

void XbpScrollBar::lbDblClick(const Value& pos, const Value& mp2) {
    requireGuiLock();
    XbpWindow::lbDblClick(pos, mp2);
    press(pos);
}

void XbpScrollBar::press(const Value& pos) {
    if (!alive() || !effectivelyEnabled()) return;
    const int at = along(pos);
    const int length = vertical() ? size_.h : size_.w;
    const auto [start, thumb] = thumbSpan();
    if (at >= start && at < start + thumb && at >= arrowLength() && at < length - arrowLength()) {
        tracking_ = true;
        // Remembers where inside the thumb it was grabbed, so the first move does not make its
        // start jump to the pointer.
        grabOffset_ = at - start;
        InputRouter::capture(selfAs<XbpWindow>());
        return;
    }
    // PageDown is what remains when the point is on neither arrow nor before the thumb.
    Command c = PageDown;
    if (at < arrowLength()) c = LineUp;
    else if (at >= length - arrowLength()) c = LineDown;
    else if (at < start) c = PageUp;
    // Set before step runs the slot; lbUp needs it to send EndScroll.
    scrolled_ = true;
    step(c);
}

void XbpScrollBar::motion(const Value& pos, const Value& mp2) {
    requireGuiLock();
    XbpWindow::motion(pos, mp2);
    if (!tracking_ || !alive()) return;
    const int next = positionAt(along(pos) - grabOffset_);
    // Without autoTrack the thumb stays put until release, while the notification already carries
    // the position under the pointer.
    if (autoTrack) pos_ = next;
    markDirty();
    scroll(Value(makeArray({next, static_cast<int>(Track)})));
}

void XbpScrollBar::lbUp(const Value& pos, const Value& mp2) {
    requireGuiLock();
    XbpWindow::lbUp(pos, mp2);
    if (tracking_) {
        // Cleared before the slot runs, so a move that arrives during a handler no longer counts
        // as dragging.
        tracking_ = false;
        InputRouter::releaseCapture(*this);
        const int next = positionAt(along(pos) - grabOffset_);
        pos_ = next;
        markDirty();
        // As on the system's desktop, the end of the thumb drag is followed by
        // the end of the scroll, which owners that wait for it act on.
        scroll(Value(makeArray({next, static_cast<int>(EndTrack)})));
        // The EndTrack handler may have destroyed the bar or set another position, hence the check
        // and the fresh read of pos_.
        if (alive()) scroll(Value(makeArray({pos_, static_cast<int>(EndScroll)})));
        return;
    }
    if (!scrolled_) return;
    scrolled_ = false;
    scroll(Value(makeArray({pos_, static_cast<int>(EndScroll)})));
}

// Only the arrow keys along the bar's own axis are used; the others are left to the caller. Keys
// do not set scrolled_, so they bring no EndScroll of their own.
bool XbpScrollBar::handleKey(int64_t k) {
    const bool back = vertical() ? k == key::Up : k == key::Left;
    const bool forward = vertical() ? k == key::Down : k == key::Right;
    if (back || forward) {
        step(back ? LineUp : LineDown);
        return true;
    }
    if (k == key::PgUp || k == key::PgDn) {
        step(k == key::PgUp ? PageUp : PageDown);
        return true;
    }
    return false;
}

void XbpScrollBar::drawLook(XbpPresSpace& ps) {
    const Rect r = bounds();
    look::fill(ps, r, StyleRole::Track);
    const int arrow = arrowLength();
    const auto [start, length] = thumbSpan();
    using look::Direction;
    if (vertical()) {
        const Rect up{0, r.top - arrow, r.right, r.top}, down{0, 0, r.right, arrow};
        look::button(ps, up);
        look::button(ps, down);
        look::arrow(ps, up, Direction::Up, StyleRole::Arrow);
        look::arrow(ps, down, Direction::Down, StyleRole::Arrow);
        // thumbSpan counts from the top, drawing from the bottom: in a bar 200 high, {83, 33}
        // covers 84 to 117 before the inset.
        look::fill(ps, look::inset({0, r.top - start - length, r.right, r.top - start}, 2), StyleRole::Thumb);
        return;
    }
    const Rect left{0, 0, arrow, r.top}, right{r.right - arrow, 0, r.right, r.top};
    look::button(ps, left);
    look::button(ps, right);
    look::arrow(ps, left, Direction::Left, StyleRole::Arrow);
    look::arrow(ps, right, Direction::Right, StyleRole::Arrow);
    look::fill(ps, look::inset({start, 0, start + length, r.top}, 2), StyleRole::Thumb);
}

KAD_REGISTER(XbpScrollBar, "XbpScrollBar") {
    c.parents<XbpWindow>()
        .member("type", &XbpScrollBar::type)
        .member("autoTrack", &XbpScrollBar::autoTrack)
        .member("scroll", &XbpScrollBar::scrollSlot)
        .method("setRange", &XbpScrollBar::setRange)
        .method("setData", &XbpScrollBar::setData)
        .method("getData", &XbpScrollBar::getData)
        .method("setScrollBoxSize", &XbpScrollBar::setScrollBoxSize)
        .method("scroll", &XbpScrollBar::scroll);
}

}  // namespace kad
