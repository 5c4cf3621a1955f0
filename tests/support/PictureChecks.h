// What a picture must show where: ink (pixels that differ from the local
// background) inside a rectangle, where that ink starts and ends, a colour at
// a place, and a rectangle that must stay background. Places are boxes in the
// picture's pixels (top-left origin); `boxOf` turns a window part's rectangle,
// or a rectangle in a part's own coordinates (bottom-left origin), into one.
// Every check answers an AssertionResult, so a test asserts it with
// EXPECT_TRUE and a self-test can see it answer false.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grid/XbpBrowse.h"
#include "grid/XbpColumn.h"
#include "platform/gui/DrawOp.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpWindow.h"

namespace kad::pictures {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    Box inset(int by) const { return w > 2 * by && h > 2 * by ? Box{x + by, y + by, w - 2 * by, h - 2 * by} : *this; }
    friend bool operator==(const Box&, const Box&) = default;
};

inline std::ostream& operator<<(std::ostream& o, const Box& b) {
    return o << "(" << b.x << "," << b.y << " " << b.w << "x" << b.h << ")";
}

// A picture's pixels as 0xRRGGBB.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;

    static Pixels load(const std::filesystem::path& png) {
        Pixels out;
        cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            out.width = cairo_image_surface_get_width(s);
            out.height = cairo_image_surface_get_height(s);
            const int stride = cairo_image_surface_get_stride(s);
            const unsigned char* data = cairo_image_surface_get_data(s);
            out.rgb.reserve(std::size_t(out.width) * out.height);
            for (int y = 0; y < out.height; ++y)
                for (int x = 0; x < out.width; ++x)
                    out.rgb.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
        }
        cairo_surface_destroy(s);
        return out;
    }

    uint32_t at(int x, int y) const { return rgb[std::size_t(y) * width + x]; }
    Box whole() const { return {0, 0, width, height}; }
    Box clip(Box b) const {
        const int l = std::max(b.x, 0), t = std::max(b.y, 0);
        const int r = std::min(b.right(), width), btm = std::min(b.bottom(), height);
        return {l, t, std::max(r - l, 0), std::max(btm - t, 0)};
    }
    // The most common colour in the box: what the ink is told from.
    uint32_t background(Box b) const {
        b = clip(b);
        std::map<uint32_t, int> counts;
        for (int y = b.y; y < b.bottom(); ++y)
            for (int x = b.x; x < b.right(); ++x) ++counts[at(x, y)];
        uint32_t best = 0;
        int most = -1;
        for (const auto& [c, n] : counts)
            if (n > most) best = c, most = n;
        return best;
    }
};

// The part's rectangle in the picture of `root` (the window painted).
inline Box boxOf(const XbpWindow& root, const XbpWindow& part) {
    const Rect r = root.screenRect(), p = part.screenRect();
    return {p.left - r.left, r.top - p.top, p.right - p.left, p.top - p.bottom};
}

// A rectangle in the part's own coordinates (origin bottom-left) in the picture of `root`.
inline Box boxOf(const XbpWindow& root, const XbpWindow& part, Rect inPart) {
    const Box whole = boxOf(root, part);
    return {whole.x + inPart.left, whole.bottom() - inPart.top, inPart.right - inPart.left, inPart.top - inPart.bottom};
}

// A rectangle laid out in 96-dpi units from the part's bottom-left corner
// ({x, y} its bottom-left, the GUI platform's convention), on a screen of `dpi`,
// in the picture of `root`: where a layout given in units must show.
inline Box unitsBoxOf(const XbpWindow& root, const XbpWindow& part, int x, int y, int w, int h, int dpi) {
    const auto px = [dpi](int units) { return (units * dpi + 48) / 96; };
    return boxOf(root, part, Rect{px(x), px(y), px(x + w), px(y + h)});
}

// The cell of the browse's column `col` (from 1, as the browse counts them) in
// visible row `row` (from 1), in the picture of `root`.
inline Box cellBoxOf(const XbpWindow& root, XbpBrowse& browse, int col, int row) {
    const auto column = std::dynamic_pointer_cast<XbpColumn>(browse.GetColumn(col).asObject());
    if (!column || !column->DataArea) return {};
    return boxOf(root, *column->DataArea, column->DataArea->rowRect(row));
}

// The heading of the browse's column `col` in the picture of `root`.
inline Box headingBoxOf(const XbpWindow& root, XbpBrowse& browse, int col) {
    const auto column = std::dynamic_pointer_cast<XbpColumn>(browse.GetColumn(col).asObject());
    if (!column || !column->Heading) return {};
    return boxOf(root, *column->Heading);
}

