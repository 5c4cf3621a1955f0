// RibbonButton: the images come from the icon library of twice the display
// scale and are stretched over statics of the bitmap's size scaled once more.
// canActivate is asked at every evaluation and again at every click, so a
// click never acts on a state that changed since the last tick; an image is
// shown or hidden only when its visibility has to change. Without an image
// there is no image static, and the button wants no room and lays out nothing.
#include "menu/RibbonButton.h"

#include <algorithm>

#include "menu/RibbonCaption.h"
#include "platform/gui/Colors.h"
#include "platform/gui/XbpMenu.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "scaling/Bitmapa.h"
#include "scaling/DpiScale.h"

namespace kad {

namespace {

// These four distances are logical and go through S where they are used: at 144 dpi the height
// padding of 30 becomes 45.
constexpr double kSidePadding = 25;
constexpr double kHeightPadding = 30;
constexpr double kCaptionPadding = 5;
constexpr double kImageLift = 25;
constexpr int kBitmapStatic = 5;
constexpr int kStretch = 64;
constexpr int kLibraryMultiplier = 2;
constexpr int kHandPointer = 1;
constexpr int kResourcePointer = 1;

double S(double n) { return DpiScale::Scale(Value(n)).toNumber(0); }

double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

std::vector<Value> itemsOf(const Value& array) {
    return array.isArray() ? array.asArray()->items() : std::vector<Value>{};
}

// The block holds its target weakly because the target owns the statics that carry the block. The
// event's arguments are dropped, so the message arrives without any. Only the pointer to the
// message name is kept, so pass a string literal.
Value sendsTo(const std::weak_ptr<Object>& to, const char* message) {
    return Value(makeBlock([to, message](Args&) {
        if (auto o = to.lock()) send(Value(o), message);
        return Value();
    }));
}

}  // namespace

Value RibbonButton::init(Args& a) {
    // This class declares an oSection of its own beside the base's, and RibbonPart::init fills
    // only the base's, so both have to be set.
    oSection = arg(a, 0);
    RibbonPart::init(a);
    // Options can be added only after init. The section already received the button in the base
    // init, when this array did not exist yet.
    aOptions = Value(makeArray());
    return Value(self());
}

// Returns the static initialised but not created, so that the caller can still change its creation
// flags, as create does for the disabled image.
Value RibbonButton::makeImage(const Value& resource, bool withPointer) {
    auto bitmap = std::make_shared<Bitmapa>();
    Args load{resource, Value(kLibraryMultiplier)};
    bitmap->init(load);
    auto picture = std::make_shared<XbpStatic>();
    // The bitmap comes from the library for twice the display scale and its
    // size is already in device pixels: scaled again it would stand 1.5 times
    // too large at 144 dpi and be cut off by the panel.
    const Value size = pairOf(bitmap->xSize, bitmap->ySize);
    Args inPart{Value(self()), Value(), pairOf(0, 0), size};
    picture->init(inPart);
    picture->type = kBitmapStatic;
    picture->caption = Value(ObjectRef(bitmap));
    picture->options = kStretch;
    const std::weak_ptr<Object> me = self();
    // The picture covers part of the button and takes the pointer events there, so it hands them
    // on to the button.
    picture->enterSlot = sendsTo(me, "highlight");
    picture->leaveSlot = sendsTo(me, "dehighlight");
    picture->motionSlot = sendsTo(me, "highlight");
    picture->lbClickSlot = sendsTo(me, "activate");
    if (withPointer) {
        const Value folder = Publics::get("KatalogProgramu");
        picture->setPointer(Value(folder.toText() + "\\Biblioteki\\Grafika\\Pointavo.dll"), Value(kHandPointer),
                            Value(kResourcePointer));
    }
    return Value(picture);
}

Value RibbonButton::create(Args& a) {
    // The base goes first because the caption creates its window inside its own init and needs
    // this one as its parent. The name and the images must be set before create: they are read
    // here once, and an empty one leaves its static out.
    RibbonPart::create(a);
    const Value me(self());
    const std::weak_ptr<Object> weak = self();
    if (!name.isEmpty()) {
        oCaption = send(ClassObject("RibbonCaption"), "new", me, Value(), name);
        set(oCaption, "motion", sendsTo(weak, "highlight"));
        set(oCaption, "lbClick", sendsTo(weak, "activate"));
        send(oCaption, "setColorFG", Value(clr::Blue));
    }
    Args none;
    if (!image.isEmpty()) {
        oButton = makeImage(image, true);
        windowOf(oButton)->create(none);
    }
    if (!imageDisabled.isEmpty()) {
        oButtonDisabled = makeImage(imageDisabled, false);
        // Made hidden: the creation flag is what a created static starts from.
        windowOf(oButtonDisabled)->visible = false;
        windowOf(oButtonDisabled)->create(none);
    }
    motionSlot = sendsTo(weak, "highlight");
    lbClickSlot = sendsTo(weak, "activate");
    return me;
}

// Registered as currentSize, so a section asking the button by message gets the size it wants, not
// the size of its window. At scale 1 a 48 x 48 image gives 48 + 25 = 73 by 48 + 30 = 78; a caption
// 90 wide raises the width to 90 + 5 = 95.
Value RibbonButton::partSize() const {
    if (!oButton.isObject()) return pairOf(0, 0);
    const Value b = send(oButton, "currentSize");
    double width = nth(b, 1) + S(kSidePadding);
    if (oCaption.isObject()) width = std::max(nth(send(oCaption, "currentSize"), 1) + S(kCaptionPadding), width);
    return pairOf(width, nth(b, 2) + S(kHeightPadding));
}

void RibbonButton::layout() {
    if (!oButton.isObject()) return;
    const Value me(self());
    const Value a = send(me, "currentSize");
    const Value b = send(oButton, "currentSize");
    // Goes by message to RibbonPart::setSize, which gives the border this size and the button 2
    // pixels less.
    send(me, "setSize", a, Value(false));
    const double x = (nth(a, 1) - nth(b, 1)) / 2;
    const bool captioned = oCaption.isObject() && !get(oCaption, "caption").isEmpty();
    // Positions count upwards from the bottom edge, where the caption stands. In the 95 x 78
    // button with a 48 x 48 image, x is 23.5 and y is 25 with a caption, or (78 - 48) / 2 = 15
    // without one.
    const double y = captioned ? S(kImageLift) : (nth(a, 2) - nth(b, 2)) / 2;
    send(oButton, "setPos", pairOf(x, y), Value(false));
    // The position is read back from the normal image, so swapping the two does not shift the
    // picture.
    if (oButtonDisabled.isObject()) send(oButtonDisabled, "setPos", send(oButton, "currentPos"), Value(false));
    if (oCaption.isObject())
        send(oCaption, "setPos", pairOf((nth(a, 1) - nth(send(oCaption, "currentSize"), 1)) / 2, 0), Value(false));
}

// Without a canActivate block the button is enabled. The block's raw result is stored, and
// isEnabled reads it as a logical, so NIL means disabled. The images are swapped only when both
// exist; with one image the state changes but the picture does not.
Value RibbonButton::evaluate(const Value& oFrom) {
    lIsEnabled = Value(true);
    if (canActivate.isBlock()) {
        const Value r = Eval(canActivate);
        lIsEnabled = r;
        auto normal = windowOf(oButton);
        auto disabled = windowOf(oButtonDisabled);
        if (normal && disabled) {
            const bool on = r.toLogical(false);
            if (on && disabled->isVisible()) {
                normal->show();
                disabled->hide();
            } else if (!on && normal->isVisible()) {
                normal->hide();
                disabled->show();
            }
        }
    }
    // The base decides by oFrom whether the part also announces itself to its section.
    return RibbonPart::evaluate(oFrom);
}

// Asks the block afresh and leaves lIsEnabled and the images alone; only evaluate updates those.
bool RibbonButton::mayAct() const { return !canActivate.isBlock() || Eval(canActivate).toLogical(false); }

void RibbonButton::activate() {
    // This strong reference keeps the button alive while its action runs, even if the action drops
    // the ribbon.
    const Value me(self());
    // An action block takes precedence: options are looked at only when there is none.
    if (activateBlock.isBlock()) {
        if (!mayAct()) return;
        send(me, "dehighlight");
        Eval(activateBlock, Value(), Value(), me);
        return;
    }
    if (!mayAct()) return;
    const std::vector<Value> options = itemsOf(aOptions);
    // A single option runs at once, without a menu.
    if (options.size() == 1) {
        const Value block = options[0].isArray() ? options[0].asArray()->get(2) : Value();
        if (block.isBlock()) Eval(block);
        return;
    }
    auto menu = std::make_shared<XbpMenu>();
    Args none;
    menu->create(none);
    for (const Value& option : options) {
        const Value caption = option.isArray() ? option.asArray()->get(1) : Value();
        // An option that is not an array has a NIL caption and lands here as well, so the other
        // branch can take the array for granted.
        if (caption.isEmpty())
            menu->addItem(Value(makeArray({Value(), Value(), Value(XbpMenuBar::kStyleSeparator), Value(0)})));
        else
            menu->addItem(Value(makeArray({caption, option.asArray()->get(2)})));
    }
    menu->popUp(me, pairOf(0, 0));
}

// Stored as a pair that the drop-down and the section's compacted menu read by position: caption
// first, block second. An empty caption makes a separator.
void RibbonButton::addOption(const Value& cCaption, const Value& bBlock) {
    aOptions.asArray()->add(Value(makeArray({cCaption, bBlock})));
}

KAD_REGISTER(RibbonButton, "RibbonButton") {
    using B = RibbonButton;
    // The name "activate" is registered twice: read as a member it is the action block, which is
    // how RibbonSection takes it for its menu; sent as a message it is the click.
    c.parents<RibbonPart>()
        .member("oButton", &B::oButton, Vis::Hidden)
        .member("oButtonDisabled", &B::oButtonDisabled, Vis::Hidden)
        .member("oCaption", &B::oCaption, Vis::Hidden)
        .member("oSection", &B::oSection, Vis::Hidden)
        .member("lIsEnabled", &B::lIsEnabled, Vis::Hidden)
        .member("aOptions", &B::aOptions, Vis::Hidden)
        .member("name", &B::name)
        .member("image", &B::image)
        .member("imageDisabled", &B::imageDisabled)
        .member("activate", &B::activateBlock)
        .member("canActivate", &B::canActivate)
        .method("init", &B::init)
        .method("activate", &B::activate)
        .method("currentSize", &B::partSize)
        .method("layout", [](B& b, Args&) { b.layout(); })
        .method("evaluate", [](B& b, Args& a) { return b.evaluate(arg(a, 0)); })
        .method("isEnabled", &B::isEnabled)
        .method("addOption", &B::addOption)
        .computed("options", [](B& b) { return b.aOptions; });
}

}  // namespace kad
