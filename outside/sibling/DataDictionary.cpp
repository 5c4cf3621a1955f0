// The dictionary register and the Xdl* functions the system calls by name.
#include "outside/sibling/DataDictionary.h"

#include <algorithm>
#include <mutex>

#include "outside/sibling/SqlManager.h"
#include "outside/sibling/SqlWorkArea.h"
#include "outside/sibling/TableOpen.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/table/DbfWorkArea.h"
#include "platform/table/TableFunctions.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/CaseMap.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

std::mutex gMutex;
std::vector<std::shared_ptr<const DataDictionary>> gDictionaries;
std::string gSelected;

std::string upperTrim(const std::string& s) {
    std::string t = Upper852(s);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    while (!t.empty() && t.front() == ' ') t.erase(0, 1);
    return t;
}

std::shared_ptr<const DataDictionary> findLocked(const std::string& name) {
    for (const auto& d : gDictionaries)
        if (upperTrim(d->name) == upperTrim(name)) return d;
    return nullptr;
}

// The object XdlTable(name, .T.) answers with.
class XdlTableInfo : public virtual Object {
    KAD_CLASS(XdlTableInfo)
public:
    std::string name;
};

}  // namespace

void DataDictionary::install(std::shared_ptr<const DataDictionary> dictionary) {
    std::lock_guard guard(gMutex);
    std::erase_if(gDictionaries, [&](const auto& d) { return upperTrim(d->name) == upperTrim(dictionary->name); });
    if (gSelected.empty()) gSelected = dictionary->name;
    gDictionaries.push_back(std::move(dictionary));
}

void DataDictionary::uninstallAll() {
    std::lock_guard guard(gMutex);
    gDictionaries.clear();
    gSelected.clear();
}

std::shared_ptr<const DataDictionary> DataDictionary::selected() {
    std::lock_guard guard(gMutex);
    return findLocked(gSelected);
}

std::shared_ptr<const DataDictionary> DataDictionary::find(const std::string& name) {
    std::lock_guard guard(gMutex);
    return findLocked(name);
}

std::string DataDictionary::select(const std::string& name) {
    std::lock_guard guard(gMutex);
    if (!findLocked(name)) raiseError(EG_ARG, "Nieznany słownik danych: "_cp + name, "XdlWith");
    std::string previous = gSelected;
    gSelected = name;
    return previous;
}

const XdlTableDef* DataDictionary::table(const std::string& name) const {
    const std::string key = upperTrim(name);
    for (const XdlTableDef& t : tables)
        if (upperTrim(t.name) == key) return &t;
    return nullptr;
}

const XdlDefinition* DataDictionary::definition(const std::string& name) const {
    const std::string key = upperTrim(name);
    for (const XdlDefinition& d : definitions)
        if (upperTrim(d.name) == key) return &d;
    return nullptr;
}

XdlTableDef xdlTable(const std::string& name) {
    auto dict = DataDictionary::selected();
    const XdlTableDef* t = dict ? dict->table(name) : nullptr;
    return t ? *t : XdlTableDef{};
}

std::string xdlTablePath(const XdlTableDef& table, const std::string& root, const std::string& year) {
    std::string base = root;
    if (!base.empty() && base.back() != '\\' && base.back() != '/') base += "\\";
    const std::string folder = !table.folder.empty() ? table.folder : table.yearSplit ? year : std::string("Tabele");
    return base + folder + "\\" + table.name;
}

void xdlCreateTable(const XdlTableDef& table, const std::string& path) {
    ArrayRef structure = makeArray();
    for (const XdlField& f : table.fields)
        structure->add(Value(makeArray({Value(f.name), Value(std::string(1, f.type)), Value(f.length), Value(f.decimals)})));
    DbfWorkArea::create(path, structure);
    if (table.orders.empty()) return;
    WorkAreaSet& set = WorkAreaSet::current();
    const WorkAreaSet::Selection keep(set.selectedNumber());
    const int n = useTable(true, path, "", false, false);
    std::optional<Error> failure = guarded([&] {
        auto& area = dynamic_cast<DbfWorkArea&>(*set.area(n));
        for (std::size_t i = 0; i < table.orders.size(); ++i)
            area.createOrder(path + std::to_string(i + 1) + ".ntx", table.orders[i].key);
    });
    set.close(n);
    if (failure) raise(*failure);
}

