// Przegladarka: construction and creation, the navigation over aArray, the
// row walkers, paging and the page strip's layout, and the class's
// registration. Columns, widths and sorting are in PrzegladarkaColumns.cpp,
// the keys and the quick search in PrzegladarkaSearch.cpp.
#include "arraybrowse/Przegladarka.h"

#include <algorithm>
#include <cmath>

#include "browse/Pager.h"
#include "browse/ProstaPrzegladarkaHelpers.h"
#include "platform/gui/Colors.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

namespace {

using tablebrowse::heightOf;
using tablebrowse::pair;
using tablebrowse::widthOf;

// The strip takes 25 and the gap 10, so kStripRoom must stay kStrip plus that gap. withPaging also
// writes the gap as a literal 10, and the two have to change together.
constexpr double kStrip = 25;      // the page strip's height
constexpr double kStripRoom = 35;  // what the strip and its gap take from the area

// Sizes, positions and rectangles are arrays counted from 1. Anything that is not an array reads
// as 0, so the layout arithmetic below needs no check of its own for a Nil size.
double first(const Value& v) { return v.isArray() ? v.asArray()->get(1).toNumber(0) : 0; }
double second(const Value& v) { return v.isArray() ? v.asArray()->get(2).toNumber(0) : 0; }

Value rgb(int r, int g, int b) { return Value(static_cast<double>(GraMakeRGBColor(r, g, b))); }

Value idValue(int id, const Value& v) { return Value(makeArray({Value(id), v})); }

}  // namespace

// Shared values -----------------------------------------------------------------

Value Przegladarka::presParam() {
    // Made once and used under both id 8 and id 103, so the two entries cannot drift apart.
    const Value green = rgb(150, 250, 150);
    return Value(makeArray({idValue(8, green), idValue(6, Value(1)), idValue(118, Value(15)), idValue(117, Value(1)),
                            idValue(121, Value(3)), idValue(120, Value(130)), idValue(125, rgb(91, 192, 222)),
                            idValue(124, Value(1)), idValue(128, Value(3)), idValue(127, Value(130)),
                            idValue(101, Value(1)), idValue(103, green), idValue(104, Value(1)), idValue(102, Value(0)),
                            idValue(112, Value(2)), idValue(111, Value(2)), idValue(114, Value(2)),
                            idValue(115, Value(2))}));
}

// Picture 1 marks a sortable column that is not chosen, picture 2 the one the rows are sorted by.
// The answer is the shared object itself; przesortuj finds the active column by comparing
// identity, so a fresh picture per call would break it.
Value Przegladarka::sortPicture(int n) {
    staticClass().classObject();  // the class set-up makes the pictures
    const Value pictures = staticClass().classVar("aSortowanie");
    return pictures.isArray() ? pictures.asArray()->get(static_cast<std::size_t>(n)) : Value();
}

// Construction and creation -------------------------------------------------------

