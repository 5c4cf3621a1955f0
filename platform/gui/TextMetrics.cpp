// The fixed text metric model: advance = ceil(height / 2) per byte, a quarter of
// the height below the baseline.
#include "platform/gui/TextMetrics.h"

namespace kad {

TextExtent FixedTextMetrics::measure(std::string_view text, const FontDesc& font, int dpi) const {
    const int h = font.heightAt(dpi);
    TextExtent e;
    e.width = static_cast<int>(text.size()) * advance(h);
    e.descent = h / 4;
    e.ascent = h - e.descent;
    return e;
}

}  // namespace kad
