// Ramka: the plain frame, a static into which forms place controls, drawn with
// a thin border. Its look is chosen once, at creation: a frame static on the
// newer runtime, four one-pixel border lines while visual styles are active,
// otherwise the captioned group box's plain form. It exists as soon as `new`
// returns. Sizes are logical pixels.
#pragma once

#include "scaling/XbpStaticScalable.h"

namespace kad {

class Ramka : public XbpStaticScalable {
    KAD_CLASS(Ramka)
public:
    Ramka() = default;

    // The three looks of the frames, in the order they are tested.
    enum class Look { CaptionLabels, BorderLines, GroupBox };
    static Look chooseLook();
    // A one-pixel line (static type 9) in `parent`.
    static Value makeLine(const Value& parent, const Value& pos, const Value& size);

    // (parent, position, size)
    Value init(Args& a);
    Value setSize(const Value& size, const Value& lPaint = {});
    Value setPosAndSize(const Value& pos, const Value& size, const Value& lPaint = {});

    Value aBorders;
    Value skrotKlawiszowy;

private:
    void layOutBorders(const Value& size, const Value& lPaint);
};

}  // namespace kad
