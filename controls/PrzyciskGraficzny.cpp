// PrzyciskGraficzny: the frame side S is the slot's 20 at the button's own
// factor, so a button that does not scale never draws outside itself; inside
// a scalable dialog that is the display factor. Column and row S - 3 (17 at
// factor 1) stay untouched, as on the system's buttons.
#include "controls/PrzyciskGraficzny.h"

#include <cmath>

#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "scaling/Bitmapa.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

// kSlot is the side callers reckon with; the control itself is kSide, one pixel in from each edge:
// 1 + 18 + 1 = 20.
constexpr int kSlot = 20;
constexpr int kSide = 18;
constexpr int kPicture = 5;

// The slot's position moved by `by` on each axis; anything but a pair unchanged.
Value shifted(const Value& pos, double by) {
    // The size is checked before the second element is read. Moved by 1, (10, 40) becomes (11,
    // 41).
    if (!pos.isArray() || pos.asArray()->size() < 2) return pos;
    return pairOf(pos.asArray()->get(1).toNumber() + by, pos.asArray()->get(2).toNumber() + by);
}

// Only a number is turned into a Bitmapa, with multiplier 1 when none is given; any other value is
// returned as it came.
Value bitmapFor(const Value& caption, const Value& multiplier) {
    if (!caption.isNumber()) return caption;
    auto bitmap = std::make_shared<Bitmapa>();
    Args a{caption, multiplier.isNil() ? Value(1) : multiplier};
    bitmap->init(a);
    return Value(bitmap);
}

}  // namespace

// The third argument, the place of a size, is not read: the control is kSide square whatever the
// caller passes.
Value PrzyciskGraficzny::init(Args& a) {
    Args base{arg(a, 0), Value(), shifted(arg(a, 1), 1), pairOf(kSide, kSide)};
    XbpStaticScalable::init(base);
    caption = bitmapFor(arg(a, 3), arg(a, 4));
    type = kPicture;
    tabStop = true;
    clipChildren = true;
    setColorBG(Colour{clr::SysTransparent});
    create();
    return Value(self());
}

void PrzyciskGraficzny::run() {
    if (activate.isBlock()) Eval(activate);
}

void PrzyciskGraficzny::lbClick(const Value&, const Value&) { run(); }

// Without a block in activate, Enter and Space go on to the base class like other keys.
void PrzyciskGraficzny::keyboard(const Value& key, const Value& mp2) {
    const auto code = static_cast<int64_t>(key.toNumber(-1));
    if ((code == key::Enter || code == key::Space) && activate.isBlock()) {
        run();
        return;
    }
    XbpStaticScalable::keyboard(key, mp2);
}

// currentPos takes off the 1 added here: setPos with (10, 10) places the control at (11, 11) and
// currentPos answers (10, 10). Without that, code writing back a position it had read would shift
// the button by one each time.
Value PrzyciskGraficzny::setPos(const Value& pos, const Value& lPaint) {
    return XbpStaticScalable::setPos(shifted(pos, 1), lPaint);
}

// The requested size is dropped, so a layout cannot stretch the button.
Value PrzyciskGraficzny::setSize(const Value&, const Value& lPaint) {
    return XbpStaticScalable::setSize(pairOf(kSide, kSide), lPaint);
}

Value PrzyciskGraficzny::currentPos() const { return shifted(XbpStaticScalable::currentPos(), -1); }

Value PrzyciskGraficzny::currentSize() const { return pairOf(kSlot, kSlot); }

// drawLook picks the outline by the focus, so gaining and losing it must both invalidate the
// button.
void PrzyciskGraficzny::setInputFocus(const Value& mp1, const Value& mp2) {
    invalidateRect();
    XbpStaticScalable::setInputFocus(mp1, mp2);
}

void PrzyciskGraficzny::killInputFocus(const Value& mp1, const Value& mp2) {
    invalidateRect();
    XbpStaticScalable::killInputFocus(mp1, mp2);
}

Value PrzyciskGraficzny::setCaption(const Value& value, const Value& multiplier) {
    return XbpStaticScalable::setCaption(bitmapFor(value, multiplier));
}

void PrzyciskGraficzny::drawLook(XbpPresSpace& ps) {
    XbpStaticScalable::drawLook(ps);
    const bool focus = hasInputFocus();
    // A button that is not a tab stop gets no outline, even under a theme.
    if (!tabStop || !(focus || XbpIsThemeActive())) return;
    // At nScale 1 S is 20, so the frames run from 0 to 17 and from 1 to 16; at 1.25 S is 25 and
    // the outer one ends at 22.
    const int S = static_cast<int>(std::lround(kSlot * nScale));
    const Ink ink = focus ? Ink::of(Value(GraMakeRGBColor(50, 50, 50)), StyleRole::Focus)
                          : Ink::of(Value(clr::SysButtonFace), StyleRole::Button);
    look::frame(ps, {0, 0, S - 3, S - 3}, ink);
    if (focus) look::frame(ps, {1, 1, S - 4, S - 4}, ink);
}

KAD_REGISTER(PrzyciskGraficzny, "PrzyciskGraficzny") {
    using P = PrzyciskGraficzny;
    // Code that asks by name, as Panel::arrange does of its children, gets the 20-pixel slot
    // through these entries, not the 18-pixel control.
    c.parents<XbpStaticScalable>()
        .member("activate", &P::activate)
        .method("init", &P::init)
        .method("lbClick", [](P& p, Args& a) { p.lbClick(arg(a, 0), arg(a, 1)); return Value(p.self()); })
        .method("keyboard", [](P& p, Args& a) { p.keyboard(arg(a, 0), arg(a, 1)); return Value(p.self()); })
        .method("setPos", &P::setPos)
        .method("setSize", &P::setSize)
        .method("currentPos", &P::currentPos)
        .method("currentSize", &P::currentSize)
        .method("setInputFocus", [](P& p, Args& a) { p.setInputFocus(arg(a, 0), arg(a, 1)); return Value(p.self()); })
        .method("killInputFocus", [](P& p, Args& a) { p.killInputFocus(arg(a, 0), arg(a, 1)); return Value(p.self()); })
        .method("setCaption", &P::setCaption);
}

}  // namespace kad

// The class the small button beside a field is made of, asked anew each time.
KAD_FUNCTION(PRZYCISKPOLA) {
    // Both classes' init take parent, position, size and caption in that order, so a caller can
    // create either without knowing which it got.
    return kad::ClassObject(kad::XbpIsThemeActive() ? "PrzyciskGraficzny" : "ProstyPrzycisk");
}
