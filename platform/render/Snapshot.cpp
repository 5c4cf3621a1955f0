// Snapshots: one Cairo surface per call, painted under the model lock.
#include "platform/render/Snapshot.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gui/GuiLock.h"
#include "platform/gui/MenuTracker.h"
#include "platform/gui/MenuWindow.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpWindow.h"
#include "platform/os/Files.h"
#include "platform/render/CairoGra.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad::render {

namespace {
// Pango's font map is shared; one snapshot at a time keeps it simple.
std::mutex renderLock;
constexpr int kMaxSide = 16384;

// Written beside the picture and renamed over it: whoever reads the picture
// meanwhile (a viewer, another process writing the same name) finds the old
// file or the new one, never one half-written.
bool writePng(cairo_surface_t* surface, const std::filesystem::path& png) {
    std::string bytes;
    const cairo_write_func_t sink = [](void* to, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(to)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface, sink, &bytes) != CAIRO_STATUS_SUCCESS) return false;
    return atomicWriteOs(png.native(), bytes);
}
}  // namespace

void snapshot(const ObjectRef& part, const std::filesystem::path& png) {
    auto w = std::dynamic_pointer_cast<XbpWindow>(part);
    if (!w || !w->alive()) raiseError(EG_ARG, "Obraz wymaga utworzonej części okna"_cp, "render::snapshot");
    std::lock_guard one(renderLock);
    GuiGuard g;
    if (w->size().w <= 0 || w->size().h <= 0)
        raiseError(EG_ARG, "Część okna nie ma rozmiaru do narysowania"_cp, "render::snapshot");
    std::vector<std::shared_ptr<MenuWindow>> menus;
    Rect all = w->screenRect();
    for (auto& m : MenuTracker::openMenus())
        if (m->alive() && m->over() == w->topLevel() && w->topLevel() == w) {
            menus.push_back(m);
            const Rect r = m->screenRect();
            all = {std::min(all.left, r.left), std::min(all.bottom, r.bottom), std::max(all.right, r.right),
                   std::max(all.top, r.top)};
        }
    const Size s{all.right - all.left, all.top - all.bottom};
    if (s.w > kMaxSide || s.h > kMaxSide)
        raiseError(EG_ARG, "Część okna nie ma rozmiaru do narysowania"_cp, "render::snapshot");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.w, s.h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    {
        CairoGra gra(cr, s.h, Screen::dpi());
        const Point o = w->screenOrigin();
        Renderer(gra).paint(*w, o.x - all.left, o.y - all.bottom);
        for (auto& m : menus) {
            const Point mo = m->screenOrigin();
            Renderer(gra).paint(*m, mo.x - all.left, mo.y - all.bottom);
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const bool written = writePng(surface, png);
    cairo_surface_destroy(surface);
    if (!written)
        raiseError(EG_WRITE, "Nie można zapisać obrazu "_cp + png.string(), "render::snapshot");
}

}  // namespace kad::render
