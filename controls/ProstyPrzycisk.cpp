// ProstyPrzycisk: the frame and the focus outline take the button's device
// size, so they lie inside it at any factor. The look is recorded after the
// platform's face, which would otherwise cover both. Callbacks of the picture
// and the badge only post the activation event: the platform decides whether
// the button may be pressed.
#include "controls/ProstyPrzycisk.h"

#include "controls/Rysunek.h"
#include "outside/sibling/TextFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "scaling/Bitmapa.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpPushButtonScalable.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

// Device pixels: drawLook sets this against realSize without scaling, while the two badge heights
// below go through DpiScale.
constexpr int kBand = 4;
constexpr int kBadgeHeight = 11;
constexpr int kEnlargedBadgeHeight = 15;
constexpr int kBadgeColour = 2;

double number(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber() : 0; }

// F2..F11 give 2..11; any other key no badge.
int badgeNumber(const Value& key) {
    // The range is tested before the cast, so a huge number never reaches it. Only whole values
    // count: F5 gives 5, a fraction between two keys gives 0.
    if (!key.isNumber()) return 0;
    const double k = key.asNumber();
    if (k < key::F2 || k > key::F2 + 9 || k != static_cast<int64_t>(k)) return 0;
    return static_cast<int>(k - key::F1) + 1;
}

// IsMethod is asked first, so a part without status counts as not created instead of being sent a
// message it does not know.
bool created(const Value& part) {
    return part.isObject() && IsMethod(part, "status") && send(part, "status").toNumber() == 1;
}

}  // namespace

// `on` starts as false and keeps that value when there is no options object or the member cannot
// be read.
bool ProstyPrzycisk::option(const char* name) {
    const Value opcje = Publics::get("Opcje");
    bool on = false;
    if (opcje.isObject()) guarded([&] { on = get(opcje, name).toLogical(false); });
    return on;
}

void ProstyPrzycisk::postActivate() { PostAppEvent(ev::Activate, Value(), Value(), Value(self())); }

Value ProstyPrzycisk::makePicture(const Value& pos, const Value& resource) {
    const Value picture = send(Value(Rysunek::staticClass().classObject()), "new", Value(self()), pos, resource);
    // The button holds the picture and the picture holds this block, so the block keeps only a
    // weak reference; once the button is gone a press does nothing.
    std::weak_ptr<Object> me = self();
    set(picture, "lbDown", Value(makeBlock([me](Args&) {
            if (auto button = std::dynamic_pointer_cast<ProstyPrzycisk>(me.lock())) button->postActivate();
            return Value();
        })));
    return picture;
}

// The old badge goes first whatever the new key is, so a key outside F2..F11, or nil, removes the
// badge. The answer is nil when no badge is made, which is also the case while the `ukryjIkony`
// option is on.
Value ProstyPrzycisk::dodajIkoneSkrotu(const Value& key) {
    if (created(oIkonaSkrotu)) send(oIkonaSkrotu, "destroy");
    oIkonaSkrotu = Value();
    const int n = badgeNumber(key);
    if (n == 0 || option("ukryjIkony")) return {};
    auto badge = std::make_shared<XbpStaticScalable>();
    Args a{Value(self())};
    badge->init(a);
    badge->caption = Value("F" + StrTrim(Value(n)));
    badge->autoSize = true;
    badge->clipSiblings = true;
    badge->type = 1;
    badge->options = 0;
    badge->setColorBG(Colour{clr::SysTransparent});
    badge->setColorFG(Colour{kBadgeColour});
    const int height = option("powiekszoneIkonySkrotowKlawiszowych") ? kEnlargedBadgeHeight : kBadgeHeight;
    badge->setFont(Czcionka::stworz({}, DpiScale::Scale(Value(height)), Value(true)));
    badge->create();
    // The auto-sized badge has its size only after create; 2 is then taken off the height.
    const Size size = sizeOf(badge->currentSize());
    badge->setSize(Size{size.w, size.h - 2});
    // Stored before the positioning call, which returns at once when there is no badge to place.
    oIkonaSkrotu = Value(badge);
    UaktualnijPolozenieSkrotu(Value(true));
    std::weak_ptr<Object> me = self();
    badge->lbDownSlot = Value(makeBlock([me](Args&) {
        if (auto button = std::dynamic_pointer_cast<ProstyPrzycisk>(me.lock())) button->postActivate();
        return Value();
    }));
    return oIkonaSkrotu;
}

void ProstyPrzycisk::UaktualnijPolozenieSkrotu(const Value& lRepaint) {
    if (!oIkonaSkrotu.isObject()) return;
    const double W = number(currentSize(), 1);
    const double w = number(send(oIkonaSkrotu, "currentSize"), 1);
    const Value paint = lRepaint.isNil() ? Value(true) : lRepaint;
    // Beside a picture the badge mirrors the picture's left margin at the right edge and takes its
    // y less 2. With W = 100, w = 14 and a picture at (8, 6) it goes to (78, 4), ending 8 short of
    // the edge; without a picture it goes to (84, 2).
    if (oIkona.isObject()) {
        const Value at = send(oIkona, "currentPos");
        send(oIkonaSkrotu, "setPos", pairOf(W - number(at, 1) - w, number(at, 2) - 2), paint);
        return;
    }
    send(oIkonaSkrotu, "setPos", pairOf(W - w - 2, 2), paint);
}

