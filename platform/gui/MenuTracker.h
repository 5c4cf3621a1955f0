// The menu the user is working in, one at a time for the whole desktop: a
// dialog's menu bar (F10, Alt, Alt with a title's letter, a press on a title)
// or a pop-up. It keeps which title and which items are highlighted, opens
// and closes the pull-downs (MenuWindow parts on the desktop), and chooses.
// While a menu is open, keys and presses outside it come here instead of to
// the focused part: the router hands them over as a menu input event to the
// window the menu belongs to, so everything runs in that window's thread and
// an item's block runs there as any other input's work does. A pop-up's
// choice is taken by the popUp call that waits for it.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gui/Events.h"
#include "platform/gui/Geometry.h"

namespace kad {

class MenuWindow;
class XbpDialog;
class XbpMenuBar;
class XbpWindow;

class MenuTracker {
public:
    // The event that brings a key (or a press outside) to the menu's window.
    static constexpr int64_t kInputEvent = ev::Base + 4000;
    // The menu input that stands for a press outside every open menu.
    static constexpr int64_t kPressOutside = -1;

    static bool active();
    // Enters the dialog's bar: with item 0 its first title is highlighted; with
    // an item that holds a pull-down, that pull-down opens (its first item
    // highlighted unless `byPointer`); a plain title on the bar is chosen.
    // A press on the title already open closes the bar. Answers true.
    static bool openBar(const std::shared_ptr<XbpDialog>& dialog, int item, bool byPointer = false);
    // The pointer over title n of the dialog's bar: while one of its pull-downs
    // is open, the one under the pointer opens instead.
    static void hoverTitle(const XbpDialog& dialog, int item);
    // The highlighted title of the dialog's bar, 0 while it is not worked.
    static int barHighlight(const XbpDialog& dialog);
    // Opens `menu` as a pop-up with its top-left corner at a desktop point;
    // answers the pop-up's number for isOpen.
    static int popUp(const std::shared_ptr<XbpMenuBar>& menu, const std::shared_ptr<XbpWindow>& over, Point topLeft);
    static bool isOpen(int popUpNumber);
    // The pop-up's choice once it closed: the menu and item chosen, or null and 0.
    static std::pair<std::shared_ptr<XbpMenuBar>, int> takeChoice();
    // The open pull-downs, outermost first (tests and the screen).
    static std::vector<std::shared_ptr<MenuWindow>> openMenus();

    // From the router (any thread, model lock held): true when the menu takes the input.
    static bool routeKey(int64_t code);
    static bool routePress(Point desktop);
    // Alt pressed and released with no key between.
    static void altTapped();
    // The menu input event, in the menu's window's thread.
    static void input(XbpWindow& target, int64_t code);
    // Pointer input of a pull-down, in its thread.
    static void hover(const std::shared_ptr<MenuWindow>& w, int item);
    static void release(const std::shared_ptr<MenuWindow>& w, int item);

    // A menu's items changed: an open pull-down of it shows them.
    static void menuChanged(const XbpMenuBar& menu);
    // Closes every open pull-down and leaves the bar; a pop-up counts as dismissed.
    static void closeAll();
    // Letter with Alt as the keyboard sends it, or 0.
    static unsigned char altLetter(int64_t code);
};

}  // namespace kad
