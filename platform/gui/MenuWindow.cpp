// An open pull-down: its look and its pointer input.
#include "platform/gui/MenuWindow.h"

#include "platform/gui/GuiLock.h"
#include "platform/gui/MenuTracker.h"
#include "platform/gui/XbpMenuBar.h"

namespace kad {

MenuWindow::MenuWindow(std::shared_ptr<XbpMenuBar> menu, std::weak_ptr<XbpWindow> over)
    : menu_(std::move(menu)), over_(std::move(over)) {}

void MenuWindow::setHighlight(int n) {
    requireGuiLock();
    if (n == highlight_) return;
    highlight_ = n;
    markDirty();
}

int MenuWindow::itemAt(Point p) const {
    const std::vector<Rect> places = menu_->pullDownLayout();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const int n = static_cast<int>(i + 1);
        if (places[i].contains(p)) return menu_->isSeparator(n) ? 0 : n;
    }
    return 0;
}

Rect MenuWindow::itemRect(int n) const {
    const std::vector<Rect> places = menu_->pullDownLayout();
    return n >= 1 && n <= static_cast<int>(places.size()) ? places[static_cast<std::size_t>(n - 1)] : Rect{};
}

// A press inside does nothing yet: the item is chosen where the button comes up,
// as on the desktop, so a press on a title and a release on an item chooses it.
void MenuWindow::lbDown(const Value&, const Value&) {}
void MenuWindow::rbDown(const Value&, const Value&) {}

void MenuWindow::lbUp(const Value& pos, const Value&) {
    MenuTracker::release(selfAs<MenuWindow>(), itemAt(pointOf(pos)));
}

void MenuWindow::rbUp(const Value& pos, const Value&) {
    MenuTracker::release(selfAs<MenuWindow>(), itemAt(pointOf(pos)));
}

void MenuWindow::motion(const Value& pos, const Value&) {
    MenuTracker::hover(selfAs<MenuWindow>(), itemAt(pointOf(pos)));
}

void MenuWindow::drawLook(XbpPresSpace& ps) { menu_->drawPullDown(ps, highlight_); }

}  // namespace kad
