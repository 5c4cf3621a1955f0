// XbpCustomBrowse: navigation over the browse's work area, row colours, the
// per-column arrays and the table engine's change notifications.
#include "browse/XbpCustomBrowse.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/table/SelectedArea.h"
#include "browse/ExtendedThread.h"
#include "browse/XbpCustomColumn.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Colors.h"
#include "platform/gui/ReportingErrors.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/CallStack.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"

namespace kad {

namespace {

constexpr int kClosed = 1;
const Value kBadCharacters(static_cast<double>(GraMakeRGBColor(217, 83, 79)));
constexpr int kFooterPicture = 19;
constexpr int kFooterHeight = 24;
constexpr double kDragBand = 10;  // the bands at a heading's edges belong to column sizing
const char* const kNotAvailable = "N/A";

std::string footerHelp() { return "Naciśnij jeśli chcesz pokazać lub ukryć sumy"_cp; }

// A missing "Opcje" object, or a flag that is not set, reads as false, so the code below works
// without any options loaded.
bool option(const char* name) {
    const Value opcje = Publics::get("Opcje");
    return opcje.isObject() && get(opcje, name).toLogical(false);
}

// Foreground first, background second. addRow reads the background back from place 2, so the order
// matters beyond drawing.
Value colourPair(const Value& fg, const Value& bg) { return Value(makeArray({fg, bg})); }

using areas::InArea;
using areas::inUse;
using areas::recNo;

}  // namespace

void XbpCustomBrowse::selectWorkSpace() const { areas::select(WorkSpace); }

Value XbpCustomBrowse::init(Args& a) {
    XbpBrowseScalable::init(a);
    // The option switches colours off, hence the negation: with no options loaded the rows are
    // coloured.
    UseColors = !option("tabelaBezKoloru");
    HasWorkSpace = true;
    nIndeks = 0;
    aIndeks = makeArray();
    colType = makeArray();
    lFiltering = false;
    aNaglowek = makeArray();
    aOryginalnaSzerokosc = makeArray();
    aKolumnaSumowana = makeArray();
    aKolumnaSumowanaNazwa = makeArray();
    aKolumnaWyliczeniowa = makeArray();
    oFooterButton = Value();
    isRegistered = false;
    lScanOnEnterOnly = false;
    lLastColumnAdded = false;
    lNotifyEnabled = true;
    // A position given before init is kept; the default of 1 fills in for nil.
    if (nPos.isNil()) nPos = Value(1);

    // Each block selects the work area as WorkSpace names it when the block
    // runs, so a concrete browse may set it after init.
    std::weak_ptr<Object> weak = self();
    // The browse stores these blocks itself, so a strong pointer in them would form a cycle and
    // keep it alive. Once the browse is gone a block answers nil.
    auto block = [weak](auto body) {
        return Value(makeBlock([weak, body](Args& b) -> Value {
            auto me = std::dynamic_pointer_cast<XbpCustomBrowse>(weak.lock());
            if (!me) return {};
            me->selectWorkSpace();
            return body(*me, b);
        }));
    };
    SkipBlock = block([](XbpCustomBrowse& me, Args& b) { return Value(me.skipBlockIt(static_cast<int>(arg(b, 0).toNumber(0)))); });
    GoTopBlock = block([](XbpCustomBrowse&, Args&) {
        inUse().goTop();
        return Value();
    });
    GoBottomBlock = block([](XbpCustomBrowse&, Args&) {
        inUse().goBottom();
        return Value();
    });
    PhyPosBlock = block([](XbpCustomBrowse&, Args&) { return Value(recNo()); });
    PosBlock = block([](XbpCustomBrowse&, Args&) { return Value(SafeOrdKeyNo()); });
    // The grid gives an absolute position and the area moves by steps, so the difference is
    // skipped: from key 10 to position 25 it skips 15. The result is the number of rows really
    // moved, which is less when the table ends sooner.
    GoPosBlock = block([](XbpCustomBrowse&, Args& b) {
        const double by = arg(b, 0).toNumber(0) - SafeOrdKeyNo();
        return Value(static_cast<double>(inUse().skipper(static_cast<long>(by))));
    });
    LastPosBlock = block([](XbpCustomBrowse&, Args&) {
        WorkArea* a = areas::all().selected();
        return Value(static_cast<double>(a ? a->lastRec() : 0));
    });
    // The first position is a constant, so this block needs neither the browse nor its work area.
    FirstPosBlock = Value(makeBlock([](Args&) { return Value(1); }));
    return {};
}

// Moves by n rows and returns the signed number really moved: asked for -10 with four rows above,
// it returns -4. The grid can trust that count because a move that falls short is put back on a
// real row, not left past either end.
int XbpCustomBrowse::skipBlockIt(int n) {
    selectWorkSpace();
    WorkArea& area = inUse();
    const uint32_t before = area.recNo();
    const int moved = static_cast<int>(area.skipper(n));
    const uint32_t after = area.recNo();
    // Stopped short, the area already stands on the first (or last) visible
    // record; moving to it by number gives what GoTop (GoBottom) gives there
    // without reading the table again up to it.
    if (n < 0 && moved > n) {
        // An empty table reports both bof and eof and has no record to go to by number, so it
        // takes the goTop way.
        if (area.bof() && !area.eof()) area.goTo(area.recNo());
        else area.goTop();
    }
    if (n > 0 && moved < n) {
        if (!area.eof()) area.goTo(area.recNo());
        else area.goBottom();
    }
    // Nothing was counted as moved, yet the record changed. A caller told 0 must find the record
    // it started from, so the pointer goes back there.
    if (moved == 0 && after != before) {
        area.goTo(before);
        area.skip(0);
        // Kept as the browse always did: nothing handles this event.
        PostAppEvent(kRestabilise, Value(), Value(), Value(self()), true);
    }
    return moved;
}

// Rows -------------------------------------------------------------------------

Value XbpCustomBrowse::stripes() {
    // The block is built on first use and kept, so later reads of ColorBlock do not make a new one
    // for each row drawn.
    if (stripes_.isBlock()) return stripes_;
    std::weak_ptr<Object> weak = self();
    return stripes_ = Value(makeBlock([weak](Args&) -> Value {
        auto me = std::dynamic_pointer_cast<XbpCustomBrowse>(weak.lock());
        if (!me) return {};
        // The stripe follows the record's place in the current order, not the screen row, so a
        // record keeps its colour while the list scrolls. Position 3 gives background 0 and
        // position 4 gives kStripe. Without a work area nPos stands in for the key number.
        const double pos = me->HasWorkSpace ? SafeOrdKeyNo() : me->nPos.toNumber(1);
        const bool odd = static_cast<long long>(pos) % 2 != 0;
        return colourPair(Value(), Value(odd ? 0.0 : kStripe));
    }));
}

Value XbpCustomBrowse::colorBlock() { return bColorBlock.isBlock() ? bColorBlock : stripes(); }

void XbpCustomBrowse::setColorBlock(const Value& block) {
    // Anything but a block is ignored, so assigning nil does not bring the stripes back once a
    // block was set.
    if (block.isBlock()) bColorBlock = block;
}

Value XbpCustomBrowse::DrawRow(int nRow, bool lRedraw) {
    const Value me(self());
    // Colours are chosen in three layers, the later one winning: the row's pair from the browse's
    // block, the column's own block, then the pair for bad characters. UseColors switches off the
    // first layer alone; a column's own block still runs.
    Value rowColours;
    if (UseColors) {
        // Asked by name, so a derived class can answer with its own block. It is evaluated once
        // per row and its result is shared by the columns that have none.
        const Value block = send(me, "ColorBlock");
        if (block.isBlock()) rowColours = Eval(block, Value(), me, Value(nRow));
    }
    const bool testCharacters = HasWorkSpace && option("wyszukujNieprawidloweZnaki");
    // As the call by name runs it: the class's entry lock, its rights and its
    // frame. Taken once for a run of program columns drawn one after another,
    // and left before anything else runs (a colour block, a function, a send),
    // so that all of it runs as it would between two sends.
    const ClassInfo& cls = XbpCustomColumn::staticClass();
    std::optional<EntryScope> entry;
    std::optional<FrameGuard> frame;
    // The frame is dropped before the entry, the reverse of how they are taken. Calling this when
    // neither is held does nothing, so each step below may call it without checking.
    const auto leave = [&] {
        frame.reset();
        entry.reset();
    };
    for (const Value& col : aColumns->items()) {
        // A program column is drawn directly; a column of a class built on it
        // may answer ColorBlock or DrawRow its own way, so it is asked by name.
        XbpCustomColumn* plain = nullptr;
        if (col.isObject()) {
            // The view the call by name starts from: its self is the column's class's own.
            const SelfView v = col.asObject()->kadView();
            // The class must match exactly. A column of a derived class fails this test, stays
            // null here and is drawn through send, so its overrides are honoured.
            if (v.cls == &cls && v.self) plain = static_cast<XbpCustomColumn*>(v.self);
        }
        if (!plain) leave();
        // byName is declared outside the conditional because own may refer to it, and must stay
        // valid until this turn of the loop ends.
        Value byName;
        const Value& own = plain ? plain->ColorBlock : (byName = get(col, "ColorBlock"));
        const Value* colours = &rowColours;
        Value given;
        if (own.isBlock()) {
            leave();
            const Value block = own;  // the block may replace the column's own while it runs
            given = Eval(block, Value(), me, Value(nRow));
            colours = &given;
        }
        if (testCharacters) {
            leave();
            // The test runs again for each column, after its own block, and replaces whatever pair
            // was chosen so far. An answer that is not a logical value counts as true and leaves
            // the colours alone.
            if (!callFunction("IsUtfFriendly").toLogical(true)) {
                given = colourPair(Value(), kBadCharacters);
                colours = &given;
            }
        }
        if (plain) {
            // A previous program column may have left the entry and frame in place, and then they
            // are reused. They are taken again after any leave(), with the entry first.
            if (!entry) {
                entry.emplace(cls);
                frame.emplace(&cls, cls.name(), "DrawRow");
            }
            plain->DrawRow(nRow, lRedraw, *colours);
        } else
            send(col, "DrawRow", Value(nRow), Value(lRedraw), *colours);
    }
    return me;
}

Value XbpCustomBrowse::GetData() {
    // The optional keeps the area guard alive until the base call has returned. A browse without a
    // work area selects nothing, as its WorkSpace may hold no usable number.
    std::optional<InArea> in;
    if (HasWorkSpace) in.emplace(WorkSpace);
    return XbpBrowse::GetData();
}

Value XbpCustomBrowse::indeks() const {
    // Places count from 1, and the 0 set by init means no index is chosen. That and a number past
    // the end of aIndeks both give nil instead of reading outside the array.
    if (nIndeks < 1 || nIndeks > static_cast<int>(aIndeks->size())) return {};
    return aIndeks->get(static_cast<std::size_t>(nIndeks));
}

// Columns ----------------------------------------------------------------------

Value XbpCustomBrowse::addColumn(Args& a) {
    const Value col = XbpBrowse::AddColumn(a);
    // This has to follow the base call, because the handler is set on the heading of the column
    // that call returns.
    attachDrag(col);
    return col;
}

Value XbpCustomBrowse::insColumn(Args& a) {
    const Value col = XbpBrowse::InsColumn(a);
    attachDrag(col);
    return col;
}

// Notifications ------------------------------------------------------------------

void XbpCustomBrowse::registerWorkArea(int area) {
    // One registration per area is enough; a second request for the same area returns here, so
    // registeredAreas_ holds no duplicates.
    if (std::find(registeredAreas_.begin(), registeredAreas_.end(), area) != registeredAreas_.end()) return;
    {
        // registerClient acts on the selected area, so the wanted one is selected for this block
        // and the caller's selection comes back at its end.
        const WorkAreaSet::Selection in(area);
        inUse().registerClient(self());
    }
    // Noted after the registration succeeded: if that throws, the area is not listed and a later
    // call tries again.
    registeredAreas_.push_back(area);
}

Value XbpCustomBrowse::notify(const Value& nEvent, const Value& nMessage) {
    // Only the change event is handled. Within it, messages 5, 6 and 7 renew visible footers, and
    // kClosed ends the registration whether or not notifications are enabled.
    if (!(nEvent == Value(static_cast<double>(kChangeEvent)))) return {};
    const int msg = static_cast<int>(nMessage.toNumber(0));
    const Value me(self());
    const bool changed = msg == 5 || msg == 6 || msg == 7;
    // Summing walks the whole table, so it is done only while footers are shown. The first column
    // speaks for all, since toggleFooter shows and hides them together.
    if (lNotifyEnabled && changed && oFooterButton.isObject() && ColCount > 0 &&
        send(send(me, "getColumn", Value(1)), "hasFooting").toLogical(false)) {
        // The engine calls in the thread that made the change, inside its write:
        // a failing data link is reported here and never reaches that caller.
        reportingErrors([&] {
            send(me, "sumToFooter");
            // sumToFooter has only filled the layouts; the texts on screen change here. Columns
            // neither summed nor computed have no footer value to renew and are passed over.
            for (int i = 1; i <= ColCount; ++i) {
                const auto n = static_cast<std::size_t>(i);
                if (!aKolumnaSumowana->get(n).toLogical(false) && aKolumnaWyliczeniowa->get(n).isEmpty()) continue;
                const Value col = send(me, "getColumn", Value(i));
                const Value footing = get(col, "Footing");
                send(footing, "SetCell", Value(1), get(col, "FooterLayout").asArray()->get(7));
                send(footing, "invalidateRect");
            }
        });
    }
    if (msg == kClosed) {
        // Kept as the browse always did: isRegistered stays true.
        inUse().deregisterClient(self());
        std::erase(registeredAreas_, areas::all().selectedNumber());
    }
    return {};
}

Value XbpCustomBrowse::notifyEnabled(const Value& lEnabled) {
    // A value that is not logical, or equals the present state, changes nothing, so a call without
    // one simply reads the flag.
    if (lEnabled.isLogical() && lEnabled.asLogical() != lNotifyEnabled) {
        lNotifyEnabled = lEnabled.asLogical();
        // Changes that came while the flag was off were not summed, so one change is played
        // through notify to catch up. The flag has to be set before this, because notify tests it.
        if (lNotifyEnabled) notify(Value(static_cast<double>(kChangeEvent)), Value(5));
    }
    return Value(lNotifyEnabled);
}

Value XbpCustomBrowse::footerChanged() {
    // Goes the same way as a change from the table, so it does nothing while notifications are off
    // or the footers are hidden.
    notify(Value(static_cast<double>(kChangeEvent)), Value(5));
    return {};
}

// A destroyed browse hears nothing more: every registration it made ends here.
void XbpCustomBrowse::onDestroy() {
    send(Value(self()), "zniszczOknoWyszukiwania", Value(false));
    // A countdown without a window (a browse not sorted by a text column) has
    // nothing left to close either.
    if (auto t = countdown(); t && t->active()) t->terminate();
    // An area may have been closed before the browse, so each number is looked up again and
    // skipped if no area answers to it.
    for (int area : registeredAreas_)
        if (WorkArea* a = areas::all().area(area)) a->deregisterClient(self());
    registeredAreas_.clear();
    XbpBrowseScalable::onDestroy();
}

// Summed and computed footers ------------------------------------------------------

double XbpCustomBrowse::footerColour() { return static_cast<double>(GraMakeRGBColor(91, 192, 222)); }

Value XbpCustomBrowse::kolumnaSumowana(Args& a) {
    const Value me(self());
    const auto n = static_cast<std::size_t>(ColCount);
    // The call marks the column added last, so it belongs right after addColumn. If no column was
    // added, or the arrays have no place for it yet, it returns without marking anything.
    if (!lLastColumnAdded || n == 0 || aKolumnaSumowana->size() < n || aKolumnaSumowanaNazwa->size() < n) return me;
    aKolumnaSumowana->at(n) = Value(true);
    // This name is what footer expressions of computed columns use to refer to the column's total.
    aKolumnaSumowanaNazwa->at(n) = arg(a, 0);
    // One button serves the whole browse: the first summed column creates it and later ones find
    // it here.
    if (oFooterButton.isEmpty()) {
        oFooterButton = send(ClassObject("PrzyciskGraficzny"), "new", Value(oBR_BG), pointValue({0, 0}), Value(),
                             Value(kFooterPicture));
        set(oFooterButton, "helpLink",
            Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(Value(footerHelp())))));
        set(oFooterButton, "tabStop", Value(false));
        // The button lives in the browse's corner: it must not keep the browse alive.
        std::weak_ptr<Object> weak = self();
        set(oFooterButton, "activate", Value(makeBlock([weak](Args&) -> Value {
                auto browse = weak.lock();
                return browse ? send(Value(browse), "toggleFooter") : Value();
            })));
    }
    return me;
}

