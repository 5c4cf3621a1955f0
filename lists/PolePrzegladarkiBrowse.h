// PolePrzegladarkiBrowse: the browse inside a lookup field's pop-up. It shows
// the field's own work area (it opens nothing itself); for a paged SQL source
// it reports a row's position as page and ID, finds the row again after a
// reload, and re-runs the query for the current page when refreshed.
#pragma once

#include "browse/ProstaPrzegladarka.h"

namespace kad {

class PolePrzegladarkiBrowse : public ProstaPrzegladarka {
    KAD_CLASS(PolePrzegladarkiBrowse)
public:
    PolePrzegladarkiBrowse() = default;

    // (parent, owner, position, size, presentation parameters, visible)
    Value init(Args& a);
    Value IsPaging() override { return Value(lPaging); }
    bool isSqlArea() const;
    Value Page() const;
    Value setPage(const Value& n);
    Value Pozycja();
    Value IdzDoPozycji(const Value& position);
    // (condition, order, re-run = true, unused, position)
    Value RefreshAll(Args& a);
    Value scan() override { return {}; }
    // The page strip lies in the pop-up's panel, not above the grid: the
    // browse's size is the grid's, and a new size only lays the grid out again.
    void resize(const Value& oldSize, const Value& newSize) override;
    Value iterateRows(const Value& block) override;

private:
    bool showing();
};

}  // namespace kad
