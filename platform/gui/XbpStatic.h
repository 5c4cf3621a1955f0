// A static: text, group box, bitmap, rectangle, frames and lines, told apart by
// `type`, each with its own look. The caption is a text or a bitmap object; a
// bitmap destroyed while still the caption draws nothing. With autoSize the
// size follows the caption.
#pragma once

#include "platform/gui/XbpWindow.h"

namespace kad {

class XbpBitmap;

class XbpStatic : public XbpWindow {
    KAD_CLASS(XbpStatic)
public:
    XbpStatic() = default;

    Value setCaption(const Value& caption);

    int type = 1;
    int options = 0;
    Value caption;
    bool autoSize = false;

    // The size the caption needs under the part's font and the screen's metrics.
    static Size captionSize(const Value& caption, const FontDesc& font);

protected:
    void onCreate() override;
    void drawLook(XbpPresSpace& ps) override;

private:
    void fitCaption();
    void drawBitmap(XbpPresSpace& ps, XbpBitmap& b);
};

}  // namespace kad