Value ProstyPrzycisk::init(Args& a) {
    const bool theme = XbpIsThemeActive();
    Args base{arg(a, 0), Value(), arg(a, 1), arg(a, 2)};
    XbpPushButtonScalable::init(base);
    Value shown = arg(a, 3);
    // The block runs before create, with the button as its argument, and is kept for bind. Its
    // result then goes through the same choice as a plain caption.
    if (shown.isBlock()) {
        bBind = shown;
        shown = Eval(bBind, Value(self()));
    }
    // A number becomes a picture child under a theme and a bitmap caption without one. The child
    // needs an existing parent, so it is made only after create, over an empty caption.
    const bool picture = shown.isNumber() && theme;
    if (picture) {
        caption = Value("");
    } else if (shown.isNumber()) {
        auto bitmap = std::make_shared<Bitmapa>();
        Args b{shown};
        bitmap->init(b);
        caption = Value(bitmap);
    } else {
        caption = shown;
    }
    tabStop = true;
    clipChildren = true;
    create();
    if (picture) {
        lCenterImage = true;
        oIkona = makePicture(Value(), shown);
        centrePicture(Value());
    }
    return Value(self());
}

// True means the focus moved and the key is used up; false lets keyboard pass the key to the base
// class. The order is that of the parent's childList, and only the direct neighbour counts: at
// index 0 Left gives -1 and fails, and a neighbour of another class is not skipped over.
bool ProstyPrzycisk::moveAlongBar(int64_t key) {
    const Value parent = Value(parentPart());
    if (!isDerivedFrom(parent, Value("RamkaPrzyciskow"))) return false;
    const Value list = send(parent, "childList");
    if (!list.isArray()) return false;
    const auto& items = list.asArray()->items();
    const long step = key == key::Left ? -1 : 1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!(items[i].isObject() && items[i].asObject().get() == this)) continue;
        const long next = static_cast<long>(i) + step;
        if (next < 0 || next >= static_cast<long>(items.size())) return false;
        const Value& neighbour = items[static_cast<std::size_t>(next)];
        if (!isDerivedFrom(neighbour, Value("ProstyPrzycisk"))) return false;
        FocusManager::setFocus(windowOf(neighbour));
        return true;
    }
    return false;
}

// Enter becomes the activation event and does not reach the base class; an arrow reaches it only
// when moveAlongBar finds no button to move to.
void ProstyPrzycisk::keyboard(const Value& key, const Value& mp2) {
    const auto code = static_cast<int64_t>(key.toNumber(-1));
    if (code == key::Enter) {
        postActivate();
        return;
    }
    if ((code == key::Left || code == key::Right) && moveAlongBar(code)) return;
    XbpPushButtonScalable::keyboard(key, mp2);
}

// The flag is there for enable, and nothing in this class clears it: after refuse, a later
// enable(true) leaves the button disabled.
void ProstyPrzycisk::refuse() {
    refused_ = true;
    disable();
}

// No argument counts as true. Asking for the state the button is already in does nothing.
void ProstyPrzycisk::enable(const Value& on) {
    const bool wanted = on.toLogical(true);
    if (wanted == isEnabled()) return;
    if (!wanted) {
        disable();
        return;
    }
    if (!refused_) XbpPushButtonScalable::enable();
}

Value ProstyPrzycisk::destroy() {
    if (oIkona.isObject()) send(oIkona, "destroy");
    XbpPartHandler::destroy();
    return {};
}

void ProstyPrzycisk::bind() {
    if (bBind.isBlock()) setCaption(Eval(bBind, Value(self())));
}

Value ProstyPrzycisk::setCaption(const Value& value) {
    // The same bitmap handed back is kept: destroying it would leave the button
    // holding a destroyed picture.
    if (auto old = bitmapOf(caption); old && !(value == caption)) old->destroy();
    // While a picture child exists, a value that is not text replaces the child and leaves caption
    // alone. The reference is cleared right after destroy, so if makePicture fails the button has
    // no picture rather than a destroyed one.
    if (!value.isText() && oIkona.isObject()) {
        send(oIkona, "destroy");
        oIkona = Value();
        if (guarded([&] { oIkona = makePicture(Value(), value); }))
            oIkona = Value();
        else if (lCenterImage)
            centrePicture(Value());
        return Value(self());
    }
    return XbpPushButtonScalable::setCaption(value);
}