Value XbpCustomBrowse::kolumnaWyliczeniowa(const Value& cExpression) {
    const auto n = static_cast<std::size_t>(ColCount);
    // The expression is only stored, for the column added last. sumToFooter evaluates it once the
    // totals are known, so it may name columns that are added later.
    if (lLastColumnAdded && n > 0 && aKolumnaWyliczeniowa->size() >= n) aKolumnaWyliczeniowa->at(n) = cExpression;
    return Value(self());
}

Value XbpCustomBrowse::toggleFooter() {
    const Value me(self());
    if (ColCount == 0) return me;
    const bool shown = send(GetColumn(1), "hasFooting").toLogical(false);
    // The sums go first, because they fill the caption in place 7 of each layout that the loop
    // below has the columns lay out.
    if (!shown) send(me, "sumToFooter");
    for (int i = 1; i <= ColCount; ++i) {
        const Value col = GetColumn(i);
        const ArrayRef layout = get(col, "FooterLayout").asArray();
        // Hiding clears the caption in place 7. Showing leaves the caption just computed and sets
        // the height in place 6; RearrangeFooting then makes the column follow its layout.
        if (shown) layout->at(7) = Value();
        else layout->at(6) = Value(kFooterHeight);
        send(col, "RearrangeFooting");
    }
    invalidateRect();
    send(me, "refreshAll");
    return me;
}