// Whether `inner` lies inside `outer`, give or take `slack` pixels each side.
inline ::testing::AssertionResult within(Box inner, Box outer, int slack = 0) {
    if (inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.right() <= outer.right() + slack &&
        inner.bottom() <= outer.bottom() + slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << inner << " is not inside " << outer << " (slack " << slack << ")";
}

struct InkFound {
    int pixels = 0;
    Box bounds;  // of the ink; empty with none
};

// The pixels in the box that differ from `background` (by default the box's most common colour).
inline InkFound inkIn(const Pixels& pic, Box b, std::optional<uint32_t> background = {}) {
    b = pic.clip(b);
    InkFound out;
    if (b.empty()) return out;
    const uint32_t bg = background ? *background : pic.background(b);
    int l = b.right(), t = b.bottom(), r = b.x, btm = b.y;
    for (int y = b.y; y < b.bottom(); ++y)
        for (int x = b.x; x < b.right(); ++x)
            if (pic.at(x, y) != bg) {
                ++out.pixels;
                l = std::min(l, x), r = std::max(r, x + 1), t = std::min(t, y), btm = std::max(btm, y + 1);
            }
    if (out.pixels) out.bounds = {l, t, r - l, btm - t};
    return out;
}

inline ::testing::AssertionResult hasInk(const Pixels& pic, Box b, int atLeast = 3) {
    const InkFound ink = inkIn(pic, b);
    if (pic.clip(b).empty()) return ::testing::AssertionFailure() << "box " << b << " lies outside the picture";
    if (ink.pixels >= atLeast) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "box " << b << " holds " << ink.pixels << " pixels of ink, wanted "
                                         << atLeast << " or more";
}

// Nothing but `background` (by default the box's most common colour) in the box.
inline ::testing::AssertionResult isBlank(const Pixels& pic, Box b, std::optional<uint32_t> background = {}) {
    const InkFound ink = inkIn(pic, b, background);
    if (ink.pixels == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "box " << b << " should stay background but holds " << ink.pixels
                                         << " pixels of ink at " << ink.bounds;
}

// Ink in the box ends within `gap` pixels of its right edge (right-aligned content).
inline ::testing::AssertionResult inkEndsNearRight(const Pixels& pic, Box b, int gap) {
    const InkFound ink = inkIn(pic, b);
    if (!ink.pixels) return ::testing::AssertionFailure() << "no ink in box " << b;
    const int left = pic.clip(b).right() - ink.bounds.right();
    if (left <= gap) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ink " << ink.bounds << " ends " << left << " pixels short of the right edge of "
                                         << b << ", wanted " << gap << " at most";
}

// Ink in the box starts within `gap` pixels of its left edge (left-aligned content).
inline ::testing::AssertionResult inkStartsNearLeft(const Pixels& pic, Box b, int gap) {
    const InkFound ink = inkIn(pic, b);
    if (!ink.pixels) return ::testing::AssertionFailure() << "no ink in box " << b;
    const int off = ink.bounds.x - pic.clip(b).x;
    if (off <= gap) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ink " << ink.bounds << " starts " << off << " pixels right of the left edge of "
                                         << b << ", wanted " << gap << " at most";
}

// The ink's middle lies within `tolerance` pixels of the box's middle, across.
inline ::testing::AssertionResult inkCentred(const Pixels& pic, Box b, int tolerance) {
    const InkFound ink = inkIn(pic, b);
    if (!ink.pixels) return ::testing::AssertionFailure() << "no ink in box " << b;
    const Box c = pic.clip(b);
    const int off = (ink.bounds.x + ink.bounds.right()) - (c.x + c.right());  // twice the distance
    if (std::abs(off) <= 2 * tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ink " << ink.bounds << " is " << off / 2.0 << " pixels off the middle of "
                                         << b << ", wanted " << tolerance << " at most";
}

// At least `atLeast` pixels of exactly `rgb` in the box.
inline ::testing::AssertionResult hasColour(const Pixels& pic, Box b, uint32_t rgb, int atLeast = 1) {
    b = pic.clip(b);
    int n = 0;
    for (int y = b.y; y < b.bottom(); ++y)
        for (int x = b.x; x < b.right(); ++x) n += pic.at(x, y) == rgb;
    if (n >= atLeast) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "box " << b << " holds " << n << " pixels of colour " << std::hex << rgb
                                         << std::dec << ", wanted " << atLeast << " or more";
}

// At least `atLeast` pixels within `tolerance` of `rgb` in each channel: a
// photograph's colours after compression.
inline ::testing::AssertionResult hasColourNear(const Pixels& pic, Box b, uint32_t rgb, int tolerance, int atLeast = 1) {
    b = pic.clip(b);
    const auto near = [&](uint32_t c) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((c >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > tolerance) return false;
        return true;
    };
    int n = 0;
    for (int y = b.y; y < b.bottom(); ++y)
        for (int x = b.x; x < b.right(); ++x) n += near(pic.at(x, y));
    if (n >= atLeast) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "box " << b << " holds " << n << " pixels near colour " << std::hex << rgb
                                         << std::dec << ", wanted " << atLeast << " or more";
}

// Where the pixels of exactly `rgb` lie in the box; empty with none.
inline Box colourBounds(const Pixels& pic, Box b, uint32_t rgb) {
    b = pic.clip(b);
    int l = b.right(), t = b.bottom(), r = b.x, btm = b.y, n = 0;
    for (int y = b.y; y < b.bottom(); ++y)
        for (int x = b.x; x < b.right(); ++x)
            if (pic.at(x, y) == rgb) {
                ++n;
                l = std::min(l, x), r = std::max(r, x + 1), t = std::min(t, y), btm = std::max(btm, y + 1);
            }
    return n ? Box{l, t, r - l, btm - t} : Box{};
}

// The inside colour of the test picture library's picture `id` (its frame is black).
inline uint32_t testPictureColour(int id) {
    return (uint32_t(id * 53 % 256) << 16) | (uint32_t(id * 97 % 256) << 8) | 0x40u;
}

// What a part draws that a user reads: text that is not only blanks, or
// only a picture it holds (one that never loaded is nothing to see).
enum class Content { None, Text, Picture };
inline Content contentOf(const XbpWindow& part) {
    Content out = Content::None;
    for (const DrawOp& op : part.drawn()) {
        if ((op.kind == DrawKind::StringAt || op.kind == DrawKind::CaptionStr) && !op.masked &&
            op.text.find_first_not_of(' ') != std::string::npos)
            return Content::Text;
        if (op.kind != DrawKind::Bitmap || !op.bitmap) continue;
        const auto* b = dynamic_cast<const XbpBitmap*>(op.bitmap.get());
        if (!b || (b->pixelSize().w > 0 && b->pixelSize().h > 0)) out = Content::Picture;
    }
    return out;
}

namespace detail {
// The shown parts in the order they are painted, each with what of it shows:
// its rectangle cut to its ancestors' (the renderer clips a part to its parent).
struct Shown {
    XbpWindow* part;
    Box box;
    std::size_t lastDescendant;  // index of its last descendant in the list
};

inline Box cut(Box a, Box b) {
    const int l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const int r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
    return {l, t, std::max(r - l, 0), std::max(btm - t, 0)};
}

inline void collectShown(const XbpWindow& root, XbpWindow& w, Box clip, std::vector<Shown>& out) {
    if (!w.paintsChildren()) return;
    std::vector<XbpWindow*> kids;
    for (const auto& c : w.children())
        if (auto* child = dynamic_cast<XbpWindow*>(c.get()); child && child->isVisible()) kids.push_back(child);
    std::stable_sort(kids.begin(), kids.end(), [](auto* a, auto* b) { return a->zOrder() < b->zOrder(); });
    for (XbpWindow* child : kids) {
        const std::size_t at = out.size();
        const Box box = cut(boxOf(root, *child), clip);
        out.push_back({child, box, at});
        collectShown(root, *child, box, out);
        out[at].lastDescendant = out.size() - 1;
    }
}
}  // namespace detail

// Every shown part inside `root` that draws text or a picture has ink inside
// what shows of its rectangle (text away from a 2-pixel frame): a window blanked,
// or drawn shifted off its parts, fails. A part wholly covered by one painted
// after it (not its own child) is passed over.
inline ::testing::AssertionResult partsInked(XbpWindow& root, const Pixels& pic) {
    std::vector<detail::Shown> parts;
    detail::collectShown(root, root, pic.clip(boxOf(root, root)), parts);
    std::string bad;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const detail::Shown& p = parts[i];
        const Content content = contentOf(*p.part);
        if (p.box.empty() || content == Content::None) continue;
        bool covered = false;
        for (std::size_t j = p.lastDescendant + 1; j < parts.size() && !covered; ++j)
            covered = within(p.box, parts[j].box) && !parts[j].box.empty();
        if (covered) continue;
        // Text stands clear of a frame; a picture may fill its part, one colour inside its own frame.
        if (!hasInk(pic, content == Content::Text ? p.box.inset(2) : p.box, 1))
            bad += std::string(bad.empty() ? "" : ", ") + p.part->className() + " at " +
                   (std::ostringstream() << p.box).str();
    }
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no ink inside " << bad;
}

// How many pixels of exactly `rgb` the box holds.
inline int colourCount(const Pixels& pic, Box b, uint32_t rgb) {
    b = pic.clip(b);
    int n = 0;
    for (int y = b.y; y < b.bottom(); ++y)
        for (int x = b.x; x < b.right(); ++x) n += pic.at(x, y) == rgb;
    return n;
}

}  // namespace kad::pictures
