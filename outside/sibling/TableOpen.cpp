// Opening tables. By name the dictionary decides the place: the SQL database
// when the manager holds the table (or forceSQL is on), else the year folder
// or "Tabele". DBF orders are the files T1.ntx, T2.ntx, ... (or T.ntx) beside
// the table; a missing order file of a dictionary table is built again.
#include "outside/sibling/TableOpen.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/SqlManager.h"
#include "outside/sibling/SqlSession.h"
#include "outside/sibling/SqlStatement.h"
#include "outside/sibling/SqlWorkArea.h"
#include "outside/sibling/TablePool.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/ThreadState.h"
#include "platform/table/DbfWorkArea.h"
#include "platform/table/ProcessLockRegistry.h"
#include "platform/table/TableFunctions.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/CaseMap.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"

namespace kad {
namespace {

// Both RecLock and ForceRecLock sleep this long between two attempts; only RecLock also limits
// their number.
constexpr auto kLockRetry = std::chrono::milliseconds(100);
constexpr int kRecLockTries = 20;  // 200 hundredths of a second

// One text per thread. OtworzZbior clears it before each open and fills it on failure, so the
// reference that lastOpenFailure hands out shows the latest open, not the one the caller had in
// mind earlier.
thread_local std::string tLastFailure;

WorkArea& inUse() { return WorkAreaSet::current().selectedInUse(); }

// The word must end after its sixth letter: "select * from T" is a statement, while "SELECTED"
// goes on as a table name. Case and surrounding blanks do not matter.
bool startsWithSelect(const std::string& text) {
    const std::string t = Upper852(trimBlanks(text));
    return t.rfind("SELECT", 0) == 0 && (t.size() == 6 || !isAlpha852(static_cast<unsigned char>(t[6])));
}

// The accounting year as bare digits. Str pads a number to four places with blanks on the left,
// which are cut off here; any other value gives its trimmed text, which may be empty, and
// openByName then leaves the year condition out.
std::string yearText() {
    const Value year = Publics::get("RokKsiegowy");
    if (year.isNumber()) return Str(year.asNumber(), 4, 0).substr(Str(year.asNumber(), 4, 0).find_first_not_of(' '));
    return trimBlanks(year.toText());
}

// A path that toOsPath refuses counts as a missing file instead of raising.
bool fileExists(const std::string& path) {
    try {
        return std::filesystem::exists(toOsPath(path));
    } catch (const PathError&) {
        return false;
    }
}

// A dot counts only behind the last slash: "T.dbf" becomes "T", but "dane.old\T" keeps its folder
// name whole and comes back unchanged.
std::string withoutExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
}

// With a dictionary definition at least its orders are attached, and missing files are created
// from their key expressions. Without one (def is null) wanted is 0, so only files that exist are
// attached.
void openOrders(DbfWorkArea& area, const std::string& path, const XdlTableDef* def) {
    const std::string base = withoutExtension(path);
    const std::size_t wanted = def ? def->orders.size() : 0;
    // The unnumbered T.ntx is used only when at most one order is expected and T1.ntx is absent;
    // otherwise the numbered files win.
    if (wanted <= 1 && !fileExists(base + "1.ntx") && fileExists(base + ".ntx")) {
        area.addOrder(base + ".ntx");
        return;
    }
    // The loop has no upper limit, because extra order files beyond the dictionary are attached
    // too. Example with two orders and the files T1 and T3: T1 is added, T2 is created from
    // orders[1], T3 is added, and T4 is neither present nor wanted, so the loop ends.
    for (std::size_t i = 1;; ++i) {
        const std::string file = base + std::to_string(i) + ".ntx";
        if (fileExists(file)) area.addOrder(file);
        else if (i <= wanted) area.createOrder(file, def->orders[i - 1].key);
        else break;
    }
}

// The defaults describe the ordinary open, shared and writable. The letter becomes the last part
// of the pool key, so opens in different modes never match each other.
struct Mode {
    bool shared = true;
    bool readOnly = false;
    char letter = 'S';
};

// Only "E" (exclusive) and "R" (shared, read only) are recognised, in either case. Any other
// value, nil included, falls back to the shared writable mode.
Mode modeOf(const Value& m) {
    const std::string t = Upper852(m.toText());
    if (t == "E") return {false, false, 'E'};
    if (t == "R") return {true, true, 'R'};
    return {};
}

// Nil means the first order. An explicit 0 stays 0, which adds no ORDER BY for an SQL table and
// sets order focus 0 for a DBF.
int focusOf(const Value& order) { return order.isNil() ? 1 : static_cast<int>(order.toNumber(1)); }

// Two opens of one table share a pool key: its OS path, extension included.
std::string poolKey(const std::string& path, char mode) {
    try {
        // Adding the extension and normalising the path make "T", "T.dbf" and ".\T" in one folder
        // give one key.
        return toOsPath(withoutExtension(path) == path ? path + ".dbf" : path).lexically_normal().string() + "|" + mode;
    } catch (const PathError&) {
        return Upper852(path) + "|" + mode;
    }
}

// Answers the number of the opened area, selected and on its first record. It either takes a
// parked area back from the pool or opens a new one and attaches its orders.
int openDbf(const std::string& path, const XdlTableDef* def, int focus, Mode mode) {
    WorkAreaSet& set = WorkAreaSet::current();
    const std::string key = poolKey(path, mode.letter);
    // Only shared writable areas are ever parked by ZamknijZbior, so the pool is not asked for the
    // other modes.
    if (mode.shared && !mode.readOnly) {
        if (const int n = TablePool::current()->reuse(key)) {
            set.select(n);
            WorkArea& area = *set.area(n);
            // A reused area must look like a freshly opened one: no filter, the requested order,
            // the first record. Its order files are still attached, so openOrders is not run
            // again.
            area.clearFilter();
            area.setOrderFocus(focus <= area.orderCount() ? focus : 0);
            area.goTop();
            return n;
        }
    }
    const int n = useTable(true, path, "", mode.shared, mode.readOnly);
    // The pool knows areas by number only. An entry left from an earlier area with this number
    // would otherwise be taken for the new table.
    TablePool::current()->forget(n);
    try {
        auto& area = dynamic_cast<DbfWorkArea&>(*set.area(n));
        openOrders(area, path, def);
        // A focus beyond the attached orders falls back to 0 instead of failing.
        area.setOrderFocus(focus <= area.orderCount() ? focus : 0);
        area.goTop();
    } catch (...) {
        // If the orders cannot be attached, the half-opened area is closed and its now empty
        // number selected before the error goes on to OtworzZbior.
        set.close(n);
        set.select(n);
        throw;
    }
    return n;
}

int openSql(const std::string& statement, const XdlTableDef* def, int focus, Mode mode) {
    auto manager = SqlManager::inPublic();
    if (!manager) raiseError(EG_OPEN, "Brak menedżera bazy SQL (oSqlManager)"_cp, "OtworzZbior");
    // The focus is capped at the number of dictionary orders. A bare statement has no definition
    // and passes 0, since its own text decides the row order.
    return manager->openArea(statement, {}, mode.readOnly, def, def ? std::min<int>(focus, static_cast<int>(def->orders.size())) : 0);
}

// The dictionary is asked first and an unknown name raises, so a mistyped name never reaches the
// disk or the database.
int openByName(const std::string& name, int focus, Mode mode) {
    const XdlTableDef def = xdlTable(name);
    if (def.name.empty()) raiseError(EG_OPEN, "Tabela spoza słownika danych: "_cp + name, "OtworzZbior");
    auto manager = SqlManager::inPublic();
    if (manager && manager->isSqlTable(def.name)) {
        // The statement is built from dictionary names only. For a year-split table, year 2024 and
        // focus 1 it reads SELECT * FROM T WHERE ROK=2024 ORDER BY, followed by the first order's
        // text.
        std::string sql = "SELECT * FROM " + def.name;
        if (def.yearSplit && !yearText().empty()) sql += " WHERE ROK=" + yearText();
        if (focus >= 1 && focus <= static_cast<int>(def.orders.size()))
            sql += " ORDER BY " + def.orders[static_cast<std::size_t>(focus - 1)].orderBy;
        return openSql(sql, &def, focus, mode);
    }
    return openDbf(dictionaryTablePath(def.name), &def, focus, mode);
}

// The lock another area of this program holds on the current row, if any.
bool heldElsewhere(WorkArea& area) {
    // A holder is a thread together with an area number, so a second area of the same thread
    // counts as somebody else.
    const LockHolder me{ThreadID(), area.number()};
    if (auto* dbf = dynamic_cast<DbfWorkArea*>(&area)) {
        for (uint32_t r : {area.recNo(), 0u})
            if (auto h = ProcessLockRegistry::holderOf(dbf->fileId(), r); h && !(*h == me)) return true;
        return false;
    }
    if (auto* sql = dynamic_cast<SqlWorkArea*>(&area)) {
        for (uint32_t r : {area.recNo(), 0u})
            if (auto h = sql->session().holderOf(sql->table(), r); h && !(*h == me)) return true;
    }
    return false;
}

bool holds(WorkArea& area, uint32_t recno) {
    for (uint32_t r : area.lockList())
        if (r == recno) return true;
    return false;
}

}  // namespace