// ---- the functions by name

KAD_FUNCTION(XdlIsSqlTable) {
    if (a.empty() || arg(a, 0).isNil()) return Value(dynamic_cast<SqlWorkArea*>(WorkAreaSet::current().selected()) != nullptr);
    auto manager = SqlManager::inPublic();
    return Value(manager && manager->isSqlTable(arg(a, 0).toText()));
}

KAD_FUNCTION(XdlIsSingleTable) {
    const XdlTableDef t = xdlTable(arg(a, 0).toText());
    return Value(!t.name.empty() && !t.yearSplit);
}

KAD_FUNCTION(XdlIndex) {
    const XdlTableDef t = xdlTable(arg(a, 0).toText());
    const int n = static_cast<int>(arg(a, 1).toNumber(1));
    if (n < 1 || n > static_cast<int>(t.orders.size())) return Value(std::string());
    return Value(t.orders[static_cast<std::size_t>(n - 1)].orderBy);
}

KAD_FUNCTION(XdlDescription) {
    const XdlTableDef t = xdlTable(arg(a, 0).toText());
    const std::string field = upperTrim(arg(a, 1).toText());
    for (const XdlField& f : t.fields)
        if (upperTrim(f.name) == field) return Value(f.label);
    return Value(std::string());
}

KAD_FUNCTION(XdlExistsColumn) {
    const XdlTableDef t = xdlTable(arg(a, 0).toText());
    const std::string field = upperTrim(arg(a, 1).toText());
    return Value(std::any_of(t.fields.begin(), t.fields.end(), [&](const XdlField& f) { return upperTrim(f.name) == field; }));
}

KAD_FUNCTION(XdlTable) {
    const XdlTableDef t = xdlTable(arg(a, 0).toText());
    if (t.name.empty()) return Value();
    auto info = std::make_shared<XdlTableInfo>();
    info->name = t.name;
    return Value(info);
}

// XdlWith(dictionary, block): the block with that dictionary selected; the
// previous one comes back even when the block raises.
KAD_FUNCTION(XdlWith) {
    const std::string previous = DataDictionary::select(arg(a, 0).toText());
    struct Restore {
        std::string name;
        ~Restore() {
            std::lock_guard guard(gMutex);
            gSelected = name;
        }
    } restore{previous};
    return Eval(arg(a, 1));
}

// XdlData(definition): the table's rows, each an array of {field, value}
// pairs in the definition's column order; ID and "__" columns left out.
KAD_FUNCTION(XdlData) {
    auto dict = DataDictionary::selected();
    const XdlDefinition* def = dict ? dict->definition(arg(a, 0).toText()) : nullptr;
    if (!def) raiseError(EG_ARG, "Nieznana definicja danych: "_cp + arg(a, 0).toText(), "XdlData");
    const XdlDefinition d = *def;
    WorkAreaSet& set = WorkAreaSet::current();
    const int previous = set.selectedNumber();
    const int n = OtworzZbior(Value(d.table), Value(0.0), Value(), Value());
    if (n < 0) {
        set.select(previous);
        raiseError(EG_OPEN, "Nie można otworzyć tabeli "_cp + d.table, "XdlData");
    }
    ArrayRef rows = makeArray();
    std::optional<Error> failure = guarded([&] {
        WorkArea& area = set.selectedInUse();
        for (; !area.eof(); area.skip(1)) {
            ArrayRef row = makeArray();
            for (const std::string& column : d.columns) {
                const std::string c = upperTrim(column);
                if (c == "ID" || c.rfind("__", 0) == 0) continue;
                const int pos = area.fieldPos(c);
                if (pos > 0) row->add(Value(makeArray({Value(c), area.fieldGet(pos)})));
            }
            rows->add(Value(row));
        }
    });
    set.close(n);
    set.select(previous);
    if (failure) raise(*failure);
    return Value(rows);
}

KAD_REGISTER(XdlTableInfo, "XdlTableInfo") { c.member("name", &XdlTableInfo::name, Vis::ReadOnly); }

}  // namespace kad
