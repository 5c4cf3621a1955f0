// PrzyciskZIkona: the right is asked once, at construction, under the window's
// name, so the record list window names itself before it makes its buttons.
// The record list window and the rights check belong to later layers and are
// reached by name.
#include "controls/PrzyciskZIkona.h"

#include "core/Siec.h"
#include "outside/sibling/TextFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

constexpr int kConfirmPicture = 9;
constexpr int kCancelPicture = 24;
constexpr int kPictureX = 4;

// False also for a value that is no text, so the caller may go on to use the caption as text.
bool hasNonBlank(const Value& v) { return v.isText() && v.asText().find_first_not_of(' ') != std::string::npos; }

}  // namespace

// The right's name is built from the window's name and the trimmed caption, so renaming either one
// asks for a different right.
void PrzyciskZIkona::checkRight() {
    if (!Siec::wersjaSieciowa() || !hasNonBlank(caption)) return;
    const Value planClass = ClassObject("Plan");
    const Value rights = ClassObject("KontrolaUzytkownikow");
    // Both classes are looked up by name; if one is not registered, no right is asked and the
    // button stays enabled.
    if (planClass.isNil() || rights.isNil()) return;
    // Looks for the nearest Plan window around the button; a button elsewhere needs no right.
    const Value plan = XbpClosest(Value(self()), planClass);
    if (!plan.isObject()) return;
    const std::string right = "Wywołanie w oknie \""_cp + send(plan, "nazwaOkna").toText() + "\" funkcji \""_cp +
                              AllTrim(caption.asText()) + "\"";
    // An answer that is no logical counts as a refusal.
    if (!send(rights, "dostep", Value(right)).toLogical(false)) refuse();
}

Value PrzyciskZIkona::init(Args& a) {
    Args base{arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)};
    ProstyPrzycisk::init(base);
    // Runs after the base init, because it needs the caption and the parent.
    checkRight();
    const Value& text = arg(a, 3);
    const Value& number = arg(a, 4);
    // The option hides pictures, but a button with an empty caption keeps its own, having nothing
    // else to show.
    if (!option("ukryjIkony") || (text.isText() && text.asText().empty()))
        oIkona = makePicture(Value(makeArray({Value(kPictureX), Value()})), number);
    // Picture and caption must both match exactly: "OK" with another picture gets no key.
    const auto is = [&](int picture, const char* wanted) {
        return number.isNumber() && number.asNumber() == picture && text.isText() && text.asText() == wanted;
    };
    if (is(kCancelPicture, "Anuluj"))
        ustawSkrotKlawiszowy(Value(key::Esc));
    else if (is(kConfirmPicture, "OK"))
        ustawSkrotKlawiszowy(Value(key::F2));
    return Value(self());
}

void PrzyciskZIkona::movePicture(const Value& size, const Value& lPaint) {
    if (!oIkona.isObject() || !size.isArray()) return;
    const double h = size.asArray()->get(2).toNumber();
    const Value picture = send(oIkona, "currentSize");
    const double p = picture.isArray() ? picture.asArray()->get(2).toNumber() : 0;
    // Centres the picture in the new height: 25 with a picture 16 high gives y = 4.5.
    send(oIkona, "setPos", Value(makeArray({Value(kPictureX), Value((h - p) / 2)})), lPaint);
}

// Both ways of changing the height are overridden, since either would leave the picture off
// centre.
Value PrzyciskZIkona::setSize(const Value& size, const Value& lPaint) {
    movePicture(size, lPaint);
    return ProstyPrzycisk::setSize(size, lPaint);
}

Value PrzyciskZIkona::setPosAndSize(const Value& pos, const Value& size, const Value& lPaint) {
    movePicture(size, lPaint);
    return ProstyPrzycisk::setPosAndSize(pos, size, lPaint);
}

KAD_REGISTER(PrzyciskZIkona, "PrzyciskZIkona") {
    c.parents<ProstyPrzycisk>()
        .method("init", &PrzyciskZIkona::init)
        .method("setSize", &PrzyciskZIkona::setSize)
        .method("setPosAndSize", &PrzyciskZIkona::setPosAndSize);
}

}  // namespace kad
