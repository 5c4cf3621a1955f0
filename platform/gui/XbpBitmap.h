// A bitmap: ARGB pixels, its size, the transparent colour (palette 4, the
// magenta key), and a presentation space it may be bound to. Bitmaps come
// empty (make), from the resource store (load) or from BMP, GIF, JPEG and PNG
// files or logo files holding one of these (loadFile). Identity matters to the
// system: one object per new, never shared copies.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gui/BitmapSource.h"
#include "platform/gui/Geometry.h"
#include "platform/runtime/Object.h"

namespace kad {

class XbpPresSpace;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // rows bottom-up, as the drawing origin is bottom-left
};

class XbpBitmap : public virtual Object, public BitmapSource {
    KAD_CLASS(XbpBitmap)
public:
    XbpBitmap() = default;

    Value create(Args& a);
    void destroy();
    int status() const;
    bool alive() const override { return status_ == 1; }

    bool make(const Value& width, const Value& height);
    Value presSpace(const Value& ps);
    // load(cLibrary|NIL, nId); a single number loads the program's own resource.
    bool load(Args& a);
    bool loadFile(const Value& file);
    // draw(oPS, aTarget[, aSource, nRop, nCompress]): aTarget is a point or a rectangle.
    bool draw(Args& a);

    // The layer's own drawing of the bitmap (captions, drawing areas).
    void drawInto(XbpPresSpace& ps, const Rect& target, bool stretch);
    Size pixelSize() const override;
    // The screen pixels the bitmap covers where a part shows it at its own
    // size: a loaded picture is drawn for 96 dpi and grows with the screen,
    // as the text beside it does; one made for the scale stays as it is.
    Size shownSize() const;
    std::vector<uint32_t> pixels() const override;
    uint32_t transparentRgb() const override;
    std::vector<DrawOp> drawnOn() const override;
    void setImage(Image img);

    int xSize = 0;
    int ySize = 0;
    int64_t transparentClr = 4;
    // Drawn in screen pixels: made by the program, or loaded from the icon
    // library of the display's scale.
    bool forTheScale = false;

private:
    Image image_;
    int status_ = 0;
    std::shared_ptr<XbpPresSpace> ps_;
};

std::shared_ptr<XbpBitmap> bitmapOf(const Value& v);

}  // namespace kad
