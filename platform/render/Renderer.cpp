// The walk over the part tree; the drawing is the replay of each record.
#include "platform/render/Renderer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gui/DrawOp.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/gui/XbpWindow.h"
#include "platform/render/CairoGra.h"

namespace kad {

void Renderer::paint(XbpWindow& part, int originX, int originY) {
    if (!part.isVisible()) return;
    if (due_ == PaintDueFirst && part.paintDue()) part.paintNow();
    const Size size = part.size();
    gra_.setOrigin({originX, originY});
    gra_.pushClip({0, 0, size.w, size.h});
    gra_.replay(part.drawn(), part.font());
    if (!part.paintsChildren()) {
        gra_.popClip();
        return;
    }
    std::vector<std::shared_ptr<XbpWindow>> kids;
    for (auto& c : part.children())
        if (auto w = std::dynamic_pointer_cast<XbpWindow>(c); w && w->isVisible()) kids.push_back(w);
    std::stable_sort(kids.begin(), kids.end(), [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
    // A drawing area's children show only in the view its scroll bars leave,
    // so nothing of them shows in the corner where the two bars meet.
    const auto* area = dynamic_cast<const XbpIWindow*>(&part);
    const Rect view = area ? area->childView() : Rect{0, 0, size.w, size.h};
    for (auto& k : kids) {
        const Point p = k->pos();
        const bool clipped = area && !area->ownsBar(*k);
        if (clipped) {
            gra_.setOrigin({originX, originY});
            gra_.pushClip(view);
        }
        paint(*k, originX + p.x, originY + p.y);
        if (clipped) gra_.popClip();
    }
    gra_.setOrigin({originX, originY});
    gra_.popClip();
}

}  // namespace kad
