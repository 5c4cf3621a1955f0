// The fixed text metric model: advance = ceil(height / 2) per byte, a quarter of
// the height below the baseline. A line end (CR LF, CR or LF) starts a new
// line, as the painter breaks it: the text is as wide as its longest line and
// one font height higher for each line after the first (below the first
// line's baseline).
#include "platform/gui/TextMetrics.h"

#include <algorithm>

namespace kad {

TextExtent FixedTextMetrics::measure(std::string_view text, const FontDesc& font, int dpi) const {
    const int h = font.heightAt(dpi);
    std::size_t longest = 0, line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            longest = std::max(longest, ++line);
            continue;
        }
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        line = 0;
        ++lines;
    }
    TextExtent e;
    e.width = static_cast<int>(longest) * advance(h);
    // The baseline is the first line's, as a real font's layout gives it.
    e.ascent = h - h / 4;
    e.descent = h / 4 + (lines - 1) * h;
    return e;
}

}  // namespace kad
