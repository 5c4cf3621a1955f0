// Turns user actions into queued input events: keys go to the focused part,
// pointer actions to the deepest created, visible and enabled part under the
// point (or to the part holding the mouse capture), in that part's own
// coordinates. It also keeps the held keys for AppKeyState, click pairing for
// lbClick and lbDblClick, and enter/leave for parts that track the pointer.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gui/Geometry.h"

namespace kad {

class XbpPartHandler;
class XbpWindow;

class InputRouter {
public:
    enum Button { LeftButton = 1, RightButton = 2 };

    // False when no part has the focus.
    static bool key(int64_t code);
    static void mouseDown(Button b, Point desktopPoint);
    static void mouseUp(Button b, Point desktopPoint);
    static void mouseMove(Point desktopPoint);
    static void wheel(Point desktopPoint, int delta);

    static std::shared_ptr<XbpWindow> hitTest(Point desktopPoint);
    // Whether user input may reach w now: created, visible, enabled (with its
    // ancestors) and not held off by a modal dialog.
    static bool deliverable(XbpWindow& w);

    static void setKeyDown(int64_t key, bool down);
    static bool isKeyDown(int64_t key);

    static void capture(const std::shared_ptr<XbpWindow>& w);
    static void releaseCapture(const XbpWindow& w);
    static std::shared_ptr<XbpWindow> captured();

    static void forget(const XbpPartHandler& p);
    static void resetForTests();
};

}  // namespace kad
