// Dialogs: frame geometry, frame state, modality, showModal and the dialog's
// own keys.
#include "platform/gui/XbpDialog.h"

#include "platform/gui/AppEvents.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/DisplayObserver.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/gui/MenuTracker.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpMenuBar.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {

// Draws a window frame with a title and an optional menu strip, and keeps an inner drawing area
// fitted to what they leave free. The frame insets and the strip are computed afresh on each use,
// so layout, drawing and mouse handling agree. Showing the dialog modally marks it modal, settles
// the focus and dispatches events until it is hidden or destroyed. Keys move the focus, press the
// default button or open the menu bar, and mouse events over the strip go to the menu tracker.
constexpr int kTitleBarHeight = 23;

int borderThickness(int border) {
    switch (border) {
        case 1: return 0;   // none
        case 2:
        case 3: return 1;   // thin lines
        case 11: return 10; // fixed, recessed, thick
        default: return 8;  // resizable and normal fixed frames
    }
}

std::shared_ptr<XbpPushButton> findDefaultButton(XbpPartHandler& part) {
    for (auto& child : part.children()) {
        auto b = std::dynamic_pointer_cast<XbpPushButton>(child);
        // A hidden, disabled or dead default button is passed over and the search goes on. It runs
        // depth first in child order, so the first usable one wins.
        if (b && b->isDefault && b->alive() && b->effectivelyVisible() && b->effectivelyEnabled()) return b;
        if (auto inner = findDefaultButton(*child)) return inner;
    }
    return nullptr;
}

// Puts back the modal state showModal found, however the loop ends.
class ModalScope {
public:
    // The earlier state is read before the body sets the new one; after that it could no longer be
    // told.
    ModalScope(const std::shared_ptr<XbpDialog>& d) : dialog_(d), was_(FocusManager::isModal(*d)) {
        FocusManager::setModal(d, true);
    }
    ~ModalScope() {
        // A dialog made modal before by setModalState stays modal after showModal.
        if (!was_) FocusManager::setModal(dialog_, false);
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    // Owning, so the dialog still exists when the destructor runs, even if a handler let go of it.
    std::shared_ptr<XbpDialog> dialog_;
    bool was_;
};

}  // namespace

FrameInsets XbpDialog::insetsFor(int border, bool hasTitleBar) {
    const int t = borderThickness(border);
    // The title bar holds the title in the dialog's font, which grows with the dpi.
    return {t, t, t, t + (hasTitleBar ? look::scaled(kTitleBarHeight) : 0)};
}

std::shared_ptr<XbpPartHandler> XbpDialog::defaultParent() const { return Desktop::instance(); }

void XbpDialog::onCreate() {
    XbpWindow::onCreate();
    const FrameInsets in = insetsFor(border, titleBar);
    area_ = std::make_shared<XbpIWindow>();
    // Placed at the lower left inside the frame. The title and menu strip take their space at the
    // top, so later changes need to adjust only the area's size, not its position.
    Args a{Value(self()), Value(self()), pointValue({in.left, in.bottom}), sizeValue(areaSize()), Value(), Value(true)};
    area_->create(a);
}

Size XbpDialog::areaSize() const {
    const FrameInsets in = insetsFor(border, titleBar);
    const Rect strip = menuBarStrip();
    // A 400 by 300 dialog with border 3 and a title bar at 96 dpi leaves 400 - 2 = 398 by 300 - 1
    // - 24 = 275, less the height of the menu strip if there is one.
    return {size_.w - in.left - in.right, size_.h - in.bottom - in.top - (strip.top - strip.bottom)};
}

Rect XbpDialog::menuBarStrip() const {
    // No bar and a bar without items both give an empty strip. Callers depend on this: a strip
    // that is not empty means menuBar_ is set, so they use it without a test of their own.
    if (!menuBar_ || menuBar_->numItems() == 0) return {};
    const FrameInsets in = insetsFor(border, titleBar);
    const int top = size_.h - in.top;
    return {in.left, top - XbpMenuBar::barHeight(), size_.w - in.right, top};
}

