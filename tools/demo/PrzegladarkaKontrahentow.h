// PrzegladarkaKontrahentow: the demo host's browse of the contractor table, a
// table browse with a page strip over a DBF order. The library's strip pages
// SQL queries; here a page is a screenful of rows of the controlling order:
// the strip shows the cursor's page and a page chosen in it moves the cursor
// to that page's first record.
#pragma once

#include "browse/ProstaPrzegladarka.h"

namespace kad {

class PrzegladarkaKontrahentow : public ProstaPrzegladarka {
    KAD_CLASS(PrzegladarkaKontrahentow)
public:
    PrzegladarkaKontrahentow() = default;

    // (parent, owner, pos, size, table) as the table browse; the strip takes
    // the top 25 pixels of the room.
    Value init(Args& a);
    Value create(Args& a) override;
    using ProstaPrzegladarka::create;
    // Rows on one page: the rows the grid shows.
    Value rozmiarStrony();
    // The strip's page and page count from the cursor's place in the order.
    Value pokazStrone();
    // Moves to the first record of page n; answers the record count.
    Value idzNaStrone(const Value& nStrona);
    Value ItemMarked(const Value& mp1 = {}, const Value& mp2 = {}) override;
    // The search, then the strip follows the record it found.
    Value scan() override;
    Value Odswiez();
    // A new size for the room of grid and strip: the grid takes all but the
    // strip, which stays across the room's top.
    Value setRoomSize(const Value& size, const Value& paint = {});
    // The size setSize takes: the grid with the page strip above it.
    Value roomSize();
    // A heading's new order moves the cursor's record to another page: the strip follows at once.
    Value Indeksuj(const Value& what = {}, const Value& lRefresh = {}, const Value& third = {});

private:
    void widenStrip();
};

}  // namespace kad