Value Przegladarka::init(Args& a) {
    // The fourth argument holds the presentation parameters; when it is Nil the class's shared
    // array stands in for it.
    Value pp = arg(a, 3);
    staticClass().classObject();  // the class set-up makes the shared pairs
    if (pp.isNil()) pp = staticClass().classVar("aPresParam");
    // The position starts at 1 although the list may be empty, so 1 does not prove that a row
    // exists; wiersz and skip check the length themselves.
    nPos = Value(1);
    nWiersze = Value(1);
    lPaging = false;
    autoSplitHeader = false;
    lFiltering = false;
    // addColumn appends to these per-column arrays, so they must exist before the first column is
    // added.
    aNaglowekOryginalny = makeArray();
    aDlugosc = makeArray();
    aTekst = makeArray();
    aPrzyciskIndeksowania = makeArray();
    // The base takes one more argument than this class: the caller's first argument stays first,
    // an empty one follows, and the next two move up a place.
    Args base{arg(a, 0), Value(), arg(a, 1), arg(a, 2), pp};
    XbpCustomBrowse::init(base);
    HasWorkSpace = false;
    CursorMode = 3;
    tabStop = true;

    // Every callback answers for nPos 0 and an empty or missing aArray too.
    std::weak_ptr<Object> weak = self();
    // The browse stores these blocks, so each holds it weakly; a strong hold would form a cycle
    // that keeps it alive. A block that outlives the browse answers Nil.
    auto block = [weak](auto body) {
        return Value(makeBlock([weak, body](Args& b) -> Value {
            auto me = std::dynamic_pointer_cast<Przegladarka>(weak.lock());
            return me ? body(*me, b) : Value();
        }));
    };
    // The first position is 1 even for an empty list, where LastPosBlock answers 0; a last
    // position below the first is how emptiness shows.
    FirstPosBlock = Value(makeBlock([](Args&) { return Value(1); }));
    LastPosBlock = block([](Przegladarka& me, Args&) { return Value(static_cast<double>(me.length())); });
    PosBlock = block([](Przegladarka& me, Args&) { return me.nPos; });
    PhyPosBlock = block([](Przegladarka& me, Args&) { return me.nPos; });
    // A skip that ends the other way (a forward skip from beyond the last
    // row, or from row 1 of an empty list) repairs nPos; the grid hears that
    // it moved no row, since it counts its display rows by the answer.
    auto gridSkip = [](Przegladarka& me, double n) {
        // With 5 rows and nPos at 8, a skip of +1 moves nPos back to 5 and skip answers -3. The
        // signs differ, so the grid is told 0 while the repaired nPos stays.
        const double d = me.skip(Value(n)).toNumber(0);
        return Value((n > 0 && d < 0) || (n < 0 && d > 0) ? 0.0 : d);
    };
    GoPosBlock = block([gridSkip](Przegladarka& me, Args& b) {
        // An absolute position is turned into a relative skip and so shares its limits. From row 3
        // of 5, going to 7 asks for +4, lands on 5 and answers 2.
        return gridSkip(me, arg(b, 0).toNumber(0) - me.nPos.toNumber(0));
    });
    SkipBlock = block([gridSkip](Przegladarka& me, Args& b) { return gridSkip(me, arg(b, 0).toNumber(0)); });
    GoTopBlock = block([](Przegladarka& me, Args&) {
        me.nPos = Value(1);
        return Value();
    });
    GoBottomBlock = block([](Przegladarka& me, Args&) {
        // On an empty list this sets nPos to 0, whereas GoTopBlock sets 1; both values have to be
        // accepted by whatever reads nPos.
        me.nPos = Value(static_cast<double>(me.length()));
        return Value();
    });
    // A subclass may answer the right click with a menu of its own.
    ItemRbDownSlot = block([](Przegladarka& me, Args& b) -> Value {
        const Value self(me.self());
        return IsMethod(self, "columnRbDown") ? send(self, "columnRbDown", arg(b, 0), arg(b, 1)) : Value();
    });
    // A column created with the grid reports a right click on its heading to
    // the grid, with the position within the browse and the column's number.
    HeaderRbDownSlot = block([](Przegladarka& me, Args& b) -> Value {
        const Value self(me.self());
        // A column number outside 1 to ColCount gives Nil here, and the click is then dropped.
        const Value col = me.columnAt(static_cast<int>(arg(b, 1).toNumber(0)));
        return col.isObject() && IsMethod(self, "headerRbDown") ? send(self, "headerRbDown", arg(b, 0), col) : Value();
    });
    return {};
}

Value Przegladarka::create(Args&) {
    const Value me(self());
    // Rows that were not assigned before creation become an empty list, so later code finds an
    // array to work on.
    if (aArray.isNil()) aArray = Value(makeArray());
    Args none;
    // The labels and sort buttons are children of the headings, so the grid and its columns are
    // created before them.
    XbpCustomBrowse::create(none);
    for (int i = 1; i <= ColCount; ++i) {
        // aTekst holds one array of labels per column, filled by addColumn. They are created
        // before sizeColumn runs, because it measures their widths.
        const Value labels = aTekst->get(static_cast<std::size_t>(i));
        if (labels.isArray())
            for (const Value& label : labels.asArray()->items()) send(label, "create");
        // Columns added before creation get their remembered width here, in column order; a column
        // added later gets its own in addColumn. Either way entry i belongs to column i.
        aOryginalnaSzerokosc->add(Value(sizeColumn(i, false)));
    }
    // A separate pass after the sizing: sizeColumn may make a heading taller, and the button's
    // place is worked out from the heading's height.
    for (int i = 1; i <= ColCount; ++i) {
        const Value button = aPrzyciskIndeksowania->get(static_cast<std::size_t>(i));
        // A column without a sort key keeps a Nil entry, so the numbering still matches the
        // columns.
        if (!button.isObject()) continue;
        send(button, "create");
        placeSortButton(button, heading(i));
    }
    double sum = 0;
    int longest = 1;
    for (int i = 1; i <= ColCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const double w = aOryginalnaSzerokosc->get(n).toNumber(0);
        sum += w;
        const Value col = columnAt(i);
        send(col, "SetSize", pair(w, heightOf(col)), Value(false));
        // The comparison is strict, so the first of equal lengths wins: lengths 10, 30, 30 give
        // column 2.
        if (aDlugosc->get(n).toNumber(0) > aDlugosc->get(static_cast<std::size_t>(longest)).toNumber(0)) longest = i;
    }
    // Columns are stretched only when they leave room in the area. A longest column numbered above
    // 1 takes all the slack; when it is column 1, fitWidths spreads the room over the columns in
    // proportion.
    if (first(wholeSize()) > sum) przeskalujProporcjonalnie(Value(longest));
    else invalidateRect();
    if (lPaging && oPager.isObject()) send(oPager, "Odswiez");
    return me;
}

