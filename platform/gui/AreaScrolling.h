// The scroll bars of a drawing area that asks for them (`scrollBars` 1
// horizontal, 2 vertical, 3 both), as a desktop's client area has: a bar
// shows along an edge while a child reaches past the area in that direction,
// and scrolling moves the children under it. The bars are the area's own
// children, made when first needed; the area's geometry code calls in when
// the area or one of its children is placed.
#pragma once

#include <memory>

#include "platform/gui/Geometry.h"

namespace kad {

class XbpIWindow;
class XbpScrollBar;

class AreaScrolling {
public:
    // Brings the bars in line with where the children lie now.
    static void arrange(XbpIWindow& area);
    // The area's bars; none until a child first reached past an edge.
    static std::shared_ptr<XbpScrollBar> horizontalBar(const XbpIWindow& area);
    static std::shared_ptr<XbpScrollBar> verticalBar(const XbpIWindow& area);
    // Moves the children so the view starts `offset` pixels from the content's
    // left edge (bar 0) or its top edge (bar 1).
    static void scrollTo(XbpIWindow& area, int bar, int offset);

    // What an area's scrolling keeps (its bars, how far it scrolled).
    struct State;

private:
    struct Extent {
        int left = 0, bottom = 0, right = 0, top = 0;  // unscrolled, the area included
        int childRight = -(1 << 30), childBottom = 1 << 30;  // the children alone, where they are now
    };
    struct View {
        int w = 0, bottom = 0, h = 0;  // what the bars leave of the area
    };
    static State& stateOf(const XbpIWindow& area);
    static Extent contentExtent(XbpIWindow& area, const State& st);
    static View viewFor(const XbpIWindow& area, bool across, bool down);
    static void moveChildren(XbpIWindow& area, const State& st, Point by);
    static std::shared_ptr<XbpScrollBar> barFor(XbpIWindow& area, State& st, int bar);
};

}  // namespace kad