void ProstyPrzycisk::centrePicture(const Value& lPaint) {
    if (!XbpIsThemeActive() || !oIkona.isObject() || !lCenterImage) return;
    const Value size = currentSize();
    const Value picture = send(oIkona, "currentSize");
    // A 16 x 16 picture in a 100 x 30 button goes to (42, 7).
    send(oIkona, "setPos",
         pairOf((number(size, 1) - number(picture, 1)) / 2, (number(size, 2) - number(picture, 2)) / 2), lPaint);
}

Value ProstyPrzycisk::setSize(const Value& size, const Value& lPaint) {
    // The base class resizes first, because both calls below read currentSize.
    const Value result = XbpPushButtonScalable::setSize(size, lPaint);
    UaktualnijPolozenieSkrotu(lPaint);
    centrePicture(lPaint);
    return result;
}

Value ProstyPrzycisk::setPosAndSize(const Value& pos, const Value& size, const Value& lPaint) {
    const Value result = XbpPushButtonScalable::setPosAndSize(pos, size, lPaint);
    UaktualnijPolozenieSkrotu(lPaint);
    centrePicture(lPaint);
    return result;
}

Value ProstyPrzycisk::ustawSkrotKlawiszowy(const Value& key) {
    // The key is stored even when it gives no badge.
    SkrotKlawiszowy = key;
    dodajIkoneSkrotu(key);
    return Value(self());
}

Value ProstyPrzycisk::ustawKolorRamki(const Value& colour) {
    // Kinds are compared first, so the stored value is read as a number only when both are
    // numbers. Passing nil takes the coloured frame away, since drawLook then skips the bands.
    const bool changed = colour.kind() != nKolorRamki.kind() ||
                         (colour.isNumber() && colour.asNumber() != nKolorRamki.asNumber());
    if (!changed) return Value(self());
    nKolorRamki = colour;
    invalidateRect();
    return Value(self());
}

void ProstyPrzycisk::drawLook(XbpPresSpace& ps) {
    XbpPushButtonScalable::drawLook(ps);
    const Size s = sizeOf(realSize());
    const int W = s.w, H = s.h;
    if (!nKolorRamki.isNil()) {
        const Ink band = Ink::of(nKolorRamki, StyleRole::Border);
        // One strip along each edge, overlapping at the corners: with H = 40 this first one spans
        // 36 to 40.
        look::fill(ps, {0, H - kBand, W, H}, band);
        look::fill(ps, {0, 0, W, kBand}, band);
        look::fill(ps, {W - kBand, 0, W, H}, band);
        look::fill(ps, {0, 0, kBand, H}, band);
    }
    // The outline is recorded after the bands and so lies over their outer edge. Without the focus
    // it appears only under a theme, in the button face colour; the focus adds a second frame one
    // pixel further in.
    const bool focus = hasInputFocus();
    if (!focus && !XbpIsThemeActive()) return;
    const Ink outline = focus ? Ink::of(Value(GraMakeRGBColor(50, 50, 50)), StyleRole::Focus)
                              : Ink::of(Value(clr::SysButtonFace), StyleRole::Button);
    look::frame(ps, {0, 0, W, H}, outline);
    if (focus) look::frame(ps, {1, 1, W - 1, H - 1}, outline);
}

KAD_REGISTER(ProstyPrzycisk, "ProstyPrzycisk") {
    using P = ProstyPrzycisk;
    // `skrotKlawiszowy` is a second name for ustawSkrotKlawiszowy: both reach the same method.
    c.parents<XbpPushButtonScalable>()
        .member("bBind", &P::bBind, Vis::Hidden)
        .member("oIkona", &P::oIkona, Vis::Protected)
        .member("oIkonaSkrotu", &P::oIkonaSkrotu, Vis::Protected)
        .member("lCenterImage", &P::lCenterImage, Vis::Protected)
        .member("nKolorRamki", &P::nKolorRamki, Vis::Protected)
        .member("SkrotKlawiszowy", &P::SkrotKlawiszowy)
        .member("cNazwaWyszukiwania", &P::cNazwaWyszukiwania)
        .method("dodajIkoneSkrotu", &P::dodajIkoneSkrotu, Vis::Protected)
        .method("UaktualnijPolozenieSkrotu", &P::UaktualnijPolozenieSkrotu, Vis::Protected)
        .method("init", &P::init)
        .method("keyboard", [](P& p, Args& a) { p.keyboard(arg(a, 0), arg(a, 1)); return Value(p.self()); })
        .method("enable", &P::enable)
        .method("destroy", &P::destroy)
        .method("bind", &P::bind)
        .method("setCaption", &P::setCaption)
        .method("setSize", &P::setSize)
        .method("setPosAndSize", &P::setPosAndSize)
        .method("ustawSkrotKlawiszowy", &P::ustawSkrotKlawiszowy)
        .method("skrotKlawiszowy", &P::ustawSkrotKlawiszowy)
        .method("ustawKolorRamki", &P::ustawKolorRamki);
}

}  // namespace kad
