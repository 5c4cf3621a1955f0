// PoleZOpisem: the pop-up's parts hold the field only weakly, since the field
// owns the pop-up. A close that finds the pop-up already hidden does nothing,
// so hiding it (which takes the display focus from it) cannot close it twice
// and run the window's block twice. Positions on the desktop are device
// pixels from the bottom left; the pop-up's height is logical, so a shortfall
// below the screen's margin is converted before it shortens the pop-up.
#include "fields/PoleZOpisem.h"

#include <memory>

#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpDialog.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpSleScalable.h"

namespace kad {

namespace {

constexpr double kButton = 20;
constexpr double kTopLine = 25;
// At creation the top line starts at 180 and is 20 high, so it ends at 200, within the pop-up's
// height of 204. Once the pop-up is resized, its place is worked out from kTopLine instead.
constexpr double kCreatedTop = 180;
constexpr double kCreatedDrop = 181;
constexpr double kMargin = 20;
constexpr int kOpenPicture = 117;
constexpr int kClosePicture = 26;
constexpr int64_t kBackground = -255;

// Both helpers answer 0 for a value that is not an array, so a missing size or position counts as
// zero.
double first(const Value& v) { return v.isArray() ? v.asArray()->get(1).toNumber() : 0; }
double second(const Value& v) { return v.isArray() ? v.asArray()->get(2).toNumber() : 0; }
double scaled(double v) { return DpiScale::Scale(Value(v)).toNumber(v); }
double descaled(double v) { return DpiScale::Descale(Value(v)).toNumber(v); }

Value button(const Value& parent, double x, int picture, const Value& action, const std::string& tip) {
    const Value b = send(ClassObject("PrzyciskGraficzny"), "new", parent, pairOf(x, 0), pairOf(kButton, kButton),
                         Value(picture));
    set(b, "TabStop", Value(false));
    set(b, "activate", action);
    set(b, "helpLink", send(ClassObject("Pomoc"), "new", Value(tip)));
    return b;
}

}  // namespace

Value PoleZOpisem::init(Args& a) {
    Args base{arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)};
    return PoleTekstowe::init(base);
}

// Also false while Okno holds no window, so a closing block that runs before the pop-up exists
// does nothing.
bool PoleZOpisem::open() const {
    const auto w = windowOf(Okno);
    return w && w->isVisible();
}

// The same kind of block serves the pop-up's loss of display focus, the top line's focus and the
// close button. The test for an open pop-up sits here because Wyjdz does not make it itself.
Value PoleZOpisem::closer() {
    std::weak_ptr<Object> weak = self();
    return Value(makeBlock([weak](Args&) {
        const auto f = weak.lock();
        if (f && std::dynamic_pointer_cast<PoleZOpisem>(f)->open()) send(Value(f), "Wyjdz");
        return Value();
    }));
}

Value PoleZOpisem::create(Args& a) {
    const Value helpId = arg(a, 0);
    Args help{helpId};
    // The base create comes first: the width read next, which places the button and sizes the
    // pop-up, is that of the created field.
    PoleTekstowe::create(help);
    const double w = first(currentSize());
    std::weak_ptr<Object> weak = self();
    const Value opener(makeBlock([weak](Args&) {
        if (const auto f = weak.lock()) send(Value(f), "Przegladaj");
        return Value();
    }));
    PrzyciskAktywuj = button(me(), w - kButton, kOpenPicture, opener,
                             "Naciśnij jeśli chcesz otworzyć okno w którym będziesz mógł wprowadzić opis."_cp);

    const Point at = PrawdziwaPozycja(me());
    // The pop-up is a child of the desktop, so its position is taken from the field's place on the
    // desktop. This is only a starting place, as Przegladaj moves it at each opening.
    Okno = send(ClassObject("XbpDialogCommon"), "new", Value(Desktop::instance()), me(),
                pairOf(at.x, at.y - kCreatedDrop), pairOf(w, kWysokosc), Value(), Value(false));
    const Value holder = XbpClosest(me(), Value("XbpDialog"));
    const std::string title = holder.isObject() ? get(holder, "title").toText() : std::string();
    set(Okno, "title", Value(title + "\\Pole opisu"));
    set(Okno, "titlebar", Value(false));
    set(Okno, "border", Value(1));
    set(Okno, "killDisplayFocus", closer());
    send(Okno, "create");
    // The drawing area exists once the window does.
    send(get(Okno, "drawingArea"), "setColorBG", Value(kBackground));
    // The size at creation is kept as the full size. Each opening starts from it, so a pop-up
    // shortened near the bottom of the screen gets its height back when there is room again.
    aSize = send(Okno, "currentSize");

    const Value area = get(Okno, "drawingArea");
    // The top line has the field's length and lies where the field is seen, but it is not for
    // typing: receiving the focus closes the pop-up.
    Pole = send(ClassObject("PoleTekstowe"), "new", area, pairOf(0, kCreatedTop), pairOf(w, kButton),
                Value(bufferLength));
    set(Pole, "setInputFocus", closer());
    send(Pole, "create");
    PrzyciskDezAktywuj = button(Pole, first(send(Pole, "currentSize")) - kButton, kClosePicture, closer(),
                                "Naciśnij jeśli chcesz zamknąć okno opisu."_cp);

    // The memo fills the area below the top line; a height of 204 leaves it 179.
    opis = send(ClassObject("PoleOpisu"), "new", area, pairOf(0, 0), pairOf(first(aSize), second(aSize) - kTopLine));
    set(opis, "keyboard", Value(makeBlock([weak](Args& k) {
            if (const auto f = weak.lock()) send(Value(f), "KlawiaturaPrzegladarki", arg(k, 0));
            return Value();
        })));
    send(opis, "create", helpId);
    return me();
}

