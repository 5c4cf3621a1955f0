// ProstaPrzegladarka: paging (the page strip's re-queries and the place of a
// record in the whole query), the key table, the row walkers and the stored
// positions that record list windows go back to.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "platform/table/SelectedArea.h"
#include "browse/ProstaPrzegladarka.h"
#include "browse/ProstaPrzegladarkaHelpers.h"
#include "outside/sibling/EventLoop.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

using tablebrowse::classIfAny;
using areas::fieldValue;
using areas::hasField;
using tablebrowse::kActivate;
using tablebrowse::manager;
using areas::eof;
using areas::goTo;
using areas::InArea;
using areas::inUse;
using areas::recNo;
using tablebrowse::trimmed;

constexpr int64_t kKeyboardEvent = 1048580;
constexpr double kFullListing = 100000;
constexpr int kFrameNormal = 3;
constexpr int kPageBack = 3;  // the vertical scroll bar's one-page-up command

// Sets a flag back on every way out, so an error half-way never leaves it set.
class Restore {
public:
    explicit Restore(std::function<void()> undo) : undo_(std::move(undo)) {}
    ~Restore() { undo_(); }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    std::function<void()> undo_;
};

bool isSearchKey(int64_t code) {
    const bool character = code >= 0 && code < 255 && XbpCustomBrowse::inSearchSet(static_cast<char>(code));
    return character || code == key::Backspace || code == key::Esc || code == key::ctrl('V') ||
           code == key::ShiftIns;
}

Value fieldNamed(const char* name) { return hasField(name) ? fieldValue(name) : Value(); }

bool ctrlDown() { return AppKeyState(key::CtrlKey) == 1; }

}  // namespace

// A paged browse reads the record's place in the whole query, then the page
// that holds it, and puts the cursor on it.
Value ProstaPrzegladarka::MaintainPosition(const Value& id) {
    if (!lPaging) return {};
    // Both re-queries run on the browse's own statement.
    areas::select(WorkSpace);
    const Value wanted = id.isNil() ? send(manager(), "getCurrentID") : id;
    const double size = PageSize().toNumber(0);
    if (size == 0) return {};
    Args listing{cWhere, cOrderBy, Value(false), Value(1), Value(kFullListing), Value(-1)};
    setWorkspace(send(manager(), "Requery", listing));
    send(manager(), "goToID", wanted);
    // An empty listing gives row 0; page 0 would ask for a negative offset.
    const double page = std::max(1.0, std::ceil(fieldNamed("NUMBER").toNumber(0) / size));
    Args onPage{cWhere, cOrderBy, Value(true), Value(page), Value(size), Value(0)};
    setWorkspace(send(manager(), "Requery", onPage));
    showRowOfPage();
    send(oPager, "UstawStrone", Value(page));
    return {};
}

// The rows above the current one in the page: back by a page and forward again.
void ProstaPrzegladarka::showRowOfPage() {
    areas::select(WorkSpace);
    const double size = PageSize().toNumber(0);
    const int above = static_cast<int>(-inUse().skipper(static_cast<long>(-size)));
    inUse().skipper(above);
    if (above != 0) sendFrom(ProstaPrzegladarka::staticClass(), Value(self()), "goToRowPos", Value(above));
}

Value ProstaPrzegladarka::goToRowPos(int n) {
    VScroll(Value(makeArray({Value(0), Value(kPageBack)})));
    StableEvents();
    nNewRowPos = n + 1;
    RowPos = 1;
    nCurrentRow = 1;
    lRedrawInvisible = true;
    RefreshRows(1, RowCount, true);
    invalidateRect();
    StableEvents();
    return Value(self());
}

Value ProstaPrzegladarka::wlaczPaging() {
    lPaging = true;
    return {};
}

Value ProstaPrzegladarka::wylaczPaging() {
    lPaging = false;
    send(Value(self()), "RefreshAll");
    return {};
}

Value ProstaPrzegladarka::page() const { return oPager.isObject() ? get(oPager, "nStrona") : Value(); }

Value ProstaPrzegladarka::setPage(const Value& n) {
    if (!n.isEmpty() && oPager.isObject()) set(oPager, "nStrona", n);
    return page();
}

// The window whose drawing area holds the browse: the parent of its parent.
Value ProstaPrzegladarka::holdingWindow() const {
    const auto parent = parentPart();
    const auto holder = parent ? parent->parentPart() : nullptr;
    return holder ? Value(std::static_pointer_cast<Object>(holder)) : Value();
}

