/*
 * Paints a part into an off-screen surface and copies that to a drawing area. Each draw() first
 * tries paint(), then shows whatever surface exists, fresh or old. redraw() only queues a draw;
 * drawPending_ stays set until a draw gets the model lock.
 */
#include "platform/display/PartCache.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpWindow.h"
#include "platform/render/CairoGra.h"
#include "platform/render/Renderer.h"

namespace kad {

PartCache::~PartCache() {
    // The timer holds a bare pointer to this object, so it must not outlive it.
    if (redrawRetry_) g_source_remove(redrawRetry_);
    if (cache_) cairo_surface_destroy(cache_);
}

void PartCache::redraw() {
    drawPending_ = true;
    gtk_widget_queue_draw(area_);
}

bool PartCache::drawPending() const { return drawPending_ && gtk_widget_get_mapped(area_); }

// False means only that the lock was busy; a part that is gone or hidden returns true and keeps
// the old picture, so no retry follows.
bool PartCache::paint(const std::weak_ptr<XbpWindow>& weak, bool visibleOnly) {
    if (!guiMutex().try_lock()) return false;
    ++guiLockDepth();
    auto part = weak.lock();
    if (part && part->alive() && (!visibleOnly || part->isVisible())) {
        const Size s = part->size();
        if (!cache_ || cairo_image_surface_get_width(cache_) != s.w || cairo_image_surface_get_height(cache_) != s.h) {
            if (cache_) cairo_surface_destroy(cache_);
            cache_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, s.w), std::max(1, s.h));
        }
        cairo_t* cr = cairo_create(cache_);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        {
            CairoGra gra(cr, s.h, Screen::dpi());
            Renderer(gra, Renderer::AsRecorded).paint(*part, 0, 0);
        }
        cairo_destroy(cr);
        cairo_surface_flush(cache_);
    }
    --guiLockDepth();
    guiMutex().unlock();
    return true;
}

void PartCache::draw(cairo_t* cr, const std::weak_ptr<XbpWindow>& part, bool visibleOnly,
                     std::optional<Point> corner) {
    drawPending_ = false;
    if (!paint(part, visibleOnly)) {
        drawPending_ = true;
        // One timer at a time; its callback zeroes the id because returning G_SOURCE_REMOVE ends
        // the source.
        if (!redrawRetry_) {
            redrawRetry_ = g_timeout_add(
                10,
                [](gpointer self) -> gboolean {
                    auto* me = static_cast<PartCache*>(self);
                    me->redrawRetry_ = 0;
                    gtk_widget_queue_draw(me->area_);
                    return G_SOURCE_REMOVE;
                },
                this);
        }
    }
    if (!cache_) return;
    const double scale = gtk_widget_get_scale_factor(area_);
    cairo_save(cr);
    // The picture is in device pixels: at scale factor 2 this halves the units, so pixels map one
    // to one.
    cairo_scale(cr, 1 / scale, 1 / scale);
    // The cache's y runs down from the part's top.
    const int height = cairo_image_surface_get_height(cache_);
    const Point at = corner.value_or(Point{0, height});
    // With height 300 and corner {4, 270}, the picture shifts by -4 and -30, hiding 4 columns and
    // 30 top rows.
    cairo_set_source_surface(cr, cache_, -at.x, -(height - at.y));
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace kad