// Navigation and the current row ----------------------------------------------------

std::size_t Przegladarka::length() const { return aArray.isArray() ? aArray.asArray()->size() : 0; }

Value Przegladarka::rows() const { return Value(static_cast<double>(length())); }

// Drops everything derived from the old rows: the unfiltered snapshot, its held rows, the folded
// text and the spare buffer. Code that assigns aArray directly bypasses this and keeps the
// snapshot. nPos is not touched, so it may lie beyond a shorter list until wiersz or a skip
// repairs it.
void Przegladarka::setArray(const Value& newRows) {
    aArray = newRows;
    aArrayNotFiltered = Value();
    // Swapping with an empty vector gives the memory back at once, where clear would keep the
    // capacity.
    std::vector<Value>().swap(spareRows_);
    heldRows_.reset();
    folded_.reset();
}

// Moves nPos by up to n rows and answers the signed distance really moved. From row 8 of 10, +5
// lands on 10 and answers 2; from row 3, -5 lands on 1 and answers -2.
Value Przegladarka::skip(const Value& nValue) {
    const double n = nValue.toNumber(0);
    // A zero skip leaves nPos as it is, even when it lies outside the list.
    if (n == 0) return Value(0);
    const double pos = nPos.toNumber(0);
    const auto len = static_cast<double>(length());
    // Each direction is limited at its own end only. That is why the distance can come out with
    // the opposite sign, which gridSkip turns into 0 for the grid.
    const double target = n > 0 ? std::min(pos + n, len) : std::max(pos + n, 1.0);
    const double d = target - pos;
    nPos = Value(pos + d);
    return Value(d);
}

// An empty list has no row to answer, and its repair would only repaint
// rows that read it again.
Value Przegladarka::wiersz() {
    const auto len = static_cast<double>(length());
    if (len == 0) return {};
    // An empty position is repaired to the first row; the list is known to have one here.
    if (nPos.isEmpty()) nPos = Value(1);
    if (nPos.toNumber(0) > len) {
        // nPos is lowered before the repaint, because painting can read the row through this
        // method again and must not enter this branch a second time. The base's RefreshAll is
        // named outright, so the folded text survives: the rows themselves have not changed.
        nPos = Value(len);
        XbpBrowse::RefreshAll();
    }
    // The limit at 0 keeps a negative position from being converted to an unsigned index, which
    // would be undefined.
    return aArray.asArray()->get(static_cast<std::size_t>(std::max(0.0, nPos.toNumber(0))));
}

Value Przegladarka::setLeftFrozen(const Value& aKolumny) {
    const Value result = XbpBrowse::SetLeftFrozen(aKolumny);
    if (!aKolumny.isArray()) return result;
    for (const Value& v : aKolumny.asArray()->items()) {
        // Entries that are not numbers, or that name no existing column, are passed over without
        // an error.
        const Value col = v.isNumber() ? columnAt(static_cast<int>(v.asNumber())) : Value();
        if (col.isObject()) set(col, "Frozen", Value(true));
    }
    return result;
}

// An owner calls this after changing rows in place: the filter's folded text
// is made again from the cells as they now stand.
Value Przegladarka::odswiez() {
    folded_.reset();
    if (lPaging && oPager.isObject()) send(oPager, "Odswiez");
    // Sent by name after the strip has been told, so a subclass's refreshAll is honoured and the
    // grid paints whatever rows the strip may have put in place.
    send(Value(self()), "refreshAll");
    return {};
}

Value Przegladarka::RefreshAll(bool lRedraw) {
    // Only the folded text goes; the snapshot in aArrayNotFiltered stays, so an active filter can
    // still give its rows back.
    folded_.reset();
    return XbpBrowse::RefreshAll(lRedraw);
}

