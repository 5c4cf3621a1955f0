// Kalendarz: closing is idempotent. Choosing evaluates the opener's
// itemSelected block before the window goes, and a message box raised there
// takes the display focus away; that loss, or any later request, finds the
// pop-up closed and does nothing, so the window is destroyed once and
// bDestroy runs once per destruction. The blocks the pop-up's parts hold
// refer to it weakly; the desktop owns the window until it is destroyed.
#include "composite/Kalendarz.h"

#include <algorithm>
#include <memory>
#include <string>

#include "composite/CalendarPopup.h"
#include "outside/sibling/DateFunctions.h"
#include "outside/sibling/EventLoop.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpMultiCellGroup.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdNumber.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// The height is the sum of the rows laid out in dodajWyborDnia: 120 for the days and 20 each for
// weekday names, month and year. Change them together.
constexpr double kWidth = 182, kHeight = 180;
constexpr int64_t kHeader = 16777216 + 90 + 256 * 90 + 65536 * 255;
constexpr int kOrdinaryFg = 1;
// The text of a cell without a day. zaladujMiesiac writes it and cellHilite compares with it, so
// both must use this constant.
const char* const kBlank = " ";

// Anything not numeric becomes 0, which zaladujMiesiac reads as "take today's part".
int whole(const Value& v) { return static_cast<int>(v.toNumber(0)); }

// 0 stands for no such month. Callers raise it to at least 1, because std::clamp is undefined when
// its upper bound lies below its lower one.
int lastDay(int year, int month) {
    const Date d = OstatniDzienMiesiaca(year, month);
    return d.isEmpty() ? 0 : d.day();
}

std::shared_ptr<XbpMultiCellGroup> grid(const Value& v) { return std::dynamic_pointer_cast<XbpMultiCellGroup>(windowOf(v)); }

Value made(const char* cls, const Value& parent, double x, double y, double w, double h) {
    return send(ClassObject(cls), "new", parent, Value(), pairOf(x, y), pairOf(w, h));
}

}  // namespace

// A date field or date cell with its three segments; anything else is only a place to open at.
bool Kalendarz::dateOpener() const {
    if (!isDerivedFrom(Pole, Value("PoleDaty")) && !isDerivedFrom(Pole, Value("KomorkaDaty"))) return false;
    const Value segments = get(Pole, "Pole");
    return segments.isArray() && segments.asArray()->size() >= 3;
}

Value Kalendarz::init(Args& a) {
    const Value opener = arg(a, 0);
    Value fixed = arg(a, 1);
    const bool modal = arg(a, 2).toLogical(false);
    Pole = opener;
    const Point anchor = calendarpopup::anchor(opener, dateOpener(), 3, fixed);
    // Must be set before dodajWyborDnia, which decides by it whether the year gets arrows.
    lStalyRok = Value(fixed.toLogical(false));
    calendarpopup::open(*this, kWidth, kHeight, anchor);

    dodajWyborDnia();
    // The segments stand as day, month, year, while zaladujMiesiac takes year first, hence 3, 2,
    // 1. For any other opener no month is filled in here, and the grid stays blank until
    // zaladujMiesiac is called.
    if (dateOpener()) {
        const Value segments = get(opener, "Pole");
        zaladujMiesiac(send(segments.asArray()->get(3), "pobierzDana"), send(segments.asArray()->get(2), "pobierzDana"),
                       send(segments.asArray()->get(1), "pobierzDana"));
        // Kept so that destroyChoosing can tell whether the choice changed the date.
        poprzedniaData = send(opener, "pobierzDana");
    }
    show();
    if (const auto w = windowOf(me())) FocusManager::setFocus(w);
    // A modal pop-up runs its event loop inside init, so init returns only when that loop ends.
    if (modal) EventLoop(me());
    return me();
}

