// A top-level part's GTK window: state applied from the model, drawing from
// the records, input handed back to the model on the display thread's model
// work queue, so it reaches the part's thread as the test driver's input does.
#include "platform/display/ScreenWindow.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/display/GtkDisplay.h"
#include "platform/display/KeyMap.h"
#include "platform/display/MenuSurface.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/DragData.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/MenuWindow.h"
#include "platform/gui/XbpDialog.h"
#include "platform/runtime/Array.h"
#include "platform/text/CodePage.h"
#include "platform/text/WinPath.h"

// Last: Xlib's macros (None, Status ...) would clash with the names above.
#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

namespace kad {

namespace {

Size clampSize(Size s, Size lo, Size hi) {
    if (lo.w > 0) s.w = std::max(s.w, lo.w);
    if (lo.h > 0) s.h = std::max(s.h, lo.h);
    if (hi.w > 0) s.w = std::min(s.w, hi.w);
    if (hi.h > 0) s.h = std::min(s.h, hi.h);
    return s;
}

Size limitOf(const Value& v, const FrameInsets& in) {
    const Size s = sizeOf(v);
    if (s.w <= 0 || s.h <= 0) return {};
    return {std::max(1, s.w - in.left - in.right), std::max(1, s.h - in.top - in.bottom)};
}

// Input for a window whose part a modal dialog holds off goes nowhere; the
// dialog holding it comes forward instead.
bool takesInput(XbpWindow& top) { return top.alive() && !FocusManager::blockedByModal(top); }

// The user working in a window makes it the model's active window.
void bringForward(const std::shared_ptr<XbpWindow>& top) {
    if (!takesInput(*top)) return;
    if (FocusManager::activeWindow() != top) FocusManager::activate(top);
}

// The desktop's cursor for the system pointers the parts name (type 2); any
// other pointer shows the default arrow.
const char* cursorName(const Value& pointer) {
    if (!pointer.isArray() || pointer.asArray()->get(3).toNumber(0) != 2) return "default";
    switch (static_cast<int>(pointer.asArray()->get(2).toNumber(0))) {
        case 2: return "text";
        case 3: return "wait";
        case 4:
        case 5: return "move";
        case 6: return "nwse-resize";
        case 7: return "nesw-resize";
        case 8: return "ew-resize";
        case 9: return "ns-resize";
        default: return "default";
    }
}

// As on the system's desktop, the outermost part with a pointer of its own decides.
const char* cursorAt(Point desktop) {
    Value pointer;
    for (auto w = InputRouter::hitTest(desktop); w && !dynamic_cast<Desktop*>(w.get());
         w = std::dynamic_pointer_cast<XbpWindow>(w->parentPart()))
        if (!w->pointer().isNil()) pointer = w->pointer();
    return cursorName(pointer);
}

void keyToModel(const std::weak_ptr<XbpWindow>& weak, int64_t code) {
    GtkDisplay::underModel([weak, code] {
        auto top = weak.lock();
        if (!top) return;
        top = ScreenWindow::inputHolder(top);
        if (!takesInput(*top)) return;
        bringForward(top);
        InputRouter::key(code);
    });
}

// The windows on the screen now, for finding the one an event arrived on.
std::vector<ScreenWindow*>& liveWindows() {
    static auto* all = new std::vector<ScreenWindow*>;  // never freed: windows still close after exit
    return *all;
}

bool framed(const XbpWindow& w) {
    auto* d = dynamic_cast<const XbpDialog*>(&w);
    return d && d->titleBar;
}

}  // namespace

ScreenWindow::ScreenWindow(std::weak_ptr<XbpWindow> part) : part_(std::move(part)) {
    window_ = GTK_WINDOW(gtk_window_new());
    g_object_ref_sink(window_);
    area_ = gtk_drawing_area_new();
    cache_.attach(area_);
    gtk_widget_set_focusable(area_, TRUE);
    gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(area_), reinterpret_cast<GtkDrawingAreaDrawFunc>(onDraw), this,
                                   nullptr);
    gtk_window_set_child(window_, area_);
    g_signal_connect(area_, "resize", G_CALLBACK(onResize), this);
    g_signal_connect(window_, "close-request", G_CALLBACK(onClose), this);
    g_signal_connect(window_, "notify::is-active", G_CALLBACK(onActive), this);
    connectInput();
    liveWindows().push_back(this);
}