namespace {

// A text counts as the number it shows: "1 234,50" is 1234.5.
double addend(const Value& v) {
    // Numbers pass unchanged. A value that is neither a number nor text, nil included, adds 0.
    if (v.isNumber()) return v.asNumber();
    if (!v.isText()) return 0;
    std::string digits;
    for (char c : v.asText()) {
        if (c == ' ') continue;
        digits.push_back(c == ',' ? '.' : c);
    }
    return Val(digits);
}

}  // namespace

// The colour block that decides whether a row is a summary row (the first
// column's, else the browse's) and the data links of the summed number columns.
XbpCustomBrowse::RowSum XbpCustomBrowse::rowSumOf(XbpCustomBrowse& b) {
    RowSum r;
    if (b.ColCount == 0) return r;
    // Both the colour block and the data links are looked up here, once, so that addRow has
    // nothing left to find for each record.
    r.colours = get(b.GetColumn(1), "ColorBlock");
    if (r.colours.isNil()) r.colours = send(Value(b.self()), "ColorBlock");
    // A column marked as summed whose colType is not "N" gets no link, so its total stays nil and
    // its footer empty.
    for (std::size_t i = 1; i <= static_cast<std::size_t>(b.ColCount); ++i)
        if (b.aKolumnaSumowana->get(i).toLogical(false) && b.colType->get(i) == Value("N"))
            r.links.emplace_back(i, get(b.GetColumn(static_cast<int>(i)), "DataLink"));
    return r;
}

