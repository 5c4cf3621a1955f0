// What the input tests add to the grid fixture: the events the grid queued
// (read off the queue, in the order the loop would take them), columns of
// given widths over a data area of a given width, and the panel's offset.
#pragma once

#include <memory>
#include <vector>

#include "platform/gui/AppEvents.h"
#include "platform/gui/Event.h"
#include "platform/gui/ThreadQueue.h"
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

}  // namespace kad