ScreenWindow::~ScreenWindow() {
    std::erase(liveWindows(), this);
    g_signal_handlers_disconnect_by_data(window_, this);
    g_signal_handlers_disconnect_by_data(area_, this);
    if (im_) {
        g_signal_handlers_disconnect_by_data(im_, this);
        gtk_im_context_set_client_widget(GTK_IM_CONTEXT(im_), nullptr);
        g_object_unref(im_);
    }
    gtk_window_destroy(window_);
    g_object_unref(window_);
}

void ScreenWindow::connectInput() {
    GtkEventController* keys = gtk_event_controller_key_new();
    im_ = gtk_im_multicontext_new();
    gtk_event_controller_key_set_im_context(GTK_EVENT_CONTROLLER_KEY(keys), GTK_IM_CONTEXT(im_));
    gtk_im_context_set_client_widget(GTK_IM_CONTEXT(im_), area_);
    g_signal_connect(im_, "commit", G_CALLBACK(onCommit), this);
    g_signal_connect(keys, "key-pressed", G_CALLBACK(onKey), this);
    g_signal_connect(keys, "key-released", G_CALLBACK(onKeyUp), this);
    gtk_widget_add_controller(GTK_WIDGET(window_), keys);

    GtkEventController* pointer = gtk_event_controller_legacy_new();
    g_signal_connect(pointer, "event", G_CALLBACK(onEvent), this);
    gtk_widget_add_controller(area_, pointer);

    GtkDropTarget* drop = gtk_drop_target_new(GDK_TYPE_FILE_LIST, GDK_ACTION_COPY);
    g_signal_connect(drop, "drop", G_CALLBACK(onDrop), this);
    gtk_widget_add_controller(area_, GTK_EVENT_CONTROLLER(drop));
}

std::shared_ptr<XbpWindow> ScreenWindow::anchorOf(XbpWindow& top) {
    std::shared_ptr<XbpWindow> at = top.selfAs<XbpWindow>();
    // A pop-up opened from another pop-up hangs on the window the first one hangs on.
    for (int depth = 0; at && depth < 8; ++depth) {
        if (!at->alive() || dynamic_cast<MenuWindow*>(at.get())) return nullptr;
        auto parent = at->parentPart();
        if (!parent || !dynamic_cast<Desktop*>(parent.get())) return nullptr;
        if (framed(*at)) return at.get() == &top ? nullptr : at;
        std::shared_ptr<XbpWindow> next;
        if (auto owner = std::dynamic_pointer_cast<XbpWindow>(at->ownerPart());
            owner && !dynamic_cast<Desktop*>(owner.get()))
            next = owner->topLevel();
        if (!next || next == at) {
            const Point o = at->screenOrigin();
            const Point corner{o.x, o.y + at->size().h - 1};
            for (auto& child : Desktop::instance()->children()) {
                auto w = std::dynamic_pointer_cast<XbpWindow>(child);
                if (!w || w == at || !framed(*w) || !w->alive() || !w->isVisible() || !w->screenRect().contains(corner))
                    continue;
                if (!next || w->zOrder() > next->zOrder()) next = w;
            }
        }
        if (!next || next == at) return nullptr;
        at = next;
    }
    return nullptr;
}

std::shared_ptr<XbpWindow> ScreenWindow::inputHolder(const std::shared_ptr<XbpWindow>& top) {
    auto active = FocusManager::activeWindow();
    if (active && active != top && anchorOf(*active) == top) return active;
    return top;
}

