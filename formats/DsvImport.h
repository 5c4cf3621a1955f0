// DsvImport, the import of a delimited text file into the table open in a work
// area: its configuration, made through chained calls before an import (the
// target area and table name, ignored fields, proposed sources and fixed
// values per field, key fields, and the blocks run around each written record).
#pragma once

#include <string>

#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class DsvImport : public virtual Object {
    KAD_CLASS(DsvImport)
public:
    DsvImport() = default;

    void init();
    void toTable(const std::string& table);
    void toWorkspace(const Value& workspace);
    void addDefault(const std::string& column, const ArrayRef& candidates, const Value& value);
    void addStructDefaults();
    void addIgnore(const Value& entry);
    void beforeAppend(const Value& block);
    void afterAppend(const Value& block);
    void overwriteOnSame(const std::string& field);
    double count() const { return nCount; }

    ArrayRef aDefaults = makeArray();
    ArrayRef aIgnore = makeArray();
    ArrayRef aBeforeAppend = makeArray();
    ArrayRef aAfterAppend = makeArray();
    ArrayRef aOverwriteOnSame = makeArray();
    Value nWorkspace;
    Value aStruct;
    double nCount = 0;
    std::string cTable;
};

}  // namespace kad