void XbpDialog::menuBarChanged() {
    // Only a change in the strip's height, as when the first item arrives, resizes the area; other
    // changes to the bar just need a repaint.
    if (area_ && area_->size() != areaSize()) area_->setSize(areaSize());
    markDirty();
}

Value XbpDialog::drawingArea() const {
    requireGuiLock();
    return area_ ? Value(area_) : Value();
}

void XbpDialog::sizeChanged(Size old) {
    if (area_) area_->setSize(areaSize());
    XbpWindow::sizeChanged(old);
}

void XbpDialog::drawLook(XbpPresSpace& ps) {
    const Rect r = bounds();
    const FrameInsets in = insetsFor(border, titleBar);
    look::fill(ps, r, StyleRole::Face);
    // The top inset exceeds the bottom one only when there is a title bar.
    if (in.top > in.bottom) {
        const Rect bar{in.left, r.top - in.top, r.right - in.right, r.top - in.bottom};
        // The fill covers the frame's edges as well, while the text stays inside them.
        look::fill(ps, {0, bar.bottom, r.right, r.top}, StyleRole::Title);
        FontDesc titleFont = font();
        titleFont.bold = true;
        look::text(ps, {bar.left + look::scaled(8), bar.bottom, bar.right, bar.top}, title, titleFont,
                   StyleRole::TitleText, look::kMiddle);
    }
    if (const Rect strip = menuBarStrip(); !strip.empty())
        menuBar_->drawBar(ps, strip, MenuTracker::barHighlight(*this));
    if (border != 1) look::frame(ps, r, StyleRole::Border);
}

Value XbpDialog::setTitle(const Value& t) {
    requireGuiLock();
    const Value previous(title);
    // A value that is no text leaves the title alone; the previous title is answered either way.
    if (t.isText()) title = t.asText();
    markDirty();
    return previous;
}

Value XbpDialog::showModal() {
    requireGuiLock();
    if (!alive()) return {};
    // Holds the dialog for the whole loop, as a handler may destroy it while events are being
    // dispatched.
    auto me = selfAs<XbpDialog>();
    // A control of the dialog with the focus before (focused while the dialog
    // was built, or chosen when it was shown before) keeps it: showing a
    // window can hand the focus to its drawing area.
    auto before = FocusManager::focusedWindow();
    if (before && (before == area_ || !isAncestorOf(*before))) before.reset();
    show();
    ModalScope modal(me);
    FocusManager::activate(me);
    // A dialog activated before (its drawing area given the focus when it was
    // made, or the desktop activating it as it appeared) keeps that focus on
    // activation: the user expects to type into the first control.
    if (auto f = FocusManager::focusedWindow(); !f || f == me || f == area_) {
        auto stops = FocusManager::tabStops(*me);
        // Tested again because showing and activating may have changed the control since it was
        // noted. If it no longer qualifies, the first tab stop gets the focus, and without one the
        // focus stays where it is.
        if (before && before->alive() && before->effectivelyVisible() && before->effectivelyEnabled())
            FocusManager::setFocus(before);
        else if (!stops.empty())
            FocusManager::setFocus(stops.front());
    }
    while (alive() && isVisible()) dispatchEvent(AppEvent(0));
    // Reached once a handler has hidden or destroyed the dialog; ModalScope then puts the modal
    // state back.
    return {};
}

Value XbpDialog::setModalState(const Value& n) {
    requireGuiLock();
    // 2 makes the dialog modal and 1 ends that, the same numbers getModalState answers. Others
    // change nothing.
    if (n.toNumber() == 2) FocusManager::setModal(selfAs<XbpDialog>(), true);
    if (n.toNumber() == 1) FocusManager::setModal(selfAs<XbpDialog>(), false);
    return Value(true);
}

int XbpDialog::getModalState() const { return FocusManager::isModal(*this) ? 2 : 1; }

