// The export's constructor: right, save dialog, dispatch by extension, and the
// browse back on its row and paging whatever the writer did.
#include "lists/EksportPrzegladarki.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Plik.h"
#include "outside/sibling/FileFunctions.h"
#include "outside/sibling/Messages.h"
#include "platform/os/Files.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// The wait window of the export, closed on every way out.
class OknoEksportu {
public:
    // The window lives exactly as long as this object, so the scope of the variable decides how
    // long the user sees it.
    OknoEksportu() : window_(send(ClassObject("OknoOczekiwania"), "new", Value("Trwa eksportowanie danych..."))) {}
    ~OknoEksportu() {
        // The destructor also runs while an exception is on its way out. A second exception
        // leaving it would end the program, so destroy is sent under a guard.
        if (window_.isObject()) guarded([&] { send(window_, "destroy"); });
    }
    // A copy would send destroy to the same window twice.
    OknoEksportu(const OknoEksportu&) = delete;
    OknoEksportu& operator=(const OknoEksportu&) = delete;

private:
    Value window_;
};

// Workspace may be a member or a method, so both are looked for before it is read. The answer
// decides whether CSV is offered in the dialog and accepted afterwards.
bool hasWorkArea(const Value& browse) {
    if (!IsMemberVar(browse, "Workspace") && !IsMethod(browse, "Workspace")) return false;
    return !get(browse, "Workspace").isEmpty();
}

}  // namespace

std::string EksportPrzegladarki::proponowanaNazwa(const std::string& title) {
    std::string name;
    name.reserve(title.size());
    // For example, the title "Ceny A/B?" gives "Ceny A-B": the slash is replaced and the question
    // mark dropped.
    for (const char c : title) {
        if (c == '*' || c == '?') continue;
        name += c == '/' || c == '\\' ? '-' : c;
    }
    return name;
}

bool EksportPrzegladarki::zapisz(const std::string& path, const std::string& bytes) {
    // The user chose this file in the save dialog: a link there is written through.
    if (atomicWrite(path, bytes, false, LinkAtTarget::Follow)) return true;
    // Has to follow the failed write directly, since zglos() reads the code that the last file
    // operation left in FError().
    zglos(path);
    return false;
}

void EksportPrzegladarki::zglos(const std::string& path) {
    // A file that was created but not filled is a write failure; anything
    // else kept the file from being created at all.
    const int code = FError();
    const bool written = code == FERR_DISK_FULL || code == FERR_READ_FAULT;
    Niepowodzenie(written ? Plik::writeFailureText(path, code) : Plik::openFailureText(path, code));
}

