// Bitmaps: making, loading through the resource store and the image codec, and
// recording their drawing on presentation spaces.
#include "platform/gui/XbpBitmap.h"

#include "platform/gui/DrawOp.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/ImageCodec.h"
#include "platform/gui/ResourceStore.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/text/AnsiPath.h"

namespace kad {

// Answers null both for a value that is no object and for an object of another class, so callers
// need a single test.
std::shared_ptr<XbpBitmap> bitmapOf(const Value& v) {
    if (!v.isObject()) return nullptr;
    return std::dynamic_pointer_cast<XbpBitmap>(v.asObject());
}

Value XbpBitmap::create(Args& a) {
    requireGuiLock();
    status_ = 1;
    // An argument that is no presentation space leaves the present one in place. No pixels are
    // made here; they come from make, load or loadFile.
    if (auto ps = presSpaceOf(arg(a, 0))) ps_ = ps;
    return Value(self());
}

void XbpBitmap::destroy() {
    requireGuiLock();
    status_ = 0;
    ps_.reset();
}

int XbpBitmap::status() const {
    requireGuiLock();
    return status_;
}

// The one place where the pixels are replaced. The sizes are read from image_ because img has been
// moved from. forTheScale is not touched, so each caller sets it to suit where its pixels came
// from.
void XbpBitmap::setImage(Image img) {
    requireGuiLock();
    image_ = std::move(img);
    xSize = image_.width;
    ySize = image_.height;
    status_ = 1;
}

bool XbpBitmap::make(const Value& width, const Value& height) {
    const int w = static_cast<int>(width.toNumber());
    const int h = static_cast<int>(height.toNumber());
    // Checked before the memory is asked for, and a refusal leaves the old image as it was. The
    // product below is formed in size_t, so it cannot overflow int.
    if (!ImageCodec::withinLimits(w, h)) return false;
    Image img;
    img.width = w;
    img.height = h;
    // All four channels at full: the new bitmap starts as opaque white.
    img.argb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFFFFFFFF);
    setImage(std::move(img));
    // Pixels made by code already count as screen pixels, so shownSize does not enlarge them as it
    // does loaded images.
    forTheScale = true;
    return true;
}

// Answers the space held before the call. Passing something that is no presentation space changes
// nothing, which makes it a plain query.
Value XbpBitmap::presSpace(const Value& ps) {
    requireGuiLock();
    const Value previous = ps_ ? Value(ps_) : Value();
    if (auto p = presSpaceOf(ps)) ps_ = p;
    return previous;
}

bool XbpBitmap::load(Args& a) {
    Value library = arg(a, 0);
    Value id = arg(a, 1);
    // A lone number is the resource id, not the library: load(5) becomes id 5 with a nil library.
    if (a.size() == 1 && library.isNumber()) {
        id = library;
        library = Value();
    }
    if (!id.isNumber() || !(library.isNil() || library.isText())) return false;
    auto img = ResourceStore::bitmap(library.toText(), static_cast<int>(id.asNumber()));
    // Leaving before setImage keeps the previous image and sizes when the resource cannot be had.
    if (!img) return false;
    setImage(std::move(*img));
    forTheScale = false;
    return true;
}

bool XbpBitmap::loadFile(const Value& file) {
    if (!file.isText()) return false;
    // The name as the file functions (File, FExists) and the file dialogs take
    // it, in 1250: read as 852, a name with Polish letters that they found
    // would lead to no file.
    auto img = ImageCodec::decodeFile(ResourceStore::resolve(AnsiPath::fromAnsi(file.asText())));
    if (!img) return false;
    setImage(std::move(*img));
    forTheScale = false;
    return true;
}

void XbpBitmap::drawInto(XbpPresSpace& ps, const Rect& target, bool stretch) {
    DrawOp op;
    op.kind = DrawKind::Bitmap;
    // Without stretch only the target's left and bottom count, and the size is the bitmap's own. A
    // 16 by 16 bitmap for a target starting at 10, 20 covers {10, 20, 26, 36}.
    op.target = stretch ? target : Rect{target.left, target.bottom, target.left + xSize, target.bottom + ySize};
    op.source = {0, 0, xSize, ySize};
    op.bitmap = self();
    ps.record(std::move(op));
}

bool XbpBitmap::draw(Args& a) {
    requireGuiLock();
    auto ps = presSpaceOf(arg(a, 0));
    if (!ps || !alive()) return false;
    const Value& to = arg(a, 1);
    Rect target = rectOf(to, {});
    // Four or more elements are taken as a rectangle, to which the source is fitted. Anything else
    // is read as a point, and the bitmap is placed there at its own size.
    if (!(to.isArray() && to.asArray()->size() >= 4)) {
        const Point p = pointOf(to);
        target = {p.x, p.y, p.x + xSize, p.y + ySize};
    }
    DrawOp op;
    op.kind = DrawKind::Bitmap;
    op.target = target;
    // Without a source rectangle the whole bitmap is used.
    op.source = rectOf(arg(a, 2), {0, 0, xSize, ySize});
    op.compression = static_cast<int>(arg(a, 4).toNumber());
    // The op refers to the bitmap object and does not carry a copy of the pixels.
    op.bitmap = self();
    ps->record(std::move(op));
    return true;
}

Size XbpBitmap::pixelSize() const {
    requireGuiLock();
    return {xSize, ySize};
}

Size XbpBitmap::shownSize() const {
    requireGuiLock();
    // Otherwise the size is scaled from 96 dpi, where adding 48, half the divisor, rounds to the
    // nearest pixel. A width of 15 at 120 dpi is 1800 + 48 = 1848, divided by 96 gives 19.
    if (forTheScale) return {xSize, ySize};
    const int dpi = Screen::dpi();
    // Rounded, so a 16-pixel icon is 24 at 144 dpi and 32 at 192.
    return {(xSize * dpi + 48) / 96, (ySize * dpi + 48) / 96};
}

// A copy, so the caller can go through the pixels after the lock is released.
std::vector<uint32_t> XbpBitmap::pixels() const {
    requireGuiLock();
    return image_.argb;
}

uint32_t XbpBitmap::transparentRgb() const {
    requireGuiLock();
    // The top byte is cut off, so a pixel from pixels() must have its alpha masked out before the
    // two are compared.
    return Screen::rgbOf(transparentClr) & 0xFFFFFF;
}

std::vector<DrawOp> XbpBitmap::drawnOn() const {
    requireGuiLock();
    return ps_ ? ps_->ops() : std::vector<DrawOp>{};
}

// The sizes are read-only here because setImage takes them from the image; a value written from
// outside would no longer match the pixels.
KAD_REGISTER(XbpBitmap, "XbpBitmap") {
    c.entryLock(guiEntryLock())
        .member("xSize", &XbpBitmap::xSize, Vis::ReadOnly)
        .member("ySize", &XbpBitmap::ySize, Vis::ReadOnly)
        .member("transparentClr", &XbpBitmap::transparentClr)
        .method("create", &XbpBitmap::create)
        .method("destroy", &XbpBitmap::destroy)
        .method("status", &XbpBitmap::status)
        .method("make", &XbpBitmap::make)
        .method("presSpace", &XbpBitmap::presSpace)
        .method("load", &XbpBitmap::load)
        .method("loadFile", &XbpBitmap::loadFile)
        .method("draw", &XbpBitmap::draw);
}

}  // namespace kad
