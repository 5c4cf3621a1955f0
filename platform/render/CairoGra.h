// Drawing in a part's own coordinates (origin bottom-left, y up) onto a Cairo
// surface whose y runs down: the replay of everything a part recorded, its
// class's look (inks through the palette) and what the system's code drew with
// Gra* (colours from the attributes), and the primitives the replay uses.
// Masked text is drawn as bullets, one per character, and never as its characters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/DrawOp.h"
#include "platform/gui/FontDesc.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/TextMetrics.h"

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace kad {

class BitmapSource;

class CairoGra {
public:
    CairoGra(cairo_t* cr, int surfaceHeight, int dpi);
    ~CairoGra();
    CairoGra(const CairoGra&) = delete;
    CairoGra& operator=(const CairoGra&) = delete;

    // The lower-left corner of the part being drawn, in surface pixels counted from the bottom.
    void setOrigin(Point o) { origin_ = o; }
    int dpi() const { return dpi_; }
    // Restricts drawing to r (part coordinates) until the matching pop.
    void pushClip(const Rect& r);
    void popClip();

    void fill(const Rect& r, uint32_t rgb);
    void frame(const Rect& r, uint32_t rgb, double width = 1);
    void line(Point a, Point b, uint32_t rgb, double width = 1);
    void triangle(Point a, Point b, Point c, uint32_t rgb);
    void dot(Point centre, double radius, uint32_t rgb);
    // Text with its baseline starting at `at`; text is code page 852.
    void text(Point at, const std::string& text, const FontDesc& font, uint32_t rgb);
    // Text in a box: flags 1 centre, 2 right, 4 centre vertically (else top), 16 word break;
    // `back`, when given, is filled behind the text, `pad` wider each side, as high as the box;
    // `underline` is the byte (code page 852) of the one character underlined, -1 for none.
    void textInBox(const Rect& r, const std::string& text, const FontDesc& font, uint32_t rgb, int flags,
                   const uint32_t* back = nullptr, int pad = 0, int underline = -1);
    // Round bullets, one per character of a masked text, placed as the text would be.
    void bulletsInBox(const Rect& r, std::size_t count, const FontDesc& font, uint32_t rgb, int flags);
    TextExtent measure(const std::string& text, const FontDesc& font);
    void bitmap(const BitmapSource& b, const Rect& target, const Rect& source, bool stretch, bool nearest);

    void replay(const std::vector<DrawOp>& ops, const FontDesc& partFont);

    static std::string bullets(std::size_t n);

private:
    double sx(int x) const { return origin_.x + x; }
    double sy(int y) const { return height_ - (origin_.y + y); }
    PangoLayout* layout(const std::string& text852, const FontDesc& font);
    // Where a capital's top and a descender's bottom lie under a font, in
    // pixels from the top of its line, and how far apart they are.
    struct Band {
        int top = 0, height = 0;
    };
    Band letterBand(const FontDesc& font);
    void replayOne(const DrawOp& op, const FontDesc& partFont);
    void replayInked(const DrawOp& op, const FontDesc& font);

    cairo_t* cr_;
    int height_;
    int dpi_;
    Point origin_;
    PangoContext* ctx_;
    bool inPath_ = false;
    bool clipped_ = false;
    int lookClips_ = 0;  // ClipRect operations still in force
};

// 0xRRGGBB of a colour value, or false for NIL and the transparent system colour.
bool colourOf(const Value& colour, uint32_t& rgb);

}  // namespace kad
