// The open menu's state, under the model lock.
#include "platform/gui/MenuTracker.h"

#include <algorithm>

#include "platform/gui/Desktop.h"
#include "platform/gui/Event.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/gui/MenuWindow.h"
#include "platform/gui/Screen.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpMenuBar.h"

namespace kad {

namespace {

// Keeps the one menu that can be worked at a time, either a dialog's bar with its pull-downs or a
// numbered pop-up, and turns keys and pointer actions into moves, openings and choices. Keys and
// outside presses are not handled where they arrive: they are posted to the thread of the owner
// window, and input works them by the state it then finds. A choice from the bar closes the menu
// and runs at once, while one from a pop-up is stored for its opener to collect. closeAll is the
// common end of every menu and leaves that stored choice alone.
struct State {
    bool active = false;
    std::weak_ptr<XbpWindow> owner;  // whose thread works the menu
    std::weak_ptr<XbpDialog> bar;    // set while a dialog's bar is worked
    int barHighlight = 0;
    int popUp = 0;                   // the open pop-up's number, 0 for none
    // Counts up with each pop-up and is not reset on closing, so an old number does not match a
    // later pop-up.
    int popUps = 0;
    // A stack: the index is the nesting level, and each menu was opened from the one before it.
    std::vector<std::shared_ptr<MenuWindow>> open;
    std::shared_ptr<XbpMenuBar> chosenMenu;
    int chosen = 0;
};

// Never destroyed: windows it holds must not be let go after the model's own statics.
State& state() {
    static State* s = new State;
    return *s;
}

// Queues the code for the thread that owns the window instead of acting on it here. If that thread
// has no queue, the code is dropped.
void post(const std::shared_ptr<XbpWindow>& to, int64_t code) {
    // The menu's window is gone: nothing is left to work the menu, so it closes.
    if (!to || !to->alive()) return MenuTracker::closeAll();
    if (auto q = ThreadQueue::of(to->ownerThread()))
        q->post(Event{MenuTracker::kInputEvent, Value(static_cast<double>(code)), Value(), to, true}, false);
}

void repaintBar() {
    if (auto d = state().bar.lock(); d && d->alive()) d->invalidateRect();
}

void closeFrom(std::size_t level) {
    State& s = state();
    while (s.open.size() > level) {
        // The local pointer keeps the window alive through destroy, and the entry is already off
        // the list if destroy leads back here.
        auto w = s.open.back();
        s.open.pop_back();
        w->destroy();
    }
}

// A pull-down of `menu` with its top-left corner at `topLeft`, kept on the desktop.
std::shared_ptr<MenuWindow> openAt(const std::shared_ptr<XbpMenuBar>& menu, Point topLeft, int highlight,
                                   int leftEdgeIfNoRoom) {
    State& s = state();
    const Size size = menu->pullDownSize();
    const Size desk = Screen::desktopSize();
    // A window is placed by its bottom-left corner and y grows upwards, so the menu's height is
    // taken off the top.
    Point at{topLeft.x, topLeft.y - size.h};
    // With no room on the right, the menu's right edge goes to leftEdgeIfNoRoom. On a desktop 1000
    // wide, a menu 200 wide at x 900 with that edge at 900 lands at 700.
    if (at.x + size.w > desk.w) at.x = std::max(0, leftEdgeIfNoRoom - size.w);
    // No room below: it opens upwards from the point, or as low as the desktop allows.
    if (at.y < 0) at.y = topLeft.y + size.h <= desk.h ? topLeft.y : 0;
    auto w = std::make_shared<MenuWindow>(menu, s.owner.lock() ? s.owner.lock()->topLevel() : nullptr);
    Args a{Value(Desktop::instance()), objectValue(s.owner.lock() ? s.owner.lock()->topLevel() : nullptr),
           pointValue(at), sizeValue(size), Value(), Value(true)};
    w->create(a);
    w->toFront();
    w->setHighlight(highlight);
    s.open.push_back(w);
    return w;
}

// Items count from 1, so 0 can mean that there is nothing to highlight.
int firstItem(const XbpMenuBar& menu) {
    for (int n = 1; n <= menu.numItems(); ++n)
        if (!menu.isSeparator(n)) return n;
    return 0;
}

// The next item from `from` in steps of `step`, over separators, round the end.
int stepItem(const XbpMenuBar& menu, int from, int step) {
    const int count = menu.numItems();
    if (count == 0) return 0;
    int n = from;
    // Tries each item at most once, so a menu of nothing but separators ends and gives back
    // `from`. From 0, no highlight, a step of 1 lands on item 1 and a step of -1 on the last.
    // Disabled items are stopped at too.
    for (int i = 0; i < count; ++i) {
        n += step;
        if (n < 1) n = count;
        if (n > count) n = 1;
        if (!menu.isSeparator(n)) return n;
    }
    return from;
}

void choose(const std::shared_ptr<XbpMenuBar>& menu, int n) {
    State& s = state();
    if (s.popUp) {
        // Stored before closeAll, which sets popUp to 0: once isOpen turns false, takeChoice
        // already has the answer.
        s.chosenMenu = menu;
        s.chosen = n;
        MenuTracker::closeAll();
        return;
    }
    // The menu is closed before the choice runs, so whatever the item does starts with no menu
    // active.
    MenuTracker::closeAll();
    menu->choose(n);
}

void openSub(std::size_t level, int n, bool highlightFirst) {
    State& s = state();
    auto parent = s.open[level];
    auto sub = parent->menu()->submenuAt(n);
    if (!sub || !parent->menu()->isItemEnabled(Value(n))) return;
    // The submenu is already showing: leaving it alone keeps it and its own submenus open while
    // the pointer moves over the parent item.
    if (s.open.size() > level + 1 && s.open[level + 1]->menu() == sub) return;
    closeFrom(level + 1);
    const Point o = parent->screenOrigin();
    const Rect r = parent->itemRect(n);
    // The submenu covers a little of its parent's right edge, or of its left edge when it has to
    // open on that side.
    const int overlap = look::scaled(2);
    openAt(sub, {o.x + parent->size().w - overlap, o.y + r.top + look::scaled(3)}, highlightFirst ? firstItem(*sub) : 0,
           o.x + overlap);
}

// Opens the bar title n's pull-down, or chooses a plain title.
void openTitle(int n, bool highlightFirst) {
    State& s = state();
    auto d = s.bar.lock();
    if (!d) return;
    auto bar = d->menuBarPart();
    // The highlight moves even to a disabled title, which then stands marked with nothing open
    // under it.
    s.barHighlight = n;
    repaintBar();
    closeFrom(0);
    if (!bar->isItemEnabled(Value(n))) return;
    auto sub = bar->submenuAt(n);
    if (!sub) return choose(bar, n);
    const Rect strip = d->menuBarStrip();
    const std::vector<Rect> places = bar->barLayout(strip);
    // Titles count from 1, the layout from 0.
    const Rect r = places[static_cast<std::size_t>(n - 1)];
    const Point o = d->screenOrigin();
    openAt(sub, {o.x + r.left, o.y + strip.bottom}, highlightFirst ? firstItem(*sub) : 0, o.x + r.right);
}

void activate(std::size_t level, int n) {
    State& s = state();
    // A copy of the pointer, because choose closes the window it came from before it uses the
    // menu.
    auto menu = s.open[level]->menu();
    if (n == 0 || !menu->isItemEnabled(Value(n)) || menu->isSeparator(n)) return;
    if (menu->submenuAt(n)) return openSub(level, n, true);
    choose(menu, n);
}

void moveOnBar(int step) {
    State& s = state();
    auto d = s.bar.lock();
    if (!d) return;
    // Whether a pull-down is open decides the move: if so, the next title opens as well, otherwise
    // just the highlight goes on.
    const bool dropped = !s.open.empty();
    const int n = stepItem(*d->menuBarPart(), s.barHighlight, step);
    if (dropped) return openTitle(n, true);
    s.barHighlight = n;
    repaintBar();
}

// Gives -1 for a window no longer on the stack, by which hover and release ignore events from a
// menu already closed.
int level(const std::shared_ptr<MenuWindow>& w) {
    const auto& open = state().open;
    const auto it = std::find(open.begin(), open.end(), w);
    return it == open.end() ? -1 : static_cast<int>(it - open.begin());
}

// Takes Alt with a letter or the plain character. Space is left out, and special keys lie above
// 255, so they give 0.
unsigned char letterOf(int64_t code) {
    if (const unsigned char a = MenuTracker::altLetter(code)) return a;
    return code > 32 && code < 256 ? static_cast<unsigned char>(code) : 0;
}

}  // namespace

bool MenuTracker::active() {
    requireGuiLock();
    return state().active;
}

unsigned char MenuTracker::altLetter(int64_t code) {
    // Alt+F is 262144 + 65536 + 70, which leaves 70, 'F'. Alt+F4 leaves 115, beyond 'Z', and gives
    // 0.
    const int64_t c = code - key::kAltBit - 65536;
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c) : 0;
}

