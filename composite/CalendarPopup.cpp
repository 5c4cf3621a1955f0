// The pop-up calendars' core. The blocks it hands the grid and the buttons
// hold the calendar weakly: the desktop owns the window until it is destroyed.
#include "composite/CalendarPopup.h"

#include <algorithm>

#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Desktop.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "windows/XbpDialogCommon.h"

namespace kad::calendarpopup {

namespace {

constexpr double kCaptionRaise = 25;
// Packed like the browse stripe colour: red 255, green 90 and blue 90 with red in the lowest byte,
// on top of an offset of 16777216.
constexpr int64_t kSelected = 16777216 + 255 + 256 * 90 + 65536 * 90;
constexpr int kOrdinaryFg = 1, kOrdinaryBg = 0;
constexpr int kCentred = 5;

// Positions count from 1. Anything that is not an array reads as 0, so callers need no check of
// their own.
double at(const Value& pair, std::size_t i) {
    return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0;
}

}  // namespace

// `fixed` is both input and output: it is written only while nil, so a choice the caller already
// made survives.
Point anchor(const Value& opener, bool segmented, int yearSegment, Value& fixed) {
    if (!segmented) {
        if (fixed.isNil()) fixed = Value(false);
        return PrawdziwaPozycja(opener);
    }
    const Value segments = get(opener, "Pole");
    if (fixed.isNil()) fixed = Value(!send(segments.asArray()->get(yearSegment), "isEnabled").toLogical(true));
    return PrawdziwaPozycja(segments.asArray()->get(1));
}

// The qualified init and create calls bypass virtual dispatch, so a calendar overriding either is
// not re-entered from here. The frame settings go between the two, and the real size is read only
// once the window exists.
void open(XbpDialogCommon& calendar, double width, double height, Point where) {
    Args base{Value(Desktop::instance()), Value(), Value(), pairOf(width, height), Value(), Value(false)};
    calendar.XbpDialogCommon::init(base);
    calendar.titleBar = false;
    calendar.border = 1;
    calendar.XbpDialogCommon::create();
    const Value real = calendar.realSize();
    const Size desk = Desktop::instance()->size();
    // On a desktop 1920 wide, a calendar 300 wide asked for at 1700 opens at 1620.
    const double x = std::min(static_cast<double>(desk.w) - at(real, 1), static_cast<double>(where.x));
    // Vertical positions grow upwards. With a height of 200, a place at 500 gives 300; a place at
    // 150 has no room below and gives 175.
    const double y = where.y - at(real, 2) > 0 ? where.y - at(real, 2) : where.y + kCaptionRaise;
    calendar.setPos(pairOf(x, y), Value());
}

void arrow(const Value& area, double x, double y, const char* caption, const Value& activate) {
    const Value b = send(ClassObject("ProstyPrzycisk"), "new", area, pairOf(x, y), pairOf(20, 20), Value(caption));
    set(b, "activate", activate);
}

Value caption(const Value& area, double x, double y, double width, double height) {
    const Value s = send(ClassObject("XbpStaticScalable"), "new", area, Value(), pairOf(x, y), pairOf(width, height));
    set(s, "options", Value(kCentred));
    send(s, "create");
    return s;
}

// nRow and nCol are the caller's record of the mark. The old cell is repainted before they are
// overwritten, otherwise its position would be lost; marking the same cell again leaves it marked.
void hilite(const Value& grid, Value& nRow, Value& nCol, const Value& row, const Value& col) {
    send(grid, "setCellColor", nRow, nCol, Value(kOrdinaryFg), Value(kOrdinaryBg));
    nRow = row;
    nCol = col;
    send(grid, "setCellColor", nRow, nCol, Value(kOrdinaryBg), Value(kSelected));
}

void setCell(const Value& grid, int r, int c, const Value& text) {
    send(grid, "setCell", Value(r), Value(c), text);
    send(grid, "setCellColor", Value(r), Value(c), Value(kOrdinaryFg), Value(kOrdinaryBg));
}

// Going through setCell also wipes the marked colours, while the caller's record of the marked
// cell stays as it was.
void clearCells(const Value& grid, int rows, int cols) {
    for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r) setCell(grid, r, c, Value(""));
}

// The leave block runs whether or not anything changed. The change block is fetched only
// afterwards, so one replaced by the leave block is the one that runs.
void tellOpener(const Value& opener, bool changed, const Value& mp1, const Value& mp2) {
    const Value leave = get(opener, "killInputFocus");
    if (leave.isBlock()) Eval(leave, Value(), Value(), opener);
    const Value block = get(opener, "dataZmieniona");
    if (changed && block.isBlock()) Eval(block, mp1, mp2, opener);
}

}  // namespace kad::calendarpopup