void XbpCustomBrowse::addRow(const RowSum& r, Array& totals) {
    // A row whose background is footerColour is itself a summary. Adding it would count the rows
    // it sums up twice. The block is evaluated without a row number, so it has to judge by the
    // current record.
    if (!r.colours.isEmpty()) {
        const Value colours = Eval(r.colours);
        if (colours.isArray() && colours.asArray()->size() >= 2 && colours.asArray()->get(2) == Value(footerColour()))
            return;
    }
    for (const auto& [i, link] : r.links) {
        // sumRowToFooter passes in an array of the caller's, which may be shorter than the column
        // list; columns without a place in it are left out.
        if (i > totals.size()) continue;
        const double v = addend(Eval(link));
        // A nil total counts as 0 and becomes a number with the first row added: nil, then 10,
        // then "1 234,50" gives 10 and then 1244.5. A total that no row reached stays nil, which
        // sumToFooter tells apart from a real 0.
        totals.at(i) = Value(totals.get(i).toNumber(0) + v);
    }
}

Value XbpCustomBrowse::sumRowToFooter(const Value& totals) {
    // Adds the current record into the caller's own array. The row questions are looked up anew on
    // each call, unlike in sumToFooter, which prepares them once for its walk.
    if (totals.isArray()) addRow(rowSumOf(*this), *totals.asArray());
    return {};
}

