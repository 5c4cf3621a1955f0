// The wizard window: the frame laid out from the wanted drawing-area size,
// the step object made before any control, the three buttons wired to the
// step, and the support footer. Blocks the window keeps hold it weakly.
#include "arraybrowse/Kreator.h"

#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Geometry.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpDialogScalable.h"

namespace kad {

namespace {

// Builds a modal wizard window of fixed size and passes its button presses to a step object. init
// creates the window, makes the step, enlarges the frame until the drawing area has the wanted
// size, and only then adds the heading band, the separators and the buttons. The buttons read
// oKrok when pressed, so they act on whatever step object the window then holds. stopka is a
// separate call for after init, as it draws on the finished drawing area.
constexpr double kPicture = 82;
constexpr double kBand = 58;
constexpr double kRecessedLine = 17;

// A value that is not an array counts as 0, so a missing size argument gives a wanted size of 0 by
// 0.
double first(const Value& v) { return v.isArray() ? v.asArray()->get(1).toNumber(0) : 0; }
double second(const Value& v) { return v.isArray() ? v.asArray()->get(2).toNumber(0) : 0; }

// A block that runs `f` on the window while it lives.
Value onWindow(const std::shared_ptr<Object>& window, void (*f)(Kreator&)) {
    // The action is a plain function pointer and so cannot capture the window; the window reaches
    // it as a parameter, and once it is gone the block does nothing.
    std::weak_ptr<Object> weak = window;
    return Value(makeBlock([weak, f](Args&) -> Value {
        if (auto w = std::dynamic_pointer_cast<Kreator>(weak.lock())) f(*w);
        return {};
    }));
}

// The part comes back without its "create" having been sent, so that the caller can first set
// type, caption or font.
Value staticPart(const Value& parent, const Value& pos, const Value& size) {
    return send(ClassObject("XbpStaticScalable"), "new", parent, Value(), pos, size);
}

Value separator(const Value& parent, double y, double width) {
    const Value line = staticPart(parent, pairOf(0, y), pairOf(width, 2));
    set(line, "type", Value(kRecessedLine));
    send(line, "create");
    return line;
}

Value contact(const char* name) {
    // A public that holds no text, whatever else it holds, becomes an empty string, so the
    // footer's controls get a string in every case.
    const Value v = Publics::get(name);
    return v.isText() ? v : Value("");
}

}  // namespace

Value Kreator::init(Args& a) {
    const Value cTytul = arg(a, 0);
    const Value aRozmiar = arg(a, 1);
    const Value nRysunek = arg(a, 2).isNumber() ? arg(a, 2) : Value(kPicture);
    const Value cNaglowek = arg(a, 3);
    nSzerokosc = first(aRozmiar);
    nWysokosc = second(aRozmiar);

    Args base{pairOf(100, 80), cTytul};
    OknoModalne::init(base);
    lPokazPomoc = false;
    // The window has to exist before its outer and inner sizes can be measured below.
    create();
    oKrok = send(ClassObject("Krok"), "new", Value(self()));

    const Value outer = currentSize();
    const Value inner = drawingAreaCurrentSize();
    // Adds the frame's own share to the wanted size: wanted width 500 with outer 108 and inner 100
    // gives 508.
    const Value needed = pairOf(nSzerokosc + first(outer) - first(inner), nWysokosc + second(outer) - second(inner));
    // The centre is worked out from the scaled size, while setPosAndSize below is given the
    // unscaled one.
    const Point centre = SrodekOkna(send(Value(self()), "setParent"), sizeOf(DpiScale::Scale(needed)));
    XbpDialogScalable::setPosAndSize(pointValue(centre), needed, Value());

    const Value area = drawingArea();
    // Measured again because the resize has changed the drawing area. The band follows this real
    // size, the separators and buttons the wanted one.
    const Value size = drawingAreaCurrentSize();
    const double w = first(size);
    const double h = second(size);
    const double W = nSzerokosc;
    const double H = nWysokosc;

    // The y axis runs upwards, so subtracting the band's height puts its top edge on the top of
    // the area.
    const Value band = staticPart(area, pairOf(0, h - kBand), pairOf(w, kBand));
    send(band, "create");
    send(band, "setColorBG", Value(0));
    send(ClassObject("Rysunek"), "new", band, pairOf(10, 10), nRysunek, Value(2));
    const Value heading = staticPart(band, pairOf(60, 10), pairOf(0, 0));
    set(heading, "caption", cNaglowek.isText() ? cNaglowek : Value(""));
    set(heading, "autoSize", Value(true));
    send(heading, "setFont", Czcionka::stworz(Value(), Value(32)));
    send(heading, "create");
    separator(area, 45, W);
    separator(area, H - 50, W);

    auto make = [&](double x, const char* caption, void (*action)(Kreator&)) {
        const Value b =
            send(ClassObject("ProstyPrzycisk"), "new", area, pairOf(x, 10), pairOf(75, 23), Value(caption));
        set(b, "activate", onWindow(self(), action));
        return b;
    };
    // For a width of 500 the buttons start at 255, 330 and 415. Each is 75 wide, so the first two
    // touch, a gap of 10 follows, and 10 remain at the right edge.
    const Value back = make(W - 85 - 85 - 75, "< Wstecz", [](Kreator& k) { send(k.oKrok, "wstecz"); });
    // Starts disabled, so "wstecz" cannot be sent from the button until something enables it
    // through aPrzycisk.
    send(back, "disable");
    const Value next = make(W - 85 - 85, "Dalej >", [](Kreator& k) { send(k.oKrok, "dalej"); });
    const Value cancel = make(W - 85, "Anuluj", [](Kreator& k) { k.destroy(); });
    // The order is part of the interface: element 1 is back, 2 is next, 3 is cancel.
    aPrzycisk = Value(makeArray({back, next, cancel}));

    maxSize = DpiScale::Scale(currentSize());
    // Equal limits hold the window at one size, so they may be taken only after the final resize.
    minSize = maxSize;
    closeSlot = onWindow(self(), [](Kreator& k) { k.destroy(); });
    // Shown last, when all the controls and the close action are in place.
    show();
    return Value(self());
}

// The footer stands between the lower separator (y 45) and its own (y 70).
// Its texts go on the drawing area: a dialog's own children are placed from
// its outer frame here, which would put y 50 across the lower separator.
Value Kreator::stopka() {
    const Value me(self());
    const Value area = drawingArea();
    send(ClassObject("Napis"), "new", area, pairOf(10, 50), contact(kTelefon));
    send(ClassObject("HyperLacze"), "new", area, pairOf(260, 50), contact(kWWW));
    send(ClassObject("Napis"), "new", area, pairOf(425, 50), Value("e-mail:"));
    send(ClassObject("HyperLacze"), "new", area, pairOf(460, 50), contact(kEmail));
    // The width is fixed at 545 and does not follow the window's, unlike the separators drawn by
    // init.
    separator(area, 70, 545);
    return me;
}

KAD_REGISTER(Kreator, "Kreator") {
    using K = Kreator;
    // The step can be read but not replaced by name, while aPrzycisk is open so that the buttons
    // can be reached from outside.
    c.parents<OknoModalne>()
        .member("oKrok", &K::oKrok, Vis::ReadOnly)
        .member("aPrzycisk", &K::aPrzycisk)
        .method("init", &K::init)
        .method("stopka", &K::stopka);
}

}  // namespace kad
