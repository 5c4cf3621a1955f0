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
    out << "usage: kadmoria <command> [arguments]\n"
           "\n"
           "commands:\n"
           "  classes          every registered class, one per line\n"
           "  functions        every registered function, one per line\n"
           "  eval EXPR...     evaluates expressions (kadmoria eval --help)\n"
           "  snapshot OUT.png writes a picture of the default host's main window\n";
    return code;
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
    if (cmd == "classes" && args.empty()) {
        printSorted(ClassInfo::registeredNames());
        return 0;
    }
    if (cmd == "functions" && args.empty()) {
        printSorted(FunctionRegistry::names());
        return 0;
    }
    if (cmd == "eval") return kadtool::evalCommand(args);
    if (cmd == "snapshot") return kadtool::snapshotCommand(args);
    std::cerr << "kadmoria: unknown command or bad usage: " << cmd << "\n";
    return usage(std::cerr, 2);
}
