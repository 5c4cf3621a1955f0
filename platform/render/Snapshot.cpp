// Snapshots: one Cairo surface per call, painted under the model lock.
#include "platform/render/Snapshot.h"

#include <cairo.h>

#include <mutex>

#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpWindow.h"
#include "platform/render/CairoGra.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad::render {

namespace {
// Pango's font map is shared; one snapshot at a time keeps it simple.
std::mutex renderLock;
constexpr int kMaxSide = 16384;
}  // namespace

void snapshot(const ObjectRef& part, const std::filesystem::path& png) {
    auto w = std::dynamic_pointer_cast<XbpWindow>(part);
    if (!w || !w->alive()) raiseError(EG_ARG, "Obraz wymaga utworzonej części okna"_cp, "render::snapshot");
    std::lock_guard one(renderLock);
    GuiGuard g;
    const Size s = w->size();
    if (s.w <= 0 || s.h <= 0 || s.w > kMaxSide || s.h > kMaxSide)
        raiseError(EG_ARG, "Część okna nie ma rozmiaru do narysowania"_cp, "render::snapshot");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.w, s.h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    {
        CairoGra gra(cr, s.h, Screen::dpi());
        Renderer(gra).paint(*w, 0, 0);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, png.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        raiseError(EG_WRITE, "Nie można zapisać obrazu "_cp + png.string(), "render::snapshot");
}

}  // namespace kad::render
