// DecisionMatrix: building the entries (cell grammar, parameter filling, "::"
// made "oDM:"), running them under the private oDM with exact-on text
// comparison, the variable store behind undeclared members, and the scan of
// matching rows' actions for fields, register markers and VAT rate fields.
// Known values enter a condition as literals that read back as exactly
// themselves, so a value typed by the user cannot add code to it.
#include "formats/DecisionMatrix.h"

#include <algorithm>

#include "core/Diagnostyka.h"
#include "core/IniFile.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/CaseMap.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// Marker a cell carries between two bounds. The dots are literal text, so both cellCondition tests
// look for exactly these characters.
const std::string kRange = "<=...<=";
// Kept as texts because whatIsRequired both pastes them into a spelled-out call and converts them
// with std::stod for the lookup.
const std::string kRates[] = {"4", "5", "7", "8", "22", "23"};

CompileOptions exactOn() {
    CompileOptions o;
    o.textEq = TextEq::ExactOn;
    return o;
}

// A result that is not a logical counts as false, so such a condition simply does not match.
bool truthy(std::string_view text) { return evaluate(text, exactOn()).toLogical(false); }

std::string cellOf(const ArrayRef& row, std::size_t column) { return row->get(column).toText(); }

// Repeats the header for each part: STAN with parts 1 and 2, "==" and ".OR." gives "(STAN == 1
// .OR. STAN == 2)". The brackets matter because buildExpressions links the cells of a row with
// .AND., which would otherwise bind tighter than the .OR. inside.
std::string joined(const std::string& header, const std::vector<std::string>& parts, const char* op,
                   const char* link) {
    std::string out = "(";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += std::string(" ") + link + " ";
        out += header + " " + op + " " + parts[i];
    }
    return out + ")";
}

// Compares exactly, so the caller must pass a name already put through Upper852, as the stored
// keys are.
DecisionMatrix::Pairs::iterator findPair(DecisionMatrix::Pairs& pairs, const std::string& name) {
    return std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == name; });
}

ArrayRef pairsArray(const DecisionMatrix::Pairs& pairs) {
    auto out = makeArray();
    for (const auto& [n, v] : pairs) out->add(Value(makeArray({Value(n), v})));
    return out;
}

// The words of an action, after the operators and brackets became blanks.
std::vector<std::string> wordsOf(std::string text) {
    // "oDM:NETTO:=KWOTA+1" becomes the words ODM, NETTO, KWOTA and 1. Neighbouring operators leave
    // empty pieces, which are dropped below.
    for (char& c : text)
        if (std::string_view("-+():=,").find(c) != std::string_view::npos) c = ' ';
    std::vector<std::string> words;
    for (const std::string& w : ASplit(text, " "))
        if (!w.empty()) words.push_back(Upper852(w));
    return words;
}

// Gives an empty list when no table is in use, so whatIsRequired can then report nothing but the
// register markers.
std::vector<std::string> currentFieldNames() {
    std::vector<std::string> names;
    if (!callFunction("Used").toLogical(false)) return names;
    const Value structure = callFunction("DbStruct");
    if (!structure.isArray()) return names;
    for (const Value& row : structure.asArray()->items())
        if (row.isArray()) names.push_back(row.asArray()->get(1).toText());
    return names;
}

// Appends a description to the entry of that exact name, or a new entry.
void addRequired(const ArrayRef& result, const std::string& name, const std::string& description) {
    for (const Value& e : result->items()) {
        const ArrayRef& entry = e.asArray();
        if (entry->get(1).toText() != name) continue;
        // The inner array is extended in place inside the result. Nothing filters repeats: one row
        // whose two actions touch the same field adds its description twice.
        entry->at(2).asArray()->add(Value(description));
        return;
    }
    result->add(Value(makeArray({Value(name), Value(makeArray({Value(description)}))})));
}

}  // namespace

using Pairs = DecisionMatrix::Pairs;

