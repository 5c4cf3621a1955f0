// The demo's pictures, drawn with Cairo on a transparent square of 14 pixels
// at 100 % (scaled with the step), in the dark blue of the sort marks.
#include "tools/demo/Ikony.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <string>
#include <system_error>

#include "platform/gui/DefaultIcons.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/WinPath.h"

namespace kad {

namespace {

namespace fs = std::filesystem;

constexpr int kSteps[] = {75, 100, 125, 150, 200, 250, 300, 400};

// The marks of the record lists' check column (XbpBitmapYes, XbpBitmapNo),
// page strip buttons, sort marks, the search window and the help button. The
// marks are the demo's own and take numbers no button of the library uses.
constexpr int kYes = 191, kNo = 192;
constexpr int kNext = 29, kPrevious = 30, kLast = 31, kFirst = 32;
constexpr int kSorted = 41, kSortable = 42;
constexpr int kSearch = 5, kHelp = 49;

void triangle(cairo_t* c, double x0, double y0, double x1, double y1, double x2, double y2) {
    cairo_move_to(c, x0, y0);
    cairo_line_to(c, x1, y1);
    cairo_line_to(c, x2, y2);
    cairo_close_path(c);
    cairo_fill(c);
}

// Draws picture `id` on a square of side 1 (Cairo's y grows downwards).
void draw(cairo_t* c, int id) {
    switch (id) {
        case kYes:
            cairo_set_line_width(c, 0.16);
            cairo_move_to(c, 0.15, 0.55);
            cairo_line_to(c, 0.4, 0.8);
            cairo_line_to(c, 0.85, 0.2);
            cairo_stroke(c);
            break;
        case kNo:
            cairo_set_line_width(c, 0.08);
            cairo_rectangle(c, 0.2, 0.2, 0.6, 0.6);
            cairo_stroke(c);
            break;
        case kNext: triangle(c, 0.3, 0.15, 0.3, 0.85, 0.75, 0.5); break;
        case kPrevious: triangle(c, 0.7, 0.15, 0.7, 0.85, 0.25, 0.5); break;
        case kLast:
            triangle(c, 0.2, 0.15, 0.2, 0.85, 0.65, 0.5);
            cairo_rectangle(c, 0.68, 0.15, 0.12, 0.7);
            cairo_fill(c);
            break;
        case kFirst:
            triangle(c, 0.8, 0.15, 0.8, 0.85, 0.35, 0.5);
            cairo_rectangle(c, 0.2, 0.15, 0.12, 0.7);
            cairo_fill(c);
            break;
        case kSorted: triangle(c, 0.1, 0.8, 0.9, 0.8, 0.5, 0.2); break;
        case kSortable: triangle(c, 0.1, 0.2, 0.9, 0.2, 0.5, 0.8); break;
        case kSearch:
            cairo_set_line_width(c, 0.12);
            cairo_arc(c, 0.42, 0.42, 0.26, 0, 6.2832);
            cairo_stroke(c);
            cairo_set_line_width(c, 0.16);
            cairo_move_to(c, 0.62, 0.62);
            cairo_line_to(c, 0.9, 0.9);
            cairo_stroke(c);
            break;
        case kHelp:
            cairo_set_line_width(c, 0.1);
            cairo_arc(c, 0.5, 0.5, 0.42, 0, 6.2832);
            cairo_stroke(c);
            cairo_set_line_width(c, 0.13);
            cairo_arc(c, 0.5, 0.38, 0.15, 3.6, 7.0);
            cairo_line_to(c, 0.5, 0.62);
            cairo_stroke(c);
            cairo_rectangle(c, 0.43, 0.7, 0.14, 0.12);
            cairo_fill(c);
            break;
        default: break;
    }
}

// The ribbon's pictures: ids from 201 on (above the library's own numbers), a ring of a colour each around a
// white dot, on a square of 16 pixels at 100 % (the ribbon takes
// its pictures from twice the display scale: 32 pixels on the screen).
constexpr int kRibbonFirst = 201;
constexpr uint32_t kRibbonColours[] = {0x2E7D32, 0x1565C0, 0xC62828, 0x6A1B9A, 0xEF6C00, 0x00838F, 0x5D4037, 0x455A64};
constexpr int kRibbonCount = static_cast<int>(sizeof kRibbonColours / sizeof kRibbonColours[0]);

void drawRibbon(cairo_t* c, int n) {
    const uint32_t rgb = kRibbonColours[n % kRibbonCount];
    cairo_set_source_rgb(c, (rgb >> 16) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_arc(c, 0.5, 0.5, 0.42, 0, 6.2832);
    cairo_fill(c);
    cairo_set_source_rgb(c, 1, 1, 1);
    cairo_arc(c, 0.5, 0.5, 0.16, 0, 6.2832);
    cairo_fill(c);
}

void writePicture(const fs::path& file, int side, int id) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* c = cairo_create(s);
    cairo_scale(c, side, side);
    cairo_set_source_rgb(c, 0x20 / 255.0, 0x30 / 255.0, 0x60 / 255.0);
    if (id >= kRibbonFirst)
        drawRibbon(c, id - kRibbonFirst);
    else
        draw(c, id);
    cairo_destroy(c);
    const cairo_status_t written = cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
    if (written != CAIRO_STATUS_SUCCESS) raiseError(EG_WRITE, "cannot write the picture " + file.string());
}

// A picture of the library's default set, as a PNG file.
void writeDefault(const fs::path& file, int side, int id) {
    const auto img = DefaultIcons::picture(id, side);
    if (!img) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const uint32_t p = img->argb[static_cast<std::size_t>(side - 1 - y) * side + x];  // rows bottom-up
            const uint32_t a = p >> 24;
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            reinterpret_cast<uint32_t*>(data + y * stride)[x] =
                (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
        }
    cairo_surface_mark_dirty(s);
    const cairo_status_t written = cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
    if (written != CAIRO_STATUS_SUCCESS) raiseError(EG_WRITE, "cannot write the picture " + file.string());
}

}  // namespace

void Ikony::zapisz(const fs::path& programFolder) {
    for (int step : kSteps) {
        char name[16];
        std::snprintf(name, sizeof name, "Emblara%03d", step);
        const fs::path folder = programFolder / "Biblioteki" / "Grafika" / name;
        fs::create_directories(folder);
        const std::initializer_list<int> own = {kYes, kNo, kNext, kPrevious, kLast, kFirst, kSorted, kSortable, kSearch, kHelp};
        for (int id : own) writePicture(folder / (std::to_string(id) + ".png"), 14 * step / 100, id);
        for (int n = 0; n < kRibbonCount; ++n)
            writePicture(folder / (std::to_string(kRibbonFirst + n) + ".png"), 16 * step / 100, kRibbonFirst + n);
        // Every other button and picture of the library's windows from its default set.
        for (int id : DefaultIcons::numbers())
            if (std::find(own.begin(), own.end(), id) == own.end())
                writeDefault(folder / (std::to_string(id) + ".png"), 16 * step / 100, id);
    }
}

int Ikony::wstazki(int n) { return kRibbonFirst + n % kRibbonCount; }

void Ikony::ustawZnaczniki(const fs::path& programFolder) {
    const fs::path folder = programFolder / "Biblioteki" / "Grafika" / "Emblara100";
    for (const auto& [name, id] : {std::pair{"XbpBitmapYes", kYes}, std::pair{"XbpBitmapNo", kNo}}) {
        auto bitmap = std::make_shared<XbpBitmap>();
        Args none;
        bitmap->create(none);
        if (bitmap->loadFile(Value(fromOsPath(folder / (std::to_string(id) + ".png"))))) Publics::set(name, Value(bitmap));
    }
}

}  // namespace kad
