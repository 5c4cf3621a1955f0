// DsvImport: the configuration calls, each returning the object so that calls
// chain; the conversion of a cell to a field's type; the column map's helpers
// and its dialog; and the import run. A default entry is {field, candidate
// columns, fixed value}; one field has at most one entry, kept at the place its
// name was first added. A map entry is {structure row, source}, where the
// source is "", a column name or an expression wrapped as &("...").
#include "formats/DsvImport.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <vector>

#include "core/Diagnostyka.h"
#include "formats/DSVImportMap.h"
#include "formats/DSVImportMapTable.h"
#include "formats/DsvFile.h"
#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/EventLoop.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// Open is three characters and close is two. extractExpression counts on these lengths through its
// literal 3 and 5, so a change here has to be made there too.
const std::string kExpressionOpen = "&(\"";
const std::string kExpressionClose = "\")";

// --- structure rows and map entries ---

std::string fieldName(const Value& row) { return row.isArray() ? row.asArray()->get(1).toText() : std::string(); }
// A structure row holds name, type and length at 1, 2 and 3. A value that is not an array gives an
// empty text or 0, so lookups on a missing row fail to match instead of raising.
std::string fieldType(const Value& row) { return row.isArray() ? row.asArray()->get(2).toText() : std::string(); }
double fieldLength(const Value& row) { return row.isArray() ? row.asArray()->get(3).toNumber() : 0; }
Value entryField(const Value& entry) { return entry.isArray() ? entry.asArray()->get(1) : Value(); }
std::string entrySource(const Value& entry) { return entry.isArray() ? entry.asArray()->get(2).toText() : std::string(); }

// --- dates ---

// Characters a..b of the text, counted from 1; the caller has checked the length.
std::string_view chars(std::string_view s, std::size_t a, std::size_t b) { return s.substr(a - 1, b - a + 1); }
int number(std::string_view s) { return static_cast<int>(Val(s)); }
// An empty text is refused as well, so the caller can rely on at least one digit when it takes the
// characters as a year.
bool digitsOnly(std::string_view s) {
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    return !s.empty();
}
// Both positions count from 1 and first lies before second, so testing the length against second
// covers both reads.
bool separatorsAt(std::string_view s, std::size_t first, std::size_t second, char sep) {
    return s.size() >= second && s[first - 1] == sep && s[second - 1] == sep;
}
// The separator standing at both positions, when it is one of `allowed`.
char sharedSeparator(std::string_view s, std::size_t first, std::size_t second, std::string_view allowed) {
    // The 0 returned when nothing matches reads as false, which lets textToDate use the result
    // directly as a condition. Mixed separators such as "05-03/2024" do not match.
    for (char sep : allowed)
        if (separatorsAt(s, first, second, sep)) return sep;
    return 0;
}
// Puts the parts into one day-first text for CToD. The year may be two digits or four and the day
// a single digit, as the callers pass them.
Date dayMonthYear(std::string_view day, std::string_view month, std::string_view year) {
    return CToD(std::string(day) + "/" + std::string(month) + "/" + std::string(year), "dd/mm/yyyy");
}

// The fourteen layouts, tried in order, and the last rule for everything else.
// A four-digit year outside the window around Y is read whole rather than cut
// down to eight characters, which would quietly change the year or lose it.
Date textToDate(std::string_view s) {
    const int y = Year(Today());
    // The window is closed at both ends: with the current year 2024 and a range of 3 it accepts
    // 2021 to 2027.
    const auto within = [y](int year, int range) { return year >= y - range && year <= y + range; };
    const std::size_t n = s.size();
    // Eight characters are ambiguous between year first and day first. Year first is chosen when
    // the leading pair is within a year of today: in 2025, "25-03-14" becomes "14/03/25".
    // Otherwise the text falls to the last line, since the layouts between need at least nine
    // characters, and is read day first.
    if (n == 8) {
        if (const char sep = sharedSeparator(s, 3, 6, "/.-")) {
            const bool nearYear = within(2000 + number(chars(s, 1, 2)), 1);
            // A text beginning with 17 and 12 is read as year and month whatever the current year
            // is, so "17-12-05" gives "05/12/17".
            const bool december17 = chars(s, 1, 5) == std::string{'1', '7', sep, '1', '2'};
            if (nearYear || december17) return dayMonthYear(chars(s, 7, 8), chars(s, 4, 5), chars(s, 1, 2));
        }
    }
    // Year first with four digits. Only the first ten characters are used, so a time after the
    // date does no harm: "1998-03-15 10:20" gives "15/03/1998". A year that is not all digits and
    // misses the window goes on to the layouts below.
    if (n >= 10 && sharedSeparator(s, 5, 8, "-/.")) {
        if (within(number(chars(s, 1, 4)), 3)) return dayMonthYear(chars(s, 9, 10), chars(s, 6, 7), chars(s, 3, 4));
        if (digitsOnly(chars(s, 1, 4))) return dayMonthYear(chars(s, 9, 10), chars(s, 6, 7), chars(s, 1, 4));
    }
    // Day first with a two-digit day. A blank is also allowed as separator here, so "15 03 2024"
    // is accepted.
    if (n >= 10 && sharedSeparator(s, 3, 6, "-/. ")) {
        if (within(number(chars(s, 7, 10)), 3)) return dayMonthYear(chars(s, 1, 2), chars(s, 4, 5), chars(s, 9, 10));
        if (digitsOnly(chars(s, 7, 10))) return dayMonthYear(chars(s, 1, 2), chars(s, 4, 5), chars(s, 7, 10));
    }
    // A one-digit day shifts the positions left by one: in "5 03 2024" the blanks stand at 2 and 5
    // and the year at 6 to 9. Blanks are the only separator taken in this layout.
    if (n >= 9 && separatorsAt(s, 2, 5, ' ')) {
        if (within(number(chars(s, 6, 9)), 3)) return dayMonthYear(chars(s, 1, 1), chars(s, 3, 4), chars(s, 8, 9));
        if (digitsOnly(chars(s, 6, 9))) return dayMonthYear(chars(s, 1, 1), chars(s, 3, 4), chars(s, 6, 9));
    }
    // The cut at eight characters also serves shorter texts, because substr stops at the end of
    // the text.
    return CToD(s.substr(0, 8), "dd/mm/yyyy");
}

