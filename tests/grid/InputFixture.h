// What the input tests add to the grid fixture: the events the grid queued
// (read off the queue, in the order the loop would take them), a grid of a
// subclass, columns of given widths over a data area of a given width, and a
// heading press that reaches the grid as a column reports it.
#pragma once

#include <memory>
#include <vector>

#include "platform/gui/AppEvents.h"
#include "platform/gui/Event.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/XbpCellGroup.h"
#include "tests/grid/GridFixture.h"

namespace kad {

struct Queued {
    int64_t code;
    Value mp1;
    Value mp2;
};

class InputTest : public GridTest {
protected:
    // Everything queued now, urgent events first, as the loop would fetch them.
    static std::vector<Queued> queued() {
        std::vector<Queued> out;
        while (auto e = ThreadQueue::current()->pop()) out.push_back({e->code, e->mp1, e->mp2});
        return out;
    }

    // The queued requests of the grid's own numbers, as {code, mp1} (mp1 a number).
    static std::vector<std::vector<int>> requests() {
        std::vector<std::vector<int>> out;
        for (const Queued& q : queued()) {
            if (q.code < XbpBrowse::kItemMarked || q.code > XbpBrowse::kStabilise) continue;
            out.push_back({static_cast<int>(q.code - XbpBrowse::kItemMarked), q.mp1.isNumber() ? static_cast<int>(q.mp1.asNumber()) : -1});
        }
        return out;
    }

    // A grid whose scrollable columns have these widths, over a data area
    // `view` pixels wide (the vertical bar beside it).
    std::shared_ptr<XbpBrowse> widthsGrid(const std::vector<int>& widths, int view = 200, int rows = 10) {
        auto g = makeGrid(rows, 0, 100, [&](XbpBrowse& grid) {
            for (int w : widths) addColumn(grid, w);
        }, view + kBar);
        g->ForceStable();
        forget();
        return g;
    }

    // The scrolling panel's offset (0 or positive).
    static int offset(XbpBrowse& g) { return -g.oScrollBG->pos().x; }
};

// Until a column reports the mouse over its parts itself, this passes it to
// the grid as a column would: a heading press relative to the column with
// {column, NIL, cell group}; a heading motion with the column's and oBG's x
// added; a motion over the data area as DAMotion.
inline void reportMouse(const std::shared_ptr<FakeColumn>& col, const std::shared_ptr<XbpBrowse>& grid) {
    if (IsMethod(Value(col), "RowLbDown") || !col->Heading) return;
    std::weak_ptr<FakeColumn> c = col;
    std::weak_ptr<XbpBrowse> g = grid;
    const auto forward = [c, g](bool press) {
        return Value(makeBlock([c, g, press](Args& a) {
            auto column = c.lock();
            auto browse = g.lock();
            if (!column || !browse) return Value();
            const Point p = pointOf(arg(a, 0));
            const Point h = column->Heading->pos();
            const Value info(makeArray({Value(column), Value(), Value(column->Heading)}));
            if (press) {
                browse->HFLbDown(pointValue({p.x + h.x, p.y + h.y}), info);
            } else {
                const int dx = h.x + column->pos().x + browse->oBG->pos().x;
                browse->HFMotion(pointValue({p.x + dx, p.y + h.y + column->pos().y}), info);
            }
            return Value();
        }));
    };
    col->Heading->lbDownSlot = forward(true);
    col->Heading->motionSlot = forward(false);
    col->DataArea->motionSlot = Value(makeBlock([g](Args&) {
        if (auto browse = g.lock()) browse->DAMotion();
        return Value();
    }));
}

}  // namespace kad
