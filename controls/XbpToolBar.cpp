// XbpToolBar: items and groups are reached by name, because the host hands in
// any control it likes. The layout runs with the strip's updates locked and
// invalidates it once at the end, so a layout repaints the strip once however
// many items move. The two groups and the bottom line pass right clicks to
// the strip, which the user sees as one control.
#include "controls/XbpToolBar.h"

#include <algorithm>

#include "platform/gui/Colors.h"
#include "platform/gui/XbpMenu.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"
#include "scaling/ScalableRegistration.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

constexpr int kButtonUnit = 24;

// 1-based like the pairs themselves; anything that is not an array counts as 0.
double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// Gives the list's own storage, so a push_back here changes the member. The value must be an
// array, which init sees to for both button lists.
std::vector<Value>& itemsOf(const Value& list) { return list.asArray()->items(); }

// A child static of the strip that hands its right clicks to the strip.
class StripPart : public XbpStaticScalable {
public:
    void rbClick(const Value& pos, const Value& mp2 = {}) override {
        XbpStaticScalable::rbClick(pos, mp2);
        // Under any other kind of parent the click ends with the base handling above.
        auto strip = std::dynamic_pointer_cast<XbpToolBar>(parentPart());
        if (!strip) return;
        // The click is relative to this part and the strip expects its own coordinates: (5, 4) in
        // a part at (300, 2) becomes (305, 6).
        const Point mine = pointOf(pos, {});
        const Point at = this->pos();
        strip->rbClick(pointValue({mine.x + at.x, mine.y + at.y}), mp2);
    }
};

// Only initialises the part; XbpToolBar::create creates it later, when the strip itself exists.
Value stripPart(const Value& strip) {
    auto part = std::make_shared<StripPart>();
    Args a{strip};
    part->init(a);
    return Value(std::static_pointer_cast<Object>(part));
}

// Its size as the layout counts it: a square button when it reports none.
Value itemSize(const Value& item) {
    const Value s = send(item, "currentSize");
    if (!s.isArray() || s.asArray()->size() == 0) return pairOf(XbpToolBar::buttonSize(), XbpToolBar::buttonSize());
    return s;
}

}  // namespace

Value XbpToolBar::init(Args& a) {
    XbpStaticScalable::init(a);
    const Value me(self());
    oUpperLine = stripPart(me);
    send(oUpperLine, "setColorBG", Value(kDarkGrey));
    nLeftXPos = nLeftMargin;
    // Starting equal to nLength is what tells setLength that no right-hand item has taken room
    // yet.
    nRightXPos = nLength;
    // createButton appends to these lists without checking them, so they must be arrays from here
    // on.
    aRightAlignButtons = Value(makeArray({}));
    aLeftAlignButtons = Value(makeArray({}));
    oLeftButtons = stripPart(me);
    oRightButtons = stripPart(me);
    return {};
}

Value XbpToolBar::create(Args& a) {
    const Value result = XbpStaticScalable::create(a);
    const Value me(self());
    // The line lies at the very bottom and the groups start at y 2, just above it. The groups get
    // no size here; resize gives them one.
    send(oUpperLine, "create", me, Value(), pairOf(0, 0), pairOf(at(currentSize(), 1), 2));
    send(oLeftButtons, "create", me, Value(), pairOf(0, 2));
    send(oRightButtons, "create", me, Value(), pairOf(0, 2));
    return result.isNil() ? me : result;
}

// Read from the options at each call, so a changed option affects later calls only. A factor of
// 1.5 gives 36; without an options object the factor is 1.
double XbpToolBar::buttonSize() {
    const Value opcje = Publics::get("Opcje");
    double factor = 1;
    if (opcje.isObject()) factor = get(opcje, "WielkoscPaskaNarzedzi").toNumber(1);
    return kButtonUnit * factor;
}

// With the default margins and factor 1 this is 24 + 1 + 1 + 2 = 28; the last 2 matches the y at
// which the groups start.
double XbpToolBar::getHeight() const { return buttonSize() + nTopMargin + nBottomMargin + 2; }

Value XbpToolBar::separator(const Value& group, double x) {
    auto line = std::make_shared<XbpStaticScalable>();
    // At a strip height of 28 the line is 22 high and starts at y 2 within its group.
    Args a{group, Value(), pairOf(x, nBottomMargin + 1), pairOf(kSeparatorWidth, getHeight() - 6)};
    line->init(a);
    // The type is set between init and create, so that the control is created with it.
    line->type = kSeparatorType;
    line->create();
    return Value(std::static_pointer_cast<Object>(line));
}