// Letter case does not matter, but blanks do: "TAK" is true and "1 " is false. Whatever is not
// listed counts as false rather than as an error.
bool isTrue(const std::string& s) {
    if (s == "1") return true;
    const std::string lower = Lower(s);
    return lower == "tak" || lower == "true" || lower == "prawda";
}

// --- expressions ---

// The expression text with every column name replaced by a literal of the
// row's cell. Replacements are made only in the text the user wrote, never
// inside a literal already put in, so a cell that holds a later column's name
// still reads back as exactly its own bytes.
std::string withCells(const std::string& expression, const DsvFile& dsv, int row) {
    // The expression is kept as a list of pieces in their original order. A piece marked literal
    // is moved along untouched by later columns, which is what keeps cell contents out of the
    // search.
    struct Piece {
        std::string text;
        bool literal;
    };
    std::vector<Piece> pieces{{expression, false}};
    for (int n = 1; n <= dsv.colCount(); ++n) {
        const std::string name = dsv.getColumn(Value(n));
        // Names of one character and blank names are passed over; a single letter would also match
        // inside function names and other words of the expression.
        if (name.size() <= 1 || AllTrim(name).empty()) continue;
        std::string literal;
        std::vector<Piece> next;
        for (Piece& piece : pieces) {
            if (piece.literal || piece.text.find(name) == std::string::npos) {
                next.push_back(std::move(piece));
                continue;
            }
            // The cell is read on the first hit only, so columns the expression does not mention
            // cost no read, and a name used twice reuses the same literal.
            if (literal.empty()) literal = quoteLiteral(dsv.getData(Value(row), Value(n)).toText());
            std::size_t from = 0;
            // Splits the piece around the hits. For a column Cena, the text Val(Cena)*2 becomes
            // "Val(", the quoted cell and ")*2"; the first and last stay open to the remaining
            // columns.
            for (std::size_t at = piece.text.find(name); at != std::string::npos; at = piece.text.find(name, from)) {
                if (at > from) next.push_back({piece.text.substr(from, at - from), false});
                next.push_back({literal, true});
                from = at + name.size();
            }
            if (from < piece.text.size()) next.push_back({piece.text.substr(from), false});
        }
        pieces = std::move(next);
    }
    std::string out;
    for (const Piece& piece : pieces) out += piece.text;
    return out;
}

// --- the write step ---

void trace(const std::string& field, const Value& read, const std::string& source, int row) {
    // The type letter is that of the value as read, before conversion, which shows why a
    // conversion was refused. If the read itself failed, the value is still empty here.
    Diagnostyka::trace(Value("Błąd w trackie importu do kolumny "_cp + field + " wartości "_cp + Var2Char(read) +
                             " o typie " + std::string(1, read.typeLetter()) + " z kolumny CSV " + source +
                             " z wiersza " + StrTrim(Value(row))));
}

void putField(const std::string& name, const Value& value) {
    // The function references are static, so they are built on the first call and reused for the
    // later fields. FieldPut writes to the selected work area, hence write selects the target area
    // before it handles a row.
    static const FunctionRef fieldPut("FieldPut");
    static const FunctionRef fieldPos("FieldPos");
    fieldPut(fieldPos(name), value);
}

// The runtime's equality of a stored and an imported key value: one type, and
// texts equal but for trailing blanks.
bool sameKey(const Value& stored, const Value& imported) {
    // An empty imported value never matches, so a row without a key value is not taken for an
    // existing record. A stored "AB  " matches an imported "AB", but the number 1 does not match
    // the text "1".
    if (imported.isNil() || stored.kind() != imported.kind()) return false;
    if (stored.isText()) return equalsIgnoringTrailingBlanks(stored, imported);
    return exactEquals(stored, imported);
}

// --- dialogs ---

const char* const kBrak = "Brak";
const char* const kKolumna = "Kolumna";

std::string wyrazenie() { return "Wyrażenie"_cp; }
std::string brakWartosci() { return "<Brak wartości>"_cp; }

// A new object of a class reached by name, so that the dialogs need no more of
// the controls than their messages.
template <class... A>
Value newOf(const char* cls, A&&... a) {
    // A missing class is reported here by its name, before a message is sent to an empty value.
    const Value c = ClassObject(cls);
    if (c.isNil()) raiseError(EG_NOFUNC, "Brak klasy "_cp + cls, "DsvImport");
    return send(c, "new", std::forward<A>(a)...);
}


// The drawing area's current width and height.
std::pair<double, double> areaSize(const Value& okno) {
    const Value size = send(okno, "drawingAreaCurrentSize");
    // An answer that is not an array is taken as a size of zero, so the callers can compute
    // positions without a check of their own.
    if (!size.isArray()) return {0, 0};
    return {size.asArray()->get(1).toNumber(), size.asArray()->get(2).toNumber()};
}

// The OK and Anuluj buttons centred at the bottom of a drawing area w wide.
void placeButtons(const ArrayRef& buttons, double w) {
    // The 210 is two buttons of 100 and a gap of 10. For a width of 790 the buttons start at 290
    // and 400. makeButtons computes the same positions, so the two must be changed together.
    const double x = (w - 210) / 2;
    send(buttons->get(1), "setPos", pairOf(x, 10));
    send(buttons->get(2), "setPos", pairOf(x + 110, 10));
}

ArrayRef makeButtons(const Value& area, double w, const Value& onOk, const Value& onCancel) {
    const double x = (w - 210) / 2;
    const Value ok = newOf("PrzyciskZIkona", area, pairOf(x, 10), pairOf(100, 25), Value("OK"), Value(9));
    const Value cancel =
        newOf("PrzyciskZIkona", area, pairOf(x + 110, 10), pairOf(100, 25), Value("Anuluj"), Value(24));
    set(ok, "activate", onOk);
    set(cancel, "activate", onCancel);
    // The order matters: placeButtons moves item 1 to the left place, and map makes item 1 the
    // default button.
    return makeArray({ok, cancel});
}

