// DSVImportMap, the remembered import column maps of all tables, kept in the
// settings file "Mapowanie" (one group per table, one "field=source" line per
// pair). Used only through class methods; the class list of maps is rebuilt
// from the file by every load, so it never serves as a cache.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"

namespace kad {

class DSVImportMapTable;

class DSVImportMap : public virtual Object {
    KAD_CLASS(DSVImportMap)
public:
    DSVImportMap() = default;

    static std::shared_ptr<DSVImportMapTable> GetTable(const std::string& table);
    static void UpdateTable(const std::string& table, const ArrayRef& map);
    static std::shared_ptr<DSVImportMapTable> ReadyForTableUpdate(const std::string& table);
    static void EndTableUpdate(const std::string& table);

    // Hidden by name: the class list rebuilt from the file, and one table's
    // group rewritten in it.
    static void LoadFromIni();
    static void SaveToIni(const std::string& table);

private:
    // The last map of the class list named `table`, appended when there is none.
    static std::shared_ptr<DSVImportMapTable> lastOrNew(const std::string& table);
};

}  // namespace kad
