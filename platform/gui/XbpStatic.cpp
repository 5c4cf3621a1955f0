// Statics: caption, autoSize and the recorded look of text, group box and bitmap.
#include "platform/gui/XbpStatic.h"

#include "platform/gui/Colors.h"
#include "platform/gui/DrawOp.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Look.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/ClassInfo.h"

namespace kad {

namespace {

constexpr int kPadX = 2;  // each side
constexpr int kPadY = 1;
constexpr int kTypeText = 1;
constexpr int kTypeGroupBox = 2;
constexpr int kTypeBitmap = 5;

}  // namespace

Size XbpStatic::captionSize(const Value& caption, const FontDesc& font) {
    if (auto b = bitmapOf(caption)) return b->alive() ? b->pixelSize() : Size{};
    const TextExtent e = Screen::textMetrics()->measure(caption.toText(), font, Screen::dpi());
    return {e.width + 2 * kPadX, e.height() + 2 * kPadY};
}

void XbpStatic::fitCaption() {
    if (autoSize) setSize(sizeValue(captionSize(caption, font())));
}

void XbpStatic::onCreate() {
    XbpWindow::onCreate();
    fitCaption();
}

Value XbpStatic::setCaption(const Value& c) {
    GuiGuard g;
    caption = c;
    if (alive()) fitCaption();
    markDirty();
    return Value(true);
}

void XbpStatic::drawLook(XbpPresSpace& ps) {
    XbpWindow::drawLook(ps);
    const Rect all{0, 0, size_.w, size_.h};
    const Value fg = colorFG().isNil() ? Value(clr::Black) : colorFG();
    if (auto b = bitmapOf(caption)) {
        if (type == kTypeBitmap && b->alive()) b->drawInto(ps, all, (options & 64) != 0);
        return;
    }
    if (type == kTypeGroupBox) look::frame(ps, all, Value(clr::DarkGrey));
    if ((type == kTypeText || type == kTypeGroupBox) && caption.isText() && !caption.asText().empty())
        look::caption(ps, all, caption.asText(), isEnabled() ? fg : Value(clr::SysDisabledText), options);
}

KAD_REGISTER(XbpStatic, "XbpStatic") {
    c.parents<XbpWindow>()
        .member("type", &XbpStatic::type)
        .member("options", &XbpStatic::options)
        .member("caption", &XbpStatic::caption)
        .member("autoSize", &XbpStatic::autoSize)
        .method("setCaption", &XbpStatic::setCaption);
}

}  // namespace kad