Value Przegladarka::oproznij() {
    // A new array replaces the old one instead of clearing it, so whoever else holds the old array
    // keeps its rows. The filter's snapshot and nPos are left alone, and nothing is repainted.
    aArray = Value(makeArray());
    return {};
}

// Row walkers -------------------------------------------------------------------------

Value Przegladarka::skoczNaPoczatek() {
    nPos = Value(1);
    return {};
}

Value Przegladarka::skoczNaKoniec() {
    // The count is asked for by name, so a subclass that answers iloscWierszy differently also
    // decides where the walkers stop.
    const double rowsNow = send(Value(self()), "iloscWierszy").toNumber(0);
    // Stops short of the end so that rows follow the current one. With 100 rows and RowCount 20 it
    // lands on 85; with 3 rows, 3 - 20 + 5 is below 1 and it lands on 1; with none the outer limit
    // gives 0.
    nPos = Value(std::min(rowsNow, std::max(1.0, rowsNow - RowCount + 5)));
    return {};
}

Value Przegladarka::idzNaKoniec() {
    nPos = Value(send(Value(self()), "iloscWierszy").toNumber(0));
    return {};
}

// True once nPos has passed the last row, which makes it the end test of a loop over
// nastepnyWiersz. On an empty list it is true from position 1 on, so such a loop runs no pass.
Value Przegladarka::koniec() const { return Value(nPos.toNumber(0) > static_cast<double>(length())); }

Value Przegladarka::nastepnyWiersz() {
    // Not limited to the length: the step from the last row to one past it is what lets koniec
    // become true.
    nPos = Value(nPos.toNumber(0) + 1);
    return {};
}

Value Przegladarka::iloscWierszy() { return rows(); }

Value Przegladarka::numerWiersza() const { return nPos; }

Value Przegladarka::idzDo(const Value& n) {
    // Limited at the upper end only: 50 in a list of 20 becomes 20, while 0 is stored as given.
    nPos = Value(std::min(n.toNumber(0), send(Value(self()), "iloscWierszy").toNumber(0)));
    return {};
}

Value Przegladarka::iterateRows(const Value& block) {
    const Value before = nPos;
    // The rows walked are those of the walk's start, whatever the callback does.
    const Value list = aArray;
    const std::size_t n = list.isArray() ? list.asArray()->size() : 0;
    for (std::size_t i = 1; i <= n; ++i) {
        nPos = Value(static_cast<double>(i));
        // The block gets no arguments; it finds the row through nPos, which is set before each
        // call.
        Eval(block);
    }
    // The walk borrows nPos, so the position from before the walk is put back.
    nPos = before;
    return {};
}

// Paging ------------------------------------------------------------------------------

// The page strip names its browse and the browse its strip: the strip lets
// go when the browse goes, so both are freed.
void Przegladarka::onDestroy() {
    XbpCustomBrowse::onDestroy();
    if (oPager.isObject()) set(oPager, "oPrzegladarka", Value());
}

Value Przegladarka::withPaging(const Value& bRefresh) {
    const Value me(self());
    Value area = wholeSize();
    // With an area 300 high the grid shrinks to 275. The strip then goes 10 beyond that with a
    // height of 25, and the whole takes 310.
    area = pair(first(area), second(area) - kStrip);
    // lPaging is normally still false here, so this sizes the grid alone; with the flag set,
    // kStripRoom would be taken off as well.
    setWholeSize(area);
    const Value pos = XbpBrowseScalable::currentPos();
    // setOwner and setParent sent without arguments answer the present owner and parent.
    const Value owner = send(me, "setOwner");
    oPager = send(ClassObject("Pager"), "new", send(me, "setParent"), owner,
                  pair(first(pos), second(pos) + second(area) + 10), pair(first(area), kStrip));
    set(oPager, "oPrzegladarka", me);
    set(oPager, "bRefresh", bRefresh);
    // The strip is given its browse and its refresh block first, so both are in place when its
    // create runs.
    send(oPager, "create");
    // From here on wholeSize adds the strip's room to the grid's size, so the flag is set only
    // after the layout above is done.
    lPaging = true;
    return me;
}

Value Przegladarka::PageSize() {
    if (!lPaging || ColCount == 0) return Value(0);
    const Value area = get(columnAt(1), "DataArea");
    // The height of one row is measured on the first cell of column 1, so there is no page size
    // without a column or before a cell can be measured; the answer is then 0.
    const Value cell = send(area, "cellRect", Value(1));
    if (!cell.isArray()) return Value(0);
    const double row = cell.asArray()->get(4).toNumber(0) - cell.asArray()->get(2).toNumber(0);
    // A row without height would make the division below meaningless.
    if (row <= 0) return Value(0);
    // Partial rows do not count: a height of 310 with rows of 20 gives 15.
    return Value(std::floor(second(wholeSize()) / row));
}

