// Wykres2D: the guards stand where a careless call would loop or divide by
// zero. An axis with no scale (its divisor 0) gets no ticks or labels and puts
// its values at the axis; a step of 0 or less, or so small that there would
// be more ticks than the axis has pixels, draws no ticks on that axis; a point
// without a label (labels on some points only) gets none. Texts are measured
// by their text box, as every text of the chart is placed.
#include "composite/Wykres2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "outside/sibling/TextFunctions.h"
#include "platform/gui/Gra.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"

namespace kad {

namespace {

// Collects points, keeps their range and paints a chart of them into a bitmap. init prepares the
// bitmap and the plot area, dodajPunkty stores points and grows aMin and aMax, and strefa, osie
// and polaczPunkty turn values into pixels through toPixel. That mapping reads the range and
// lRelative at the moment of painting, so all points, poszerz and wzglednyWykres must come before
// the first drawing call, or parts of the picture stand at different scales. utworz finally shows
// the bitmap in a control.
constexpr int kFill = 2;  // the presentation space's fill mode
constexpr int kBitmapStatic = 5;
constexpr double kArrow = 5;
constexpr double kTickGap = 25;
constexpr double kLabelGap = 10;

// Index i counts from 1, as in the runtime's arrays; a value that is no array reads as 0.
double num(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber() : 0; }

Point at(double x, double y) { return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))}; }

}  // namespace

Value Wykres2D::init(Args& a) {
    const Value title = arg(a, 0);
    aSize = arg(a, 1);
    aMargin = arg(a, 2).isArray() ? arg(a, 2) : Value(makeArray({Value(10), Value(10), Value(10), Value(10)}));
    lRelative = Value(false);
    oPS = send(send(ClassObject("XbpPresSpace"), "new"), "create");
    oBitmap = send(send(ClassObject("XbpBitmap"), "new"), "create");
    send(oBitmap, "presSpace", oPS);
    send(oBitmap, "make", Value(num(aSize, 1)), Value(num(aSize, 2)));
    auto ps = presSpaceOf(oPS);
    ps->setColor(Value(0), Value(0));
    // Fills the whole bitmap with colour 0 before anything is drawn; the pair 1 on 0 set next is
    // the one that text and lines rely on afterwards.
    GraBox(*ps, {0, 0}, at(num(aSize, 1), num(aSize, 2)), kFill);
    ps->setColor(Value(1), Value(0));
    const std::string caption = title.toText();
    const auto [width, height] = measure(caption);
    text((num(aSize, 1) - width) / 2, num(aSize, 2) - 1.5 * height, caption);
    // What the margins and the title strip leave over. A 400 by 300 bitmap with margins of 10 and
    // a title 12 high gives 400 - 20 = 380 by 300 - 18 - 20 = 262.
    aDrawSize = pairOf(num(aSize, 1) - num(aMargin, 1) - num(aMargin, 3),
                       num(aSize, 2) - 1.5 * height - num(aMargin, 2) - num(aMargin, 4));
    aPoints = Value(makeArray());
    aLabels = Value(makeArray());
    // Nil means no point yet. Starting from 0 instead would pull 0 into every range.
    aMin = Value(makeArray({Value(), Value()}));
    aMax = Value(makeArray({Value(), Value()}));
    return Value(self());
}

std::pair<double, double> Wykres2D::measure(const std::string& s) const {
    const auto box = GraQueryTextBox(*presSpaceOf(oPS), s);
    // Top-left, bottom-left, top-right, bottom-right.
    return {static_cast<double>(box[2].x - box[0].x), static_cast<double>(box[0].y - box[1].y)};
}

void Wykres2D::line(double x1, double y1, double x2, double y2) {
    GraLine(*presSpaceOf(oPS), at(x1, y1), at(x2, y2));
}

void Wykres2D::text(double x, double y, const std::string& s) { GraStringAt(*presSpaceOf(oPS), at(x, y), s); }

