// The plain frame: its look, its four border lines and their layout, which
// follows every size the frame takes (the lines are its children and move with
// it, so the frame needs no setPos of its own).
#include "controls/Ramka.h"

#include "outside/sibling/WindowFunctions.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// Left, top, right and bottom line of a frame W x H: {position, size} each.
std::array<std::pair<Value, Value>, 4> borderTable(double w, double h) {
    return {{{pairOf(0, 0), pairOf(1, h - 1)},
             {pairOf(0, h - 1), pairOf(w, 1)},
             {pairOf(w - 1, 0), pairOf(1, h - 1)},
             {pairOf(0, 0), pairOf(w, 1)}}};
}

}  // namespace

Ramka::Look Ramka::chooseLook() {
    if (IsNewerRuntime()) return Look::CaptionLabels;
    if (XbpIsThemeActive()) return Look::BorderLines;
    return Look::GroupBox;
}

Value Ramka::makeLine(const Value& parent, const Value& pos, const Value& size) {
    auto line = std::make_shared<XbpStaticScalable>();
    Args a{parent, Value(), pos, size};
    line->init(a);
    line->type = 9;
    line->create();
    return Value(line);
}

Value Ramka::init(Args& a) {
    const Look look = chooseLook();
    const Value size = arg(a, 2).isNil() ? pairOf(0, 0) : arg(a, 2);
    Args base{arg(a, 0), Value(), arg(a, 1), size};
    XbpStaticScalable::init(base);
    type = look == Look::CaptionLabels ? 8 : look == Look::BorderLines ? 1 : 2;
    clipChildren = true;
    Args none;
    XbpStaticScalable::create(none);
    if (look != Look::BorderLines) return Value(self());
    auto lines = makeArray();
    for (const auto& [pos, extent] : borderTable(nth(size, 1), nth(size, 2)))
        lines->add(makeLine(Value(self()), pos, extent));
    aBorders = Value(lines);
    return Value(self());
}

void Ramka::layOutBorders(const Value& size, const Value& lPaint) {
    if (!aBorders.isArray()) return;
    const auto table = borderTable(nth(size, 1), nth(size, 2));
    for (std::size_t i = 0; i < table.size(); ++i)
        send(aBorders.asArray()->get(i + 1), "setPosAndSize", table[i].first, table[i].second, lPaint);
}

Value Ramka::setSize(const Value& size, const Value& lPaint) {
    XbpStaticScalable::setSize(size, lPaint);
    layOutBorders(size, lPaint);
    return Value(self());
}

Value Ramka::setPosAndSize(const Value& pos, const Value& size, const Value& lPaint) {
    XbpStaticScalable::setPosAndSize(pos, size, lPaint);
    layOutBorders(size, lPaint);
    return Value(self());
}

KAD_REGISTER(Ramka, "Ramka") {
    c.parents<XbpStaticScalable>()
        .member("aBorders", &Ramka::aBorders, Vis::Hidden)
        .member("skrotKlawiszowy", &Ramka::skrotKlawiszowy)
        .method("init", &Ramka::init)
        .method("setSize", &Ramka::setSize)
        .method("setPosAndSize", &Ramka::setPosAndSize);
}

}  // namespace kad