Value destroyer(const Value& okno) {
    // The block is stored in the window or its buttons, so a strong reference would form a cycle
    // that keeps the window alive. Once the window is gone the block does nothing.
    std::weak_ptr<Object> weak = okno.asObject();
    return Value(makeBlock([weak](Args&) {
        if (auto o = weak.lock()) send(Value(o), "destroy");
        return Value();
    }));
}

// The controls carry their partners in cargo: a type list holds {column list, expression field}
// and a column list holds {structure row}. A control without such an array gives an empty value.
Value cargoItem(const Value& control, std::size_t i) {
    const Value cargo = get(control, "cargo");
    return cargo.isArray() ? cargo.asArray()->get(i) : Value();
}

std::string chosenText(const Value& list) { return send(list, "pobierzZawartosc").toText(); }

// The default entry of a field, by its exact name; null when there is none.
ArrayRef defaultEntry(const ArrayRef& defaults, const std::string& field) {
    // The entry itself is returned, not a duplicate, so chooseStart's changes to the candidates
    // stay in aDefaults.
    for (const Value& entry : defaults->items())
        if (entry.isArray() && entry.asArray()->get(1).toText() == field) return entry.asArray();
    return nullptr;
}

// The wait window of a long step, when the program has one; closed however
// the step ends.
class WaitWindow {
public:
    WaitWindow() {
        // Where the program has no such class, window_ stays empty and both close and the
        // destructor do nothing.
        if (!ClassObject("OknoOczekiwania").isNil()) window_ = newOf("OknoOczekiwania");
    }
    ~WaitWindow() {
        // Guarded because an exception leaving a destructor, above all during unwinding, would end
        // the program.
        if (!window_.isNil()) guarded([this] { send(window_, "destroy"); });
    }
    void close() {
        if (!window_.isNil()) send(window_, "destroy");
        // Emptying window_ keeps the destructor from destroying the window a second time. If
        // destroy raises, window_ is kept and the destructor tries once more.
        window_ = Value();
    }
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;

private:
    Value window_;
};

// Runs a step however the scope ends.
class OnExit {
public:
    explicit OnExit(std::function<void()> fn) : fn_(std::move(fn)) {}
    // An error in the step is caught here, so it can neither leave the destructor nor replace an
    // error already on its way.
    ~OnExit() { guarded(fn_); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    std::function<void()> fn_;
};

// A dialog that an error leaves behind is destroyed, so the application does
// not stay modal with nobody to close it.
class DestroyOnError {
public:
    // The count of exceptions in flight is taken at construction. A higher count in the destructor
    // means that this scope is being left by an error; an equal count means a normal exit, where
    // the dialog is left alone.
    explicit DestroyOnError(Value okno) : okno_(std::move(okno)), errors_(std::uncaught_exceptions()) {}
    ~DestroyOnError() {
        if (std::uncaught_exceptions() > errors_) guarded([this] { send(okno_, "destroy"); });
    }
    DestroyOnError(const DestroyOnError&) = delete;
    DestroyOnError& operator=(const DestroyOnError&) = delete;

private:
    Value okno_;
    int errors_;
};

}  // namespace

// Tells two empty results apart: an empty value with failed false means that the source gave
// nothing, and with failed true that reading, converting or writing raised an error.
struct DsvImport::Cell {
    Value value;
    bool failed = false;
};

// A name is ignored when it starts with two underscores, when it equals a text entry in any letter
// case, or when a block entry answers true for it. Entries of other kinds have no effect.
bool DsvImport::isIgnored(const std::string& field) const {
    if (StartsWith(field, "__")) return true;
    for (const Value& entry : aIgnore->items()) {
        if (entry.isText() && Upper(entry.asText()) == Upper(field)) return true;
        if (entry.isBlock() && Eval(entry, field).toLogical(false)) return true;
    }
    return false;
}

std::string DsvImport::normalize(std::string_view text) {
    std::string s(text);
    // Cuts off the example that map adds to a list item, so "Cena <12,50>" and "Cena" normalize
    // alike.
    if (const auto cut = s.find(" <"); cut != std::string::npos) s = AllTrim(s.substr(0, cut));
    s = Upper(s);
    // The two strings are paired by position, so they must keep the same length and order. Only
    // capitals are listed, which is why Upper has to run first. With the skipped characters,
    // "Kod-pocztowy #1" becomes "KODPOCZTOWY1".
    static const std::string polish = "ĄĆĘŁŃÓŚŻŹ"_cp;
    static const std::string plain = "ACELNOSZZ";
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        if (ch == '#' || ch == ' ' || ch == '-') continue;
        const auto at = polish.find(ch);
        out += at == std::string::npos ? ch : plain[at];
    }
    return out;
}

Value DsvImport::convertType(const Value& value, const std::string& type, const std::string& name) const {
    // A value already of the wanted type is returned as it is, before any step below.
    if (std::string(1, value.typeLetter()) == type) return value;
    Value out = value;
    // These three types are converted from text only; another source type raises an error, which
    // readCell turns into a failed cell. For other target types no conversion is tried.
    if (type == "N" || type == "L" || type == "D") {
        if (!value.isText())
            raiseError(EG_ARG, "Nie można zamienić wartości typu "_cp + std::string(1, value.typeLetter()) +
                                   " na typ " + type, "DsvImport:convertType", Value(makeArray({value})));
        const std::string& text = value.asText();
        // The comma becomes a point and the blanks go before Val reads the text: "1 234,50" turns
        // into "1234.50" and then 1234.5. Without the second step the number would be broken at
        // the blank.
        if (type == "N") out = Value(Val(StrTran(StrTran(text, ",", "."), " ")));
        if (type == "L") out = Value(isTrue(text));
        if (type == "D") out = Value(textToDate(text));
    }
    if (name == "KOD" && out.isText()) out = Value(StrTran(out.asText(), " "));
    return out;
}

