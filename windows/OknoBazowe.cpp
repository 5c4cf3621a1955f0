// The base window: frame states given in advance, the normal size across
// maximising, focus memory, widening and the search for an open window.
//
// Focus memory: the GUI layer moves the focus first and tells the window it
// lost the display focus afterwards, so by then the focus may already stand in
// another window. The control this window last focused is what had the focus
// when the display focus left, and that is what is remembered.
#include "windows/OknoBazowe.h"

#include <algorithm>

#include "outside/sibling/EventLoop.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"

namespace kad {

namespace {

double nth(const Value& pair, std::size_t i) {
    return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0;
}

}  // namespace

Value OknoBazowe::init(Args& a) {
    XbpDialogCommon::init(a);
    oFocus = Value();
    aNormalizedSize = arg(a, 3).isArray() ? arg(a, 3) : pairOf(0, 0);
    aLastSize = aNormalizedSize;
    return Value(self());
}

Value OknoBazowe::create(Args& a) { return XbpDialogCommon::create(a); }

Value OknoBazowe::destroy() {
    // The remembered control can be the window itself (it had the focus when
    // the display focus left); kept past the end, it would keep the window.
    oFocus = Value();
    return XbpDialogCommon::destroy();
}

Value OknoBazowe::show() {
    if (nFrameState != 3) {
        XbpDialog::setFrameState(Value(nFrameState));
        XbpDialogCommon::show();
    } else {
        StableEvents();
        XbpDialogCommon::show();
    }
    auto area = XbpDialog::area();
    if (area && !area->hasInputFocus() && nFrameState != 2) FocusManager::setFocus(area);
    return {};
}

void OknoBazowe::resize(const Value& oldSize, const Value& newSize) {
    const int state = XbpDialog::getFrameState();
    if (nLastFrameState != 3 && state == 3) {
        XbpDialogCommon::setSize(aNormalizedSize, Value());
    } else if (nLastFrameState == 3 && state != 3) {
        aNormalizedSize = aLastSize;
    }
    nLastFrameState = state;
    aLastSize = currentSize();
    XbpDialogCommon::resize(oldSize, newSize);
}

// The size whose drawing area is as large as the area the window maximises
// into. The desktop knows only device pixels; they are made logical first so
// the contents are laid out once, at the size they will have.
Value OknoBazowe::maximisedSize() {
    auto parent = parentPart();
    Value base;
    if (!parent || dynamic_cast<Desktop*>(parent.get())) {
        base = DpiScale::Descale(sizeValue(Desktop::instance()->size()), Value(nScale));
    } else if (dynamic_cast<XbpIWindow*>(parent.get())) {
        base = send(Value(parent->parentPart()), "drawingAreaCurrentSize");
    } else {
        base = send(Value(parent), "currentSize");
    }
    const Value own = currentSize();
    const Value area = drawingAreaCurrentSize();
    const double w = std::max(nth(base, 1) + nth(own, 1) - nth(area, 1), nth(own, 1));
    const double h = std::max(nth(base, 2) + nth(own, 2) - nth(area, 2), nth(own, 2));
    return pairOf(w, h);
}

Value OknoBazowe::setFrameState(const Value& state) {
    nFrameState = state.toNumber(3);
    if (isVisible()) {
        XbpDialog::setFrameState(state);
        return {};
    }
    if (status() != 1) {
        XbpDialog::setFrameState(state);
        return {};
    }
    if (nFrameState == 2) {
        aNormalizedSize = currentSize();
        XbpDialogCommon::setSize(maximisedSize(), Value());
        // The size set here is not a normal size: when show lets the platform
        // maximise, the window leaves the normal state with the size it had.
        aLastSize = aNormalizedSize;
    }
    return {};
}

Value OknoBazowe::getFrameState() const {
    if (!isVisible()) return Value(nFrameState);
    return Value(XbpDialog::getFrameState());
}

Value OknoBazowe::poszerz() {
    if (send(Value(self()), "getFrameState").toNumber(0) == 2) return Value(false);
    const Size own = sizeOf(currentSize());
    const Size area = sizeOf(drawingAreaCurrentSize());
    return Value(XbpDialogCommon::setSize(Size{2 * own.w - area.w, 2 * own.h - area.h}));
}

Value OknoBazowe::znajdz(const ClassInfo& receiver) {
    const Value main = Publics::get("GOkno");
    if (!main.isObject()) return {};
    const Value list = send(get(main, "drawingArea"), "childList");
    if (!list.isArray()) return {};
    for (const Value& child : list.asArray()->items()) {
        if (classDescribe(child, 1).toText() != receiver.name()) continue;
        FocusManager::setFocus(windowOf(child));
        return child;
    }
    return {};
}

void OknoBazowe::restoreFocus() {
    auto control = windowOf(oFocus);
    if (!control || !control->isEnabled()) return;
    if (!control->hasInputFocus()) FocusManager::setFocus(control);
    oFocus = Value();
}

void OknoBazowe::setDisplayFocus(const Value& mp1, const Value& mp2) {
    pushToWindowStack();
    XbpDialogCommon::setDisplayFocus(mp1, mp2);
    lHasDisplayFocus = true;
    if (rememberFocus) restoreFocus();
}

void OknoBazowe::killDisplayFocus(const Value& mp1, const Value& mp2) {
    if (rememberFocus) {
        oFocus = Value();
        auto focused = FocusManager::focusedWindow();
        if (!focused || !(focused.get() == this || isAncestorOf(*focused))) focused = rememberedFocus.lock();
        if (focused && focused->alive() && (focused.get() == this || isAncestorOf(*focused))) oFocus = Value(focused);
    }
    lHasDisplayFocus = false;
    XbpDialogCommon::killDisplayFocus(mp1, mp2);
}

KAD_REGISTER(OknoBazowe, "OknoBazowe") {
    using W = OknoBazowe;
    c.parents<XbpDialogCommon>()
        .member("oFocus", &W::oFocus, Vis::Protected)
        .member("nFrameState", &W::nFrameState, Vis::Protected)
        .member("nLastFrameState", &W::nLastFrameState, Vis::Protected)
        .member("aNormalizedSize", &W::aNormalizedSize, Vis::Protected)
        .member("aLastSize", &W::aLastSize, Vis::Protected)
        .classVar("defaultFrameState")
        .member("hasDisplayFocus", &W::lHasDisplayFocus)
        .member("rememberFocus", &W::rememberFocus)
        .method("init", &W::init)
        .method("show", &W::show)
        .method("resize", &W::resize)
        .method("setFrameState", &W::setFrameState)
        .method("getFrameState", &W::getFrameState)
        .method("poszerz", &W::poszerz)
        .classMethod("znajdz", [](const ClassInfo& receiver, Args&) { return W::znajdz(receiver); })
        .method("setDisplayFocus", [](W& f, Args& a) {
            f.setDisplayFocus(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("killDisplayFocus", &W::killDisplayFocus);
}

}  // namespace kad
