// The fixed font set the renderer and the real-font metrics draw with: DejaVu
// and Liberation faces only, through a fontconfig configuration of their own,
// so a picture does not change with whatever else a machine has installed.
// Windows family names map to the metric-compatible Liberation faces; any other
// family falls back to DejaVu Sans.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/FontDesc.h"

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoContext PangoContext;

namespace kad {

class FontSet {
public:
    // The shared font map (made on first use, never freed).
    static PangoFontMap* map();
    // A context over the map with fixed, hinting-free font options.
    static PangoContext* newContext();
    // The face that stands for a family of the system.
    static std::string faceFor(std::string_view family);
    // A description for a font at a dpi; the caller frees it.
    static PangoFontDescription* describe(const FontDesc& font, int dpi);
};

}  // namespace kad
