// A host program built against the installed library: it boots the default
// host with the installed program folder, sends messages by name, has the
// Tessaly auxiliary library (loaded from that folder) make and read a link,
// writes a small DBF table through the engine, opens it again and prints what
// it found. Exits non-zero when any of it fails.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "outside/host/DefaultHost.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/os/DynLib.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Var2Char.h"
#include "platform/table/TableFunctions.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/CodePage.h"
#include "platform/text/WinPath.h"

namespace fs = std::filesystem;
using namespace kad;

namespace {

// Text inside the library is code page 852; the terminal speaks UTF-8.
std::string utf8(const std::string& cp852) { return convert(cp852, CodePage::Cp852, CodePage::Utf8); }
// The reverse of utf8, for literals in this source that go into the table.
std::string cp852(const std::string& text) { return convert(text, CodePage::Utf8, CodePage::Cp852); }

// Needs a booted host, since Opcje is read from the public variables. The answers are printed but
// not checked; an error raised here ends in the guarded block of main.
void messages() {
    const Value opcje = Publics::get("Opcje");
    std::cout << "Opcje:className()      " << utf8(Var2Char(send(opcje, "className"))) << "\n";
    std::cout << "Opcje:separatorDaty    " << utf8(Var2Char(get(opcje, "separatorDaty"))) << "\n";
    const Value doc = send(ClassObject("XMLDocument"), "new");
    send(doc, "load", Value(), Value("<Firma><Nazwa>Hurtownia Zachód</Nazwa></Firma>"));
    std::cout << "XMLDocument:selectValue " << utf8(Var2Char(send(doc, "selectValue", "/Firma/Nazwa"))) << "\n";
}

// CreateLink and ResolveLink answer only when Tessaly.dll loaded from the
// program folder.
bool auxiliaryLibrary(const fs::path& root) {
    // Both paths go through fromOsPath, so the link's answer can be compared with the target as
    // plain text. The check passes only if the link was made and leads back to exactly that path.
    const Value tessaly = ClassObject("Tessaly");
    const std::string target = fromOsPath(root / "Dane"), link = fromOsPath(root / "Dane.lnk");
    const bool made = send(tessaly, "CreateLink", target, link, "").toLogical(false);
    const std::string resolved = send(tessaly, "ResolveLink", link).toText();
    std::cout << "Tessaly:ResolveLink    " << resolved << "\n";
    return made && resolved == target;
}

// Writes two records, closes the table and reads it back through a second opening, so the result
// shows what reached the file and not what the first work area held.
bool table() {
    // The name is appended with no separator, so the public must already end with one. The
    // DbCreate text below joins the same two parts and so names the same file.
    const std::string path = Publics::get("KatalogKorzenia").asText() + "KLIENT.DBF";
    evaluate(cp852("DbCreate(KatalogKorzenia + \"KLIENT.DBF\", {{\"NAZWA\", \"C\", 30, 0}, {\"MIASTO\", \"C\", 20, 0}, "
                   "{\"SALDO\", \"N\", 12, 2}})"));
    useTable(true, path, "KLIENT", false, false);
    const char* rows[][2] = {{"Żabka Sp. j.", "Łódź"}, {"Lubelska Hurtownia", "Lublin"}};
    // Drops by 200 per row, giving 120.50 and -79.50, so a negative amount goes through the
    // numeric field as well.
    double saldo = 120.5;
    for (const auto& r : rows) {
        WorkArea& area = WorkAreaSet::current().selectedInUse();
        // A record has to be appended before the puts, which write to the current record.
        area.append(false);
        area.fieldPut(1, Value(cp852(r[0])));
        area.fieldPut(2, Value(cp852(r[1])));
        area.fieldPut(3, Value(saldo));
        saldo -= 200;
    }
    WorkAreaSet::current().close(WorkAreaSet::current().selectedNumber());

    // The area number is kept so that this same area can be closed at the end.
    const int n = useTable(true, path, "KLIENT", true, true);
    WorkArea& area = WorkAreaSet::current().selectedInUse();
    std::cout << "KLIENT.DBF: " << area.lastRec() << " records, fields";
    for (int i = 1; i <= area.fieldCount(); ++i) std::cout << " " << utf8(area.field(i).name) << "/" << area.field(i).type;
    std::cout << "\n";
    int seen = 0;
    // Counts the records by walking to the end of the table. Character fields come back padded to
    // their width, so "Lublin" prints with 14 spaces before the bar.
    for (area.goTop(); !area.eof(); area.skip(1), ++seen)
        std::cout << "  " << area.recNo() << ": " << utf8(area.fieldGet(1).asText()) << "| "
                  << utf8(area.fieldGet(2).asText()) << "| " << Var2Char(area.fieldGet(3)) << "\n";
    // The walk and the table's own record count must agree on the two rows written.
    const bool ok = seen == 2 && area.lastRec() == 2;
    WorkAreaSet::current().close(n);
    return ok;
}

}  // namespace

int main() {
    std::error_code ec;
    // The process id in the name keeps two runs at the same time out of each other's folder. A
    // leftover folder of that name is removed before use.
    const fs::path root = fs::temp_directory_path() / ("kadmoria-example-" + std::to_string(::getpid()));
    fs::remove_all(root, ec);
    fs::create_directories(root);

    // With an error code, is_directory answers false for a path it can't read instead of throwing.
    // The test comes before boot, which is given this folder.
    if (std::error_code missing; packageFolder().empty() || !fs::is_directory(packageFolder(), missing)) {
        std::cout << "The installed program folder is missing: " << packageFolder().string() << "\nFAILED\n";
        return 1;
    }
    bool ok = false;
    // An error raised in any step is caught here and kept in the variable, so the cleanup and the
    // verdict below still run.
    auto error = guarded([&] {
        DefaultHostOptions options;
        options.root = root;
        options.programFolder = packageFolder();  // the installed program folder, wherever this program lies
        options.dialogMessages = false;
        DefaultHost::boot(options);
        std::cout << "Program folder         " << Publics::get("KatalogProgramu").asText() << "\n"
                  << ClassInfo::registeredNames().size() << " classes registered by name\n";
        messages();
        // The link result is stored and table() stands first in the next condition, so the table
        // is tried and printed even when the link failed.
        const bool aux = auxiliaryLibrary(root);
        ok = table() && aux;
        DefaultHost::closeDown();
    });
    if (error) std::cout << "Error: " << utf8(error->description) << "\n";
    fs::remove_all(root, ec);
    // The error is tested as well as ok, because closeDown may still raise after ok has become
    // true.
    std::cout << (ok && !error ? "OK" : "FAILED") << "\n";
    return ok && !error ? 0 : 1;
}
