// PoleKoloru: the dialog always opens on colour 0, not on the field's value.
// The kept custom colours change only when the user picks a colour; a
// cancelled dialog leaves both them and the value. The buttons stand on the
// field's parent, so the field destroys them itself.
#include "fields/datetime/PoleKoloru.h"

#include "outside/sibling/TextFunctions.h"
#include "platform/gui/Colors.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"

namespace kad {

namespace {

// The value is nColor alone; the "#RRGGBB" text and the swatch are only its display. The choose
// and restore buttons call selectColor and discardColor, and both end in ustawDana, which stores
// the value and has setColor redraw text and swatch. Custom colours travel separately, from
// aCustom into the dialog and back after a pick.
constexpr int kChoosePicture = 8, kRestorePicture = 12;
constexpr std::size_t kCustomColours = 16;

Value help(const std::string& text) {
    return Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(Value(text))));
}

double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// Only a non-number means "no colour". Colour 0 is a number and so a real colour, which must not
// be mistaken for an empty value.
std::optional<std::array<int, 3>> rgbOf(const Value& colour) {
    if (!colour.isNumber()) return std::nullopt;
    return GraGetRGBIntensity(static_cast<int64_t>(colour.asNumber()));
}

Value button(const Value& parent, double x, double y, int picture, const std::string& tip, const std::shared_ptr<Object>& me,
             Value (PoleKoloru::*action)()) {
    const Value b = send(ClassObject("ProstyPrzycisk"), "new", parent, pairOf(x, y), pairOf(20, 20), Value(picture));
    // The field keeps the button and the button keeps this block, so a strong reference here would
    // tie them in a cycle. Once the field is gone, a press does nothing.
    std::weak_ptr<Object> weak = me;
    set(b, "activate", Value(makeBlock([weak, action](Args&) {
            if (auto f = std::dynamic_pointer_cast<PoleKoloru>(weak.lock())) ((*f).*action)();
            return Value();
        })));
    set(b, "helpLink", help(tip));
    return b;
}

}  // namespace

// The weights add up to 1, so the result lies on the channels' own scale of 0 to 255: pure green
// gives about 182, pure blue only about 18. No colour counts as not too dark, and a luminance
// equal to the limit passes.
bool PoleKoloru::jestZbytCiemny(const Value& colour) {
    const auto rgb = rgbOf(colour);
    if (!rgb) return false;
    const double luminance = 0.2126 * (*rgb)[0] + 0.7152 * (*rgb)[1] + 0.0722 * (*rgb)[2];
    return luminance < kLuminancjaGraniczna;
}

Value PoleKoloru::init(Args& a) {
    nColor = Value();
    const Value& size = arg(a, 2);
    // The given width covers the whole control, so the part for the buttons comes off the text
    // field. Without a size nothing is taken off.
    if (size.isArray() && size.asArray()->size() >= 1)
        size.asArray()->at(1) = Value(size.asArray()->at(1).toNumber(0) - kPrzyciski);
    Args base{arg(a, 0), arg(a, 1), size};
    return PoleTekstowe::init(base);
}

Value PoleKoloru::create(Args&) {
    Args none;
    PoleTekstowe::create(none);
    PoleNieedytowane::disable();
    const Value pos = currentPos(), size = currentSize();
    const double x = at(pos, 1), y = at(pos, 2), w = at(size, 1), h = at(size, 2);
    // The swatch is a child of the field, so it is placed relative to it: a field 100 wide and 20
    // high gets it at (80, 1), 16 by 18. The buttons stand on the parent and therefore start from
    // x + w.
    oColor = send(ClassObject("XbpStaticScalable"), "new", Value(self()), Value(), pairOf(w - h, 1),
                  pairOf(h - 4, h - 2), Value(), Value(false));
    send(oColor, "create");
    const Value parent = send(Value(self()), "setParent");
    oSelectColor = button(parent, x + w, y, kChoosePicture, "Naciśnij jeśli chcesz wybrać kolor"_cp, self(),
                          &PoleKoloru::selectColor);
    oDiscardColor = button(parent, x + w + 20, y, kRestorePicture,
                           "Naciśnij jeśli chcesz przywrócić domyślny kolor"_cp, self(), &PoleKoloru::discardColor);
    return Value(self());
}

// The checks allow for a field destroyed before create made its buttons.
Value PoleKoloru::destroy() {
    if (oSelectColor.isObject()) send(oSelectColor, "destroy");
    if (oDiscardColor.isObject()) send(oDiscardColor, "destroy");
    return PoleTekstowe::destroy();
}

