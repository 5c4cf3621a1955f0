// XbpSplitbar: the thin bar between two groups of sibling controls. Dragging
// it with the left button moves the boundary: the predecessors (left of a
// vertical bar, below a horizontal one) grow or shrink, the successors move
// and shrink or grow by as much, and `SplitterMoved` lets the owner lay out
// the rest. In tracking mode only the bar follows the pointer and the
// neighbours follow once, at the release. XbpSplitBarScalable is the same bar
// with its position and size in 96-dpi units.
#pragma once

#include "platform/gui/XbpStatic.h"
#include "scaling/Scalable.h"

namespace kad {

class XbpSplitbar : public XbpStatic {
    KAD_CLASS(XbpSplitbar)
public:
    XbpSplitbar() = default;

    static constexpr int kDragColour = 8;  // the palette's dark grey

    Value AdjustClients(const Value& aPos);
    Value Calibrate();
    Value init(Args& a);
    Value create(Args& a) override;
    using XbpStatic::create;
    void lbDown(const Value& pos, const Value& mp2 = {}) override;
    void motion(const Value& pos, const Value& mp2 = {}) override;
    void lbUp(const Value& pos = {}, const Value& mp2 = {}) override;
    void lbClick(const Value& pos, const Value& mp2 = {}) override;
    void lbDblClick(const Value& pos, const Value& mp2 = {}) override;
    // Moves the bar within its first neighbours; the caller's array is clamped in place.
    Value setPos(const Value& aPos, const Value& lPaint = {});
    using XbpStatic::setPos;
    // The hook after every adjustment of the neighbours; does nothing here.
    virtual Value SplitterMoved(const Value& aPos, const Value& mp2);
    // Invalidates a control and everything inside it.
    static void Redraw(const Value& xbp);

    // A neighbour given as one control becomes a one-element array.
    static void normalise(Value& neighbours);
    // Ends a drag (button up, click, double click); nothing without one.
    Value endDrag();

    Value aSize;
    bool lHasCapture = false;
    // The colour to restore when a drag ends. Names are case-blind, so by
    // name the member `ColorBG` hides every window's `colorBG` method from
    // this class down: a send reads this value, not the bar's colour, which
    // setColorBG sets and answers.
    Value ColorBG;
    Value aStartMousePos;
    Value aStartPos;
    Value Predecessor;
    Value Successor;
    double Orientation = 1;
    bool Liveredraw = true;
    Value SplitterMovedBlock;  // the member `SplitterMoved`

private:
    bool horizontal() const { return Orientation == 0; }
    bool hasNeighbours() const { return !Predecessor.isEmpty() && !Successor.isEmpty(); }
};

}  // namespace kad

KAD_SCALABLE(XbpSplitbar, XbpSplitBarScalable)
