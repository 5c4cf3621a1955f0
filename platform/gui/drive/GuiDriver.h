// Drives the headless GUI the way a user does: typing, keys with modifiers
// held, clicks, drags and the wheel at parts or points, closing windows,
// leaving and returning to the application. Each action is queued like real
// input and then handled (runUntilIdle), except inside a scripted idle action,
// where the loop that went idle handles it. Also drops dragged data on parts
// and chooses menu items as the user does, and reads what tests ask about:
// the focus, what a part drew, parts by class and caption.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/DrawOp.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/drive/UiScript.h"

namespace kad {

class DragData;
class XbpMenuBar;
class XbpWindow;

class GuiDriver {
public:
    // Resets the screen, queues, focus, input state, clipboard and resources,
    // destroys every window and installs a fresh strict script.
    GuiDriver();
    ~GuiDriver();
    GuiDriver(const GuiDriver&) = delete;
    GuiDriver& operator=(const GuiDriver&) = delete;

    void type(std::string_view cp852);
    void press(int64_t key);
    void hold(int64_t key);
    void release(int64_t key);

    // Positions are in the part's own coordinates; the default is its centre.
    void click(const std::shared_ptr<XbpWindow>& part, std::optional<Point> at = std::nullopt);
    void rightClick(const std::shared_ptr<XbpWindow>& part, std::optional<Point> at = std::nullopt);
    void doubleClick(const std::shared_ptr<XbpWindow>& part, std::optional<Point> at = std::nullopt);
    void clickAt(Point desktop);
    void drag(const std::shared_ptr<XbpWindow>& part, Point from, Point to);
    void moveTo(const std::shared_ptr<XbpWindow>& part, Point at);
    void wheel(const std::shared_ptr<XbpWindow>& part, int delta);
    void closeWindow(const std::shared_ptr<XbpWindow>& window);
    // Drops `data` on the part at `at` (its centre by default); answers whether it took it.
    bool drop(const std::shared_ptr<XbpWindow>& part, const std::shared_ptr<DragData>& data,
              std::optional<Point> at = std::nullopt);
    // A drag data object holding a file list (format 15).
    static std::shared_ptr<DragData> fileList(const std::vector<AnsiPath>& names);
    // Picks item n of a menu bar's or pull-down's items, as a click on it would;
    // nothing happens while the window holding the menu cannot take input.
    bool chooseMenuItem(const std::shared_ptr<XbpMenuBar>& menu, int n);
    void leaveApp();
    void returnToApp();

    // The host's own loop takes over from the script, as a person takes over
    // from the road: the real clock back (the waits, timers and double clicks
    // go by it, and so do Date() and Time()) and the script gone, so that a
    // wait with nothing queued sleeps until real input comes. The windows stay
    // as they stand; the destructor still clears them.
    void handBack();

    // Handles everything queued for this thread; answers how many events ran.
    int runUntilIdle();
    // From now on each event goes the way the host's main loop sends it (the
    // drag service's filter first, then the shortcut keys), for tests of what
    // hangs on that loop.
    void deliverAsHost(bool on) { asHost_ = on; }

    UiScript& script() { return *script_; }
    void onIdle(std::function<void()> action) { script_->then(std::move(action)); }
    void answerMessageBox(int button) { script_->answerMessageBox(button); }
    void answerMenu(int item) { script_->answerMenu(item); }
    void answerMenuByInput() { script_->answerMenuByInput(); }
    void answerFileDialog(std::optional<AnsiPath> name) { script_->answerFileDialog(std::move(name)); }

    std::vector<DrawOp> drawn(const std::shared_ptr<XbpWindow>& part) const;
    std::shared_ptr<XbpWindow> focused() const;
    // The first part below `window` (depth first) of that class whose caption is `caption`.
    std::shared_ptr<XbpWindow> find(const std::shared_ptr<XbpWindow>& window, std::string_view className,
                                    std::string_view caption) const;

    static Point centreOf(const std::shared_ptr<XbpWindow>& part);

private:
    void pump();
    // One press and release of the router's button b, each handled before the next.
    void pressAndRelease(int b, Point desktop);
    Point onScreen(const std::shared_ptr<XbpWindow>& part, std::optional<Point> at) const;

    std::shared_ptr<UiScript> script_;
    bool asHost_ = false;
};

}  // namespace kad