const std::string& lastOpenFailure() { return tLastFailure; }

std::string dictionaryTablePath(const std::string& name) {
    XdlTableDef def = xdlTable(name);
    // A name outside the dictionary does not raise here, unlike in openByName; a path is still
    // formed from its upper-case form.
    if (def.name.empty()) def.name = Upper852(name);
    return xdlTablePath(def, Publics::get("KatalogKorzenia").toText(), yearText());
}

int OtworzZbior(const Value& x, const Value& order, const Value&, const Value& modeValue) {
    WorkAreaSet& set = WorkAreaSet::current();
    // Noted before the open, so that a failure can put the selection back on an empty area.
    const int unused = set.lowestUnused();
    tLastFailure.clear();
    const std::string text = trimBlanks(x.toText());
    const Mode mode = modeOf(modeValue);
    const int focus = focusOf(order);
    std::optional<Error> failure;
    int n = -1;
    failure = guarded([&] {
        if (text.empty()) raiseError(EG_OPEN, "Brak nazwy tabeli"_cp, "OtworzZbior");
        // The statement test has to come before the slash test, because an SQL text may itself
        // contain a slash.
        if (startsWithSelect(text)) n = openSql(text, nullptr, 0, mode);
        else if (text.find_first_of("\\/") != std::string::npos) n = openDbf(text, nullptr, focus, mode);
        else n = openByName(text, focus, mode);
    });
    if (!failure) return n;
    tLastFailure = failure->description;
    // If something occupies the remembered number by now, the lowest unused one at this moment is
    // taken instead.
    set.select(set.area(unused) ? set.lowestUnused() : unused);
    return -1;
}