bool DsvImport::isExpression(std::string_view source) {
    // The length test is needed because the opening and the closing share the quote character: the
    // four characters &(") start and end correctly, yet hold no complete wrapper.
    return source.size() >= kExpressionOpen.size() + kExpressionClose.size() && source.starts_with(kExpressionOpen) &&
           source.ends_with(kExpressionClose);
}

std::string DsvImport::extractExpression(std::string_view source) {
    // Guards the subtraction below, which is unsigned and would wrap round for a shorter text. The
    // wrapper itself is not checked, so isExpression should be asked first. From &("Val(Cena)")
    // the result is Val(Cena).
    if (source.size() < 5) return {};
    return std::string(source.substr(3, source.size() - 5));
}

// The expression form is tested before the column names. A source that is neither gives an empty
// value, which readCell treats as nothing to write and not as an error. Rows count from 1.
Value DsvImport::getData(const DsvFile& dsv, const std::string& source, int row) const {
    if (isExpression(source)) return evaluate(withCells(extractExpression(source), dsv, row));
    if (dsv.getColumnPos(Value(source)) != 0) return dsv.getData(Value(row), Value(source));
    return {};
}

// Reverses the labels that map puts into the column list: "Cena <12,50>" gives "Cena", and the
// item "<Brak wartości>" gives an empty text, that is, a field without a source.
std::string DsvImport::RemoveValueFrom(std::string_view text) {
    const auto cut = text.find('<');
    return cut == std::string_view::npos ? std::string(text) : AllTrim(text.substr(0, cut));
}

// Drops the whole configuration, so it belongs before the other configuration calls. The audit
// fields are added last because addIgnore needs the new aIgnore array.
void DsvImport::init() {
    aDefaults = makeArray();
    aIgnore = makeArray();
    aBeforeAppend = makeArray();
    aAfterAppend = makeArray();
    aOverwriteOnSame = makeArray();
    nWorkspace = Value();
    aStruct = Value();
    nCount = 0;
    cTable.clear();
    for (const char* audit : {"WST_UZYTK", "WST_DATA", "ZMI_UZYTK", "ZMI_DATA"}) addIgnore(Value(audit));
}

// Only the name is kept. It is the key under which the column map is remembered and the table for
// which field descriptions are asked; records are written to the area given to toWorkspace.
void DsvImport::toTable(const std::string& table) { cTable = table; }

// The area must be selected before DbStruct, which describes the selected area. The area stays
// selected afterwards.
void DsvImport::toWorkspace(const Value& workspace) {
    nWorkspace = workspace;
    callFunction("DbSelectArea", workspace);
    aStruct = callFunction("DbStruct");
}

// A repeated call for a field adds to its candidates but replaces its fixed value, even by an
// empty one. After {"A"} with 1 and then {"B"} with 5, the entry holds {"A", "B"} and 5. Names are
// compared exactly, and a null candidate list counts as empty.
void DsvImport::addDefault(const std::string& column, const ArrayRef& candidates, const Value& value) {
    const ArrayRef given = candidates ? candidates : makeArray();
    for (Value& entry : aDefaults->items()) {
        const ArrayRef& e = entry.asArray();
        if (e->get(1).toText() != column) continue;
        if (!e->get(2).isArray()) e->at(2) = Value(makeArray());
        AConcat(e->at(2).asArray(), given);
        e->at(3) = value;
        return;
    }
    aDefaults->add(Value(makeArray({Value(column), Value(given), value})));
}

// Makes each field's own name a candidate column. It needs the structure from toWorkspace and does
// nothing without it. It passes an empty fixed value, so fixed values have to be set after this
// call or they are lost.
void DsvImport::addStructDefaults() {
    if (!aStruct.isArray()) return;
    for (const Value& row : aStruct.asArray()->items()) {
        const Value name = row.isArray() ? row.asArray()->get(1) : Value();
        if (name.isText()) addDefault(name.asText(), makeArray({name}), Value());
    }
}

void DsvImport::addIgnore(const Value& entry) { aIgnore->add(entry); }
// These blocks run in the order they were added, once for each row that obtained a locked record.
void DsvImport::beforeAppend(const Value& block) { aBeforeAppend->add(block); }
void DsvImport::afterAppend(const Value& block) { aAfterAppend->add(block); }
// With several key fields, a record has to agree in all those that are mapped before it is
// overwritten.
void DsvImport::overwriteOnSame(const std::string& field) { aOverwriteOnSame->add(Value(field)); }

// --- the mapping dialog ---


void DsvImport::chooseStart(const Value& choice, const Value& columns, const Value& expression,
                            const ArrayRef& entry, const std::string& remembered,
                            const std::string& description) const {
    const int items = static_cast<int>(send(columns, "numItems").toNumber());
    // Items and candidates are compared in normalized form, so letter case, Polish letters, blanks
    // and the example after the name make no difference.
    const auto itemForm = [&](int i) { return normalize(send(columns, "getItem", Value(i)).toText()); };
    const auto choose = [&](int i) {
        send(choice, "ustawDana", Value(kKolumna));
        send(columns, "ustawDana", Value(i));
    };
    // The source remembered from an earlier import takes precedence over the candidates. A column
    // is looked for first and an expression second; if the file no longer has that column, the
    // candidates below decide.
    if (!remembered.empty()) {
        const std::string wanted = normalize(remembered);
        for (int i = 1; i <= items; ++i) {
            if (itemForm(i) != wanted) continue;
            choose(i);
            return;
        }
        if (isExpression(remembered)) {
            send(choice, "ustawDana", Value(wyrazenie()));
            send(expression, "UstawDana", Value(extractExpression(remembered)));
            return;
        }
    }
    // The description joins the candidates, and all of them stay normalized
    // in the entry after the dialog.
    if (!entry->at(2).isArray()) entry->at(2) = Value(makeArray());
    const ArrayRef& candidates = entry->at(2).asArray();
    candidates->add(Value(description));
    for (Value& name : candidates->items()) name = Value(normalize(name.toText()));
    // The break leaves only the inner loop. When several columns of the file fit, the last of them
    // stays chosen, whereas the remembered source above stops at the first.
    for (int i = 1; i <= items; ++i) {
        const std::string form = itemForm(i);
        for (const Value& name : candidates->items())
            if (name.asText() == form) {
                choose(i);
                break;
            }
    }
}

