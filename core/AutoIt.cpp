// AutoIt: the walk over a window's controls, told apart by derivation tests
// by class name (the field, browse and host classes it looks for belong to
// other subsystems and may be absent). A masked (password) field is named but
// its content is never read nor written. The report is created as a new file
// readable by its owner only, and only when the report folder exists.
#include "core/AutoIt.h"

#include "core/Diagnostyka.h"
#include "core/IniFile.h"
#include "core/Plik.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/os/Files.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// The class is tested by name at run time, so the classes asked about need no include here.
bool derives(const Value& obj, const char* cls) { return isDerivedFrom(obj, Value(cls)); }

// Answers an empty array for a control without childList, so callers can loop over the result
// without testing it first.
ArrayRef childrenOf(const Value& parent) {
    if (!IsMethod(parent, "childList")) return makeArray();
    const Value list = send(parent, "childList");
    return list.isArray() ? list.asArray() : makeArray();
}

// A password field, or a control that holds one: its text is not ours to copy.
bool masked(const Value& control) {
    // A control without an unReadable member is not taken as readable yet: the search goes down
    // its children, so a composite counts as masked when a descendant at any depth is.
    if (IsMemberVar(control, "unReadable") && get(control, "unReadable").toLogical(false)) return true;
    const ArrayRef children = childrenOf(control);
    for (const Value& child : children->items())
        if (masked(child)) return true;
    return false;
}

// The reader message is not even sent to a masked control; the empty text that stands in for it
// still makes attachField create the entry, which is how the name gets into the report.
void attachRead(const ArrayRef& entries, const std::string& name, const Value& control, const char* reader) {
    AutoIt::attachField(entries, name, masked(control) ? Value("") : send(control, reader));
}

// Builds the {group, key, value} triple; writeSnapshot and attachField rely on this order when
// they read positions 1, 2 and 3.
Value entry(const char* group, const std::string& key, const std::string& value) {
    return Value(makeArray({Value(group), Value(key), Value(value)}));
}

// The heading and the type letter of the column shown at navigation position j.
std::pair<std::string, std::string> columnAt(const Value& browse, std::size_t j) {
    const Value shown = send(browse, "GetColumn", static_cast<double>(j), false);
    const long count = static_cast<long>(get(browse, "ColCount").toNumber(0));
    // Headings and types are indexed by k, not by the shown position, so the shown column is
    // looked up by comparing column objects. If the column shown at j = 1 is found at k = 3,
    // heading 3 and type 3 are returned.
    for (long k = 1; k <= count; ++k) {
        if (!(send(browse, "GetColumn", static_cast<double>(k), true) == shown)) continue;
        const Value headings = get(browse, "aNaglowek");
        const Value types = get(browse, "colType");
        const auto at = [k](const Value& list) {
            return list.isArray() ? Var2Char(list.asArray()->get(static_cast<std::size_t>(k))) : std::string();
        };
        return {at(headings), at(types)};
    }
    // Without a match the column gets a numbered name and no type, so addBrowseRow leaves its text
    // unconverted.
    return {"Kolumna " + std::to_string(j), ""};
}

void addBrowseRow(const ArrayRef& entries, const Value& browse) {
    const Value data = send(browse, "GetData");
    if (!data.isArray()) return;
    // Only these two classes are asked for headings and types; the row of another browse is named
    // "Kolumna 1", "Kolumna 2" and so on.
    const bool described = derives(browse, "ProstaPrzegladarka") || derives(browse, "Przegladarka");
    std::size_t j = 0;
    for (const Value& value : data.asArray()->items()) {
        ++j;
        if (!described) {
            entries->add(entry("Tabela", "Kolumna " + std::to_string(j), AllTrim(Var2Char(value))));
            continue;
        }
        const auto [heading, type] = columnAt(browse, j);
        std::string text = Var2Char(value);
        // A numeric column gets a decimal point for its comma, so "12,50" is written as "12.50",
        // and a zero is written as blank text.
        if (type == "N") text = Empty(value) ? std::string() : StrTran(text, ",", ".");
        entries->add(entry("Tabela", heading, AllTrim(text)));
    }
}

void addRecord(const ArrayRef& entries) {
    WorkArea* area = WorkAreaSet::current().selected();
    if (!area) return;
    for (int pos = 1; pos <= area->fieldCount(); ++pos)
        entries->add(entry("Rekord", area->field(pos).name, Var2Char(area->fieldGet(pos))));
}

// Copies entries without merging them: equal names found in different containers stay separate
// here, while attachField joins them within one container.
void append(const ArrayRef& to, const ArrayRef& from) {
    for (const Value& v : from->items()) to->add(v);
}

void writeSnapshot(const Value& window, const ArrayRef& entries) {
    IniFile ini;
    ini.upDate("Okno", "Tytuł"_cp, Var2Char(get(window, "title")));
    for (const Value& e : entries->items()) {
        const Array& t = *e.asArray();
        ini.upDate(t.at(1).asText(), t.at(2).asText(), t.at(3).asText());
    }
    const std::string path = AutoIt::plik();
    // FError() is asked straight after the failed write, before another file operation could
    // replace its code.
    if (!Diagnostyka::zapiszRaport(path, ConvToAnsiCP(ini.text())))
        Niepowodzenie(Plik::openFailureText(path, FError()));
}

}  // namespace

