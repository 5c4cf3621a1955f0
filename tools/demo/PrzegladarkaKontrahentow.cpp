// The contractor browse: the table browse with a page strip of its own.
#include "tools/demo/PrzegladarkaKontrahentow.h"

#include <algorithm>
#include <cmath>

#include "browse/Pager.h"
#include "platform/gui/XbpPartHandler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"

namespace kad {

namespace {

// Joins a table browse with a page strip and presents the two as one part. Sizes given from
// outside cover both: the grid gets the height less the strip and a gap of 5, and the strip sits
// at the top. Control runs both ways: the strip's loader calls idzNaStrone to move the table,
// while the overridden browse events call pokazStrone to show the page of the current record. Both
// work on the browse's own work area, which they select first and leave selected.
constexpr double kStrip = 25;

double nth(const Value& v, std::size_t i) { return v.isArray() ? v.asArray()->get(i).toNumber(0) : 0; }

}  // namespace

Value PrzegladarkaKontrahentow::init(Args& a) {
    const Value pos = arg(a, 2), size = arg(a, 3);
    Args base{arg(a, 0), arg(a, 1), pos, size, arg(a, 4), arg(a, 5)};
    // With a height of 400 the grid gets 370 and the strip starts 375 above the browse's position,
    // since y grows upwards.
    if (size.isArray()) base[3] = pairOf(nth(size, 1), nth(size, 2) - kStrip - 5);
    ProstaPrzegladarka::init(base);
    const Value stripPos = pairOf(nth(pos, 1), nth(pos, 2) + nth(size, 2) - kStrip);
    oPager = send(ClassObject("Pager"), "new", arg(a, 0), arg(a, 1), stripPos, pairOf(nth(size, 1), kStrip));
    // The strip's page loader: it holds the browse weakly, as the strip holds
    // nothing the browse does not let go of at its destroy.
    std::weak_ptr<Object> me = self();
    set(oPager, "bRefresh", Value(makeBlock([me](Args& b) -> Value {
            auto browse = me.lock();
            return browse ? send(Value(browse), "idzNaStrone", arg(b, 0)) : Value(0);
        })));
    return Value(self());
}

Value PrzegladarkaKontrahentow::create(Args&) {
    Args none;
    XbpCustomBrowse::create(none);
    send(oPager, "create");
    set(oPager, "oPrzegladarka", Value(self()));
    widenStrip();
    return Value(self());
}

// The strip's two page fields hold three digits; 100 000 records make pages
// of four and five, so the fields widen and what follows them moves along.
void PrzegladarkaKontrahentow::widenStrip() {
    auto strip = std::dynamic_pointer_cast<XbpPartHandler>(oPager.asObject());
    if (!strip) return;
    const double field = 30, wide = 52, grow = wide - field;
    // Counts the page fields passed so far, which relies on the children coming in left to right
    // order. With a growth of 22, a part after the first field moves by 22 and one after the
    // second by 44.
    double seen = 0;
    for (const auto& child : strip->children()) {
        const Value c(std::static_pointer_cast<Object>(child));
        const Value pos = send(c, "currentPos"), size = send(c, "currentSize");
        const double x = nth(pos, 1);
        const bool isField = isDerivedFrom(c, Value("PoleLiczby"));
        const double moved = x + grow * seen;
        if (isField) {
            send(c, "setPosAndSize", pairOf(moved, nth(pos, 2)), pairOf(wide, nth(size, 2)));
            ++seen;
        } else if (seen > 0) {
            send(c, "setPos", pairOf(moved, nth(pos, 2)));
        }
    }
}

// Takes the size of grid and strip together. The strip is only moved to the new top edge; its
// width stays as it was.
Value PrzegladarkaKontrahentow::setRoomSize(const Value& size, const Value& paint) {
    if (!size.isArray()) return setWholeSize(size, paint);
    const Value result = setWholeSize(pairOf(nth(size, 1), nth(size, 2) - kStrip - 5), paint);
    if (oPager.isObject()) {
        const Value at = send(Value(self()), "currentPos");
        send(oPager, "setPos", pairOf(nth(at, 1), nth(at, 2) + nth(size, 2) - kStrip));
    }
    return result;
}

// The inverse of setRoomSize: a room of 400 leaves a grid of 370 and is answered as 400 again.
// Answering the bare grid would shrink the browse by 30 whenever a caller set back the size it had
// read.
Value PrzegladarkaKontrahentow::roomSize() {
    const Value grid = wholeSize();
    return grid.isArray() ? pairOf(nth(grid, 1), nth(grid, 2) + kStrip + 5) : grid;
}

// At least 1, because pokazStrone divides by it even when the browse has no rows yet.
Value PrzegladarkaKontrahentow::rozmiarStrony() { return Value(std::max(1, RowCount)); }

Value PrzegladarkaKontrahentow::pokazStrone() {
    auto strip = std::dynamic_pointer_cast<Pager>(oPager.asObject());
    if (!strip) return {};
    callFunction("DbSelectArea", WorkSpace);
    const double rows = rozmiarStrony().toNumber(1);
    strip->MaxStrona(Value(Pager::pagesOf(callFunction("LastRec").toNumber(0), rows)));
    const double at = callFunction("OrdKeyNo").toNumber(0);
    // With 20 rows, key 40 is on page 2 and key 41 on page 3; a position of 0 shows page 1.
    strip->UstawStrone(Value(std::max(1.0, std::ceil(at / rows))));
    return {};
}

// Page 3 with 20 rows skips 40 records from the top and lands on the 41st. A page below 1, or none
// given, means the first. The answer is the record count, not the new position.
Value PrzegladarkaKontrahentow::idzNaStrone(const Value& nStrona) {
    callFunction("DbSelectArea", WorkSpace);
    const double rows = rozmiarStrony().toNumber(1);
    callFunction("DbGoTop");
    const double skip = (std::max(1.0, nStrona.toNumber(1)) - 1) * rows;
    if (skip > 0) callFunction("DbSkip", Value(skip));
    return callFunction("LastRec");
}

Value PrzegladarkaKontrahentow::ItemMarked(const Value& mp1, const Value& mp2) {
    // The inherited handling comes first, as pokazStrone reads the position the work area has
    // afterwards; scan and Odswiez keep the same order.
    ProstaPrzegladarka::ItemMarked(mp1, mp2);
    pokazStrone();
    return Value(self());
}

Value PrzegladarkaKontrahentow::scan() {
    ProstaPrzegladarka::scan();
    pokazStrone();
    return {};
}

Value PrzegladarkaKontrahentow::Odswiez() {
    ProstaPrzegladarka::Odswiez();
    pokazStrone();
    return {};
}

// Another order gives the same record another key position, so the page is worked out again.
Value PrzegladarkaKontrahentow::Indeksuj(const Value& what, const Value& lRefresh, const Value& third) {
    ProstaPrzegladarka::Indeksuj(what, lRefresh, third);
    pokazStrone();
    return Value(self());
}

KAD_REGISTER(PrzegladarkaKontrahentow, "PrzegladarkaKontrahentow") {
    using P = PrzegladarkaKontrahentow;
    // setSize and currentSize are bound to the room versions, so callers by name deal with grid
    // and strip as one.
    c.parents<ProstaPrzegladarka>()
        .method("init", &P::init)
        .method("setSize", &P::setRoomSize)
        .method("currentSize", &P::roomSize)
        .access("PageSize", [](P& p, Args&) { return p.rozmiarStrony(); })
        .method("rozmiarStrony", &P::rozmiarStrony)
        .method("pokazStrone", &P::pokazStrone)
        .method("idzNaStrone", &P::idzNaStrone)
        .method("ItemMarked", &P::ItemMarked)
        .method("scan", &P::scan)
        .method("Odswiez", &P::Odswiez)
        .method("Indeksuj", &P::Indeksuj);
}

}  // namespace kad
