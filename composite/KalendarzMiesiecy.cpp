// KalendarzMiesiecy: closing is idempotent, as in the day calendar: a message
// box raised from itemSelected takes the display focus away before the
// window goes, and that loss finds the pop-up closed. The columns share the
// grid's width in the grid's own pixels, so they stay equal at every scale.
#include "composite/KalendarzMiesiecy.h"

#include <algorithm>
#include <memory>

#include "composite/CalendarPopup.h"
#include "outside/sibling/DateFunctions.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/gui/FocusManager.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"

namespace kad {

namespace {

// Shows the months of one year in a grid of cells and turns the marked cell into a month. init
// opens the window, builds the grid through dodajWyborMiesiaca and, for a month field, fills it
// through zaladujRok. The marked month is kept only as nRow and nCol; nMonthAccess works it out
// from them, and change reloads another year with it. destroy, destroyChoosing and
// killDisplayFocus all end the pop-up and share closed_, so the first of them to run does the work
// and the others return.
constexpr double kWidth = 182, kHeight = 140;

int whole(const Value& v) { return static_cast<int>(v.toNumber(0)); }
double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

}  // namespace

// A month field with its two segments; anything else is only a place to open at.
bool KalendarzMiesiecy::monthOpener() const {
    // The size test is what lets the callers read segments 1 and 2 without checking again.
    if (!isDerivedFrom(Pole, Value("PoleMiesiaca"))) return false;
    const Value segments = get(Pole, "Pole");
    return segments.isArray() && segments.asArray()->size() >= 2;
}

Value KalendarzMiesiecy::init(Args& a) {
    const Value opener = arg(a, 0);
    Value fixed = arg(a, 1);
    Pole = opener;
    const Point anchor = calendarpopup::anchor(opener, monthOpener(), 2, fixed);
    // Must be set before dodajWyborMiesiaca runs, which reads it to decide whether the year gets
    // its arrows.
    lStalyRok = Value(fixed.toLogical(false));
    calendarpopup::open(*this, kWidth, kHeight, anchor);

    dodajWyborMiesiaca();
    if (monthOpener()) {
        const Value segments = get(opener, "Pole");
        // Segment 2 supplies the year and segment 1 the month.
        zaladujRok(send(segments.asArray()->get(2), "pobierzDana"), send(segments.asArray()->get(1), "pobierzDana"));
    }
    show();
    if (const auto w = windowOf(me())) FocusManager::setFocus(w);
    return me();
}

Value KalendarzMiesiecy::dodajWyborMiesiaca() {
    const Value area = drawingArea();
    // The grid takes 120 of the window's 140 units of height, which leaves a strip of 20 for the
    // year.
    oCal = send(ClassObject("XbpMultiCellGroupScalable"), "new", area, Value(), pairOf(0, 0), pairOf(182, 120));
    set(oCal, "maxCol", Value(3));
    set(oCal, "maxRow", Value(4));
    send(oCal, "create");
    calendarpopup::connectGrid<KalendarzMiesiecy>(oCal, self());
    const Value size = send(oCal, "currentSize");
    // Measured after create. h is the grid's top edge, where the year row starts; at a width of
    // 182 the caption runs from 20 to 162 and the right arrow starts at 162.
    const double w = at(size, 1), h = at(size, 2);
    if (!lStalyRok.toLogical(false)) {
        const struct {
            double x;
            const char* caption;
            int years;
        } arrows[] = {{0, "<", -1}, {w - 20, ">", 1}};
        for (const auto& a : arrows) {
            // Copied into an int because the block runs on a later click, when this local table is
            // gone.
            const int years = a.years;
            calendarpopup::arrow(area, a.x, h, a.caption,
                                 calendarpopup::weakBlock<KalendarzMiesiecy>(
                                     self(), [years](KalendarzMiesiecy& k, Args&) { return k.change(Value(years)); }));
        }
    }
    oYear = calendarpopup::caption(area, 20, h, w - 40, 20);

    nRow = Value(1);
    nCol = Value(1);
    // The grid's own width, in its pixels, shared out.
    const double third = at(send(oCal, "realSize"), 1) / 3;
    for (int c = 1; c <= 3; ++c) {
        send(oCal, "setColWidth", Value(third), Value(c));
        send(oCal, "setAlignment", Value(c), Value(5));
    }
    calendarpopup::clearCells(oCal, 4, 3);
    return {};
}

// Clamps the month to 1..12, so 0 opens on January, then finds its cell: month 8 gives row 7 / 3 +
// 1 = 3 and column 8 - 6 = 2.
Value KalendarzMiesiecy::zaladujRok(const Value& year, const Value& monthIn) {
    const int month = std::clamp(whole(monthIn), 1, 12);
    nRow = Value((month - 1) / 3 + 1);
    nCol = Value(month - (whole(nRow) - 1) * 3);
    const Value names = Publics::get("MiesiacE");
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c) {
            const auto i = static_cast<std::size_t>((r - 1) * 3 + c);
            // Without a published array the cells stay blank but can still be chosen, since the
            // month comes from the cell's position and not from its text.
            calendarpopup::setCell(oCal, r, c, names.isArray() ? names.asArray()->get(i) : Value(""));
        }
    cellHilite(nRow, nCol);
    nYear = Value(whole(year));
    send(oYear, "setCaption", Value(StrTrim(nYear)));
    return {};
}

