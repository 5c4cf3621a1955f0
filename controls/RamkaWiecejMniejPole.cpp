// RamkaWiecejMniejPole: each pair passed on is a new array, so the caller's
// array is never changed.
#include "controls/RamkaWiecejMniejPole.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"

namespace kad {

namespace {

// Translates between the box a combo box shows closed and the larger rectangle the control itself
// reports. setPos subtracts the lift that currentPos adds, so a position read here can be set
// again without moving the control; other controls have their values passed through unchanged.
double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

}  // namespace

Value RamkaWiecejMniejPole::init(Args&) { return Value(self()); }

// A combo box 120 high has a lift of 100: at y 50 currentPos gives 150, whose 20-pixel box ends at
// 170, the control's own top edge, and setPos with 150 sends 50. The height is read on each call,
// so the lift follows a resized control.
double RamkaWiecejMniejPole::comboLift() const {
    if (!isDerivedFrom(oPole, Value("XbpComboBox"))) return 0;
    return nth(send(oPole, "currentSize"), 2) - kComboBoxHeight;
}

Value RamkaWiecejMniejPole::setPos(const Value& aPos, const Value& lPaint) {
    const double lift = comboLift();
    if (lift == 0) return send(oPole, "setPos", aPos, lPaint);
    return send(oPole, "setPos", pairOf(nth(aPos, 1), nth(aPos, 2) - lift), lPaint);
}

Value RamkaWiecejMniejPole::setSize(const Value& aSize, const Value& lPaint) {
    return send(oPole, "setSize", aSize, lPaint);
}

Value RamkaWiecejMniejPole::currentPos() const {
    const Value pos = send(oPole, "currentPos");
    const double lift = comboLift();
    if (lift == 0) return pos;
    return pairOf(nth(pos, 1), nth(pos, 2) + lift);
}

Value RamkaWiecejMniejPole::currentSize() const {
    const Value size = send(oPole, "currentSize");
    if (!isDerivedFrom(oPole, Value("XbpComboBox"))) return size;
    return pairOf(nth(size, 1), kComboBoxHeight);
}

KAD_REGISTER(RamkaWiecejMniejPole, "RamkaWiecejMniejPole") {
    using P = RamkaWiecejMniejPole;
    c.member("oPole", &P::oPole)
        .member("oWidocznoscJakPole", &P::oWidocznoscJakPole)
        .member("nPoziom", &P::nPoziom)
        .method("init", &P::init)
        .method("setPos", &P::setPos)
        .method("setSize", &P::setSize)
        .method("currentPos", &P::currentPos)
        .method("currentSize", &P::currentSize);
}

}  // namespace kad
