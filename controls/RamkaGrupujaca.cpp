// The group frame: its look, the caption labels or border lines, the caption
// protocol and the layout on resize. On a resize in the caption-label look both
// labels keep the rule they were made by, 10 pixels right of the frame's left
// edge and 8 below the top edge of the frame static, so the caption stays on
// the top line.
#include "controls/RamkaGrupujaca.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

// Elements count from 1, as in the runtime's arrays. A value that is no array reads as 0, so a
// missing position or size is laid out as zeros.
double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// Left, top, right and bottom line for a frame static w x h from base point p.
std::array<std::pair<Value, Value>, 4> groupTable(double px, double py, double w, double h) {
    // y runs upwards from the bottom edge. For a static 94 high the side lines are 88 long and the
    // second line lies at y 88, 6 below the top edge. setSize matches lines to this table by
    // index, so the order must stay the same.
    return {{{pairOf(px, py), pairOf(1, h - 6)},
             {pairOf(px, py + h - 6), pairOf(w, 1)},
             {pairOf(px + w - 1, py), pairOf(1, h - 6)},
             {pairOf(px, py), pairOf(w, 1)}}};
}

}  // namespace

// The frame is passed as the label's owner whatever the parent is; `parent` decides in whose
// coordinates `pos` is read.
Value RamkaGrupujaca::makeLabel(const Value& parent, const Value& pos, const Value& text) {
    auto label = std::make_shared<XbpStaticScalable>();
    Args a{parent, Value(self()), pos};
    label->init(a);
    label->caption = text;
    label->autoSize = true;
    label->create();
    return Value(label);
}

Value RamkaGrupujaca::init(Args& a) {
    const Ramka::Look look = Ramka::chooseLook();
    const Value& parent = arg(a, 0);
    const Value& pos = arg(a, 1);
    const Value& size = arg(a, 2);
    const Value& text = arg(a, 3);
    // The change is made in the caller's array, before g is read: {200, 100} becomes {200, 96},
    // which gives a static 90 high.
    if (look == Ramka::Look::CaptionLabels && size.isArray())
        size.asArray()->at(2) = Value(nth(size, 2) - 4);
    const double w = nth(size, 1);
    const double g = nth(size, 2);
    Args base{parent, Value(), pos, pairOf(w, g - 6)};
    XbpStaticScalable::init(base);
    type = look == Ramka::Look::CaptionLabels ? 8 : look == Ramka::Look::BorderLines ? 1 : 2;
    if (look == Ramka::Look::GroupBox) caption = text;
    Args none;
    // The lines and the inner label take this static as their parent, so it is created before
    // them.
    XbpStaticScalable::create(none);
    if (look == Ramka::Look::BorderLines) {
        auto lines = makeArray();
        for (const auto& [at, extent] : groupTable(0, 0, w, g - 6))
            lines->add(Ramka::makeLine(Value(self()), at, extent));
        aBorders = Value(lines);
    }
    if (look == Ramka::Look::CaptionLabels) {
        // The outer label is placed in the parent's coordinates, the inner one in the frame's.
        // With pos {20, 30} and g 96 they go to {30, 112} and {10, 82}, which is the same spot.
        const Value outer = makeLabel(parent, pairOf(nth(pos, 1) + 10, nth(pos, 2) + g - 14), text);
        const Value inner = makeLabel(Value(self()), pairOf(10, g - 14), text);
        aStatic = Value(makeArray({outer, inner}));
    }
    return Value(self());
}

// A call without a text changes nothing and only reports, which is how one function serves both
// access and assign. With labels present the first one answers, because `caption` of the frame
// itself is not set in that look.
Value RamkaGrupujaca::captionOf(const Value& xCaption) {
    if (aStatic.isArray()) {
        if (xCaption.isText())
            for (const Value& label : aStatic.asArray()->items()) send(label, "setCaption", xCaption);
        return get(aStatic.asArray()->get(1), "caption");
    }
    if (xCaption.isText()) XbpStaticScalable::setCaption(xCaption);
    return caption;
}

Value RamkaGrupujaca::setCaption(const Value& text) {
    if (!aStatic.isArray()) return XbpStaticScalable::setCaption(text);
    for (const Value& label : aStatic.asArray()->items()) send(label, "setCaption", text);
    return Value(self());
}

// The height here is that of the frame static, which is 6 less than the g that init worked with.
Value RamkaGrupujaca::setSize(const Value& size, const Value& lPaint) {
    const double w = nth(size, 1);
    const double h = nth(size, 2);
    if (aBorders.isArray()) {
        // The left line stands at the base point, so its position tells where the outline starts.
        // That need not be {0, 0}: RamkaWiecejMniej takes the lines over into its own frame and
        // shifts them.
        const Value p = send(aBorders.asArray()->get(1), "currentPos");
        const auto table = groupTable(nth(p, 1), nth(p, 2), w, h);
        for (std::size_t i = 0; i < table.size(); ++i)
            send(aBorders.asArray()->get(i + 1), "setPosAndSize", table[i].first, table[i].second, Value(false));
    }
    if (aStatic.isArray()) {
        // The outer label needs the frame's position added, the inner one does not.
        const Value at = currentPos();
        send(aStatic.asArray()->get(1), "setPos", pairOf(nth(at, 1) + 10, nth(at, 2) + h - 8), Value(false));
        send(aStatic.asArray()->get(2), "setPos", pairOf(10, h - 8), Value(false));
    }
    return XbpStaticScalable::setSize(size, lPaint);
}

// Gives a new array, lines before labels, empty in the group-box look. RamkaWiecejMniej asks for
// it by name to learn which controls belong to the frame, including the outer label, which is not
// among the frame's children.
Value RamkaGrupujaca::wszystkiePodpola() const {
    auto all = makeArray();
    if (aBorders.isArray())
        for (const Value& line : aBorders.asArray()->items()) all->add(line);
    if (aStatic.isArray())
        for (const Value& label : aStatic.asArray()->items()) all->add(label);
    return Value(all);
}

KAD_REGISTER(RamkaGrupujaca, "RamkaGrupujaca") {
    using R = RamkaGrupujaca;
    c.parents<XbpStaticScalable>()
        .member("aStatic", &R::aStatic, Vis::Hidden)
        .member("aBorders", &R::aBorders, Vis::Hidden)
        .method("init", &R::init)
        .access("caption", [](R& r, Args& a) { return r.captionOf(arg(a, 0)); })
        .assign("caption", [](R& r, Args& a) { return r.captionOf(arg(a, 0)); })
        .method("setCaption", &R::setCaption)
        .method("setSize", &R::setSize)
        .access("wszystkiePodpola", [](R& r, Args&) { return r.wszystkiePodpola(); });
}

}  // namespace kad
