// One open pull-down on the real screen: a pop-up surface of its own (a
// GtkPopover without arrow or padding) over the window the menu opened from,
// so it is not clipped by that window, showing what the renderer paints of
// the pull-down's record. It never takes the keyboard or closes by itself:
// keys stay with the window below, and the model's menu tracker decides what
// opens and closes; pointer input on it goes back to the model as the
// desktop's pointer input. Lives on the display thread only.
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

    // Under the model lock; `ownerClient` is the part of the owner the screen shows.
    static MenuSurfaceState read(XbpWindow& menu, const Rect& ownerClient);
    void apply(const MenuSurfaceState& s);
    void redraw();
    bool drawPending() const;
    const XbpWindow* owner() const { return state_.owner; }
    unsigned long nativeId() const;

private:
    void draw(cairo_t* cr);
    void pointer(int type, double x, double y);

    static void onDraw(GtkWidget*, cairo_t* cr, int, int, void* self);
    static int onEvent(void* controller, void* event, void* self);

    std::weak_ptr<XbpWindow> part_;
    GtkWidget* popover_ = nullptr;
    GtkWidget* area_ = nullptr;
    PartCache cache_;
    MenuSurfaceState state_;
    bool shown_ = false;
};

}  // namespace kad