Value PoleZOpisem::Przegladaj() {
    const Point at = PrawdziwaPozycja(me());
    double x = at.x;
    // The pop-up's bottom is set so that its top line falls on the field.
    double y = at.y - scaled(second(aSize) - kTopLine);
    double height = second(aSize);
    // The bottom edge is raised to the margin and the height loses the same amount, so the top
    // edge stays put. At scale 1, with the field at 150 and a height of 204, y is 150 - 179 = -29;
    // the height becomes 204 - 49 = 155 and y 20, and the top is at 175 both before and after.
    if (y < kMargin) {
        height += descaled(y - kMargin);
        y = kMargin;
    }
    send(Okno, "setPos", pairOf(x, y));
    // The comparison is with the present size, not the full one, so this branch both shortens the
    // pop-up and restores it after an earlier shortening. The memo and the top line must follow
    // the new height together.
    if (height != second(send(Okno, "currentSize"))) {
        send(Okno, "setSize", pairOf(first(aSize), height));
        send(opis, "setSize", pairOf(first(send(opis, "currentSize")), height - kTopLine));
        send(Pole, "setPos", pairOf(first(send(Pole, "currentPos")), height - kTopLine));
    }
    send(Pole, "setData", Value(AllTrim(editBuffer().toText())));
    send(Pole, "setMarked", queryMarked());
    send(Pole, "ustawDana", send(me(), "pobierzDana"));
    send(Okno, "show");
    // The focus goes to the memo, not to the top line, whose focus block would close the pop-up at
    // once.
    if (const auto w = windowOf(opis)) FocusManager::setFocus(w);
    return me();
}

Value PoleZOpisem::Wyjdz() {
    // The block runs while the pop-up is still shown, and receives the field as its argument.
    if (itemSelected.isBlock()) Eval(itemSelected, me());
    send(Okno, "hide");
    // After the hiding, the topmost visible window becomes the application window, and only then
    // does the focus return to the field.
    const Value top = send(ClassObject("XbpDialogCommon"), "getTopVisibleWindow");
    if (top.isObject()) FocusManager::setAppWindow(top);
    send(me(), "show");
    if (const auto w = windowOf(me())) FocusManager::setFocus(w);
    return me();
}

Value PoleZOpisem::KlawiaturaPrzegladarki(const Value& nKey) {
    const int64_t k = static_cast<int64_t>(nKey.toNumber());
    // Enter and Esc act only while the pop-up is open; other keys are ignored here.
    if ((k == key::Enter || k == key::Esc) && open()) Wyjdz();
    return me();
}

void PoleZOpisem::keyboard(const Value& key, const Value& mp2) {
    const int64_t k = static_cast<int64_t>(key.toNumber());
    // Up and Down open the pop-up and are not passed to the base.
    if (k == key::Up || k == key::Down) {
        Przegladaj();
        return;
    }
    PoleTekstowe::keyboard(key, mp2);
}

Value PoleZOpisem::enable(const Value& lEnable) {
    // A call without an argument enables; only an explicit false turns into disable. The opening
    // button follows the field's state in both methods, so a disabled field cannot be opened by
    // its button.
    if (!lEnable.toLogical(true)) return disable();
    PoleTekstowe::enable();
    send(PrzyciskAktywuj, "enable");
    return me();
}

Value PoleZOpisem::disable() {
    PoleTekstowe::disable();
    send(PrzyciskAktywuj, "disable");
    return me();
}

Value PoleZOpisem::destroy() {
    XbpSleScalable::destroy();
    // The pop-up's parent is the desktop, so it does not go with the field's own children and has
    // to be destroyed separately. Okno is not an object if create never ran.
    if (Okno.isObject()) send(Okno, "destroy");
    return me();
}

// The blocks made in create send "Przegladaj", "Wyjdz" and "KlawiaturaPrzegladarki" by name, so
// these entries must keep the same spelling as those calls.
KAD_REGISTER(PoleZOpisem, "PoleZOpisem") {
    c.parents<PoleTekstowe>()
        .member("aSize", &PoleZOpisem::aSize, Vis::Hidden)
        .member("opis", &PoleZOpisem::opis)
        .member("PrzyciskAktywuj", &PoleZOpisem::PrzyciskAktywuj)
        .member("PrzyciskDezAktywuj", &PoleZOpisem::PrzyciskDezAktywuj)
        .member("itemSelected", &PoleZOpisem::itemSelected)
        .member("Okno", &PoleZOpisem::Okno)
        .member("Pole", &PoleZOpisem::Pole)
        .member("Przegladarka", &PoleZOpisem::Przegladarka)
        .method("init", &PoleZOpisem::init)
        .method("create", &PoleZOpisem::create)
        .method("destroy", &PoleZOpisem::destroy)
        .method("Keyboard", [](PoleZOpisem& f, Args& a) {
            f.keyboard(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("disable", &PoleZOpisem::disable)
        .method("enable", &PoleZOpisem::enable)
        .method("Przegladaj", &PoleZOpisem::Przegladaj)
        .method("Wyjdz", &PoleZOpisem::Wyjdz)
        .method("KlawiaturaPrzegladarki", &PoleZOpisem::KlawiaturaPrzegladarki);
}

}  // namespace kad
