// KalendarzMiesiecy: closing is idempotent, as in the day calendar: a message
// box raised from itemSelected takes the display focus away before the
// window goes, and that loss finds the pop-up closed. The columns share the
// grid's width in the grid's own pixels, so they stay equal at every scale.
#include "composite/KalendarzMiesiecy.h"

#include <algorithm>
#include <memory>

#include "outside/sibling/DateFunctions.h"
#include "outside/sibling/TextFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"

namespace kad {

namespace {

constexpr double kWidth = 182, kHeight = 140;
constexpr double kCaptionRaise = 25;
constexpr int64_t kSelected = 16777216 + 255 + 256 * 90 + 65536 * 90;
constexpr int kOrdinaryFg = 1, kOrdinaryBg = 0;

int whole(const Value& v) { return static_cast<int>(v.toNumber(0)); }
double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

Value weakBlock(const std::shared_ptr<Object>& me, std::function<Value(KalendarzMiesiecy&, Args&)> f) {
    std::weak_ptr<Object> weak = me;
    return Value(makeBlock([weak, f = std::move(f)](Args& a) {
        if (auto k = std::dynamic_pointer_cast<KalendarzMiesiecy>(weak.lock())) return f(*k, a);
        return Value();
    }));
}

int rowColArg(Args& a, std::size_t i) {
    const Value rc = arg(a, 0);
    return rc.isArray() ? whole(rc.asArray()->get(i)) : 0;
}

}  // namespace

// A month field with its two segments; anything else is only a place to open at.
bool KalendarzMiesiecy::monthOpener() const {
    if (!isDerivedFrom(Pole, Value("PoleMiesiaca"))) return false;
    const Value segments = get(Pole, "Pole");
    return segments.isArray() && segments.asArray()->size() >= 2;
}

Value KalendarzMiesiecy::init(Args& a) {
    const Value opener = arg(a, 0);
    Value fixed = arg(a, 1);
    Pole = opener;
    Point anchor;
    if (monthOpener()) {
        const Value segments = get(opener, "Pole");
        if (fixed.isNil()) fixed = Value(!send(segments.asArray()->get(2), "isEnabled").toLogical(true));
        anchor = PrawdziwaPozycja(segments.asArray()->get(1));
    } else {
        if (fixed.isNil()) fixed = Value(false);
        anchor = PrawdziwaPozycja(opener);
    }
    lStalyRok = Value(fixed.toLogical(false));

    Args base{Value(Desktop::instance()), Value(), Value(), pairOf(kWidth, kHeight), Value(), Value(false)};
    XbpDialogCommon::init(base);
    titleBar = false;
    border = 1;
    XbpDialogCommon::create();

    const Value real = realSize();
    const Size desk = Desktop::instance()->size();
    const double x = std::min(static_cast<double>(desk.w) - at(real, 1), static_cast<double>(anchor.x));
    const double y = anchor.y - at(real, 2) > 0 ? anchor.y - at(real, 2) : anchor.y + kCaptionRaise;
    setPos(pairOf(x, y), Value());

    dodajWyborMiesiaca();
    if (monthOpener()) {
        const Value segments = get(opener, "Pole");
        zaladujRok(send(segments.asArray()->get(2), "pobierzDana"), send(segments.asArray()->get(1), "pobierzDana"));
    }
    show();
    if (const auto w = windowOf(me())) FocusManager::setFocus(w);
    return me();
}

Value KalendarzMiesiecy::dodajWyborMiesiaca() {
    const Value area = drawingArea();
    oCal = send(ClassObject("XbpMultiCellGroupScalable"), "new", area, Value(), pairOf(0, 0), pairOf(182, 120));
    set(oCal, "maxCol", Value(3));
    set(oCal, "maxRow", Value(4));
    send(oCal, "create");
    set(oCal, "itemMarked", weakBlock(self(), [](KalendarzMiesiecy& k, Args& a) {
            return k.cellHilite(Value(rowColArg(a, 1)), Value(rowColArg(a, 2)));
        }));
    set(oCal, "itemSelected", weakBlock(self(), [](KalendarzMiesiecy& k, Args& a) {
            if (k.cellHilite(Value(rowColArg(a, 1)), Value(rowColArg(a, 2))).toLogical(false))
                k.destroyChoosing(Value(true));
            return Value();
        }));
    const Value size = send(oCal, "currentSize");
    const double w = at(size, 1), h = at(size, 2);
    if (!lStalyRok.toLogical(false)) {
        const struct {
            double x;
            const char* caption;
            int years;
        } arrows[] = {{0, "<", -1}, {w - 20, ">", 1}};
        for (const auto& a : arrows) {
            const Value b = send(ClassObject("ProstyPrzycisk"), "new", area, pairOf(a.x, h), pairOf(20, 20),
                                 Value(a.caption));
            const int years = a.years;
            set(b, "activate", weakBlock(self(), [years](KalendarzMiesiecy& k, Args&) { return k.change(Value(years)); }));
        }
    }
    oYear = send(ClassObject("XbpStaticScalable"), "new", area, Value(), pairOf(20, h), pairOf(w - 40, 20));
    set(oYear, "options", Value(5));
    send(oYear, "create");

    nRow = Value(1);
    nCol = Value(1);
    // The grid's own width, in its pixels, shared out.
    const double third = at(send(oCal, "realSize"), 1) / 3;
    for (int c = 1; c <= 3; ++c) {
        send(oCal, "setColWidth", Value(third), Value(c));
        send(oCal, "setAlignment", Value(c), Value(5));
        for (int r = 1; r <= 4; ++r) {
            send(oCal, "setCell", Value(r), Value(c), Value(""));
            send(oCal, "setCellColor", Value(r), Value(c), Value(kOrdinaryFg), Value(kOrdinaryBg));
        }
    }
    return {};
}

Value KalendarzMiesiecy::zaladujRok(const Value& year, const Value& monthIn) {
    const int month = std::clamp(whole(monthIn), 1, 12);
    nRow = Value((month - 1) / 3 + 1);
    nCol = Value(month - (whole(nRow) - 1) * 3);
    const Value names = Publics::get("MiesiacE");
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c) {
            const auto i = static_cast<std::size_t>((r - 1) * 3 + c);
            send(oCal, "setCell", Value(r), Value(c), names.isArray() ? names.asArray()->get(i) : Value(""));
            send(oCal, "setCellColor", Value(r), Value(c), Value(kOrdinaryFg), Value(kOrdinaryBg));
        }
    cellHilite(nRow, nCol);
    nYear = Value(whole(year));
    send(oYear, "setCaption", Value(StrTrim(nYear)));
    return {};
}

