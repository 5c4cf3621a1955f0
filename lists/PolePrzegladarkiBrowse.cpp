// PolePrzegladarkiBrowse: every operation selects the browse's area for its
// own steps and gives the caller's back. A reload of a page passes neither a
// condition nor an order, so the SQL manager keeps the typed search's.
#include "lists/PolePrzegladarkiBrowse.h"

#include <cmath>

#include "platform/table/SelectedArea.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdText.h"

namespace kad {

using areas::fieldValue;
using areas::goTo;
using areas::InArea;
using areas::inUse;
using areas::recNo;
using areas::select;

// Goes straight to XbpCustomBrowse::init, past the parent class ProstaPrzegladarka, and hands on
// six arguments. The two flags are set first, so they already hold while the grid is being made.
Value PolePrzegladarkiBrowse::init(Args& a) {
    // The field opened the source already: the table browse's own opening is
    // left out and the grid is made directly.
    lPaging = false;
    lRefresh = true;
    Args base{arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4), arg(a, 5)};
    XbpCustomBrowse::init(base);
    return Value(self());
}

// The answer depends on the area selected at the call, so Pozycja, IdzDoPozycji and RefreshAll
// select WorkSpace before asking.
bool PolePrzegladarkiBrowse::isSqlArea() const {
    // With no table named, the question is about the selected area itself.
    return callFunction("XdlIsSqlTable").toLogical(false);
}

Value PolePrzegladarkiBrowse::Page() const { return oPager.isObject() ? get(oPager, "nStrona") : Value(); }

// Only the pager's number changes here; no rows are loaded. The next RefreshAll that re-runs the
// query reads nStrona and fetches that page. Nil, or a missing pager, changes nothing.
Value PolePrzegladarkiBrowse::setPage(const Value& n) {
    if (!n.isNil() && oPager.isObject()) set(oPager, "nStrona", n);
    return Page();
}

// The result has three shapes, and IdzDoPozycji takes the same ones back: a record number for a
// DBF source, a bare ID for an unpaged SQL source, and an array for a paged one. Row ID 57 on page
// 3 gives {"", 3, 57}.
Value PolePrzegladarkiBrowse::Pozycja() {
    const InArea in(WorkSpace);
    if (isSqlArea()) {
        const Value id = fieldValue("ID");
        if (lPaging) return Value(makeArray({Value(""), Page(), id}));
        return id;
    }
    return recNo();
}

Value PolePrzegladarkiBrowse::IdzDoPozycji(const Value& position) {
    // Gives the caller's area back on return, whichever areas the steps below select.
    const WorkAreaSet::Selection keep(areas::all().selectedNumber());
    callFunction("StableEvents");
    select(WorkSpace);
    const Value me(self());
    if (!Empty(position)) {
        if (!isSqlArea()) {
            goTo(position);
        } else {
            Value id = position;
            if (lPaging && position.isArray()) {
                if (oPager.isObject()) send(oPager, "IdzDoStrony", position.asArray()->get(2), Value(true));
                // The third argument is nil, which RefreshAll reads as true, so a shown browse
                // fetches the page just set before the ID is looked for.
                send(me, "RefreshAll", Value(), Value(), Value(), Value(true));
                id = position.asArray()->get(3);
            }
            // Selected again because the reload may have put another area number into WorkSpace.
            select(WorkSpace);
            WorkArea& w = inUse();
            w.goTop();
            bool found = false;
            // The rows are walked one by one and compared by ID. When the ID is not among them,
            // the browse settles on the first row.
            while (!w.eof()) {
                if (fieldValue("ID") == id) {
                    found = true;
                    break;
                }
                w.skip(1);
            }
            if (!found) w.goTop();
        }
        // Counts the rows above the found one, at most a page of them, then moves the grid up and
        // down by that count so that those rows are shown too. With a page size of 20 and the
        // fifth row found, four steps back succeed and the next meets the beginning, so k is 4;
        // Up(4) and Down(4) end on the fifth row again.
        if (lPaging) {
            select(WorkSpace);
            WorkArea& w = inUse();
            const int size = static_cast<int>(PageSize().toNumber(0));
            const Value found = recNo();
            int k = 0;
            while (k < size) {
                w.skip(-1);
                if (w.bof()) break;
                ++k;
            }
            // Back on the found row itself: a step back from the first row
            // may leave the pointer off the rows.
            goTo(found);
            callFunction("StableEvents");
            if (k != 0) {
                Up(k);
                ForceStable();
                Down(k);
                ForceStable();
            }
        }
    }
    // The base version only redraws; the class's own RefreshAll could run the query a second time.
    // An empty position comes here directly, and the marked-row block still runs.
    XbpBrowse::RefreshAll();
    if (ItemMarkedSlot.isBlock()) Eval(ItemMarkedSlot);
    return {};
}