// Also drops the constants, which load leaves alone; values set before a load therefore survive it
// but not another init.
void DecisionMatrix::init() {
    DsvFile::init();
    aActions.clear();
    aExpressions.clear();
    aVariables.clear();
    aConstants.clear();
    lExecuting = false;
    defaultValue = Value();
}

// The same file is read twice: as a delimited table for the rows, then as an ini file for the
// "Akcja" group, of which just the values are used. The templates must be in aActions before
// buildExpressions runs, since it fills them for each row there and then.
bool DecisionMatrix::load(const std::string& fileName, bool quiet) {
    aActions.clear();
    DsvFile::load(fileName);
    auto ini = std::make_shared<IniFile>();
    ini->load(Value(fileName));
    const ArrayRef group = ini->getGroup("Akcja");
    for (const Value& pair : group->items()) aActions.push_back(pair.asArray()->get(2).toText());
    return buildExpressions(quiet);
}

// The order of the tests decides the meaning, because a cell can fit several of them. A cell
// naming its own header is taken as a whole expression, and lists are tried before the single "#"
// form. For header X, "1<=...<=9" gives "1<= X .AND. X <=9", "#1,2" gives "(X # 1 .AND. X # 2)",
// "<5" gives "X<5" and "7" gives "X == 7". The cell must not be empty, since front() is read;
// buildExpressions skips empty cells first.
std::string DecisionMatrix::cellCondition(const std::string& header, const std::string& cell) {
    if (AllTrim(header) == "OZN_VAT" && cell == "#\"FP\"")
        return send(ClassObject("FunkcjeKsiegowe"), "warunekFP").toText();
    if (cell.find(header) != std::string::npos) return "(" + cell + ")";
    if (cell.find(kRange) != std::string::npos) return StrTran(cell, kRange, "<= " + header + " .AND. " + header + " <=");
    if (cell.find(',') != std::string::npos && cell.front() == '#')
        return joined(header, ASplit(std::string_view(cell).substr(1), ","), "#", ".AND.");
    if (cell.find(',') != std::string::npos) return joined(header, ASplit(cell, ","), "==", ".OR.");
    if (cell.front() == '#') return header + " # " + cell.substr(1);
    if (cell.front() == '<' || cell.front() == '>') return header + cell;
    return header + " == " + cell;
}

// A header starting with "*" names a parameter: with "*KONTO" and the cell 201, KONTO in a
// template becomes 201. Columns are applied from left to right as plain text replacement, so a
// later name is also found in text an earlier cell put in. "::" is rewritten last and thus in
// inserted cells too.
std::string DecisionMatrix::fillTemplate(std::string text, const ArrayRef& row) const {
    for (std::size_t column = 1; column <= aHeader->size(); ++column) {
        const std::string header = aHeader->get(column).toText();
        if (header.empty() || header.front() != '*') continue;
        const std::string name = header.substr(1);
        if (!name.empty() && text.find(name) != std::string::npos) text = StrTran(text, name, cellOf(row, column));
    }
    return StrTran(text, "::", "oDM:");
}

bool DecisionMatrix::buildExpressions(bool quiet) {
    aExpressions.clear();
    if (aData->empty()) {
        if (!quiet) Niepowodzenie("Nie wczytano danych do macierzy decyzyjnej");
        return false;
    }
    // Lives outside the row loop so that "j.w." in the *OPIS column keeps the description of the
    // row above. An empty *OPIS cell does not do that: it replaces the description with empty
    // text.
    std::string description;
    for (const Value& r : aData->items()) {
        const ArrayRef& row = r.asArray();
        std::string condition;
        for (std::size_t column = 1; column <= aHeader->size(); ++column) {
            const std::string header = aHeader->get(column).toText();
            const std::string cell = cellOf(row, column);
            if (!header.empty() && header.front() == '*') {
                if (AllTrim(header) == "*OPIS" && AllTrim(cell) != "j.w.") description = cell;
                continue;
            }
            // An empty cell puts no restriction on its column.
            if (Value(cell).isEmpty()) continue;
            if (!condition.empty()) condition += " .AND. ";
            condition += cellCondition(header, cell);
        }
        // A row with no condition gives no entry, yet its description has already been taken and
        // serves a following "j.w.".
        if (condition.empty()) continue;
        Entry entry{StrTran(condition, "::", "oDM:"), {}, description};
        for (const std::string& t : aActions) entry.actions.push_back(fillTemplate(t, row));
        aExpressions.push_back(std::move(entry));
    }
    return true;
}