// Anything but an object asks for a separator. A missing alignment means 1, left; 3 is right; with
// other values nothing is created or added to a list.
Value XbpToolBar::createButton(const Value& oButton, const Value& nAlign) {
    const Value me(self());
    const int align = nAlign.isNil() ? 1 : static_cast<int>(nAlign.toNumber(0));
    if (!oButton.isObject()) {
        if (align == 1) {
            // The line stands 3 past the current end and the end advances by 6: from 48, the line
            // covers 51 to 53 and the next item starts at 54.
            itemsOf(aLeftAlignButtons).push_back(separator(oLeftButtons, nLeftXPos + 3));
            nLeftXPos += kSeparatorWidth + 4;
        } else if (align == 3) {
            // A right-hand item waits at x 10000 until resize works out its place, so a resize
            // must follow before it can be seen.
            itemsOf(aRightAlignButtons).push_back(separator(oRightButtons, kOutOfSight));
            nRightXPos -= kSeparatorWidth + 4;
        }
        return me;
    }
    // A width the host has set is kept; otherwise the button is made square. This must come before
    // create, which is passed nWidth.
    if (get(oButton, "nWidth").isEmpty()) set(oButton, "nWidth", Value(buttonSize()));
    if (align != 1 && align != 3) return me;
    const Value group = align == 1 ? oLeftButtons : oRightButtons;
    const double x = align == 1 ? nLeftXPos : kOutOfSight;
    send(oButton, "create", group, Value(), pairOf(x, nBottomMargin),
         pairOf(get(oButton, "nWidth").toNumber(0), buttonSize()));
    // The width is read back from the created control, so the next item starts after the room
    // really taken, even if the control chose another width than nWidth.
    const double width = at(send(oButton, "currentSize"), 1);
    if (align == 1) {
        nLeftXPos += width + nLeftMargin;
        itemsOf(aLeftAlignButtons).push_back(oButton);
    } else {
        nRightXPos -= width + nLeftMargin;
        itemsOf(aRightAlignButtons).push_back(oButton);
    }
    return me;
}

void XbpToolBar::resize(const Value& oldSize, const Value& newSize) {
    const Value S = currentSize();
    // Matched by the unlock near the end. An early return added in between would leave the strip's
    // updates locked.
    lockUpdate(Value(true));
    const Value parent = send(Value(self()), "setParent");
    nLength = 0;
    // The holder may be any control, so both methods are looked for first; without them nLength
    // stays 0.
    if (parent.isObject() && IsMethod(parent, "drawingAreaCurrentSize") && IsMethod(parent, "drawingAreaCurrentPos")) {
        const Value w = send(parent, "drawingAreaCurrentSize");
        const Value x = send(parent, "drawingAreaCurrentPos");
        // The length is the right edge of the holder's drawing area: a position of 10 and a width
        // of 790 give 800.
        if (w.isArray() && x.isArray() && w.asArray()->get(1).isNumber() && x.asArray()->get(1).isNumber())
            nLength = w.asArray()->get(1).asNumber() + x.asArray()->get(1).asNumber();
    }
    // R is the width of the right group, one pixel of gap per item included: items of 24, 24 and 2
    // take 25 + 25 + 3 = 53. In a length of 800 the left group then gets 747 and the right group
    // starts at 747.
    double R = 0;
    for (const Value& item : itemsOf(aRightAlignButtons))
        if (item.isObject()) R += at(itemSize(item), 1) + 1;
    const double height = at(S, 2);
    send(oLeftButtons, "setSize", pairOf(nLength - R, height));
    send(oRightButtons, "setPos", pairOf(nLength - R, at(send(oRightButtons, "currentPos"), 2)));
    send(oRightButtons, "setSize", pairOf(R, height));

    const auto& left = itemsOf(aLeftAlignButtons);
    // Only the last two left items are kept in view when the strip is narrow; they may then cover
    // items before them. With nLeftXPos 300, both widths 24 and a group of 250, the last goes to
    // min(276, 226) = 226 and the one before it to min(252, 202) = 202.
    if (left.size() >= 2) {
        const Value& last = left[left.size() - 1];
        const Value& prev = left[left.size() - 2];
        const double wL = at(send(last, "currentSize"), 1), wP = at(send(prev, "currentSize"), 1);
        const double W = at(send(oLeftButtons, "currentSize"), 1);
        send(last, "setPos", pairOf(std::min(nLeftXPos - wL, W - wL), at(send(last, "currentPos"), 2)));
        send(prev, "setPos", pairOf(std::min(nLeftXPos - wL - wP, W - wL - wP), at(send(prev, "currentPos"), 2)));
    }

    // Counted afresh from the right edge, so repeated resizes do not add up. In a group of 53,
    // items of 24, 24 and 2 land at 28, 3 and 0: the first one added stands furthest right. The
    // widths must be counted as for R above, or the items would not fill the group exactly.
    nRightXPos = 0;
    const double groupWidth = at(send(oRightButtons, "currentSize"), 1);
    for (const Value& item : itemsOf(aRightAlignButtons)) {
        if (!item.isObject()) continue;
        nRightXPos -= at(itemSize(item), 1) + 1;
        send(item, "setPos", pairOf(groupWidth + nRightXPos, nBottomMargin));
    }
    send(oUpperLine, "setSize", pairOf(at(S, 1), 1));
    lockUpdate(Value(false));
    XbpStaticScalable::resize(oldSize, newSize);
    invalidateRect();
}