Value KalendarzMiesiecy::cellHilite(const Value& row, const Value& col) {
    send(oCal, "setCellColor", nRow, nCol, Value(kOrdinaryFg), Value(kOrdinaryBg));
    nRow = row;
    nCol = col;
    send(oCal, "setCellColor", nRow, nCol, Value(kOrdinaryBg), Value(kSelected));
    return Value(true);
}

Value KalendarzMiesiecy::nMonthAccess() const { return Value((whole(nRow) - 1) * 3 + whole(nCol)); }

Value KalendarzMiesiecy::change(const Value& years) {
    int newYear = whole(nYear) + whole(years);
    if (lStalyRok.toLogical(false) && newYear != whole(nYear)) newYear = whole(nYear);
    zaladujRok(Value(newYear), nMonthAccess());
    return me();
}

Value KalendarzMiesiecy::destroy() {
    if (!closed_) {
        closed_ = true;
        XbpDialogCommon::destroy();
    }
    return me();
}

void KalendarzMiesiecy::giveFocusBack() {
    if (!monthOpener()) return;
    if (const auto w = windowOf(get(Pole, "Pole").asArray()->get(1))) FocusManager::setFocus(w);
}

Value KalendarzMiesiecy::destroyChoosing(const Value& chosenIn) {
    if (closed_) return me();
    closed_ = true;
    const bool chosen = chosenIn.toLogical(false);
    if (chosen) {
        const Value date(PierwszyDzienMiesiaca(whole(nYear), whole(nMonthAccess())));
        if (monthOpener()) send(Pole, "ustawDana", date);
        if (itemSelected.isBlock()) Eval(itemSelected, date);
    }
    XbpDialogCommon::destroy();
    if (monthOpener()) {
        giveFocusBack();
        const Value leave = get(Pole, "killInputFocus");
        if (leave.isBlock()) Eval(leave, Value(), Value(), Pole);
        const Value changed = get(Pole, "dataZmieniona");
        if (chosen && changed.isBlock()) Eval(changed, Value(), Value(), Pole);
    }
    return me();
}

void KalendarzMiesiecy::killDisplayFocus(const Value& mp1, const Value& mp2) {
    if (closed_) return;
    closed_ = true;
    giveFocusBack();
    XbpDialogCommon::killDisplayFocus(mp1, mp2);
    XbpDialogCommon::destroy();
}

Value KalendarzMiesiecy::stalyRok() {
    lStalyRok = Value(true);
    return {};
}

KAD_REGISTER(KalendarzMiesiecy, "KalendarzMiesiecy") {
    using K = KalendarzMiesiecy;
    c.parents<XbpDialogCommon>()
        .member("lStalyRok", &K::lStalyRok, Vis::Hidden)
        .member("Pole", &K::Pole, Vis::Hidden)
        .member("oCal", &K::oCal, Vis::Hidden)
        .member("oYear", &K::oYear, Vis::Hidden)
        .member("nYear", &K::nYear, Vis::Hidden)
        .member("nRow", &K::nRow, Vis::Hidden)
        .member("nCol", &K::nCol, Vis::Hidden)
        .member("itemSelected", &K::itemSelected)
        .access("nMonth", &K::nMonthAccess, Vis::Hidden)
        .method("dodajWyborMiesiaca", &K::dodajWyborMiesiaca, Vis::Hidden)
        .method("change", &K::change)
        .method("cellHilite", &K::cellHilite)
        .method("init", &K::init)
        .method("destroy", [](K& k, Args& a) { return k.destroyChoosing(arg(a, 0)); })
        .method("killdisplayfocus", [](K& k, Args& a) {
            k.killDisplayFocus(arg(a, 0), arg(a, 1));
            return Value(k.self());
        })
        .method("zaladujRok", &K::zaladujRok)
        .method("stalyRok", &K::stalyRok);
}

}  // namespace kad