// A total as the shortest text the macro reads back as the same number, "."
// as the decimal sign (two fixed places would change the results); a total no
// row set counts 0. The longest name goes first, so a name
// that holds a shorter one is not broken by the shorter one's replacement.
std::string XbpCustomBrowse::footerOf(const std::string& expression, const ArrayRef& totals) {
    std::vector<std::pair<std::string, Value>> named;
    for (std::size_t j = 1; j <= static_cast<std::size_t>(ColCount); ++j) {
        const Value name = aKolumnaSumowanaNazwa->get(j);
        if (!name.isEmpty()) named.emplace_back(name.toText(), totals->get(j));
    }
    // The sort is stable, so when two columns share a name the one further left comes first and
    // its total replaces every occurrence.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    std::string text = expression;
    for (const auto& [name, total] : named) {
        const std::string number = numberText(total.isNumber() ? total.asNumber() : 0);
        // With Net at 12 and Netto at 3, "Netto-Net" becomes "3-12"; replacing Net first would
        // leave "12to-12". The search goes on behind the inserted number, so the digits just
        // written are not searched for the same name.
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + number.size()))
            text.replace(at, name.size(), number);
    }
    return text;
}

Value XbpCustomBrowse::sumToFooter() {
    const Value me(self());
    const ArrayRef totals = makeArrayOfSize(static_cast<std::size_t>(ColCount));
    // What each row is asked is found once for the whole walk.
    auto row = std::make_shared<const RowSum>(rowSumOf(*this));
    // Sent by name because this class's iterateRows walks nothing; a derived browse supplies the
    // walk. Without one all totals stay nil. The block owns the row questions and shares totals
    // with this method.
    send(me, "iterateRows", Value(makeBlock([row, totals](Args&) -> Value {
             addRow(*row, *totals);
             return {};
         })));
    for (std::size_t i = 1; i <= static_cast<std::size_t>(ColCount); ++i) {
        const ArrayRef layout = get(GetColumn(static_cast<int>(i)), "FooterLayout").asArray();
        const Value expression = aKolumnaWyliczeniowa->get(i);
        // An expression wins over a plain sum when a column has both. It is evaluated after the
        // walk, as it may need the totals of any column.
        if (!expression.isEmpty()) {
            const std::string text = footerOf(expression.toText(), totals);
            Value caption;
            try {
                caption = evaluate(text);
            } catch (const Error&) {
                // A failing expression costs only its own column: it shows the placeholder text
                // and the loop goes on.
                caption = Value(kNotAvailable);
            }
            layout->at(7) = caption;
        } else if (aKolumnaSumowana->get(i).toLogical(false) && !totals->get(i).isNil()) {
            layout->at(7) = totals->get(i);
        } else {
            // An empty text, not nil: nil in this place is what toggleFooter uses to hide a
            // footer.
            layout->at(7) = Value("");
        }
    }
    // The browse starts to listen for table changes with its first summing, so one whose footers
    // were never asked for is not called on each write.
    if (HasWorkSpace && !isRegistered) {
        registerWorkArea(static_cast<int>(WorkSpace.toNumber(0)));
        isRegistered = true;
    }
    return Value(true);
}

// Hiding, moving and dragging columns ----------------------------------------------

