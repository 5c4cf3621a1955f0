// DsvFile, the reader of delimiter-separated text files: the whole file is read,
// converted from its encoding to code page 852, split into rows and fields and
// kept as column names, data rows and one example per column, with the file's
// "Definicje" replaced in the data cells. Its class methods are the splitters
// and the writer (saveValue, saveRow, saveFile), used without a reader.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/DsvSplit.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

// The data rows of a reader. A loaded file keeps its rows as places in one
// converted text, and a cell becomes a value only when it is read; the array of
// row arrays is made the first time someone asks for it (through `->`, as an
// `ArrayRef`, or by name) and from then on it is the rows, changes included. A
// row handed out whole is the same array that the whole array holds later.
class DsvRows {
public:
    struct Store;

    DsvRows() = default;
    DsvRows(ArrayRef rows) : made_(std::move(rows)) {}  // NOLINT: stands where an ArrayRef did
    explicit DsvRows(std::shared_ptr<Store> store) : lazy_(std::move(store)) {}

    Array* operator->() const { return array().get(); }
    operator const ArrayRef&() const { return array(); }  // NOLINT
    const ArrayRef& array() const;

    std::size_t size() const;
    // Row and column from 1; no value outside the rows or the row's cells.
    Value cell(std::size_t row, std::size_t column) const;
    // The row's own array; no value outside the rows.
    Value row(std::size_t row) const;
    // The loaded text when it still holds the cell (row and column from 1).
    const Store* storeOf(std::size_t row, std::size_t column) const;
    // The cell straight from the loaded text while no row has been handed out
    // and nothing is to be replaced in it: false leaves `out` alone.
    bool plainCell(std::size_t row, std::size_t column, std::string_view& out) const;
    // Every occurrence of a name in a cell is replaced by its value, pair after
    // pair in order, in the cells as they are read.
    void define(std::vector<std::pair<std::string, std::string>> pairs);

private:
    mutable ArrayRef made_;
    mutable std::shared_ptr<Store> lazy_;
};

// The rows of a loaded file: the converted text, cut in place, and for each row
// where it begins and the places of its cells.
struct DsvRows::Store {
    dsv::Buffer text;
    std::vector<std::size_t> base;      // each row's offset in the text
    std::vector<std::size_t> first{0};  // each row's first cell, and one past the last row's
    std::vector<dsv::Span> spans;
    std::vector<std::pair<std::string, std::string>> definitions;
    std::vector<ArrayRef> made;  // rows handed out whole, by row (empty until the first)
    // No row handed out and no definitions: every cell is its bytes. One flag
    // for a read by numbers to test rather than two vectors.
    bool plain = true;

    std::size_t rows() const { return base.size(); }
    std::size_t cellCount(std::size_t row) const { return first[row + 1] - first[row]; }

    // A row whose cells are the places after the last row's.
    void add(std::size_t offset) {
        base.push_back(offset);
        first.push_back(spans.size());
    }

    // Row and column from 0: the cell's bytes as the file holds them.
    std::string_view bytes(std::size_t row, std::size_t column) const {
        const dsv::Span s = spans[first[row] + column];
        return {text.data.get() + base[row] + s.begin, s.size};
    }
    // The cell's value, the definitions replaced in it.
    Value make(std::size_t row, std::size_t column) const;
    ArrayRef makeRow(std::size_t row) const;
};

inline bool DsvRows::plainCell(std::size_t row, std::size_t column, std::string_view& out) const {
    const Store* const s = lazy_.get();
    if (!s || !s->plain || row - 1 >= s->rows()) return false;
    if (column - 1 >= s->cellCount(row - 1)) return false;
    out = s->bytes(row - 1, column - 1);
    return true;
}

template <>
struct ValueTraits<DsvRows> {
    static DsvRows from(const Value& v) { return DsvRows(ValueTraits<ArrayRef>::from(v)); }
    static Value to(const DsvRows& rows) { return ValueTraits<ArrayRef>::to(rows.array()); }
};

class DsvFile : public virtual Object {
    KAD_CLASS(DsvFile)
public:
    // The settings' defaults are init's: a reader made from C++ starts as one made by name.
    DsvFile() { DsvFile::init(); }

    // Every setting back to its default and nothing read.
    virtual void init();
    bool load(const std::string& fileName);
    // A cell by row and column number, as an import reads every cell, is made
    // here straight from the loaded text, with no call between.
    Value getData(const Value& nRow, const Value& xColumn = {}) const {
        std::size_t row, column;
        std::string_view cell;
        if (cellNumbers(nRow, xColumn, row, column) && aData.plainCell(row, column, cell))
            return Value(Value::TextWithSlack{cell});
        return getDataAny(nRow, xColumn);
    }
    int rowCount() const { return static_cast<int>(aData.size()); }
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
    DsvRows aData;
    ArrayRef aHeader;
    ArrayRef aExample;

private:
    // Row and column from 1 when both are numbers within reach of a count.
    static bool cellNumbers(const Value& nRow, const Value& xColumn, std::size_t& row, std::size_t& column) {
        if (!nRow.isNumber() || !xColumn.isNumber()) return false;
        const double r = nRow.asNumber(), c = xColumn.asNumber();
        if (!(r >= 1 && c >= 1 && r < 0x1p53 && c < 0x1p53)) return false;
        row = static_cast<std::size_t>(r);
        column = static_cast<std::size_t>(c);
        return true;
    }
    Value getDataAny(const Value& nRow, const Value& xColumn) const;
    bool askSettings();
    bool readRows(const std::shared_ptr<DsvRows::Store>& store, const std::string& fileName);
    void reportColumnCount(const ArrayRef& row) const;
    void makeExamples();
    void applyDefinitions(const std::string& fileName);

};

}  // namespace kad
