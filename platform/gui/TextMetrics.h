// How wide and high a text is under a font. The screen model holds one provider;
// the default is a fixed model (every byte advances half the font height,
// rounded up), so tests can pin numbers; a real-font provider can replace it.
#pragma once

#include <string_view>

#include "platform/gui/FontDesc.h"

namespace kad {

struct TextExtent {
    int width = 0;
    int ascent = 0;   // above the baseline
    int descent = 0;  // below it
    int height() const { return ascent + descent; }
};

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual TextExtent measure(std::string_view text, const FontDesc& font, int dpi) const = 0;
};

class FixedTextMetrics final : public TextMetrics {
public:
    TextExtent measure(std::string_view text, const FontDesc& font, int dpi) const override;
    static int advance(int fontHeight) { return (fontHeight + 1) / 2; }
};

}  // namespace kad
