// The demo host: boots the default host under a fresh temporary root and walks
// through what the library offers, reaching it by name through macro text the way
// a host program does. Every step prints the expression and its result. With
// --show it then opens a window on the real screen and serves it until closed.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "outside/host/DefaultHost.h"
#include "platform/display/GtkDisplay.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpWindow.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Error.h"
#include "platform/os/Files.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/CodePage.h"
#include "tools/kadmoria/Commands.h"

namespace kadtool {

namespace {

using namespace kad;

std::string utf8(const std::string& cp852) { return convert(cp852, CodePage::Cp852, CodePage::Utf8); }
std::string cp852(const std::string& text) { return convert(text, CodePage::Utf8, CodePage::Cp852); }

// Evaluates one expression (UTF-8 source) and prints it with its result.
bool step(const std::string& expression) {
    // Printed before the evaluation, so that a failing expression still stands above its error.
    std::cout << "  " << expression << "\n      -> ";
    // The source goes to code page 852 for the macro compiler and the result back to UTF-8 for the
    // console. A raised error is caught here and reported, so the walk goes on. Only an error
    // makes the step answer false: an expression whose value is .F. still counts as done.
    auto error = guarded([&] { std::cout << utf8(Var2Char(evaluate(cp852(expression)))) << "\n"; });
    if (!error) return true;
    std::cout << "Error: " << utf8(error->description) << "\n";
    return false;
}

void section(const char* title) { std::cout << "\n" << title << "\n"; }

// A window built by name as a host builds one, on the screen until the user closes it.
bool showWindow() {
    if (!GtkDisplay::open()) return false;
    section("A window on the screen, built by name (close it, or press Zamknij, to end the demo):");
    // Each step is compiled as a text of its own, so whatever a later step needs must live in a
    // public.
    Publics::declare("oOkno");
    Publics::declare("oCzesc");
    Publics::declare("oPole");
    // The dialog is built hidden (.F.) and shown by the last step, when its parts are in place. A
    // list in parentheses or commas yields its last value, so this step prints the title. &= does
    // not short-circuit: later steps run, and report, even after one has failed.
    bool ok = step("(oOkno := XbpDialog():new(AppDesktop(), , {200, 200}, {436, 239}, , .F.), "
                   "oOkno:title := \"Kadmoria - okno na ekranie\", oOkno:border := 9, oOkno:create(), "
                   "oOkno:close := {|| oOkno:destroy()}, oOkno:getTitle())");
    // oCzesc is reused for the label, the check box and the button; only the entry field keeps a
    // name of its own, because it is read again after the window closes.
    ok &= step("(oCzesc := XbpStatic():new(oOkno:drawingArea, , {20, 150}, {120, 20}), "
               "oCzesc:caption := \"Kontrahent:\", oCzesc:create(), oCzesc:caption)");
    ok &= step("(oPole := XbpSLE():new(oOkno:drawingArea, , {140, 148}, {250, 24}), oPole:tabStop := .T., "
               "oPole:create(), oPole:setData(\"Żabka Sp. j.\"), oPole:getData())");
    ok &= step("(oCzesc := XbpCheckBox():new(oOkno:drawingArea, , {140, 110}, {200, 22}), "
               "oCzesc:caption := \"Płatnik VAT\", oCzesc:create(), oCzesc:setData(.T.), oCzesc:getData())");
    // The button destroys the window just as the close box does, so both ways end the loop below.
    // The focus is set after show, with the field already on screen.
    ok &= step("(oCzesc := XbpPushButton():new(oOkno:drawingArea, , {290, 20}, {100, 30}), "
               "oCzesc:caption := \"Zamknij\", oCzesc:default := .T., oCzesc:activate := {|| oOkno:destroy()}, "
               "oCzesc:create(), oOkno:show(), SetAppFocus(oPole), oPole:getData())");
    // A window with a part that failed is not served.
    if (!ok) return false;
    GuiGuard g;
    auto window = windowOf(Publics::get("oOkno"));
    while (window && window->status() == 1) dispatchEvent(AppEvent(50));
    // The public still holds the field object after the window is destroyed, so its text can be
    // read here.
    std::cout << "  the window was closed; the field held: "
              << utf8(Var2Char(evaluate(cp852("AllTrim(oPole:getData())")))) << "\n";
    return true;
}

}  // namespace

int demoCommand(const std::vector<std::string>& args) {
    // --show counts only as the sole argument; any other argument list gets the usage line and
    // exit code 2.
    const bool show = args.size() == 1 && args[0] == "--show";
    if (!args.empty() && !show) {
        std::cerr << "usage: kadmoria demo [--show]\n";
        return 2;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    // The process number keeps runs going on at the same time apart. The folder is cleared first,
    // in case an earlier process with the same number left one behind.
    const fs::path root = fs::temp_directory_path() / ("kadmoria-demo-" + std::to_string(::getpid()));
    fs::remove_all(root, ec);
    fs::create_directories(root);

    DefaultHostOptions options;
    options.root = root;
    options.dialogMessages = false;  // no screen here: messages go to the console
    // The boot comes before every step, because the steps use names such as Opcje and
    // KatalogKorzenia that the host provides.
    DefaultHost::boot(options);

    std::cout << "Kadmoria demo: the default host booted under " << root.string() << "\n"
              << "  " << ClassInfo::registeredNames().size() << " classes and "
              << FunctionRegistry::names().size() << " functions are registered by name\n";

    bool ok = true;
    section("The host's folders and the options object (defaults, saved and read back):");
    ok &= step("KatalogProgramu");
    ok &= step("KatalogKorzenia");
    ok &= step("Opcje:className()");
    ok &= step("Opcje:separatorDaty");
    // Saved before it is read back, so that wczytaj finds a file in the fresh root.
    ok &= step("Opcje:zapisz()");
    ok &= step("Opcje:wczytaj()");

    section("Text is code page 852 inside, in Polish alphabetical order:");
    ok &= step("Upper(\"zażółć gęślą jaźń\")");
    // Gives 4, one byte a letter; the same word takes 7 bytes in UTF-8.
    ok &= step("Len(\"Łódź\")");
    // By bare byte values Ł would come after M, so this holds only with Polish collation.
    ok &= step("\"Lublin\" < \"Łódź\" .AND. \"Łódź\" < \"Malbork\"");
    // SToD reads year, month and day in a fixed order, while DToC writes the date in the current
    // date format.
    ok &= step("DToC(SToD(\"20240305\"))");

    section("A table of contractors with an index on the name, in the data folder:");
    ok &= step("DbCreate(KatalogKorzenia + \"KLIENT.DBF\", {{\"NAZWA\", \"C\", 30, 0}, {\"MIASTO\", \"C\", 20, 0}, "
               "{\"SALDO\", \"N\", 12, 2}})");
    // .T. opens the table in a new work area and the closing .F. asks for exclusive use.
    ok &= step("DbUseArea(.T., , KatalogKorzenia + \"KLIENT.DBF\", \"KLIENT\", .F.)");
    const char* rows[][3] = {{"Żabka Sp. j.", "Łódź", "120.50"},
                             {"Ąbaco S.A.", "Kraków", "-40"},
                             {"Lubelska Hurtownia", "Lublin", "0"},
                             {"Malborskie Meble", "Malbork", "999.99"}};
    for (const auto& r : rows) {
        // The two texts are put in quotes but the balance is not, so it reaches FieldPut as a
        // number. FieldPut answers the value it was given, and each == compares that with the
        // literal.
        const std::string e = std::string("DbAppend() .AND. FieldPut(1, \"") + r[0] + "\") == \"" + r[0] +
                              "\" .AND. FieldPut(2, \"" + r[1] + "\") == \"" + r[1] + "\" .AND. FieldPut(3, " + r[2] +
                              ") == " + r[2];
        ok &= step(e);
    }
    // Built after the rows are in, and it then controls the order: the top is "Ąbaco S.A." and the
    // next record "Lubelska Hurtownia", though "Żabka Sp. j." was appended first.
    ok &= step("OrdCreate(KatalogKorzenia + \"KLIENT1.NTX\", \"Upper(NAZWA)\")");
    ok &= step("DbGoTop(), AllTrim(FIELD->NAZWA)");
    ok &= step("DbSkip(), AllTrim(FIELD->NAZWA)");
    // The key is in capitals because the index holds Upper(NAZWA). The beginning of a name is
    // enough: this finds "Malborskie Meble" and gives "Malbork".
    ok &= step("DbSeek(\"MALBORSKIE\", .T.), AllTrim(MIASTO)");
    // Balances of 120.50 and 999.99 pass the filter; in name order "Malborskie Meble" comes before
    // "Żabka Sp. j.", so it is the top.
    ok &= step("DbSetFilter({|| SALDO > 0}, \"SALDO > 0\"), DbGoTop(), AllTrim(NAZWA)");
    // Counts the records in the table whatever the filter hides, so it gives 4.
    ok &= step("LastRec()");
    ok &= step("DbCloseArea()");

    section("XML, parsed from UTF-8 and queried by path:");
    Publics::declare("oXml");
    // The first argument of load is left out and the text passed as the second. Single quotes
    // enclose it, since the XML itself uses double ones.
    ok &= step("(oXml := XMLDocument():new(), oXml:load(, '<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<SqlDb server=\"127.0.0.1\"><Tables><Table>KLIENT</Table></Tables></SqlDb>'), "
               "oXml:selectValue(\"/SqlDb/Tables/Table\"))");

    section("Runtime errors are objects the caller can read:");
    // Both steps here are meant to fail: step catches the error and prints its description.
    ok &= step("1/0");
    ok &= step("Brak()");

    if (show && !showWindow()) ok = false;

    // The host is closed down before its root folder is removed, since it works on files in there.
    DefaultHost::closeDown();
    fs::remove_all(root, ec);
    std::cout << "\nDone. Try: build-demo/bin/kadmoria eval 'Upper(\"żółw\")'\n";
    (void)ok;
    return 0;
}

}  // namespace kadtool