WindowState ScreenWindow::read(XbpWindow& top) {
    WindowState s;
    auto parent = top.parentPart();
    s.exists = top.alive() && parent && dynamic_cast<Desktop*>(parent.get());
    if (!s.exists) return s;
    s.shown = top.isVisible();
    s.size = top.size();
    s.client = {0, 0, s.size.w, s.size.h};
    s.active = FocusManager::activeWindow().get() == &top;
    auto* dialog = dynamic_cast<XbpDialog*>(&top);
    if (!dialog) return s;
    s.title = convert(dialog->title, CodePage::Cp852, CodePage::Utf8);
    s.frameState = dialog->getFrameState();
    s.modal = FocusManager::isModal(*dialog);
    if (auto owner = std::dynamic_pointer_cast<XbpWindow>(dialog->ownerPart());
        owner && !dynamic_cast<Desktop*>(owner.get()) && owner.get() != &top)
        s.owner = owner->topLevel().get();
    s.framed = dialog->titleBar;
    if (!s.framed) return s;
    const FrameInsets in = XbpDialog::insetsFor(dialog->border, dialog->titleBar);
    s.client = {in.left, in.bottom, s.size.w - in.right, s.size.h - in.top};
    // The limits bound the user's resizing; the size the model gives is shown
    // whole even where it lies outside them (a dialog widened after its
    // limits were set).
    const Size shown{s.client.right - s.client.left, s.client.top - s.client.bottom};
    s.minClient = limitOf(dialog->minSize, in);
    s.maxClient = limitOf(dialog->maxSize, in);
    if (s.minClient.w > 0) s.minClient = {std::min(s.minClient.w, shown.w), std::min(s.minClient.h, shown.h)};
    if (s.maxClient.w > 0) s.maxClient = {std::max(s.maxClient.w, shown.w), std::max(s.maxClient.h, shown.h)};
    return s;
}

void ScreenWindow::apply(const WindowState& s, GtkWindow* transientFor) {
    const WindowState was = state_;
    state_ = s;
    if (!everShown_ || s.framed != was.framed) gtk_window_set_decorated(window_, s.framed);
    if (!everShown_ || s.title != was.title) gtk_window_set_title(window_, s.title.c_str());
    const int w = std::max(1, s.client.right - s.client.left);
    const int h = std::max(1, s.client.top - s.client.bottom);
    const int scale = std::max(1, gtk_widget_get_scale_factor(area_));
    // The area's content size is its minimum: the desktop will not shrink the window below it.
    gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(area_), std::max(1, s.minClient.w / scale));
    gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(area_), std::max(1, s.minClient.h / scale));
    if (!everShown_ || s.size != was.size) gtk_window_set_default_size(window_, (w + scale - 1) / scale, (h + scale - 1) / scale);
    gtk_window_set_transient_for(window_, transientFor);
    gtk_window_set_modal(window_, s.modal);
    if (!s.shown) {
        gtk_widget_set_visible(GTK_WIDGET(window_), FALSE);
        return;
    }
    if (s.frameState == 2 && was.frameState != 2) gtk_window_maximize(window_);
    if (s.frameState == 1 && was.frameState != 1) gtk_window_minimize(window_);
    if (s.frameState == 3 && was.frameState == 2) gtk_window_unmaximize(window_);
    const bool appears = !gtk_widget_get_visible(GTK_WIDGET(window_));
    if (appears || (s.active && !was.active) || (s.frameState == 3 && was.frameState == 1)) present(window_);
    everShown_ = true;
    redraw();
    // A pointer set while the mouse rests in the window shows without waiting for a move.
    if (hasPointer_)
        GtkDisplay::underModel([weak = part_, client = s.client, at = lastPointer_, area = areaRef()] {
            if (auto top = weak.lock(); top && top->alive()) showCursor(area, cursorAt(toDesktop(*top, client, at.x, at.y)));
        });
}

