// ProstaPrzegladarka: the geometry of the grid and its bar (the page strip
// and the search bar, both children of the browse's parent), the focus
// coming back and leaving, the search bar's text, and the table browse's
// answer to the Esc of type-to-search.
#include <cmath>

#include "browse/ProstaPrzegladarka.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/table/SelectedArea.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

constexpr double kBar = 35;    // the gap of 10 above the grid and the strip of 25
constexpr double kStrip = 25;
constexpr double kStripWidth = 175;

// Anything but an array counts as 0, so a missing position is taken as the origin and a missing
// size as empty.
double first(const Value& v) { return v.isArray() ? v.asArray()->get(1).toNumber(0) : 0; }
double second(const Value& v) { return v.isArray() ? v.asArray()->get(2).toNumber(0) : 0; }

Value manager() { return Publics::get("oSqlManager"); }

std::string count(double n) {
    if (n == std::floor(n) && std::fabs(n) < 1e15) return std::to_string(static_cast<long long>(n));
    std::string s = std::to_string(n);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// The grid plus its bar, the counterpart of setWholeSize: a grid of 300 by 200 with a bar reports
// 300 by 235. Without a bar the two sizes are the same.
Value ProstaPrzegladarka::wholeSize() {
    const Value grid = XbpBrowseScalable::currentSize();
    if (!IsBar() || !grid.isArray()) return grid;
    return pairOf(first(grid), second(grid) + kBar);
}

// pos is the grid's lower left corner and y grows upwards. For a grid 200 high at y 0 the whole
// height is 235, so the strip starts at 210 and leaves 10 free above the grid.
void ProstaPrzegladarka::placeBar(const Value& pos, double wholeHeight, const Value& paint) {
    const double x = first(pos), top = second(pos) + wholeHeight - kStrip;
    if (lPaging && oPager.isObject()) send(oPager, "setPos", pairOf(x, top), paint);
    if (lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania && oStatic.isObject()) {
        // Beside a page strip 175 wide the search bar starts 185 to the right of the grid's left
        // edge and 5 lower than the strip; alone it takes the strip's place.
        const Value at = lPaging && oPager.isObject()
                             ? pairOf(x + first(send(oPager, "currentSize")) + 10, top - 5)
                             : pairOf(x, top);
        send(oStatic, "setPos", at, paint);
    }
}

Value ProstaPrzegladarka::setWholeSize(const Value& size, const Value& paint) {
    const bool area = size.isArray();
    // The caller's size covers the bar too, so 35 comes off the height: an area 435 high leaves a
    // grid of 400. A size that is no array goes on unchanged, and the bar is then left alone.
    const Value grid = IsBar() && area ? pairOf(first(size), second(size) - kBar) : size;
    const Value result = XbpBrowseScalable::setSize(grid, paint);
    if (!area) return result;
    // The strip is sized before placeBar, which reads its width to find where the search bar
    // starts.
    if (lPaging && oPager.isObject()) send(oPager, "setSize", pairOf(kStripWidth, kStrip), Value(true));
    if (lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania && oStatic.isObject())
        send(oStatic, "setSize", pairOf(first(size), kStrip));
    placeBar(XbpBrowseScalable::currentPos(), second(wholeSize()), Value(true));
    return result;
}

Value ProstaPrzegladarka::setWholePos(const Value& pos, const Value& paint) {
    // The bar is placed from the new position, not from currentPos, because the grid itself moves
    // only afterwards.
    if (IsBar() && pos.isArray()) placeBar(pos, second(wholeSize()), Value(true));
    return XbpBrowseScalable::setPos(pos, paint);
}

void ProstaPrzegladarka::resize(const Value& oldSize, const Value& newSize) {
    if (!isVisible()) return;
    XbpCustomBrowse::resize(oldSize, newSize);
    ResizeColumns();
    // What the grid no longer covers is the parent's to paint again.
    if (second(oldSize) > second(newSize) || first(oldSize) > first(newSize))
        if (auto parent = parentPart()) send(Value(std::static_pointer_cast<Object>(parent)), "invalidateRect");
}

void ProstaPrzegladarka::setInputFocus(const Value& mp1, const Value& mp2) {
    const Value me(self());
    areas::select(WorkSpace);
    WorkArea& area = areas::inUse();
    const uint32_t before = area.recNo();
    // A skip of zero stays on a record that is still there, so a different number afterwards shows
    // that the area had to leave it.
    area.skip(0);
    if (area.recNo() != before) {
        // The current record is gone: the browse starts again from the top.
        area.goTop();
        if (ItemMarkedSlot.isBlock()) Eval(ItemMarkedSlot);
        lOdswiez = true;
    }
    XbpCustomBrowse::setInputFocus(mp1, mp2);
    // lOdswiez starts as true, so the first focus loads the whole grid; Indeksuj sets it again
    // when it changes an SQL order without refreshing. Otherwise only the current row is redrawn.
    if (lOdswiez) {
        if (lIsSQLTable) send(me, "RefreshAll");
        else XbpBrowse::RefreshAll();
        lOdswiez = false;
    } else {
        RefreshCurrent();
    }
    if (ItemMarkedSlot.isBlock()) Eval(ItemMarkedSlot);
}

void ProstaPrzegladarka::killInputFocus(const Value& mp1, const Value& mp2) {
    // A paged browse keeps its search open: its countdown waits for Esc.
    if (!lPaging) zniszczOknoWyszukiwania();
    XbpCustomBrowse::killInputFocus(mp1, mp2);
}

Value ProstaPrzegladarka::ItemMarked(const Value&, const Value&) { return XbpCustomBrowse::ItemMarked(); }

Value ProstaPrzegladarka::setSearchBar(const Value& enable) {
    const Value flag(lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania);
    if (!lIsSQLTable || !enable.isLogical() || enable.asLogical() == lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania)
        return flag;
    // Once enabled, the bar stays: false never switches it off.
    if (!enable.asLogical() || get(manager(), "nMinSeek").isEmpty()) return flag;
    Value grid = XbpBrowseScalable::currentSize();
    // A browse with a page strip has already given up the 35, so only a grid without any bar
    // shrinks here. This has to come before the flag below is set, since IsBar reads it.
    if (!IsBar()) {
        grid = pairOf(first(grid), second(grid) - kBar);
        XbpBrowseScalable::setSize(sizeOf(grid));
    }
    const Value pos = XbpBrowseScalable::currentPos();
    const double top = second(pos) + second(grid) + kBar - kStrip;
    const Value at = lPaging && oPager.isObject() ? pairOf(first(pos) + first(send(oPager, "currentSize")) + 10, top - 5)
                                                  : pairOf(first(pos), top);
    const auto parent = parentPart();
    oStatic = send(ClassObject("XbpStaticScalable"), "new",
                   parent ? Value(std::static_pointer_cast<Object>(parent)) : Value(), send(Value(self()), "setOwner"),
                   at, pairOf(first(grid), kStrip));
    send(oStatic, "create");
    // Set only once the static is created, so the geometry methods never count a search bar that
    // does not exist yet.
    lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania = true;
    return Value(true);
}

Value ProstaPrzegladarka::pozwalajZawszeSzukacPoWszystkichZnakach(const Value& flag) {
    // Called without an argument it switches the option on; a value that is not logical switches
    // it off.
    lPozwalajZawszeSzukacPoWszystkichZnakach = flag.isNil() ? true : flag.toLogical(false);
    return Value(self());
}

// With a minimum of 3, one typed character leaves 2 missing and gives "2 znaki", while three give
// the text for enough. Nothing typed asks for the whole minimum, even when that is 0.
std::string ProstaPrzegladarka::minimumText(std::size_t typed, double minimum) {
    if (typed != 0 && static_cast<double>(typed) >= minimum)
        return "Wprowadzono wystarczająca liczbę znaków do wyszukiwania"_cp;
    const double missing = typed == 0 ? minimum : minimum - static_cast<double>(typed);
    const char* ending = missing == 1 ? " znak" : missing >= 2 && missing <= 4 ? " znaki" : nullptr;
    return "Wprowadź jeszcze "_cp + count(missing) + (ending ? std::string(ending) : " znaków"_cp) +
           ", aby rozpocząć wyszukiwanie..."_cp;
}

Value ProstaPrzegladarka::odswiezMinimalnaLiczbeZnakow() {
    if (!oStatic.isObject()) return {};
    // A search text that is not set yet counts as nothing typed.
    const std::size_t typed = cScan.isText() ? cScan.asText().size() : 0;
    send(oStatic, "setCaption", Value(minimumText(typed, get(manager(), "nMinSeek").toNumber(0))));
    return {};
}

Value ProstaPrzegladarka::handleSzukaj(const Value& nKey) {
    const Value me(self());
    if (!(nKey == Value(static_cast<double>(key::Esc))) || !lIsSQLTable) return Value(false);
    areas::select(WorkSpace);
    // Read before the search closes, because the re-query could leave another record current.
    const Value id = send(manager(), "getCurrentID");
    {
        // The closing re-queries a paged browse without the search; the page
        // of the record is shown by MaintainPosition, not by that re-query.
        struct Restore {
            // The destructor clears the flag even when the closing throws, and the inner block
            // ends before MaintainPosition, so that call runs with refreshing allowed again.
            bool& flag;
            ~Restore() { flag = false; }
        } restore{lSupressRefresh};
        lSupressRefresh = true;
        zniszczOknoWyszukiwania();
    }
    send(me, "MaintainPosition", id);
    return Value(true);
}

}  // namespace kad
