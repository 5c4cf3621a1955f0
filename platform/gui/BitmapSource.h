// What a recorded bitmap operation gives whoever paints it: whether the bitmap
// still exists, its size, its ARGB pixels (rows bottom-up) and the colour that
// stands for transparent. The renderer reads bitmaps only through this.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/DrawOp.h"
#include "platform/gui/Geometry.h"

namespace kad {

class BitmapSource {
public:
    virtual ~BitmapSource() = default;
    virtual bool alive() const = 0;
    virtual Size pixelSize() const = 0;
    virtual std::vector<uint32_t> pixels() const = 0;
    // 0xRRGGBB of the transparent key.
    virtual uint32_t transparentRgb() const = 0;
    // What was drawn on the bitmap through a presentation space bound to it,
    // painted over its pixels (bitmap coordinates, origin bottom left).
    virtual std::vector<DrawOp> drawnOn() const { return {}; }
};

}  // namespace kad