Value Kalendarz::dodajWyborDnia() {
    const Value area = drawingArea();
    const Value ref(makeArray(std::vector<Value>(7, Value("000"))));
    oCal = made("XbpMultiCellGroupScalable", area, 0, 0, 182, 120);
    set(oCal, "maxCol", Value(7));
    set(oCal, "maxRow", Value(6));
    set(oCal, "referenceArray", ref);
    send(oCal, "create");
    calendarpopup::connectGrid<Kalendarz>(oCal, self());
    const Value header = made("XbpMultiCellGroupScalable", area, 0, 120, 182, 20);
    set(header, "maxCol", Value(7));
    set(header, "maxRow", Value(1));
    set(header, "referenceArray", ref);
    send(header, "create");

    // A valid cell from the start, since cellHilite hands nRow and nCol on as the cell highlighted
    // before.
    nRow = Value(1);
    nCol = Value(1);
    for (int c = 1; c <= 7; ++c) send(oCal, "setAlignment", Value(c), Value(6));
    calendarpopup::clearCells(oCal, 6, 7);
    const std::string days[] = {"Pn", "Wt", "Śr"_cp, "Cz", "Pi", "So", "Ni"};
    for (int c = 1; c <= 7; ++c) {
        send(header, "setCell", Value(1), Value(c), Value(days[c - 1]));
        send(header, "setCellColor", Value(1), Value(c), Value(kOrdinaryFg), Value(kHeader));
        send(header, "setAlignment", Value(c), Value(5));
    }

    // years and months are captured by value because the block runs long after this call has
    // returned. It holds the calendar weakly, as the arrow belongs to the calendar's own window.
    const auto arrow = [&](double x, double y, const char* caption, int years, int months) {
        calendarpopup::arrow(area, x, y, caption,
                             calendarpopup::weakBlock<Kalendarz>(self(), [years, months](Kalendarz& k, Args&) {
                                 return k.change(Value(years), Value(months));
                             }));
    };
    const auto caption = [&](double y) { return calendarpopup::caption(area, 20, y, 142, 20); };
    if (!lStalyRok.toLogical(false)) {
        arrow(0, 160, "<", -1, 0);
        arrow(162, 160, ">", 1, 0);
    }
    oYear = caption(160);
    arrow(0, 140, "<", 0, -1);
    arrow(162, 140, ">", 0, 1);
    oMonth = caption(140);
    return {};
}

// Fills the 6 x 7 grid for one month. Each part that is 0 is taken from today, and the month is
// forced into 1 to 12. Six rows always suffice: 31 days starting in column 7 end at cell 37 of 42.
Value Kalendarz::zaladujMiesiac(const Value& yearIn, const Value& monthIn, const Value& dayIn) {
    const Date today = Today();
    const int year = whole(yearIn) == 0 ? today.year() : whole(yearIn);
    const int month = std::clamp(whole(monthIn) == 0 ? today.month() : whole(monthIn), 1, 12);
    const int day = whole(dayIn) == 0 ? today.day() : whole(dayIn);

    const Date first = PierwszyDzienMiesiaca(year, month);
    const int dow = first.dayOfWeek();
    // dayOfWeek counts from Sunday = 1, the grid from Monday. A month starting on Wednesday has 4
    // and so starts in column 3; Sunday becomes column 7.
    const int startColumn = dow == 1 ? 7 : dow - 1;
    const int last = lastDay(year, month);
    const auto cells = grid(oCal);
    // Holds back repainting while 42 cells change; it has to be paired with the unlock below.
    if (cells) cells->lockUpdate(Value(true));
    int counter = 1;
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            // counter is the next day to write and stays 1 through the leading blanks. For day 1
            // the position is therefore set on each of them too, and the last assignment, on the
            // real cell, is the one that stays.
            if (counter == day) {
                nRow = Value(r);
                nCol = Value(c);
            }
            std::string text = kBlank;
            // Cells are numbered through from 1. With a start in column 3, cells 1 and 2 stay
            // blank, cell 3 gets day 1 and cell 8, the first of row 2, gets day 6.
            if (!(c + (r - 1) * 7 < startColumn || counter > last)) {
                text = StrTrim(Value(counter));
                ++counter;
            }
            calendarpopup::setCell(oCal, r, c, Value(text));
        }
    }
    cellHilite(nRow, nCol);
    if (cells) cells->lockUpdate(Value(false));
    nYear = Value(year);
    nMonth = Value(month);
    send(oYear, "setCaption", Value(StrTrim(Value(year))));
    // Month names come from a public array indexed from one; without it the month caption is left
    // empty.
    const Value names = Publics::get("MiesiacE");
    send(oMonth, "setCaption", names.isArray() ? names.asArray()->get(static_cast<std::size_t>(month)) : Value(""));
    return {};
}

Value Kalendarz::cellHilite(const Value& row, const Value& col) {
    // A cell without a day cannot be selected; the old selection stays and the caller gets false.
    if (send(oCal, "getCell", row, col).toText() == kBlank) return Value(false);
    calendarpopup::hilite(oCal, nRow, nCol, row, col);
    return Value(true);
}

// The selected day is not stored but read back from the highlighted cell. A blank cell reads as 0
// and is raised to 1.
int Kalendarz::nDay() const {
    const int shown = static_cast<int>(Val(send(oCal, "getCell", nRow, nCol).toText()));
    return std::clamp(shown, 1, std::max(1, lastDay(whole(nYear), whole(nMonth))));
}

Value Kalendarz::nDayAccess() const { return Value(nDay()); }