// Closes the selected area or parks it, and does nothing when no table is open there. With force
// the pool is bypassed.
void ZamknijZbior(bool force) {
    WorkAreaSet& set = WorkAreaSet::current();
    const int n = set.selectedNumber();
    WorkArea* area = set.area(n);
    if (!area) return;
    auto* dbf = dynamic_cast<DbfWorkArea*>(area);
    std::shared_ptr<TablePool> pool = TablePool::current();
    // park stands last because it records the entry at once; it may run only after all other
    // conditions hold. The fixed 'S' is the letter modeOf gives the shared writable mode, so
    // openDbf finds the area again.
    if (!force && dbf && dbf->shared() && !dbf->readOnly() && pool->park(n, poolKey(dbf->path(), 'S'))) {
        // The changes are written before the locks go, so nobody can lock a row whose new content
        // is still pending. An error is held back until the clients are dropped too, and raised
        // then.
        std::optional<Error> failure = guarded([&] {
            dbf->commit();
            dbf->unlockAll();
            dbf->clearFilter();
            dbf->notify(kNotifyClose);
        });
        dbf->dropClients();
        if (failure) raise(*failure);
        return;
    }
    // The pool entry goes together with the area, so no entry outlives it under a number that can
    // be given out again.
    pool->forget(n);
    set.close(n);
}

