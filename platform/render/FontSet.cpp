// The private fontconfig configuration: the files of the DejaVu and Liberation
// families, found through the system configuration once and then used alone.
#include "platform/render/FontSet.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace kad {

namespace {

// Text drawing is pinned to a fixed list of families here, so the machine's other fonts cannot
// alter it. The first call of map() runs makeMap, which has addFamily put the listed families'
// files into a fresh configuration and gives that to a new Pango map. newContext hangs contexts on
// that map, while describe turns a requested font into a description whose family faceFor has
// picked from the list.
const char* const kFamilies[] = {"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif",
                                 "Liberation Sans", "Liberation Serif", "Liberation Mono"};

// Adds every file of `family` that the system configuration knows to `into`.
void addFamily(FcConfig* system, FcConfig* into, const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    // The argument list is variadic, so its end marker has to be a real pointer, hence the cast.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, static_cast<char*>(nullptr));
    if (FcFontSet* set = FcFontList(system, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
                FcConfigAppFontAddFile(into, file);
        }
        // The file strings belong to the set's patterns, so the set goes only after the loop has
        // used them.
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
}

PangoFontMap* makeMap() {
    FcConfig* system = FcInitLoadConfigAndFonts();
    FcConfig* own = FcConfigCreate();
    // When the system configuration cannot be loaded, the map still gets its own configuration,
    // with no files added.
    if (system) {
        for (const char* f : kFamilies) addFamily(system, own, f);
        FcConfigDestroy(system);
    }
    FcConfigBuildFonts(own);
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (map && PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), own);
    // The map holds its own reference to the configuration, so this drops only the local one.
    FcConfigDestroy(own);
    return map;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // Taking unsigned char matters: std::tolower is undefined for the negative values a plain char
    // can give.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

PangoFontMap* FontSet::map() {
    static std::once_flag once;
    static PangoFontMap* m = nullptr;
    // Threads that arrive together wait here until one of them has built the map, then share it.
    std::call_once(once, [] { m = makeMap(); });
    return m;
}

PangoContext* FontSet::newContext() {
    PangoContext* ctx = pango_font_map_create_context(map());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // With metrics hinting off, advances are not rounded to whole pixels.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(ctx, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(ctx, 72);  // sizes are given in pixels
    return ctx;
}

std::string FontSet::faceFor(std::string_view family) {
    const std::string f = lower(family);
    if (f.find("courier") != std::string::npos || f.find("mono") != std::string::npos ||
        f.find("consol") != std::string::npos)
        return "Liberation Mono";
    // "serif" must start the name: in "MS Sans Serif" it stands at position 8, so that name goes
    // on to the sans serif test below.
    if (f.find("times") != std::string::npos || f.find("serif") == 0 || f.find("georgia") != std::string::npos)
        return "Liberation Serif";
    if (f == "arial" || f.find("helvetica") != std::string::npos || f.find("sans serif") != std::string::npos ||
        f.find("tahoma") != std::string::npos || f.find("segoe") != std::string::npos ||
        f.find("verdana") != std::string::npos || f.find("calibri") != std::string::npos)
        return "Liberation Sans";
    for (const char* own : kFamilies)
        if (f == lower(own)) return own;
    return "DejaVu Sans";
}

PangoFontDescription* FontSet::describe(const FontDesc& font, int dpi) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, faceFor(font.family).c_str());
    pango_font_description_set_weight(d, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Pango counts 1024 units to a pixel, so a height of 16 is stored as 16384. An absolute size
    // ignores the context's resolution; the dpi acts through heightAt alone.
    pango_font_description_set_absolute_size(d, font.heightAt(dpi) * PANGO_SCALE);
    return d;
}

}  // namespace kad
