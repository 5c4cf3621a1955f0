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

constexpr int kRuntimeError = 1;
constexpr int kBadUsage = 2;

std::string inside(std::string_view utf8) { return kad::convert(utf8, CodePage::Utf8, CodePage::Cp852); }
std::string outside(std::string_view cp852) { return kad::convert(cp852, CodePage::Cp852, CodePage::Utf8); }

int usage(std::ostream& out, int code) {
    out << "usage: kadmoria eval [--public NAME[=EXPR]]... EXPR...\n"
           "\n"
           "Evaluates each expression in turn with the macro compiler and prints the\n"
           "text form (Var2Char) of each result on its own line.\n"
           "\n"
           "  --public NAME[=EXPR]  declares the public variable NAME before any\n"
           "                        expression runs, set to the value of EXPR (or NIL);\n"
           "                        repeatable, declared in the order given\n"
           "  --help                shows this text\n"
           "\n"
           "A runtime error prints \"Error: \" and its description on stderr and exits 1;\n"
           "bad usage exits 2. Example: kadmoria eval --public x 'x := 5' 'x*2'\n"
           "\n"
           "Text inside is code page 852, but the file functions (File, MemoRead,\n"
           "Directory, ...) take and give paths in the Windows code page (1250), as the\n"
           "system hands them on: write a typed Polish name as ConvToAnsiCP(\"...\"),\n"
           "e.g. kadmoria eval 'File(ConvToAnsiCP(\"Zażółć.txt\"))'\n";
    return code;
}

struct Request {
    std::vector<std::string> publics;  // "NAME" or "NAME=EXPR", as given
    std::vector<std::string> expressions;
};

// False on bad usage.
bool parseArgs(const std::vector<std::string>& args, Request& r) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--public") {
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].front() == '=') return false;
            r.publics.push_back(args[++i]);
            continue;
        }
        if (a.size() > 2 && a.compare(0, 2, "--") == 0) return false;
        r.expressions.push_back(a);
    }
    return !r.expressions.empty();
}

void declarePublic(const std::string& declaration) {
    const std::size_t eq = declaration.find('=');
    const std::string name = inside(declaration.substr(0, eq));
    kad::Publics::declare(name);
    if (eq != std::string::npos) kad::Publics::set(name, kad::evaluate(inside(declaration.substr(eq + 1))));
}

int run(const Request& r) {
    for (const auto& p : r.publics) declarePublic(p);
    for (const auto& e : r.expressions) {
        const kad::Value v = kad::evaluate(inside(e));
        std::cout << outside(kad::callFunction("Var2Char", v).toText()) << '\n';
    }
    return 0;
}

}  // namespace

int evalCommand(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "--help") return usage(std::cout, 0);
    Request r;
    if (!parseArgs(args, r)) return usage(std::cerr, kBadUsage);
    try {
        return run(r);
    } catch (const kad::Error& e) {
        std::cout.flush();
        std::cerr << "Error: " << outside(e.description) << '\n';
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "Error: " << e.what() << '\n';
    }
    return kRuntimeError;
}

}  // namespace kadtool