void PolePrzegladarkiBrowse::resize(const Value& oldSize, const Value& newSize) {
    XbpCustomBrowse::resize(oldSize, newSize);
}

bool PolePrzegladarkiBrowse::showing() {
    // The pop-up is built hidden: its browse counts as visible only while
    // the window around it is shown too.
    Value w(self());
    // Climbs through the parents and fails at the first hidden one. A dialog ends the climb, and
    // so does the limit of 64 levels; a chain without a dialog counts as visible if each part
    // checked is.
    for (int depth = 0; w.isObject() && depth < 64; ++depth) {
        if (!send(w, "isVisible").toLogical(false)) return false;
        if (isDerivedFrom(w, Value("XbpDialog"))) return true;
        w = send(w, "setParent");
    }
    return true;
}

Value PolePrzegladarkiBrowse::RefreshAll(Args& a) {
    Value where = arg(a, 0);
    const Value& orderBy = arg(a, 1);
    const bool requery = arg(a, 2).toLogical(true);
    const Value& position = arg(a, 4);
    // The query runs again only for a paged SQL source that is shown, and when the caller has not
    // passed false. In other cases the call just redraws the rows already there.
    if (lPaging && showing() && requery) {
        select(WorkSpace);
        if (isSqlArea()) {
            const Value size = ColCount > 0 ? PageSize() : Value();
            Value page = oPager.isObject() ? get(oPager, "nStrona") : Value(1);
            // A given position narrows the query to that single row and resets the pager to page 1
            // of 1. Both {"", 3, 57} and a bare 57 give the condition ID=57.
            if (!Empty(position)) {
                const Value id = position.isArray() ? position.asArray()->get(3) : position;
                where = Value("ID=" + StrTrim(id));
                page = Value(1);
                if (oPager.isObject()) {
                    send(oPager, "UstawStrone", Value(1));
                    send(oPager, "MaxStrona", Value(1));
                }
            }
            Args q{where, orderBy, Value(true), page, size, Value(0)};
            const Value area = send(Publics::get("oSqlManager"), "Requery", q);
            // A result that is not a number leaves the browse on the area it had.
            if (area.isNumber()) WorkSpace = area;
        }
    }
    return XbpBrowse::RefreshAll();
}

// Runs the block once for each row with no arguments, so the block reads the fields of the
// selected area. It must leave WorkSpace selected, because the final goTo puts the row pointer
// back in whichever area is selected then. An empty source runs it no times.
Value PolePrzegladarkiBrowse::iterateRows(const Value& block) {
    const WorkAreaSet::Selection keep(areas::all().selectedNumber());
    select(WorkSpace);
    WorkArea* area = areas::all().selected();
    if (!area) return {};
    const Value record = recNo();
    area->goTop();
    while (!area->eof()) {
        Eval(block);
        area->skip(1);
    }
    goTo(record);
    return {};
}

KAD_REGISTER(PolePrzegladarkiBrowse, "PolePrzegladarkiBrowse") {
    using B = PolePrzegladarkiBrowse;
    // These names are what send and get reach from outside, so renaming one breaks such calls
    // without a compile error. The size and position methods are bound to XbpBrowseScalable's
    // versions explicitly.
    c.parents<ProstaPrzegladarka>()
        .access("PageSize", [](B& b, Args&) { return b.PageSize(); })
        .access("IsPaging", [](B& b, Args&) { return b.IsPaging(); })
        .access("Page", [](B& b, Args&) { return b.Page(); })
        .assign("Page", [](B& b, Args& a) { return b.setPage(arg(a, 0)); })
        .access("isSql", [](B& b, Args&) { return Value(b.isSqlArea()); })
        .method("Pozycja", &B::Pozycja)
        .method("IdzDoPozycji", &B::IdzDoPozycji)
        .method("RefreshAll", [](B& b, Args& a) { return b.RefreshAll(a); })
        .method("scan", &B::scan)
        .method("iterateRows", &B::iterateRows)
        .method("init", &B::init)
        .method("setPos", [](B& b, Args& a) { return b.XbpBrowseScalable::setPos(arg(a, 0), arg(a, 1)); })
        .method("setSize", [](B& b, Args& a) { return b.XbpBrowseScalable::setSize(arg(a, 0), arg(a, 1)); })
        .method("currentSize", [](B& b, Args&) { return b.XbpBrowseScalable::currentSize(); });
}

}  // namespace kad
