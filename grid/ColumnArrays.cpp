// AINSNUMBERED and ADJUSTCOLUMNARRAYS, in C++ and by name.
#include "grid/ColumnArrays.h"

#include "grid/XbpBrowse.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"

namespace kad {

namespace {

// Works in place: items() is the grid's own array, so the area sees the new numbers with nothing
// handed back. Entries that are not numbers stay as they are. With p = 3, {1, 3, 5} becomes {1, 3,
// 4} for d = -1 and {1, 4, 6} for d = 1.
void adjust(const Value& numbers, int p, int d) {
    if (!numbers.isArray()) return;
    for (Value& e : numbers.asArray()->items()) {
        if (!e.isNumber()) continue;
        const double n = e.asNumber();
        if (d < 0 ? n > p : n >= p) e = Value(n + d);
    }
}

}  // namespace

// The scan stops at the first item that is not a number, and a v that is not a number goes to the
// front. Adding 3 to {1, 3, 3, 5} stops at index 3, behind its equals.
Value AINSNUMBERED(const Value& a, const Value& v) {
    if (!a.isArray()) return a;
    auto& items = a.asArray()->items();
    std::size_t i = 0;
    while (i < items.size() && items[i].isNumber() && v.isNumber() && v.asNumber() >= items[i].asNumber()) ++i;
    items.insert(items.begin() + static_cast<long>(i), v);
    return a;
}

void ADJUSTCOLUMNARRAYS(XbpBrowse& grid, int p, int d) {
    for (const ArrayRef& area : {grid.Scrollable, grid.LeftFrozen, grid.RightFrozen}) adjust(Value(area), p, d);
}

}  // namespace kad

KAD_FUNCTION(AINSNUMBERED) { return kad::AINSNUMBERED(kad::arg(a, 0), kad::arg(a, 1)); }

// By name the grid may be any object that answers the three area arrays.
KAD_FUNCTION(ADJUSTCOLUMNARRAYS) {
    const kad::Value& grid = kad::arg(a, 0);
    const int p = static_cast<int>(kad::arg(a, 1).toNumber());
    const int d = static_cast<int>(kad::arg(a, 2).toNumber(-1));
    for (const char* area : {"Scrollable", "LeftFrozen", "RightFrozen"}) kad::adjust(kad::get(grid, area), p, d);
    return {};
}
