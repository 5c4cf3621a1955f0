// PoleZaznaczenia: a flagged dependent is cleared with the field base's rule
// (a check box is set to .F., anything else emptied), so a disabled check-box
// dependent never keeps a checked state that the window would then save.
// The theme is read once at init on purpose: the frame follows the styles the
// field was made under.
#include "fields/PoleZaznaczenia.h"

#include <algorithm>

#include "fields/PoleNieedytowane.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/Gra.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpCheckBoxScalable.h"

namespace kad {

namespace {

constexpr int kBoxWidth = 20;
constexpr int kExtraHeight = 4;
constexpr int kFrameStart = 15;

// Drops the fraction, so a scaled 18.75 becomes 18. The unscaled v is the fallback when Scale
// gives no number.
int scaledInt(double v) { return static_cast<int>(DpiScale::Scale(Value(v)).toNumber(v)); }

}  // namespace

Value PoleZaznaczenia::init(Args& a) {
    // The base expects the position as its third argument, so a nil holds the second place.
    Args base{arg(a, 0), Value(), arg(a, 1)};
    XbpCheckBoxScalable::init(base);
    tabStop = true;
    autoSize = true;
    caption = Value(AllTrim(arg(a, 2).toText()));
    lIsThemeActive = Value(XbpIsThemeActive());
    aKontrola = Value(makeArray());
    return Value(self());
}

Value PoleZaznaczenia::create(Args& a) {
    // The first argument here is the help id, so the base gets an empty list rather than a value
    // it would take for its own.
    Args none;
    XbpCheckBoxScalable::create(none);
    lockPS(none);
    const auto box = GraQueryTextBox(*windowPS(), caption.toText());
    unlockPS();
    // Corners: top-left, bottom-left, top-right, bottom-right, in device pixels.
    // Never narrower than the GUI's own check box made itself for the caption
    // (its box and gap may take more than the allowance), or the caption's
    // last letter would give way.
    const double fitted = XbpCheckBox::size().w;
    // At no scaling a caption 60 pixels wide asks for 60 + 20 = 80; if the base made itself 85
    // wide, 85 wins.
    const double w = std::max<double>(box[2].x - box[0].x + scaledInt(kBoxWidth), fitted);
    // Y grows upwards, so top minus bottom is positive. The extra 4 is plain device pixels and,
    // unlike the box allowance, is not scaled: text 16 high gives 20.
    const double h = box[2].y - box[3].y + kExtraHeight;
    setSize(sizeOf(DeScaleSize(pairOf(w, h))));
    const Value& helpId = arg(a, 0);
    if (!helpId.isNil()) helpLink = send(ClassObject("Pomoc"), "new", helpId);
    return Value(self());
}

bool PoleZaznaczenia::PobierzDana() const { return getData(); }

// A value that is not a logical is ignored and does not count as the first setting. A call with
// notify off does count, so a later call with the same value tells nobody unless it is forced.
Value PoleZaznaczenia::UstawDana(Args& a) {
    const Value& value = arg(a, 0);
    const bool notify = arg(a, 1).toLogical(true);
    const bool force = arg(a, 2).toLogical(false);
    if (!value.isLogical()) return Value(self());
    // Worked out before setData, because it compares with the old state. On a fresh unchecked
    // field, setting .F. is still due, which is how the dependents get disabled at the start; a
    // second .F. is not.
    const bool due = PobierzDana() != value.asLogical() || force || !lUstawionyRaz.toLogical(false);
    lUstawionyRaz = Value(true);
    setData(value);
    if (due && notify) selected(value);
    return Value(self());
}

// Works from the state passed in mp1, not from the stored one. Dependents are dealt with in the
// order they were added.
void PoleZaznaczenia::selected(const Value& mp1, const Value& mp2) {
    const bool checked = mp1.toLogical(false);
    // The loop runs over a copy, since the messages below can run code that adds dependents to
    // aKontrola.
    const std::vector<Value> pairs = aKontrola.isArray() ? aKontrola.asArray()->items() : std::vector<Value>();
    for (const Value& pair : pairs) {
        const Value control = pair.asArray()->get(1);
        if (checked) {
            send(control, "enable");
            continue;
        }
        send(control, "disable");
        // The second element is the clear flag from kontroluje. Without it a disabled control
        // keeps its value.
        if (!pair.asArray()->get(2).toLogical(false)) continue;
        // A check box needs the explicit .F., because UstawDana ignores a call without a logical.
        if (isDerivedFrom(control, Value("PoleZaznaczenia")))
            send(control, "ustawDana", Value(false));
        else
            send(control, "ustawDana");
    }
    // The base comes last, so whatever it sets off finds the dependents already switched.
    XbpCheckBoxScalable::selected(mp1, mp2);
}

// Brings the control in line with the present state at once, but clears nothing here even with
// lClear set; clearing waits for the next selected with .F. Duplicates are not filtered: a control
// added twice gets each message twice.
Value PoleZaznaczenia::kontroluje(const Value& control, const Value& lClear) {
    if (!aKontrola.isArray()) aKontrola = Value(makeArray());
    aKontrola.asArray()->add(Value(makeArray({control, Value(lClear.toLogical(false))})));
    send(control, PobierzDana() ? "enable" : "disable");
    return Value(self());
}

// The same link made from the dependent's side: the master must have a kontroluje method,
// otherwise no link is made. The field returns itself, so calls can be chained.
Value PoleZaznaczenia::zalezyOd(const Value& master, const Value& lClear) {
    const Value me(self());
    if (master.isObject() && IsMethod(master, "kontroluje"))
        send(master, "kontroluje", me, lClear);
    else
        PoleNieedytowane::sladBrakuZaleznosci();
    return me;
}

void PoleZaznaczenia::keyboard(const Value& key, const Value& mp2) {
    const int64_t n = static_cast<int64_t>(key.toNumber());
    // Codes outside 1 to 254 become a blank, which matches neither letter and falls through to the
    // base. Lower makes "T" work like "t".
    const std::string ch = n > 0 && n < 255 ? Lower(Chr(static_cast<long>(n))) : std::string(" ");
    const Value me(self());
    if (n == key::Enter) {
        PostAppEvent(ev::Keyboard, Value(key::Tab), Value(), me);
        return;
    }
    if (ch == "t" || ch == "n") {
        const bool wanted = ch == "t";
        // The key is used up here even when nothing changes, and the block is not run.
        if (PobierzDana() == wanted) return;
        Args value{Value(wanted)};
        UstawDana(value);
        // Run after UstawDana, so the block finds the new value and the dependents already
        // switched.
        if (selectedSlot.isBlock()) Eval(selectedSlot, Value(wanted), Value(), me);
        return;
    }
    XbpCheckBoxScalable::keyboard(key, mp2);
}

void PoleZaznaczenia::drawLook(XbpPresSpace& ps) {
    XbpCheckBoxScalable::drawLook(ps);
    // The theme flag is the one stored by init, while the focus is asked for at every drawing.
    if (!lIsThemeActive.toLogical(false) || !hasInputFocus()) return;
    const Value device = DpiScale::Scale(currentSize());
    if (!device.isArray()) return;
    const int w = static_cast<int>(device.asArray()->get(1).toNumber());
    const int h = static_cast<int>(device.asArray()->get(2).toNumber());
    // The frame leaves a strip free at the left. At no scaling a 100 by 20 field gets corners (15,
    // 0), (15, 19), (99, 19) and (99, 0); the -1 keeps the lines on the last pixel inside.
    const int s = scaledInt(kFrameStart);
    const Ink ink = Ink::of(Value(PoleNieedytowane::kPodswietlenie), StyleRole::Focus);
    look::line(ps, {s, 0}, {s, h - 1}, ink);
    look::line(ps, {s, h - 1}, {w - 1, h - 1}, ink);
    look::line(ps, {w - 1, h - 1}, {w - 1, 0}, ink);
    look::line(ps, {w - 1, 0}, {s, 0}, ink);
}

KAD_REGISTER(PoleZaznaczenia, "PoleZaznaczenia") {
    c.parents<XbpCheckBoxScalable>()
        .member("lUstawionyRaz", &PoleZaznaczenia::lUstawionyRaz, Vis::Hidden)
        .member("aKontrola", &PoleZaznaczenia::aKontrola, Vis::Hidden)
        .member("lIsThemeActive", &PoleZaznaczenia::lIsThemeActive, Vis::Hidden)
        .method("init", &PoleZaznaczenia::init)
        .method("create", &PoleZaznaczenia::create)
        .method("keyboard", [](PoleZaznaczenia& f, Args& a) {
            f.keyboard(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("selected", &PoleZaznaczenia::selected)
        .method("kontroluje", &PoleZaznaczenia::kontroluje)
        .method("zalezyOd", &PoleZaznaczenia::zalezyOd)
        .access("PobierzDana", &PoleZaznaczenia::PobierzDana)
        .assign("UstawDana", &PoleZaznaczenia::UstawDana);
}

}  // namespace kad
