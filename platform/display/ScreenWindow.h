// One top-level part on the real screen: a GtkWindow holding a GtkDrawingArea
// that shows what the renderer paints of the part's records, and the GTK
// input of that window turned back into the model's input. A dialog with a
// title bar gets the desktop's own frame (title, close box, moving and
// resizing) and shows its drawing area; any other top-level shows all of
// itself in a bare window. Lives on the display thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/display/PartCache.h"
#include "platform/gui/Geometry.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
typedef struct _cairo cairo_t;

namespace kad {

class XbpWindow;

// What the screen shows of a top-level part, read under the model lock.
struct WindowState {
    bool exists = false;      // created and on the desktop
    bool shown = false;       // and visible
    bool framed = false;      // the desktop draws the frame; the window shows the client area
    Size size;                // the part's whole size
    Rect client;              // the shown area in the part's own coordinates
    Size minClient, maxClient;  // limits of the shown area; 0 means none
    std::string title;        // UTF-8
    int frameState = 3;       // 1 minimised, 2 maximised, 3 normal
    bool modal = false;
    const XbpWindow* owner = nullptr;  // the top-level it is transient for
    bool active = false;      // the model's active window
};

class ScreenWindow {
public:
    explicit ScreenWindow(std::weak_ptr<XbpWindow> part);
    ~ScreenWindow();
    ScreenWindow(const ScreenWindow&) = delete;
    ScreenWindow& operator=(const ScreenWindow&) = delete;

    static WindowState read(XbpWindow& top);
    // The framed window a bare top-level part (a pop-up: a lookup list, a
    // calendar, a tip) belongs to and shows over, anchored to it: its owner's
    // window, else the frontmost framed window under its top-left corner.
    // None for a framed window, a pull-down, or a pop-up over no window. Under
    // the model lock.
    static std::shared_ptr<XbpWindow> anchorOf(XbpWindow& top);
    // Who takes the input arriving at `top`'s window: `top`, or the active
    // pop-up anchored to it (keys typed into a pop-up reach its window's
    // surface, which keeps the desktop's keyboard focus). Under the model lock.
    static std::shared_ptr<XbpWindow> inputHolder(const std::shared_ptr<XbpWindow>& top);
    // Brings the GTK window in line with the model; `transientFor` is the owner's window.
    void apply(const WindowState& s, GtkWindow* transientFor);
    void redraw();
    // A redraw asked for and not yet done while the window is on the screen.
    bool drawPending() const;
    GtkWindow* window() const { return window_; }
    // What the window's pop-up surfaces (open menus) hang on.
    GtkWidget* area() const { return area_; }
    // The X11 window id once mapped on an X11 display, else 0.
    unsigned long nativeId() const;
    std::string cursorName() const;
    // Brings a window to the front with the focus. On X11 with the server's time
    // now: the time of the last input this program saw is older than a focus
    // change made since, and the server would ignore the request.
    static void present(GtkWindow* window);
    // GTK hands a press to the widget the pointer last moved over anywhere in
    // a window and its pop-ups, and it makes up motions of its own for a
    // surface the pointer is not on: one of them between the pointer's move
    // and the press sends the press, with the other surface's coordinates, to
    // the wrong drawing area. Each pointer event belongs to the surface it
    // arrived on: this hands it to the window or the open menu shown there;
    // false when none is.
    static bool toItsSurface(void* event);

private:
    void connectInput();
    void draw(cairo_t* cr);
    // Paints the part into the cache under the model lock; false when the lock was busy.
    void pointer(int type, unsigned button, double x, double y);
    // A turn of the wheel: a discrete step, or a smooth delta (GdkScrollDirection).
    void wheel(int direction, double dy);
    // A point in the drawing area to desktop pixels (model coordinates); under the model lock.
    static Point toDesktop(XbpWindow& top, const Rect& client, double x, double y);
    void userResized(int w, int h);
    // A reference to the drawing area that work queued for later may hold.
    std::shared_ptr<GtkWidget> areaRef() const;
    static void showCursor(const std::shared_ptr<GtkWidget>& area, const char* name);

    static void onDraw(GtkWidget*, cairo_t* cr, int, int, void* self);
    static void onResize(GtkWidget*, int w, int h, void* self);
    static int onClose(GtkWindow*, void* self);
    static void onActive(GtkWindow*, void*, void* self);
    static int onKey(void* controller, unsigned keyval, unsigned keycode, unsigned state, void* self);
    static void onKeyUp(void* controller, unsigned keyval, unsigned keycode, unsigned state, void* self);
    static void onCommit(void* im, const char* text, void* self);
    static int onEvent(void* controller, void* event, void* self);
    // A pointer event that arrived on this window's surface.
    bool input(void* event);
    static int onDrop(void* target, const void* value, double x, double y, void* self);

    std::weak_ptr<XbpWindow> part_;
    GtkWindow* window_ = nullptr;
    GtkWidget* area_ = nullptr;
    void* im_ = nullptr;
    PartCache cache_;
    WindowState state_;
    bool everShown_ = false;
    Point lastPointer_;  // device pixels in the area, y down
    bool hasPointer_ = false;
    static constexpr int kNotch = 120;
    double wheelRest_ = 0;  // smooth wheel turns short of a notch, in the model's units
};

}  // namespace kad
