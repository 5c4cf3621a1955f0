// A menu: a pull-down of a menu bar (its caption is its title) or a pop-up.
// popUp(oOwner, aPos) shows it at aPos from the owner's lower-left corner and
// returns once the user chose an item or dismissed the menu, answering the
// position chosen or 0. With test hooks installed the hooks pick the item; an
// unscripted pop-up raises Stalled instead of waiting. Without hooks there is
// no user to ask, and the menu counts as dismissed.
#pragma once

#include "platform/gui/XbpMenuBar.h"

namespace kad {

class XbpMenu : public XbpMenuBar {
    KAD_CLASS(XbpMenu)
public:
    XbpMenu() = default;

    int popUp(const Value& owner, const Value& pos);
};

}  // namespace kad
