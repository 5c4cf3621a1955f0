// DsvFile: loading (read, optional settings dialog, conversion, quote handling,
// rows, header check, examples, definitions), the accessors, and the class
// methods of the reader and the writer. The writer's files are replaced through
// a temporary file, so a failed write keeps the old file whole.
#include "formats/DsvFile.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/Diagnostyka.h"
#include "core/IniFile.h"
#include "formats/DsvFileSettingsPredefined.h"
#include "formats/DsvSplit.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/os/Files.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "xml/XMLDocument.h"

namespace kad {

namespace {

constexpr std::size_t kExampleLength = 15;

std::string_view textOf(const Value& v) { return v.isText() ? std::string_view(v.asText()) : std::string_view(); }

ArrayRef textArray(std::vector<Value>&& cells) { return makeArray(std::move(cells)); }

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string isoDate(Date d) {
    const std::string ymd = DToS(d);
    return ymd.substr(0, 4) + "-" + ymd.substr(4, 2) + "-" + ymd.substr(6, 2);
}

bool inGroup(std::string_view letters, std::string_view type) { return letters.find(type) != std::string_view::npos; }

Value settingsOrOptions(const Value& oSettings) {
    return oSettings.isObject() ? oSettings : Value(DsvFileSettingsPredefined::current());
}

// A row's cells as values, made in place from the loaded text, whose slack
// lets a short cell go with one move of fixed size. Flattened: in a loop this
// size the compiler would leave the text's making to a call, with the size
// no longer fixed.
[[gnu::flatten]] void addCells(std::vector<Value>& cells, const char* at, const dsv::Span* s, std::size_t n) {
    for (std::size_t c = 0; c < n; ++c) cells.emplace_back(Value::TextWithSlack{{at + s[c].begin, s[c].size}});
}

}  // namespace

// The text is made straight into the value: a short cell is then copied once,
// with no move between temporaries.
Value DsvRows::Store::make(std::size_t row, std::size_t column) const {
    const std::string_view at = bytes(row, column);
    if (definitions.empty()) return Value(Value::TextWithSlack{at});
    std::string cell(at);
    for (const auto& [name, value] : definitions)
        if (cell.find(name) != std::string::npos) cell = StrTran(cell, name, value);
    return Value(std::move(cell));
}

ArrayRef DsvRows::Store::makeRow(std::size_t row) const {
    const std::size_t n = cellCount(row);
    std::vector<Value> cells;
    cells.reserve(n);
    if (definitions.empty()) {
        addCells(cells, text.data.get() + base[row], spans.data() + first[row], n);
    } else {
        for (std::size_t c = 0; c < n; ++c) cells.push_back(make(row, c));
    }
    return makeArray(std::move(cells));
}

const ArrayRef& DsvRows::array() const {
    if (!lazy_) return made_;
    Store& s = *lazy_;
    std::vector<Value> rows;
    rows.reserve(s.rows());
    for (std::size_t r = 0; r < s.rows(); ++r)
        rows.emplace_back(r < s.made.size() && s.made[r] ? s.made[r] : s.makeRow(r));
    made_ = makeArray(std::move(rows));
    lazy_.reset();  // the text goes with it
    return made_;
}

std::size_t DsvRows::size() const { return lazy_ ? lazy_->rows() : made_->size(); }

Value DsvRows::cell(std::size_t row, std::size_t column) const {
    if (!lazy_) {
        const Value r = made_->get(row);
        return r.isArray() ? r.asArray()->get(column) : Value();
    }
    const Store& s = *lazy_;
    if (row < 1 || row > s.rows()) return {};
    if (row <= s.made.size() && s.made[row - 1]) return s.made[row - 1]->get(column);
    if (column < 1 || column > s.cellCount(row - 1)) return {};
    return s.make(row - 1, column - 1);
}

// The store when the cell is one of its places: within the rows, its row not
// yet made into an array.
[[gnu::always_inline]] inline const DsvRows::Store* DsvRows::storeOf(std::size_t row, std::size_t column) const {
    const Store* const s = lazy_.get();
    if (!s || row < 1 || row > s->rows() || column < 1 || column > s->cellCount(row - 1) ||
        (row <= s->made.size() && s->made[row - 1]))
        return nullptr;
    return s;
}

Value DsvRows::row(std::size_t row) const {
    if (!lazy_) return made_->get(row);
    Store& s = *lazy_;
    if (row < 1 || row > s.rows()) return {};
    if (s.made.size() < s.rows()) s.made.resize(s.rows());
    s.plain = false;
    ArrayRef& r = s.made[row - 1];
    if (!r) r = s.makeRow(row - 1);
    return Value(r);
}

void DsvRows::define(std::vector<std::pair<std::string, std::string>> pairs) {
    if (lazy_ && lazy_->made.empty()) {
        lazy_->definitions = std::move(pairs);
        lazy_->plain = lazy_->definitions.empty();
        return;
    }
    const ArrayRef rows = array();
    for (Value& row : rows->items())
        for (Value& cell : row.asArray()->items()) {
            if (!cell.isText()) continue;
            const std::string* text = &cell.asText();
            for (const auto& [name, value] : pairs) {
                if (text->find(name) == std::string::npos) continue;
                cell = Value(StrTran(*text, name, value));
                text = &cell.asText();
            }
        }
}

void DsvFile::init() {
    aData = makeArray();
    aHeader = makeArray();
    aExample = makeArray();
    separator = "|";
    rowSeparator = "\n";
    trim = true;
    hasHeader = true;
    parseDefinitions = true;
    encoding = "Windows-1250";
    settings = false;
    smartSplit = false;
    error = Value();
}

std::string DsvFile::columnCountError() {
    return "Nieprawidłowy format pliku - liczba kolumna nagłówka nie odpowiada liczbie kolumn wiersza lub podano "
           "nieprawidłowy separator kolumn"_cp;
}

bool DsvFile::askSettings() {
    const Value dialog = send(ClassObject("DsvFileSettings"), "new");
    if (!send(dialog, "select").toLogical(false)) return false;
    encoding = get(dialog, "encoding").toText();
    separator = get(dialog, "separator").toText();
    hasHeader = get(dialog, "hasHeader").toLogical(false);
    return true;
}

bool DsvFile::load(const std::string& fileName) {
    aHeader = makeArray();
    aExample = makeArray();
    aData = makeArray();
    error = Value(std::string());

    // Read with no zero fill first.
    FileBytes bytes = MemoReadBytes(fileName);
    if (!bytes.data || dsv::isBlank(bytes.view())) {
        error = Value("Nie można wczytać pliku "_cp + fileName);
        return false;
    }
    if (settings && !askSettings()) return false;

    auto store = std::make_shared<DsvRows::Store>();
    if (encoding == "Windows-1250" || encoding == "OEM 852") {
        // Converted into a buffer of its own, the file's bytes go with the
        // load: the rows made later take their place rather than more memory.
        store->text = dsv::handleQuotesToBuffer(bytes.view(), encoding == "Windows-1250");
    } else if (encoding == "UTF-8") {
        std::string_view body(bytes.view());
        if (StartsWith(body, "\xEF\xBB\xBF")) body.remove_prefix(3);
        store->text =
            dsv::bufferOf(dsv::handleQuotes(body, [](std::string_view t) { return XMLDocument::UTFtoOEM(t); }));
    } else {
        error = Value("Nieobsługiwane kodowanie "_cp + encoding);
        return false;
    }
    if (!readRows(store, fileName)) return false;
    makeExamples();
    if (parseDefinitions) applyDefinitions(fileName);
    return true;
}

namespace {

// The rows a reader has cut before it guesses how many the file holds.
constexpr std::size_t kSampleRows = 1024;

Value textOfSpan(const char* row, dsv::Span s) { return Value(std::string_view(row + s.begin, s.size)); }

ArrayRef spansArray(const char* row, const dsv::Span* spans, std::size_t count) {
    std::vector<Value> cells;
    cells.reserve(count);
    for (std::size_t i = 0; i < count; ++i) cells.push_back(textOfSpan(row, spans[i]));
    return textArray(std::move(cells));
}

}  // namespace

bool DsvFile::readRows(const std::shared_ptr<DsvRows::Store>& store, const std::string& fileName) {
    char* const text = store->text.data.get();
    const std::string_view all = store->text.view();
    // The quote-aware split drops line breaks only outside quoted fields.
    const dsv::FieldOptions options{trim, true};
    // Each row's cells go straight to the store's places, and are taken back
    // when the row turns out to be the header or is skipped.
    std::vector<dsv::Span>& spans = store->spans;
    bool reserved = false;
    bool failed = false;
    // Each line is cut into its fields as soon as it is found, while its bytes
    // are still at hand from finding it (the quote-aware way cuts it in the
    // same pass where it can): its places from `from` on are its cells.
    auto readLine = [&](std::string_view line, std::size_t from, bool cut) {
        if (dsv::isBlank(line)) {
            spans.resize(from);
            return true;
        }
        // A field's place is kept in 32 bits: a longer row is beyond what the
        // reader holds.
        if (line.size() > UINT32_MAX) {
            aData = DsvRows(store);
            error = Value("Nie można wczytać pliku "_cp + fileName);
            failed = true;
            return false;
        }
        char* const row = text + (line.data() - all.data());
        if (!cut) dsv::splitPlainInPlace(row, line.size(), separator, options, spans);
        const std::size_t count = spans.size() - from;
        if (count == 0) return true;
        const dsv::Span* const cells = spans.data() + from;
        if (hasHeader && aHeader->empty()) {
            aHeader = spansArray(row, cells, count);
            spans.resize(from);
            return true;
        }
        const std::size_t names = aHeader->size();
        if (hasHeader && count != names &&
            !(count == names + 1 &&
              dsv::isBlank(std::string_view(row + cells[count - 1].begin, cells[count - 1].size)))) {
            if (count == 1) {
                spans.resize(from);
                return true;
            }
            const ArrayRef fields = spansArray(row, cells, count);
            spans.resize(from);
            aData = DsvRows(store);
            error = Value(columnCountError());
            reportColumnCount(fields);
            failed = true;
            return false;
        }
        // Rows mostly have about the field count and the length of the first
        // thousand; a field takes at least its separator, so a short-field file
        // is not given more than it can fill. Room reserved and never filled is
        // no loss where the block is mapped for itself, but in a heap that
        // keeps its memory the rows made next fill it and touch its pages for
        // the first time; a guess from a sample leaves little of it.
        if (!reserved && store->rows() == kSampleRows) {
            const auto at = static_cast<std::size_t>(row - text);
            const std::size_t sampled = at - store->base[0];
            const std::size_t left = (all.size() - at) * kSampleRows / sampled;
            const std::size_t more = left + left / 8 + 16;  // the rows still to come, with room
            const std::size_t rows = std::min(kSampleRows + more, all.size() / 8 + 16);
            spans.reserve(std::min(from + more * from / kSampleRows + 64, all.size() / 2 + rows));
            store->base.reserve(rows);
            store->first.reserve(rows + 1);
            reserved = true;
        }
        store->add(static_cast<std::size_t>(row - text));
        return true;
    };
    if (smartSplit) {
        dsv::forEachRowInPlace(text, all.size(), rowSeparator, separator, options, spans,
                               [&](std::size_t at, std::size_t size, std::size_t from) {
                                   return readLine(all.substr(at, size), from, true);
                               });
    } else {
        for (std::string_view line : dsv::splitPlainLines(all, rowSeparator))
            if (!readLine(line, spans.size(), false)) break;
    }
    if (failed) return false;
    aData = DsvRows(store);
    if (aData.size() > 0 && aHeader->empty()) {
        const std::size_t n = store->cellCount(0);
        for (std::size_t i = 1; i <= n; ++i) aHeader->add(Value("Kolumna "_cp + std::to_string(i)));
    }
    return true;
}

void DsvFile::reportColumnCount(const ArrayRef& row) const {
    if (!Diagnostyka::wlaczona()) return;
    const std::string& message = error.asText();
    Niepowodzenie(message);
    Diagnostyka::trace(Value(message));
    Diagnostyka::trace(Value("::aHeader << " + StrTrim(Value(aHeader->size()))));
    Diagnostyka::trace(Value(aHeader));
    Diagnostyka::trace(Value("aRow << " + StrTrim(Value(row->size()))));
    Diagnostyka::trace(Value(row));
}

void DsvFile::makeExamples() {
    aExample = makeArrayOfSize(aHeader->size());
    for (Value& e : aExample->items()) e = Value(std::string());
    if (aData.size() == 0) return;
    for (int column = 1; column <= colCount(); ++column) {
        std::string cell = getData(Value(1), Value(column)).toText();
        if (cell.size() > kExampleLength) cell = cell.substr(0, kExampleLength) + "...";
        aExample->at(column) = Value(std::move(cell));
    }
}

void DsvFile::applyDefinitions(const std::string& fileName) {
    auto ini = std::make_shared<IniFile>();
    ini->load(Value(fileName));
    std::vector<std::pair<std::string, std::string>> pairs;
    const ArrayRef group = ini->getGroup("Definicje");
    for (const Value& p : group->items()) {
        std::string name = p.asArray()->get(1).toText();
        if (!name.empty()) pairs.emplace_back(std::move(name), p.asArray()->get(2).toText());
    }
    if (pairs.empty()) return;
    aData.define(std::move(pairs));
}

namespace {

// Each with one named result, so that it is built in the caller's place: a
// function with two kinds of return would move the cell out.
Value rowOf(const DsvRows& rows, std::size_t n) {
    Value row = rows.row(n);
    if (!row.isArray()) row = Value(std::string());
    return row;
}

Value cellOf(const DsvRows& rows, std::size_t n, std::size_t column) {
    Value cell = rows.cell(n, column);
    if (!cell.isText()) cell = Value(std::string());
    return cell;
}

}  // namespace

Value DsvFile::getDataAny(const Value& nRow, const Value& xColumn) const {
    // A cell by row and column number from the loaded text: no value passes
    // through another on its way out.
    if (std::size_t row, column; cellNumbers(nRow, xColumn, row, column))
        if (const DsvRows::Store* s = aData.storeOf(row, column)) return s->make(row - 1, column - 1);
    // A row number below 1 or beyond any count finds no row (0 is none).
    const double r = nRow.toNumber(0);
    const auto n = r >= 1 && r < 0x1p53 ? static_cast<std::size_t>(r) : std::size_t{0};
    if (xColumn.isNil() || (xColumn.isNumber() && xColumn.toNumber() == 0) || (xColumn.isText() && xColumn.isEmpty()))
        return rowOf(aData, n);
    std::size_t column = 0;
    if (const double c = xColumn.toNumber(0); c >= 1 && c < 0x1p53) column = static_cast<std::size_t>(c);
    if (xColumn.isText()) column = static_cast<std::size_t>(getColumnPos(xColumn));
    return cellOf(aData, n, column);
}

std::string DsvFile::getColumn(const Value& xColumn) const {
    if (xColumn.isText()) return xColumn.asText();
    if (!xColumn.isNumber()) return {};
    const double n = xColumn.asNumber();
    if (n < 1 || n > colCount()) return {};
    return aHeader->get(static_cast<std::size_t>(n)).toText();
}

int DsvFile::getColumnPos(const Value& xColumn) const {
    if (xColumn.isNumber()) {
        const double n = xColumn.asNumber();
        return n >= 1 && n <= colCount() ? static_cast<int>(n) : 0;
    }
    if (!xColumn.isText()) return 0;
    std::string_view name(xColumn.asText());
    if (const auto cut = name.find(" <"); cut != std::string_view::npos) name = name.substr(0, cut);
    const auto& names = aHeader->items();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].isText() && names[i].asText() == name) return static_cast<int>(i + 1);
    return 0;
}