// The key table, first match ends the key; the rest goes to the grid.
Value ProstaPrzegladarka::keyboardKey(const Value& keyValue, const Value& mp2) {
    if (status() != 1) return {};
    const Value me(self());
    sendFrom(ProstaPrzegladarka::staticClass(), me, "przedluzOknoWyszukiwania");
    const auto code = static_cast<int64_t>(keyValue.toNumber(0));
    const bool textSorted = nIndeks >= 1 && colType->get(static_cast<std::size_t>(nIndeks)) == Value("C");
    if (isSearchKey(code)) {
        if (code == key::Space && cScan.isEmpty()) {
            const Value plan = classIfAny("Plan"), marking = classIfAny("PlanZaznaczanie");
            const Value window = holdingWindow();
            if (window.isObject() && plan.isObject() && marking.isObject() && isDerivedFrom(window, plan) &&
                isDerivedFrom(window, marking)) {
                send(window, "Zaznacz");
                return me;
            }
            return gridKeyboard(keyValue, mp2);
        }
        if (textSorted) send(me, "szukaj", keyValue);
    }
    if (code == key::Enter && lScanOnEnterOnly && textSorted) {
        send(me, "szukaj", Value(13));
        return me;
    }
    if (lPaging && oPager.isObject()) {
        const char* turn = code == key::PgUp ? "PoprzedniaStrona"
                           : code == key::PgDn ? "NastepnaStrona"
                           : code == key::Home ? "PierwszaStrona"
                           : code == key::End  ? "OstatniaStrona"
                                              : nullptr;
        if (turn) {
            send(oPager, turn);
            return me;
        }
    }
    if (code == key::ctrl('A') && ctrlDown() && pressButton(code)) return me;
    if (code == key::Ins || code == key::CtrlIns || code == key::Del) {
        pressButton(code);
        return me;
    }
    if (code == key::Enter &&
        send(ClassObject("SkrotyKlawiszowe"), "obsluz", Value(13), Value(), me).toLogical(false))
        return me;
    return gridKeyboard(keyValue, mp2);
}

void ProstaPrzegladarka::keyboard(const Value& key, const Value& mp2) { keyboardKey(key, mp2); }

// The grid's own key handling, with the grid's result.
Value ProstaPrzegladarka::gridKeyboard(const Value& key, const Value& mp2) {
    if (takeKey(static_cast<int64_t>(key.toNumber(0)))) return Value(self());
    XbpStatic::keyboard(key, mp2);
    return {};
}

// The first push button under the browse's parent whose trimmed caption the
// key asks for gets the activation event, as a click would post it; the GUI
// layer drops it for a button that is disabled or hidden.
bool ProstaPrzegladarka::pressButton(int64_t code) {
    const auto parent = parentPart();
    const Value buttonClass = classIfAny("ProstyPrzycisk");
    if (!parent || !buttonClass.isObject()) return false;
    const auto wanted = [code](const std::string& caption) {
        switch (code) {
            case key::ctrl('A'): return caption == "Z/O zmień"_cp;
            case key::Ins: return !ctrlDown() && (caption == "Nowy" || caption == "Dodaj");
            case key::CtrlIns: return ctrlDown() && caption == "Klonuj";
            case key::Del: return caption == "Usuń"_cp;
            default: return false;
        }
    };
    const ArrayRef buttons = XbpFind(Value(std::static_pointer_cast<Object>(parent)), buttonClass);
    for (const Value& button : buttons->items()) {
        const Value caption = get(button, "caption");
        if (!caption.isText() || !wanted(trimmed(caption.asText()))) continue;
        PostAppEvent(kActivate, Value(), Value(), button);
        return true;
    }
    return false;
}

// Row walkers: each leaves the browse's work area selected and redraws nothing.
Value ProstaPrzegladarka::iterateRows(const Value& block) {
    const InArea in(WorkSpace);
    const uint32_t record = inUse().recNo();
    for (inUse().goTop(); !eof(); inUse().skip(1)) Eval(block);
    inUse().goTo(record);
    return {};
}

Value ProstaPrzegladarka::przeliczIloscPozycji() {
    const Value wait = send(ClassObject("OknoOczekiwania"), "new", Value("Trwa przeliczanie ilości pozycji w tabeli"_cp));
    long count = 0;
    {
        const InArea in(WorkSpace);
        const uint32_t record = inUse().recNo();
        inUse().evalAll(Value(makeBlock([&count](Args&) {
                            ++count;
                            return Value();
                        })),
                        Value(), Value());
        inUse().goTo(record);
    }
    Powiadomienie("W tabeli znajduje się "_cp + std::to_string(count) + " pozycji.");
    send(wait, "destroy");
    return {};
}

Value ProstaPrzegladarka::skoczNaPoczatek() {
    areas::select(WorkSpace);
    inUse().goTop();
    return {};
}

Value ProstaPrzegladarka::koniec() {
    areas::select(WorkSpace);
    return Value(eof());
}

Value ProstaPrzegladarka::nastepnyWiersz() {
    areas::select(WorkSpace);
    inUse().skip(1);
    return {};
}

