// The table engine's functions reachable by name, as macro text and the
// system call them. Every call that needs a table raises "work area not in
// use" on an unused area; the queries that the family answers on an unused
// area (Used, Alias, Select, RecNo 0 ...) answer without raising.
#include "platform/table/TableFunctions.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/table/DbfWorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/CaseMap.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// Turns calls made by name into calls on the selected work area. Arguments are read by position
// and converted, the area is fetched through inUse(), or through selected() where an unused area
// has an answer of its own, and the result is wrapped in a Value. The functions hold no table
// state: position, filter, locks and orders live in the area, and the selection lives in the
// WorkAreaSet. A call therefore depends on which area was selected before it. Order creation,
// adding and rebuilding go through dbfInUse(), as the base WorkArea does not offer them.
WorkAreaSet& areas() { return WorkAreaSet::current(); }
// Inline for the area in use, as nearly every call finds it; the set raises
// for an unused one.
WorkArea& inUse() {
    WorkAreaSet& set = areas();
    if (WorkArea* a = set.selected()) [[likely]] return *a;
    return set.selectedInUse();
}

// An unused area raises in inUse() before the cast is tried, so the "DBF only" error means a table
// is open but of another kind. op names the calling function in that error.
DbfWorkArea& dbfInUse(const char* op) {
    auto* dbf = dynamic_cast<DbfWorkArea*>(&inUse());
    if (!dbf) raiseError(EG_UNSUPPORTED, "Operacja dostępna tylko dla tabel DBF"_cp, op);
    return *dbf;
}

// Accepts both slash kinds and drops only the last extension: "C:\data\klient.dbf" gives "klient",
// and "a.b.dbf" gives "a.b".
std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

// Maps a record number outside 1 to 4e9 to 0. The upper bound stays below 2^32, so the cast cannot
// overflow, and a fraction is cut: 7.9 gives 7. What 0 means is up to the callee: goTo lands on
// the phantom record, recordUnlock releases every record lock.
uint32_t recnoArg(const Value& v) {
    const double n = v.toNumber(0);
    return n < 1 || n > 4e9 ? 0 : static_cast<uint32_t>(n);
}

}  // namespace

int useTable(bool newArea, const std::string& path, const std::string& alias, bool shared, bool readOnly) {
    WorkAreaSet& set = areas();
    const int n = newArea ? set.lowestUnused() : set.selectedNumber();
    // The old table is closed and the area selected before the open, which may raise. Opening
    // first would leave the old table selected after a failure, and later calls would act on it.
    if (!newArea) set.close(n);
    set.select(n);
    std::shared_ptr<DbfWorkArea> area = DbfWorkArea::open(path, shared, readOnly);
    // Without an alias the name comes from the path the opened area reports, not from the
    // argument, and is converted to the OEM code page before upper-casing. A given alias is only
    // upper-cased.
    set.install(n, area, alias.empty() ? Upper852(ConvToOemCP(baseName(area->path()))) : Upper852(alias));
    area->goTop();
    return n;
}

// ---- areas

KAD_FUNCTION(DbUseArea) {
    // A missing share flag opens the table shared; exclusive use has to be asked for with an
    // explicit false. The argument at index 1 is not read.
    const Value& shared = arg(a, 4);
    return Value(static_cast<double>(useTable(arg(a, 0).toLogical(), arg(a, 2).toText(), arg(a, 3).toText(),
                                              shared.isNil() ? true : shared.toLogical(), arg(a, 5).toLogical())));
}

KAD_FUNCTION(DbCloseArea) {
    areas().close(areas().selectedNumber());
    return Value();
}

KAD_FUNCTION(DbCloseAll) {
    areas().closeAll();
    return Value();
}

KAD_FUNCTION(DbSelectArea) { return Value(static_cast<double>(areas().select(areas().numberFor(arg(a, 0))))); }

// Only a text is looked up as an alias. Anything else, a number included, answers the selected
// area's number and changes no selection.
KAD_FUNCTION(Select) {
    const Value& x = arg(a, 0);
    if (x.isText()) return Value(static_cast<double>(areas().aliasNumber(x.asText())));
    return Value(static_cast<double>(areas().selectedNumber()));
}

KAD_FUNCTION(Alias) {
    // A number asks about that area without selecting it; any other argument means the selected
    // one.
    const int n = arg(a, 0).isNumber() ? static_cast<int>(arg(a, 0).asNumber()) : areas().selectedNumber();
    WorkArea* area = areas().area(n);
    return Value(area ? area->alias() : std::string());
}

KAD_FUNCTION(Used) { return Value(areas().selected() != nullptr); }
KAD_FUNCTION(DbInfo) { return inUse().info(static_cast<int>(arg(a, 0).toNumber(1))); }
KAD_FUNCTION(DbStruct) { return Value(inUse().structure()); }

KAD_FUNCTION(DbCreate) {
    const Value& s = arg(a, 1);
    // Checked before create is called, so a wrong argument cannot touch a file.
    if (!s.isArray()) raiseError(EG_ARG, "Brak struktury tabeli", "DbCreate");
    DbfWorkArea::create(arg(a, 0).toText(), s.asArray());
    return Value();
}