// Turns true with the first stored point, as dodajPunkty sets the lower and upper limits of both
// axes together.
bool Wykres2D::limitsSet() const {
    for (const Value* limits : {&aMin, &aMax})
        for (std::size_t k = 1; k <= 2; ++k)
            if (!limits->isArray() || !limits->asArray()->get(k).isNumber()) return false;
    return true;
}

std::optional<double> Wykres2D::scaleOf(int k) const {
    // Relative scaling divides by the span, absolute scaling by the maximum alone. So the divisor
    // is 0 when the points of a relative axis share one value, or when an absolute axis has its
    // maximum at 0.
    const double d = lRelative.toLogical(false) ? num(aMax, k) - num(aMin, k) : num(aMax, k);
    if (d == 0 || !std::isfinite(d)) return std::nullopt;
    return d;
}

double Wykres2D::toPixel(int k, double value) const {
    const auto d = scaleOf(k);
    if (!d) return num(aMargin, k);
    // The minimum is subtracted in both modes. With a range of 20 to 100, 200 pixels and a margin
    // of 10, the value 100 lands at 80 * 200 / 100 + 10 = 170 in absolute mode and at 80 * 200 /
    // 80 + 10 = 210 in relative mode.
    return (value - num(aMin, k)) * num(aDrawSize, k) / *d + num(aMargin, k);
}

// Points add up over several calls, and an entry with fewer than two elements is passed over.
Value Wykres2D::dodajPunkty(const Value& points) {
    if (!points.isArray()) return Value(self());
    auto& mins = *aMin.asArray();
    auto& maxs = *aMax.asArray();
    for (const Value& p : points.asArray()->items()) {
        if (!p.isArray() || p.asArray()->size() < 2) continue;
        const Value x = p.asArray()->get(1), y = p.asArray()->get(2);
        aPoints.asArray()->add(Value(makeArray({x, y})));
        if (p.asArray()->size() >= 3) aLabels.asArray()->add(p.asArray()->get(3));
        const Value xy[] = {x, y};
        for (std::size_t k = 1; k <= 2; ++k) {
            const double v = xy[k - 1].toNumber();
            // The first value replaces the nil in both limits; later ones only widen them. Points
            // {2, 5} and {4, 1} give x from 2 to 4 and y from 1 to 5.
            if (!maxs.at(k).isNumber() || maxs.at(k).asNumber() < v) maxs.at(k) = Value(v);
            if (!mins.at(k).isNumber() || mins.at(k).asNumber() > v) mins.at(k) = Value(v);
        }
    }
    return Value(self());
}

Value Wykres2D::poszerz(const Value& factor) {
    if (!limitsSet()) return Value(self());
    const double f = factor.toNumber();
    for (std::size_t k = 1; k <= 2; ++k) {
        const double max = num(aMax, k), min = num(aMin, k);
        // Only the upper limit moves: 20 to 100 with factor 1.1 becomes 20 to 108. A factor of 1
        // changes nothing, and repeated calls build on each other.
        aMax.asArray()->at(k) = Value(max + (max - min) * (f - 1));
    }
    return Value(self());
}

Value Wykres2D::wzglednyWykres(const Value& on) {
    lRelative = Value(on.toLogical(false));
    return {};
}

Value Wykres2D::sortujPunkty() {
    auto& items = aPoints.asArray()->items();
    // Sorting by x lets polaczPunkty draw from left to right; points with equal x keep the order
    // in which they were added.
    std::stable_sort(items.begin(), items.end(), [](const Value& a, const Value& b) { return num(a, 1) < num(b, 1); });
    return {};
}

Value Wykres2D::polaczPunkty() {
    const auto& items = aPoints.asArray()->items();
    // Joins neighbours in stored order. Starting at 1 means that no point or a single one draws
    // nothing.
    for (std::size_t i = 1; i < items.size(); ++i)
        line(toPixel(1, num(items[i - 1], 1)), toPixel(2, num(items[i - 1], 2)), toPixel(1, num(items[i], 1)),
             toPixel(2, num(items[i], 2)));
    return Value(self());
}