Value Przegladarka::page() const { return oPager.isObject() ? get(oPager, "nStrona") : Value(); }

Value Przegladarka::setPage(const Value& n) {
    // An empty page number changes nothing, and the answer is the strip's page as it then stands,
    // or Nil without a strip.
    if (!n.isEmpty() && oPager.isObject()) set(oPager, "nStrona", n);
    return page();
}

Value Przegladarka::ustawPager(const Value& nStrona, const Value& nRozmiar, const Value& nIlosc) {
    const Value me(self());
    if (!oPager.isObject()) return me;
    // The page goes in first, so the strip sees no page beyond its new count
    // and loads nothing.
    const double count = Pager::pagesOf(nIlosc.toNumber(0), nRozmiar.toNumber(0));
    set(oPager, "nStrona", Value(std::min(nStrona.toNumber(1), count)));
    send(oPager, "przeliczMaxStrona", nIlosc, nRozmiar);
    return me;
}

Value Przegladarka::wlaczPaging() {
    // Sets the flag without making a strip, so lPaging may be true while oPager is Nil; that is
    // why the other methods test both.
    lPaging = true;
    return {};
}

Value Przegladarka::wylaczPaging() {
    // The strip is kept in oPager, so page still answers its number, while the sizes no longer
    // include its room.
    lPaging = false;
    send(Value(self()), "refreshAll");
    return {};
}

// The inverse of setWholeSize: it adds the room that one takes off, so a size read here can be
// passed back unchanged.
Value Przegladarka::wholeSize() {
    const Value grid = XbpBrowseScalable::currentSize();
    if (!lPaging || !grid.isArray()) return grid;
    return pair(first(grid), second(grid) + kStripRoom);
}

Value Przegladarka::setWholeSize(const Value& aSize, const Value& lPaint) {
    const bool area = lPaging && aSize.isArray();
    // A whole height of 310 leaves 275 for the grid; the strip goes at 310 - 25 = 285 above the
    // grid's position, which keeps the gap of 10.
    const Value grid = area ? pair(first(aSize), second(aSize) - kStripRoom) : aSize;
    Value result = XbpBrowseScalable::setSize(grid, lPaint);
    if (!area) return result;
    if (oPager.isObject()) {
        send(oPager, "setSize", pair(first(aSize), kStrip), lPaint);
        const Value pos = XbpBrowseScalable::currentPos();
        send(oPager, "setPos", pair(first(pos), second(pos) + second(wholeSize()) - kStrip), lPaint);
    }
    // The answer is converted back as well, so the caller sees whole sizes going in and coming
    // out.
    if (result.isArray()) result = pair(first(result), second(result) + kStripRoom);
    return result;
}

Value Przegladarka::setWholePos(const Value& aPos, const Value& lPaint) {
    if (lPaging && aPos.isArray() && oPager.isObject())
        send(oPager, "setPos", pair(first(aPos), second(aPos) + second(wholeSize()) - kStrip + 10), lPaint);
    return XbpBrowseScalable::setPos(aPos, lPaint);
}

// Registration -------------------------------------------------------------------------