bool MenuTracker::openBar(const std::shared_ptr<XbpDialog>& dialog, int item, bool byPointer) {
    requireGuiLock();
    State& s = state();
    // A second click on the title whose pull-down is open closes it. This is tested before
    // closeAll below, which clears the values compared here.
    if (s.active && s.bar.lock() == dialog && byPointer && item == s.barHighlight && !s.open.empty()) {
        closeAll();
        return true;
    }
    if (s.active) closeAll();
    auto bar = dialog->menuBarPart();
    if (!bar || bar->numItems() == 0) return false;
    s.active = true;
    s.owner = dialog;
    // Set before openTitle, which finds the dialog through it.
    s.bar = dialog;
    // Item 0 comes from Alt or F10: the first title is marked, but nothing drops down yet.
    if (item == 0) {
        s.barHighlight = firstItem(*bar);
        repaintBar();
        return true;
    }
    openTitle(item, !byPointer);
    return true;
}

void MenuTracker::hoverTitle(const XbpDialog& dialog, int item) {
    requireGuiLock();
    State& s = state();
    // Pointing at a title switches pull-downs only while one is open; a bar that is merely
    // highlighted does not react.
    if (!s.active || s.bar.lock().get() != &dialog || s.open.empty() || item == s.barHighlight) return;
    openTitle(item, false);
}