std::string DsvFile::getExample(const Value& xColumn) const {
    const int pos = getColumnPos(xColumn);
    return pos == 0 ? std::string() : aExample->get(static_cast<std::size_t>(pos)).toText();
}

ArrayRef DsvFile::SplitLines(std::string_view text, std::string_view rowSep, std::string_view fieldSep) {
    auto out = makeArray();
    for (std::string_view line : dsv::splitLines(text, rowSep, fieldSep)) out->add(Value(line));
    return out;
}

ArrayRef DsvFile::SplitLine(std::string_view line, std::string_view sep) {
    std::vector<Value> cells;
    dsv::splitLine(line, sep, {}, cells);
    return makeArray(std::move(cells));
}

std::string DsvFile::HandleQuotes(std::string_view text, const Value& bConvert) {
    std::function<std::string(std::string_view)> convert;
    if (bConvert.isBlock())
        convert = [&bConvert](std::string_view t) { return Eval(bConvert, Value(t)).toText(); };
    return dsv::handleQuotes(text, convert);
}

std::string DsvFile::saveValue(const Value& value, const Value& cType, const Value& lForce) {
    const bool force = lForce.toLogical(false);
    if (value.isNil()) return {};
    const std::string type = cType.isText() ? cType.asText() : std::string(1, value.typeLetter());
    if (inGroup("CMWQRJ", type)) {
        if (value.isEmpty()) return force ? "\"\"" : "";
        const std::string text = AllTrim(value.isText() ? value.asText() : Var2Char(value));
        return quoted(StrTran(StrTran(text, "\"", "\"\""), "\r\n", " "));
    }
    std::string plain;
    if (inGroup("NIYS", type)) {
        plain = StrTrim(value);
    } else if (inGroup("D", type)) {
        if (!value.isDate()) return force ? quoted(Var2Char(value)) : Var2Char(value);
        if (value.asDate().isEmpty()) return {};
        plain = isoDate(value.asDate());
    } else if (inGroup("L", type)) {
        plain = value.isLogical() ? (value.asLogical() ? "1" : "0") : Var2Char(value);
    } else if (inGroup("XVZHTE", type)) {
        return quoted(Var2Char(value));
    } else {
        return force ? "\"\"" : "";
    }
    return force ? quoted(plain) : plain;
}

