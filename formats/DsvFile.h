// DsvFile, the reader of delimiter-separated text files: the whole file is read,
// converted from its encoding to code page 852, split into rows and fields and
// kept as column names, data rows and one example per column, with the file's
// "Definicje" replaced in the data cells. Its class methods are the splitters
// and the writer (saveValue, saveRow, saveFile), used without a reader.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class DsvFile : public virtual Object {
    KAD_CLASS(DsvFile)
public:
    // The settings' defaults are init's: a reader made from C++ starts as one made by name.
    DsvFile() { DsvFile::init(); }

    // Every setting back to its default and nothing read.
    virtual void init();
    bool load(const std::string& fileName);
    Value getData(const Value& nRow, const Value& xColumn = {}) const;
    int rowCount() const { return static_cast<int>(aData->size()); }
    std::string getColumn(const Value& xColumn) const;
    int colCount() const { return static_cast<int>(aHeader->size()); }
    int getColumnPos(const Value& xColumn) const;
    std::string getExample(const Value& xColumn) const;

    // The class methods. SplitLines takes the field separator too: a quotation
    // mark counts only where it opens or closes a field.
    static ArrayRef SplitLines(std::string_view text, std::string_view rowSep = {}, std::string_view fieldSep = {});
    static ArrayRef SplitLine(std::string_view line, std::string_view sep = {});
    static std::string HandleQuotes(std::string_view text, const Value& bConvert = {});
    static std::string saveValue(const Value& value, const Value& cType = {}, const Value& lForce = {});
    static std::string saveRow(const ArrayRef& aRow, const Value& oSettings = {});
    // True when the whole converted text is in the file; false leaves any old file whole.
    static bool saveFile(const std::string& fileName, const std::string& text, const Value& oSettings = {});

    // "Nieprawidłowy format pliku - ..." of a row whose field count does not fit.
    static std::string columnCountError();

    std::string separator;
    std::string rowSeparator;
    bool trim;
    bool hasHeader;
    bool parseDefinitions;
    std::string encoding;
    bool settings;
    bool smartSplit;
    Value error;

    // Protected by name: subclasses read them directly.
    ArrayRef aData;
    ArrayRef aHeader;
    ArrayRef aExample;

private:
    bool askSettings();
    bool readRows(std::string_view text);
    void reportColumnCount(const ArrayRef& row) const;
    void makeExamples();
    void applyDefinitions(const std::string& fileName);

};

}  // namespace kad