bool RecAppend(bool keepLocks) {
    WorkArea& area = inUse();
    const bool ok = area.append(keepLocks);
    // After a failed append the pointer leaves the old row, so that field writes by a caller who
    // ignores the answer do not overwrite it.
    if (!ok && !area.eof()) area.goTo(0);
    return ok;
}

bool RecLock() {
    WorkArea& area = inUse();
    // At the end (an empty table too) the engine locks the phantom record.
    for (int i = 0;; ++i) {
        if (area.recordLock(0)) return true;
        // The first attempt is made at once and 20 more follow, each after 100 ms, so a refusal
        // comes after about two seconds.
        if (i >= kRecLockTries) return false;
        std::this_thread::sleep_for(kLockRetry);
    }
}

bool ForceRecLock() {
    WorkArea& area = inUse();
    if (area.eof()) raiseError(EG_LOCK, "Brak bieżącego rekordu do zablokowania"_cp, "ForceRecLock");
    // A lock this area already holds is enough; no second request is made.
    if (holds(area, area.recNo())) return true;
    // The loop below waits without limit. A lock held by another area of this thread could never
    // be released during that wait, so it is raised as an error instead.
    if (heldElsewhere(area))
        raiseError(EG_LOCK, "Rekord jest zablokowany przez ten sam program"_cp, "ForceRecLock", Value(area.recNo()));
    while (!area.recordLock(0)) std::this_thread::sleep_for(kLockRetry);
    return true;
}

void RecUnlock() {
    WorkArea& area = inUse();
    // Only the current record is released; locks on other rows of the area stay.
    area.recordUnlock(area.recNo());
}

// False without a message when there is no current record, false with a message when RecLock gives
// up.
bool UsunRekord() {
    WorkArea& area = inUse();
    if (area.eof()) return false;
    if (!RecLock()) {
        Niepowodzenie("Rekord jest zablokowany przez innego użytkownika. Nie można go usunąć."_cp);
        return false;
    }
    // Kept before the deletion, so the unlock names the row that was locked wherever the pointer
    // stands afterwards.
    const uint32_t recno = area.recNo();
    area.deleteRecord();
    // The deletion is written while the row is still locked.
    area.commit();
    area.recordUnlock(recno);
    return true;
}

double SafeOrdKeyNo() {
    WorkArea* area = WorkAreaSet::current().selected();
    if (!area) return 0;
    uint64_t n = 0;
    // An error from the order is swallowed and n stays 0.
    guarded([&] { n = area->orderKeyNo(); });
    return static_cast<double>(n);
}

// ---- by name

KAD_FUNCTION(OtworzZbior) { return Value(OtworzZbior(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3))); }
KAD_FUNCTION(ZamknijZbior) {
    ZamknijZbior(arg(a, 0).toLogical());
    return Value();
}
KAD_FUNCTION(RecAppend) { return Value(RecAppend(arg(a, 0).toLogical())); }
KAD_FUNCTION(RecLock) { return Value(RecLock()); }
KAD_FUNCTION(ForceRecLock) { return Value(ForceRecLock()); }
KAD_FUNCTION(RecUnlock) {
    RecUnlock();
    return Value();
}
KAD_FUNCTION(UsunRekord) { return Value(UsunRekord()); }
KAD_FUNCTION(PulaZbiorow) { return Value(TablePool::current()); }

KAD_FUNCTION(SafeOrdKeyNo) { return Value(SafeOrdKeyNo()); }

// BlokPola(expr, type): a block that evaluates the expression in the current row.
KAD_FUNCTION(BlokPola) { return Value(compileBlock(arg(a, 0).toText())); }

KAD_FUNCTION(DbComponentDataExt) { return Value("dbf"); }
KAD_FUNCTION(DbComponentOrderExt) { return Value("ntx"); }
KAD_FUNCTION(DbComponentMemoExt) { return Value("dbt"); }

}  // namespace kad
