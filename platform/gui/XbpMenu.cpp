// Pop-up menus: the choice comes from the hooks, one level at a time, or
// from the user working the open menu.
#include "platform/gui/XbpMenu.h"

#include "platform/gui/AppEvents.h"
#include "platform/gui/DisplayObserver.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/MenuTracker.h"
#include "platform/gui/UiHooks.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {

// Walks into submenus from the first level's answer `n`, asking for each
// further level; answers the menu and item chosen.
std::pair<std::shared_ptr<XbpMenuBar>, int> pick(UiHooks& hooks, std::shared_ptr<XbpMenuBar> menu, int n) {
    for (int depth = 0; menu && depth < 16; ++depth) {
        if (depth > 0) n = hooks.menuChoice(menu->request());
        // A disabled submenu does not open: the choice of it chooses nothing.
        auto sub = menu->isItemEnabled(Value(n)) ? menu->submenuAt(n) : nullptr;
        if (!sub) return {menu, n};
        menu = sub;
    }
    return {nullptr, 0};
}

}  // namespace

int XbpMenu::popUp(const Value& owner, const Value& pos) {
    auto hooks = UiHooks::installed();
    if (!hooks && !DisplayObserver::userSees()) return 0;
    requireGuiLock();
    auto w = windowOf(owner);
    if (w && !InputRouter::deliverable(*w)) return 0;
    const Point o = w ? w->screenOrigin() : Point{};
    const Point at = pointOf(pos);
    const Point place{o.x + at.x, o.y + at.y};
    MenuRequest asked = request();
    asked.at = place;
    if (const int first = hooks ? hooks->menuChoice(asked) : UiHooks::kMenuByInput; first != UiHooks::kMenuByInput) {
        auto [menu, n] = pick(*hooks, selfAs<XbpMenuBar>(), first);
        if (!menu || !menu->choose(n)) return 0;
        return n;
    }
    // The user works the menu: this thread serves its events until it closes.
    const int mine = MenuTracker::popUp(selfAs<XbpMenuBar>(), w, place);
    // A window that goes away while its menu is open takes the menu with it.
    while (MenuTracker::isOpen(mine) && (!w || w->alive())) dispatchEvent(AppEvent(0));
    if (MenuTracker::isOpen(mine)) MenuTracker::closeAll();
    auto [menu, n] = MenuTracker::takeChoice();
    if (!menu || !menu->choose(n)) return 0;
    return n;
}

KAD_REGISTER(XbpMenu, "XbpMenu") {
    c.parents<XbpMenuBar>().method("popUp", &XbpMenu::popUp);
}

}  // namespace kad