Value XbpToolBar::setLength(const Value& length) {
    // A length that is not a number, or is zero or negative, leaves the strip unchanged.
    if (!length.isNumber() || length.asNumber() <= 0) return {};
    const double converted = DpiScale::Scale(length).toNumber(0);
    // Must be tested before nLength changes. While the two are equal, the right-hand start moves
    // with the new length; once right-hand items have taken room, it is left alone.
    if (nLength == nRightXPos) nRightXPos = converted;
    nLength = converted;
    return {};
}

// pos is in the strip's coordinates; clicks on a StripPart have been converted before they get
// here. The menu is built anew for each click.
void XbpToolBar::rbClick(const Value& pos, const Value& mp2) {
    XbpStaticScalable::rbClick(pos, mp2);
    auto menu = std::make_shared<XbpMenu>();
    Args none;
    menu->init(none);
    menu->title = Value("~Pasek narzędzi"_cp);
    menu->create();
    // The editor is the host's class: the block names it and nothing links to it.
    const Value action = Value(compileBlock("{||OknoEdycjiPaskaNarzedzi():new()}"));
    menu->addItem(Value(makeArray({Value("Edytuj"), action})));
    menu->popUp(Value(self()), pos);
}

KAD_REGISTER(XbpToolBar, "XbpToolBar") {
    using T = XbpToolBar;
    // create is overloaded through the using-declaration, and resize and rbClick return nothing,
    // so these three go through lambdas that give the dispatcher a Value.
    c.parents<XbpStaticScalable>()
        .member("oUpperLine", &T::oUpperLine, Vis::Hidden)
        .member("nLength", &T::nLength, Vis::Hidden)
        .member("nLeftXPos", &T::nLeftXPos, Vis::Hidden)
        .member("nRightXPos", &T::nRightXPos, Vis::Hidden)
        .member("aRightAlignButtons", &T::aRightAlignButtons, Vis::Hidden)
        .member("aLeftAlignButtons", &T::aLeftAlignButtons, Vis::Hidden)
        .member("nLeftMargin", &T::nLeftMargin, Vis::Hidden)
        .member("nTopMargin", &T::nTopMargin, Vis::Hidden)
        .member("nBottomMargin", &T::nBottomMargin, Vis::Hidden)
        .member("oLeftButtons", &T::oLeftButtons, Vis::Hidden)
        .member("oRightButtons", &T::oRightButtons, Vis::Hidden)
        .method("init", &T::init)
        .method("create", [](T& t, Args& a) { return t.create(a); })
        .method("resize", [](T& t, Args& a) {
            t.resize(arg(a, 0), arg(a, 1));
            return Value(t.self());
        })
        .classMethod("buttonSize", [](const ClassInfo&, Args&) { return Value(XbpToolBar::buttonSize()); })
        .method("setLength", &T::setLength)
        .method("getHeight", &T::getHeight)
        .method("createButton", &T::createButton)
        .method("rbClick", [](T& t, Args& a) {
            t.rbClick(arg(a, 0), arg(a, 1));
            return Value();
        });
}

}  // namespace kad

KAD_SCALABLE_REGISTER(XbpToolBar, "XbpToolBarScalable")