Value PoleKoloru::setColor() {
    const Value own = colorBG();
    Value swatch = own;
    std::string text;
    if (const auto rgb = rgbOf(nColor)) {
        // Two hex digits per channel: 255, 128, 0 becomes "#FF8000".
        text = "#" + NumToHex((*rgb)[0], 2) + NumToHex((*rgb)[1], 2) + NumToHex((*rgb)[2], 2);
        swatch = nColor;
    }
    Args shown{Value(text)};
    // The call must name the base class: this class's own ustawDana calls setColor and would
    // recurse without end.
    PoleTekstowe::ustawDana(shown);
    // The swatch exists only from create on, so a value set earlier skips this step.
    if (oColor.isObject()) {
        send(oColor, "setColorBG", swatch);
        send(oColor, nColor.isNumber() ? "show" : "hide");
    }
    return {};
}

Value PoleKoloru::selectColor() {
    const Value dialog = send(ClassObject("XbpColorDialog"), "new", send(Value(self()), "setParent"));
    set(dialog, "title", Value("Wybierz kolor"));
    set(dialog, "mode", Value(0));
    set(dialog, "displayAll", Value(true));
    set(dialog, "noDither", Value(true));
    set(dialog, "showHelp", Value(false));
    set(dialog, "defaultColor", Value(0));
    // The kept colours are handed over before the dialog is created and shown.
    if (aCustom.isArray()) {
        const ArrayRef mine = aCustom.asArray();
        Value theirs = get(dialog, "userColors");
        if (!theirs.isArray()) theirs = Value(makeArray(std::vector<Value>(kCustomColours)));
        for (std::size_t i = 1; i <= mine->size() && i <= kCustomColours; ++i) {
            // Grows a shorter list as needed, so that at(i) has an element to write to.
            if (theirs.asArray()->size() < i) theirs.asArray()->add(Value());
            theirs.asArray()->at(i) = mine->get(i);
        }
        set(dialog, "userColors", theirs);
    }
    send(dialog, "create");
    const Value picked = send(dialog, "display");
    // A number means a colour was picked. The custom colours have to be read now, while the dialog
    // still exists.
    if (picked.isNumber()) {
        const Value theirs = get(dialog, "userColors");
        const ArrayRef kept = makeArray();
        // The kept list has 16 places, with empty values where the dialog supplied none.
        for (std::size_t i = 1; i <= kCustomColours; ++i)
            kept->add(theirs.isArray() ? theirs.asArray()->get(i) : Value());
        aCustom = Value(kept);
    }
    send(dialog, "destroy");
    // Goes through ustawDana, so that the text and swatch follow the new value.
    if (picked.isNumber()) {
        Args value{picked};
        ustawDana(value);
    }
    return {};
}

// The default is no colour at all: an empty value clears the text and hides the swatch.
Value PoleKoloru::discardColor() {
    Args none{Value()};
    ustawDana(none);
    return {};
}

// Returns the stored value, not the shown text, and is empty when no colour is set.
Value PoleKoloru::pobierzDana() { return nColor; }

Value PoleKoloru::ustawDana(Args& a) {
    nColor = arg(a, 0);
    setColor();
    return {};
}

KAD_REGISTER(PoleKoloru, "PoleKoloru") {
    using P = PoleKoloru;
    // jestZbytCiemny is a class method, so a colour can be tested without having a field.
    c.parents<PoleTekstowe>()
        .member("oSelectColor", &P::oSelectColor, Vis::Hidden)
        .member("oDiscardColor", &P::oDiscardColor, Vis::Hidden)
        .member("aCustom", &P::aCustom, Vis::Hidden)
        .member("oColor", &P::oColor, Vis::Hidden)
        .member("nColor", &P::nColor, Vis::Hidden)
        .method("setColor", [](P& p, Args&) { return p.setColor(); }, Vis::Hidden)
        .method("init", &P::init)
        .method("create", &P::create)
        .method("destroy", [](P& p, Args&) { return p.destroy(); })
        .method("selectColor", [](P& p, Args&) { return p.selectColor(); })
        .method("discardColor", [](P& p, Args&) { return p.discardColor(); })
        .method("pobierzDana", [](P& p, Args&) { return p.pobierzDana(); })
        .method("ustawDana", &P::ustawDana)
        .classMethod("jestZbytCiemny",
                     [](const ClassInfo&, Args& a) { return Value(P::jestZbytCiemny(arg(a, 0))); });
}

}  // namespace kad
