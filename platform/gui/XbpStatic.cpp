// Statics: caption, autoSize and the look of each type.
#include "platform/gui/XbpStatic.h"

#include "platform/gui/GuiLock.h"
#include "platform/gui/Look.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {

// Paints a background, then either a bitmap caption or the look that belongs to the type number. A
// bitmap wins over the type, so the switch in drawLook is reached only without one. Sizing runs
// apart from painting: onCreate and setCaption both go through fitCaption, which does nothing
// without autoSize and otherwise takes its measure from captionSize.
constexpr int kPadX = 2;  // each side
constexpr int kPadY = 1;
constexpr int kTypeGroupBox = 2;
constexpr int kTypeFilledRect = 7;
constexpr int kTypeFrame = 8;
constexpr int kTypeFrameAlt = 9;
constexpr int kTypeFrameBox = 12;
constexpr int kTypeRecessedBox = 13;
constexpr int kTypeRaisedLine = 16;
constexpr int kTypeRecessedLine = 17;
// Bits of options, tested singly by drawBitmap. For plain text the whole options value goes to
// look::text as its flags.
constexpr int kCentred = 1;  // options
constexpr int kStretch = 64;

}  // namespace

// Text gets its padding on both sides, so 40 by 13 becomes 44 by 15. A bitmap gets none, and a
// destroyed one yields an empty size.
Size XbpStatic::captionSize(const Value& caption, const FontDesc& font) {
    if (auto b = bitmapOf(caption)) return b->alive() ? b->shownSize() : Size{};
    const TextExtent e = Screen::textMetrics()->measure(caption.toText(), font, Screen::dpi());
    return {e.width + 2 * kPadX, e.height() + 2 * kPadY};
}

void XbpStatic::fitCaption() {
    if (autoSize) setSize(captionSize(caption, font()));
}

void XbpStatic::onCreate() {
    XbpWindow::onCreate();
    fitCaption();
}

Value XbpStatic::setCaption(const Value& c) {
    requireGuiLock();
    caption = c;
    // A caption set while the part is not alive is just stored; onCreate does the fitting.
    if (alive()) fitCaption();
    markDirty();
    return Value(true);
}

namespace {

// An etched line across the longer side: `first` above or left of `second`.
void etchedLine(XbpPresSpace& ps, const Rect& r, const Ink& first, const Ink& second) {
    // A square counts as horizontal. y grows upwards, so in a rectangle 100 by 4 the first line
    // runs at y = 2 and the second below it at y = 1.
    if (r.right - r.left >= r.top - r.bottom) {
        const int y = (r.bottom + r.top) / 2;
        look::line(ps, {r.left, y}, {r.right - 1, y}, first);
        look::line(ps, {r.left, y - 1}, {r.right - 1, y - 1}, second);
        return;
    }
    const int x = (r.left + r.right) / 2;
    look::line(ps, {x, r.bottom}, {x, r.top - 1}, first);
    look::line(ps, {x + 1, r.bottom}, {x + 1, r.top - 1}, second);
}

}  // namespace

void XbpStatic::drawLook(XbpPresSpace& ps) {
    const Rect r = bounds();
    const Value bg = colorBG();
    if (bg.isNumber() && !look::transparent(bg)) look::fill(ps, r, Ink::of(bg, StyleRole::Face));
    // Drawn over the background fill, which stays visible wherever the bitmap does not reach.
    if (auto b = bitmapOf(caption)) {
        drawBitmap(ps, *b);
        return;
    }
    // A caption that is neither text nor bitmap is drawn as an empty text.
    const std::string text = caption.isText() ? caption.asText() : std::string();
    switch (type) {
        case kTypeGroupBox: {
            // The frame's top runs through the middle of the title, which sits on the background.
            const int fontHeight = font().heightAt(Screen::dpi());
            // A font 16 high puts the frame's top edge 8 below the part's top.
            const int top = r.top - std::max(1, fontHeight / 2);
            look::frame(ps, {r.left, r.bottom, r.right, top}, StyleRole::Grid);
            const int x = look::scaled(8);
            const Rect title{x, r.top - fontHeight - fontHeight / 4 - 2, r.right - x, r.top};
            // The title must follow the frame: its own backing covers the piece of line behind the
            // letters.
            look::textOn(ps, title, text, font(), textInk(), 0, Ink::of(bg, StyleRole::Face), 2);
            return;
        }
        case kTypeFilledRect:
            // With a numeric background the fill above has already settled the matter; the
            // foreground colour serves when there is none.
            if (!bg.isNumber()) look::fill(ps, r, Ink::of(colorFG(), StyleRole::Face));
            return;
        case kTypeFrame:
        case kTypeFrameAlt:
        case kTypeFrameBox: look::frame(ps, r, Ink::of(colorFG(), StyleRole::Border)); return;
        case kTypeRecessedBox:
            look::frame(ps, r, StyleRole::Shadow);
            // The light line lies one pixel inside the bottom edge of the shadow frame.
            look::line(ps, {r.left + 1, r.bottom + 1}, {r.right - 1, r.bottom + 1}, StyleRole::Light);
            return;
        // Raised and recessed lines use the same two inks in opposite order.
        case kTypeRaisedLine: etchedLine(ps, r, StyleRole::Light, StyleRole::Shadow); return;
        case kTypeRecessedLine: etchedLine(ps, r, StyleRole::Shadow, StyleRole::Light); return;
        default: break;
    }
    // Any type without a case of its own, the default 1 among them, is drawn as text.
    look::text(ps, r, text, font(), textInk(), options);
}

void XbpStatic::drawBitmap(XbpPresSpace& ps, XbpBitmap& b) {
    if (!b.alive()) return;
    const Rect r = bounds();
    // Stretching is tested first, so it wins when both bits are set.
    if (options & kStretch) {
        look::bitmap(ps, b, r);
        return;
    }
    const Size s = b.shownSize();
    Point at{0, 0};
    // A bitmap larger than the part gets a negative offset and overhangs equally on both sides:
    // 100 wide in 60 starts at -20. Without the bit it sits in the bottom left corner.
    if (options & kCentred) at = {(r.right - s.w) / 2, (r.top - s.h) / 2};
    look::bitmap(ps, b, {at.x, at.y, at.x + s.w, at.y + s.h});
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
