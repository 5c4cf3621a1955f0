// An open pull-down's or a bare pop-up window's surface: placed from the
// model, drawn from the record, its pointer input handed to the model on the
// display's work queue.
#include "platform/display/MenuSurface.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/GtkDisplay.h"
#include "platform/display/KeyMap.h"
#include "platform/display/ScreenWindow.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/MenuWindow.h"

// Last: Xlib's macros (None, Status ...) would clash with the names above.
#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

namespace kad {

namespace {

// The theme's popover has padding, rounded corners and a shadow; a menu's
// surface is exactly the pull-down the model drew.
void installStyle() {
    static bool done = false;
    if (done) return;
    done = true;
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css,
                                    "popover.kad-menu, popover.kad-menu > contents {"
                                    " padding: 0; margin: 0; border: none; border-radius: 0;"
                                    " box-shadow: none; background: none; min-width: 0; min-height: 0; }",
                                    -1);
    // One priority step above the application level lets these rules win over application style
    // sheets as well as the theme.
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    // The display holds its own reference to the provider, so the local one can go.
    g_object_unref(css);
}

// The pull-downs open now, for finding the one an event arrived on.
std::vector<MenuSurface*>& openSurfaces() {
    static auto* all = new std::vector<MenuSurface*>;  // never freed: windows still close after exit
    return *all;
}

}  // namespace

// Builds the popover around one drawing area but does not show it; the first apply() does that.
// The part is held weakly, so an open surface does not keep a closed part alive. The callbacks get
// a raw this.
MenuSurface::MenuSurface(std::weak_ptr<XbpWindow> part, GtkWidget* ownerArea) : part_(std::move(part)) {
    installStyle();
    popover_ = gtk_popover_new();
    gtk_widget_add_css_class(popover_, "kad-menu");
    gtk_popover_set_has_arrow(GTK_POPOVER(popover_), FALSE);
    // With autohide on, GTK would grab input and close the popover on an outside click; here it
    // stays up until this object is destroyed.
    gtk_popover_set_autohide(GTK_POPOVER(popover_), FALSE);
    gtk_popover_set_position(GTK_POPOVER(popover_), GTK_POS_BOTTOM);
    area_ = gtk_drawing_area_new();
    cache_.attach(area_);
    gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(area_), reinterpret_cast<GtkDrawingAreaDrawFunc>(onDraw), this,
                                   nullptr);
    gtk_popover_set_child(GTK_POPOVER(popover_), area_);
    GtkEventController* pointer = gtk_event_controller_legacy_new();
    g_signal_connect(pointer, "event", G_CALLBACK(onEvent), this);
    gtk_widget_add_controller(area_, pointer);
    // A window manager may give the keyboard to the surface itself: its keys
    // go where the model sends keys, as they would from the window below.
    GtkEventController* keys = gtk_event_controller_key_new();
    // Kept so that the destructor can disconnect the key handler.
    keys_ = keys;
    g_signal_connect(keys, "key-pressed", G_CALLBACK(onKey), this);
    gtk_widget_add_controller(popover_, keys);
    gtk_widget_set_parent(popover_, ownerArea);
    openSurfaces().push_back(this);
}

MenuSurface::~MenuSurface() {
    // Leaves the list first, so on() can no longer return a surface that is being torn down.
    std::erase(openSurfaces(), this);
    g_signal_handlers_disconnect_by_data(area_, this);
    g_signal_handlers_disconnect_by_data(keys_, this);
    gtk_popover_popdown(GTK_POPOVER(popover_));
    // Undoes gtk_widget_set_parent() from the constructor: a popover parented by hand must be
    // unparented by hand. It comes last because this can free the widgets.
    gtk_widget_unparent(popover_);
}

// Copies what apply() needs out of the model and makes no GTK call, so the model can be read first
// and the widgets changed afterwards. When exists is false the other fields keep their defaults.
MenuSurfaceState MenuSurface::read(XbpWindow& part, const std::shared_ptr<XbpWindow>& over, const Rect& ownerClient) {
    MenuSurfaceState s;
    XbpWindow* m = &part;
    s.exists = m->alive() && m->isVisible() && over && over->alive();
    if (!s.exists) return s;
    s.owner = over.get();
    s.size = m->size();
    const Point mo = m->screenOrigin();
    const Point oo = over->screenOrigin();
    // The model measures y upwards from the bottom, GTK downwards from the top, so y is the
    // distance between the two top edges. With the owner at (100, 200), client left 4 and top 500,
    // and an 80 high menu at (120, 600), the result is x = 120 - 104 = 16 and y = 700 - 680 = 20.
    s.atInOwner = {mo.x - (oo.x + ownerClient.left), (oo.y + ownerClient.top) - (mo.y + s.size.h)};
    return s;
}

