// DSVImportMapTable, the remembered import column map of one table: its name
// and the ordered {field, source} pairs. An inner class of DSVImportMap, which
// alone hands its objects out, so it has no class function of its own.
#pragma once

#include <string>

#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class DSVImportMapTable : public virtual Object {
    KAD_CLASS(DSVImportMapTable)
public:
    DSVImportMapTable() = default;

    void Init();
    std::string GetMapTo(const std::string& source) const;
    std::string GetMapFrom(const std::string& field) const;
    void Update(const std::string& source, const std::string& field);

    std::string cTable;
    // Pairs {field, source}, two texts each, in the order they were added.
    ArrayRef aMap = makeArray();
};

}  // namespace kad
