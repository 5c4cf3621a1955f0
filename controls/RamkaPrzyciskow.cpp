// The button bar: making its buttons, the row layout and its own place. When
// no column results (no buttons, a column limit of 0 or less, an owner
// narrower than one button) the layout still gives one column a row, and a bar
// without buttons takes only its gaps, so no count is ever divided by zero.
#include "controls/RamkaPrzyciskow.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"

namespace kad {

namespace {

double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// A block is no text and so never blank, which lets a computed caption through to the captioned
// button.
bool blankText(const Value& v) { return v.isText() && v.asText().find_first_not_of(' ') == std::string::npos; }

}  // namespace

// A scalable owner's size is divided by the scale: at 1.5 a width of 1200 becomes 800. Other
// owners' sizes are taken as they are, and a scale of 0 counts as 1.
Value RamkaPrzyciskow::rozmiarRodzica() {
    const Value owner = send(Value(self()), "setOwner");
    const Value size = send(owner, "currentSize");
    if (!DpiScale::IsScalable(owner)) return size;
    const double scale = DpiScale::nScale();
    const double factor = 1.0 / (scale == 0 ? 1 : scale);
    return pairOf(nth(size, 1) * factor, nth(size, 2) * factor);
}

Value RamkaPrzyciskow::init(Args& a) {
    Args frame{arg(a, 0)};
    // Only the parent is handed on; place and size follow in rozmiesc. The base init comes first
    // because rozmiarRodzica asks this object for its owner.
    Ramka::init(frame);
    Przycisk = Value(makeArray());
    maksymalnyRozmiar = nth(rozmiarRodzica(), 1) - 10;
    return Value(self());
}

// The size is read from the fields at the moment of adding, while rozmiesc spaces all buttons by
// the values it finds later. Set the sizes before the first button and leave them until the layout
// is done.
Value RamkaPrzyciskow::dodaj(const Value& xCaption, const Value& nIkona, const Value& nPomoc, const Value& bActivate) {
    const Value caption = xCaption.isNil() ? Value("") : xCaption;
    const Value icon = nIkona.isNil() ? Value(0) : nIkona;
    const Value size = pairOf(dlugoscPrzycisku, wysokoscPrzycisku);
    const Value me(self());
    const Value button = blankText(caption) ? send(ClassObject("ProstyPrzycisk"), "new", me, Value(), size, icon)
                                            : send(ClassObject("PrzyciskZIkona"), "new", me, Value(), size, caption, icon);
    set(button, "activate", bActivate);
    if (!nPomoc.isNil()) set(button, "helpLink", send(ClassObject("Pomoc"), "New", nPomoc));
    Przycisk.asArray()->add(button);
    return button;
}

Value RamkaPrzyciskow::dodajDlaZaznaczonych(const Value& cNazwa, const Value& nIkona, const Value& nPomoc,
                                             const Value& aActivate, const Value& lCzyscZaznaczenie) {
    // setParent without an argument answers the parent, so this is the parent of the bar's parent.
    const Value window = send(send(Value(self()), "setParent"), "setParent");
    // The blocks end up inside a button of this bar. A strong reference to the window from there
    // could keep it alive through its own controls.
    std::weak_ptr<Object> held = window.isObject() ? window.asObject() : nullptr;
    auto selected = [held]() -> Value {
        auto w = held.lock();
        if (!w) return {};
        const Value plan(w);
        // The window's work area is selected before each use, since the blocks run later, when
        // another area may be current.
        callFunction("DbSelectArea", get(plan, "WorkSpace"));
        return plan;
    };
    // Evaluated whenever the button needs its caption, so the text can follow the selection; once
    // the window is gone the plain name remains.
    const Value caption(makeBlock([selected, cNazwa](Args&) -> Value {
        const Value plan = selected();
        return plan.isObject() ? send(plan, "ZLiczbaZaznaczonych", cNazwa) : cNazwa;
    }));
    // aActivate holds up to four blocks, handed on in order; if it is no array, four nils go
    // instead. Without the window the action does nothing.
    const Value action(makeBlock([selected, aActivate, lCzyscZaznaczenie](Args&) -> Value {
        const Value plan = selected();
        if (!plan.isObject()) return {};
        auto nthBlock = [&](std::size_t i) { return aActivate.isArray() ? aActivate.asArray()->get(i) : Value(); };
        return send(plan, "dlaKazdegoZaznaczonegoRekordu", nthBlock(1), nthBlock(2), nthBlock(3), nthBlock(4),
                    lCzyscZaznaczenie);
    }));
    return dodaj(caption, nIkona, nPomoc, action);
}

// Fills rows from the top and centres the last one. With the default sizes, 9 buttons and a
// maksymalnyRozmiar of 790, floor(790 / 110) gives 7 columns and 2 rows; the bar becomes 780 x 80.
Value RamkaPrzyciskow::rozmiesc(const Value& nMaksKolumn) {
    const double limit = nMaksKolumn.isNil() ? 10 : std::floor(nMaksKolumn.toNumber(10));
    const auto& buttons = Przycisk.asArray()->items();
    const double b = static_cast<double>(buttons.size());
    const double w = dlugoscPrzycisku;
    const double h = wysokoscPrzycisku;
    const double v = odlegloscPomiedzyPrzyciskami;
    // A horizontal gap of 0 means that the common gap applies in both directions.
    const double g = odlegloscPomiedzyPrzyciskamiPozioma != 0 ? odlegloscPomiedzyPrzyciskamiPozioma : v;
    double k = 0;
    double r = 0;
    if (b > 0) {
        const double fit = w + g > 0 ? std::floor(maksymalnyRozmiar / (w + g)) : b;
        k = std::max(1.0, std::min({fit, b, limit}));
        r = std::ceil(b / k);
    }
    const double last = b - (r - 1) * k;
    const double s = k * (w + g) + g;
    const double t = r * (h + v) + v;
    for (double i = 1; i <= r; ++i) {
        for (double j = 1; j <= k; ++j) {
            const double n = (i - 1) * k + j;
            if (n > b) break;
            // y grows upwards, so the first row gets the highest y: 45 and then 10 in a bar 80
            // high with two rows.
            const double y = t - i * (h + v);
            double x = (j - 1) * (w + g) + g;
            // Shifts a short last row to the middle: 2 buttons in a bar 780 wide move by (780 -
            // 220 - 10) / 2 = 275, so they start at 285. For a full row the shift is 0.
            if (n > b - last) x += (s - last * (w + g) - g) / 2;
            send(buttons[static_cast<std::size_t>(n) - 1], "setPos", pairOf(x, y));
        }
    }
    const double ownerWidth = nth(rozmiarRodzica(), 1);
    // dodatkowaPrzestrzen widens the bar beyond the last column and is counted in the centring;
    // the buttons keep their x.
    setPosAndSize(pairOf((ownerWidth - s - dodatkowaPrzestrzen) / 2, 10), pairOf(s + dodatkowaPrzestrzen, t));
    return Value(self());
}

void RamkaPrzyciskow::bind() {
    for (const Value& button : Przycisk.asArray()->items()) send(button, "bind");
}

// Without a position the bar is centred again by its present width, 10 pixels above the owner's
// bottom edge, so it should already have been laid out.
Value RamkaPrzyciskow::setPos(const Value& aPos) {
    Value pos = aPos;
    if (pos.isEmpty()) pos = pairOf((nth(rozmiarRodzica(), 1) - nth(currentSize(), 1)) / 2, 10);
    return Ramka::setPos(pos, Value());
}

KAD_REGISTER(RamkaPrzyciskow, "RamkaPrzyciskow") {
    using R = RamkaPrzyciskow;
    c.parents<Ramka>()
        .member("maksymalnyRozmiar", &R::maksymalnyRozmiar, Vis::Hidden)
        .member("Przycisk", &R::Przycisk, Vis::ReadOnly)
        .member("dodatkowaPrzestrzen", &R::dodatkowaPrzestrzen)
        .member("dlugoscPrzycisku", &R::dlugoscPrzycisku)
        .member("wysokoscPrzycisku", &R::wysokoscPrzycisku)
        .member("odlegloscPomiedzyPrzyciskami", &R::odlegloscPomiedzyPrzyciskami)
        .member("odlegloscPomiedzyPrzyciskamiPozioma", &R::odlegloscPomiedzyPrzyciskamiPozioma)
        .method("rozmiarRodzica", &R::rozmiarRodzica, Vis::Hidden)
        .method("init", &R::init)
        .method("dodaj", &R::dodaj)
        .method("dodajDlaZaznaczonych", &R::dodajDlaZaznaczonych)
        .method("rozmiesc", &R::rozmiesc)
        .method("bind", &R::bind)
        .method("setPos", &R::setPos);
}

}  // namespace kad