int MenuTracker::barHighlight(const XbpDialog& dialog) {
    const State& s = state();
    return s.active && s.bar.lock().get() == &dialog ? s.barHighlight : 0;
}

// Returns at once with the pop-up's number. The opener can ask isOpen with it until that turns
// false and then call takeChoice, which gives a null menu and 0 if nothing was chosen.
int MenuTracker::popUp(const std::shared_ptr<XbpMenuBar>& menu, const std::shared_ptr<XbpWindow>& over, Point topLeft) {
    requireGuiLock();
    State& s = state();
    if (s.active) closeAll();
    s.active = true;
    // openAt reads the owner for the menu's top-level window, so it has to be set first.
    s.owner = over;
    s.popUp = ++s.popUps;
    s.chosenMenu.reset();
    s.chosen = 0;
    openAt(menu, topLeft, 0, topLeft.x);
    return s.popUp;
}

bool MenuTracker::isOpen(int popUpNumber) {
    requireGuiLock();
    return state().active && state().popUp == popUpNumber;
}

std::pair<std::shared_ptr<XbpMenuBar>, int> MenuTracker::takeChoice() {
    requireGuiLock();
    State& s = state();
    auto out = std::make_pair(std::move(s.chosenMenu), s.chosen);
    s.chosenMenu.reset();
    s.chosen = 0;
    return out;
}

std::vector<std::shared_ptr<MenuWindow>> MenuTracker::openMenus() {
    requireGuiLock();
    return state().open;
}

// While a menu is active every key is taken, even one that means nothing to it, so none reaches
// the focused part.
bool MenuTracker::routeKey(int64_t code) {
    requireGuiLock();
    if (!state().active) return false;
    post(state().owner.lock(), code);
    return true;
}

bool MenuTracker::routePress(Point at) {
    requireGuiLock();
    State& s = state();
    if (!s.active) return false;
    auto hit = InputRouter::hitTest(at);
    // A press on an open menu is not taken here but goes on to that menu's window. The same holds
    // below for the bar strip of the dialog being worked, so that a click there can switch titles.
    if (hit && std::dynamic_pointer_cast<MenuWindow>(hit->topLevel())) return false;
    if (auto d = s.bar.lock(); d && hit == d && d->menuBarStrip().contains({at.x - d->screenOrigin().x, at.y - d->screenOrigin().y}))
        return false;
    post(s.owner.lock(), kPressOutside);
    return true;
}

