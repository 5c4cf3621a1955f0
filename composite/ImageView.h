// ImageView: a static that shows one picture, from a file or a numbered bitmap
// resource of the program, scaled into the control with its proportions kept
// and centred on palette colour 0. A left click opens the picture at its own
// pixel size in a borderless modal window centred on the desktop, which the
// next click closes. Drawing is in the control's device pixels.
#pragma once

#include <array>

#include "scaling/XbpStaticScalable.h"

namespace kad {

class ImageView : public XbpStaticScalable {
    KAD_CLASS(ImageView)
public:
    ImageView() = default;

    Value init(Args& a);
    Value create(Args& a) override;
    using XbpStaticScalable::create;
    Value load(const Value& what);
    Value display(const Value& clip = {});
    Value erase();
    void lbClick(const Value& pos = {}, const Value& mp2 = {}) override;

    // Where a picture of bw x bh lands in a control of w x h device pixels,
    // {left, bottom, right, top}: the picture's own shape picks the limiting
    // side, the other is centred while it fits and cut by the clip otherwise.
    static std::array<double, 4> target(double w, double h, double bw, double bh);

    Value oPS;
    Value oBitmap;
    Value file;
};

}  // namespace kad