Value Wykres2D::strefa(const Value& from, const Value& to, const Value& colour) {
    if (!limitsSet()) return Value(self());
    auto ps = presSpaceOf(oPS);
    ps->setColor(colour, colour);
    // The corners are given in chart values, not pixels. The filled box covers whatever lies
    // beneath, so zones belong before the axes and the line.
    GraBox(*ps, at(toPixel(1, num(from, 1)), toPixel(2, num(from, 2))), at(toPixel(1, num(to, 1)), toPixel(2, num(to, 2))),
           kFill);
    // Restores the pair set in init, since the other drawing methods set no colour of their own.
    ps->setColor(Value(1), Value(0));
    return Value(self());
}

std::optional<long> Wykres2D::ticks(int k, const Value& step) const {
    if (!scaleOf(k)) return std::nullopt;
    const double s = step.toNumber();
    // Written as a negated comparison so that a step that is not a number is refused as well.
    if (!(s > 0) || !std::isfinite(s)) return std::nullopt;
    const double span = num(aMax, k) - num(aMin, k);
    // The span turns negative when poszerz was given a factor below 0.
    if (span < 0) return 0;
    // Both ends count: 0 to 100 in steps of 25 gives 4 + 1 = 5 ticks.
    const double count = std::floor(span / s) + 1;
    // Compared while still a double, because converting a huge or infinite count to long would be
    // undefined.
    if (!(count <= num(aDrawSize, k))) return std::nullopt;
    return static_cast<long>(count);
}

Value Wykres2D::osie(const Value& captions, const Value& steps) {
    const double L = num(aMargin, 1), B = num(aMargin, 2), R = num(aMargin, 3);
    const double W = num(aDrawSize, 1), H = num(aDrawSize, 2);
    line(L, B, L + W, B);
    line(L + W - kArrow, B + kArrow, L + W, B);
    line(L + W - kArrow, B - kArrow, L + W, B);
    line(L, B, L, B + H);
    line(L - kArrow, B + H - kArrow, L, B + H);
    line(L + kArrow, B + H - kArrow, L, B + H);
    const std::string xCaption = captions.isArray() ? captions.asArray()->get(1).toText() : std::string();
    const std::string yCaption = captions.isArray() ? captions.asArray()->get(2).toText() : std::string();
    // Right-aligned, so the caption ends where the x axis ends.
    text(num(aSize, 1) - measure(xCaption).first - R, B + kArrow, xCaption);
    text(L + kArrow, H, yCaption);
    // With no points the chart still has its axes and captions, but nothing to scale ticks by.
    if (!limitsSet()) return Value(self());

    const auto& points = aPoints.asArray()->items();
    const auto& labels = aLabels.asArray()->items();
    // A single labelled point is enough to switch the x axis from ticks to point labels; the x
    // step is then not used.
    if (!labels.empty()) {
        if (scaleOf(1)) {
            double freeFrom = 0;
            for (std::size_t i = 0; i < points.size() && i < labels.size(); ++i) {
                const double x = toPixel(1, num(points[i], 1));
                const std::string label = labels[i].toText();
                const auto [width, height] = measure(label);
                // Drops a label that would start left of the bitmap or too near the last one
                // drawn. Labels 40 wide at x 50, 80 and 110: the first ends at 70, so the next may
                // start at 80; the second would start at 60 and is dropped, the third starts at 90
                // and is drawn. This relies on points in ascending x.
                if (x - width / 2 < freeFrom) continue;
                text(x - width / 2, B - 2 - 1.2 * height, label);
                freeFrom = x + width / 2 + kLabelGap;
            }
        }
    } else if (const auto n = ticks(1, steps.isArray() ? steps.asArray()->get(1) : Value())) {
        double v = num(aMin, 1);
        const double step = steps.asArray()->get(1).toNumber();
        // The maximum normally ends the loop. The counter ends it when the step is too small to
        // change a very large v.
        for (long i = 0; i < *n + 1 && v <= num(aMax, 1); ++i, v += step) {
            const double x = toPixel(1, v);
            line(x, B - 2, x, B + 2);
            const std::string label = StrTrim(Value(v));
            const auto [width, height] = measure(label);
            text(x - width / 2, B - 2 - 1.2 * height, label);
        }
    }

    const auto n = ticks(2, steps.isArray() ? steps.asArray()->get(2) : Value());
    if (!n) return Value(self());
    struct Label {
        double x, y;
        std::string text;
    };
    std::vector<Label> yLabels;
    // Far enough below the bitmap for the first tick to pass the gap test.
    double lastTick = -100;
    double v = num(aMin, 2);
    const double step = steps.asArray()->get(2).toNumber();
    for (long i = 0; i < *n + 1 && v <= num(aMax, 2); ++i, v += step) {
        const double y = toPixel(2, v);
        // Thins crowded ticks: at y 10, 22, 34 and 46 only 10 and 46 are drawn. The label is
        // collected either way and thinned separately below.
        if (lastTick + kTickGap < y) {
            line(L - 2, y, L + 2, y);
            lastTick = y;
        }
        const std::string label = StrTrim(Value(v));
        const auto [width, height] = measure(label);
        // Placed to end just left of the axis, centred on the value's height.
        yLabels.push_back({L - width - 0.2 * height, y - height / 2, label});
    }
    // The thinning compares with the last drawn label only, so the labels must come from the
    // bottom up whichever way the values ran.
    std::stable_sort(yLabels.begin(), yLabels.end(), [](const Label& a, const Label& b) { return a.y < b.y; });
    double lastLabel = -100;
    for (const Label& l : yLabels) {
        if (!(lastLabel + kTickGap < l.y)) continue;
        text(l.x, l.y, l.text);
        lastLabel = l.y;
    }
    return Value(self());
}

