// DsvImport, the import of a delimited text file into the table open in a work
// area: its configuration, made through chained calls before an import (the
// target area and table name, ignored fields, proposed sources and fixed
// values per field, key fields, and the blocks run around each written record);
// the conversion of cell texts to field types; the column map's helpers; and
// the run: load, mapping, preview and writing under record locks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class DsvFile;

class DsvImport : public virtual Object {
    KAD_CLASS(DsvImport)
public:
    DsvImport() = default;

    bool isIgnored(const std::string& field) const;
    static std::string normalize(std::string_view text);
    // The column map of the mapping dialog; an empty array when it was cancelled.
    ArrayRef map(const std::shared_ptr<DsvFile>& dsv);
    // Raises the runtime's argument error for a value that is neither text nor
    // of the field's type, for the types it converts ("N", "L", "D").
    Value convertType(const Value& value, const std::string& type, const std::string& name = {}) const;
    static bool isExpression(std::string_view source);
    static std::string extractExpression(std::string_view source);
    Value getData(const DsvFile& dsv, const std::string& source, int row) const;
    // Nothing (NIL) when a row is refused, else the column map.
    Value mapOk(const std::string& table, const ArrayRef& typ);
    void mapChanged(const Value& typ, Value columns = {}, Value expression = {});

    void init();
    void toTable(const std::string& table);
    void toWorkspace(const Value& workspace);
    void addDefault(const std::string& column, const ArrayRef& candidates, const Value& value);
    void addStructDefaults();
    void addIgnore(const Value& entry);
    void beforeAppend(const Value& block);
    void afterAppend(const Value& block);
    void overwriteOnSame(const std::string& field);
    bool import(const std::string& file);
    void importResize(const Value& okno, const Value& browse, const ArrayRef& buttons);
    double count() const { return nCount; }
    static std::string RemoveValueFrom(std::string_view text);

    // The stages of import, each as the run takes it. loadFile is the first
    // load with its one retry; previewData the rows of the preview as texts;
    // write the write step over a column map, which sets the counts.
    bool loadFile(DsvFile& dsv, const std::string& file) const;
    ArrayRef previewData(const DsvFile& dsv, const ArrayRef& map) const;
    void write(const DsvFile& dsv, const ArrayRef& map);

    ArrayRef aDefaults;
    ArrayRef aIgnore;
    ArrayRef aBeforeAppend;
    ArrayRef aAfterAppend;
    ArrayRef aOverwriteOnSame;
    Value nWorkspace;
    Value aStruct;
    double nCount{};
    std::string cTable;
    // Of the last write step: rows not written (a refused lock or a failed
    // append) and rows with at least one value that failed.
    double nCountSkipped = 0;
    double nCountErrors = 0;

private:
    struct Cell;
    // A cell read and converted for a field (and written into it when asked),
    // under the import's error handler: a failure gives the trace line.
    Cell readCell(const DsvFile& dsv, const Value& field, const std::string& source, int row, bool write) const;
    // True when the current order holds a record with the row's key values,
    // which is then current; `failed` when a key value could not be read.
    bool searchSame(const DsvFile& dsv, const ArrayRef& map, int row, bool& failed) const;
    bool writeFields(const DsvFile& dsv, const ArrayRef& map, int row) const;
    bool showPreview(const ArrayRef& map, const ArrayRef& data);
    // The starting choice of a field's row from its remembered source and its
    // candidate columns.
    void chooseStart(const Value& choice, const Value& columns, const Value& expression, const ArrayRef& entry,
                     const std::string& remembered, const std::string& description) const;
};

}  // namespace kad