void DecisionMatrix::setConstant(const std::string& name, const Value& value) {
    const std::string key = Upper852(name);
    if (auto it = findPair(aConstants, key); it != aConstants.end()) {
        it->second = value;
        return;
    }
    aConstants.emplace_back(key, value);
}

// Until execute raises lExecuting, an assignment is stored as a constant, which execute does not
// clear. After that it goes to aVariables, which each run empties at its start.
void DecisionMatrix::setNoIVar(const std::string& name, const Value& value) {
    if (!lExecuting) return setConstant(name, value);
    const std::string key = Upper852(name);
    if (auto it = findPair(aVariables, key); it != aVariables.end()) {
        it->second = value;
        return;
    }
    aVariables.emplace_back(key, value);
}

// Variables are searched first, so one set by an action hides a constant of the same name. An
// unknown name yields defaultValue, nil after init, and raises no error.
Value DecisionMatrix::getNoIVar(const std::string& name) const {
    const std::string key = Upper852(name);
    for (const auto* pairs : {&aVariables, &aConstants})
        for (const auto& [n, v] : *pairs)
            if (n == key) return v;
    return defaultValue;
}

void DecisionMatrix::execute() {
    // The built texts say "oDM:" where the file had "::", so this private must exist while they
    // are evaluated; it ends with the scope.
    PrivateScope scope;
    scope.declare("oDM", Value(self()));
    aVariables.clear();
    lExecuting = true;
    // By index, with each entry copied: an action may load another table into
    // this very matrix, and the loop must not read a list that went away.
    for (std::size_t i = 0; i < aExpressions.size(); ++i) {
        const Entry e = aExpressions[i];
        // Evaluated only when its turn comes, so a condition sees the variables that actions of
        // earlier entries have set.
        if (!truthy(e.condition)) continue;
        for (const std::string& action : e.actions) evaluate(action, exactOn());
    }
}

// Takes {name, value} pairs and returns {name, {descriptions}} entries. The actions are searched
// as text and not run. DATA_OTRZ is mandatory, its first pair wins, and a null or empty list ends
// in the argument error.
ArrayRef DecisionMatrix::whatIsRequired(const ArrayRef& known) {
    const ArrayRef pairs = known ? known : makeArray();
    Value receipt;
    bool haveReceipt = false;
    for (const Value& p : pairs->items()) {
        if (!p.isArray() || p.asArray()->get(1).toText() != "DATA_OTRZ") continue;
        receipt = p.asArray()->get(2);
        haveReceipt = true;
        break;
    }
    if (!haveReceipt) raiseError(EG_ARG, "Brak wartości DATA_OTRZ"_cp, "DecisionMatrix:whatIsRequired");
    const Value rates = evaluate("StawkiVAT()");
    const std::vector<std::string> fields = currentFieldNames();
    auto result = makeArray();
    for (const Entry& e : aExpressions) {
        bool matches = false;
        // A condition that fails to evaluate is reported and its row treated as not matching, so
        // the remaining rows are still examined.
        const auto failure = guarded([&] {
            std::string text = e.condition;
            for (const Value& p : pairs->items()) {
                if (!p.isArray()) continue;
                const std::string name = p.asArray()->get(1).toText();
                const Value v = p.asArray()->get(2);
                if (name.empty() || text.find(name) == std::string::npos) continue;
                // Replaces the name wherever it occurs in the condition, one pair after another in
                // the order given.
                text = StrTran(text, name, v.isText() ? quoteLiteral(v.asText()) : Var2Char(v));
            }
            matches = truthy(text);
        });
        if (failure) Diagnostyka::raportujBlad(Value(std::make_shared<Error>(*failure)));
        if (failure || !matches) continue;
        for (const std::string& action : e.actions) {
            // The two register markers are recognised by the end of the action. They are added
            // directly, without the merging of addRequired, so two such actions give two entries,
            // and the action is not searched for fields.
            if (EndsWith(action, ":EwidencjaSprzedazy:=.T.")) {
                result->add(Value(makeArray({Value("JPK_SPRZ"), Value(makeArray({Value("Ewidencja VAT sprzedaży"_cp)}))})));
                continue;
            }
            if (EndsWith(action, ":EwidencjaZakupow:=.T.")) {
                result->add(Value(makeArray({Value("JPK_ZAK"), Value(makeArray({Value("Ewidencja VAT zakupów"_cp)}))})));
                continue;
            }
            std::string text = action;
            for (const char* kind : {"Netto", "Vat"})
                for (const std::string& rate : kRates) {
                    // Must match the action's text character for character, including the blank
                    // after the comma: "StawkiVAT():FieldNetto(23, EwidencjaVat():dataVat())". The
                    // call is replaced by the field name valid for that rate on the DATA_OTRZ
                    // value, so that the word search below can find it.
                    const std::string spelled =
                        "StawkiVAT():Field" + std::string(kind) + "(" + rate + ", EwidencjaVat():dataVat())";
                    const Value field = send(rates, std::string("Field") + kind + "Nazwa", std::stod(rate), receipt);
                    text = StrTran(text, spelled, field.toText());
                }
            const std::vector<std::string> words = wordsOf(text);
            for (const std::string& f : fields)
                if (std::find(words.begin(), words.end(), Upper852(f)) != words.end())
                    addRequired(result, f, e.description);
        }
    }
    return result;
}

