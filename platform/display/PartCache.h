// The picture of one part that a drawing area on the real screen shows: the
// renderer paints the part into an image surface under the model lock, and
// the area's draw handler copies it. When the model is busy the handler shows
// the last picture and asks for another draw shortly, so the display thread
// never waits for the model. Lives on the display thread only.
#pragma once

#include <memory>
#include <optional>

#include "platform/gui/Geometry.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace kad {

class XbpWindow;

class PartCache {
public:
    PartCache() = default;
    ~PartCache();
    PartCache(const PartCache&) = delete;
    PartCache& operator=(const PartCache&) = delete;

    // The drawing area that shows the picture; set once, before the first draw.
    void attach(GtkWidget* area) { area_ = area; }
    void redraw();
    // A draw asked for and not yet made while the area is on the screen.
    bool drawPending() const;
    // Paints the part afresh when the model lock is free (only while the part
    // is visible, when `visibleOnly`), then shows the picture with `corner` at
    // the area's top-left: a point of the part in device pixels, its y up from
    // the part's bottom as the model counts; none is the part's own corner.
    void draw(cairo_t* cr, const std::weak_ptr<XbpWindow>& part, bool visibleOnly, std::optional<Point> corner);

private:
    bool paint(const std::weak_ptr<XbpWindow>& part, bool visibleOnly);

    GtkWidget* area_ = nullptr;
    cairo_surface_t* cache_ = nullptr;
    unsigned redrawRetry_ = 0;  // the GLib source that redraws once the model is free
    bool drawPending_ = false;
};

}  // namespace kad
