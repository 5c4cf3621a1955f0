// The library's console tool: lists what the runtime has registered, evaluates
// expressions and pictures the default host's main window. Arguments and
// output are UTF-8; text inside is 852.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/NameMap.h"
#include "platform/runtime/Registrations.h"
#include "platform/text/CodePage.h"
#include "tools/kadmoria/Commands.h"

namespace {

using namespace kad;

void printSorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return lowerName(a) < lowerName(b); });
    for (const auto& n : names) std::cout << convert(n, CodePage::Cp852, CodePage::Utf8) << '\n';
}

int usage(std::ostream& out, int code) {
    out << "użycie: kadmoria <polecenie> [argumenty]\n"
           "\n"
           "polecenia:\n"
           "  classes            wszystkie zarejestrowane klasy, po jednej w wierszu\n"
           "  functions          wszystkie zarejestrowane funkcje, po jednej w wierszu\n"
           "  eval WYRAŻENIE...  oblicza wyrażenia (kadmoria eval --help)\n"
           "  snapshot PLIK.png  zapisuje obraz głównego okna domyślnego hosta\n";
    return code;
}

// Bad usage: what is wrong, then the usage.
int badUsage(const std::string& what) {
    std::cerr << "kadmoria: " << what << "\n";
    return usage(std::cerr, 2);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage(std::cerr, 2);
    const std::string cmd = args.front();
    args.erase(args.begin());
    if (cmd == "--help" || cmd == "help") return usage(std::cout, 0);
    // A name registered twice would leave it to chance which one answers.
    if (auto e = guarded([] { Registrations::check(); })) {
        std::cerr << "kadmoria: " << convert(e->description, CodePage::Cp852, CodePage::Utf8) << "\n";
        return 1;
    }
    if (cmd == "classes" || cmd == "functions") {
        if (!args.empty()) return badUsage("polecenie " + cmd + " nie przyjmuje argumentów: " + args.front());
        printSorted(cmd == "classes" ? ClassInfo::registeredNames() : FunctionRegistry::names());
        return 0;
    }
    if (cmd == "eval") return kadtool::evalCommand(args);
    if (cmd == "snapshot") return kadtool::snapshotCommand(args);
    return badUsage("nieznane polecenie: " + cmd);
}