KAD_FUNCTION(WorkSpaceEval) {
    areas().eval(arg(a, 0));
    return Value();
}

KAD_FUNCTION(DbeSetDefault) {
    // Only the NTX component exists; asking for another keeps it.
    return Value("DBFNTX");
}

KAD_FUNCTION(SetDeleted) {
    const Value& on = arg(a, 0);
    // Without a logical argument this only reports the setting, so a caller can read it without
    // changing it.
    if (!on.isLogical()) return Value(WorkAreaSet::hideDeleted());
    return Value(WorkAreaSet::setHideDeleted(on.asLogical()));
}

// ---- fields

KAD_FUNCTION(FCount) { return Value(static_cast<double>(inUse().fieldCount())); }

KAD_FUNCTION(FieldName) {
    WorkArea& area = inUse();
    const int n = static_cast<int>(arg(a, 0).toNumber(0));
    // The range is tested here because field() raises outside it; a bad position gives an empty
    // name instead.
    return Value(n >= 1 && n <= area.fieldCount() ? area.field(n).name : std::string());
}

KAD_FUNCTION(FieldPos) { return Value(static_cast<double>(inUse().fieldPos(arg(a, 0).toText()))); }
KAD_READING_FUNCTION(FieldGet) { return inUse().fieldGet(static_cast<int>(arg(a, 0).toNumber(0))); }

// Answers the value passed in, not the field read back, so any change made in storing it does not
// show in the result.
KAD_READING_FUNCTION(FieldPut) {
    const Value v = arg(a, 1);
    inUse().fieldPut(static_cast<int>(arg(a, 0).toNumber(0)), v);
    return v;
}

// ---- position

KAD_READING_FUNCTION(RecNo) {
    WorkArea* area = areas().selected();
    return Value(static_cast<double>(area ? area->recNo() : 0));
}
KAD_FUNCTION(LastRec) {
    WorkArea* area = areas().selected();
    return Value(static_cast<double>(area ? area->lastRec() : 0));
}
KAD_FUNCTION(RecCount) {
    WorkArea* area = areas().selected();
    return Value(static_cast<double>(area ? area->lastRec() : 0));
}
KAD_READING_FUNCTION(Eof) {
    WorkArea* area = areas().selected();
    return Value(area ? area->eof() : true);
}
KAD_READING_FUNCTION(Bof) {
    WorkArea* area = areas().selected();
    return Value(area ? area->bof() : true);
}
KAD_READING_FUNCTION(Found) {
    WorkArea* area = areas().selected();
    return Value(area ? area->found() : false);
}
// Unlike Eof, Bof and Found beside it, this has no answer for an unused area and raises there.
KAD_READING_FUNCTION(Deleted) { return Value(inUse().deleted()); }

// ---- navigation

KAD_READING_FUNCTION(DbGoTop) {
    inUse().goTop();
    return Value();
}
KAD_READING_FUNCTION(DbGoBottom) {
    inUse().goBottom();
    return Value();
}
KAD_READING_FUNCTION(DbGoto) {
    inUse().goTo(recnoArg(arg(a, 0)));
    return Value();
}
// A missing count means one record forward. A count of 0 goes to the current record again without
// move notifications, and lands on the phantom record if that record is no longer there.
KAD_READING_FUNCTION(DbSkip) {
    inUse().skip(static_cast<long>(arg(a, 0).toNumber(1)));
    return Value();
}
// Answers the signed number of records really moved. With three visible records left, a request
// for 5 answers 3 and stays on the last of them, where DbSkip would go on to the phantom record.
KAD_FUNCTION(DbSkipper) { return Value(static_cast<double>(inUse().skipper(static_cast<long>(arg(a, 0).toNumber(1))))); }
// Starts from the top whatever the current position; the arguments are the action, the "for" and
// the "while" block. A nil condition always holds, and a false "while" ends the pass on that
// record.
KAD_FUNCTION(DbEval) {
    inUse().evalAll(arg(a, 0), arg(a, 1), arg(a, 2));
    return Value();
}
// Searches from the top, not from the current record. A miss leaves the pointer on the phantom
// record with Found() false.
KAD_FUNCTION(DbLocate) { return Value(inUse().locate(arg(a, 0))); }
KAD_READING_FUNCTION(DbSeek) { return Value(inUse().seek(arg(a, 0), arg(a, 1).toLogical(), arg(a, 2).toLogical())); }

// ---- orders