Value KalendarzMiesiecy::cellHilite(const Value& row, const Value& col) {
    calendarpopup::hilite(oCal, nRow, nCol, row, col);
    return Value(true);
}

// The inverse of the split in zaladujRok: row 3, column 2 gives 2 * 3 + 2 = 8.
Value KalendarzMiesiecy::nMonthAccess() const { return Value((whole(nRow) - 1) * 3 + whole(nCol)); }

Value KalendarzMiesiecy::change(const Value& years) {
    int newYear = whole(nYear) + whole(years);
    // Holds the year even when change is called by name or stalyRok came after the arrows were
    // built; the grid is still reloaded.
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
    // Focus goes to the month segment; if it has no window, the focus is left alone.
    if (const auto w = windowOf(get(Pole, "Pole").asArray()->get(1))) FocusManager::setFocus(w);
}

Value KalendarzMiesiecy::destroyChoosing(const Value& chosenIn) {
    if (closed_) return me();
    closed_ = true;
    const bool chosen = chosenIn.toLogical(false);
    if (chosen) {
        // The date is fixed first, then the field is written before itemSelected runs, so the
        // block finds the new value there. The block also runs for an opener that is no month
        // field.
        const Value date(PierwszyDzienMiesiaca(whole(nYear), whole(nMonthAccess())));
        if (monthOpener()) send(Pole, "ustawDana", date);
        if (itemSelected.isBlock()) Eval(itemSelected, date);
    }
    // Calls the base directly: with closed_ already set, this class's own destroy would do
    // nothing.
    XbpDialogCommon::destroy();
    if (monthOpener()) {
        giveFocusBack();
        calendarpopup::tellOpener(Pole, chosen, Value(), Value());
    }
    return me();
}

void KalendarzMiesiecy::killDisplayFocus(const Value& mp1, const Value& mp2) {
    if (closed_) return;
    // Set before the focus moves, so a further loss of focus during the steps below returns at
    // once.
    closed_ = true;
    giveFocusBack();
    XbpDialogCommon::killDisplayFocus(mp1, mp2);
    XbpDialogCommon::destroy();
}

Value KalendarzMiesiecy::stalyRok() {
    // Called after init this leaves the arrows standing; change then ignores their step.
    lStalyRok = Value(true);
    return {};
}

// A call of "destroy" by name without an argument counts as not chosen: nothing is written, but
// the focus still goes back and the opener is told, unlike the C++ destroy.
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