void DsvImport::mapChanged(const Value& typ, Value columns, Value expression) {
    // The event block passes just the type list; its partners are then taken from cargo. A caller
    // that has the controls at hand can pass them instead.
    if (columns.isNil()) columns = cargoItem(typ, 1);
    if (expression.isNil()) expression = cargoItem(typ, 2);
    const std::string chosen = chosenText(typ);
    if (chosen == kBrak) {
        send(columns, "hide");
        send(expression, "hide");
        return;
    }
    if (chosen == kKolumna) {
        send(columns, "show");
        send(expression, "hide");
        return;
    }
    if (chosen == wyrazenie()) {
        send(columns, "hide");
        send(expression, "show");
        return;
    }
    Niepowodzenie("Nierozpoznany typ "_cp + chosen);
}

// Returns an empty value when a choice is incomplete, and the dialog then stays open for
// correction. Two lists are built side by side: the map with whole structure rows for the import,
// and the remembered one with field names only.
Value DsvImport::mapOk(const std::string& table, const ArrayRef& typ) {
    auto map = makeArray();
    auto remembered = makeArray();
    for (const Value& choice : typ->items()) {
        const Value columns = cargoItem(choice, 1);
        const Value row = cargoItem(columns, 1);
        const std::string chosen = chosenText(choice);
        std::string source;
        if (chosen == kKolumna) {
            source = RemoveValueFrom(chosenText(columns));
        } else if (chosen == wyrazenie()) {
            const std::string text = AllTrim(send(cargoItem(choice, 2), "PobierzDana").toText());
            // An expression left blank stops the confirmation. Both early returns come before
            // UpdateTable, so a refused attempt leaves the remembered map as it was.
            if (text.empty()) {
                Niepowodzenie("Brak wartości dla "_cp + fieldName(row));
                return {};
            }
            source = kExpressionOpen + text + kExpressionClose;
        } else if (chosen != kBrak) {
            Niepowodzenie("Nierozpoznany typ "_cp + chosen);
            return {};
        }
        // A field set to Brak is entered too, with an empty source. writeFields needs that entry
        // to find the field's fixed value.
        map->add(Value(makeArray({row, Value(source)})));
        remembered->add(Value(makeArray({Value(fieldName(row)), Value(source)})));
    }
    DSVImportMap::UpdateTable(table, remembered);
    return Value(map);
}

ArrayRef DsvImport::map(const std::shared_ptr<DsvFile>& dsv) {
    // Shared with the OK button's block, which fills it while the event loop runs. It starts as an
    // empty array, and that is what import takes as a cancelled dialog.
    auto result = std::make_shared<Value>(Value(makeArray()));
    const std::string table = cTable;
    const Value okno = newOf("OknoModalne", pairOf(790, 600), Value("Mapowanie danych"));
    set(okno, "maxButton", Value(true));
    set(okno, "close", destroyer(okno));
    send(okno, "create");
    const DestroyOnError guard(okno);
    // Covers the building of the dialog, which creates several controls for each field. It is
    // declared after the guard, so on an error it is closed before the dialog.
    WaitWindow wait;
    const Value area = get(okno, "drawingArea");
    const auto [w, h] = areaSize(okno);
    // Leaves 45 at the bottom for the buttons and 10 at the other sides; the 55 is 45 plus 10. The
    // resize block below uses the same margins.
    const Value panel = newOf("Panel", area, pairOf(10, 45), pairOf(w - 20, h - 55));

    const ArrayRef rows = aStruct.isArray() ? aStruct.asArray() : makeArray();
    // The fields are counted first because positions are measured from the bottom: three fields
    // start at y = 70 and continue at 40 and 10, so the first field stands on top.
    int n = 0;
    for (const Value& row : rows->items())
        if (!isIgnored(fieldName(row))) ++n;
    auto typ = makeArray();
    const auto stored = DSVImportMap::GetTable(cTable);
    double y = (n - 1) * 30 + 10;
    for (const Value& row : rows->items()) {
        const std::string name = fieldName(row);
        if (isIgnored(name)) continue;
        std::string description = callFunction("XdlDescription", cTable, name, true).toText();
        if (description.empty()) description = name;
        newOf("Napis", panel, pairOf(0, y), Value(description));
        // The height of a list box includes its opened list. With 200 high from y - 180, and 400
        // high from y - 380 below, both end at y + 20, level with the expression field.
        const Value choice = newOf("PoleZwijane", panel, pairOf(250, y - 180), pairOf(90, 200));
        send(choice, "create");
        for (const std::string& item : {std::string(kBrak), std::string(kKolumna), wyrazenie()})
            send(choice, "addItem", Value(item));
        // Item 1 is Brak, so a field without a suggestion is not imported from the file. The
        // hidden column list and expression field agree with this state.
        send(choice, "ustawDana", Value(1));
        const Value columns = newOf("PoleZwijane", panel, pairOf(350, y - 380), pairOf(390, 400));
        send(columns, "create");
        send(columns, "addItem", Value(brakWartosci()));
        for (int c = 1; c <= dsv->colCount(); ++c) {
            std::string item = dsv->getColumn(Value(c));
            // Columns without a name are left out, so a place in this list is not a column number.
            // That is why the chosen source is kept by name.
            if (item.empty()) continue;
            if (const std::string example = dsv->getExample(Value(c)); !example.empty()) item += " <" + example + ">";
            send(columns, "addItem", Value(item));
        }
        send(columns, "hide");
        const Value expression = newOf("PoleTekstowe", panel, pairOf(350, y), pairOf(390, 20), Value(100));
        send(expression, "create");
        send(expression, "hide");
        set(columns, "cargo", Value(makeArray({row})));
        set(choice, "cargo", Value(makeArray({columns, expression})));
        // The importer is held weakly, so a list that outlives it does not call into a destroyed
        // object.
        std::weak_ptr<Object> weakMe = self();
        set(choice, "itemSelected", Value(makeBlock([weakMe](Args& a) {
                if (auto d = weakMe.lock()) dynamic_cast<DsvImport&>(*d).mapChanged(arg(a, 2));
                return Value();
            })));
        // The remembered source is asked for only when the field has a default entry; other fields
        // start at Brak.
        if (const ArrayRef entry = defaultEntry(aDefaults, name))
            chooseStart(choice, columns, expression, entry, stored->GetMapFrom(name), description);
        typ->add(choice);
        y -= 30;
    }
    send(panel, "arrange");

    // The buttons' blocks refer to the dialog weakly: the dialog owns them.
    std::weak_ptr<Object> weakOkno = okno.asObject();
    const ArrayRef buttons = makeButtons(area, w, Value(makeBlock([this, result, table, typ, weakOkno](Args&) {
                                             // A refused confirmation resets the result to an
                                             // empty array and leaves the window open. Closing the
                                             // dialog afterwards therefore counts as cancelling.
                                             const Value m = mapOk(table, typ);
                                             *result = m.isArray() ? m : Value(makeArray());
                                             const auto o = weakOkno.lock();
                                             if (o && m.isArray() && !m.asArray()->empty()) send(Value(o), "destroy");
                                             return Value();
                                         })),
                                         destroyer(okno));
    set(buttons->get(1), "default", Value(true));
    set(okno, "drawingAreaResize", Value(makeBlock([weakOkno, panel, buttons](Args&) {
            const auto o = weakOkno.lock();
            if (!o) return Value();
            const auto [nw, nh] = areaSize(Value(o));
            send(panel, "setSize", pairOf(nw - 20, nh - 55));
            placeButtons(buttons, nw);
            return Value();
        })));
    send(okno, "show");
    // Closed once the dialog is shown; otherwise it would remain for as long as the user works in
    // the dialog.
    wait.close();
    EventLoop(okno);
    return result->isArray() ? result->asArray() : makeArray();
}