std::string AutoIt::plik() { return Diagnostyka::raportyFolder() + "AutoIt.log"; }

// Candidates are tried from the most specific to the least: the dialog around the focused control,
// the application window, then GOkno. Each later one is used only when those before it gave NIL.
Value AutoIt::chooseWindow() {
    Value window = XbpClosest(callFunction("SetAppFocus"), Value("XbpDialog"));
    if (window.isNil()) window = callFunction("SetAppWindow");
    const Value main = Publics::get("GOkno");
    if (window.isNil()) window = main;
    if (derives(window, "XbpIWindow")) window = send(window, "setParent");
    // When the choice falls on the main window, its children are searched for the first
    // OknoNormalne that has display focus. If none has it, the last child stays chosen; with no
    // children, the main window itself does.
    if (!main.isEmpty() && window == main && main.isObject()) {
        const ArrayRef children = childrenOf(get(main, "drawingArea"));
        for (const Value& child : children->items()) {
            window = child;
            if (derives(child, "OknoNormalne") && send(child, "hasDisplayFocus").toLogical(false)) break;
        }
    }
    // An answer of NIL makes init stop before anything is written.
    if (!window.isObject()) return {};
    if (!derives(window, "XbpDialog")) window = XbpClosest(window, Value("XbpDialog"));
    return window;
}

// The first matching branch decides how a child is read, so the order of the tests matters. A
// Napis caption is kept in label and names the fields after it until another caption replaces it.
// The label is local to the call, so it does not name fields inside a nested container, while the
// prefix is handed down.
ArrayRef AutoIt::discover(const Value& parent, const std::string& prefix) {
    ArrayRef entries = makeArray();
    std::string label;
    const ArrayRef children = childrenOf(parent);
    for (const Value& child : children->items()) {
        if (derives(child, "XbpBrowse")) {
            addBrowseRow(entries, child);
        } else if (derives(child, "PoleZaznaczenia")) {
            attachRead(entries, prefix + AllTrim(Var2Char(get(child, "caption"))), child, "pobierzDana");
        } else if (derives(child, "PozycjaStawkiVAT") || derives(child, "PozycjaStawkiVATBezOdliczen")) {
            attachRead(entries, prefix + Var2Char(get(child, "opis")), child, "pobierzDana");
        } else if (derives(child, "PrzyciskOznaczenSpecjalnychVat")) {
            // Skipped here so that neither the pobierzDana branch nor the final descent reports
            // it.
            continue;
        } else if (derives(child, "PozycjaKolumnyPKPiR")) {
            attachRead(entries, prefix + Var2Char(get(child, "opis")), child, "pobierzDana");
        } else if (IsMethod(child, "pobierzZawartosc")) {
            // Comes before the pobierzDana test, so a control that has both methods is read
            // through pobierzZawartosc.
            attachRead(entries, prefix + label, child, "pobierzZawartosc");
        } else if (derives(child, "PoleKolumnPKPiR")) {
            // Comes before the pobierzDana test, so the columns inside are reported one by one
            // even if the container could answer as a whole.
            append(entries, discover(child, prefix));
        } else if (IsMethod(child, "pobierzDana")) {
            attachRead(entries, prefix + label, child, "pobierzDana");
        } else if (derives(child, "Napis")) {
            const Value caption = get(child, "caption");
            // A caption of one character or none is passed over, and the previous label stays in
            // force.
            if (caption.isText() && caption.asText().size() > 1) label = caption.asText();
        } else if (derives(child, "XbpTabPage")) {
            // Pages nest in the name: field "Miasto" on page "Adres" becomes "Adres\Miasto".
            append(entries, discover(child, prefix + Var2Char(get(child, "caption")) + "\\"));
        } else {
            append(entries, discover(child, prefix));
        }
    }
    addRecord(entries);
    return entries;
}

// Fields that share a name are joined in one entry: "00" and then "950" under "Kod" give "00 +
// 950". An empty later value leaves the entry as it is, but an empty first value still creates it.
// Only the "Pole" group is searched, so table and record entries are never extended.
void AutoIt::attachField(const ArrayRef& entries, const std::string& cFieldName, const Value& value) {
    const std::string text = AllTrim(Var2Char(value));
    for (Value& e : entries->items()) {
        Array& t = *e.asArray();
        if (t.at(1).asText() != "Pole" || t.at(2).asText() != cFieldName) continue;
        if (!text.empty()) t.at(3) = Value(t.at(3).asText() + " + " + text);
        return;
    }
    entries->add(entry("Pole", cFieldName, text));
}

void AutoIt::init() {
    oWindow = chooseWindow();
    if (oWindow.isNil()) return;
    writeSnapshot(oWindow, discover(get(oWindow, "drawingArea")));
}

KAD_REGISTER(AutoIt, "AutoIt") {
    using A = AutoIt;
    c.method("init", [](A& a, Args&) { a.init(); })
        .method(
            "discover",
            [](A&, Args& a) { return AutoIt::discover(arg(a, 0), arg(a, 1).toText()); }, Vis::Hidden)
        .method(
            "attachField",
            [](A&, Args& a) {
                if (arg(a, 0).isArray()) AutoIt::attachField(arg(a, 0).asArray(), Var2Char(arg(a, 1)), arg(a, 2));
            },
            Vis::Hidden);
}

}  // namespace kad