// Returns the object on every normal way out, whether the right was refused, the dialog cancelled
// or the file written, so the result does not tell the caller if anything was exported.
Value EksportPrzegladarki::init(Args& a) {
    const Value browse = arg(a, 0);
    // The right is asked for only in the network version; elsewhere the export goes straight on to
    // the dialog.
    if (send(ClassObject("Siec"), "wersjaSieciowa").toLogical(false)) {
        const std::string right = "Otworzenie okna \"Eksport zawartości tabeli\""_cp;
        if (!send(ClassObject("KontrolaUzytkownikow"), "dostep", Value(right)).toLogical(false)) {
            Niepowodzenie("Nie posiadasz wystarczających uprawnień aby skorzystać z opcji:"_cp + "\r" + right);
            return Value(self());
        }
    }
    // The writers take no browse argument and read it from here, so it must be set before any of
    // them is called.
    oObj = browse;
    const bool workArea = hasWorkArea(browse);

    std::vector<std::pair<std::string, std::string>> filters{
        {"Arkusz kalkulacyjny XML (*.xml)", "*.xml"},
        {"Plik tekstowy rozdzielony znakami tabulacji (*.txt)", "*.txt"},
        {"Strona sieci Web (*.html)", "*.html"}};
    // The CSV writer reads the fields of the table itself, not the shown columns, so it is offered
    // only for a browse with a work area.
    if (workArea) filters.emplace_back("Plik eksportu danych formatu CSV (*.csv)", "*.csv");
    // Pairs are ordered by caption, so with all four the list runs "Arkusz", "Plik eksportu",
    // "Plik tekstowy", "Strona".
    std::sort(filters.begin(), filters.end());
    auto list = makeArray();
    for (const auto& [text, pattern] : filters) list->add(Value(makeArray({Value(text), Value(pattern)})));

    const Value dialog = send(ClassObject("XbpFileDialog"), "new");
    set(dialog, "title", Value("Eksportuj zawartość tabeli do pliku..."_cp));
    set(dialog, "restoreDir", Value(true));
    set(dialog, "defExtension", Value("xml"));
    set(dialog, "fileFilters", Value(list));
    send(dialog, "create");

    // Stays nil when the browse's owner is not a dialog; otherwise the owner's title is cleaned
    // and converted to the Windows code page.
    Value proposed;
    if (const Value owner = send(browse, "setOwner"); owner.isObject() && isDerivedFrom(owner, Value("XbpDialog")))
        proposed = Value(ConvToAnsiCP(proponowanaNazwa(get(owner, "title").toText())));
    const Value chosen = send(dialog, "saveAs", proposed, Value(true));
    // Anything but a text means no file was chosen. Paging has not been touched yet, so there is
    // nothing to put back.
    if (!chosen.isText()) return Value(self());
    // The dialog's names are in the Windows code page, as the file layer takes them.
    const std::string file = chosen.asText();
    const std::string extension = Extension(file);

    // The row is read before paging is switched off, and Powrot restores in the reverse order:
    // paging first, then the row.
    const Value row = send(browse, "numerWiersza");
    const bool paging = send(browse, "IsPaging").toLogical(false);
    if (paging) send(browse, "wylaczPaging");
    // The browse goes back to its paging and row however the writer ended.
    struct Powrot {
        Value browse, row;
        bool paging;
        ~Powrot() {
            guarded([&] {
                if (paging) send(browse, "wlaczPaging");
                send(browse, "idzDo", row);
            });
        }
    } powrot{browse, row, paging};
    // Declared after powrot and so destroyed before it: the wait window closes first, then the
    // browse goes back to its row.
    OknoEksportu wait;
    const Value me(self());
    auto write = [&](const char* writer) {
        // The writers are registered as hidden, so the call is sent as from the class itself. When
        // PrepareFileForWriting refuses the file, no writer runs.
        if (PrepareFileForWriting(file)) sendFrom(staticClass(), me, writer, Value(file));
    };
    // The extension typed by the user decides, not the filter picked. A CSV name for a browse
    // without a work area falls through to the message about an unknown type.
    if (extension == "XML")
        write("arkuszKalkulacyjnyXML");
    else if (extension == "TXT")
        write("plikTekstowyOddzielonyTabulacjami");
    else if (extension == "CSV" && workArea)
        write("plikEksportuCSV");
    else if (extension == "HTML")
        write("stronaSieciWeb");
    else
        Niepowodzenie("Nie rozpoznano typu pliku \""_cp + ConvToOemCP(extension) + "\"");
    return Value(self());
}

KAD_REGISTER(EksportPrzegladarki, "EksportPrzegladarki") {
    using E = EksportPrzegladarki;
    // The writers must be registered under exactly these names, because init() calls them by text
    // and a mismatch shows only at run time.
    c.member("oObj", &E::oObj, Vis::Hidden)
        .method("arkuszKalkulacyjnyXML", &E::arkuszKalkulacyjnyXML, Vis::Hidden)
        .method("plikTekstowyOddzielonyTabulacjami", &E::plikTekstowyOddzielonyTabulacjami, Vis::Hidden)
        .method("plikEksportuCSV", &E::plikEksportuCSV, Vis::Hidden)
        .method("stronaSieciWeb", &E::stronaSieciWeb, Vis::Hidden)
        .method("init", &E::init)
        .classMethod("INITCLASS", [](const ClassInfo&, Args&) {});
}

}  // namespace kad
