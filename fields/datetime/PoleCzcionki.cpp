// PoleCzcionki: the dialog always opens on Times New Roman 10, whatever the
// field shows. The text part holds 64 characters, not the text field's
// default, so that a long family name with its size comes back whole.
#include "fields/datetime/PoleCzcionki.h"

#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"

namespace kad {

namespace {

constexpr int kChoosePicture = 8, kClearPicture = 12;

double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// Makes one 20 by 20 button whose block reaches the field through a weak pointer, so pressing it
// after the field is gone does nothing. The handlers passed in must capture nothing, since
// `action` is a plain function pointer.
Value button(const Value& parent, double x, double y, int picture, const std::string& tip,
             const std::shared_ptr<Object>& me, void (*action)(PoleCzcionki&)) {
    const Value b = send(ClassObject("ProstyPrzycisk"), "new", parent, pairOf(x, y), pairOf(20, 20), Value(picture));
    std::weak_ptr<Object> weak = me;
    set(b, "activate", Value(makeBlock([weak, action](Args&) {
            if (auto f = std::dynamic_pointer_cast<PoleCzcionki>(weak.lock())) action(*f);
            return Value();
        })));
    set(b, "helpLink", Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(Value(tip)))));
    return b;
}

}  // namespace

Value PoleCzcionki::init(Args& a) {
    const Value& size = arg(a, 2);
    if (size.isArray() && size.asArray()->size() >= 1)
        size.asArray()->at(1) = Value(size.asArray()->at(1).toNumber(0) - kPrzyciski);
    Args base{arg(a, 0), arg(a, 1), size, Value(kDlugosc)};
    return PoleTekstowe::init(base);
}

Value PoleCzcionki::create(Args& a) {
    Args help{arg(a, 0)};
    PoleTekstowe::create(help);
    // Named with its class, this call runs that class's own `disable` and not an override. It has
    // to follow the base's `create`.
    PoleNieedytowane::disable();
    const Value pos = currentPos(), size = currentSize();
    // `w` is the width already cut in `init`, so the two buttons fill the space taken off: a field
    // asked for at 200 has its text in the first 160, one button at x + 160 and the other at x +
    // 180.
    const double x = at(pos, 1), y = at(pos, 2), w = at(size, 1);
    // Called without an argument, `setParent` hands back the parent. The buttons are placed in it
    // beside the field, in the same coordinates as `pos`.
    const Value parent = send(Value(self()), "setParent");
    oSelectFont = button(parent, x + w, y, kChoosePicture, "Naciśnij jeśli chcesz zmienić rozmiar czcionki"_cp, self(),
                         [](PoleCzcionki& f) { f.selectFont(); });
    oDiscardFont = button(parent, x + w + 20, y, kClearPicture, "Naciśnij jeśli chcesz przywrócić rozmiar czcionki"_cp,
                          self(), [](PoleCzcionki& f) { send(Value(f.self()), "ustawDana", Value("")); });
    return Value(self());
}

Value PoleCzcionki::destroy() {
    // The buttons are children of the field's parent, so they are destroyed by name here. The
    // tests cover a field whose `create` never ran.
    if (oSelectFont.isObject()) send(oSelectFont, "destroy");
    if (oDiscardFont.isObject()) send(oDiscardFont, "destroy");
    return PoleTekstowe::destroy();
}

// Runs the font dialog and writes the choice into the field as one text. The presets go in before
// the dialog is created, and the dialog is destroyed whether or not a font came back.
Value PoleCzcionki::selectFont() {
    const Value dialog = send(ClassObject("XbpFontDialog"), "new");
    set(dialog, "familyName", Value("Times New Roman"));
    set(dialog, "nominalPointSize", Value(10));
    set(dialog, "strikeOut", Value(false));
    set(dialog, "underscore", Value(false));
    set(dialog, "vectorOnly", Value(true));
    set(dialog, "style", Value(false));
    set(dialog, "previewString", Publics::get("NazwaProgramu"));
    set(dialog, "title", Value("Wybierz czcionkę"_cp));
    send(dialog, "create");
    const Value font = send(dialog, "display", Value(2));
    send(dialog, "destroy");
    // Without a font object the field keeps its value. With one, family "Arial" and size 12 are
    // stored as "Arial, 12"; the trim takes off the blanks a number gets when turned into text.
    if (font.isObject())
        send(Value(self()), "ustawDana",
             Value(get(font, "familyName").toText() + ", " + StrTrim(get(font, "nominalPointSize"))));
    return {};
}

KAD_REGISTER(PoleCzcionki, "PoleCzcionki") {
    using P = PoleCzcionki;
    // `destroy` and `selectFont` take no arguments, so each needs a wrapper to fit the form the
    // class table calls; `init` and `create` have it already.
    c.parents<PoleTekstowe>()
        .member("oSelectFont", &P::oSelectFont, Vis::Hidden)
        .member("oDiscardFont", &P::oDiscardFont, Vis::Hidden)
        .method("init", &P::init)
        .method("create", &P::create)
        .method("destroy", [](P& p, Args&) { return p.destroy(); })
        .method("selectFont", [](P& p, Args&) { return p.selectFont(); });
}

}  // namespace kad
