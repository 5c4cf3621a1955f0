// Paints a part tree: each part in a plain, modern default look for its class
// (frame and title, statics by type, edits, buttons, boxes, lists, trees,
// tabs, scroll bars, cells), then what the part's own code drew (its recorded
// operations), then its children in z-order, each clipped to its parent.
// Hidden parts and the body of a minimized tab page are not painted. Masked
// entry fields show one bullet per character; their text is never read.
#pragma once

#include <memory>

namespace kad {

class CairoGra;
class XbpWindow;

class Renderer {
public:
    explicit Renderer(CairoGra& gra) : gra_(gra) {}

    // Paints `part` with its lower-left corner at `origin` (surface pixels from the bottom).
    void paint(XbpWindow& part, int originX, int originY);

private:
    void look(XbpWindow& part);
    CairoGra& gra_;
};

}  // namespace kad
