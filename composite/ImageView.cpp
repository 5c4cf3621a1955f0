// ImageView: a picture is decoded once per name; loading the name shown
// already costs nothing, and a failed load keeps the bitmap of the previous
// one. The extension test matches anywhere in the upper-cased name, folders
// included, as it always did; the image codec refuses oversized pictures.
#include "composite/ImageView.h"

#include <cmath>
#include <string>

#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/Gra.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/os/Files.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/ThreadState.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

constexpr int kRectangle = 7;
constexpr int kFill = 2;         // the presentation space's fill mode
constexpr int kDropRows = 3;     // compression: rows and columns that fall out are dropped
constexpr int kNoBorder = 1;
constexpr int kStretched = 64;

// Upper makes the test blind to case, so photo.jpg passes as .JPG. .JPEG needs its own entry
// because it does not contain .JPG.
bool pictureName(const std::string& name) {
    const std::string upper = Upper(name);
    for (const char* ext : {".BMP", ".GIF", ".JPEG", ".JPG", ".DAT"})
        if (upper.find(ext) != std::string::npos) return true;
    return false;
}

}  // namespace

std::array<double, 4> ImageView::target(double w, double h, double bw, double bh) {
    // The last two entries hold width and height at first and become right and top only when an
    // offset is added. One pixel stays free at the left and bottom.
    std::array<double, 4> t{1, 1, w - 2, h - 2};
    // A picture without height would divide by zero; it gets the whole inner area instead.
    if (bh > 0) {
        const double ratio = bw / bh;
        if (ratio > 1) t[3] = t[2] / ratio;
        else t[2] = t[3] * ratio;
    }
    // A 100 x 200 picture in a 202 x 102 control has ratio 0.5: height 100, width 50, offset (200
    // - 50) / 2 = 75, result {76, 1, 125, 100}.
    if (t[2] < w - 2) {
        const double offset = (w - 2 - t[2]) / 2;
        t[0] += offset;
        t[2] += offset;
    }
    // A 400 x 200 picture in a 202 x 202 control gets height 100 and offset 50, which makes {1,
    // 51, 200, 150}. At most one of the two offsets applies to a picture wider than high or the
    // reverse.
    if (t[3] < h - 2) {
        const double offset = (h - 2 - t[3]) / 2;
        t[1] += offset;
        t[3] += offset;
    }
    return t;
}

Value ImageView::init(Args& a) {
    XbpStaticScalable::init(a);
    type = kRectangle;
    // Only the object is made here; it is bound to a device in create, once there is a window.
    oPS = Value(std::make_shared<XbpPresSpace>());
    return Value(self());
}

Value ImageView::create(Args& a) {
    XbpStaticScalable::create(a);
    // The window must exist before its device can be asked for, so the base create runs first.
    send(oPS, "create", winDevice());
    // The view owns paintSlot, so a strong reference in the block would keep the view alive
    // through itself.
    const std::weak_ptr<Object> me = self();
    paintSlot = Value(makeBlock([me](Args& p) {
        if (auto view = me.lock()) send(Value(view), "display", arg(p, 0));
        return Value();
    }));
    return Value(self());
}

Value ImageView::load(const Value& what) {
    if (what.isText()) {
        const std::string name = what.asText();
        // A missing file returns before file is touched, so the picture shown still counts as
        // loaded.
        if (!File(name)) return Value(false);
        if (file.isText() && file.asText() == name) return Value(true);
        // The old name is dropped before the attempt. Should it fail, asking for the old picture
        // again really loads it rather than being skipped.
        file = Value("");
        if (!pictureName(name)) return Value(false);
        if (oBitmap.isNil()) oBitmap = send(send(ClassObject("XbpBitmap"), "new"), "create", oPS);
        const bool done = send(oBitmap, "loadFile", what).toLogical(false);
        if (done) file = what;
        return Value(done);
    }
    if (what.isNumber()) {
        // A resource has no file name. Without this reset, loading the earlier file again would be
        // taken for already done and the resource would stay.
        file = Value("");
        if (oBitmap.isNil()) oBitmap = send(send(ClassObject("XbpBitmap"), "new"), "create", oPS);
        return send(oBitmap, "load", what);
    }
    return Value(false);
}

