// Pango measuring over the fixed font set.
#include "platform/render/PangoTextMetrics.h"

#include <pango/pangocairo.h>

#include <string>

#include "platform/render/FontSet.h"
#include "platform/text/CodePage.h"

namespace kad {

// Lays the text out once in a throwaway Pango layout and reads its size in whole pixels.
TextExtent PangoTextMetrics::measure(std::string_view text, const FontDesc& font, int dpi) const {
    PangoContext* ctx = FontSet::newContext();
    PangoLayout* l = pango_layout_new(ctx);
    PangoFontDescription* d = FontSet::describe(font, dpi);
    pango_layout_set_font_description(l, d);
    pango_font_description_free(d);
    const std::string utf8 = convert(text, CodePage::Cp852, CodePage::Utf8);
    pango_layout_set_text(l, utf8.data(), static_cast<int>(utf8.size()));
    PangoRectangle logical;
    // The logical box, unlike the ink box, counts spaces too.
    pango_layout_get_pixel_extents(l, nullptr, &logical);
    const int baseline = pango_layout_get_baseline(l) / PANGO_SCALE;
    g_object_unref(l);
    g_object_unref(ctx);
    // The last value is what lies below the baseline: height 19 with baseline 15 gives 4.
    return {logical.width, baseline, logical.height - baseline};
}

}  // namespace kad
