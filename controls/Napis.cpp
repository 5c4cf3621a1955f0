// Napis: the settings are all in force before create, so the auto-size fits
// the text in the final font. The caption comparison is exact on purpose:
// trailing blanks count.
#include "controls/Napis.h"

#include "platform/gui/Colors.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Pair.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {
constexpr int kEmphasisedHeight = 20;
constexpr int kCentred = 1;
}  // namespace

Value Napis::init(Args& a) {
    const bool emphasised = arg(a, 3).toLogical(false);
    const Value text = arg(a, 2).isNil() ? Value("") : arg(a, 2);
    Args base{arg(a, 0), Value(), arg(a, 1), Value(), Value(), Value(!emphasised)};
    XbpStaticScalable::init(base);
    autoSize = true;
    type = 1;
    caption = text;
    if (emphasised) {
        setColorFG(Colour{clr::Red});
        setFont(Czcionka::stworz({}, DpiScale::Scale(Value(kEmphasisedHeight))));
    }
    create();
    return Value(self());
}

Value Napis::centruj(const Value& width) {
    options = kCentred;
    const Value height = currentSize().asArray()->get(2);
    setSize(pairOf(width.toNumber() + 2, height.toNumber()), Value());
    Args none;
    return configure(none);
}

Value Napis::setCaption(const Value& text) {
    if (caption.isText() && text.isText() && caption.asText() == text.asText()) return Value(true);
    return XbpStaticScalable::setCaption(text);
}

KAD_REGISTER(Napis, "Napis") {
    c.parents<XbpStaticScalable>()
        .method("init", &Napis::init)
        .method("centruj", &Napis::centruj)
        .method("setCaption", &Napis::setCaption);
}

}  // namespace kad
