// The browse import: the target found in the data dictionary, the file chosen,
// the generic import set up for that table, the warning asked, and the clean-up
// (an SQL target closed, the wait window closed, the browse refreshed) whatever
// the answer.
#include "lists/ImportPrzegladarki.h"

#include <string>

#include "platform/table/SelectedArea.h"
#include "core/Diagnostyka.h"
#include "outside/sibling/FileFunctions.h"
#include "outside/sibling/Messages.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// Erases every occurrence in one walk. The search resumes at the point of the erase, so a match
// formed across the join stays: removing "ab" from "aabb" gives "ab". The sought text must not be
// empty, or the loop would not end.
std::string removed(std::string text, const std::string& what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

std::string trimmedBlanks(const std::string& s) {
    const auto from = s.find_first_not_of(' ');
    return from == std::string::npos ? std::string() : s.substr(from, s.find_last_not_of(' ') - from + 1);
}

// Only a to z are raised, and only in the last four characters, so "towar.dbf" and "TOWAR.DBF"
// both pass. The length test comes first because the subtraction after it would wrap for a shorter
// name.
bool endsWithDbf(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return tail == ".DBF";
}

}  // namespace

Value ImportPrzegladarki::init(Args& a) {
    const Value browse = arg(a, 0);
    const Value keys = arg(a, 1);
    const Value me(self());

    // The browse's own work area has to be selected first, as the next line reads what is open in
    // the selected one. "SELECT " in that text, matched with its capitals, marks an SQL browse;
    // otherwise the text is taken as a file name.
    areas::select(get(browse, "WorkSpace"));
    const std::string opened = areas::inUse().info(1).toText();
    const bool sql = opened.find("SELECT ") != std::string::npos;
    std::string name;
    if (sql) {
        const Value query = send(Publics::get("oSqlManager"), "buildQuery", Value(""), Value("#"));
        const std::string text = query.isArray() ? query.asArray()->get(1).toText() : query.toText();
        // "SELECT * FROM #TOWAR" comes down to "TOWAR". A query with more in it keeps the rest,
        // for example "TOWAR WHERE ID=5", and that whole string is then what the dictionary is
        // asked for.
        name = trimmedBlanks(removed(removed(text, "#"), "SELECT * FROM"));
    } else {
        name = FileName(opened);
        if (endsWithDbf(name)) name.resize(name.size() - 4);
    }
    // An empty name is not looked up; it takes the refusal below, as does a name for which
    // XdlTable gives no object.
    const Value table = name.empty() ? Value() : callFunction("XdlTable", Value(name), Value(true));
    if (!table.isObject()) {
        if (sql) {
            Diagnostyka::trace(Value(opened));
            Niepowodzenie("Do tej tabeli nie można zaimportować danych (wyrażenie SQL)."_cp);
        } else {
            Niepowodzenie("Do tej tabeli nie można zaimportować danych (nieznana lub tymczasowa tabela)."_cp);
        }
        return me;
    }

    const Value dialog = send(ClassObject("XbpFileDialog"), "new");
    set(dialog, "title", Value("Importuj zawartość tabeli z pliku..."_cp));
    set(dialog, "restoreDir", Value(true));
    auto filter = [](const std::string& text, const char* pattern) {
        return Value(makeArray({Value(text), Value(pattern)}));
    };
    set(dialog, "fileFilters",
        Value(makeArray({filter("Plik importu danych wszystkich dostępnych formatach (*.csv, *.txt)"_cp, "*.csv;*.txt"),
                         filter("Plik importu danych formatu CSV (*.csv)", "*.csv"),
                         filter("Plik tekstowy rozdzielony znakami (*.txt)", "*.txt"),
                         filter("Wszystkie pliki (*.*)", "*.*")})));
    send(dialog, "create");
    const Value file = send(dialog, "open", Value());
    // A dialog left without a file ends here, before the clean-up object exists, so there is no
    // wait window to close and no refresh.
    if (!file.isText() || file.asText().empty()) return me;

    // From here on, however the import ends: an SQL target closed, the wait
    // window closed and the browse refreshed, in that order.
    struct Sprzatanie {
        Value browse, wait;
        // Set only once an SQL target has opened. ZamknijZbior is called without naming an area,
        // so with nothing opened here it must not run.
        bool closeTarget = false;
        ~Sprzatanie() {
            // Each step has a guard of its own, so an error in one does not keep the next from
            // running or escape the destructor.
            guarded([&] {
                if (closeTarget) callFunction("ZamknijZbior");
            });
            guarded([&] { send(wait, "destroy"); });
            guarded([&] { send(browse, "refreshAll"); });
        }
    } sprzatanie{browse, send(ClassObject("OknoOczekiwania"), "new")};
    const std::string tableName = get(table, "name").toText();
    const Value import = send(ClassObject("DsvImport"), "new");
    bool opens = true;
    if (sql) {
        // The rows must go into the table just opened, never into whatever
        // work area happens to be selected when it cannot be opened.
        opens = callFunction("OtworzZbior", Value(tableName)).toNumber(-1) >= 0;
        sprzatanie.closeTarget = opens;
        if (!opens) Niepowodzenie("Nie można otworzyć tabeli \""_cp + tableName + "\".");
    } else {
        // The import is given the number of whichever area is selected below, so the browse's area
        // is selected again after the dialog.
        areas::select(get(browse, "WorkSpace"));
    }
    if (opens) {
        send(import, "toWorkspace", Value(static_cast<double>(areas::all().selectedNumber())));
        send(import, "toTable", Value(tableName));
        for (const char* field : {"ID", "FIRMA_ID", "WST_UZYTK", "WST_DATA", "ZMI_UZYTK", "ZMI_DATA"})
            send(import, "addIgnore", Value(field));
        // ROK is ignored only for a table without that column; where the column exists, the file
        // may fill it.
        if (!callFunction("XdlExistsColumn", Value(tableName), Value("ROK")).toLogical(false))
            send(import, "addIgnore", Value("ROK"));
        send(import, "addStructDefaults");
        // The key fields are optional: without an array no overwriteOnSame is sent.
        if (keys.isArray())
            for (const Value& key : keys.asArray()->items()) send(import, "overwriteOnSame", key);

        const std::string question =
            "Importowanie danych do tabeli jest funkcją zaawansowaną.\r\n\r\n"
            "Podczas importowania nie jest uruchomiona żadna logika systemu, importowane dane mogą również nie "
            "zawierać referencji do zależnych danych.\r\n\r\n"
            "Importowanie danych może naruszyć więzy integralności bazy danych co może spowodować nieprawidłowe "
            "działanie programu, uszkodzenie danych lub brak możliwości uruchomienia programu.\r\n\r\n"
            "Czy jesteś pewien że chcesz kontynuować?"_cp;
        if (Pytanie(question)) send(import, "import", file);
    }
    return me;
}

KAD_REGISTER(ImportPrzegladarki, "ImportPrzegladarki") {
    c.method("init", &ImportPrzegladarki::init).classMethod("INITCLASS", [](const ClassInfo&, Args&) {});
}

}  // namespace kad
