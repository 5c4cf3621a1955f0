// The renderer's palette: the colour of each style role a look names. System
// roles (faces, windows, selection, disabled text) follow the screen's system
// colours, so a test that changes those sees them; the rest are the plain,
// modern shades the default look is drawn in.
#pragma once

#include <cstdint>

#include "platform/gui/DrawOp.h"

namespace kad {

class Palette {
public:
    // 0xRRGGBB of a role; None gives black.
    static uint32_t rgbOf(StyleRole role);
    // The ink's colour: its role's, or its colour number's; false for none and
    // for the transparent colour.
    static bool resolve(const Ink& ink, uint32_t& rgb);
};

}  // namespace kad
