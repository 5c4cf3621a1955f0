// Paints a part tree: each part's record as it stands (its class's look, then
// what the system's code drew), then its children in z-order, each clipped to
// its parent. A part whose record is behind its state is painted first. Hidden
// parts are not painted, nor the children of a part that shows none (a tab page
// at the back). The renderer knows no part class: every look is in the record.
// The live screen paints records as they stand instead: a part's own thread
// paints it, never the display's.
#pragma once

namespace kad {

class CairoGra;
class XbpWindow;

class Renderer {
public:
    enum DuePaint { PaintDueFirst, AsRecorded };
    explicit Renderer(CairoGra& gra, DuePaint due = PaintDueFirst) : gra_(gra), due_(due) {}

    // Paints `part` with its lower-left corner at `origin` (surface pixels from the bottom).
    void paint(XbpWindow& part, int originX, int originY);

private:
    CairoGra& gra_;
    DuePaint due_;
};

}  // namespace kad