void MenuSurface::apply(const MenuSurfaceState& s) {
    state_ = s;
    const int scale = std::max(1, gtk_widget_get_scale_factor(area_));
    // Model sizes are device pixels and GTK wants logical ones. Rounding up keeps the last column:
    // 301 pixels at scale 2 ask for 151, where 150 would cut one off. The minimum of 1 covers an
    // empty size.
    const int w = std::max(1, (s.size.w + scale - 1) / scale), h = std::max(1, (s.size.h + scale - 1) / scale);
    gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(area_), w);
    gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(area_), h);
    // Below a one-pixel line as wide as the menu along the menu's top edge: its
    // top-left corner lands where the model put it.
    const GdkRectangle at{s.atInOwner.x / scale, s.atInOwner.y / scale - 1, w, 1};
    gtk_popover_set_pointing_to(GTK_POPOVER(popover_), &at);
    // The first call pops the surface up; later calls have GTK place it again for the new size and
    // position.
    if (!shown_) {
        gtk_popover_popup(GTK_POPOVER(popover_));
        shown_ = true;
    } else {
        gtk_popover_present(GTK_POPOVER(popover_));
    }
    redraw();
}

void MenuSurface::redraw() { cache_.redraw(); }

bool MenuSurface::drawPending() const { return cache_.drawPending(); }

unsigned long MenuSurface::nativeId() const {
#ifdef GDK_WINDOWING_X11
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(popover_));
    // A surface can exist while the popover is not mapped, so the mapped test keeps the id of an
    // invisible menu from being handed out.
    if (surface && GDK_IS_X11_SURFACE(surface) && gtk_widget_get_mapped(popover_))
        return gdk_x11_surface_get_xid(surface);
#endif
    return 0;
}

void MenuSurface::draw(cairo_t* cr) {
    cache_.draw(cr, part_, false, std::nullopt);
}

void MenuSurface::onDraw(GtkWidget*, cairo_t* cr, int, int, void* self) { static_cast<MenuSurface*>(self)->draw(cr); }

namespace {
// Turns a pixel counted from the surface's top left into a desktop point. The -1 maps row 0 to the
// top row inside the part: at height 80 and origin y 600, row 0 gives 679 and row 79 gives 600.
Point desktopPoint(XbpWindow& m, Point at) {
    const Point o = m.screenOrigin();
    return {o.x + at.x, o.y + m.size().h - 1 - at.y};
}
}  // namespace

void MenuSurface::pointer(int type, unsigned button, double x, double y) {
    const double scale = gtk_widget_get_scale_factor(area_);
    // Floor, not a plain cast: at scale 2 an x of -0.25 becomes -1, outside the surface, where a
    // cast would give 0, inside it.
    const Point in{static_cast<int>(std::floor(x * scale)), static_cast<int>(std::floor(y * scale))};
    // Remembered for wheel(), which is given no position of its own.
    lastPointer_ = in;
    hasPointer_ = true;
    // The work captures the weak part and plain values, not this, because the surface may be gone
    // by the time the work runs. The desktop point is computed inside it, from the part's position
    // at that moment.
    GtkDisplay::underModel([weak = part_, type, button, in] {
        auto m = weak.lock();
        if (!m || !m->alive()) return;
        const Point at = desktopPoint(*m, in);
        // A press in a pop-up window makes it the active window, as a click
        // in any window does; a pull-down belongs to the menu tracker.
        const bool menu = dynamic_cast<MenuWindow*>(m.get()) != nullptr;
        if (type == GDK_BUTTON_PRESS && !menu && !FocusManager::blockedByModal(*m) && FocusManager::activeWindow() != m)
            FocusManager::activate(m);
        // In a pull-down the right button acts as the left one; a pop-up window keeps them apart.
        const auto b = button == GDK_BUTTON_SECONDARY && !menu ? InputRouter::RightButton : InputRouter::LeftButton;
        switch (type) {
            case GDK_BUTTON_PRESS: InputRouter::mouseDown(b, at); break;
            case GDK_BUTTON_RELEASE: InputRouter::mouseUp(b, at); break;
            case GDK_MOTION_NOTIFY: InputRouter::mouseMove(at); break;
            default: break;
        }
    });
}

