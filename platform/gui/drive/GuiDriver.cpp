// The GUI driver over the layer's input router and event functions. It sits
// below the sibling library, so the host loop's StableEvents is called by name.
#include "platform/gui/drive/GuiDriver.h"

#include "platform/gui/ActiveXRegistry.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/DragData.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/MenuTracker.h"
#include "platform/gui/ResourceStore.h"
#include "platform/gui/Screen.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/gui/XbpMenuBar.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"

namespace kad {

// The queues are emptied only after the menus are closed and the windows destroyed, so anything
// that teardown posts is thrown away too. The block ends the GUI lock before the screen, clipboard
// and resources are reset, and the script is installed last, over the cleared state.
GuiDriver::GuiDriver() {
    {
        GuiGuard g;
        MenuTracker::closeAll();
        Desktop::instance()->destroyChildren();
        for (auto& q : ThreadQueue::all()) q->clear();
        FocusManager::resetForTests();
        InputRouter::resetForTests();
    }
    Screen::resetForTests();
    XbpClipboard::resetForTests();
    ResourceStore::clear();
    ActiveXRegistry::clear();
    script_ = UiScript::install();
}

// The windows go first, while the script is still installed. After handBack the last two steps run
// a second time, so both have to accept having nothing left to undo.
GuiDriver::~GuiDriver() {
    {
        GuiGuard g;
        MenuTracker::closeAll();
        Desktop::instance()->destroyChildren();
        for (auto& q : ThreadQueue::all()) q->clear();
        FocusManager::resetForTests();
        InputRouter::resetForTests();
    }
    UiScript::uninstall();
    setCurrentClock(nullptr);
}

// The driver keeps its share of the script, so script() still answers the same object, though it
// is no longer the installed one.
void GuiDriver::handBack() {
    UiScript::uninstall();
    setCurrentClock(nullptr);
}

// Inside a scripted action this does nothing, so a caller that pumps between two inputs, as
// pressAndRelease does, there leaves both queued one behind the other.
void GuiDriver::pump() {
    if (!UiScript::runningAction()) runUntilIdle();
}

// As host, StableEvents runs until it answers 0, and then what is left is processed directly. If
// it answers 3, 2 and 0 and the last call handles 1, the result is 6.
int GuiDriver::runUntilIdle() {
    if (!asHost_) return processPendingEvents();
    int n = 0;
    while (const int handled = static_cast<int>(callFunction("StableEvents").asNumber())) n += handled;
    return n + processPendingEvents();
}

void GuiDriver::type(std::string_view text) {
    // Taking the bytes as unsigned keeps codes above 127 positive: byte 0x88 is pressed as 136,
    // not -120. Each key is handled before the next is sent.
    for (unsigned char c : text) press(c);
}

void GuiDriver::press(int64_t key) {
    InputRouter::key(key);
    pump();
}

// This only changes the router's key state and pumps nothing, so each hold needs its own release
// before input that should come without the key.
void GuiDriver::hold(int64_t key) { InputRouter::setKeyDown(key, true); }
void GuiDriver::release(int64_t key) { InputRouter::setKeyDown(key, false); }

Point GuiDriver::centreOf(const std::shared_ptr<XbpWindow>& part) {
    const Size s = part->size();
    return {s.w / 2, s.h / 2};
}

Point GuiDriver::onScreen(const std::shared_ptr<XbpWindow>& part, std::optional<Point> at) const {
    // Both systems have their origin at the bottom left, so the offsets simply add: an 80 by 20
    // part at (100, 200) has its centre at (140, 210). The part must not be null even when a point
    // is given.
    const Point local = at.value_or(centreOf(part));
    const Point o = part->screenOrigin();
    return {o.x + local.x, o.y + local.y};
}

// The press is handled before the hand lets go, as a user's press is: the
// focus and the window's activation that the press brings are done before the
// release's click action runs, so a focus move by that action is the last word.
void GuiDriver::pressAndRelease(int b, Point desktop) {
    const auto button = static_cast<InputRouter::Button>(b);
    InputRouter::mouseDown(button, desktop);
    pump();
    InputRouter::mouseUp(button, desktop);
    pump();
}

// The router is told only the desktop point, not the part.
void GuiDriver::click(const std::shared_ptr<XbpWindow>& part, std::optional<Point> at) {
    pressAndRelease(InputRouter::LeftButton, onScreen(part, at));
}

void GuiDriver::clickAt(Point desktop) { pressAndRelease(InputRouter::LeftButton, desktop); }

void GuiDriver::rightClick(const std::shared_ptr<XbpWindow>& part, std::optional<Point> at) {
    pressAndRelease(InputRouter::RightButton, onScreen(part, at));
}

void GuiDriver::doubleClick(const std::shared_ptr<XbpWindow>& part, std::optional<Point> at) {
    // The point is worked out once, so the second click lands on the same desktop spot even if the
    // first one moved the part.
    const Point p = onScreen(part, at);
    for (int i = 0; i < 2; ++i) pressAndRelease(InputRouter::LeftButton, p);
}

void GuiDriver::drag(const std::shared_ptr<XbpWindow>& part, Point from, Point to) {
    // Both ends are fixed before the press; a part that moves while dragged does not shift the
    // target.
    const Point a = onScreen(part, from);
    const Point b = onScreen(part, to);
    // Each step is handled before the hand makes the next, so a part that
    // captures the mouse at the press gets the moves that follow; the first
    // move reports the pointer where it was pressed.
    InputRouter::mouseMove(a);
    InputRouter::mouseDown(InputRouter::LeftButton, a);
    pump();
    InputRouter::mouseMove(a);
    pump();
    // One stop halfway, rounded by integer division: from (10, 10) to (31, 20) it is (20, 15).
    InputRouter::mouseMove({(a.x + b.x) / 2, (a.y + b.y) / 2});
    pump();
    InputRouter::mouseMove(b);
    pump();
    InputRouter::mouseUp(InputRouter::LeftButton, b);
    pump();
}

void GuiDriver::moveTo(const std::shared_ptr<XbpWindow>& part, Point at) {
    InputRouter::mouseMove(onScreen(part, at));
    pump();
}

void GuiDriver::wheel(const std::shared_ptr<XbpWindow>& part, int delta) {
    InputRouter::wheel(onScreen(part, std::nullopt), delta);
    pump();
}

void GuiDriver::closeWindow(const std::shared_ptr<XbpWindow>& window) {
    // The close is posted, not called, so inside a scripted action it is still waiting when this
    // returns.
    PostAppEvent(ev::Close, Value(), Value(), objectValue(window));
    pump();
}

bool GuiDriver::drop(const std::shared_ptr<XbpWindow>& part, const std::shared_ptr<DragData>& data,
                     std::optional<Point> at) {
    // The point stays in the part's own coordinates here, and the answer is taken before the pump
    // handles what the drop queued.
    const bool taken = DragData::drop(part, data, at.value_or(centreOf(part)));
    pump();
    return taken;
}

std::shared_ptr<DragData> GuiDriver::fileList(const std::vector<AnsiPath>& names) {
    auto data = std::make_shared<DragData>();
    data->setFiles(names);
    return data;
}

bool GuiDriver::chooseMenuItem(const std::shared_ptr<XbpMenuBar>& menu, int n) {
    bool chosen = false;
    {
        // The lock covers the check and the choice together and is given up before the pump.
        GuiGuard g;
        // A menu's parent need not be a window, so the climb goes on to the nearest one that is.
        std::shared_ptr<XbpPartHandler> holder = menu ? menu->parentPart() : nullptr;
        while (holder && !std::dynamic_pointer_cast<XbpWindow>(holder)) holder = holder->parentPart();
        auto window = std::dynamic_pointer_cast<XbpWindow>(holder);
        // With no window above the menu, or only the desktop, there is nothing to ask, and the
        // menu counts as reachable. A null menu gets this far too and is turned down by the next
        // line.
        const bool reachable = !window || std::dynamic_pointer_cast<Desktop>(window) || InputRouter::deliverable(*window);
        chosen = menu && reachable && menu->choose(n);
    }
    pump();
    return chosen;
}

void GuiDriver::leaveApp() {
    FocusManager::leaveApp();
    pump();
}

void GuiDriver::returnToApp() {
    FocusManager::returnToApp();
    pump();
}

std::vector<DrawOp> GuiDriver::drawn(const std::shared_ptr<XbpWindow>& part) const { return part->drawn(); }

std::shared_ptr<XbpWindow> GuiDriver::focused() const {
    GuiGuard g;
    return FocusManager::focusedWindow();
}

std::shared_ptr<XbpWindow> GuiDriver::find(const std::shared_ptr<XbpWindow>& window, std::string_view className,
                                           std::string_view caption) const {
    for (auto& child : window->children()) {
        auto w = std::dynamic_pointer_cast<XbpWindow>(child);
        // A child that is not a window is skipped together with everything below it.
        if (!w) continue;
        // The member is tested before it is read, since a part of the class may have no caption. A
        // part that fails the match is still searched below, before its next sibling.
        if (isDerivedFrom(objectValue(w), Value(std::string(className))) && IsMemberVar(objectValue(w), "caption")) {
            const Value c = get(objectValue(w), "caption");
            if (c.isText() && c.asText() == caption) return w;
        }
        if (auto inner = find(w, className, caption)) return inner;
    }
    return nullptr;
}

}  // namespace kad
