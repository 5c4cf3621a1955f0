// Rysunek: the size comes from the bitmap, converted to logical pixels; an
// always-stretched resource is converted back, so it keeps its pixel size in
// logical units and appears enlarged by the scale. A stretched picture stays
// stretched after ustawDana with an ordinary resource, as the system does.
#include "controls/Rysunek.h"

#include <algorithm>
#include <array>

#include "platform/gui/Colors.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "scaling/Bitmapa.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

// Loads a bitmap, derives the picture's size from it and shows it as the static's caption. init
// and aktualizujSkale both go through loadBitmap, so size and stretching follow one rule at
// creation and at a later reload; ustawDana stores the new resource and then reloads. The picture
// destroys the bitmap held in caption before replacing it and when it is itself destroyed.
constexpr std::array<int, 10> kAlwaysStretched = {35, 51, 52, 74, 75, 160, 159, 158, 76, 125};
constexpr int kPicture = 5;
constexpr int kStretch = 64;

double half(const Value& parentExtent, const Value& extent) {
    return (parentExtent.toNumber() - extent.toNumber()) / 2;
}

// Fills in, in the caller's own array, each coordinate of `pos` that is not a
// number, so that the picture is centred in its parent along it.
Value placed(const Value& parent, const Value& pos, const Value& size) {
    // Without a parent the extent counts as 0, so a picture 32 wide with no x lands at -16; in a
    // parent 200 wide it lands at 84.
    const Value parentSize = parent.isObject() ? send(parent, "currentSize") : Value();
    const auto extent = [&](std::size_t i) {
        return parentSize.isArray() ? parentSize.asArray()->get(i) : Value(0);
    };
    const ArrayRef& s = size.asArray();
    if (!pos.isArray() || pos.asArray()->size() < 2)
        return Value(makeArray({Value(half(extent(1), s->get(1))), Value(half(extent(2), s->get(2)))}));
    const ArrayRef& p = pos.asArray();
    if (!p->get(1).isNumber()) p->at(1) = Value(half(extent(1), s->get(1)));
    if (!p->get(2).isNumber()) p->at(2) = Value(half(extent(2), s->get(2)));
    return pos;
}

}  // namespace

bool Rysunek::isSoftwareScaled(const Value& resource) {
    if (!resource.isNumber()) return false;
    const double n = resource.asNumber();
    return std::find(kAlwaysStretched.begin(), kAlwaysStretched.end(), n) != kAlwaysStretched.end();
}

Value Rysunek::loadBitmap(Value& size, bool& stretched) const {
    auto bitmap = std::make_shared<Bitmapa>();
    Args a{nResource, nMultiplier, lForceLoadFromApp};
    bitmap->init(a);
    stretched = isSoftwareScaled(nResource);
    size = DpiScale::Descale(Value(makeArray({Value(bitmap->xSize), Value(bitmap->ySize)})));
    // At a scale of 1.5 a 48-pixel bitmap descales to 32 logical pixels; scaled back, it takes 48
    // logical pixels and so covers 72 on the screen.
    if (stretched) size = DpiScale::Scale(size);
    // A bitmap that reports itself scaled is stretched too, but keeps the descaled size, which is
    // already settled here.
    if (bitmap->SoftwareScaled) stretched = true;
    if (!size.isArray()) size = Value(makeArray({Value(0), Value(0)}));
    return Value(bitmap);
}

Value Rysunek::init(Args& a) {
    const Value parent = arg(a, 0);
    lForceLoadFromApp = arg(a, 4);
    nResource = arg(a, 2);
    nMultiplier = arg(a, 3).isNil() ? Value(1) : arg(a, 3);
    Value size;
    bool stretched = false;
    const Value bitmap = loadBitmap(size, stretched);
    const Value pos = placed(parent, arg(a, 1), size);
    // The size must be known by now, because placed centres by it; type, caption, colour and
    // options are then set before create uses them.
    Args base{parent, Value(), pos, size};
    XbpStaticScalable::init(base);
    type = kPicture;
    caption = bitmap;
    clipSiblings = true;
    setColorBG(Colour{stretched ? clr::SysButtonFace : clr::SysTransparent});
    if (stretched) options = kStretch;
    create();
    return Value(self());
}

Value Rysunek::ustawDana(const Value& resource) {
    // The multiplier and lForceLoadFromApp given to init stay in force.
    nResource = resource;
    aktualizujSkale();
    return Value(self());
}

void Rysunek::aktualizujSkale() {
    // Only a bitmap with status 1 is destroyed, and caption is emptied with it so that it does not
    // keep a destroyed bitmap while the new one loads.
    if (auto old = bitmapOf(caption); old && old->status() == 1) {
        old->destroy();
        caption = Value();
    }
    Value size;
    bool stretched = false;
    const Value bitmap = loadBitmap(size, stretched);
    if (stretched) {
        setColorBG(Colour{clr::SysButtonFace});
        options = kStretch;
    }
    setSize(size, Value());
    caption = bitmap;
    Args none;
    // Makes the existing control take over the caption and options assigned above.
    configure(none);
}

Value Rysunek::destroy() {
    // The bitmap goes first, while caption still refers to it; with caption emptied, a second call
    // finds no bitmap to destroy.
    if (auto b = bitmapOf(caption); b && b->status() == 1) {
        b->destroy();
        caption = Value();
    }
    if (status() == 1) XbpPartHandler::destroy();
    return Value(self());
}

KAD_REGISTER(Rysunek, "Rysunek") {
    c.parents<XbpStaticScalable>()
        .member("nResource", &Rysunek::nResource, Vis::Hidden)
        .member("nMultiplier", &Rysunek::nMultiplier, Vis::Hidden)
        .member("lForceLoadFromApp", &Rysunek::lForceLoadFromApp, Vis::Hidden)
        .method("isSoftwareScaled", [](Rysunek&, Args& a) { return Rysunek::isSoftwareScaled(arg(a, 0)); },
                Vis::Hidden)
        .method("init", &Rysunek::init)
        .method("destroy", &Rysunek::destroy)
        .method("ustawDana", &Rysunek::ustawDana)
        .method("aktualizujSkale", &Rysunek::aktualizujSkale);
}

}  // namespace kad
