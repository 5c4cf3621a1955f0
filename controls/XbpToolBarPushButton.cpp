// XbpToolBarPushButton: the looks are drawn with Gra calls on the button's own
// presentation space, so what a test reads is what the button drew. The
// platform's static look would draw the caption bitmap a second time; the
// button keeps only its background and draws the bitmap itself, last, over
// the box or edges. Sizes are screen pixels: the logical size scaled, less
// the top two rows.
#include "controls/XbpToolBarPushButton.h"

#include "platform/gui/AppEvents.h"
#include "platform/gui/Colors.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Gra.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

bool scaledDisplay() { return DpiScale::Scale(Value(100)).toNumber(100) != 100; }

double toolbarOption() {
    const Value opcje = Publics::get("Opcje");
    return opcje.isObject() ? get(opcje, "WielkoscPaskaNarzedzi").toNumber(1) : 1;
}

// The area and line attributes with one colour changed: {colour, ...}.
Value withColour(const Value& attrs, int colour) {
    std::vector<Value> items = attrs.isArray() ? attrs.asArray()->items() : std::vector<Value>{};
    if (items.empty()) items.resize(1);
    items[0] = Value(colour);
    return Value(makeArray(std::move(items)));
}

}  // namespace

Value XbpToolBarPushButton::init(Args& a) {
    Parent = arg(a, 0);
    XbpStaticScalable::init(a);
    type = 5;
    aSize = arg(a, 3);
    if (scaledDisplay()) {
        setColorBG(Colour{kFace});
        options = kStretch;
    }
    caption = Value();
    return {};
}

Value XbpToolBarPushButton::create(Args& a) {
    Args args(a);
    if (args.size() < 7) args.resize(7);
    const bool lConfigure = args[6].toLogical(false);
    args.resize(6);
    if (args[3].isEmpty()) {
        const Value parent = args[0];
        const double side = send(parent, "buttonSize").toNumber(0);
        if (aSize.isEmpty()) {
            if (align == 1) nWidth = Value(side + 2);
            aSize = pairOf(nWidth.toNumber(0), side);
        } else {
            aSize = pairOf(nWidth.toNumber(0), side);
        }
        args[3] = aSize;
    }
    const Value result = lConfigure ? XbpStaticScalable::configure(args) : XbpStaticScalable::create(args);
    return result.isNil() ? Value(self()) : result;
}

Value XbpToolBarPushButton::configure(Args& a) {
    Args args(a);
    if (args.size() < 6) args.resize(6);
    args.resize(6);
    args.push_back(Value(true));
    return create(args);
}

void XbpToolBarPushButton::drawLook(XbpPresSpace& ps) { XbpWindow::drawLook(ps); }

void XbpToolBarPushButton::paint(const Value& rect, const Value& mp2) {
    XbpStaticScalable::paint(rect, mp2);
    draw(Value(2));
}

// The button holds its strip in Parent and the strip holds its buttons: the
// button lets go of the strip when it goes, so a closed window frees both.
void XbpToolBarPushButton::onDestroy() {
    XbpStaticScalable::onDestroy();
    Parent = Value();
}

Value XbpToolBarPushButton::draw(const Value& nState) {
    const Value me(self());
    if (type != 5) return me;
    Args none;
    const Value locked = lockPS(none);
    auto ps = locked.isObject() ? std::dynamic_pointer_cast<XbpPresSpace>(locked.asObject()) : nullptr;
    if (!ps) return me;
    const int state = static_cast<int>(nState.toNumber(2));
    const Value screen = DpiScale::Scale(currentSize());
    const int w = static_cast<int>(at(screen, 1));
    const int h = static_cast<int>(at(screen, 2)) - 2;
    const Value oldArea = ps->setAttrArea(withColour(Value(), kFace));
    const Value oldLine = ps->setAttrLine(withColour(Value(), state == 1 ? kBackground : kDarkGrey));
    if (state == 2) {
        GraBox(*ps, {0, 0}, {w, h}, 1);
    } else if (lBorder) {
        GraLine(*ps, Point{0, 0}, {0, h - 1});
        GraLine(*ps, std::nullopt, {w - 1, h - 1});
        ps->setAttrLine(withColour(Value(), state == 1 ? kDarkGrey : kBackground));
        GraLine(*ps, std::nullopt, {w - 1, 0});
        GraLine(*ps, std::nullopt, {0, 0});
    }
    if (caption.isObject() && IsMethod(caption, "draw")) {
        const bool stretch = scaledDisplay() || toolbarOption() == 1.5;
        const Value target = stretch ? Value(makeArray({Value(0), Value(0), Value(w), Value(h)})) : pairOf(0, 0);
        send(caption, "draw", locked, target);
    }
    ps->setAttrArea(oldArea);
    ps->setAttrLine(oldLine);
    unlockPS();
    return me;
}

void XbpToolBarPushButton::lbDown(const Value& pos, const Value& mp2) {
    XbpStaticScalable::lbDown(pos, mp2);
    lbDownFlag = true;
    draw(Value(3));
}

void XbpToolBarPushButton::act() {
    // The focus goes to the control that holds the strip: the button's group,
    // then the strip, then its holder.
    auto group = parentPart();
    auto strip = group ? group->parentPart() : nullptr;
    auto holder = strip ? strip->parentPart() : nullptr;
    if (auto w = std::dynamic_pointer_cast<XbpWindow>(holder)) FocusManager::setFocus(w);
    if (activate.isBlock()) {
        Eval(activate);
        return;
    }
    if (activate.isNumber() && Parent.isObject() && IsMemberVar(Parent, "Parent"))
        PostAppEvent(static_cast<int64_t>(activate.asNumber()), Value(), Value(), get(Parent, "Parent"));
}

void XbpToolBarPushButton::lbUp(const Value& pos, const Value& mp2) {
    XbpStaticScalable::lbUp(pos, mp2);
    const bool pressed = lbDownFlag;
    if (pressed && !activate.isEmpty()) act();
    lbDownFlag = false;
    draw(Value(2));
}

KAD_REGISTER(XbpToolBarPushButton, "XbpToolBarPushButton") {
    using T = XbpToolBarPushButton;
    c.parents<XbpStaticScalable>()
        .member("align", &T::align)
        .member("activate", &T::activate)
        .member("lbDown", &T::lbDownFlag)
        .member("lBorder", &T::lBorder)
        .member("Parent", &T::Parent)
        .member("nWidth", &T::nWidth)
        .member("aSize", &T::aSize, Vis::Hidden)
        .method("init", &T::init)
        .method("create", [](T& t, Args& a) { return t.create(a); })
        .method("configure", &T::configure)
        .method("paint", [](T& t, Args& a) {
            t.paint(arg(a, 0), arg(a, 1));
            return Value(t.self());
        })
        .method("draw", &T::draw)
        .method("lbUp", [](T& t, Args& a) {
            t.lbUp(arg(a, 0), arg(a, 1));
            return Value(t.self());
        });
}

}  // namespace kad