Value Wykres2D::utworz(const Value& parent, const Value& owner, const Value& pos) {
    // The control gets the bitmap's own size. It is returned to the caller, and the chart keeps no
    // reference to it.
    const Value pictureStatic = send(ClassObject("XbpStaticScalable"), "new", parent, owner, pos, aSize);
    set(pictureStatic, "type", Value(kBitmapStatic));
    set(pictureStatic, "caption", oBitmap);
    send(pictureStatic, "create");
    return pictureStatic;
}

KAD_REGISTER(Wykres2D, "Wykres2D") {
    using W = Wykres2D;
    // The private helpers are not registered, so calls by name reach only the public steps.
    c.member("oPS", &W::oPS, Vis::Hidden)
        .member("oBitmap", &W::oBitmap, Vis::Hidden)
        .member("aSize", &W::aSize, Vis::Hidden)
        .member("aDrawSize", &W::aDrawSize, Vis::Hidden)
        .member("aPoints", &W::aPoints, Vis::Hidden)
        .member("aLabels", &W::aLabels, Vis::Hidden)
        .member("aMin", &W::aMin, Vis::Hidden)
        .member("aMax", &W::aMax, Vis::Hidden)
        .member("aMargin", &W::aMargin, Vis::Hidden)
        .member("lRelative", &W::lRelative, Vis::Hidden)
        .method("init", &W::init)
        .method("dodajPunkty", &W::dodajPunkty)
        .method("strefa", &W::strefa)
        .method("osie", &W::osie)
        .method("sortujPunkty", [](W& w, Args&) { return w.sortujPunkty(); })
        .method("polaczPunkty", [](W& w, Args&) { return w.polaczPunkty(); })
        .method("utworz", &W::utworz)
        .method("poszerz", &W::poszerz)
        .method("wzglednyWykres", &W::wzglednyWykres);
}

}  // namespace kad