Size XbpDialog::parentAreaSize() const {
    auto parent = std::dynamic_pointer_cast<XbpWindow>(parentPart());
    if (!parent) return Desktop::instance()->size();
    // A dialog inside another one fills that one's drawing area when maximised, not its frame,
    // title and menu strip.
    if (auto d = std::dynamic_pointer_cast<XbpDialog>(parent); d && d->area_) return d->area_->size();
    return parent->size();
}

Value XbpDialog::setFrameState(const Value& n) {
    requireGuiLock();
    const int state = static_cast<int>(n.toNumber());
    if (state == 2 && frameState_ != 2) {
        // Saved before the size changes. A dialog at (50, 40) sized 400 by 300 gets exactly these
        // back when state 3 follows state 2.
        normalPos_ = pos_;
        normalSize_ = size_;
        frameState_ = 2;
        setPosAndSize({0, 0}, parentAreaSize());
    } else if (state == 3 && frameState_ != 3) {
        // Must be read before the state is overwritten, since only leaving the maximised state
        // moves the window.
        const bool wasMaximised = frameState_ == 2;
        frameState_ = 3;
        if (wasMaximised) setPosAndSize(normalPos_, normalSize_);
    } else if (state == 1) {
        // While maximised, the current position and size are not the normal ones, so those saved
        // earlier are kept.
        if (frameState_ != 2) {
            normalPos_ = pos_;
            normalSize_ = size_;
        }
        frameState_ = 1;
    } else {
        // Asking for state 2 or 3 when it is already set answers true and an unknown number false;
        // neither notifies the observers.
        return Value(state == frameState_);
    }
    DisplayObserver::notify(*this, DisplayObserver::FrameState);
    return Value(true);
}

int XbpDialog::getFrameState() const {
    requireGuiLock();
    return frameState_;
}

Value XbpDialog::MenuBar() {
    requireGuiLock();
    if (!menuBar_) menuBar_ = std::make_shared<XbpMenuBar>();
    // The bar object exists from the first call on, so items can be added early. It is created
    // only by a call made while the dialog is alive, and the status test stops a second creation.
    if (alive() && menuBar_->status() != 1) {
        Args a{Value(self())};
        menuBar_->create(a);
    }
    return Value(menuBar_);
}

bool XbpDialog::hasDisplayFocus() const { return FocusManager::hasDisplayFocus(*this); }

bool XbpDialog::handleKey(int64_t k) {
    if (k == key::Tab || k == key::ShiftTab) {
        // Tab is used up even if there is no stop to go to.
        if (auto next = FocusManager::nextTabStop(*this, k == key::ShiftTab)) FocusManager::setFocus(next);
        return true;
    }
    if (k == key::Enter) {
        // The button gets the same event path as any other activation. Without a usable default
        // button Enter does nothing, but still counts as handled.
        if (auto b = findDefaultButton(*this)) b->handleEvent(ev::Activate, Value(), Value());
        return true;
    }
    // F10 and Alt with a title's letter go to the menu bar.
    if (menuBarStrip().empty()) return false;
    if (k == key::F10) return MenuTracker::openBar(selfAs<XbpDialog>(), 0);
    // A zero letter means the key is no Alt letter, and a zero item that no title has it; in both
    // cases the key is left unhandled.
    if (const unsigned char letter = MenuTracker::altLetter(k))
        if (const int n = menuBar_->itemWithMnemonic(letter)) return MenuTracker::openBar(selfAs<XbpDialog>(), n);
    return false;
}

void XbpDialog::close(const Value& mp1, const Value& mp2) { callSlot(closeSlot, mp1, mp2); }
void XbpDialog::setDisplayFocus(const Value& mp1, const Value& mp2) { callSlot(setDisplayFocusSlot, mp1, mp2); }
void XbpDialog::killDisplayFocus(const Value& mp1, const Value& mp2) { callSlot(killDisplayFocusSlot, mp1, mp2); }