Value XbpCustomBrowse::attachDrag(const Value& column) {
    const Value me(self());
    const Value heading = column.isObject() ? get(column, "Heading") : Value();
    // A column without a heading object has nothing to press and is left as it is.
    if (!heading.isObject()) return me;
    // The pressed object comes with the press, so a control on the heading
    // that is handed this block counts as the heading it stands on.
    std::weak_ptr<Object> weak = self();
    // The heading holds the block, so it too is referred to weakly; a strong pointer would make it
    // own itself.
    std::weak_ptr<Object> group = heading.asObject();
    set(heading, "lbDown", Value(makeBlock([weak, group](Args& b) -> Value {
            auto browse = weak.lock();
            if (!browse) return {};
            // When the event brings no object, the press is taken to be on the heading itself.
            Value pressed = arg(b, 2);
            if (!pressed.isObject()) pressed = Value(group.lock());
            return send(Value(browse), "headerLbDown", arg(b, 0), pressed);
        })));
    return me;
}

int XbpCustomBrowse::leftFrozenPlace(int n) const {
    for (std::size_t i = 1; i <= LeftFrozen->size(); ++i)
        if (static_cast<int>(LeftFrozen->get(i).toNumber(0)) == n) return static_cast<int>(i);
    return 0;
}

namespace {

int placeIn(const Array& list, int n) {
    for (std::size_t i = 1; i <= list.size(); ++i)
        if (static_cast<int>(list.get(i).toNumber(0)) == n) return static_cast<int>(i);
    return 0;
}

std::shared_ptr<XbpWindow> partWindow(const Value& v) {
    return v.isObject() ? std::dynamic_pointer_cast<XbpWindow>(v.asObject()) : nullptr;
}

}  // namespace

Value XbpCustomBrowse::moveColumn(const Value& nColumn, const Value& nPlaces) {
    const Value me(self());
    const int n = static_cast<int>(nColumn.toNumber(0));
    const int k = static_cast<int>(nPlaces.toNumber(0));
    // Frozen columns keep their place and are not in the scrolling order this method changes.
    if (k == 0 || leftFrozenPlace(n) > 0) return me;
    const int step = k > 0 ? 1 : -1;
    auto& order = Scrollable->items();
    int i = placeIn(*Scrollable, n);
    // The column moves by swapping with one neighbour at a time, so the others keep their order:
    // in 1, 2, 3, 4, moving column 1 by 2 gives 2, 1, 3, 4 and then 2, 3, 1, 4. It stops at either
    // end if asked to go further, and a column not in the list (i is 0) does not move.
    for (int moved = 0; i > 0 && moved < std::abs(k); ++moved) {
        const int next = i + step;
        if (next < 1 || next > static_cast<int>(order.size())) break;
        std::swap(order[static_cast<std::size_t>(i - 1)], order[static_cast<std::size_t>(next - 1)]);
        i = next;
    }
    Rearrange();
    invalidateRect();
    return me;
}

// Returns true when a drag was started. On false, headerLbDown passes the press on as an ordinary
// one, so each refusal here has to return false.
Value XbpCustomBrowse::startDrag(const Value& aPos, const Value& oPressed) {
    if (ColCount <= 1 || !aPos.isArray()) return Value(false);
    // Pixels of the pressed object itself: the position came in its own.
    const auto part = partWindow(oPressed);
    if (!part) return Value(false);
    const double x = aPos.asArray()->get(1).toNumber(0);
    // On a heading 100 pixels wide, presses from 10 to 90 may drag; outside that they are left for
    // sizing.
    if (x < kDragBand || x > part->size().w - kDragBand) return Value(false);
    const Value column = XbpClosest(oPressed, ClassObject("XbpColumn"));
    if (!column.isObject() || leftFrozenPlace(ColNum(column)) > 0) return Value(false);
    send(ClassObject("DragAndDrop"), "start", column, Value(self()));
    return Value(true);
}

Value XbpCustomBrowse::headerLbDown(Args& a) {
    const Value aPos = arg(a, 0);
    const Value pressed = arg(a, 1);
    // The drag gets the first chance. A press that started one ends here and does not also reach
    // the column as a click.
    if (send(Value(self()), "startDrag", aPos, pressed).toLogical(false)) return {};
    const Value column = XbpClosest(pressed, ClassObject("XbpColumn"));
    // The column expects a cell with the press, so the press is passed on only if the pressed
    // object can work one out from the position.
    if (column.isObject() && IsMethod(pressed, "CellFromPos"))
        send(column, "RowLbDown", aPos, Value(makeArray({pressed, send(pressed, "CellFromPos", aPos)})));
    return {};
}

Value XbpCustomBrowse::HFLbDown(const Value& aPos, const Value& aCell) {
    const Value column = aCell.isArray() ? aCell.asArray()->get(1) : Value();
    // The base handler runs afterwards whether or not a drag began, and its result is the one
    // returned.
    send(Value(self()), "headerLbDown", aPos, column);
    return XbpBrowse::HFLbDown(aPos, aCell);
}

Value XbpCustomBrowse::cancelDrag(const Value& oColumn) {
    // The column has to be a child of the browse again before Rearrange places it among the
    // others.
    if (oColumn.isObject()) send(oColumn, "setParent", Value(self()));
    Rearrange();
    invalidateRect();
    return {};
}

