// DSVImportMap: the class list `aTables` and its load from and save to the
// settings file "Mapowanie". A save reads the file afresh just before writing
// it, so the groups of other tables go back as the file holds them; the INI
// service replaces the file whole. No lock is taken on the file.
#include "formats/DSVImportMap.h"

#include <mutex>

#include "core/IniFile.h"
#include "core/Ustawienia.h"
#include "formats/DSVImportMapTable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

namespace {

const char* const kSettingsFile = "Mapowanie";

std::shared_ptr<DSVImportMapTable> newMap(const std::string& table) {
    auto map = std::make_shared<DSVImportMapTable>();
    map->cTable = table;
    return map;
}

// Gives a null pointer for an entry that is no table map, so the loops below can skip it.
std::shared_ptr<DSVImportMapTable> mapOf(const Value& v) {
    return v.isObject() ? std::dynamic_pointer_cast<DSVImportMapTable>(v.asObject()) : nullptr;
}

// Gives a reference into the shared class variable, so each caller holds classVarLock while using
// it.
Value& tables() { return DSVImportMap::staticClass().classVar("aTables"); }

}  // namespace

// Builds the list aside and puts it in place under the lock, so other threads see the old list or
// the complete new one. Maps handed out before a load are no longer part of the list afterwards.
void DSVImportMap::LoadFromIni() {
    auto list = makeArray();
    const auto ini = Ustawienia::ini(kSettingsFile);
    for (const IniFile::Group& group : ini->groups()) {
        auto map = newMap(group.name);
        for (const auto& [field, source] : group.pairs) map->aMap->add(Value(makeArray({Value(field), Value(source)})));
        list->add(Value(map));
    }
    std::lock_guard lk(ClassInfo::classVarLock());
    tables() = Value(list);
}

void DSVImportMap::SaveToIni(const std::string& table) {
    ArrayRef list;
    {
        // The lock covers only taking the list; the file work below runs without it.
        std::lock_guard lk(ClassInfo::classVarLock());
        if (!tables().isArray()) tables() = Value(makeArray());
        list = tables().asArray();
    }
    // A map without a table name belongs to no group and is never written.
    if (table.empty()) return;
    const auto ini = Ustawienia::ini(kSettingsFile);
    // The group is emptied first, so pairs dropped from the map vanish from the file as well. A
    // map with no pairs leaves the group without entries.
    ini->clear(table);
    for (const Value& v : list->items()) {
        const auto map = mapOf(v);
        // Entries for other tables are passed over; their groups come from the file just read, not
        // from memory.
        if (!map || map->cTable != table || !map->aMap) continue;
        for (const Value& pair : map->aMap->items()) {
            if (!pair.isArray()) continue;
            ini->upDate(table, pair.asArray()->get(1).toText(), pair.asArray()->get(2).toText());
        }
    }
    ini->save(Value());
}

// Reloads first, so the answer follows the file. An unknown or empty name gives a new unnamed map
// that is not in the list, so filling it changes nothing that SaveToIni writes.
std::shared_ptr<DSVImportMapTable> DSVImportMap::GetTable(const std::string& table) {
    if (table.empty()) return newMap("");
    LoadFromIni();
    std::lock_guard lk(ClassInfo::classVarLock());
    const ArrayRef list = tables().asArray();
    for (const Value& v : list->items())
        if (auto map = mapOf(v); map && map->cTable == table) return map;
    return newMap("");
}

// Reloads, then searches from the end, so the last of several maps with one name is taken, whereas
// GetTable takes the first. A new map joins the list in memory only and reaches the file with the
// next SaveToIni.
std::shared_ptr<DSVImportMapTable> DSVImportMap::lastOrNew(const std::string& table) {
    LoadFromIni();
    std::lock_guard lk(ClassInfo::classVarLock());
    const ArrayRef& list = tables().asArray();
    for (auto it = list->items().rbegin(); it != list->items().rend(); ++it)
        if (auto map = mapOf(*it); map && map->cTable == table) return map;
    auto map = newMap(table);
    list->add(Value(map));
    return map;
}

void DSVImportMap::UpdateTable(const std::string& table, const ArrayRef& map) {
    // A null array counts as an empty one, so the update then removes all pairs of the table.
    lastOrNew(table)->aMap = map ? map : makeArray();
    SaveToIni(table);
}

// First half of an update in two steps: the caller fills the returned map, which is the one in the
// list, and EndTableUpdate writes it. No GetTable, UpdateTable or second ReadyForTableUpdate may
// come between, even for another table, since each reloads the list and the filled map would drop
// out of it.
std::shared_ptr<DSVImportMapTable> DSVImportMap::ReadyForTableUpdate(const std::string& table) {
    auto map = lastOrNew(table);
    map->aMap = makeArray();
    return map;
}

// Does not reload, because that would replace the map the caller has just filled.
void DSVImportMap::EndTableUpdate(const std::string& table) { SaveToIni(table); }

KAD_REGISTER(DSVImportMap, "DSVImportMap") {
    using M = DSVImportMap;
    const auto text = [](const Args& a, std::size_t i) { return fromValue<std::string>(arg(a, i)); };
    // The list starts as NIL. The methods that read it load first, and SaveToIni makes an empty
    // one if none was loaded.
    c.classVar("aTables", Value(), ClassVarScope::Shared, Vis::Hidden)
        .classMethod("LoadFromIni", [](const ClassInfo&, Args&) { M::LoadFromIni(); }, Vis::Hidden)
        .classMethod("SaveToIni", [text](const ClassInfo&, Args& a) { M::SaveToIni(text(a, 0)); }, Vis::Hidden)
        .classMethod("GetTable", [text](const ClassInfo&, Args& a) { return Value(M::GetTable(text(a, 0))); })
        .classMethod("UpdateTable",
                     [text](const ClassInfo&, Args& a) { M::UpdateTable(text(a, 0), fromValue<ArrayRef>(arg(a, 1))); })
        .classMethod("ReadyForTableUpdate",
                     [text](const ClassInfo&, Args& a) { return Value(M::ReadyForTableUpdate(text(a, 0))); })
        .classMethod("EndTableUpdate", [text](const ClassInfo&, Args& a) { M::EndTableUpdate(text(a, 0)); })
        .method("INIT", [](M& m, Args&) { return m.self(); });
}

}  // namespace kad
