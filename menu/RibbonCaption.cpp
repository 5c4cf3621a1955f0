// RibbonCaption: the label takes its size from its text, so its font is in
// force before it is created.
#include "menu/RibbonCaption.h"

#include "platform/gui/Colors.h"
#include "platform/gui/XbpFont.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"

namespace kad {

namespace {
constexpr double kCaptionHeight = 16;
}  // namespace

Value RibbonCaption::ribbonFont(int height) {
    // The font is made on the main window's drawing area, as on the system's
    // desktop; without a main window it is made all the same.
    Value area;
    Value ps;
    if (auto e = guarded([&] {
            const Value main = Publics::get("GOkno");
            if (!main.isObject()) return;
            area = get(main, "drawingArea");
            if (area.isObject()) ps = send(area, "lockPS");
        }))
        (void)e;
    auto font = std::make_shared<XbpFont>();
    font->familyName = Czcionka::familyName();
    font->codePage = 1;
    font->nominalPointSize = 0;
    font->height = height;
    font->bold = false;
    Args none;
    font->create(none);
    if (area.isObject() && ps.isObject())
        if (auto e = guarded([&] { send(area, "unlockPS", ps); })) (void)e;
    return Value(ObjectRef(font));
}

Value RibbonCaption::init(Args& a) {
    oPart = arg(a, 0);
    Args base{arg(a, 0), Value(), arg(a, 1)};
    XbpStatic::init(base);
    autoSize = true;
    caption = arg(a, 2);
    const Value height = DpiScale::Scale(Value(kCaptionHeight));
    setFont(ribbonFont(static_cast<int>(height.toNumber(kCaptionHeight))));
    setColorFG(Colour{GraMakeRGBColor(0, 0, 0)});
    Args none;
    XbpStatic::create(none);
    setTrackPointer(Value(true));
    return Value(self());
}

void RibbonCaption::enter(const Value& pos, const Value& mp2) {
    if (const Value part = oPart.get(); part.isObject()) send(part, "highlight");
    XbpStatic::enter(pos, mp2);
}

void RibbonCaption::leave(const Value& pos, const Value& mp2) {
    if (const Value part = oPart.get(); part.isObject()) send(part, "dehighlight");
    XbpStatic::leave(pos, mp2);
}

KAD_REGISTER(RibbonCaption, "RibbonCaption") {
    using C = RibbonCaption;
    c.parents<XbpStatic>()
        .member("oPart", &C::oPart, Vis::Hidden)
        .method("init", &C::init);
}

}  // namespace kad
