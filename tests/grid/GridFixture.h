// The fixture of the grid tests: a dialog to hold the grid, the horizontal
// scroll-bar height fixed at 17, and a grid of FakeColumns over an
// ArraySource, sized so that it shows the asked number of rows (each column
// has a 20-pixel heading and 16-pixel rows). Events the grid posts to itself
// are read off the queue, never run.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "grid/XbpBrowse.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Screen.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"
#include "tests/support/ArraySource.h"
#include "tests/support/FakeColumn.h"
#include "tests/support/GuiFixture.h"

namespace kad {

constexpr int kBar = 17;

inline Value pairOf(int a, int b) { return Value(makeArray({Value(a), Value(b)})); }

inline std::vector<int> numbers(const Value& v) {
    std::vector<int> out;
    if (!v.isArray()) return out;
    for (const Value& e : v.asArray()->items()) out.push_back(e.isNumber() ? static_cast<int>(e.asNumber()) : -999);
    return out;
}

inline std::vector<int> numbers(const ArrayRef& a) { return numbers(Value(a)); }

class GridTest : public GuiFixture {
protected:
    GridTest() { Screen::setSystemMetric(3, kBar); }

    // The grid height that shows `rows` rows.
    static int heightFor(int rows) { return kBar + FakeColumn::kHeading + rows * FakeColumn::kRowHeight; }

    // A created grid of `cols` columns over `records` records; `before` runs
    // between init and create (the columns are added already).
    std::shared_ptr<XbpBrowse> makeGrid(int rows = 10, int cols = 3, long records = 100,
                                        const std::function<void(XbpBrowse&)>& before = {}, int width = 400,
                                        int height = 0) {
        if (!dlg) dlg = dialog({500, 400});
        source = ArraySource::make(records);
        auto g = std::make_shared<XbpBrowse>();
        Args a{Value(dlg->area()), Value(), pairOf(0, 0), pairOf(width, height ? height : heightFor(rows))};
        g->init(a);
        source->install(Value(g));
        columns.clear();
        for (int i = 0; i < cols; ++i) {
            columns.push_back(FakeColumn::make(source->link()));
            send(Value(g), "AddColumn", Value(columns.back()));
        }
        if (before) before(*g);
        g->create();
        return g;
    }

    // A grid stabilised once, with the counters and the queue emptied.
    std::shared_ptr<XbpBrowse> stableGrid(int rows = 10, int cols = 3, long records = 100) {
        auto g = makeGrid(rows, cols, records);
        g->ForceStable();
        forget();
        return g;
    }

    void forget() {
        for (auto& c : columns) c->forget();
        source->skips = source->skipped = 0;
        posted();
    }

    // The item-marked events posted since the last look, as {row, col} pairs.
    std::vector<std::vector<int>> posted() {
        std::vector<std::vector<int>> marked;
        while (auto e = ThreadQueue::current()->pop())
            if (e->code == XbpBrowse::kItemMarked) marked.push_back(numbers(e->mp1));
        return marked;
    }

    // Adds a FakeColumn of the given width to a grid not yet created.
    std::shared_ptr<FakeColumn> addColumn(XbpBrowse& g, int width) {
        columns.push_back(FakeColumn::make(source->link(), width));
        send(Value(g.self()), "AddColumn", Value(columns.back()));
        return columns.back();
    }

    // Every column number stands in exactly one area, and the navigation order
    // is the three areas in turn; empty when that holds.
    static std::string partitionFault(XbpBrowse& g) {
        std::vector<int> all;
        for (const ArrayRef& a : {g.LeftFrozen, g.Scrollable, g.RightFrozen})
            for (int n : numbers(a)) all.push_back(n);
        std::vector<int> sorted = all;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < static_cast<int>(sorted.size()); ++i)
            if (sorted[static_cast<std::size_t>(i)] != i + 1) return "areas do not hold 1..ColCount once each";
        if (static_cast<int>(sorted.size()) != g.ColCount || g.ColCount != static_cast<int>(g.aColumns->size()))
            return "ColCount differs from the areas";
        if (numbers(g.aNavigateCols) != all) return "aNavigateCols is not the three areas in turn";
        return {};
    }

    std::vector<int> invalid(XbpBrowse& g) { return {g.aInvalidRange[0], g.aInvalidRange[1]}; }

    std::shared_ptr<XbpDialog> dlg;
    std::shared_ptr<ArraySource> source;
    std::vector<std::shared_ptr<FakeColumn>> columns;
};

}  // namespace kad