Value XbpCustomBrowse::endDrag(const Value& oColumn, const Value& aPos) {
    if (aPos.isEmpty() || !aPos.isArray()) {
        cancelDrag(oColumn);
        return Value(self());
    }
    // The pointer in the coordinates of the scrolling columns, all in screen pixels.
    const double drop = aPos.asArray()->get(1).toNumber(0) - PrawdziwaPozycja(Value(oBG)).x +
                        (oHScroll ? oHScroll->getData() : 0);
    int target = 0;
    double nearest = 10000;
    bool leftOfDrop = false;
    for (int i = 1; i <= ColCount; ++i) {
        const auto col = partWindow(GetColumn(i));
        if (!col) continue;
        // The drop goes to the column whose left edge is nearest. One 10000 pixels or more away
        // does not count, and then target stays 0 and nothing moves.
        const double d = col->pos().x - drop;
        if (std::abs(d) < nearest) {
            target = i;
            nearest = std::abs(d);
            if (d < 0) leftOfDrop = true;
        }
    }
    if (target > 0) {
        const int dragged = ColNum(oColumn);
        const int from = placeIn(*Scrollable, dragged);
        int to = placeIn(*Scrollable, target);
        // A place of 0 means the column is not in the scrolling order. Dropping on a frozen column
        // therefore leaves the order as it was.
        if (from > 0 && to > 0) {
            if (to > from && leftOfDrop) --to;
            // moveColumn is registered as protected, so the call names this class as its sender.
            // It takes a signed number of places, not a target, hence the difference.
            sendFrom(XbpCustomBrowse::staticClass(), Value(self()), "moveColumn", Value(dragged), Value(to - from));
        }
    }
    Rearrange();
    invalidateRect();
    return {};
}

// The column a number, a column object or a heading text names, with its number (0: none).
std::pair<Value, int> XbpCustomBrowse::columnNamed(const Value& column) {
    // Both parts of the result agree: an object comes with a number from 1 to ColCount, and nil
    // with 0. Callers may index the column arrays once they have seen an object.
    if (column.isEmpty()) return {Value(), 0};
    if (column.isNumber()) {
        const int n = static_cast<int>(column.asNumber());
        if (n < 1 || n > ColCount) return {Value(), 0};
        return {GetColumn(n), n};
    }
    if (column.isObject()) {
        // A column that ColNum does not find in this browse counts as none.
        const int n = ColNum(column);
        return {n > 0 ? column : Value(), n};
    }
    if (column.isText()) {
        // Headings must match exactly, and of two equal ones the first is taken.
        for (std::size_t i = 1; i <= aNaglowek->size() && i <= static_cast<std::size_t>(ColCount); ++i)
            if (aNaglowek->get(i).isText() && aNaglowek->get(i).asText() == column.asText())
                return {GetColumn(static_cast<int>(i)), static_cast<int>(i)};
    }
    return {Value(), 0};
}

namespace {

Value sizeOfPart(const Value& part) {
    const Value s = send(part, "currentSize");
    // A part that reports no size counts as 0 wide, which ukryjKolumne reads as already hidden.
    return s.isArray() ? s : Value(makeArray({Value(0), Value(0)}));
}

}  // namespace

Value XbpCustomBrowse::ukryjKolumne(const Value& column, const Value& lHide) {
    const Value me(self());
    const Value col = columnNamed(column).first;
    if (!col.isObject()) return me;
    const ArrayRef size = sizeOfPart(col).asArray();
    // A width of 0 marks a hidden column, so hiding it again changes nothing.
    if (size->get(1).toNumber(0) == 0) return me;
    send(col, "SetSize", Value(makeArray({Value(0), size->get(2)})), Value(false));
    // The column is hidden as well unless false is passed; with false it stays shown at width 0.
    if (lHide.toLogical(true)) send(col, "hide");
    // The size does not change; sending it again has the browse lay itself out around the new
    // column width.
    send(me, "setSize", send(me, "currentSize"));
    return me;
}

Value XbpCustomBrowse::PrzywrocKolumne(const Value& column) {
    const Value me(self());
    const auto [col, n] = columnNamed(column);
    if (!col.isObject()) return me;
    // Reading by n is in order here because an object from columnNamed comes with a number of at
    // least 1.
    const Value original = aOryginalnaSzerokosc->get(static_cast<std::size_t>(n));
    const ArrayRef size = sizeOfPart(col).asArray();
    // Without a recorded width there is nothing to go back to, and a column already that wide
    // needs no new layout.
    if (!original.isNumber() || size->get(1) == original) return me;
    send(col, "SetSize", Value(makeArray({original, size->get(2)})), Value(false));
    send(col, "show");
    send(me, "setSize", send(me, "currentSize"));
    return me;
}

