// Input routing state, under the model lock.
#include "platform/gui/InputRouter.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "platform/gui/Desktop.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/MenuTracker.h"
#include "platform/gui/Screen.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/Array.h"

namespace kad {

namespace {

struct ButtonState {
    std::weak_ptr<XbpWindow> pressed;
    Point pressedAt;
    std::weak_ptr<XbpWindow> lastClick;
    Point lastClickAt;
    int64_t lastClickMs = 0;
    bool doubleClick = false;
};

// As on the system's desktop, a second press is a double click only inside a
// box of 4 x 4 pixels around the first one, so a quick click on another row
// of a list is a click of its own.
constexpr int kDoubleClickBox = 4;

bool nearby(Point a, Point b) {
    return std::abs(a.x - b.x) <= kDoubleClickBox / 2 && std::abs(a.y - b.y) <= kDoubleClickBox / 2;
}

struct State {
    std::weak_ptr<XbpWindow> capture;
    std::weak_ptr<XbpWindow> hover;
    ButtonState buttons[3];
    std::set<int64_t> keysDown;
    // keysDown as a list that queued input events share: a later press or
    // release makes a new list and leaves theirs as it was.
    std::shared_ptr<const std::vector<int64_t>> held = std::make_shared<const std::vector<int64_t>>();
    bool altAlone = false;  // Alt is down and no key came since
};

State& state() {
    static State s;
    return s;
}

void postInput(const std::shared_ptr<XbpWindow>& w, int64_t code, Value mp1, Value mp2 = {}) {
    if (!w) return;
    if (auto q = ThreadQueue::of(w->ownerThread()))
        q->post(Event{code, std::move(mp1), std::move(mp2), w, true, state().held}, false);
}

Value localPoint(const std::shared_ptr<XbpWindow>& w, Point at) {
    const Point o = w->screenOrigin();
    return pointValue({at.x - o.x, at.y - o.y});
}

std::shared_ptr<XbpWindow> deepest(const std::shared_ptr<XbpWindow>& w, Point at) {
    std::vector<std::shared_ptr<XbpWindow>> kids;
    for (auto& c : w->children())
        if (auto cw = std::dynamic_pointer_cast<XbpWindow>(c); cw && cw->isVisible()) kids.push_back(cw);
    std::sort(kids.begin(), kids.end(), [](const auto& a, const auto& b) { return a->zOrder() > b->zOrder(); });
    // A drawing area's children are pointed at only where they show: in the
    // view its scroll bars leave, not in the corner where the two bars meet.
    const auto* area = dynamic_cast<const XbpIWindow*>(w.get());
    const Point wo = w->screenOrigin();
    const bool inView = !area || area->childView().contains({at.x - wo.x, at.y - wo.y});
    for (auto& c : kids) {
        if (!c->screenRect().contains(at)) continue;
        if (!inView && !area->ownsBar(*c)) continue;
        const Point o = c->screenOrigin();
        if (!c->hits({at.x - o.x, at.y - o.y})) continue;
        // A disabled part swallows the point for itself and its children: it goes to the parent.
        if (!c->isEnabled()) return w;
        return deepest(c, at);
    }
    return w;
}

std::shared_ptr<XbpWindow> pointerTarget(Point at) {
    if (auto c = state().capture.lock(); c && c->alive()) return c;
    return InputRouter::hitTest(at);
}

}  // namespace

bool InputRouter::key(int64_t code) {
    requireGuiLock();
    state().altAlone = false;
    if (MenuTracker::routeKey(code)) return true;
    auto target = FocusManager::focusedWindow();
    if (!target) target = FocusManager::activeWindow();
    if (!target) return false;
    postInput(target, ev::Keyboard, Value(code));
    return true;
}

std::shared_ptr<XbpWindow> InputRouter::hitTest(Point at) {
    requireGuiLock();
    auto desktop = Desktop::instance();
    auto hit = deepest(desktop, at);
    return hit == desktop ? nullptr : hit;
}

void InputRouter::mouseDown(Button b, Point at) {
    requireGuiLock();
    ButtonState& st = state().buttons[b];
    state().altAlone = false;
    // A press outside an open menu closes it and goes no further.
    if (MenuTracker::routePress(at)) {
        st.pressed.reset();
        return;
    }
    auto target = pointerTarget(at);
    st.pressed = target;
    st.pressedAt = at;
    if (!target) return;
    const int64_t now = Screen::nowMs();
    st.doubleClick = b == LeftButton && st.lastClick.lock() == target && nearby(st.lastClickAt, at) &&
                     now - st.lastClickMs <= Screen::doubleClickMs();
    if (st.doubleClick) {
        postInput(target, ev::LbDblClick, localPoint(target, at));
        st.lastClick.reset();
        return;
    }
    postInput(target, b == LeftButton ? ev::LbDown : ev::RbDown, localPoint(target, at));
}

void InputRouter::mouseUp(Button b, Point at) {
    requireGuiLock();
    ButtonState& st = state().buttons[b];
    auto target = pointerTarget(at);
    auto pressed = st.pressed.lock();
    st.pressed.reset();
    if (!target) return;
    postInput(target, b == LeftButton ? ev::LbUp : ev::RbUp, localPoint(target, at));
    if (pressed != target || st.doubleClick) {
        st.doubleClick = false;
        return;
    }
    postInput(target, b == LeftButton ? ev::LbClick : ev::RbClick, localPoint(target, at));
    st.lastClick = target;
    st.lastClickAt = st.pressedAt;
    st.lastClickMs = Screen::nowMs();
}

void InputRouter::mouseMove(Point at) {
    requireGuiLock();
    auto target = pointerTarget(at);
    auto old = state().hover.lock();
    if (old != target) {
        if (old && old->tracksPointer()) postInput(old, ev::Leave, localPoint(old, at));
        if (target && target->tracksPointer()) postInput(target, ev::Enter, localPoint(target, at));
        state().hover = target;
    }
    if (target) postInput(target, ev::Motion, localPoint(target, at));
}

void InputRouter::wheel(Point at, int delta) {
    requireGuiLock();
    auto target = pointerTarget(at);
    if (target) postInput(target, ev::Wheel, localPoint(target, at), Value(makeArray({0, delta})));
}

bool InputRouter::deliverable(XbpWindow& w) {
    requireGuiLock();
    return w.alive() && !w.inDyingTree() && w.effectivelyVisible() && w.effectivelyEnabled() &&
           !FocusManager::blockedByModal(w);
}

void InputRouter::setKeyDown(int64_t key, bool down) {
    requireGuiLock();
    if (down)
        state().keysDown.insert(key);
    else
        state().keysDown.erase(key);
    state().held = std::make_shared<const std::vector<int64_t>>(state().keysDown.begin(), state().keysDown.end());
    // Alt pressed and released on its own goes to the menu bar, as F10 does.
    if (key == key::AltKey) {
        if (!down && state().altAlone) MenuTracker::altTapped();
        state().altAlone = down;
    }
}

bool InputRouter::isKeyDown(int64_t key) {
    requireGuiLock();
    return state().keysDown.count(key) > 0;
}

void InputRouter::capture(const std::shared_ptr<XbpWindow>& w) {
    requireGuiLock();
    state().capture = w;
}

void InputRouter::releaseCapture(const XbpWindow& w) {
    requireGuiLock();
    if (state().capture.lock().get() == &w) state().capture.reset();
}

std::shared_ptr<XbpWindow> InputRouter::captured() {
    requireGuiLock();
    return state().capture.lock();
}

void InputRouter::forget(const XbpPartHandler& p) {
    requireGuiLock();
    auto matches = [&](const std::weak_ptr<XbpWindow>& w) {
        auto s = w.lock();
        return s && (s.get() == &p || p.isAncestorOf(*s));
    };
    if (matches(state().capture)) state().capture.reset();
    if (matches(state().hover)) state().hover.reset();
    for (auto& b : state().buttons) {
        if (matches(b.pressed)) b.pressed.reset();
        if (matches(b.lastClick)) b.lastClick.reset();
    }
}

void InputRouter::resetForTests() {
    requireGuiLock();
    state() = State{};
}

}  // namespace kad