std::shared_ptr<GtkWidget> ScreenWindow::areaRef() const {
    return std::shared_ptr<GtkWidget>(GTK_WIDGET(g_object_ref(area_)), [](GtkWidget* w) { g_object_unref(w); });
}

void ScreenWindow::showCursor(const std::shared_ptr<GtkWidget>& area, const char* name) {
    GtkDisplay::afterModel([area, name] {
        GdkCursor* now = gtk_widget_get_cursor(area.get());
        if (now && gdk_cursor_get_name(now) && std::string(gdk_cursor_get_name(now)) == name) return;
        gtk_widget_set_cursor_from_name(area.get(), name);
    });
}

void ScreenWindow::present(GtkWindow* window) {
    uint32_t now = GDK_CURRENT_TIME;
#ifdef GDK_WINDOWING_X11
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
    if (surface && GDK_IS_X11_SURFACE(surface) && gtk_widget_get_mapped(GTK_WIDGET(window)))
        now = gdk_x11_get_server_time(surface);
#endif
    gtk_window_present_with_time(window, now);
}

std::string ScreenWindow::cursorName() const {
    GdkCursor* c = gtk_widget_get_cursor(area_);
    return c && gdk_cursor_get_name(c) ? gdk_cursor_get_name(c) : "default";
}

void ScreenWindow::redraw() { cache_.redraw(); }

bool ScreenWindow::drawPending() const { return cache_.drawPending(); }

unsigned long ScreenWindow::nativeId() const {
#ifdef GDK_WINDOWING_X11
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window_));
    if (surface && GDK_IS_X11_SURFACE(surface) && gtk_widget_get_mapped(GTK_WIDGET(window_)))
        return gdk_x11_surface_get_xid(surface);
#endif
    return 0;
}

// Drawing ------------------------------------------------------------------

void ScreenWindow::draw(cairo_t* cr) {
    // The screen shows the client area, from its top-left corner.
    cache_.draw(cr, part_, true, Point{state_.client.left, state_.client.top});
}

void ScreenWindow::onDraw(GtkWidget*, cairo_t* cr, int, int, void* self) { static_cast<ScreenWindow*>(self)->draw(cr); }

// Input ----------------------------------------------------------------------

Point ScreenWindow::toDesktop(XbpWindow& top, const Rect& client, double x, double y) {
    const Point o = top.screenOrigin();
    const int col = static_cast<int>(std::floor(x));
    const int row = static_cast<int>(std::floor(y));
    return {o.x + client.left + col, o.y + client.top - 1 - row};
}

void ScreenWindow::pointer(int type, unsigned button, double x, double y) {
    const double scale = gtk_widget_get_scale_factor(area_);
    x *= scale;
    y *= scale;
    if (type == GDK_MOTION_NOTIFY) {
        lastPointer_ = {static_cast<int>(x), static_cast<int>(y)};
        hasPointer_ = true;
    }
    GtkDisplay::underModel([weak = part_, client = state_.client, type, button, x, y, area = areaRef()] {
        auto top = weak.lock();
        if (!top || !top->alive()) return;
        const Point at = toDesktop(*top, client, x, y);
        if (type == GDK_MOTION_NOTIFY) showCursor(area, cursorAt(at));
        if (!takesInput(*top)) return;
        // Windows overlap on the model's desktop where they do not on the real
        // one: a press brings its window to the front so that it gets the point.
        if (type == GDK_BUTTON_PRESS) {
            auto hit = InputRouter::hitTest(at);
            if (!hit || hit->topLevel() != top) top->toFront();
            bringForward(top);
        }
        const auto b = button == GDK_BUTTON_SECONDARY ? InputRouter::RightButton : InputRouter::LeftButton;
        switch (type) {
            case GDK_BUTTON_PRESS: InputRouter::mouseDown(b, at); break;
            case GDK_BUTTON_RELEASE: InputRouter::mouseUp(b, at); break;
            case GDK_MOTION_NOTIFY: InputRouter::mouseMove(at); break;
            default: break;
        }
    });
}

