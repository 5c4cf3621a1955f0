// A scroll bar: a range of thumb positions, the thumb's size in position units,
// and the `scroll` notification {position, command}. On arrow and page clicks
// (and the arrow keys) the bar moves its own thumb within the range first and
// then notifies; dragging the thumb notifies tracking (5) on each move and end
// of tracking (6) on release; releasing after an arrow or page click notifies
// end of scroll (7). Settings made before create are kept, never refused.
#pragma once

#include "platform/gui/XbpWindow.h"

namespace kad {

class XbpScrollBar : public XbpWindow {
    KAD_CLASS(XbpScrollBar)
public:
    enum Command { LineUp = 1, LineDown, PageUp, PageDown, Track, EndTrack, EndScroll };

    XbpScrollBar() = default;

    Value setRange(const Value& range);
    Value setData(const Value& pos);
    int getData() const;
    Value setScrollBoxSize(const Value& n);
    virtual void scroll(const Value& mp1, const Value& mp2 = {});

    void lbDown(const Value& pos, const Value& mp2 = {}) override;
    void lbUp(const Value& pos, const Value& mp2 = {}) override;
    // The second press of a double click presses the bar again.
    void lbDblClick(const Value& pos, const Value& mp2 = {}) override;
    void motion(const Value& pos, const Value& mp2 = {}) override;

    int type = 1;  // 1 horizontal, 2 vertical
    bool autoTrack = true;
    Value scrollSlot;

    // Geometry shared with the renderer: the arrow length and the thumb's extent
    // along the bar, measured from the end where the range starts.
    bool vertical() const { return type == 2; }
    int arrowLength() const;
    std::pair<int, int> thumbSpan() const;  // {offset from the start end, length}
    int rangeHigh() const { return high_; }

protected:
    void drawLook(XbpPresSpace& ps) override;
    bool handleKey(int64_t key) override;

private:
    void press(const Value& pos);
    int clamp(int pos) const;
    // Distance from the start end of the bar (left, or top for a vertical bar).
    int along(const Value& pos) const;
    int positionAt(int offset) const;
    void step(Command c);

    int low_ = 0;
    int high_ = 100;
    int pos_ = 0;
    int boxSize_ = 1;
    bool tracking_ = false;
    bool scrolled_ = false;
    int grabOffset_ = 0;
};

}  // namespace kad