Value ImageView::display(const Value& clip) {
    auto ps = presSpaceOf(oPS);
    if (!ps) return {};
    const Size s = XbpWindow::size();
    const double w = s.w, h = s.h;
    // Without a clip the inner area is used. The path box below widens it by one pixel on each
    // side, so it then covers 0, 0 to w, h.
    Rect c = rectOf(clip, {1, 1, s.w - 1, s.h - 1});
    GraPathBegin(*ps);
    GraBox(*ps, {c.left - 1, c.bottom - 1}, {c.right + 1, c.top + 1});
    GraPathEnd(*ps);
    // Turns the path just recorded into the clip region. It must be released at the end, or later
    // drawing through oPS would stay confined to this rectangle.
    GraPathClip(*ps, true);
    ps->setColor(Value(0), Value(0));
    // Painted even when there is no bitmap, and before the picture, so the strips beside it show
    // no remains of an earlier one.
    GraBox(*ps, {0, 0}, {s.w, s.h}, kFill);
    if (auto bitmap = bitmapOf(oBitmap)) {
        const Size b = bitmap->pixelSize();
        const auto t = target(w, h, b.w, b.h);
        auto box = makeArray();
        for (double v : t) box->add(Value(v));
        Args draw{oPS, Value(box), rectValue({0, 0, b.w, b.h}), Value(), Value(static_cast<double>(kDropRows))};
        bitmap->draw(draw);
        Sleep(1);
    }
    GraPathClip(*ps, false);
    return {};
}

// The bitmap is let go only in status 1; in any other it stays in oBitmap. Once it is nil, load
// makes a new one.
Value ImageView::erase() {
    file = Value("");
    if (auto bitmap = bitmapOf(oBitmap); bitmap && bitmap->status() == 1) {
        bitmap->destroy();
        oBitmap = Value();
    }
    return Value(self());
}

void ImageView::lbClick(const Value&, const Value&) {
    auto bitmap = bitmapOf(oBitmap);
    if (!bitmap) return;
    const Size size = bitmap->pixelSize();
    auto window = std::make_shared<XbpDialog>();
    const Value desktop = objectValue(Desktop::instance());
    const Point at = SrodekOkna(desktop, size);
    Args a{desktop, Value(), pointValue(at), sizeValue(size)};
    window->init(a);
    window->border = kNoBorder;
    window->titleBar = false;
    window->create();
    auto area = window->area();
    // The window shows the very bitmap of the control, so nothing is decoded a second time.
    area->bitmap = oBitmap;
    area->options = kStretched;
    // The window owns the area and the area owns the block; a strong reference back would keep the
    // closed window in memory.
    const std::weak_ptr<XbpDialog> closing = window;
    area->lbClickSlot = Value(makeBlock([closing](Args&) {
        if (auto w = closing.lock()) w->destroy();
        return Value();
    }));
    window->showModal();
}

KAD_REGISTER(ImageView, "ImageView") {
    using V = ImageView;
    // display and lbClick are registered with their arguments unpacked, so the paint block can
    // reach display by name.
    c.parents<XbpStaticScalable>()
        .member("oPS", &V::oPS, Vis::Protected)
        .member("oBitmap", &V::oBitmap)
        .member("file", &V::file)
        .method("init", &V::init)
        .method("create", [](V& v, Args& a) { return v.create(a); })
        .method("load", &V::load)
        .method("display", [](V& v, Args& a) { return v.display(arg(a, 0)); })
        .method("erase", [](V& v, Args&) { return v.erase(); })
        .method("lbClick", [](V& v, Args& a) {
            v.lbClick(arg(a, 0), arg(a, 1));
            return Value();
        });
}

}  // namespace kad
