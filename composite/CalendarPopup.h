// The pop-up calendar core the day calendar and the month calendar share: the
// place it opens at and whether its year is fixed, the borderless dialog on
// the desktop, the cell grid's mark and choose blocks, the arrow buttons and
// captions, the marked cell's colours, and the opener's blocks after a
// choice. Each calendar keeps its own class, members and grid contents.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/gui/Geometry.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Value.h"

namespace kad {

class XbpDialogCommon;

namespace calendarpopup {

// A block that runs f on the calendar while it still exists.
template <class Calendar>
Value weakBlock(const std::shared_ptr<Object>& me, std::function<Value(Calendar&, Args&)> f) {
    std::weak_ptr<Object> weak = me;
    return Value(makeBlock([weak, f = std::move(f)](Args& a) {
        if (auto k = std::dynamic_pointer_cast<Calendar>(weak.lock())) return f(*k, a);
        return Value();
    }));
}

// Where the calendar opens: under the first of the opener's segments when
// `segmented`, and then, unless `fixed` is given, the year is fixed while the
// segment `yearSegment` is disabled; under the opener itself otherwise.
Point anchor(const Value& opener, bool segmented, int yearSegment, Value& fixed);
// Makes the calendar a borderless dialog of the given size on the desktop,
// below `at` when it fits there, above it otherwise, never past the
// desktop's right edge.
void open(XbpDialogCommon& calendar, double width, double height, Point at);

// The grid's blocks: a click marks a cell (`mark` answers whether it could),
// a double click marks it and chooses it.
template <class Calendar>
void connectGrid(const Value& grid, const std::shared_ptr<Object>& me) {
    const auto cell = [](Args& a, std::size_t i) {
        const Value rc = arg(a, 0);
        return Value(rc.isArray() ? static_cast<int>(rc.asArray()->get(i).toNumber(0)) : 0);
    };
    set(grid, "itemMarked",
        weakBlock<Calendar>(me, [cell](Calendar& k, Args& a) { return k.cellHilite(cell(a, 1), cell(a, 2)); }));
    set(grid, "itemSelected", weakBlock<Calendar>(me, [cell](Calendar& k, Args& a) {
            if (k.cellHilite(cell(a, 1), cell(a, 2)).toLogical(false)) k.destroyChoosing(Value(true));
            return Value();
        }));
}
// A 20 by 20 arrow button at {x, y} running `activate`.
void arrow(const Value& area, double x, double y, const char* caption, const Value& activate);
// A centred caption (the year, the month) at {x, y}.
Value caption(const Value& area, double x, double y, double width, double height);

// Gives the cell {row, col} the marked colours and the one marked before the ordinary ones.
void hilite(const Value& grid, Value& nRow, Value& nCol, const Value& row, const Value& col);
// Sets every cell of the grid empty in the ordinary colours.
void clearCells(const Value& grid, int rows, int cols);
// Sets cell {r, c} to `text` in the ordinary colours.
void setCell(const Value& grid, int r, int c, const Value& text);

// After a choice: the opener's leave block, then its change block when
// `changed`, with {mp1, mp2}.
void tellOpener(const Value& opener, bool changed, const Value& mp1, const Value& mp2);

}  // namespace calendarpopup
}  // namespace kad