// --- the import run ---


bool DsvImport::loadFile(DsvFile& dsv, const std::string& file) const {
    dsv.settings = true;
    dsv.parseDefinitions = false;
    dsv.smartSplit = true;
    if (dsv.load(file)) return true;
    // Kept before the retry, because the second load may change the error text and the message
    // should name the first cause.
    const std::string first = dsv.error.toText();
    // A failure with an error text is tried a second time, with a semicolon if the separator was a
    // comma. The retry also counts as success when it leaves no error text. A first failure
    // without a text returns false with no message.
    if (!first.empty()) {
        if (dsv.separator == ",") {
            dsv.separator = ";";
            dsv.settings = false;
        }
        if (dsv.load(file) || dsv.error.toText().empty()) return true;
    }
    if (!first.empty()) Niepowodzenie(first);
    return false;
}

DsvImport::Cell DsvImport::readCell(const DsvFile& dsv, const Value& field, const std::string& source, int row,
                                    bool write) const {
    Cell cell;
    // Declared outside the guarded step, so that after a failed conversion the trace can still
    // show the value as it was read.
    Value read;
    const std::string name = fieldName(field);
    const auto error = guarded([&] {
        read = getData(dsv, source, row);
        // Nothing was read, so nothing is written: an overwritten record keeps the old content of
        // this field, and the cell does not count as failed.
        if (read.isNil()) return;
        cell.value = convertType(read, fieldType(field), name);
        if (write) putField(name, cell.value);
    });
    if (!error) return cell;
    trace(name, read, source, row);
    return {Value(), true};
}

ArrayRef DsvImport::previewData(const DsvFile& dsv, const ArrayRef& map) const {
    auto data = makeArray();
    for (int row = 1; row <= dsv.rowCount(); ++row) {
        auto cells = makeArray();
        // Fields without a source get no cell. showPreview skips the same entries when it numbers
        // its columns, and the two must stay in step. A failed cell still takes its place, so the
        // following cells do not shift.
        for (const Value& entry : map->items()) {
            const std::string source = entrySource(entry);
            if (source.empty()) continue;
            cells->add(Value(Var2Char(readCell(dsv, entryField(entry), source, row, false).value)));
        }
        data->add(Value(cells));
    }
    return data;
}

// Returns true with the area standing on the matching record, which write then locks and
// overwrites. The target area must already be selected.
bool DsvImport::searchSame(const DsvFile& dsv, const ArrayRef& map, int row, bool& failed) const {
    // Each key's imported value is read once for the row; keys without a map
    // entry are not compared, and with none left there is nothing to find.
    std::vector<std::pair<std::string, Value>> keys;
    for (const Value& key : aOverwriteOnSame->items()) {
        const std::string name = key.toText();
        for (const Value& entry : map->items()) {
            if (fieldName(entryField(entry)) != name) continue;
            const Cell cell = readCell(dsv, entryField(entry), entrySource(entry), row, false);
            if (cell.failed) {
                // A key that cannot be converted ends the search. The caller then appends the row
                // as a new record and counts it among the errors.
                failed = true;
                return false;
            }
            keys.emplace_back(name, cell.value);
            break;
        }
    }
    if (keys.empty()) return false;
    // The linear scan reads the area directly: it runs once per file row over
    // every record, and each step by name would cost a function lookup.
    WorkArea& area = WorkAreaSet::current().selectedInUse();
    std::vector<int> positions;
    // Positions are looked up once for the whole scan. A field unknown to the area gives 0, and
    // the comparison below then fails for every record.
    for (const auto& key : keys) positions.push_back(area.fieldPos(key.first));
    for (area.goTop(); !area.eof(); area.skip(1)) {
        bool same = true;
        for (std::size_t k = 0; k < keys.size() && same; ++k)
            same = positions[k] != 0 && sameKey(area.fieldGet(positions[k]), keys[k].second);
        // Leaves the loop without moving on, since the record position is part of the result.
        if (same) return true;
    }
    return false;
}