Value Kalendarz::change(const Value& years, const Value& months) {
    int newYear = whole(nYear) + whole(years);
    int newMonth = whole(nMonth) + whole(months);
    // Carries months over into years: November plus 3 is 14, which becomes February of the next
    // year; January minus 1 is 0, which becomes December of the year before.
    while (newMonth < 1) {
        newMonth += 12;
        --newYear;
    }
    while (newMonth > 12) {
        newMonth -= 12;
        ++newYear;
    }
    // With a fixed year the month still wraps round: December plus 1 shows January of the same
    // year.
    if (lStalyRok.toLogical(false) && newYear != whole(nYear)) newYear = whole(nYear);
    // nDay reads the grid, so it must come before the reload. The day is cut to the new month:
    // from 31 March one month on leads to 30 April.
    const int newDay = std::clamp(nDay(), 1, std::max(1, lastDay(newYear, newMonth)));
    zaladujMiesiac(Value(newYear), Value(newMonth), Value(newDay));
    return me();
}

// The window going with its owner or at the program's end: no write-back and no blocks.
Value Kalendarz::destroy() {
    // The flag is raised before the window goes, so a focus loss caused by the destruction finds
    // the pop-up closed.
    if (!closed_) {
        closed_ = true;
        XbpDialogCommon::destroy();
    }
    return me();
}

// This is what the name "destroy" reaches through dispatch, not the C++ method destroy. A missing
// argument means closing without a choice: no write-back and no itemSelected, but bDestroy still
// runs.
Value Kalendarz::destroyChoosing(const Value& chosenIn) {
    if (closed_) return me();
    closed_ = true;
    const bool chosen = chosenIn.toLogical(false);
    Value date;
    if (chosen) {
        // Worked out while the window still stands, because nDay reads the cells.
        date = Value(GotowaData(whole(nYear), whole(nMonth), nDay()));
        // Written back before itemSelected runs, so the block already finds the new date in the
        // opener.
        if (dateOpener()) send(Pole, "ustawDana", date);
        if (itemSelected.isBlock()) Eval(itemSelected, date);
    }
    XbpDialogCommon::destroy();
    if (bDestroy.isBlock()) Eval(bDestroy);
    if (dateOpener()) {
        if (const auto w = windowOf(Pole)) FocusManager::setFocus(w);
        // chosen is tested first, so date is read as a date only when it was set. An opener that
        // held no date before counts as changed.
        const bool differs = chosen && (!poprzedniaData.isDate() || poprzedniaData.asDate() != date.asDate());
        calendarpopup::tellOpener(Pole, differs, date, poprzedniaData);
    }
    return me();
}

// Clicking elsewhere closes without choosing: nothing is written back and tellOpener is not
// called. The flag goes up before the focus moves, since that move may itself report a loss.
void Kalendarz::killDisplayFocus(const Value& mp1, const Value& mp2) {
    if (closed_) return;
    closed_ = true;
    if (const auto w = windowOf(Pole)) FocusManager::setFocus(w);
    XbpDialogCommon::killDisplayFocus(mp1, mp2);
    XbpDialogCommon::destroy();
    if (bDestroy.isBlock()) Eval(bDestroy);
}

// Called after init, this no longer removes the year arrows already made; change then keeps the
// year when they are pressed.
Value Kalendarz::stalyRok() {
    lStalyRok = Value(true);
    return {};
}

KAD_REGISTER(Kalendarz, "Kalendarz") {
    using K = Kalendarz;
    // nDay is registered as a computed access, so by name too it follows the highlighted cell.
    c.parents<XbpDialogCommon>()
        .member("lStalyRok", &K::lStalyRok, Vis::Hidden)
        .member("Pole", &K::Pole, Vis::Hidden)
        .member("oCal", &K::oCal, Vis::Hidden)
        .member("oYear", &K::oYear, Vis::Hidden)
        .member("oMonth", &K::oMonth, Vis::Hidden)
        .member("nYear", &K::nYear, Vis::Hidden)
        .member("nMonth", &K::nMonth, Vis::Hidden)
        .member("nRow", &K::nRow, Vis::Hidden)
        .member("nCol", &K::nCol, Vis::Hidden)
        .member("poprzedniaData", &K::poprzedniaData, Vis::Hidden)
        .member("itemSelected", &K::itemSelected)
        .member("bDestroy", &K::bDestroy)
        .access("nDay", &K::nDayAccess, Vis::Hidden)
        .method("change", &K::change)
        .method("cellHilite", &K::cellHilite)
        .method("init", &K::init)
        .method("destroy", [](K& k, Args& a) { return k.destroyChoosing(arg(a, 0)); })
        .method("killDisplayFocus", [](K& k, Args& a) {
            k.killDisplayFocus(arg(a, 0), arg(a, 1));
            return Value(k.self());
        })
        .method("zaladujMiesiac", &K::zaladujMiesiac)
        .method("stalyRok", &K::stalyRok)
        .method("dodajWyborDnia", &K::dodajWyborDnia);
}

}  // namespace kad
