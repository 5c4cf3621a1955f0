// Text measured with the renderer's fixed font set, for when sizes should
// follow the real faces (autoSize, cell widths) instead of the fixed model
// that tests pin numbers with. Install it with Screen::setTextMetrics.
#pragma once

#include "platform/gui/TextMetrics.h"

namespace kad {

class PangoTextMetrics final : public TextMetrics {
public:
    TextExtent measure(std::string_view text, const FontDesc& font, int dpi) const override;
};

}  // namespace kad