// Carries on after a failing field, so the remaining fields of the row are still written; the
// result only tells whether all of them succeeded.
bool DsvImport::writeFields(const DsvFile& dsv, const ArrayRef& map, int row) const {
    bool whole = true;
    for (const Value& entry : map->items()) {
        const Value field = entryField(entry);
        const std::string source = entrySource(entry);
        if (!source.empty()) {
            if (readCell(dsv, field, source, row, true).failed) whole = false;
            continue;
        }
        // A fixed value of a type the field cannot hold fails that field
        // alone, like a failing cell, instead of ending the write step.
        const std::string name = fieldName(field);
        for (const Value& d : aDefaults->items()) {
            // Fixed values apply only to fields without a source, and an empty fixed value means
            // that none was given.
            if (!d.isArray() || d.asArray()->get(1).toText() != name || d.asArray()->get(3).isNil()) continue;
            const Value value = d.asArray()->get(3);
            if (guarded([&] { putField(name, value); })) {
                trace(name, value, source, row);
                whole = false;
            }
        }
    }
    return whole;
}

void DsvImport::write(const DsvFile& dsv, const ArrayRef& map) {
    WaitWindow wait;
    // The counters belong to one run and start again here, so after import they describe the
    // latest write.
    nCount = 0;
    nCountSkipped = 0;
    nCountErrors = 0;
    for (int row = 1; row <= dsv.rowCount(); ++row) {
        // Repeated for each row, because a configured block or an expression may have selected
        // another area in the meantime.
        callFunction("DbSelectArea", nWorkspace);
        bool failed = false;
        // Without key fields no search is made and each row is appended.
        const bool same = !aOverwriteOnSame->empty() && searchSame(dsv, map, row, failed);
        // A failed append leaves no record to write into: the row is skipped.
        const bool locked = same ? RecLock() : RecAppend(false);
        if (locked) {
            // These blocks run when the record already exists and is locked, but before the
            // imported fields are written, so imported values replace what they set. The second
            // group runs before the unlock and can still change the record.
            for (const Value& b : aBeforeAppend->items()) Eval(b);
            if (!writeFields(dsv, map, row)) failed = true;
            for (const Value& b : aAfterAppend->items()) Eval(b);
            RecUnlock();
        } else {
            ++nCountSkipped;
        }
        if (failed) ++nCountErrors;
        // Counts skipped and faulty rows too. Ten rows with one refused lock and two rows with bad
        // cells give 10, 1 and 2; one row may count both as skipped and as faulty.
        ++nCount;
    }
    if (nCountSkipped > 0 || nCountErrors > 0)
        Niepowodzenie("Nie zapisano wierszy: "_cp + StrTrim(Value(nCountSkipped)) + ". Wiersze z błędami wartości: "_cp +
                      StrTrim(Value(nCountErrors)) + ".");
}

bool DsvImport::showPreview(const ArrayRef& map, const ArrayRef& data) {
    // Set only by the OK button, so closing the window in another way answers false.
    auto confirmed = std::make_shared<bool>(false);
    const Value okno = newOf("OknoModalne", pairOf(790, 590), Value("Podgląd importowanych danych"_cp));
    set(okno, "maxButton", Value(true));
    set(okno, "close", destroyer(okno));
    send(okno, "create");
    const DestroyOnError guard(okno);
    const Value area = get(okno, "drawingArea");
    const auto [w, h] = areaSize(okno);
    const Value browse = newOf("Przegladarka", area, pairOf(10, 45), pairOf(w - 20, h - 55));
    set(browse, "aArray", Value(data));
    set(browse, "nWiersze", Value(2));
    send(browse, "create");
    std::weak_ptr<Object> weakOkno = okno.asObject();
    const ArrayRef buttons = makeButtons(area, w, Value(makeBlock([confirmed, weakOkno](Args&) {
                                             *confirmed = true;
                                             if (auto o = weakOkno.lock()) send(Value(o), "destroy");
                                             return Value();
                                         })),
                                         destroyer(okno));
    std::weak_ptr<Object> weakMe = self();
    set(okno, "drawingAreaResize", Value(makeBlock([weakMe, weakOkno, browse, buttons](Args&) {
            const auto me = weakMe.lock();
            const auto o = weakOkno.lock();
            if (me && o) dynamic_cast<DsvImport&>(*me).importResize(Value(o), browse, buttons);
            return Value();
        })));
    send(okno, "show");
    // Set up before the variable is assigned, so an error while the columns are built also clears
    // it and the browser is not kept alive by a public variable.
    const OnExit forget([] { Publics::set("oDsvImportPrzegladarka", Value()); });
    // The column blocks below are compiled from text and reach the browser only by this public
    // name, so it has to be set before the first column is added.
    Publics::set("oDsvImportPrzegladarka", browse);
    int n = 0;
    for (const Value& entry : map->items()) {
        if (entrySource(entry).empty()) continue;
        const Value field = entryField(entry);
        // The number rises only for fields with a source. If the second of three fields has none,
        // the columns read wiersz[1] and wiersz[2], just as previewData stored the cells.
        const Value block(compileBlock("{||oDsvImportPrzegladarka:wiersz[" + StrTrim(Value(++n)) + "]}"));
        // Long fields are held to a width of 40, so a length of 254 gives 40 while a length of 8
        // stays 8.
        const double width = std::min(fieldLength(field), 40.0);
        send(browse, "addColumn", block, Value(width), callFunction("XdlDescription", cTable, fieldName(field)));
    }
    send(browse, "refreshAll");
    EventLoop(okno);
    return *confirmed;
}