// GTK's scroll events carry no position: a turn goes to the point the pointer
// last stood at in the window. A notch is 120 in the model, a turn away from
// the user positive, as on the system's desktop; smooth deltas (a touchpad, a
// fine wheel) add up until they make a whole notch, since the parts count
// whole notches and would drop the fractions one by one.
void ScreenWindow::wheel(int direction, double dy) {
    if (!hasPointer_) return;
    int delta = 0;
    if (direction == GDK_SCROLL_UP || direction == GDK_SCROLL_DOWN) {
        wheelRest_ = 0;
        delta = direction == GDK_SCROLL_UP ? kNotch : -kNotch;
    } else {
        const double turn = -dy * kNotch;
        if (turn * wheelRest_ < 0) wheelRest_ = 0;  // turned back: what was left of the other way goes
        wheelRest_ += turn;
        delta = static_cast<int>(wheelRest_ / kNotch) * kNotch;
        wheelRest_ -= delta;
    }
    if (delta == 0) return;
    GtkDisplay::underModel([weak = part_, client = state_.client, at = lastPointer_, delta] {
        auto top = weak.lock();
        if (!top || !takesInput(*top)) return;
        InputRouter::wheel(toDesktop(*top, client, at.x, at.y), delta);
    });
}

bool ScreenWindow::toItsSurface(void* event) {
    auto* e = static_cast<GdkEvent*>(event);
    GdkSurface* on = gdk_event_get_surface(e);
    if (MenuSurface* m = MenuSurface::on(on)) return m->input(e);
    for (ScreenWindow* w : liveWindows())
        if (on && gtk_native_get_surface(GTK_NATIVE(w->window_)) == on) return w->input(e);
    return false;
}

int ScreenWindow::onEvent(void*, void* event, void* self) {
    auto* me = static_cast<ScreenWindow*>(self);
    auto* e = static_cast<GdkEvent*>(event);
    if (gdk_event_get_surface(e) != gtk_native_get_surface(GTK_NATIVE(me->window_))) return toItsSurface(e);
    return me->input(e);
}

bool ScreenWindow::input(void* event) {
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
    if (type != GDK_BUTTON_PRESS && type != GDK_BUTTON_RELEASE && type != GDK_MOTION_NOTIFY &&
        type != GDK_ENTER_NOTIFY)
        return false;
    unsigned button = 0;
    if (type == GDK_BUTTON_PRESS || type == GDK_BUTTON_RELEASE) {
        button = gdk_button_event_get_button(e);
        if (button != GDK_BUTTON_PRIMARY && button != GDK_BUTTON_SECONDARY) return false;
        if (type == GDK_BUTTON_PRESS) gtk_widget_grab_focus(area_);
    }
    // Event positions are the surface's; the area's own come through the native's transform.
    double sx = 0, sy = 0, nx = 0, ny = 0;
    if (!gdk_event_get_position(e, &sx, &sy)) return false;
    GtkNative* native = GTK_NATIVE(window_);
    gtk_native_get_surface_transform(native, &nx, &ny);
    double x = 0, y = 0;
    if (!gtk_widget_translate_coordinates(GTK_WIDGET(native), area_, sx - nx, sy - ny, &x, &y)) return false;
    // Entering tells where the pointer stands, for a turn before any move.
    pointer(type == GDK_ENTER_NOTIFY ? GDK_MOTION_NOTIFY : type, button, x, y);
    return true;
}

int ScreenWindow::onKey(void*, unsigned keyval, unsigned, unsigned state, void* self) {
    auto* me = static_cast<ScreenWindow*>(self);
    if (auto held = keymap::modifierKey(keyval)) {
        GtkDisplay::underModel([k = *held] { InputRouter::setKeyDown(k, true); });
        return FALSE;
    }
    auto code = keymap::keyCode(keyval, state);
    if (!code) return FALSE;
    keyToModel(me->part_, *code);
    return TRUE;
}

