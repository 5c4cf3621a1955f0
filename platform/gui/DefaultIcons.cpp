// The default icon set: each picture is a few shapes (strokes, filled
// polygons, rings, discs) on a unit square with y growing downwards, laid
// on the pixels with 4 x 4 samples a pixel so that small sizes stay smooth.
// The pictures follow what each number stands for where the library uses it;
// numbers used for the same purpose share a picture.
#include "platform/gui/DefaultIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace kad {

namespace {

// Turns a picture number into a list of vector shapes and rasterises that list. glyph() assembles
// the shapes from small builders; picture() visits the pixels, tests sample points with covers()
// and blends each shape onto the pixel with over(), so a later shape lies on top of an earlier
// one. numbers() finds what the set holds by asking glyph() for non-empty lists, so the switch in
// glyph() is the one place where a picture is added. Only that list of numbers is kept between
// calls; pictures are drawn afresh.
enum class Kind { Stroke, Fill, Ring, Disc };

// Stroke: a polyline of width w; Fill: a closed polygon; Ring and Disc: a
// circle {cx, cy, r}, the ring w wide.
struct Shape {
    Kind kind;
    // Flat x, y pairs for Stroke and Fill; for Ring and Disc exactly three numbers, which covers()
    // reads by position.
    std::vector<double> p;
    // The full width: half of it falls on each side of the line. Fill and Disc leave it 0.
    double w = 0;
    // 0xRRGGBB with no alpha; the opacity comes from the share of samples hit.
    uint32_t rgb = 0;
};

using Glyph = std::vector<Shape>;

constexpr uint32_t kInk = 0x203060, kGreen = 0x2E7D32, kRed = 0xC62828, kGrey = 0x607080, kGold = 0xC08A10;

Shape stroke(std::vector<double> p, double w, uint32_t rgb = kInk) { return {Kind::Stroke, std::move(p), w, rgb}; }
Shape fill(std::vector<double> p, uint32_t rgb = kInk) { return {Kind::Fill, std::move(p), 0, rgb}; }
Shape ring(double cx, double cy, double r, double w, uint32_t rgb = kInk) { return {Kind::Ring, {cx, cy, r}, w, rgb}; }
Shape disc(double cx, double cy, double r, uint32_t rgb = kInk) { return {Kind::Disc, {cx, cy, r}, 0, rgb}; }
Shape box(double x0, double y0, double x1, double y1, uint32_t rgb = kInk) {
    return fill({x0, y0, x1, y0, x1, y1, x0, y1}, rgb);
}
// Repeats the first corner because a stroke does not close itself. The line is centred on the
// rectangle, so a left edge at 0.12 with width 0.08 covers 0.08 to 0.16.
Shape frame(double x0, double y0, double x1, double y1, double w, uint32_t rgb = kInk) {
    return stroke({x0, y0, x1, y0, x1, y1, x0, y1, x0, y0}, w, rgb);
}

Glyph tick(uint32_t rgb = kGreen) { return {stroke({0.15, 0.55, 0.4, 0.8, 0.86, 0.22}, 0.16, rgb)}; }
// `m` is the margin: 0.22 runs the arms from 0.22 to 0.78, and a larger one makes a smaller cross.
Glyph cross(uint32_t rgb = kRed, double m = 0.22) {
    return {stroke({m, m, 1 - m, 1 - m}, 0.15, rgb), stroke({1 - m, m, m, 1 - m}, 0.15, rgb)};
}
Glyph magnifier() {
    return {ring(0.42, 0.42, 0.25, 0.11), stroke({0.6, 0.6, 0.88, 0.88}, 0.15)};
}
Glyph calendar() {
    return {frame(0.12, 0.2, 0.88, 0.88, 0.08), box(0.12, 0.2, 0.88, 0.36), box(0.26, 0.48, 0.4, 0.6),
            box(0.46, 0.48, 0.6, 0.6), box(0.26, 0.68, 0.4, 0.8), stroke({0.3, 0.1, 0.3, 0.26}, 0.08),
            stroke({0.7, 0.1, 0.7, 0.26}, 0.08)};
}
Glyph page() {
    return {stroke({0.2, 0.1, 0.62, 0.1, 0.82, 0.3, 0.82, 0.9, 0.2, 0.9, 0.2, 0.1}, 0.08),
            stroke({0.32, 0.42, 0.7, 0.42}, 0.07), stroke({0.32, 0.58, 0.7, 0.58}, 0.07),
            stroke({0.32, 0.74, 0.6, 0.74}, 0.07)};
}
Glyph pencil() {
    // The gold tip shares the edge (0.16, 0.62) to (0.38, 0.84) with the shaft, so the two must
    // move together.
    return {fill({0.66, 0.12, 0.88, 0.34, 0.38, 0.84, 0.16, 0.62}), fill({0.16, 0.62, 0.38, 0.84, 0.1, 0.9}, kGold)};
}
Glyph plus(uint32_t rgb = kGreen) { return {stroke({0.5, 0.16, 0.5, 0.84}, 0.17, rgb), stroke({0.16, 0.5, 0.84, 0.5}, 0.17, rgb)}; }
Glyph hourglass() {
    // The two side strokes cross at (0.5, 0.5) to form the waist; the sand comes last and covers
    // them where they meet.
    return {stroke({0.22, 0.1, 0.78, 0.1}, 0.08), stroke({0.22, 0.9, 0.78, 0.9}, 0.08),
            stroke({0.28, 0.12, 0.28, 0.25, 0.5, 0.5, 0.72, 0.75, 0.72, 0.88}, 0.07),
            stroke({0.72, 0.12, 0.72, 0.25, 0.5, 0.5, 0.28, 0.75, 0.28, 0.88}, 0.07),
            fill({0.34, 0.86, 0.66, 0.86, 0.5, 0.66}, kGold)};
}
Glyph envelope() {
    return {frame(0.1, 0.24, 0.9, 0.78, 0.08), stroke({0.1, 0.26, 0.5, 0.56, 0.9, 0.26}, 0.08)};
}
Glyph triangle(double x0, double y0, double x1, double y1, double x2, double y2) {
    return {fill({x0, y0, x1, y1, x2, y2})};
}
Glyph question() {
    return {ring(0.5, 0.5, 0.42, 0.08), stroke({0.36, 0.38, 0.42, 0.26, 0.56, 0.24, 0.64, 0.34, 0.6, 0.44, 0.5, 0.52,
                                               0.5, 0.62},
                                              0.11),
            disc(0.5, 0.75, 0.07)};
}
Glyph lines() {
    Glyph g;
    for (double y : {0.25, 0.5, 0.75}) {
        g.push_back(disc(0.2, y, 0.07));
        g.push_back(stroke({0.36, y, 0.86, y}, 0.1));
    }
    return g;
}
Glyph lock() {
    // The shackle ends at y 0.46, where the body starts; the keyhole must follow the body or the
    // gold would hide it.
    return {stroke({0.32, 0.46, 0.32, 0.3, 0.4, 0.16, 0.6, 0.16, 0.68, 0.3, 0.68, 0.46}, 0.09), box(0.2, 0.46, 0.8, 0.88, kGold),
            disc(0.5, 0.64, 0.07)};
}
Glyph database() {
    // The sides stand at x 0.2 and 0.8, the ring's centre 0.5 less and plus its radius 0.3; a new
    // radius needs new sides.
    return {ring(0.5, 0.24, 0.3, 0.07), stroke({0.2, 0.24, 0.2, 0.78, 0.5, 0.9, 0.8, 0.78, 0.8, 0.24}, 0.07),
            stroke({0.2, 0.51, 0.5, 0.63, 0.8, 0.51}, 0.07)};
}
Glyph person() { return {disc(0.5, 0.3, 0.17), fill({0.16, 0.9, 0.24, 0.6, 0.5, 0.52, 0.76, 0.6, 0.84, 0.9})}; }
Glyph printer() {
    return {frame(0.28, 0.1, 0.72, 0.38, 0.07), box(0.1, 0.38, 0.9, 0.72), box(0.28, 0.6, 0.72, 0.9, kGrey),
            disc(0.8, 0.48, 0.04, kGreen)};
}
// An empty list means that the set has no such picture; both numbers() and picture() rely on this.
Glyph glyph(int id) {
    switch (id) {
        case 1: return calendar();                                     // date, month and time fields; menu items
        case 4: return printer();                                      // print
        case 5: return magnifier();                                    // calendar button; search
        case 6: return plus();                                         // new
        case 8: case 71: return pencil();                              // edit; font choice
        case 9: case 95: case 168: return tick();                      // OK; test
        case 12: case 24: return cross();                              // delete; cancel
        case 15: case 118: return page();                              // report; scripts
        case 16: return {fill({0.1, 0.16, 0.9, 0.16, 0.58, 0.52, 0.58, 0.88, 0.42, 0.78, 0.42, 0.52})};  // filter
        case 19: return {stroke({0.8, 0.18, 0.22, 0.18, 0.56, 0.5, 0.22, 0.82, 0.8, 0.82}, 0.12)};       // sums
        case 20: {                                                     // calculate
            Glyph g{frame(0.18, 0.08, 0.82, 0.92, 0.07), box(0.3, 0.2, 0.7, 0.36, kGreen)};
            for (double y : {0.5, 0.72})
                for (double x : {0.3, 0.55}) g.push_back(box(x, y, x + 0.15, y + 0.12));
            return g;
        }
        case 25: case 157: return hourglass();                         // wait, progress
        case 26: return triangle(0.2, 0.68, 0.8, 0.68, 0.5, 0.32);     // close a pop-up
        case 117: return triangle(0.2, 0.32, 0.8, 0.32, 0.5, 0.68);    // open a pop-up
        case 29: return triangle(0.3, 0.15, 0.3, 0.85, 0.75, 0.5);     // next
        case 30: return triangle(0.7, 0.15, 0.7, 0.85, 0.25, 0.5);     // previous
        case 31: return {fill({0.2, 0.15, 0.2, 0.85, 0.65, 0.5}), box(0.68, 0.15, 0.8, 0.85)};  // last
        case 32: return {fill({0.8, 0.15, 0.8, 0.85, 0.35, 0.5}), box(0.2, 0.15, 0.32, 0.85)};  // first
        case 34: return envelope();                                    // mail; the contractor register
        case 41: return triangle(0.1, 0.8, 0.9, 0.8, 0.5, 0.2);        // sorted
        case 42: return triangle(0.1, 0.2, 0.9, 0.2, 0.5, 0.8);        // sortable
        case 49: return question();                                    // help
        case 51: return {stroke({0.2, 0.32, 0.5, 0.62, 0.8, 0.32}, 0.14)};  // detail browse shown
        case 52: return {stroke({0.2, 0.68, 0.5, 0.38, 0.8, 0.68}, 0.14)};  // detail browse hidden
        case 58: return lines();                                       // list
        case 79: {                                                     // create a user
            Glyph g = person();
            for (const Shape& s : plus()) {
                Shape small = s;
                // Shrinks the plus into the lower right corner: 0.16 becomes 0.622 and 0.84
                // becomes 0.928. Every number is treated as a coordinate, which holds because
                // plus() yields strokes only; a circle's radius would be shifted as well.
                for (std::size_t i = 0; i < small.p.size(); ++i) small.p[i] = small.p[i] * 0.45 + 0.55;
                // The width shrinks less than the length, from 0.17 to 0.102, so the small plus
                // keeps a heavier line.
                small.w *= 0.6;
                g.push_back(small);
            }
            return g;
        }
        case 82: {                                                     // firewall
            Glyph g{frame(0.1, 0.14, 0.9, 0.86, 0.07, kRed)};
            // Two courses lines at 0.38 and 0.62 make three rows; the upright joints below are
            // staggered from row to row.
            for (double y : {0.38, 0.62}) g.push_back(stroke({0.1, y, 0.9, y}, 0.06, kRed));
            g.push_back(stroke({0.5, 0.14, 0.5, 0.38}, 0.06, kRed));
            g.push_back(stroke({0.3, 0.38, 0.3, 0.62}, 0.06, kRed));
            g.push_back(stroke({0.7, 0.38, 0.7, 0.62}, 0.06, kRed));
            g.push_back(stroke({0.5, 0.62, 0.5, 0.86}, 0.06, kRed));
            return g;
        }
        case 101: return {disc(0.5, 0.5, 0.38, kGreen)};
        case 102: return {disc(0.5, 0.5, 0.38, kRed)};
        case 105: return {ring(0.5, 0.5, 0.4, 0.09, kGreen), stroke({0.3, 0.52, 0.45, 0.67, 0.72, 0.36}, 0.12, kGreen)};  // check a number
        // The solid square is drawn second and hides the frame's lower right corner, from 0.38
        // onwards.
        case 119: return {frame(0.12, 0.12, 0.62, 0.62, 0.08), box(0.38, 0.38, 0.88, 0.88)};  // clone
        case 127: case 167: return lock();                             // password; encryption
        case 128: case 154: return magnifier();                        // the menu's search, idle and focused
        case 129: case 155: return triangle(0.3, 0.15, 0.3, 0.85, 0.75, 0.5);  // the menu's next result
        case 133: return cross(kGrey, 0.26);                           // clear the menu's search box
        case 153: return database();                                   // database
        case 166: return {stroke({0.62, 0.3, 0.62, 0.72, 0.5, 0.86, 0.38, 0.72, 0.38, 0.2, 0.46, 0.1, 0.54, 0.2, 0.54,
                                  0.66},
                                 0.07)};                               // attachment
        default: return {};
    }
}

// Distance from a point to the nearest point of a segment, not of the endless line through it.
double toSegment(double px, double py, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double len = dx * dx + dy * dy;
    // The clamp stops the projection at the ends: for (2, 0) against (0, 0) to (1, 0), t falls
    // from 2 to 1 and the distance is 1. This gives strokes round ends and joins. A segment of
    // zero length takes t = 0, which avoids a division by zero and measures to its point.
    const double t = len > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len, 0.0, 1.0) : 0.0;
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

// Even-odd test: counts the edges that a ray from the point towards larger x crosses; an odd count
// is inside. In the square 0..1, the point (0.5, 0.5) crosses only the edge at x = 1.
bool inside(const std::vector<double>& p, double x, double y) {
    bool in = false;
    const std::size_t n = p.size() / 2;
    // `j` trails `i` and starts at the last point, so the closing edge is tested without repeating
    // the first point.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
        // Comparing both ends with the same strict sign counts a corner shared by two edges once
        // when the outline passes through it, and skips level edges, so the division never meets
        // yj == yi.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

bool covers(const Shape& s, double x, double y) {
    switch (s.kind) {
        case Kind::Stroke:
            // Steps one point at a time, so that neighbouring segments share a point: six numbers
            // give two segments. Adding to `i` instead of subtracting from the unsigned size keeps
            // short lists from wrapping; a single point draws nothing.
            for (std::size_t i = 0; i + 3 < s.p.size(); i += 2)
                if (toSegment(x, y, s.p[i], s.p[i + 1], s.p[i + 2], s.p[i + 3]) <= s.w / 2) return true;
            return false;
        case Kind::Fill: return inside(s.p, x, y);
        // Radius 0.42 and width 0.08 cover distances from 0.38 to 0.46.
        case Kind::Ring: return std::abs(std::hypot(x - s.p[0], y - s.p[1]) - s.p[2]) <= s.w / 2;
        case Kind::Disc: return std::hypot(x - s.p[0], y - s.p[1]) <= s.p[2];
    }
    return false;
}

// Straight alpha over: the shape's colour at `alpha` laid on the pixel.
uint32_t over(uint32_t dst, uint32_t rgb, double alpha) {
    const double da = (dst >> 24) / 255.0;
    const double oa = alpha + da * (1 - alpha);
    // Nothing on nothing stays empty; the division by `oa` below needs it above zero.
    if (oa <= 0) return 0;
    auto channel = [&](int shift) {
        // Each colour is weighted by its alpha and the sum divided by `oa`, so empty pixels do not
        // darken edges: 0xFF0000 at 0.5 on an empty pixel gives 0x80FF0000.
        const double s = ((rgb >> shift) & 0xFF) / 255.0, d = ((dst >> shift) & 0xFF) / 255.0;
        return static_cast<uint32_t>(std::lround((s * alpha + d * da * (1 - alpha)) / oa * 255.0));
    };
    return (static_cast<uint32_t>(std::lround(oa * 255.0)) << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

}  // namespace

const std::vector<int>& DefaultIcons::numbers() {
    static const std::vector<int> all = [] {
        std::vector<int> out;
        // A picture numbered 1000 or above would be drawn by picture() but not listed here.
        for (int id = 0; id < 1000; ++id)
            if (!glyph(id).empty()) out.push_back(id);
        return out;
    }();
    return all;
}

std::optional<Image> DefaultIcons::picture(int id, int side) {
    const Glyph g = glyph(id);
    if (g.empty() || side < 1) return std::nullopt;
    constexpr int kSamples = 4;
    Image img;
    img.width = side;
    img.height = side;
    // Widened before multiplying, so the product is not computed in int. Zero is a fully
    // transparent pixel.
    img.argb.assign(static_cast<std::size_t>(side) * side, 0);
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col) {
            // Row 0 is the top of the drawing but is stored last: with side 16 it starts at index
            // 240.
            uint32_t& px = img.argb[static_cast<std::size_t>(side - 1 - row) * side + col];  // rows bottom-up
            for (const Shape& s : g) {
                int hit = 0;
                // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel both ways, then are divided by
                // `side` to reach the unit square.
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        hit += covers(s, (col + (sx + 0.5) / kSamples) / side, (row + (sy + 0.5) / kSamples) / side);
                // The share of samples hit becomes the alpha: 4 of 16 gives 0.25. Shapes that miss
                // leave the pixel alone.
                if (hit > 0) px = over(px, s.rgb, static_cast<double>(hit) / (kSamples * kSamples));
            }
        }
    return img;
}

}  // namespace kad