void MenuTracker::altTapped() {
    requireGuiLock();
    State& s = state();
    // With a menu active, input answers this code by closing it, so a second tap of Alt undoes the
    // first.
    if (s.active) return post(s.owner.lock(), key::AltKey);
    auto d = std::dynamic_pointer_cast<XbpDialog>(FocusManager::activeWindow());
    if (d && !d->menuBarStrip().empty()) post(d, key::AltKey);
}

void MenuTracker::input(XbpWindow& target, int64_t code) {
    requireGuiLock();
    State& s = state();
    // A code may arrive after the menu it was meant for has closed. Apart from Alt and F10 on a
    // dialog, it is then ignored.
    if (!s.active) {
        auto* d = dynamic_cast<XbpDialog*>(&target);
        if (d && (code == key::AltKey || code == key::F10)) openBar(d->selfAs<XbpDialog>(), 0);
        return;
    }
    if (code == kPressOutside || code == key::AltKey || code == key::F10) return closeAll();
    // The bar is being worked with no pull-down open, so the keys act on its titles.
    if (s.open.empty()) {
        auto d = s.bar.lock();
        if (!d) return closeAll();
        auto bar = d->menuBarPart();
        switch (code) {
            case key::Left: return moveOnBar(-1);
            case key::Right: return moveOnBar(1);
            case key::Down:
            case key::Up:
            case key::Enter: return openTitle(s.barHighlight, true);
            case key::Esc: return closeAll();
            default:
                if (const unsigned char letter = letterOf(code))
                    if (const int n = bar->itemWithMnemonic(letter)) openTitle(n, true);
                return;
        }
    }
    // Keys go to the deepest open menu.
    const std::size_t top = s.open.size() - 1;
    auto w = s.open[top];
    auto menu = w->menu();
    switch (code) {
        case key::Up: return w->setHighlight(stepItem(*menu, w->highlight(), -1));
        case key::Down: return w->setHighlight(stepItem(*menu, w->highlight(), 1));
        case key::Right:
            if (menu->submenuAt(w->highlight())) return openSub(top, w->highlight(), true);
            // An item without a submenu passes Right on to the next title. A pop-up has no bar, so
            // nothing happens there.
            if (s.bar.lock()) moveOnBar(1);
            return;
        case key::Left:
            // In a submenu, Left goes back one level; in the first pull-down it moves along the
            // bar.
            if (top > 0) return closeFrom(top);
            if (s.bar.lock()) moveOnBar(-1);
            return;
        case key::Esc:
            closeFrom(top);
            // On a bar, Esc from the first pull-down leaves the title highlighted, and another Esc
            // ends it. A pop-up has no bar to fall back to, so it ends here.
            if (s.open.empty() && !s.bar.lock()) closeAll();
            return;
        case key::Enter: return activate(top, w->highlight());
        default:
            if (const unsigned char letter = letterOf(code))
                if (const int n = menu->itemWithMnemonic(letter)) {
                    w->setHighlight(n);
                    activate(top, n);
                }
            return;
    }
}

void MenuTracker::hover(const std::shared_ptr<MenuWindow>& w, int item) {
    requireGuiLock();
    const int at = level(w);
    // Item 0 changes nothing, so the highlight and any open submenu stay while the pointer is on
    // no item.
    if (at < 0 || item == 0) return;
    w->setHighlight(item);
    auto menu = w->menu();
    if (menu->submenuAt(item)) return openSub(static_cast<std::size_t>(at), item, false);
    // An item without a submenu closes those that other items of this menu had opened.
    closeFrom(static_cast<std::size_t>(at) + 1);
}

void MenuTracker::release(const std::shared_ptr<MenuWindow>& w, int item) {
    requireGuiLock();
    const int at = level(w);
    if (at < 0 || item == 0) return;
    w->setHighlight(item);
    activate(static_cast<std::size_t>(at), item);
}

// Fits each open window that shows this menu to its new size and repaints it, as its items may
// change while it is open.
void MenuTracker::menuChanged(const XbpMenuBar& menu) {
    for (auto& w : state().open)
        if (w->menu().get() == &menu) {
            w->setSize(menu.pullDownSize());
            w->invalidateRect();
        }
}

void MenuTracker::closeAll() {
    requireGuiLock();
    State& s = state();
    closeFrom(0);
    // Must come before the reset of bar, through which repaintBar finds the dialog.
    repaintBar();
    s.active = false;
    s.bar.reset();
    s.barHighlight = 0;
    s.popUp = 0;
}

}  // namespace kad
