// Wykres2D: a small line chart of one series, painted step by step into an
// off-screen bitmap and shown as a bitmap static. There is no retained scene:
// each drawing method paints at once, later calls over earlier ones. The host
// adds points, may widen the range and switch to relative scaling, shades
// zones, draws the axes, joins the points and places the picture. Coordinates
// are the bitmap's pixels, origin bottom left.
#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class Wykres2D : public virtual Object {
    KAD_CLASS(Wykres2D)
public:
    Wykres2D() = default;

    // (title, size {w, h}, margins {left, bottom, right, top} = {10, 10, 10, 10})
    Value init(Args& a);
    Value dodajPunkty(const Value& points);
    Value strefa(const Value& from, const Value& to, const Value& colour);
    Value osie(const Value& captions, const Value& steps);
    Value sortujPunkty();
    Value polaczPunkty();
    Value utworz(const Value& parent, const Value& owner, const Value& pos);
    Value poszerz(const Value& factor);
    Value wzglednyWykres(const Value& on);

    Value oPS;
    Value oBitmap;
    Value aSize;
    Value aDrawSize;
    Value aPoints;
    Value aLabels;
    Value aMin;
    Value aMax;
    Value aMargin;
    Value lRelative;

private:
    bool limitsSet() const;
    // Axis k (1 x, 2 y): the divisor of the value-to-pixel mapping, or none
    // when the axis has no scale.
    std::optional<double> scaleOf(int k) const;
    double toPixel(int k, double value) const;
    // {width, height} of a text in the chart's font.
    std::pair<double, double> measure(const std::string& text) const;
    void line(double x1, double y1, double x2, double y2);
    void text(double x, double y, const std::string& s);
    // How many ticks from min to max in `step`, or none when the step is no
    // step or the ticks would outnumber the axis's pixels.
    std::optional<long> ticks(int k, const Value& step) const;
};

}  // namespace kad
