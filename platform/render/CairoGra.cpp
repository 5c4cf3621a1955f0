// Cairo and Pango behind the renderer's drawing, and the replay of recorded ops.
#include "platform/render/CairoGra.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/gui/Colors.h"
#include "platform/gui/Screen.h"
#include "platform/gui/BitmapSource.h"
#include "platform/render/FontSet.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Object.h"
#include "platform/text/CodePage.h"

namespace kad {

namespace {

// The value of the line attribute's second element that makes replayOne draw a line by inverting
// what lies under it.
constexpr int kXorMix = 7;

void setRgb(cairo_t* cr, uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// The first of the values that is a colour, or the fallback.
uint32_t pick(const Value& first, const Value& second, uint32_t fallback) {
    // colourOf leaves rgb alone when it returns false, so a failed first try does not disturb the
    // second.
    uint32_t rgb = fallback;
    if (colourOf(first, rgb)) return rgb;
    if (colourOf(second, rgb)) return rgb;
    return fallback;
}

// A number in first decides alone; second is asked only when first holds none. Callers test this
// before pick, because pick would pass over a transparent first colour and use the second or the
// fallback.
bool drawable(const Value& first, const Value& second) {
    if (first.isNumber()) return first.asNumber() != clr::SysTransparent;
    return !(second.isNumber() && second.asNumber() == clr::SysTransparent);
}

// Attribute lists may be shorter than the index asked for; a missing element reads as an empty
// Value. The result refers into v, so it must not outlive it.
const Value& at(const std::vector<Value>& v, std::size_t i) {
    static const Value nil;
    return i < v.size() ? v[i] : nil;
}

}  // namespace

// rgb is set only when the result is true.
bool colourOf(const Value& colour, uint32_t& rgb) {
    if (!colour.isNumber() || colour.asNumber() == clr::SysTransparent) return false;
    rgb = Screen::rgbOf(static_cast<int64_t>(colour.asNumber()));
    return true;
}

std::string CairoGra::bullets(std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += "\xE2\x80\xA2";  // U+2022, already UTF-8
    return out;
}

// The Pango context belongs to this object and is released in the destructor; cr is borrowed and
// must outlive it.
CairoGra::CairoGra(cairo_t* cr, int surfaceHeight, int dpi)
    : cr_(cr), height_(surfaceHeight), dpi_(dpi), ctx_(FontSet::newContext()) {}

CairoGra::~CairoGra() { g_object_unref(ctx_); }

// Rectangles have top above bottom, so sy(top) is the upper edge on the surface: at height 100 and
// origin 0, bottom 10 and top 30 cover rows 70 to 90. The save here is undone by popClip, which
// also drops any colour or line width set in between; nested clips intersect.
void CairoGra::pushClip(const Rect& r) {
    cairo_save(cr_);
    cairo_rectangle(cr_, sx(r.left), sy(r.top), r.right - r.left, r.top - r.bottom);
    cairo_clip(cr_);
}

void CairoGra::popClip() { cairo_restore(cr_); }

void CairoGra::fill(const Rect& r, uint32_t rgb) {
    if (r.empty()) return;
    setRgb(cr_, rgb);
    cairo_rectangle(cr_, sx(r.left), sy(r.top), r.right - r.left, r.top - r.bottom);
    cairo_fill(cr_);
}

void CairoGra::frame(const Rect& r, uint32_t rgb, double width) {
    if (r.empty()) return;
    setRgb(cr_, rgb);
    cairo_set_line_width(cr_, width);
    // A stroke lies half on each side of its path, so the path moves in by half the width to keep
    // the frame inside r. For left 10, right 20 and width 1 it runs from 10.5 to 19.5 and covers
    // exactly 10 to 20.
    const double inset = width / 2;
    cairo_rectangle(cr_, sx(r.left) + inset, sy(r.top) + inset, r.right - r.left - width, r.top - r.bottom - width);
    cairo_stroke(cr_);
}

void CairoGra::line(Point a, Point b, uint32_t rgb, double width) {
    setRgb(cr_, rgb);
    cairo_set_line_width(cr_, width);
    // Pixel centres, so one-pixel lines stay sharp.
    cairo_move_to(cr_, sx(a.x) + 0.5, sy(a.y) - 0.5);
    cairo_line_to(cr_, sx(b.x) + 0.5, sy(b.y) - 0.5);
    cairo_stroke(cr_);
}

void CairoGra::triangle(Point a, Point b, Point c, uint32_t rgb) {
    setRgb(cr_, rgb);
    cairo_move_to(cr_, sx(a.x), sy(a.y));
    cairo_line_to(cr_, sx(b.x), sy(b.y));
    cairo_line_to(cr_, sx(c.x), sy(c.y));
    cairo_close_path(cr_);
    cairo_fill(cr_);
}

void CairoGra::dot(Point centre, double radius, uint32_t rgb) {
    setRgb(cr_, rgb);
    cairo_arc(cr_, sx(centre.x) + 0.5, sy(centre.y) - 0.5, radius, 0, 2 * M_PI);
    cairo_fill(cr_);
}

// The caller owns the returned layout and must unref it. Text is converted to UTF-8 here, so
// anything already in UTF-8 has to be set on the layout afterwards, as replayOne does with
// bullets.
PangoLayout* CairoGra::layout(const std::string& text852, const FontDesc& font) {
    PangoLayout* l = pango_layout_new(ctx_);
    PangoFontDescription* d = FontSet::describe(font, dpi_);
    pango_layout_set_font_description(l, d);
    pango_font_description_free(d);
    const std::string utf8 = convert(text852, CodePage::Cp852, CodePage::Utf8);
    pango_layout_set_text(l, utf8.data(), static_cast<int>(utf8.size()));
    return l;
}

CairoGra::Band CairoGra::letterBand(const FontDesc& font) {
    // "H" reaches a capital's top and "g" a descender's bottom; the ink extents, unlike the
    // logical ones, leave out the font's spare space.
    PangoLayout* l = layout("Hg", font);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(l, &ink, nullptr);
    g_object_unref(l);
    return {ink.y, ink.height};
}

TextExtent CairoGra::measure(const std::string& text, const FontDesc& font) {
    PangoLayout* l = layout(text, font);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l, &ink, &logical);
    // The baseline is cut to whole pixels and the descent takes the rest, so the two always add up
    // to the line height: height 16 with baseline 12.75 gives 12 and 4.
    const int baseline = pango_layout_get_baseline(l) / PANGO_SCALE;
    g_object_unref(l);
    return {logical.width, baseline, logical.height - baseline};
}

void CairoGra::text(Point at, const std::string& t, const FontDesc& font, uint32_t rgb) {
    if (t.empty()) return;
    PangoLayout* l = layout(t, font);
    const double baseline = pango_layout_get_baseline(l) / double(PANGO_SCALE);
    setRgb(cr_, rgb);
    // Pango draws from the layout's top-left corner, so the start moves up by the baseline to put
    // the baseline itself at the given point.
    cairo_move_to(cr_, sx(at.x), sy(at.y) - baseline);
    pango_cairo_show_layout(cr_, l);
    g_object_unref(l);
}

void CairoGra::textInBox(const Rect& r, const std::string& t, const FontDesc& font, uint32_t rgb, int flags,
                         const uint32_t* back, int pad, int underline) {
    if (t.empty() || r.empty()) return;
    PangoLayout* l = layout(t, font);
    // An index outside the text, -1 included, underlines nothing.
    if (underline >= 0 && underline < static_cast<int>(t.size())) {
        // Pango counts UTF-8 bytes: the character's place in the converted text.
        const auto start = convert(t.substr(0, static_cast<std::size_t>(underline)), CodePage::Cp852, CodePage::Utf8).size();
        // Code page 852 letters can take more than one byte in UTF-8. In "ąb" with underline 1,
        // start is 2 and length 1, where the raw index would point inside "ą".
        const auto length = convert(t.substr(static_cast<std::size_t>(underline), 1), CodePage::Cp852, CodePage::Utf8).size();
        PangoAttrList* attrs = pango_attr_list_new();
        PangoAttribute* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        a->start_index = static_cast<unsigned>(start);
        a->end_index = static_cast<unsigned>(start + length);
        // The list takes ownership of the attribute, and the layout holds its own reference to the
        // list, so only the list is released here.
        pango_attr_list_insert(attrs, a);
        pango_layout_set_attributes(l, attrs);
        pango_attr_list_unref(attrs);
    }
    if (flags & 16) {
        pango_layout_set_width(l, (r.right - r.left) * PANGO_SCALE);
        pango_layout_set_wrap(l, PANGO_WRAP_WORD);
    }
    // Pango's alignment places wrapped text, which has a layout width. A single line has none yet
    // and is shifted through x below.
    pango_layout_set_alignment(l, (flags & 1) ? PANGO_ALIGN_CENTER : (flags & 2) ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(l, nullptr, &logical);
    const int w = r.right - r.left;
    const int h = r.top - r.bottom;
    // A line wider than its box ends in "…" where the box ends: cut off it
    // would show half a letter, and a centred one would lose both its ends.
    // Blanks at the end (a padded field's value) shorten nothing: the line is
    // too wide only when its letters are.
    std::size_t letters = t.find_last_not_of(' ');
    letters = letters == std::string::npos ? 0 : letters + 1;
    if (!(flags & 16) && logical.width > w && w > 0 && letters < t.size()) {
        PangoLayout* trimmed = layout(t.substr(0, letters), font);
        PangoRectangle shown;
        pango_layout_get_pixel_extents(trimmed, nullptr, &shown);
        g_object_unref(trimmed);
        // Setting the width to w skips the ellipsis step and makes the centre and right offsets
        // zero, so the text starts at the left edge. Otherwise the blanks are removed but
        // logical.width stays too large, so the ellipsis step still runs.
        if (shown.width <= w) logical.width = w;  // fits: the blanks are cut, not the letters
        else pango_layout_set_text(l, convert(t.substr(0, letters), CodePage::Cp852, CodePage::Utf8).c_str(), -1);
    }
    if (!(flags & 16) && logical.width > w && w > 0) {
        pango_layout_set_width(l, w * PANGO_SCALE);
        pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_END);
        // x carries the alignment of a single line; with a layout width now set, Pango's own
        // alignment would shift it a second time.
        pango_layout_set_alignment(l, PANGO_ALIGN_LEFT);
        // The shortened line can be narrower than w, so it is measured again for the offset and
        // the background.
        pango_layout_get_pixel_extents(l, nullptr, &logical);
    }
    // For a box 100 wide and text 40 wide, centring adds 30 and right alignment 60; with both
    // flags only the 30 is added.
    double x = sx(r.left);
    // Centring wins over the right edge, as in the layout's own alignment
    // above: both offsets together would put the text beyond the rectangle.
    if (!(flags & 16) && (flags & 1)) x += (w - logical.width) / 2.0;
    else if (!(flags & 16) && (flags & 2)) x += w - logical.width;
    double y = sy(r.top);
    if (logical.height > h && !(flags & 16)) {
        // A line taller than its box (a heading row, a small field at a large
        // dpi): the space the font keeps above its capitals and below its
        // descenders goes first, the letters stay whole; the band from a
        // capital's top to a descender's bottom is centred, or put at the top
        // when even it does not fit. Measured on the same letters for every
        // text, so a row of boxes keeps one baseline.
        const Band band = letterBand(font);
        // Subtracting band.top lifts the line by the space above its capitals. With h 12, band top
        // 3 and height 11, the offset is round(0.5) - 3 = -2 and the letters cover rows 1 to 12.
        // With h 10 it is -3 and the capitals touch the top edge.
        y += std::round(std::max(0.0, (h - band.height) / 2.0)) - band.top;
    } else if ((flags & 4) || logical.height * 2 > h) {
        // A line that fills more than half the box is centred even without flag 4: height 16 moves
        // down 2 in a box of 20, but stays at the top in one of 40.
        y += std::round((h - logical.height) / 2.0);
    }
    if (back) {
        // x is a surface position while fill expects part coordinates, so the origin is taken off
        // again. logical.x adds the shift Pango gave to aligned wrapped text.
        const int left = static_cast<int>(std::round(x - sx(0)));
        fill({left + logical.x - pad, r.bottom, left + logical.x + logical.width + pad, r.top}, *back);
    }
    pushClip(r);
    // The colour is set after the background, whose fill changes it, and inside the clip, so
    // popClip restores the earlier one.
    setRgb(cr_, rgb);
    cairo_move_to(cr_, std::round(x), y);
    pango_cairo_show_layout(cr_, l);
    popClip();
    g_object_unref(l);
}

void CairoGra::bulletsInBox(const Rect& r, std::size_t count, const FontDesc& font, uint32_t rgb, int flags) {
    // Bullet size comes from the font alone, not from the masked text. An ascent of 12 gives
    // radius 3 and gap 10, so four bullets take 40 pixels; in a box from 0 to 100 the first centre
    // is at 3, at 63 when right-aligned, or at 33 when centred.
    const TextExtent m = measure("x", font);
    const int radius = std::max(2, m.ascent / 4);
    const int gap = 3 * radius + 1;
    const int width = static_cast<int>(count) * gap;
    int x = r.left + radius;
    if (flags & 2) x = r.right - width + radius;
    // Tested last so that centring wins over right alignment, as in textInBox.
    if (flags & 1) x = (r.left + r.right - width) / 2 + radius;
    const int y = (r.bottom + r.top) / 2;
    for (std::size_t i = 0; i < count; ++i) dot({x + static_cast<int>(i) * gap, y}, radius, rgb);
}

void CairoGra::bitmap(const BitmapSource& b, const Rect& target, const Rect& source, bool stretch, bool nearest) {
    const Size s = b.pixelSize();
    if (s.w <= 0 || s.h <= 0 || target.empty()) return;
    const std::vector<uint32_t> px = b.pixels();
    // A source with fewer pixels than its size promises is not drawn, since the loop below would
    // read past the end.
    if (px.size() < static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h)) return;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.w, s.h);
    const int stride = cairo_image_surface_get_stride(img);
    unsigned char* data = cairo_image_surface_get_data(img);
    const uint32_t key = b.transparentRgb();
    for (int y = 0; y < s.h; ++y) {
        // The source's row 0 is its bottom row and Cairo's is the top one, so rows are written in
        // reverse.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(stride) * (s.h - 1 - y));
        for (int x = 0; x < s.w; ++x) {
            uint32_t p = px[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.w) + static_cast<std::size_t>(x)];
            const uint32_t a = p >> 24;
            // The key is compared with the colour bits only; a key with any of its top eight bits
            // set matches no pixel.
            if ((p & 0xFFFFFF) == key || a == 0) {
                row[x] = 0;
                continue;
            }
            // Cairo wants premultiplied alpha.
            auto mul = [a](uint32_t c) { return c * a / 255; };
            // A channel of 200 at alpha 128 is stored as 200 * 128 / 255 = 100.
            row[x] = a << 24 | mul((p >> 16) & 0xFF) << 16 | mul((p >> 8) & 0xFF) << 8 | mul(p & 0xFF);
        }
    }
    // Cairo must be told that the pixels were written directly before it draws with the surface
    // again.
    cairo_surface_mark_dirty(img);
    // Drawing made on the bitmap goes onto its pixels first; a bitmap drawn
    // into itself is painted one level deep, never endlessly.
    static thread_local int depth = 0;
    if (const std::vector<DrawOp> drawn = b.drawnOn(); !drawn.empty() && depth < 2) {
        ++depth;
        cairo_t* own = cairo_create(img);
        {
            // The recorded drawing has its origin at the bitmap's lower-left corner, which height
            // s.h and the default origin provide. The block ends this object before the context it
            // borrows is destroyed.
            CairoGra onBitmap(own, s.h, dpi_);
            onBitmap.replay(drawn, FontDesc{});
        }
        cairo_destroy(own);
        cairo_surface_flush(img);
        --depth;
    }
    // An empty source means the whole bitmap. Without stretch the piece keeps its own size and
    // sits at the target's lower-left corner.
    const Rect src = source.empty() ? Rect{0, 0, s.w, s.h} : source;
    const double tw = stretch ? target.right - target.left : src.right - src.left;
    const double th = stretch ? target.top - target.bottom : src.top - src.bottom;
    cairo_save(cr_);
    cairo_rectangle(cr_, sx(target.left), sy(target.bottom) - th, tw, th);
    cairo_clip(cr_);
    cairo_translate(cr_, sx(target.left), sy(target.bottom) - th);
    cairo_scale(cr_, tw / std::max(1, src.right - src.left), th / std::max(1, src.top - src.bottom));
    // The offset brings the source's top-left corner to the translated origin, in bitmap pixels
    // because the scale is already set. In a bitmap 40 high, a source with left 10 and top 25
    // gives -10 and -15.
    cairo_set_source_surface(cr_, img, -src.left, -(s.h - src.top));
    // The filter belongs to the current source pattern, so it can only be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr_), nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(img);
}