Value XbpDialog::handleEvent(int64_t code, const Value& mp1, const Value& mp2) {
    requireGuiLock();
    if (!alive()) return {};
    switch (code) {
        // Runs the handler only. The dialog stays open, and a modal loop keeps running, until the
        // handler hides or destroys it.
        case ev::Close: close(mp1, mp2); return {};
        case ev::SetDisplayFocus: setDisplayFocus(mp1, mp2); return {};
        case ev::KillDisplayFocus: killDisplayFocus(mp1, mp2); return {};
        case ev::Motion:
            if (const Rect strip = menuBarStrip(); strip.contains(pointOf(mp1))) {
                const std::vector<Rect> places = menuBar_->barLayout(strip);
                // Titles are numbered from 1, the rectangles from 0. The movement goes on to the
                // base class afterwards, whether or not it was over a title.
                for (std::size_t i = 0; i < places.size(); ++i)
                    if (places[i].contains(pointOf(mp1))) MenuTracker::hoverTitle(*this, static_cast<int>(i + 1));
            }
            return XbpWindow::handleEvent(code, mp1, mp2);
        case ev::LbDown:
        case ev::LbDblClick: {
            // A press on the menu bar's strip opens the title under it (a quick
            // second press, which the router makes a double click, closes it).
            const Point at = pointOf(mp1);
            const Rect strip = menuBarStrip();
            if (!strip.contains(at)) return XbpWindow::handleEvent(code, mp1, mp2);
            const std::vector<Rect> places = menuBar_->barLayout(strip);
            for (std::size_t i = 0; i < places.size(); ++i)
                if (places[i].contains(at)) MenuTracker::openBar(selfAs<XbpDialog>(), static_cast<int>(i + 1), true);
            // A press on the strip ends here even between titles, so the base class does not see
            // it.
            return {};
        }
        default: return XbpWindow::handleEvent(code, mp1, mp2);
    }
}

KAD_REGISTER(XbpDialog, "XbpDialog") {
    // The names close, setDisplayFocus and killDisplayFocus appear twice, as the member holding
    // the slot and as the method that runs it.
    c.parents<XbpWindow>()
        .member("title", &XbpDialog::title)
        .member("titleBar", &XbpDialog::titleBar)
        .member("border", &XbpDialog::border)
        .member("icon", &XbpDialog::icon)
        .member("taskList", &XbpDialog::taskList)
        .member("alwaysOnTop", &XbpDialog::alwaysOnTop)
        .member("maxButton", &XbpDialog::maxButton)
        .member("minButton", &XbpDialog::minButton)
        .member("hideButton", &XbpDialog::hideButton)
        .member("sysMenu", &XbpDialog::sysMenu)
        .member("minSize", &XbpDialog::minSize)
        .member("maxSize", &XbpDialog::maxSize)
        .member("close", &XbpDialog::closeSlot)
        .member("setDisplayFocus", &XbpDialog::setDisplayFocusSlot)
        .member("killDisplayFocus", &XbpDialog::killDisplayFocusSlot)
        .computed("drawingArea", [](XbpDialog& d) { return d.drawingArea(); })
        .method("setTitle", &XbpDialog::setTitle)
        .method("getTitle", &XbpDialog::getTitle)
        .method("showModal", &XbpDialog::showModal)
        .method("setModalState", &XbpDialog::setModalState)
        .method("getModalState", &XbpDialog::getModalState)
        .method("setFrameState", &XbpDialog::setFrameState)
        .method("getFrameState", &XbpDialog::getFrameState)
        .method("hasDisplayFocus", &XbpDialog::hasDisplayFocus)
        .method("MenuBar", &XbpDialog::MenuBar)
        .method("close", &XbpDialog::close)
        .method("setDisplayFocus", &XbpDialog::setDisplayFocus)
        .method("killDisplayFocus", &XbpDialog::killDisplayFocus);
}

}  // namespace kad