Value ProstaPrzegladarka::iloscWierszy() {
    areas::select(WorkSpace);
    WorkArea* a = areas::all().selected();
    return Value(static_cast<double>(a ? a->lastRec() : 0));
}

Value ProstaPrzegladarka::numerWiersza() {
    areas::select(WorkSpace);
    return recNo();
}

Value ProstaPrzegladarka::idzDo(const Value& n) {
    areas::select(WorkSpace);
    goTo(n);
    return {};
}

// The browse still shows the one-row placeholder it opened with: its
// statement holds the tagged TOP part, as a real "SELECT TOP 100" does not.
bool ProstaPrzegladarka::holdsPlaceholder() {
    std::string statement;
    {
        const InArea in(WorkSpace);
        statement = inUse().info(1).toText();
    }
    if (statement.empty()) return false;
    const Value oem(ConvToOemCP(statement));
    return !(tag("removeTag", oem, "TOP") == oem);
}

Value ProstaPrzegladarka::skoczNaKoniec() {
    const Value me(self());
    if (!lPaging) {
        if (lIsSQLTable && holdsPlaceholder()) {
            lSkoczNaKoniec = true;
            return {};
        }
        PostAppEvent(kKeyboardEvent, Value(static_cast<double>(key::ctrl(key::PgDn))), Value(), me);
        return {};
    }
    const Value plan = classIfAny("Plan");
    const Value window = holdingWindow();
    if (window.isObject() && plan.isObject() && isDerivedFrom(window, plan) &&
        send(window, "getFrameState").toNumber(0) == kFrameNormal) {
        set(window, "ignoreRefresh", Value(true));
        StableEvents();
        set(window, "ignoreRefresh", Value(false));
    }
    {
        const Value m = manager();
        set(m, "onlyGetCountOnRequery", Value(true));
        const Restore countOnlyOnce([m] { set(m, "onlyGetCountOnRequery", Value(false)); });
        send(me, "RefreshAll");
    }
    send(oPager, "OstatniaStrona");
    return {};
}

Value ProstaPrzegladarka::pozycja() {
    const InArea in(WorkSpace);
    if (lIsSQLTable && lPaging) return Value(makeArray({cScan, page(), fieldNamed("ID")}));
    if (lIsSQLTable) return fieldNamed("ID");
    return recNo();
}

// The first record of that ID from the top, or the top; in a paged browse the
// cursor then goes to its row of the page.
void ProstaPrzegladarka::locateId(const Value& id) {
    const Value found = Value(makeBlock([id](Args&) { return Value(fieldNamed("ID") == id); }));
    if (!inUse().locate(found)) inUse().goTop();
    if (lPaging) showRowOfPage();
}

Value ProstaPrzegladarka::idzDoPozycji(const Value& position) {
    const Value me(self());
    // The caller's area comes back on every way out.
    const WorkAreaSet::Selection keep(areas::all().selectedNumber());
    const bool stored = !position.isEmpty() && lIsSQLTable && lPaging && position.isArray();
    // Refreshes stay off while the page is set, and come back on every way out.
    std::optional<Restore> refreshBack;
    if (stored) {
        lRefresh = false;
        refreshBack.emplace([this] { lRefresh = true; });
        StableEvents();
    }
    areas::select(WorkSpace);
    if (!position.isEmpty()) {
        if (lIsSQLTable) {
            Value id = position;
            if (stored) {
                const ArrayRef p = position.asArray();
                send(me, "szukaj", p->get(1));
                send(oPager, "UstawStrone", p->get(2), Value(true));
                lRefresh = true;
                send(me, "RefreshAll", Value(), Value(), Value(), Value(true));
                id = p->get(3);
            }
            locateId(id);
        } else {
            goTo(position);
        }
    }
    XbpBrowse::RefreshAll();
    if (ItemMarkedSlot.isBlock()) Eval(ItemMarkedSlot);
    return {};
}

// Meant for a browse just made: it works on the selected work area, which is then the browse's own.
Value ProstaPrzegladarka::pozycjaPoczatkowa(const Value& position) {
    if (position.isEmpty()) return {};
    const Value me(self());
    Value kept = position;
    if (lIsSQLTable && !lPaging && holdsPlaceholder()) {
        bDbLocate = Value(makeBlock([position](Args&) { return Value(fieldNamed("ID") == position); }));
        return {};
    }
    if (lIsSQLTable) {
        if (lPaging && position.isArray()) {
            const ArrayRef p = position.asArray();
            send(me, "szukaj", p->get(1));
            send(oPager, "IdzDoStrony", p->get(2), Value(true));
            send(me, "RefreshAll", Value(), Value(), Value(), Value(true));
            kept = p->get(3);
        }
        locateId(kept);
    } else {
        goTo(position);
    }
    nPozycjaPoczatkowa = kept;
    if (isVisible()) XbpBrowse::RefreshAll();
    return {};
}

}  // namespace kad
