// The drawing area of a dialog: the parent of the dialog's controls. It passes
// the keys its controls leave to the dialog, and may show a bitmap (options 64
// stretches it to the area). With `scrollBars` (1 horizontal, 2 vertical, 3
// both) it shows a scroll bar while a child reaches past the area on that
// axis, and scrolling moves the children, as the system's desktop does.
#pragma once

#include <memory>

#include "platform/gui/XbpWindow.h"

namespace kad {

class XbpScrollBar;

class XbpIWindow : public XbpWindow {
    KAD_CLASS(XbpIWindow)
public:
    XbpIWindow() = default;

    int scrollBars = 0;
    Value bitmap;
    int options = 0;

    // The bars, made the first time a child reaches past the area; hidden
    // while everything fits.
    std::shared_ptr<XbpScrollBar> horizontalBar() const { return hBar_; }
    std::shared_ptr<XbpScrollBar> verticalBar() const { return vBar_; }
    bool ownsBar(const XbpWindow& part) const;
    // The part of the area its shown bars leave to the other children, in the
    // area's own coordinates: they show, and are pointed at, only there.
    Rect childView() const;
    // Fits the bars to the children (a child moved, came, went or was shown).
    void childrenChanged();

protected:
    void drawLook(XbpPresSpace& ps) override;
    void sizeChanged(Size old) override;

private:
    std::shared_ptr<XbpScrollBar> makeBar(int type);
    // One axis's bar: its range, the view's length on that axis and where the
    // view stands; hidden (and the part repainted) when it is not needed.
    struct BarState {
        int low, high, box, offset;
    };
    void placeBar(std::shared_ptr<XbpScrollBar>& bar, int type, bool needed, Point pos, Size size, BarState state);
    void barScrolled(bool vertical, const Value& mp1);
    // Moves every child but the bars by (dx, dy).
    void moveChildren(int dx, int dy);
    // Scrolls to the given offsets: right and down from where the children were placed.
    void scrollTo(int x, int y);

    std::shared_ptr<XbpScrollBar> hBar_;
    std::shared_ptr<XbpScrollBar> vBar_;
    int offX_ = 0;
    int offY_ = 0;
    bool arranging_ = false;
};

}  // namespace kad
