// Focus, activation and modality state, all under the model lock.
#include "platform/gui/FocusManager.h"

#include <algorithm>

#include "platform/gui/Desktop.h"
#include "platform/gui/DisplayObserver.h"
#include "platform/gui/Events.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpWindow.h"

namespace kad {

namespace {

// Decides which window gets the keyboard and which top-level window counts as active, and tells
// the windows concerned through their threads' event queues. activate chooses a target with
// focusTarget and passes it to setFocus, while partDying moves the focus itself so that the dying
// part hears nothing. The one State object holds its windows weakly: it keeps none alive, and
// readers must expect expired entries. The activation list supplies a successor when the active
// window goes, and the modal list decides whose input is held back.
struct State {
    std::weak_ptr<XbpWindow> focused;
    std::weak_ptr<XbpWindow> active;
    std::vector<std::weak_ptr<XbpWindow>> activations;  // oldest first
    std::vector<std::weak_ptr<XbpWindow>> modal;        // innermost last
    std::weak_ptr<Object> appWindow;
    bool appActive = true;
};

State& state() {
    static State s;
    return s;
}

// Events for a null, dead or dying window are dropped, as are those for a thread without a queue,
// so callers pass the result of a weak lock() unchecked.
void notify(const std::shared_ptr<XbpWindow>& w, int64_t code) {
    if (!w || !w->alive() || w->inDyingTree()) return;
    if (auto q = ThreadQueue::of(w->ownerThread())) q->post(Event{code, Value(), Value(), w, false}, false);
}

// The test for windows this code picks by itself on activation, Tab or succession. setFocus asks
// only that its window is alive and not dying.
bool eligible(const std::shared_ptr<XbpWindow>& w) {
    return w && w->alive() && !w->inDyingTree() && w->effectivelyVisible() && w->effectivelyEnabled();
}

bool within(const XbpPartHandler& root, const XbpPartHandler& p) { return &root == &p || root.isAncestorOf(p); }

// The nearest dialog holding w below its top-level window (a child window
// inside a main window), or none.
std::shared_ptr<XbpWindow> childDialogOf(const std::shared_ptr<XbpWindow>& w) {
    // The search starts at the parent, so a dialog passed in as w is not its own answer; setFocus
    // relies on this when it compares dialogs.
    if (!w) return nullptr;
    auto top = w->topLevel();
    for (auto p = w->parentPart(); p && p != top; p = p->parentPart())
        if (std::dynamic_pointer_cast<XbpDialog>(p)) return std::dynamic_pointer_cast<XbpWindow>(p);
    return nullptr;
}

// Removing the window before appending it keeps one entry for each: with A, B, C listed,
// activating A gives B, C, A.
void noteActivation(const std::shared_ptr<XbpWindow>& top) {
    auto& list = state().activations;
    std::erase_if(list, [&](const auto& w) { return w.expired() || w.lock() == top; });
    list.push_back(top);
}

// The tab stops in tree order; `also` (a focused part that is no tab stop,
// reached by a click) takes its place among them, so Tab goes on from there.
void collectTabStops(XbpPartHandler& part, std::vector<std::shared_ptr<XbpWindow>>& out,
                     const XbpWindow* also = nullptr) {
    for (auto& child : part.children()) {
        auto w = std::dynamic_pointer_cast<XbpWindow>(child);
        if (!w) continue;
        // The part named by `also` is taken without the eligibility test. A window that is no tab
        // stop itself still has its children searched, but a child that is no window is skipped
        // with all below it.
        if ((w->tabStop && eligible(w)) || w.get() == also) out.push_back(w);
        collectTabStops(*w, out, also);
    }
}

// Where the focus goes inside a top-level window it comes back to.
std::shared_ptr<XbpWindow> focusTarget(const std::shared_ptr<XbpWindow>& top) {
    // The remembered part may have been disabled, hidden or moved to another window since, so it
    // is tested again. With no tab stop either, the window itself takes the focus, so the answer
    // is not null.
    auto remembered = top->rememberedFocus.lock();
    if (eligible(remembered) && within(*top, *remembered)) return remembered;
    auto stops = FocusManager::tabStops(*top);
    return stops.empty() ? top : stops.front();
}

// Walks from the latest activation back. Windows inside the dying tree are still listed at this
// point and have to be passed over.
std::shared_ptr<XbpWindow> nextActiveAfter(const XbpPartHandler& dying) {
    auto& list = state().activations;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        auto w = it->lock();
        if (w && !within(dying, *w) && eligible(w)) return w;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<XbpWindow> FocusManager::focusedWindow() {
    requireGuiLock();
    return state().focused.lock();
}

Value FocusManager::focused() {
    auto f = focusedWindow();
    return f ? Value(f) : Value();
}

Value FocusManager::setFocus(const std::shared_ptr<XbpWindow>& w) {
    requireGuiLock();
    State& s = state();
    auto previous = s.focused.lock();
    const Value answer = previous ? Value(previous) : Value();
    // A null window does not clear the focus; the call then only reports who has it.
    if (!w || !w->alive() || w->inDyingTree()) return answer;
    auto top = w->topLevel();
    auto oldTop = s.active.lock();
    // Remembered before the early return, so the window comes back to this part even if nothing
    // moves now.
    top->rememberedFocus = w;
    // Both must match: the focused part can be unchanged while its window is not the active one,
    // and then the activation below is still due.
    if (previous == w && oldTop == top) return answer;
    const bool topChanges = oldTop != top;
    s.focused = w;
    if (topChanges && s.appActive) notify(oldTop, ev::KillDisplayFocus);
    if (previous != w) {
        notify(previous, ev::KillInputFocus);
        notify(w, ev::SetInputFocus);
        // A child window is told when the focus enters it from outside, as
        // the windowing system activates a child window.
        auto from = childDialogOf(previous);
        auto into = childDialogOf(w);
        // If the dialog itself had the focus, moving to a part inside it is no entry from outside.
        // childDialogOf(previous) does not report that dialog, hence the separate comparison with
        // previous.
        if (into && into != from && into != previous) notify(into, ev::SetInputFocus);
    }
    if (topChanges) {
        s.active = top;
        noteActivation(top);
        // Posted last, after the input focus events. While the application is inactive the active
        // window still changes, but silently; returnToApp tells whichever window is active by
        // then.
        if (s.appActive) notify(top, ev::SetDisplayFocus);
        DisplayObserver::notify(*top, DisplayObserver::Focus);
    }
    return answer;
}

bool FocusManager::hasFocus(const XbpWindow& w) {
    requireGuiLock();
    return state().focused.lock().get() == &w;
}

// A window can be the recorded active one and still answer false here, namely between leaveApp and
// returnToApp.
bool FocusManager::hasDisplayFocus(const XbpWindow& w) {
    requireGuiLock();
    return state().appActive && state().active.lock().get() == &w;
}

std::shared_ptr<XbpWindow> FocusManager::activeWindow() {
    requireGuiLock();
    return state().active.lock();
}

void FocusManager::activate(const std::shared_ptr<XbpWindow>& top) {
    requireGuiLock();
    if (!eligible(top)) return;
    auto f = state().focused.lock();
    // A focus already inside the window stays where it is; otherwise each click would pull it back
    // to the remembered part.
    if (state().active.lock() == top && f && within(*top, *f)) return;
    setFocus(focusTarget(top));
}

void FocusManager::partDying(XbpPartHandler& p) {
    requireGuiLock();
    State& s = state();
    // Dialogs in the dying tree leave the modal list now, so they stop holding back input before
    // their destruction ends.
    std::erase_if(s.modal, [&](const auto& w) {
        auto m = w.lock();
        return !m || within(p, *m);
    });
    auto active = s.active.lock();
    const bool activeGone = active && within(p, *active);
    if (activeGone) s.active.reset();
    auto f = s.focused.lock();
    if (!f || !within(p, *f)) return;
    s.focused.reset();
    // The focus goes on without a kill notification to the dying part.
    auto next = !activeGone && eligible(active) ? active : nextActiveAfter(p);
    if (!next) return;
    auto target = focusTarget(next);
    // The remembered part or first tab stop may lie in the dying tree. next never does, by either
    // way of choosing it, so it is the fallback.
    if (within(p, *target)) target = next;
    s.focused = target;
    next->rememberedFocus = target;
    notify(target, ev::SetInputFocus);
    // Destroying a focused button in a surviving window ends here: the focus moves within that
    // window, and no display focus event is due.
    if (next == active) return;
    s.active = next;
    noteActivation(next);
    if (s.appActive) notify(next, ev::SetDisplayFocus);
}

void FocusManager::setModal(const std::shared_ptr<XbpWindow>& dialog, bool on) {
    requireGuiLock();
    auto& list = state().modal;
    // Taking the dialog out first means a second call with on set moves it to the innermost place
    // instead of listing it twice. Switching off works at any depth, not just for the innermost.
    std::erase_if(list, [&](const auto& w) { return w.expired() || w.lock() == dialog; });
    if (on && dialog && dialog->alive()) list.push_back(dialog);
    if (dialog) DisplayObserver::notify(*dialog, DisplayObserver::Modality);
}

bool FocusManager::isModal(const XbpWindow& w) {
    requireGuiLock();
    for (const auto& m : state().modal)
        if (m.lock().get() == &w) return true;
    return false;
}

bool FocusManager::blockedByModal(XbpWindow& w) {
    requireGuiLock();
    std::shared_ptr<XbpWindow> modal;
    // Only the innermost living dialog counts; the ones beneath it are blocked like other windows
    // unless it owns them.
    for (auto it = state().modal.rbegin(); it != state().modal.rend() && !modal; ++it)
        if (auto m = it->lock(); m && m->alive() && !m->inDyingTree()) modal = m;
    if (!modal) return false;
    auto top = w.topLevel();
    // Windows the modal dialog owns, directly or through their owners, stay usable.
    for (int depth = 0; top && depth < 64; ++depth) {
        if (top == modal) return false;
        // For a window owned by a button in the modal dialog, the owner's top level is that
        // dialog, so the next round answers false. A chain that ends at the desktop or without an
        // owner is blocked.
        auto owner = std::dynamic_pointer_cast<XbpWindow>(top->ownerPart());
        if (!owner || dynamic_cast<Desktop*>(owner.get())) return true;
        auto ownerTop = owner->topLevel();
        if (ownerTop == top) return true;
        top = ownerTop;
    }
    // Also reached after 64 steps, so owners that form a ring cannot keep the loop running.
    return true;
}

void FocusManager::leaveApp() {
    requireGuiLock();
    if (!state().appActive) return;
    state().appActive = false;
    // The active window stays recorded, since returnToApp needs it. The check above makes repeated
    // calls post a single event.
    notify(state().active.lock(), ev::KillDisplayFocus);
}

void FocusManager::returnToApp() {
    requireGuiLock();
    if (state().appActive) return;
    state().appActive = true;
    notify(state().active.lock(), ev::SetDisplayFocus);
}

bool FocusManager::appActive() {
    requireGuiLock();
    return state().appActive;
}

Value FocusManager::appWindow() {
    requireGuiLock();
    auto w = state().appWindow.lock();
    return w ? Value(w) : Value();
}

bool FocusManager::appWindowGone() {
    requireGuiLock();
    const std::weak_ptr<Object>& named = state().appWindow;
    const std::weak_ptr<Object> none;
    // An empty weak pointer shares ownership with no object: one that differs
    // from it was set to a window once.
    const bool everNamed = named.owner_before(none) || none.owner_before(named);
    if (!everNamed) return false;
    auto w = named.lock();
    if (!w) return true;
    // Someone may still hold a reference to a destroyed window, so a successful lock is not enough
    // and the part is asked as well.
    auto part = std::dynamic_pointer_cast<XbpPartHandler>(w);
    return part && !part->alive();
}

Value FocusManager::setAppWindow(const Value& w) {
    requireGuiLock();
    const Value previous = appWindow();
    // NIL or any other non-object leaves the named window in place, which makes such a call a
    // plain query.
    if (w.isObject()) state().appWindow = w.asObject();
    return previous;
}

std::vector<std::shared_ptr<XbpWindow>> FocusManager::tabStops(XbpWindow& top) {
    requireGuiLock();
    std::vector<std::shared_ptr<XbpWindow>> out;
    collectTabStops(top, out);
    return out;
}

std::shared_ptr<XbpWindow> FocusManager::nextTabStop(XbpWindow& top, bool backwards) {
    requireGuiLock();
    auto stops = tabStops(top);
    if (stops.empty()) return nullptr;
    auto f = state().focused.lock();
    auto it = std::find(stops.begin(), stops.end(), f);
    // The focused part is in this window but is no tab stop, so the list is rebuilt with it
    // included to give Tab a place to start from.
    if (it == stops.end() && f && within(top, *f)) {
        stops.clear();
        collectTabStops(top, stops, f.get());
        it = std::find(stops.begin(), stops.end(), f);
    }
    if (it == stops.end()) return backwards ? stops.back() : stops.front();
    const auto n = static_cast<std::ptrdiff_t>(stops.size());
    const auto i = it - stops.begin();
    // Wraps at both ends: with three stops, forward from index 2 gives (2 + 1) % 3 = 0, and
    // backwards from 0 gives (0 + 2) % 3 = 2. Adding n - 1 avoids a negative remainder.
    return stops[static_cast<std::size_t>((i + (backwards ? n - 1 : 1)) % n)];
}

void FocusManager::resetForTests() {
    requireGuiLock();
    state() = State{};
}

}  // namespace kad