void CairoGra::replay(const std::vector<DrawOp>& ops, const FontDesc& partFont) {
    // This outer save keeps clips and colours of the replay from reaching the caller. It balances
    // only if the clips still open at the end are undone first.
    cairo_save(cr_);
    for (const DrawOp& op : ops) {
        // Triangles and clip rectangles go to replayInked even without an ink, because replayOne
        // ignores them.
        if (op.ink.given() || op.kind == DrawKind::Triangle || op.kind == DrawKind::ClipRect)
            replayInked(op, op.font.value_or(partFont));
        else
            replayOne(op, partFont);
    }
    // A path is not part of what cairo_restore brings back, so an unfinished one must be dropped
    // explicitly or it would join the next shape.
    if (inPath_) cairo_new_path(cr_);
    inPath_ = false;
    // Each clip still in force holds one save; an operation list without its closing ClipRect is
    // evened out here.
    for (; lookClips_ > 0; --lookClips_) cairo_restore(cr_);
    if (clipped_) cairo_restore(cr_);
    clipped_ = false;
    cairo_restore(cr_);
}

// A look's operation: its colour is its ink, its sizes are its own.
void CairoGra::replayInked(const DrawOp& op, const FontDesc& font) {
    uint32_t rgb = 0;
    // Handled before the ink is resolved, since a clip needs no colour. A closing ClipRect without
    // an open one is ignored, so it can't undo a save made elsewhere.
    if (op.kind == DrawKind::ClipRect) {
        if (op.clipOn && op.points.size() == 2) {
            const Point p = op.points[0], q = op.points[1];
            pushClip({std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)});
            ++lookClips_;
        } else if (!op.clipOn && lookClips_ > 0) {
            popClip();
            --lookClips_;
        }
        return;
    }
    // An ink that the palette can't resolve draws nothing.
    if (!Palette::resolve(op.ink, rgb)) return;
    switch (op.kind) {
        case DrawKind::Box: {
            if (op.points.size() < 2) return;
            const Point p = op.points[0], q = op.points[1];
            // The points name corner pixels, both included, hence the + 1: (2,2) and (5,4) give a
            // box of 4 by 3 pixels. Text boxes and clips take their points as edges.
            const Rect r{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x) + 1, std::max(p.y, q.y) + 1};
            // The fill comes first so that the frame stays visible on top.
            if (op.fill & 2) fill(r, rgb);
            if (op.fill & 1) frame(r, rgb, op.width);
            return;
        }
        case DrawKind::Line:
            if (op.points.size() == 2) line(op.points[0], op.points[1], rgb, op.width);
            return;
        case DrawKind::Triangle:
            if (op.points.size() == 3) triangle(op.points[0], op.points[1], op.points[2], rgb);
            return;
        case DrawKind::StringAt:
            if (!op.points.empty()) text(op.points[0], op.masked ? std::string() : op.text, font, rgb);
            return;
        case DrawKind::CaptionStr: {
            if (op.points.size() < 2) return;
            const Point p = op.points[0], q = op.points[1];
            const Rect r{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
            if (op.masked) {
                bulletsInBox(r, op.text.size(), font, rgb, op.fill);
                return;
            }
            uint32_t back = 0;
            // A background that doesn't resolve is passed as null, and the text is drawn straight
            // onto what is there.
            const bool hasBack = Palette::resolve(op.back, back);
            textInBox(r, op.text, font, rgb, op.fill, hasBack ? &back : nullptr, op.backPad, op.underline);
            return;
        }
        default: replayOne(op, font); return;
    }
}