KAD_REGISTER(Przegladarka, "Przegladarka") {
    using P = Przegladarka;
    // setSize, setPos and currentSize are registered to the versions that include the strip. A
    // send by name therefore deals with the whole area, while a call qualified with
    // XbpBrowseScalable reaches the grid alone; mixing the two would lose or add the strip's room.
    c.parents<XbpCustomBrowse>()
        .member("aPrzyciskIndeksowania", &P::aPrzyciskIndeksowania, Vis::Protected)
        .member("aDlugosc", &P::aDlugosc, Vis::Protected)
        .member("aTekst", &P::aTekst, Vis::Protected)
        .member("aArrayNotFiltered", &P::aArrayNotFiltered, Vis::Protected)
        .member("oPager", &P::oPager, Vis::Protected)
        .classVar("aSortowanie", Value(), ClassVarScope::Shared, Vis::Protected)
        .member("aNaglowekOryginalny", &P::aNaglowekOryginalny)
        .member("lPaging", &P::lPaging, Vis::ReadOnly)
        .classVar("aPresParam", Value(), ClassVarScope::Shared)
        // An assignment from outside drops the filter's snapshot of the old rows.
        .access("aArray", [](P& p, Args&) { return p.aArray; })
        .assign("aArray", [](P& p, Args& a) {
            // An assignment by name goes through setArray, while C++ code that writes the member
            // directly does not.
            p.setArray(arg(a, 0));
            return p.aArray;
        })
        .member("aPustyWiersz", &P::aPustyWiersz)
        .member("bScan", &P::bScan)
        .member("nWiersze", &P::nWiersze)
        .member("autoSplitHeader", &P::autoSplitHeader)
        .member("upDate", &P::upDate)
        .initClass([](const ClassInfo& cls) {
            // The order matters: sortPicture counts from 1, and indeksuj shows the first for a
            // column that is not chosen and the second for the chosen one.
            cls.classVar("aSortowanie") = Value(makeArray({send(ClassObject("XbpSortowanie"), "new", Value(42)),
                                                          send(ClassObject("XbpSortowanie"), "new", Value(41))}));
            // Built once for the class; init uses this same array for each browse that brings no
            // parameters of its own.
            cls.classVar("aPresParam") = P::presParam();
        })
        .method("hideColumn", &P::hideColumn, Vis::Protected)
        .method("showColumn", &P::showColumn, Vis::Protected)
        .access("rows", [](P& p, Args&) { return p.rows(); })
        .access("naglowek", [](P& p, Args&) { return Value(p.aNaglowek); })
        .access("wiersz", [](P& p, Args&) { return p.wiersz(); })
        .access("IsSql", [](P&, Args&) { return Value(false); })
        .method("init", &P::init)
        .method("create", [](P& p, Args& a) { return p.create(a); })
        .method("addColumn", &P::addColumn)
        .method("delColumn", &P::delColumn)
        .method("lastColumn", &P::lastColumn)
        .method("skip", &P::skip)
        .method("setLeftFrozen", &P::setLeftFrozen)
        .method("przeskaluj", &P::przeskaluj)
        .method("przeskalujProporcjonalnie", &P::przeskalujProporcjonalnie)
        .method("przywrocOryginalnaSzerokosc", &P::przywrocOryginalnaSzerokosc)
        .method("indeksuj", &P::indeksuj)
        .method("przesortuj", &P::przesortuj)
        .method("odswiez", &P::odswiez)
        .method("RefreshAll", &P::RefreshAll, defaults(true))
        .method("skoczNaPoczatek", &P::skoczNaPoczatek)
        .method("skoczNaKoniec", &P::skoczNaKoniec)
        .method("idzNaKoniec", &P::idzNaKoniec)
        .method("koniec", &P::koniec)
        .method("nastepnyWiersz", &P::nastepnyWiersz)
        .method("iloscWierszy", &P::iloscWierszy)
        .method("numerWiersza", &P::numerWiersza)
        .method("idzDo", &P::idzDo)
        .method("zmienSzerokoscKolumny", &P::zmienSzerokoscKolumny)
        .method("iterateRows", &P::iterateRows)
        .method("oproznij", &P::oproznij)
        .method("ustawNaglowek", &P::ustawNaglowek)
        .method("withPaging", &P::withPaging)
        .method("wlaczPaging", &P::wlaczPaging)
        .method("wylaczPaging", &P::wylaczPaging)
        .method("setSize", &P::setWholeSize)
        .method("setPos", &P::setWholePos)
        .method("currentSize", &P::wholeSize)
        .method("IsPaging", &P::IsPaging)
        .access("PageSize", [](P& p, Args&) { return p.PageSize(); })
        .access("Page", [](P& p, Args&) { return p.page(); })
        .assign("Page", [](P& p, Args& a) { return p.setPage(arg(a, 0)); })
        .method("ustawPager", &P::ustawPager)
        .method("keyboard", [](P& p, Args& a) { return p.keyboardKey(arg(a, 0), arg(a, 1)); })
        .method("scan", &P::scan)
        .method("przeliczIloscPozycji", &P::przeliczIloscPozycji)
        .method("sumuj", &P::sumuj)
        .method("columnRbDown", &P::columnRbDown)
        .method("headerRbDown", &P::headerRbDown)
        .method("headerItemSelected", &P::headerItemSelected)
        .method("MenuOdkryj", &P::MenuOdkryj)
        .method("kopiuj", &P::kopiuj)
        .method("eksportuj", &P::eksportuj)
        .method("drukuj", &P::drukuj);
}

}  // namespace kad
