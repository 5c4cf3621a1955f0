// RamkaGrupujaca: the group frame, a frame with its caption along the top
// edge. In the caption-label look the caption is two labels on one spot, one
// on the frame's parent (so the text may rise above the frame) and one inside
// it; in the border-line look four lines run 6 pixels below the top edge; in
// the group-box look the static shows the caption itself. It exists as soon
// as `new` returns. Sizes are logical pixels.
#pragma once

#include "controls/Ramka.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

class RamkaGrupujaca : public XbpStaticScalable {
    KAD_CLASS(RamkaGrupujaca)
public:
    RamkaGrupujaca() = default;

    // (parent, position, size, caption); lowers the caller's height by 4 in
    // the caption-label look.
    Value init(Args& a);
    // The caption access and assign (over the inherited member `caption`): a
    // text becomes the caption; the answer is the caption.
    Value captionOf(const Value& xCaption);
    Value setCaption(const Value& text);
    Value setSize(const Value& size, const Value& lPaint = {});
    Value wszystkiePodpola() const;

    Value aStatic;
    Value aBorders;

private:
    Value makeLabel(const Value& parent, const Value& pos, const Value& text);
};

}  // namespace kad