KAD_REGISTER(DecisionMatrix, "DecisionMatrix") {
    using M = DecisionMatrix;
    // The computed members build a new array on each read, so adding to or removing from what a
    // caller received does not change the matrix's own lists.
    c.parents<DsvFile>()
        .computed("aActions",
                  [](M& m) {
                      auto out = makeArray();
                      for (const std::string& a : m.aActions) out->add(Value(a));
                      return out;
                  },
                  Vis::Hidden)
        .computed("aVariables", [](M& m) { return pairsArray(m.aVariables); }, Vis::Hidden)
        .computed("aConstants", [](M& m) { return pairsArray(m.aConstants); }, Vis::Hidden)
        .member("lExecuting", &M::lExecuting, Vis::Hidden)
        .computed("aExpressions",
                  [](M& m) {
                      auto out = makeArray();
                      for (const auto& e : m.aExpressions) {
                          auto actions = makeArray();
                          for (const std::string& a : e.actions) actions->add(Value(a));
                          // The same three parts as Entry, in the order condition, actions,
                          // description.
                          out->add(Value(makeArray({Value(e.condition), Value(actions), Value(e.description)})));
                      }
                      return out;
                  },
                  Vis::Hidden)
        .member("defaultValue", &M::defaultValue)
        .method("buildExpressions", [](M& m, Args& a) { return m.buildExpressions(arg(a, 0).toLogical(false)); },
                Vis::Hidden)
        .method("setConstant", [](M& m, Args& a) { m.setConstant(arg(a, 0).toText(), arg(a, 1)); }, Vis::Hidden)
        .method("init",
                [](M& m, Args&) {
                    // Returns the object itself, so calls can be chained after init.
                    m.init();
                    return m.self();
                })
        .method("load", [](M& m, Args& a) { return m.load(fromValue<std::string>(arg(a, 0)), arg(a, 1).toLogical(false)); })
        .method("setNoIVar", [](M& m, Args& a) { m.setNoIVar(arg(a, 0).toText(), arg(a, 1)); })
        .method("getNoIVar", [](M& m, Args& a) { return m.getNoIVar(arg(a, 0).toText()); })
        .method("execute", &M::execute)
        .method("whatIsRequired", [](M& m, Args& a) { return m.whatIsRequired(fromValue<ArrayRef>(arg(a, 0))); });
}

}  // namespace kad
