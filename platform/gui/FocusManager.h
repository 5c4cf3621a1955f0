// The input focus (one part per process), the active top-level window (display
// focus), the application window, the modal stack and Tab order. Focus moves at
// once; its notifications are queued to the parts' threads in the order
// killDisplayFocus (old window), killInputFocus (old part), setInputFocus (new
// part), setDisplayFocus (new window). Nothing is ever queued to a part that is
// being destroyed.
#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad {

class XbpPartHandler;
class XbpWindow;

class FocusManager {
public:
    static std::shared_ptr<XbpWindow> focusedWindow();
    static Value focused();
    // Moves the focus and answers the part that had it (NIL for none).
    static Value setFocus(const std::shared_ptr<XbpWindow>& w);
    static bool hasFocus(const XbpWindow& w);
    static bool hasDisplayFocus(const XbpWindow& w);
    static std::shared_ptr<XbpWindow> activeWindow();
    // A click into a top-level window: its remembered or first tab-stop part gets the focus.
    static void activate(const std::shared_ptr<XbpWindow>& top);
    // Called by destroy before the children go.
    static void partDying(XbpPartHandler& p);

    static void setModal(const std::shared_ptr<XbpWindow>& dialog, bool on);
    static bool isModal(const XbpWindow& w);
    // True while an application-modal dialog holds user input away from w.
    static bool blockedByModal(XbpWindow& w);

    static void leaveApp();
    static void returnToApp();
    static bool appActive();

    static Value appWindow();
    // True when an application window was named and has been destroyed since
    // (appWindow() then answers NIL, or a part that is no longer alive).
    static bool appWindowGone();
    static Value setAppWindow(const Value& w);

    // The parts Tab visits in a top-level window: tabStop, created, visible and
    // enabled, depth first in creation order.
    static std::vector<std::shared_ptr<XbpWindow>> tabStops(XbpWindow& top);
    static std::shared_ptr<XbpWindow> nextTabStop(XbpWindow& top, bool backwards);

    static void resetForTests();
};

}  // namespace kad