// As in a window: a notch is 120, smooth deltas add up to whole notches.
void MenuSurface::wheel(int direction, double dy) {
    if (!hasPointer_) return;
    constexpr int kNotch = 120;
    int delta = 0;
    if (direction == GDK_SCROLL_UP || direction == GDK_SCROLL_DOWN) {
        // A discrete step counts as a full notch, so any smooth remainder is dropped.
        wheelRest_ = 0;
        delta = direction == GDK_SCROLL_UP ? kNotch : -kNotch;
    } else {
        // GTK reports scrolling down as positive and the model takes up as positive, hence the
        // minus. A change of direction clears the remainder, so the new turn does not first have
        // to undo the old one.
        const double turn = -dy * kNotch;
        if (turn * wheelRest_ < 0) wheelRest_ = 0;
        wheelRest_ += turn;
        // Three smooth deltas of -0.4 add up to 48, 96 and 144; the third sends 120 and leaves 24.
        // The cast truncates towards zero, so both directions behave alike.
        delta = static_cast<int>(wheelRest_ / kNotch) * kNotch;
        wheelRest_ -= delta;
    }
    if (delta == 0) return;
    GtkDisplay::underModel([weak = part_, at = lastPointer_, delta] {
        auto m = weak.lock();
        if (!m || !m->alive() || FocusManager::blockedByModal(*m)) return;
        InputRouter::wheel(desktopPoint(*m, at), delta);
    });
}

int MenuSurface::onKey(void*, unsigned keyval, unsigned, unsigned state, void* self) {
    auto* me = static_cast<MenuSurface*>(self);
    // Modifiers are tested first because keyCode() has no code for them alone. Returning FALSE
    // lets GTK go on handling the key.
    if (auto held = keymap::modifierKey(keyval)) {
        GtkDisplay::underModel([k = *held] { InputRouter::setKeyDown(k, true); });
        return FALSE;
    }
    const auto code = keymap::keyCode(keyval, state);
    if (!code) return FALSE;
    GtkDisplay::underModel([weak = me->part_, code = *code] {
        auto m = weak.lock();
        if (!m || !m->alive()) return;
        InputRouter::key(code);
    });
    // The key counts as handled as soon as it is queued; whether the model uses it is not known
    // yet.
    return TRUE;
}

// The null test matters: a popover that is not realized has a null surface too and would otherwise
// match a null argument.
MenuSurface* MenuSurface::on(const void* surface) {
    for (MenuSurface* m : openSurfaces())
        if (surface && gtk_native_get_surface(GTK_NATIVE(m->popover_)) == surface) return m;
    return nullptr;
}

int MenuSurface::onEvent(void*, void* event, void* self) {
    auto* me = static_cast<MenuSurface*>(self);
    auto* e = static_cast<GdkEvent*>(event);
    // An event can reach this controller though it belongs to another surface; it is passed on so
    // that its coordinates are not read against this menu.
    if (gdk_event_get_surface(e) != gtk_native_get_surface(GTK_NATIVE(me->popover_)))
        return ScreenWindow::toItsSurface(e);
    return me->input(e);
}

// Returns true when the event was taken; false lets GTK pass it on. Sideways scroll steps and
// buttons other than primary and secondary are left alone.
bool MenuSurface::input(void* event) {
    auto* e = static_cast<GdkEvent*>(event);
    const GdkEventType type = gdk_event_get_event_type(e);
    if (type == GDK_SCROLL) {
        const GdkScrollDirection direction = gdk_scroll_event_get_direction(e);
        double dx = 0, dy = 0;
        if (direction == GDK_SCROLL_SMOOTH) gdk_scroll_event_get_deltas(e, &dx, &dy);
        else if (direction != GDK_SCROLL_UP && direction != GDK_SCROLL_DOWN) return false;
        wheel(direction, dy);
        return true;
    }
    if (type != GDK_BUTTON_PRESS && type != GDK_BUTTON_RELEASE && type != GDK_MOTION_NOTIFY) return false;
    unsigned button = 0;
    if (type != GDK_MOTION_NOTIFY) {
        button = gdk_button_event_get_button(e);
        if (button != GDK_BUTTON_PRIMARY && button != GDK_BUTTON_SECONDARY) return false;
    }
    double sx = 0, sy = 0, nx = 0, ny = 0;
    if (!gdk_event_get_position(e, &sx, &sy)) return false;
    GtkNative* native = GTK_NATIVE(popover_);
    // Event positions count from the surface's corner, which need not be the popover widget's
    // corner. The transform is subtracted first, then the point is moved into the drawing area,
    // whose coordinates pointer() expects.
    gtk_native_get_surface_transform(native, &nx, &ny);
    double x = 0, y = 0;
    if (!gtk_widget_translate_coordinates(GTK_WIDGET(native), area_, sx - nx, sy - ny, &x, &y)) return false;
    pointer(type, button, x, y);
    return true;
}

}  // namespace kad
