// PoleZwijane: a text searched for on a list with a value map chooses the
// positions it finds directly; looking a position up as a value would choose
// another item (or the first, with trace lines), which the window then saves.
// Values are matched by kind and exactly, so the number 2 never answers the
// text "2". The headless combo box draws its own items, so no auxiliary
// hidden list is made for the owner drawing.
#include "fields/PoleZwijane.h"

#include "fields/PoleNieedytowane.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/Gra.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/gui/XbpSLE.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpComboBoxScalable.h"

namespace kad {

namespace {

constexpr int kTextColourParam = 10;
constexpr int kItemHeight = 20;
constexpr int kEntryHeight = 20;
constexpr int kThemedEntry = 24;
constexpr int kStarColour = 3;
constexpr int kStarOffset = 12;
constexpr int kStarHeight = 20;
constexpr int kFill = 2;

double scaled(double v) { return DpiScale::Scale(Value(v)).toNumber(v); }
double descaled(double v) { return DpiScale::Descale(Value(v)).toNumber(v); }

// Arrays are shared by reference, so a copy keeps init apart from the caller's own array. The copy
// is one level deep, enough for a pair of numbers.
Value copyOf(const Value& v) { return v.isArray() ? Value(makeArray(v.asArray()->items())) : v; }

// Answers with a new array and leaves the caller's untouched. A position that is no array, or
// whose y is no number, comes through with its values unchanged.
Value withY(const Value& pos, double dy) {
    if (!pos.isArray() || dy == 0) return pos;
    const ArrayRef p = makeArray(pos.asArray()->items());
    if (p->size() >= 2 && p->at(2).isNumber()) p->at(2) = Value(p->at(2).asNumber() + dy);
    return Value(p);
}

bool sameValue(const Value& a, const Value& b) { return a.kind() == b.kind() && a == b; }

const std::string& notFound() {
    static const std::string s = "Nie odnaleziono wartości w polu"_cp;
    return s;
}

}  // namespace

Value PoleZwijane::init(Args& a) {
    const bool themed = XbpIsThemeActive();
    const Value& parent = arg(a, 0);
    Value pos = copyOf(arg(a, 1));
    const Value size = copyOf(arg(a, 2));
    // The starting offset applies only with visual styles on and no scaling, tested by whether 10
    // scales to itself. It is then -(20 - 24) / 2 = 2, so a field asked for at y 100 stands at
    // 102. Otherwise it stays 0 until setSize works it out.
    if (themed && scaled(10) == 10 && pos.isArray() && size.isArray()) {
        nOffsetY = Value(-(kEntryHeight - descaled(kThemedEntry)) / 2);
        // Added by hand, since the base's init gets the position directly and does not go through
        // setPos here.
        pos = withY(pos, offset());
    }
    Args base{parent, Value(), pos, size};
    XbpComboBoxScalable::init(base);
    type = 3;
    tabStop = true;
    // The height goes back through the array passed in, not through the return value, so that
    // array must be changed in place.
    measureItemSlot = Value(makeBlock([](Args& b) {
        if (arg(b, 1).isArray()) arg(b, 1).asArray()->at(2) = DpiScale::Scale(Value(kItemHeight));
        return Value();
    }));
    // Without visual styles the base's own draw mode stays.
    if (themed) drawMode = 2;
    return me();
}

Value PoleZwijane::create(Args& a) {
    Args pp{Value(makeArray({Value(makeArray({Value(kTextColourParam), Value(1)}))}))};
    // Set before the base creates the window, so that it is made with this parameter.
    setPresParam(pp);
    Args none;
    XbpComboBoxScalable::create(none);
    const Value& helpId = arg(a, 0);
    if (!helpId.isNil()) helpLink = send(ClassObject("Pomoc"), "new", helpId);
    return me();
}

void PoleZwijane::setInputFocus(const Value& mp1, const Value& mp2) {
    const auto entry = std::dynamic_pointer_cast<XbpSLE>(entryPart().asObject());
    // The end of the marking is one past the last character: a text of 5 is marked from 1 to 6, so
    // typing replaces the whole of it.
    if (entry) entry->setMarked(Value(makeArray({Value(1), Value(entry->bufferLength + 1)})));
    // setColorBG first records the highlight in oBgColor and then returns the colour it replaced;
    // this assignment overwrites the record with that earlier colour, which killInputFocus puts
    // back. Dropping the assignment would leave the highlight on after the focus has gone.
    if (PoleNieedytowane::podswietlanie()) oBgColor = setColorBG(Value(kTlo));
    XbpComboBoxScalable::setInputFocus(mp1, mp2);
}

// Restores the background before the base handles the loss of focus. Without a number in oBgColor
// the background is left alone.
void PoleZwijane::killInputFocus(const Value& mp1, const Value& mp2) {
    if (oBgColor.isNumber()) setColorBG(oBgColor);
    XbpComboBoxScalable::killInputFocus(mp1, mp2);
}

void PoleZwijane::keyboard(const Value& key, const Value& mp2) {
    if (static_cast<int64_t>(key.toNumber()) == key::Enter) {
        PostAppEvent(ev::Keyboard, Value(key::Tab), Value(), me());
        return;
    }
    XbpComboBoxScalable::keyboard(key, mp2);
    // The base's handling of a key can end in the field being destroyed, so alive is asked before
    // anything else. On such a runtime the block runs after each key other than Enter, whether or
    // not the choice changed.
    if (alive() && IsNewerRuntime() && itemSelectedSlot.isBlock()) Eval(itemSelectedSlot, pobierzDana(), Value(), me());
}

void PoleZwijane::itemSelected(const Value& mp1, const Value& mp2) { XbpComboBoxScalable::itemSelected(mp1, mp2); }

void PoleZwijane::measureItem(const Value&, const Value& aDims) {
    // Gives the same height as the block set in init, and skips an array too short to hold one.
    if (aDims.isArray() && aDims.asArray()->size() >= 2) aDims.asArray()->at(2) = DpiScale::Scale(Value(kItemHeight));
}

// From info it uses element 1, the item's position, element 3, the state bits, and element 4, the
// rectangle as left, bottom, right, top. Anything but a presentation space and an array is
// ignored.
void PoleZwijane::drawItem(const Value& psValue, const Value& info) {
    const auto ps = psValue.isObject() ? std::dynamic_pointer_cast<XbpPresSpace>(psValue.asObject()) : nullptr;
    if (!ps || !info.isArray()) return;
    const ArrayRef i = info.asArray();
    const int64_t state = static_cast<int64_t>(i->get(3).toNumber());
    const ArrayRef rect = i->get(4).isArray() ? i->get(4).asArray() : makeArray({0, 0, 0, 0});
    const Point from{static_cast<int>(rect->get(1).toNumber()), static_cast<int>(rect->get(2).toNumber())};
    const Point to{static_cast<int>(rect->get(3).toNumber()), static_cast<int>(rect->get(4).toNumber())};
    Value colour;
    // The entry part is tested first, so it keeps the field's own background even when the
    // highlight bit is set too. A disabled entry gets no colour, and its box is not filled.
    if (state & kStateEntry)
        colour = isEnabled() ? setColorBG() : Value();
    else if (state & kStateHighlighted)
        colour = Value(kPodswietlony);
    else
        colour = Value(kTlo);
    if (!colour.isEmpty()) {
        ps->setColor(colour, colour);
        GraBox(*ps, from, to, kFill);
        // The fill used one colour for both foreground and background; without this reset the
        // caption would be drawn in the fill colour and vanish.
        ps->setColor(Value(1), Value(0));
    }
    GraCaptionStr(*ps, from, to, getItem(i->get(1)).toText());
}

// The offset is added here and taken off in currentPos, so callers read back what they set: with
// an offset of 2, y 100 is stored as 102 and read as 100. Calling the base's method directly would
// skip half of that pair.
Value PoleZwijane::setPos(const Value& pos, const Value& lPaint) {
    return XbpComboBoxScalable::setPos(withY(pos, offset()), lPaint);
}

// The offset follows the new height whatever the theme, as the system has it.
Value PoleZwijane::setSize(const Value& size, const Value& lPaint) {
    // At no scaling a height of 24 gives 0 and a height of 30 gives (30 - 24) / 2 = 3.
    if (size.isArray()) nOffsetY = Value((size.asArray()->get(2).toNumber() - descaled(kThemedEntry)) / 2);
    return XbpComboBoxScalable::setSize(size, lPaint);
}

Value PoleZwijane::currentPos() const { return withY(XbpComboBoxScalable::currentPos(), -offset()); }

Value PoleZwijane::setPosAndSize(const Value& pos, const Value& size, const Value& lPaint) {
    return XbpComboBoxScalable::setPosAndSize(withY(pos, offset()), size, lPaint);
}

// Without a number it only reads the colour. With one it records the colour in oBgColor, sets it
// and returns the previous one; both forms return nil when the base has no colour.
Value PoleZwijane::setColorBG(const Value& colour) {
    if (!colour.isNumber()) {
        const auto now = XbpComboBoxScalable::setColorBG();
        return now ? Value(now->number) : Value();
    }
    oBgColor = colour;
    const auto was = XbpComboBoxScalable::setColorBG(Colour{static_cast<int64_t>(colour.asNumber())});
    return was ? Value(was->number) : Value();
}

Value PoleZwijane::addItem(const Value& text, const Value& value) {
    XbpComboBoxScalable::addItem(text);
    if (value.isNil()) return me();
    if (!aMap.isArray()) aMap = Value(makeArray());
    // numItems is read after the item went in, so it is the new item's position. Items without a
    // value get no entry: values 10 and 30 on the first and third items give {{1, 10}, {3, 30}}.
    aMap.asArray()->add(Value(makeArray({Value(numItems()), value})));
    return me();
}

// Zero stands for no choice; positions count from 1. When several are returned, the first is used.
int PoleZwijane::chosenPosition() const {
    const Value chosen = getData();
    return chosen.isArray() ? static_cast<int>(chosen.asArray()->get(1).toNumber()) : 0;
}

// Gives the mapped value of the chosen item, or its position when there is no map. With a map that
// lacks the position, it writes a trace line and falls back to the position.
Value PoleZwijane::pobierzDana() {
    const int n = chosenPosition();
    if (n == 0) return Value(0);
    if (hasMap()) {
        for (const Value& entry : aMap.asArray()->items())
            if (entry.isArray() && entry.asArray()->get(1).toNumber() == n) return entry.asArray()->get(2);
        diag::trace(Value(notFound()));
    }
    return Value(n);
}

Value PoleZwijane::pobierzZawartosc() const {
    const auto entry = std::dynamic_pointer_cast<XbpSLE>(entryPart().asObject());
    return entry ? entry->getData() : Value("");
}

// Blanks around both texts are ignored, but upper and lower case differ.
bool PoleZwijane::naLiscie(const Value& text) const {
    const std::string wanted = AllTrim(text.toText());
    for (int n = 1; n <= numItems(); ++n)
        if (AllTrim(getItem(Value(n)).toText()) == wanted) return true;
    return false;
}

void PoleZwijane::choosePosition(int n, bool notify) {
    // Choosing the present item again changes nothing and runs no block.
    if (n == chosenPosition()) return;
    setData(Value(n));
    // Comes after setData, because pobierzDana must report the new choice.
    if (notify && itemSelectedSlot.isBlock()) Eval(itemSelectedSlot, pobierzDana(), Value(), me());
}

// Without a map a text is looked for among the shown items and anything else is taken as a
// position. With a map every kind of value, text included, is looked up in it.
Value PoleZwijane::ustawDana(const Value& dana, const Value& lEval) {
    const bool notify = lEval.toLogical(true);
    if (dana.isText() && !hasMap()) return ustawZawartosc(dana, lEval);
    Value position = dana;
    if (hasMap()) {
        position = Value();
        // The first entry of equal value wins. With {{1, "A"}, {2, "B"}}, "B" gives position 2.
        for (const Value& entry : aMap.asArray()->items())
            if (entry.isArray() && sameValue(entry.asArray()->get(2), dana)) {
                position = entry.asArray()->get(1);
                break;
            }
        // An unknown value is traced together with the map, and the first item is chosen, with the
        // block run if that is a change.
        if (position.isNil()) {
            diag::trace(Value(notFound() + " " + Var2Char(dana)));
            diag::trace(aMap);
            position = Value(1);
        }
    }
    choosePosition(static_cast<int>(position.toNumber()), notify);
    return me();
}

// A text not on the list leaves the choice as it is. The search goes on after a match, so of equal
// texts at 2 and 5 the later one stays chosen.
Value PoleZwijane::ustawZawartosc(const Value& text, const Value& lEval) {
    const std::string wanted = AllTrim(text.toText());
    const bool notify = lEval.toLogical(true);
    for (int n = 1; n <= numItems(); ++n)
        if (AllTrim(getItem(Value(n)).toText()) == wanted) choosePosition(n, notify);
    return me();
}

Value PoleZwijane::ustawSkrot(const Value& key, const Value& lEval) {
    const std::string first = Left(key.toText(), 1);
    // An empty key would otherwise match items whose text is empty.
    if (first.empty()) return me();
    for (int n = 1; n <= numItems(); ++n)
        if (Left(getItem(Value(n)).toText(), 1) == first) send(me(), "ustawDana", Value(n), lEval);
    return me();
}

Value PoleZwijane::wymagane() { return gwiazdka(); }

Value PoleZwijane::gwiazdka(const Value& nColor) {
    const Value colour = nColor.isNil() ? Value(kStarColour) : nColor;
    const Value at = currentPos();
    const Value size = currentSize();
    const double x = at.asArray()->get(1).toNumber();
    // The size includes the open list and y grows upwards, so the star is lined up with the top
    // edge: a field at y 50 and 120 high puts it at 50 + 120 - 20 = 150.
    const double y = at.asArray()->get(2).toNumber() + size.asArray()->get(2).toNumber() - kStarHeight;
    const Value star = send(ClassObject("XbpStaticScalable"), "new", send(me(), "setParent"), Value(),
                            Value(makeArray({Value(x - kStarOffset), Value(y)})));
    set(star, "autoSize", Value(true));
    set(star, "type", Value(1));
    set(star, "caption", Value("*"));
    send(star, "setColorFG", colour);
    send(star, "setFont", Czcionka::stworz({}, DpiScale::Scale(Value(kStarHeight))));
    // Created last, once type, caption, colour and font are set. The field keeps no reference to
    // the star, and each call makes another.
    send(star, "create");
    return me();
}

// oNapis is public and is not filled by this class's own methods; when it holds an object, it is
// shown and hidden together with the field.
Value PoleZwijane::show() {
    if (oNapis.isObject()) send(oNapis, "show");
    return XbpComboBoxScalable::show();
}

Value PoleZwijane::hide() {
    if (oNapis.isObject()) send(oNapis, "hide");
    return XbpComboBoxScalable::hide();
}

KAD_REGISTER(PoleZwijane, "PoleZwijane") {
    c.parents<XbpComboBoxScalable>()
        .member("oBgColor", &PoleZwijane::oBgColor, Vis::Hidden)
        .member("nOffsetY", &PoleZwijane::nOffsetY, Vis::Hidden)
        .member("aMap", &PoleZwijane::aMap)
        .member("oNapis", &PoleZwijane::oNapis)
        .member("skrotKlawiszowy", &PoleZwijane::skrotKlawiszowy)
        .method("init", &PoleZwijane::init)
        .method("create", &PoleZwijane::create)
        .method("setInputFocus", &PoleZwijane::setInputFocus)
        .method("killInputFocus", &PoleZwijane::killInputFocus)
        .method("keyboard",
                [](PoleZwijane& p, Args& a) {
                    p.keyboard(arg(a, 0), arg(a, 1));
                    // The message answers with the field for Enter and with nil for other keys.
                    return static_cast<int64_t>(arg(a, 0).toNumber()) == key::Enter ? Value(p.self()) : Value();
                })
        .method("itemSelected", &PoleZwijane::itemSelected)
        .method("measureItem", [](PoleZwijane& f, Args& a) {
            f.measureItem(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("drawItem", &PoleZwijane::drawItem)
        .method("setPos", &PoleZwijane::setPos)
        .method("setSize", &PoleZwijane::setSize)
        .method("currentPos", &PoleZwijane::currentPos)
        .method("setPosAndSize", &PoleZwijane::setPosAndSize)
        .method("setColorBG", &PoleZwijane::setColorBG)
        .method("addItem", &PoleZwijane::addItem)
        .access("pobierzDana", &PoleZwijane::pobierzDana)
        .access("pobierzZawartosc", &PoleZwijane::pobierzZawartosc)
        .method("naLiscie", &PoleZwijane::naLiscie)
        .assign("ustawDana", &PoleZwijane::ustawDana)
        .assign("ustawZawartosc", &PoleZwijane::ustawZawartosc)
        .assign("ustawSkrot", &PoleZwijane::ustawSkrot)
        .method("wymagane", &PoleZwijane::wymagane)
        .method("gwiazdka", &PoleZwijane::gwiazdka, Vis::Hidden)
        .method("show", &PoleZwijane::show)
        .method("hide", &PoleZwijane::hide);
}

}  // namespace kad