Value XbpCustomBrowse::hideLastColumn() {
    // Passing false makes the column 0 wide without sending it hide. PrzywrocKolumne can still
    // bring it back from its recorded width.
    if (lLastColumnAdded) ukryjKolumne(Value(ColCount), Value(false));
    return Value(self());
}

// Hooks --------------------------------------------------------------------------

Value XbpCustomBrowse::iterateRows(const Value&) { return {}; }
Value XbpCustomBrowse::scan() { return {}; }
Value XbpCustomBrowse::IsPaging() { return Value(false); }

KAD_REGISTER(XbpCustomBrowse, "XbpCustomBrowse") {
    using B = XbpCustomBrowse;
    // This table is what send, get and set find by name, so a method that others call that way has
    // to be listed here as well as declared. "szukaj" and "oknoWyszukiwania" each name both a
    // member and a method.
    c.parents<XbpBrowseScalable>()
        .member("oFooterButton", &B::oFooterButton, Vis::Hidden)
        .member("lNotifyEnabled", &B::lNotifyEnabled, Vis::Hidden)
        .member("bColorBlock", &B::bColorBlock)
        .member("isRegistered", &B::isRegistered)
        .member("lLastColumnAdded", &B::lLastColumnAdded, Vis::Protected)
        .member("aPoczatkowaKolejnosc", &B::aPoczatkowaKolejnosc)
        .member("aOryginalnaSzerokosc", &B::aOryginalnaSzerokosc)
        .member("aNaglowek", &B::aNaglowek, Vis::ReadOnly)
        .member("aKolumnaSumowana", &B::aKolumnaSumowana)
        .member("aKolumnaSumowanaNazwa", &B::aKolumnaSumowanaNazwa)
        .member("aKolumnaWyliczeniowa", &B::aKolumnaWyliczeniowa)
        .member("UseColors", &B::UseColors)
        .member("HasWorkSpace", &B::HasWorkSpace)
        .member("nPos", &B::nPos)
        .member("WorkSpace", &B::WorkSpace)
        .member("nIndeks", &B::nIndeks)
        .member("aIndeks", &B::aIndeks)
        .member("colType", &B::colType)
        .member("oknoWyszukiwania", &B::oknoWyszukiwaniaValue, Vis::Protected)
        .member("szukaj", &B::szukajValue, Vis::Protected)
        .member("cScan", &B::cScan)
        .member("lScanOnEnterOnly", &B::lScanOnEnterOnly)
        .member("lFiltering", &B::lFiltering)
        .member("oThread", &B::oThread, Vis::Hidden)
        .method("attachDrag", &B::attachDrag, Vis::Hidden)
        // A read gives the assigned block or the stripes; an assignment keeps only a block.
        .access("ColorBlock", [](B& b, Args&) { return b.colorBlock(); })
        .assign("ColorBlock", [](B& b, Args& a) { b.setColorBlock(arg(a, 0)); })
        .method("init", &B::init)
        .method("addColumn", &B::addColumn)
        .method("insColumn", &B::insColumn)
        .method("drawRow", &B::DrawRow, defaults(true))
        .method("toggleFooter", &B::toggleFooter)
        .method("GetData", &B::GetData)
        .method("skipBlockIt", &B::skipBlockIt)
        .method("headerLbDown", &B::headerLbDown)
        .method("iterateRows", &B::iterateRows)
        .access("indeks", [](B& b, Args&) { return b.indeks(); })
        .method("zniszczOknoWyszukiwania", &B::zniszczOknoWyszukiwania)
        .access("WTrakcieWyszukiwania", [](B& b, Args&) { return Value(b.oknoWyszukiwaniaValue.isObject()); })
        .method("scan", &B::scan)
        .method("sumToFooter", &B::sumToFooter)
        .method("szukaj", &B::szukaj)
        .method("IsPaging", &B::IsPaging)
        .method("kolumnaSumowana", &B::kolumnaSumowana)
        .method("notify", &B::notify)
        .method("notifyEnabled", &B::notifyEnabled)
        .method("footerChanged", &B::footerChanged)
        // Summed and computed footers; hiding, moving and dragging columns.
        .method("moveColumn", &B::moveColumn, Vis::Protected)
        .method("startDrag", &B::startDrag)
        .method("cancelDrag", &B::cancelDrag)
        .method("endDrag", &B::endDrag)
        .method("HFLbDown", &B::HFLbDown)
        .method("sumRowToFooter", &B::sumRowToFooter)
        .method("ukryjKolumne", &B::ukryjKolumne)
        .method("PrzywrocKolumne", &B::PrzywrocKolumne)
        .method("hideLastColumn", &B::hideLastColumn)
        .method("kolumnaWyliczeniowa", &B::kolumnaWyliczeniowa)
        // Type-to-search.
        .method("przedluzOknoWyszukiwania", &B::przedluzOknoWyszukiwania, Vis::Protected)
        .method("handleSzukaj", &B::handleSzukaj, Vis::Protected)
        .method("oknoWyszukiwania", &B::oknoWyszukiwania);
}

}  // namespace kad