// The system's own drawing: colours from the attributes in force.
void CairoGra::replayOne(const DrawOp& op, const FontDesc& partFont) {
    // Operations that arrive here must carry attributes, as they are read before the kind is
    // looked at.
    const DrawAttrs& a = *op.attrs;
    const uint32_t black = 0x000000;
    FontDesc font = partFont;
    if (!a.font.empty()) font.parse(a.font);
    switch (op.kind) {
        case DrawKind::Box: {
            if (op.points.size() < 2) return;
            const Point p = op.points[0], q = op.points[1];
            const Rect r{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x) + 1, std::max(p.y, q.y) + 1};
            // Inside a path a box is a part of the outline, drawn by nothing but the clip it makes.
            if (inPath_) {
                cairo_rectangle(cr_, sx(r.left), sy(r.top), r.right - r.left, r.top - r.bottom);
                return;
            }
            // The area's colour comes first, then the foreground, then black; a transparent colour
            // found on the way suppresses the drawing.
            if ((op.fill & 2) && drawable(at(a.area, 0), a.fg)) fill(r, pick(at(a.area, 0), a.fg, black));
            if ((op.fill & 1) && drawable(at(a.line, 0), a.fg)) frame(r, pick(at(a.line, 0), a.fg, black));
            return;
        }
        case DrawKind::Line: {
            if (op.points.size() < 2) return;
            const Point p = op.points[0], q = op.points[1];
            if (inPath_) {
                // Only the first line moves to its start point; later ones continue from the
                // current point, so the outline stays one connected figure that can be clipped to.
                if (!cairo_has_current_point(cr_)) cairo_move_to(cr_, sx(p.x) + 0.5, sy(p.y) - 0.5);
                cairo_line_to(cr_, sx(q.x) + 0.5, sy(q.y) - 0.5);
                return;
            }
            const double width = std::max(1.0, at(a.line, 2).toNumber(1));
            // The difference with white inverts each channel, 0x20 to 0xDF, so drawing the same
            // line again brings the old pixels back. The line's colour is not used here.
            if (at(a.line, 1).toNumber() == kXorMix) {
                cairo_save(cr_);
                cairo_set_operator(cr_, CAIRO_OPERATOR_DIFFERENCE);
                line(p, q, 0xFFFFFF, width);
                cairo_restore(cr_);
                return;
            }
            if (drawable(at(a.line, 0), a.fg)) line(p, q, pick(at(a.line, 0), a.fg, black), width);
            return;
        }
        case DrawKind::StringAt:
            if (op.points.empty() || !drawable(at(a.string, 0), a.fg)) return;
            if (op.masked) {
                PangoLayout* l = layout("", font);
                // The bullets are UTF-8 already, so they bypass text(), which would convert them
                // as code page 852.
                pango_layout_set_text(l, bullets(op.text.size()).c_str(), -1);
                const double baseline = pango_layout_get_baseline(l) / double(PANGO_SCALE);
                setRgb(cr_, pick(at(a.string, 0), a.fg, black));
                cairo_move_to(cr_, sx(op.points[0].x), sy(op.points[0].y) - baseline);
                pango_cairo_show_layout(cr_, l);
                g_object_unref(l);
                return;
            }
            text(op.points[0], op.text, font, pick(at(a.string, 0), a.fg, black));
            return;
        case DrawKind::CaptionStr: {
            if (op.points.size() < 2 || !drawable(at(a.string, 0), a.fg)) return;
            const Point p = op.points[0], q = op.points[1];
            const Rect r{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
            textInBox(r, op.masked ? std::string() : op.text, font, pick(at(a.string, 0), a.fg, black), op.fill | 4);
            return;
        }
        case DrawKind::Bitmap:
            // The target is always filled by stretching; compression 3 picks nearest-pixel
            // sampling instead of smoothing.
            if (auto b = std::dynamic_pointer_cast<BitmapSource>(op.bitmap); b && b->alive())
                bitmap(*b, op.target, op.source, true, op.compression == 3);
            return;
        case DrawKind::PathBegin:
            cairo_new_path(cr_);
            inPath_ = true;
            return;
        case DrawKind::PathEnd:
            // The outline stays in the Cairo context for PathClip. A fill or stroke in between
            // would use it up.
            inPath_ = false;
            return;
        case DrawKind::Triangle:
        case DrawKind::ClipRect: return;  // looks only
        case DrawKind::PathClip:
            if (op.clipOn) {
                // The earlier clip is undone first, so a new one replaces it instead of
                // intersecting and at most one save is open. The path survives this restore.
                if (clipped_) cairo_restore(cr_);
                cairo_save(cr_);
                cairo_clip(cr_);
                clipped_ = true;
            } else if (clipped_) {
                cairo_restore(cr_);
                clipped_ = false;
            }
            return;
    }
}

}  // namespace kad