void DsvImport::importResize(const Value& okno, const Value& browse, const ArrayRef& buttons) {
    // Uses the margins that showPreview set at creation, so the browser keeps its distance from
    // the buttons at any size.
    const auto [w, h] = areaSize(okno);
    send(browse, "setSize", pairOf(w - 20, h - 55));
    placeButtons(buttons, w);
}

// Runs load, mapping, preview and write in turn, and stops with false when a step fails or the
// user cancels. Nothing is written to the table before the preview is confirmed. True means that
// the write step ran; rows may still have been skipped, which countSkipped and countErrors tell.
bool DsvImport::import(const std::string& file) {
    Publics::set("oDsvImportPrzegladarka", Value());
    auto dsv = std::make_shared<DsvFile>();
    if (!loadFile(*dsv, file)) return false;
    const ArrayRef columnMap = map(dsv);
    if (columnMap->empty()) return false;
    const ArrayRef data = previewData(*dsv, columnMap);
    if (data->empty()) {
        Niepowodzenie("Nie odnaleziono wierszy do zaimportowania");
        return false;
    }
    if (!showPreview(columnMap, data)) return false;
    write(*dsv, columnMap);
    return true;
}

namespace {

// Registers a configuration call that answers the object itself.
template <class F>
auto chained(F f) {
    // The result of the wrapped call is dropped and the object returned, which is what lets a
    // caller write several configuration calls in one chain.
    return [f](DsvImport& d, Args& a) {
        f(d, a);
        return d.self();
    };
}

std::string textArg(const Args& a, std::size_t i) { return fromValue<std::string>(arg(a, i)); }

}  // namespace

KAD_REGISTER(DsvImport, "DsvImport") {
    using D = DsvImport;
    c.member("aDefaults", &D::aDefaults, Vis::Hidden)
        .member("aIgnore", &D::aIgnore, Vis::Hidden)
        .member("aBeforeAppend", &D::aBeforeAppend, Vis::Hidden)
        .member("aAfterAppend", &D::aAfterAppend, Vis::Hidden)
        .member("aOverwriteOnSame", &D::aOverwriteOnSame, Vis::Hidden)
        .member("nWorkspace", &D::nWorkspace, Vis::Hidden)
        .member("aStruct", &D::aStruct, Vis::Hidden)
        .member("nCount", &D::nCount, Vis::Hidden)
        .member("cTable", &D::cTable, Vis::Hidden)
        .method("isIgnored", [](D& d, Args& a) { return d.isIgnored(textArg(a, 0)); }, Vis::Hidden)
        .method("normalize", [](D&, Args& a) { return D::normalize(textArg(a, 0)); }, Vis::Hidden)
        .method("map",
                [](D& d, Args& a) {
                    const Value dsv = arg(a, 0);
                    // A value that is no object and an object of another class both end as null,
                    // so one test below covers the two cases.
                    auto reader = dsv.isObject() ? std::dynamic_pointer_cast<DsvFile>(dsv.asObject()) : nullptr;
                    if (!reader) raiseError(EG_ARG, "Brak czytnika pliku DSV", "DsvImport:map", dsv);
                    return d.map(reader);
                },
                Vis::Hidden)
        .method("convertType",
                [](D& d, Args& a) { return d.convertType(arg(a, 0), textArg(a, 1), textArg(a, 2)); }, Vis::Hidden)
        .method("isExpression", [](D&, Args& a) { return D::isExpression(textArg(a, 0)); }, Vis::Hidden)
        .method("extractExpression", [](D&, Args& a) { return D::extractExpression(textArg(a, 0)); }, Vis::Hidden)
        .method("getData",
                [](D& d, Args& a) {
                    const Value dsv = arg(a, 0);
                    // A plain pointer is enough here, because the local value dsv holds the object
                    // until the call returns.
                    const DsvFile* reader = dsv.isObject() ? dynamic_cast<const DsvFile*>(dsv.asObject().get()) : nullptr;
                    if (!reader) raiseError(EG_ARG, "Brak czytnika pliku DSV", "DsvImport:getData", dsv);
                    return d.getData(*reader, textArg(a, 1), static_cast<int>(arg(a, 2).toNumber()));
                },
                Vis::Hidden)
        .method("mapOk", [](D& d, Args& a) { return d.mapOk(textArg(a, 0), fromValue<ArrayRef>(arg(a, 1))); })
        .method("mapChanged", [](D& d, Args& a) { d.mapChanged(arg(a, 0), arg(a, 1), arg(a, 2)); })
        .method("init", chained([](D& d, Args&) { d.init(); }))
        .method("toTable", chained([](D& d, Args& a) { d.toTable(textArg(a, 0)); }))
        .method("toWorkspace", chained([](D& d, Args& a) { d.toWorkspace(arg(a, 0)); }))
        .method("addDefault", chained([](D& d, Args& a) {
                    d.addDefault(textArg(a, 0), fromValue<ArrayRef>(arg(a, 1)), arg(a, 2));
                }))
        .method("addStructDefaults", chained([](D& d, Args&) { d.addStructDefaults(); }))
        .method("addIgnore", chained([](D& d, Args& a) { d.addIgnore(arg(a, 0)); }))
        .method("beforeAppend", chained([](D& d, Args& a) { d.beforeAppend(arg(a, 0)); }))
        .method("afterAppend", chained([](D& d, Args& a) { d.afterAppend(arg(a, 0)); }))
        .method("overwriteOnSame", chained([](D& d, Args& a) { d.overwriteOnSame(textArg(a, 0)); }))
        .method("import", [](D& d, Args& a) { return d.import(textArg(a, 0)); })
        .method("importResize",
                [](D& d, Args& a) { d.importResize(arg(a, 0), arg(a, 1), fromValue<ArrayRef>(arg(a, 2))); })
        .computed("count", [](D& d) { return d.count(); })
        .computed("countSkipped", [](D& d) { return d.nCountSkipped; })
        .computed("countErrors", [](D& d) { return d.nCountErrors; })
        .classMethod("RemoveValueFrom", [](const ClassInfo&, Args& a) { return D::RemoveValueFrom(textArg(a, 0)); });
}

}  // namespace kad