void ScreenWindow::onKeyUp(void*, unsigned keyval, unsigned, unsigned, void*) {
    if (auto held = keymap::modifierKey(keyval))
        GtkDisplay::underModel([k = *held] { InputRouter::setKeyDown(k, false); });
}

void ScreenWindow::onCommit(void*, const char* text, void* self) {
    auto* me = static_cast<ScreenWindow*>(self);
    for (int64_t code : keymap::typedText(text)) keyToModel(me->part_, code);
}

int ScreenWindow::onClose(GtkWindow*, void* self) {
    // The close box asks; the part's own thread decides what closing means.
    GtkDisplay::underModel([weak = static_cast<ScreenWindow*>(self)->part_] {
        auto top = weak.lock();
        if (!top || !takesInput(*top)) return;
        PostAppEvent(ev::Close, Value(), Value(), objectValue(top));
    });
    return TRUE;
}

void ScreenWindow::onActive(GtkWindow* window, void*, void* self) {
    if (!gtk_window_is_active(window)) return;
    GtkDisplay::underModel([weak = static_cast<ScreenWindow*>(self)->part_] {
        auto top = weak.lock();
        if (!top || !top->alive()) return;
        // The desktop activates the window under an anchored pop-up: the pop-up stays active.
        if (inputHolder(top) != top) return;
        if (takesInput(*top)) return bringForward(top);
        // Held off by a modal dialog: the dialog holding the input comes forward.
        if (auto active = FocusManager::activeWindow(); active && active != top)
            GtkDisplay::afterModel([key = active.get()] { GtkDisplay::present(key); });
    });
}

void ScreenWindow::userResized(int w, int h) {
    const double scale = gtk_widget_get_scale_factor(area_);
    const Size client{static_cast<int>(w * scale), static_cast<int>(h * scale)};
    GtkDisplay::underModel([weak = part_, client] {
        auto top = weak.lock();
        if (!top || !top->alive()) return;
        const WindowState s = read(*top);
        const Size shown{s.client.right - s.client.left, s.client.top - s.client.bottom};
        const Size wanted = clampSize(client, s.minClient, s.maxClient);
        if (wanted == shown) return;
        top->setSize({s.size.w - shown.w + wanted.w, s.size.h - shown.h + wanted.h});
    });
}

void ScreenWindow::onResize(GtkWidget*, int w, int h, void* self) {
    auto* me = static_cast<ScreenWindow*>(self);
    if (!me->everShown_) return;
    me->userResized(w, h);
}

int ScreenWindow::onDrop(void*, const void* value, double x, double y, void* self) {
    auto* me = static_cast<ScreenWindow*>(self);
    auto* files = static_cast<GSList*>(g_value_get_boxed(static_cast<const GValue*>(value)));
    std::vector<AnsiPath> names;
    for (GSList* f = files; f; f = f->next) {
        char* path = g_file_get_path(G_FILE(f->data));
        if (path) names.push_back(ansiPathOf(path));
        g_free(path);
    }
    if (names.empty()) return FALSE;
    const double scale = gtk_widget_get_scale_factor(me->area_);
    GtkDisplay::underModel([weak = me->part_, client = me->state_.client, names, x = x * scale, y = y * scale] {
        auto top = weak.lock();
        if (!top || !takesInput(*top)) return;
        const Point at = toDesktop(*top, client, x, y);
        auto target = InputRouter::hitTest(at);
        while (target && !target->dropZone) target = std::dynamic_pointer_cast<XbpWindow>(target->parentPart());
        if (!target || dynamic_cast<Desktop*>(target.get())) return;
        auto data = std::make_shared<DragData>();
        data->setFiles(names);
        const Point o = target->screenOrigin();
        DragData::drop(target, data, {at.x - o.x, at.y - o.y});
    });
    return TRUE;
}

}  // namespace kad
