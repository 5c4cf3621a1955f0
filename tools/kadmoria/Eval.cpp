// `kadmoria eval`: evaluates expressions with the macro compiler, in one process
// and in order, so that a public assigned by one expression is seen by the next.
// Arguments arrive as UTF-8 and results leave as UTF-8; inside, text is 852.
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/CodePage.h"
#include "tools/kadmoria/Commands.h"

namespace kadtool {

namespace {

using kad::CodePage;

// Evaluates the command line's expressions and prints one line for each result, with the exit code
// saying how it went. evalCommand fills a Request through parseArgs, which evaluates nothing, so a
// wrong option anywhere stops the command before an expression has run. run then declares the
// publics and evaluates the expressions in the order given; an error leaves it at once and is
// reported by evalCommand. User text passes through inside on its way to the runtime and through
// outside on its way back.
constexpr int kRuntimeError = 1;
constexpr int kBadUsage = 2;

std::string inside(std::string_view utf8) { return kad::convert(utf8, CodePage::Utf8, CodePage::Cp852); }
std::string outside(std::string_view cp852) { return kad::convert(cp852, CodePage::Cp852, CodePage::Utf8); }

constexpr const char* kUsageLine = "użycie: kadmoria eval [--public NAZWA[=WYRAŻENIE]]... WYRAŻENIE...\n";

int usage(std::ostream& out, int code) {
    out << kUsageLine
        << "\n"
           "Oblicza kolejno każde wyrażenie kompilatorem makr i wypisuje tekstową postać\n"
           "(Var2Char) każdego wyniku w osobnym wierszu.\n"
           "\n"
           "  --public NAZWA[=WYRAŻENIE]  deklaruje zmienną publiczną NAZWA, zanim ruszy\n"
           "                              pierwsze wyrażenie, z wartością WYRAŻENIA (albo NIL);\n"
           "                              można powtarzać, deklaracje idą w podanej kolejności\n"
           "  --help                      pokazuje ten tekst\n"
           "\n"
           "Błąd wykonania wypisuje na stderr \"Błąd: \" i swój opis, kod wyjścia 1;\n"
           "złe użycie daje kod 2. Przykład: kadmoria eval --public x 'x := 5' 'x*2'\n"
           "\n"
           "Tekst wewnątrz jest w stronie kodowej 852, ale funkcje plikowe (File, MemoRead,\n"
           "Directory, ...) przyjmują i zwracają ścieżki w stronie kodowej Windows (1250),\n"
           "tak jak przekazuje je system: nazwę z polskimi literami zapisz jako\n"
           "ConvToAnsiCP(\"...\"), np. kadmoria eval 'File(ConvToAnsiCP(\"Zażółć.txt\"))'\n";
    return code;
}

// Bad usage: what is wrong, then the usage line.
int badUsage(const std::string& what) {
    std::cerr << "kadmoria eval: " << what << "\n" << kUsageLine << "Więcej: kadmoria eval --help\n";
    return kBadUsage;
}

struct Request {
    std::vector<std::string> publics;  // "NAME" or "NAME=EXPR", as given
    std::vector<std::string> expressions;
};

// What is wrong with the arguments; empty when nothing is.
std::string parseArgs(const std::vector<std::string>& args, Request& r) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--public") {
            // Catches a missing, empty or nameless declaration: `--public =5` is refused and
            // quoted in the message.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].front() == '=')
                return "--public wymaga nazwy zmiennej" + (i + 1 < args.size() ? " (podano: " + args[i + 1] + ")" : "");
            // The increment consumes the declaration too; without it the loop would take `x=5` for
            // an expression as well.
            r.publics.push_back(args[++i]);
            continue;
        }
        // A single dash passes, so `-5` is an expression, and so does a bare `--`; `--x` is an
        // unknown option.
        if (a.size() > 2 && a.compare(0, 2, "--") == 0) return "nieznana opcja: " + a;
        r.expressions.push_back(a);
    }
    return r.expressions.empty() ? "brak wyrażenia do obliczenia" : "";
}

void declarePublic(const std::string& declaration) {
    const std::size_t eq = declaration.find('=');
    // The split is at the first '=', so `x=5=5` declares x with the value of `5=5`. Without any
    // '=', eq is npos and substr takes the whole text as the name.
    const std::string name = inside(declaration.substr(0, eq));
    // Declared before its value is evaluated, so the name already exists when the expression runs.
    kad::Publics::declare(name);
    if (eq != std::string::npos) kad::Publics::set(name, kad::evaluate(inside(declaration.substr(eq + 1))));
}

int run(const Request& r) {
    for (const auto& p : r.publics) declarePublic(p);
    for (const auto& e : r.expressions) {
        // Each result is printed before the next expression starts, so a failure in the third
        // leaves the first two on stdout.
        const kad::Value v = kad::evaluate(inside(e));
        std::cout << outside(kad::callFunction("Var2Char", v).toText()) << '\n';
    }
    return 0;
}

}  // namespace

int evalCommand(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "--help") return usage(std::cout, 0);
    Request r;
    if (const std::string wrong = parseArgs(args, r); !wrong.empty()) return badUsage(wrong);
    try {
        return run(r);
    } catch (const kad::Error& e) {
        // Pushes out the results so far, so that they come before the message when both streams
        // share a terminal.
        std::cout.flush();
        std::cerr << "Błąd: " << outside(e.description) << '\n';
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "Błąd: " << e.what() << '\n';
    }
    return kRuntimeError;
}

}  // namespace kadtool
