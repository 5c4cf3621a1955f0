// One open pull-down, or one bare pop-up window (a lookup list, a calendar, a
// tip), on the real screen: a pop-up surface of its own (a GtkPopover without
// arrow or padding) anchored to the window it opened over, so it shows where
// the model put it against that window whatever the desktop's window manager
// does with new windows, and is not clipped by it; it shows what the renderer
// paints of the part's record. It never takes the keyboard or closes by
// itself: keys stay with the window below (the model sends them on to its
// focus), and the model decides what opens and closes; pointer input on it
// goes back to the model as the desktop's pointer input. Lives on the display
// thread only.
#pragma once

#include <memory>

#include "platform/display/PartCache.h"
#include "platform/gui/Geometry.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;

namespace kad {

class XbpWindow;

// What the screen shows of an open pull-down, read under the model lock.
struct MenuSurfaceState {
    bool exists = false;
    Size size;                          // device pixels
    Point atInOwner;                    // its top-left corner from the owner window's shown area's, device pixels, y down
    const XbpWindow* owner = nullptr;   // the top-level window it opened over
};

class MenuSurface {
public:
    MenuSurface(std::weak_ptr<XbpWindow> part, GtkWidget* ownerArea);
    ~MenuSurface();
    MenuSurface(const MenuSurface&) = delete;
    MenuSurface& operator=(const MenuSurface&) = delete;

    // Under the model lock; `over` is the window it shows over and
    // `ownerClient` the part of it the screen shows.
    static MenuSurfaceState read(XbpWindow& part, const std::shared_ptr<XbpWindow>& over, const Rect& ownerClient);
    void apply(const MenuSurfaceState& s);
    void redraw();
    bool drawPending() const;
    const XbpWindow* owner() const { return state_.owner; }
    unsigned long nativeId() const;
    // The open pull-down shown on a GdkSurface, if any (display thread only).
    static MenuSurface* on(const void* surface);
    // A pointer event that arrived on this pull-down's surface.
    bool input(void* event);

private:
    void draw(cairo_t* cr);
    void pointer(int type, unsigned button, double x, double y);
    void wheel(int direction, double dy);

    static void onDraw(GtkWidget*, cairo_t* cr, int, int, void* self);
    static int onEvent(void* controller, void* event, void* self);
    static int onKey(void* controller, unsigned keyval, unsigned keycode, unsigned state, void* self);

    std::weak_ptr<XbpWindow> part_;
    GtkWidget* popover_ = nullptr;
    GtkWidget* area_ = nullptr;
    void* keys_ = nullptr;  // the surface's key controller
    PartCache cache_;
    MenuSurfaceState state_;
    bool shown_ = false;
    Point lastPointer_;  // device pixels in the surface, y down
    bool hasPointer_ = false;
    double wheelRest_ = 0;
};

}  // namespace kad