std::string DsvFile::saveRow(const ArrayRef& aRow, const Value& oSettings) {
    const Value record = settingsOrOptions(oSettings);
    const std::string sep = get(record, "separator").toText();
    const Value force(get(record, "forceQualifier").toLogical(false));
    std::string row;
    if (aRow) {
        bool first = true;
        for (const Value& v : aRow->items()) {
            if (!first) row += sep;
            first = false;
            row += saveValue(v, Value(), force);
        }
    }
    return row + "\r\n";
}

bool DsvFile::saveFile(const std::string& fileName, const std::string& text, const Value& oSettings) {
    const std::string encodingName = get(settingsOrOptions(oSettings), "encoding").toText();
    std::string bytes;
    if (encodingName == "UTF-8")
        bytes = XMLDocument::OEMtoUTF(text, false);
    else if (encodingName == "OEM 852")
        bytes = text;
    else
        bytes = ConvToAnsiCP(text);
    return atomicWrite(fileName, bytes);
}

KAD_REGISTER(DsvFile, "DsvFile") {
    using D = DsvFile;
    c.member("aData", &D::aData, Vis::Protected)
        .member("aHeader", &D::aHeader, Vis::Protected)
        .member("aExample", &D::aExample, Vis::Protected)
        .member("separator", &D::separator)
        .member("rowSeparator", &D::rowSeparator)
        .member("trim", &D::trim)
        .member("hasHeader", &D::hasHeader)
        .member("parseDefinitions", &D::parseDefinitions)
        .member("encoding", &D::encoding)
        .member("settings", &D::settings)
        .member("smartSplit", &D::smartSplit)
        .member("error", &D::error)
        .method("init",
                [](D& d, Args&) {
                    d.init();
                    return d.self();
                })
        .method("load", [](D& d, Args& a) { return d.load(fromValue<std::string>(arg(a, 0))); })
        .method("getData", [](D& d, Args& a) { return d.getData(arg(a, 0), arg(a, 1)); })
        .method("rowCount", &D::rowCount)
        .method("getColumn", [](D& d, Args& a) { return d.getColumn(arg(a, 0)); })
        .method("colCount", &D::colCount)
        .method("getColumnPos", [](D& d, Args& a) { return d.getColumnPos(arg(a, 0)); })
        .method("getExample", [](D& d, Args& a) { return d.getExample(arg(a, 0)); })
        .classMethod("SplitLine",
                     [](const ClassInfo&, Args& a) { return D::SplitLine(textOf(arg(a, 0)), textOf(arg(a, 1))); })
        .classMethod("SplitLines",
                     [](const ClassInfo&, Args& a) {
                         return D::SplitLines(textOf(arg(a, 0)), textOf(arg(a, 1)), textOf(arg(a, 2)));
                     })
        .classMethod("HandleQuotes",
                     [](const ClassInfo&, Args& a) { return D::HandleQuotes(textOf(arg(a, 0)), arg(a, 1)); })
        .classMethod("saveValue",
                     [](const ClassInfo&, Args& a) { return D::saveValue(arg(a, 0), arg(a, 1), arg(a, 2)); })
        .classMethod("saveRow",
                     [](const ClassInfo&, Args& a) { return D::saveRow(fromValue<ArrayRef>(arg(a, 0)), arg(a, 1)); })
        .classMethod("saveFile", [](const ClassInfo&, Args& a) {
            return D::saveFile(fromValue<std::string>(arg(a, 0)), fromValue<std::string>(arg(a, 1)), arg(a, 2));
        });
}

}  // namespace kad