KAD_FUNCTION(OrdSetFocus) {
    // Without a number the focus is only reported; with one it is changed, and the previous focus
    // is the answer.
    WorkArea& area = inUse();
    if (!arg(a, 0).isNumber()) return Value(static_cast<double>(area.orderFocus()));
    return Value(static_cast<double>(area.setOrderFocus(static_cast<int>(arg(a, 0).asNumber()))));
}
KAD_FUNCTION(OrdNumber) {
    WorkArea* area = areas().selected();
    return Value(static_cast<double>(area ? area->orderFocus() : 0));
}
KAD_FUNCTION(OrdKey) {
    WorkArea& area = inUse();
    return Value(area.orderKey(arg(a, 0).isNumber() ? static_cast<int>(arg(a, 0).asNumber()) : area.orderFocus()));
}
KAD_FUNCTION(OrdKeyVal) { return inUse().orderKeyVal(); }
KAD_FUNCTION(OrdKeyNo) { return Value(static_cast<double>(inUse().orderKeyNo())); }

KAD_FUNCTION(OrdCreate) {
    // OrdCreate(file, key) or, in the runtime's long form, OrdCreate(file, tag, key).
    const Value& key = a.size() >= 3 && arg(a, 2).isText() ? arg(a, 2) : arg(a, 1);
    // In the long form the tag is passed over: only the file and the key reach createOrder.
    dbfInUse("OrdCreate").createOrder(arg(a, 0).toText(), key.toText());
    return Value();
}
KAD_FUNCTION(OrdListAdd) {
    DbfWorkArea& area = dbfInUse("OrdListAdd");
    area.addOrder(arg(a, 0).toText());
    // Adding an order may change the sequence, so the pointer is put on the first visible record
    // afterwards.
    area.goTop();
    return Value();
}
KAD_FUNCTION(OrdListRebuild) {
    dbfInUse("OrdListRebuild").reindex();
    return Value();
}

// ---- filters

KAD_FUNCTION(DbSetFilter) {
    // A block wins over the text, which is then kept only for DbFilter to show; with neither,
    // setFilter raises. The pointer does not move, so the current record may be one the new filter
    // hides until the next navigation.
    inUse().setFilter(arg(a, 0), arg(a, 1).toText());
    return Value();
}
KAD_FUNCTION(DbFilter) {
    WorkArea* area = areas().selected();
    return Value(area ? area->filterText() : std::string());
}
KAD_FUNCTION(DbClearFilter) {
    inUse().clearFilter();
    return Value();
}

// ---- locks

KAD_FUNCTION(FLock) { return Value(inUse().fileLock()); }
KAD_FUNCTION(DbRLock) { return Value(inUse().recordLock(recnoArg(arg(a, 0)))); }
KAD_FUNCTION(DbRLockList) {
    std::vector<Value> list;
    for (uint32_t r : inUse().lockList()) list.emplace_back(static_cast<double>(r));
    return Value(makeArray(std::move(list)));
}
KAD_FUNCTION(DbRUnlock) {
    // A missing or out-of-range number becomes 0 and releases all record locks, not none.
    inUse().recordUnlock(recnoArg(arg(a, 0)));
    return Value();
}
KAD_FUNCTION(DbUnlock) {
    inUse().unlockAll();
    return Value();
}

// ---- writes

KAD_READING_FUNCTION(DbAppend) { return Value(inUse().append(arg(a, 0).toNumber(0) == 1)); }
KAD_FUNCTION(DbCommit) {
    inUse().commit();
    return Value();
}
KAD_FUNCTION(DbDelete) {
    inUse().deleteRecord();
    return Value();
}
KAD_FUNCTION(DbZap) {
    inUse().zap();
    return Value();
}

// ---- keys

// Descend: what other xBase programs put in an order's key to sort it
// backwards, byte for byte as they write it: each byte of a text taken from
// 256 (a lone zero byte stays), a number negated, a date the number 5231808
// less its day number, a logical negated.
KAD_FUNCTION(Descend) {
    // The branches must match the key type, as the result goes into comparisons with stored keys.
    // "AB", bytes 65 and 66, becomes 191 and 190, so a later letter sorts earlier; applying it
    // again gives "AB" back. A zero byte inside a longer text also stays zero, since 256 wraps to
    // 0 in a byte.
    const Value& v = arg(a, 0);
    if (v.isText()) {
        std::string s = v.asText();
        if (s.size() != 1 || s[0] != '\0')
            for (char& c : s) c = static_cast<char>(256 - static_cast<unsigned char>(c));
        return Value(std::move(s));
    }
    // Subtracting from 0.0 keeps zero positive, where a plain minus sign would give -0.0, a
    // different bit pattern.
    if (v.isNumber()) return Value(0.0 - v.asNumber());
    if (v.isDate()) return Value(5231808.0 - v.asDate().dayNumber());
    if (v.isLogical()) return Value(!v.asLogical());
    return Value();
}

// ---- clients

KAD_FUNCTION(DbRegisterClient) {
    // Anything but an object is ignored before the area is asked for, so such a call does not
    // raise even on an unused area. Registering the same object twice still gives it one
    // notification per event.
    if (arg(a, 0).isObject()) inUse().registerClient(arg(a, 0).asObject());
    return Value();
}
KAD_FUNCTION(DbDeregisterClient) {
    if (arg(a, 0).isObject()) inUse().deregisterClient(arg(a, 0).asObject());
    return Value();
}

}  // namespace kad
