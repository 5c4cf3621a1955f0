// Pop-up menus: the choice comes from the hooks, one level at a time.
#include "platform/gui/XbpMenu.h"

#include "platform/gui/GuiLock.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/UiHooks.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {

// Asks for a choice in `menu`, walking into submenus; answers the menu and item chosen.
std::pair<std::shared_ptr<XbpMenuBar>, int> pick(UiHooks& hooks, std::shared_ptr<XbpMenuBar> menu) {
    for (int depth = 0; menu && depth < 16; ++depth) {
        const int n = hooks.menuChoice(menu->request());
        // A disabled submenu does not open: the choice of it chooses nothing.
        auto sub = menu->isItemEnabled(Value(n)) ? menu->submenuAt(n) : nullptr;
        if (!sub) return {menu, n};
        menu = sub;
    }
    return {nullptr, 0};
}

}  // namespace

int XbpMenu::popUp(const Value& owner, const Value& pos) {
    (void)pos;  // the place shown; the headless layer has no screen to show it on
    auto hooks = UiHooks::installed();
    if (!hooks) return 0;
    {
        requireGuiLock();
        auto w = windowOf(owner);
        if (w && !InputRouter::deliverable(*w)) return 0;
    }
    auto [menu, n] = pick(*hooks, selfAs<XbpMenuBar>());
    if (!menu || !menu->choose(n)) return 0;
    return n;
}

KAD_REGISTER(XbpMenu, "XbpMenu") {
    c.parents<XbpMenuBar>().method("popUp", &XbpMenu::popUp);
}

}  // namespace kad
