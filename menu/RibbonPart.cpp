// RibbonPart: the border and the part move, size, show and hide together; the
// part stays at (1, 1) in its border and 2 pixels smaller at every scale. A
// part keeps no highlighted state and draws none, so the highlight relay ends
// here without anything changing on screen.
#include "menu/RibbonPart.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"

namespace kad {

namespace {

constexpr int kRing = 1;

double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

}  // namespace

// The window chain is the section's drawingArea, then the border, then the part. AddPart comes
// last, so the section receives a part that already has its parent. The section holds its parts
// strongly, hence the weak link back.
Value RibbonPart::init(Args& a) {
    const Value section = arg(a, 0);
    auto frame = std::make_shared<XbpStatic>();
    Args inPanel{get(section, "drawingArea")};
    frame->init(inPanel);
    frame->clipChildren = true;
    oBorder = Value(frame);
    oSection = section;
    lHighLight = false;
    Args inBorder{oBorder};
    XbpStatic::init(inBorder);
    setTrackPointer(Value(true));
    send(section, "AddPart", Value(self()));
    return Value(self());
}

Value RibbonPart::create(Args&) {
    Args none;
    // The border is the part's parent, so its window has to exist first.
    border()->create(none);
    XbpStatic::create(none);
    // Called on XbpWindow by name because this class's own setPos would move the border instead.
    XbpWindow::setPos(Point{kRing, kRing});
    return Value(self());
}

void RibbonPart::enter(const Value& pos, const Value& mp2) {
    send(Value(self()), "highlight");
    XbpStatic::enter(pos, mp2);
}

void RibbonPart::leave(const Value& pos, const Value& mp2) {
    send(Value(self()), "dehighlight");
    XbpStatic::leave(pos, mp2);
}

void RibbonPart::highlight(const Value&) {}

// A sender means the section is relaying, and the part stays quiet. Without one the part was
// evaluated on its own and announces itself, which the section passes up to its tab.
Value RibbonPart::evaluate(const Value& oFrom) {
    if (!oFrom.isNil()) return {};
    if (const Value section = oSection.get(); section.isObject()) send(section, "highlight", Value(self()));
    return {};
}

// Highlights the section in place of the part: the message names something other than this part as
// the highlighted one.
void RibbonPart::dehighlight() { send(Value(self()), "highlight", oSection.get()); }

void RibbonPart::setPos(const Value& aPos, const Value& lPaint) {
    send(oBorder, "setPos", pairOf(nth(aPos, 1), nth(aPos, 2)), lPaint);
}

// A size of 95 x 78 goes to the border as it is, and the part inside gets 93 x 76.
Value RibbonPart::setSize(const Value& aSize, const Value& lPaint) {
    const double w = nth(aSize, 1);
    const double h = nth(aSize, 2);
    send(oBorder, "setSize", pairOf(w, h), lPaint);
    return Value(XbpWindow::setSize(sizeOf(pairOf(w - 2 * kRing, h - 2 * kRing)), lPaint.toLogical(kRepaint)));
}

void RibbonPart::setPosAndSize(const Value& aPos, const Value& aSize, const Value& lPaint) {
    // The move is not painted, so lPaint governs one repaint, made with the final size.
    setPos(aPos, Value(false));
    setSize(aSize, lPaint);
}

Value RibbonPart::hide() {
    // The check covers a call made before init, when there is no border yet.
    if (auto b = border()) b->hide();
    return XbpStatic::hide();
}

Value RibbonPart::show() {
    if (auto b = border()) b->show();
    return XbpStatic::show();
}

// Not registered as a message here: a bare part answers currentSize with its window's size, while
// RibbonButton registers its own version under that name.
Value RibbonPart::partSize() const { return currentSize(); }

KAD_REGISTER(RibbonPart, "RibbonPart") {
    using P = RibbonPart;
    c.parents<XbpStatic>()
        .member("oSection", &P::oSection, Vis::Hidden)
        .member("lHighLight", &P::lHighLight, Vis::Hidden)
        .member("oBorder", &P::oBorder, Vis::Hidden)
        .method("init", &P::init, Vis::Protected)
        .method("highlight", [](P& p, Args& a) { p.highlight(arg(a, 0)); })
        .method("evaluate", [](P& p, Args& a) { return p.evaluate(arg(a, 0)); })
        .method("dehighlight", &P::dehighlight)
        .method("setPos", &P::setPos)
        .method("setSize", &P::setSize)
        .method("setPosAndSize", &P::setPosAndSize)
        .method("layout", [](P& p, Args&) { p.layout(); });
}

}  // namespace kad
