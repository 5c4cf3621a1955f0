// The look helpers; see Look.h.
#include "platform/gui/Look.h"

#include "platform/gui/DrawOp.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/Array.h"

namespace kad::look {

namespace {

// Sets both colours for one operation and restores them afterwards.
class ColourScope {
public:
    ColourScope(XbpPresSpace& ps, const Value& colour) : ps_(ps), previous_(ps.setColor(colour, colour)) {}
    ~ColourScope() {
        const Array& a = *previous_.asArray();
        ps_.setColor(a.get(1), a.get(2));
    }

private:
    XbpPresSpace& ps_;
    Value previous_;
};

}  // namespace

std::string maskOf(const std::string& text) { return std::string(text.size(), '*'); }

void fill(XbpPresSpace& ps, const Rect& r, const Value& colour) {
    ColourScope scope(ps, colour);
    DrawOp op;
    op.kind = DrawKind::Box;
    op.points = {{r.left, r.bottom}, {r.right - 1, r.top - 1}};
    op.fill = 2;
    ps.record(std::move(op));
}

void frame(XbpPresSpace& ps, const Rect& r, const Value& colour) {
    ColourScope scope(ps, colour);
    DrawOp op;
    op.kind = DrawKind::Box;
    op.points = {{r.left, r.bottom}, {r.right - 1, r.top - 1}};
    op.fill = 1;
    ps.record(std::move(op));
}

void text(XbpPresSpace& ps, Point at, const std::string& s, const Value& colour, bool masked) {
    ColourScope scope(ps, colour);
    DrawOp op;
    op.kind = DrawKind::StringAt;
    op.points = {at};
    op.text = masked ? maskOf(s) : s;
    op.masked = masked;
    ps.record(std::move(op));
}

void caption(XbpPresSpace& ps, const Rect& r, const std::string& s, const Value& colour, int align) {
    ColourScope scope(ps, colour);
    DrawOp op;
    op.kind = DrawKind::CaptionStr;
    op.points = {{r.left, r.bottom}, {r.right, r.top}};
    op.text = s;
    op.fill = align;
    ps.record(std::move(op));
}

}  // namespace kad::look
